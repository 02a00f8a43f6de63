/*
 * Reconciles the TC data on the device with the copy in the player's "tcf" record, and answers
 * questions about that record for the dialog logic. InitializeAsync has to load the record first;
 * SyncTcfDataAsync then compares the creation times inside the two TC strings and either uploads
 * the device's data through UploadBackup or imports the backend's backup. Both network steps turn
 * callbacks into an awaitable through a completion source, and a token linked to the helper's own
 * cancellation ends the wait. Backend failures are logged and the awaited task still completes
 * normally, so callers do not learn of them from it.
 */
#include "framework/privacy/pylon/tcf/ConsentsHelper.h"

#include <cctype>
#include <map>

#include "engine/async/CompletionSource.h"
#include "engine/core/Log.h"
#include "framework/backend/pylon/AnalyticsClient.h"
#include "framework/privacy/pylon/tcf/ConsentPlatform.h"

namespace Pylon::TcfConsent {

const char* ToString(Status status) {
  switch (status) {
    case Status::Unknown: return "Unknown";
    case Status::NotRequired: return "NotRequired";
    case Status::Required: return "Required";
    case Status::Obtained: return "Obtained";
  }
  // Reached only by a value outside the enumeration, for example one made by a cast.
  return "Unknown";
}

namespace Internal {
namespace {

// Must keep the same order as the alphabet in ConsentPlatform.cpp, or the decoded times would be
// wrong.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A missing property and an empty one look the same to the caller.
std::string PropertyOf(const Consents::Consent& record, const char* key) {
  const auto it = record.AnswerProperties.find(key);
  return it == record.AnswerProperties.end() ? "" : it->second;
}

// No record, no properties or a missing key all read as false, so a switch is on only when the
// backend says so explicitly.
bool SwitchReadsTrue(const char* key) {
  const auto record = Consents::GetTcfConsent();
  if (!record || record->AnswerProperties.empty()) return false;
  const auto it = record->AnswerProperties.find(key);
  return it != record->AnswerProperties.end() && ConsentsHelper::ReadsTrue(it->second);
}

// Cancelled as soon as either token is. Shared ownership lets the backend callbacks keep it and
// test it after the coroutine that made it has ended.
std::shared_ptr<engine::CancellationTokenSource> Link(engine::CancellationToken caller, engine::CancellationToken own) {
  return std::shared_ptr<engine::CancellationTokenSource>(
      engine::CancellationTokenSource::CreateLinkedTokenSource({caller, own}));
}

}  // namespace

// One switch for the whole process, shared by every consent object. It silences Info only;
// warnings and errors are still written.
bool& Log::IsEnabled() {
  static bool enabled = true;
  return enabled;
}

void Log::Info(const std::string& message) {
  if (IsEnabled()) engine::Debug::Log(std::string("[") + Tag + "]: " + message);
}
void Log::Warn(const std::string& message) { engine::Debug::LogWarning(std::string("[") + Tag + "]: " + message); }
void Log::Error(const std::string& message) { engine::Debug::LogError(std::string("[") + Tag + "]: " + message); }

ConsentsHelper::ConsentsHelper(std::shared_ptr<Session> session)
    : consents_(std::make_unique<Consents>(std::move(session))) {}

ConsentsHelper::~ConsentsHelper() { Dispose(); }

void ConsentsHelper::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Cancelling first ends pending waits and makes late callbacks return before they touch this
  // object, which matters because the destructor also comes through here.
  cancellation_.Cancel();
  consents_->Dispose();
}

// Ignores surrounding white space and case: " TRUE " reads true, while "1", "yes" and an empty
// text read false.
bool ConsentsHelper::ReadsTrue(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return Lower(std::string(text)) == "true";
}

bool ConsentsHelper::IsChild() const {
  const auto record = Consents::GetTcfConsent();
  // Without a record the player counts as a child, the cautious choice. A record not yet answered
  // does not count as one.
  return !record || record->Answer == Consents::Answer::No;
}

bool ConsentsHelper::IsTcfDialogRequired() {
  const auto record = Consents::GetTcfConsent();
  // An unanswered record is enough by itself; with any other answer, only the forced switch asks
  // for the dialog. The disabled switch is not consulted here, so callers must check it
  // separately.
  if (record && record->Answer == Consents::Answer::NotAnswered) return true;
  return IsDialogForced();
}

bool ConsentsHelper::IsDialogDisabled() { return SwitchReadsTrue(PromptDisabledKey); }
bool ConsentsHelper::IsDialogForced() { return SwitchReadsTrue(PromptForcedKey); }

ConsentsHelper::Time ConsentsHelper::DecodeBase64Time(std::string_view consent) {
  if (consent.size() < 7) return UnixEpoch;
  std::int64_t t = 0;
  // Skips the version character and reads six base-64 digits, most significant first, as tenths of
  // a second. CAAAABB gives 1 * 64 + 1 = 65, so 6500 ms after the epoch. Strings too short to hold
  // a time were already given the epoch, which SyncTcfDataAsync treats as no data.
  for (std::size_t i = 1; i <= 6; ++i) {
    const auto index = kAlphabet.find(consent[i]);
    t = t * 64 + (index == std::string_view::npos ? -1 : static_cast<std::int64_t>(index));
  }
  return UnixEpoch + std::chrono::milliseconds(t * 100);
}

void ConsentsHelper::RecordDialogAnalytics(bool isOptionsDialog, bool isShowing, bool isSuccess, Status status) {
  // The closing event carries only the dialog kind; isSuccess and status are ignored for it.
  if (!isShowing) {
    AnalyticsClient::LogStatic("sdk_tcf_consent_closed", engine::ordered_json{{"is_options_dialog", isOptionsDialog}});
    return;
  }
  const auto record = Consents::GetTcfConsent();
  engine::ordered_json parameters = engine::ordered_json::object();
  parameters["consent_answer"] = record ? Lower(Pylon::ToString(record->Answer)) : std::string("unknown");
  parameters["popup_version"] = record ? record->Version : std::string();
  parameters["cmp_status"] = Lower(ToString(status));
  parameters["consent_shown"] = isSuccess;
  parameters["prompt_disabled"] = IsDialogDisabled();
  parameters["prompt_forced"] = IsDialogForced();
  parameters["is_options_dialog"] = isOptionsDialog;
  AnalyticsClient::LogStatic("sdk_tcf_check_show_consent", std::move(parameters));
}

engine::Task<> ConsentsHelper::InitializeAsync(engine::CancellationToken token) {
  if (disposed_ || initialized_ || Consents::IsTcfConsentReady()) {
    initialized_ = true;
    co_return;
  }
  Log::Info("Initializing Pylon consents helper.");
  const auto linked = Link(token, cancellation_.Token());
  engine::CompletionSource<> source;
  // The registration has to live in the coroutine until the await ends, so that a cancellation can
  // still complete the source.
  engine::CancellationRegistration registration =
      linked->Token().Register([source]() mutable { source.TrySetCanceled(); });
  consents_->GetConsents(
      "",
      [this, linked, source](const std::vector<Consents::Consent>&) mutable {
        // After a cancellation the helper may already be gone, so this test must come before any
        // use of its members.
        if (linked->IsCancellationRequested()) return;
        Log::Info("Successfully initialized Pylon consents helper.");
        initialized_ = true;
        source.TrySetResult();
      },
      [this, linked, source](Consents::ErrorCode, const std::string& message) mutable {
        if (linked->IsCancellationRequested()) return;
        Log::Error("Failed to initialize Pylon consents helper: " + message);
        // A failed load still completes the task. The flag stays false, so SyncTcfDataAsync will
        // refuse to run and a later InitializeAsync can try again.
        initialized_ = false;
        source.TrySetResult();
      });
  engine::Task<> loaded = source.Task();
  co_await loaded;
}

engine::Task<> ConsentsHelper::SyncTcfDataAsync(engine::CancellationToken token) {
  if (disposed_ || !initialized_ || !Consents::IsTcfConsentReady()) {
    Log::Error("Failed to synchronize TCF consents data with Pylon consents data because class has already been disposed.");
    initialized_ = false;
    co_return;
  }
  Log::Info("Synchronizing TCF consents data with Pylon consents data.");
  const auto linked = Link(token, cancellation_.Token());
  const auto record = Consents::GetTcfConsent();
  if (!record) co_return;
  const std::string backendString = PropertyOf(*record, TcStringKey);
  const Time backendTime = backendString.empty() ? UnixEpoch : DecodeBase64Time(backendString);
  auto& platform = ConsentPlatform::Current();
  const std::string deviceString = platform.TcString();
  const Time deviceTime = deviceString.empty() ? UnixEpoch : DecodeBase64Time(deviceString);
  // Last exit before anything is changed on the device or in the backend.
  if (linked->IsCancellationRequested()) co_return;
  // A tie goes to the device, so the backend wins only when its string is strictly newer. With the
  // backend at 6500 ms and the device at 6600 ms the device's data is uploaded; the other way
  // round the backup is imported.
  if (backendTime <= deviceTime) {
    if (deviceTime == UnixEpoch) {
      Log::Info("Synchronization of TCF consents data skipped because there is no TCF data on the device.");
      co_return;
    }
    // Additional consents can change while the TC string stays equal, so both must match to skip
    // the upload. A backend record without that property does not match and is uploaded again.
    const auto extra = record->AnswerProperties.find(AdditionalConsentsKey);
    if (backendString == deviceString && extra != record->AnswerProperties.end() &&
        extra->second == platform.AdditionalConsents()) {
      Log::Info(
          "Synchronization of TCF consents data skipped because both the TCF string and non-TCF consents are the same "
          "as the ones in the Pylon backend.");
      co_return;
    }
    Log::Info("Synchronizing TCF consents data and uploading backup to Pylon backend.");
    engine::Task<> upload = UploadBackup(linked->Token());
    co_await upload;
    co_return;
  }
  const std::string backup = PropertyOf(*record, TcDataKey);
  if (!backup.empty()) {
    Log::Info("Synchronizing TCF consents data and restoring backup from Pylon consents data.");
    // A malformed backup throws FormatException, which leaves this coroutine and reaches whoever
    // awaits it. An empty one was skipped above, leaving the device's data as it is.
    platform.ImportBackup(backup);
  }
}

engine::Task<> ConsentsHelper::UploadBackup(engine::CancellationToken token) {
  const auto record = Consents::GetTcfConsent();
  if (!record) {
    Log::Error("Failed to upload TCF consents backup to Pylon backend because no TCF consent was found in Pylon consents.");
    co_return;
  }
  Log::Info("Uploading TCF consents backup to Pylon backend.");
  const auto linked = Link(token, cancellation_.Token());
  engine::CompletionSource<> source;
  engine::CancellationRegistration registration =
      linked->Token().Register([source]() mutable { source.TrySetCanceled(); });
  const auto& platform = ConsentPlatform::Current();
  std::map<std::string, std::string> properties;
  // Empty values are left out of the map instead of being sent as empty strings.
  if (const std::string data = platform.ExportBackup(); !data.empty()) properties[TcDataKey] = data;
  if (!platform.TcString().empty()) properties[TcStringKey] = platform.TcString();
  if (!platform.AdditionalConsents().empty()) properties[AdditionalConsentsKey] = platform.AdditionalConsents();
  if (linked->IsCancellationRequested()) co_return;
  // A child stays a child: a No is kept, every other answer becomes Yes.
  const Consents::Answer answer = record->Answer == Consents::Answer::No ? Consents::Answer::No : Consents::Answer::Yes;
  // Neither callback captures this, so a late answer cannot reach a destroyed helper. A failure is
  // logged and still completes the wait.
  consents_->UpdateAnswer(
      record->Id, record->Version, answer, properties,
      [linked, source](const std::vector<Consents::Consent>&) mutable {
        if (linked->IsCancellationRequested()) return;
        Log::Info("Successfully uploaded TCF consents backup to Pylon backend.");
        source.TrySetResult();
      },
      [linked, source](Consents::ErrorCode, const std::string& message) mutable {
        if (linked->IsCancellationRequested()) return;
        Log::Error("Failed to upload TCF consents backup to Pylon backend: " + message);
        source.TrySetResult();
      });
  engine::Task<> uploaded = source.Task();
  co_await uploaded;
}

}  // namespace Internal
}  // namespace Pylon::TcfConsent
