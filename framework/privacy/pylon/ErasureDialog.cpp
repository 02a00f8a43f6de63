/*
 * Turns a player's scheduled erasure into a native notice, and the way that notice is closed into
 * a cancel request or no action. Initialize has to succeed first: it stores the erasure time that
 * Show converts to local time and puts into the title. The dialog's answer returns through
 * NativeDialogs to OnClosed, which either ends there or asks the Eraser to cancel. Asynchronous
 * callbacks hold a weak reference to alive_ and drop out once Dispose has reset it.
 */
#include "framework/privacy/pylon/ErasureDialog.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/resources/Resources.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "framework/backend/pylon/AnalyticsClient.h"
#include "framework/backend/pylon/DeviceInfo.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/privacy/pylon/Eraser.h"
#include "framework/privacy/pylon/NativeDialogs.h"

namespace Pylon {
namespace {

using State = Eraser::Erasure::ErasureState;

void Line(const std::string& message) {
  engine::Debug::Log(std::string("[") + ErasureDialog::Tag + "] " + message);
}

// A missing member and one that is not a string both give an empty text, so a malformed resource
// entry does not throw here.
std::string TextOf(const engine::ordered_json& object, const char* member) {
  const auto it = object.find(member);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

const char* PylonErrorName(ErasureDialog::ErrorCode code) {
  switch (code) {
    case ErasureDialog::ErrorCode::NetworkError: return "NetworkError";
    case ErasureDialog::ErrorCode::NotScheduledError: return "NotScheduledError";
    case ErasureDialog::ErrorCode::AlreadyErasedError: return "AlreadyErasedError";
    case ErasureDialog::ErrorCode::OtherError: return "OtherError";
  }
  return "OtherError";
}

ErasureDialog::ErasureStrings ErasureDialog::ErasureStrings::BuiltIn() {
  return {"Your purchases, game progress, and personal data will be erased on {0}",
          "To continue playing, you can cancel the erasure.", "Cancel Erasure"};
}

ErasureDialog::ErasureDialog(std::shared_ptr<Session> session, std::string locale)
    : session_(std::move(session)),
      desiredLocale_(locale.empty() ? DeviceInfoProvider::Get().Language : std::move(locale)) {}

ErasureDialog::~ErasureDialog() { Dispose(); }

void ErasureDialog::Initialize(InitSuccessCallback onSuccess, ErrorCallback onError) {
  if (disposed_) throw engine::ObjectDisposedException("ErasureDialog", "ErasureDialog was disposed!");
  std::weak_ptr<bool> alive = alive_;
  if (initialized_) {
    // Success is queued rather than called from inside Initialize, and the erasure state is not
    // requested again.
    MainThreadQueue::Post([alive, onSuccess] {
      if (alive.lock()) onSuccess();
    });
    return;
  }
  // An Eraser left by an attempt that did not succeed is used again.
  if (!eraser_) eraser_ = std::make_unique<Eraser>(session_);
  eraser_->GetErasureState(
      [this, alive, onSuccess, onError](const Eraser::Erasure& erasure) {
        if (!alive.lock()) return;
        // An erasure already in progress can be shown too. initialized_ is set before onSuccess so
        // that the callback may call Show at once.
        if (erasure.State == State::StateScheduled || erasure.State == State::StateInProgress) {
          scheduledErasure_ = erasure.ScheduledErasure;
          initialized_ = true;
          onSuccess();
        } else if (erasure.State == State::StateSucceeded) {
          onError(ErrorCode::AlreadyErasedError, "Player was already erased");
        } else {
          onError(ErrorCode::NotScheduledError, "Not scheduled");
        }
      },
      [alive, onError](Eraser::ErrorCode code, const std::string& message) {
        if (!alive.lock()) return;
        Line("failed to get erasure state");
        onError(code == Eraser::ErrorCode::NetworkError ? ErrorCode::NetworkError : ErrorCode::OtherError, message);
      });
}

void ErasureDialog::Show(DialogDismissedCallback callback, bool offerKeep) {
  if (disposed_) throw engine::ObjectDisposedException("ErasureDialog", "ErasureDialog was disposed!");
  std::weak_ptr<bool> alive = alive_;
  if (!initialized_) {
    engine::Debug::LogError(std::string("[") + Tag + "] Attempt to show without prior init");
    // The callback still runs although nothing was shown, so a caller waiting for the dismissal is
    // not left hanging.
    MainThreadQueue::Post([alive, callback] {
      if (alive.lock()) callback();
    });
    return;
  }
  const ErasureStrings strings = LoadUIStrings();
  auto& engine = engine::Engine::Current();
  // Local minus UTC time, cut from microseconds to whole seconds: two hours ahead is 7,200,000,000
  // / 1,000,000 = 7200. Adding it to the stored time spares the formatter any time zone work.
  const std::int64_t offsetSeconds = (engine.LocalNowUs() - engine.UtcNowUs()) / 1000000;
  const std::string when = FormatShortDateTime(scheduledErasure_ + offsetSeconds, engine::Culture::Current().name);
  const std::string title = engine::Format(strings.Title, when);
  if (offerKeep) {
    // Confirm reports true for its first button, here "OK", which keeps the erasure; hence the
    // negation, where keep = true becomes cancel = false.
    NativeDialogs::Confirm(
        title, strings.Body,
        [this, alive, callback](bool keep) {
          if (alive.lock()) OnClosed(!keep, callback);
        },
        "OK", strings.ButtonCancel);
  } else {
    NativeDialogs::Alert(title, strings.Body, strings.ButtonCancel, [this, alive, callback] {
      if (alive.lock()) OnClosed(true, callback);
    });
  }
  // chosenLocale_ was set by LoadUIStrings above, and is empty when the built-in texts were used.
  AnalyticsClient::LogStatic("gdpr_api",
                             engine::ordered_json{{"gdpr_event", "erasure_dialog_shown"}, {"locale", chosenLocale_}});
}

void ErasureDialog::OnClosed(bool cancel, const DialogDismissedCallback& callback) {
  if (!cancel) {
    // Called directly, because NativeDialogs has already moved the answer to the main-thread
    // queue.
    callback();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  eraser_->CancelErasure(
      [alive, callback] {
        if (!alive.lock()) return;
        Line("Erasure cancelled");
        callback();
      },
      [this, alive, callback](Eraser::ErrorCode, const std::string& message) {
        if (!alive.lock()) return;
        // This refusal is recognised by its message text; other failures leave erased_ as it was.
        // The dismissal callback takes no argument, so the caller learns of the refusal through
        // GetErasureCompleted.
        if (message.find("Erasure can not be cancelled") != std::string::npos) erased_ = true;
        Line("Failed to cancel erasure");
        callback();
      });
}

ErasureDialog::ErasureStrings ErasureDialog::LoadUIStrings() {
  const auto strings = engine::Resources::LoadJson(StringsResource);
  if (!strings || !strings->is_object()) {
    engine::Debug::LogWarning(std::string("[") + Tag + "] Failed to load " + StringsResource + ".json from resources");
    chosenLocale_.clear();
    return ErasureStrings::BuiltIn();
  }
  chosenLocale_ = GetBestMatchForLocale(*strings, desiredLocale_);
  if (chosenLocale_.empty()) return ErasureStrings::BuiltIn();
  const auto& member = (*strings)[chosenLocale_];
  // The texts are taken from one locale as a set, and no built-in text replaces a missing one. An
  // entry needs its title and body, since NativeDialogs throws when either is empty.
  return {TextOf(member, "title"), TextOf(member, "body"), TextOf(member, "buttonCancel")};
}

std::string ErasureDialog::GetBestMatchForLocale(const engine::ordered_json& strings, const std::string& locale) {
  std::string key = locale;
  for (char& c : key) {
    if (c == '_') c = '-';
  }
  // With only "zh" in the resource, "zh_Hant_TW" is tried as "zh-Hant-TW", "zh-Hant" and then
  // "zh", which matches. Without a match the key runs out of dashes and becomes empty, which ends
  // the loop.
  while (!key.empty() && !strings.contains(key)) {
    const auto dash = key.rfind('-');
    key = dash == std::string::npos ? std::string() : key.substr(0, dash);
  }
  return key;
}

std::string ErasureDialog::FormatShortDateTime(std::int64_t localUnixSeconds, const std::string& cultureName) {
  using namespace std::chrono;
  const sys_seconds instant{seconds(localUnixSeconds)};
  // floor rounds down for times before 1970 as well, so the time of day is never negative: -60
  // seconds gives 31 December 1969, 23:59.
  const auto day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{instant - day};
  const int y = int(date.year());
  const unsigned m = unsigned(date.month());
  const unsigned d = unsigned(date.day());
  const int h = int(time.hours().count());
  const int min = int(time.minutes().count());
  char text[48];
  if (cultureName == "en-US") {
    // Hours 0 and 12 both read 12 on a 12-hour clock, and 13 reads 1. An input of 47100 seconds is
    // 13:05 on 1 January 1970, so en-US gives "1/1/1970 1:05 PM" and de-DE "01.01.1970 13:05".
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    std::snprintf(text, sizeof text, "%u/%u/%d %d:%02d %s", m, d, y, h12, min, h < 12 ? "AM" : "PM");
  } else if (cultureName == "en-GB" || cultureName == "fr-FR") {
    std::snprintf(text, sizeof text, "%02u/%02u/%d %02d:%02d", d, m, y, h, min);
  } else if (cultureName == "de-DE") {
    std::snprintf(text, sizeof text, "%02u.%02u.%d %02d:%02d", d, m, y, h, min);
  } else {
    std::snprintf(text, sizeof text, "%02u/%02u/%d %02d:%02d", m, d, y, h, min);
  }
  return text;
}

void ErasureDialog::Dispose() {
  if (disposed_) return;
  scheduledErasure_ = 0;
  erased_ = false;
  initialized_ = false;
  desiredLocale_.clear();
  chosenLocale_.clear();
  // Set before the Eraser is disposed, so a nested Dispose returns at its first line.
  disposed_ = true;
  if (eraser_) eraser_->Dispose();
  eraser_.reset();
  session_.reset();
  alive_.reset();
}

}  // namespace Pylon
