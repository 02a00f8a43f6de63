/*
 * Fetches the terms record through Consents, keeps its texts and answer in tos_, and shows them on
 * a native confirmation. Initialize must succeed before Show, because initialized_ also decides
 * whether GetTosState reports a real state or Unknown. Accepting updates tos_ and then the
 * backend, while the other button opens the terms link. Queued work and replies check alive_,
 * which Dispose resets, before they use the dialog.
 */
#include "framework/privacy/pylon/TosDialog.h"

#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/errors.h"
#include "framework/backend/pylon/AnalyticsClient.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/privacy/pylon/NativeDialogs.h"

namespace Pylon {
namespace {
constexpr const char* kTag = "TosDialog";
constexpr const char* kTosId = "tos";
}  // namespace

const char* PylonErrorName(TosDialog::ErrorCode code) {
  // Anything other than NetworkError, even a value outside the enum, is named "OtherError".
  return code == TosDialog::ErrorCode::NetworkError ? "NetworkError" : "OtherError";
}

const char* ToString(TosDialog::TosState state) {
  switch (state) {
    case TosDialog::TosState::TosStateUnknown: return "TosStateUnknown";
    case TosDialog::TosState::TosStateNotAccepted: return "TosStateNotAccepted";
    case TosDialog::TosState::TosStateAccepted: return "TosStateAccepted";
  }
  return "TosStateUnknown";
}

TosDialog::TosDialog(std::shared_ptr<Session> session, std::string locale)
    : session_(std::move(session)), locale_(std::move(locale)) {}

TosDialog::~TosDialog() { Dispose(); }

// The check is made when the work runs, not when it is queued, so work still waiting at Dispose is
// dropped. That is what lets callers capture this in it.
void TosDialog::Post(std::function<void()> work) {
  std::weak_ptr<bool> alive = alive_;
  MainThreadQueue::Post([alive, work = std::move(work)] {
    if (alive.lock()) work();
  });
}

void TosDialog::Initialize(InitSuccessCallback onSuccess, ErrorCallback onError) {
  if (disposed_) throw engine::ObjectDisposedException("TosDialog", "TosDialog was disposed!");
  if (initialized_) {
    // The record is not read again; the state is worked out when the queued call runs, so it
    // includes an answer given in the meantime.
    Post([this, onSuccess] { onSuccess(GetTosState()); });
    return;
  }
  // Each attempt before the first success gets its own Consents object.
  consents_ = std::make_unique<Consents>(session_);
  std::weak_ptr<bool> alive = alive_;
  consents_->GetConsents(
      locale_,
      [this, alive, onSuccess, onError](const std::vector<Consents::Consent>& records) {
        if (!alive.lock()) return;
        const Consents::Consent* tos = nullptr;
        for (const auto& record : records) {
          // The first record with the id is used; later duplicates are ignored.
          if (record.Id == kTosId) {
            tos = &record;
            break;
          }
        }
        if (tos) PopulateTosData(*tos);
        // Title, body, both button labels and the link must all be filled before the dialog counts
        // as ready. Version is not checked.
        if (tos && !tos_.Title.empty() && !tos_.Body.empty() && !tos_.ButtonAccept.empty() && !tos_.ButtonTos.empty() &&
            !tos_.UrlTos.empty()) {
          // Must come before GetTosState, which would otherwise report Unknown.
          initialized_ = true;
          onSuccess(GetTosState());
        } else {
          onError(ErrorCode::OtherError, "Missing or invalid tos consent!");
        }
      },
      [alive, onError](Consents::ErrorCode code, const std::string& message) {
        if (!alive.lock()) return;
        onError(code == Consents::ErrorCode::NetworkError ? ErrorCode::NetworkError : ErrorCode::OtherError, message);
      });
}

void TosDialog::PopulateTosData(const Consents::Consent& record) {
  tos_.Version = record.Version;
  tos_.Answer = record.Answer;
  // Section order does not matter, and sections with other ids are skipped. "button-tos" supplies
  // two fields, the label and the link that the button opens.
  for (const auto& section : record.Sections) {
    if (section.Id == "title") {
      tos_.Title = section.Text;
    } else if (section.Id == "body") {
      tos_.Body = section.Text;
    } else if (section.Id == "button-accept") {
      tos_.ButtonAccept = section.Text;
    } else if (section.Id == "button-tos") {
      tos_.ButtonTos = section.Text;
      tos_.UrlTos = section.Url;
    }
  }
}

TosDialog::TosState TosDialog::GetTosState() const {
  if (!initialized_) return TosState::TosStateUnknown;
  // NotAnswered counts as not accepted, like every answer except Yes.
  return tos_.Answer == Consents::Answer::Yes ? TosState::TosStateAccepted : TosState::TosStateNotAccepted;
}

void TosDialog::Show(DialogDismissedCallback callback) {
  if (disposed_) throw engine::ObjectDisposedException("TosDialog", "TosDialog was disposed!");
  if (!initialized_) {
    engine::Debug::LogError(std::string("[") + kTag + "] Attempt to show without prior init");
    Post([this, callback] { callback(GetTosState()); });
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  NativeDialogs::Confirm(
      tos_.Title, tos_.Body,
      [this, alive, callback](bool accepted) {
        if (!alive.lock()) return;
        if (accepted) {
          // Recorded locally before the request is sent, so GetTosState reports Accepted after
          // either reply; a failed update is logged and does not restore the old answer.
          tos_.Answer = Consents::Answer::Yes;
          AnalyticsClient::LogStatic("gdpr_api", engine::ordered_json{{"gdpr_event", "tos_dialog_accepted"}});
          consents_->UpdateAnswer(
              kTosId, tos_.Version, Consents::Answer::Yes,
              [this, alive, callback](const std::vector<Consents::Consent>&) {
                // Queued once more, so the player's callback does not run inside the Consents
                // reply.
                if (alive.lock()) Post([this, callback] { callback(GetTosState()); });
              },
              [this, alive, callback](Consents::ErrorCode, const std::string& message) {
                if (!alive.lock()) return;
                engine::Debug::LogError(std::string("[") + kTag + "] Failed to update answer: " + message);
                Post([this, callback] { callback(GetTosState()); });
              });
        } else {
          AnalyticsClient::LogStatic("gdpr_api", engine::ordered_json{{"gdpr_event", "tos_dialog_url_opened"}});
          engine::UrlOpener::Open(tos_.UrlTos);
          // Opening the link leaves the answer as it was and does not bring the dialog back; the
          // caller gets the current state and decides whether to call Show again.
          Post([this, callback] { callback(GetTosState()); });
        }
      },
      tos_.ButtonAccept, tos_.ButtonTos);
  AnalyticsClient::LogStatic("gdpr_api", engine::ordered_json{{"gdpr_event", "tos_dialog_shown"}, {"locale", locale_}});
}

void TosDialog::Dispose() {
  if (disposed_) return;
  // From here GetTosState reports Unknown, although tos_ keeps its texts and answer.
  initialized_ = false;
  locale_.clear();
  disposed_ = true;
  if (consents_) consents_->Dispose();
  consents_.reset();
  session_.reset();
  alive_.reset();
}

}  // namespace Pylon
