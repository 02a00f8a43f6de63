#pragma once
// The SDK's erasure notice: reads the player's erasure state and, while an erasure is scheduled
// or in progress, shows its date on the native dialog. Closing the one-button notice cancels the
// erasure; the notice after a request offers "OK" (keep it) beside the cancel button. Every
// callback runs later, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/json/JsonValue.h"

namespace Pylon {

class Eraser;
class Session;

class ErasureDialog {
 public:
  static constexpr const char* Tag = "ErasureDialog";
  static constexpr const char* StringsResource = "pylon-l10n/erasure";

  enum class ErrorCode : std::int32_t { NetworkError = 0, NotScheduledError = 1, AlreadyErasedError = 2, OtherError = 3 };

  struct ErasureStrings {
    std::string Title;
    std::string Body;
    std::string ButtonCancel;
    static ErasureStrings BuiltIn();
  };

  using InitSuccessCallback = std::function<void()>;
  using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;
  using DialogDismissedCallback = std::function<void()>;

  /// An empty locale is the device's.
  ErasureDialog(std::shared_ptr<Session> session, std::string locale);
  ~ErasureDialog();
  ErasureDialog(const ErasureDialog&) = delete;
  ErasureDialog& operator=(const ErasureDialog&) = delete;

  /// ObjectDisposedException when disposed.
  void Initialize(InitSuccessCallback onSuccess, ErrorCallback onError);
  /// `offerKeep`: the notice after a request, whose first button keeps the erasure.
  void Show(DialogDismissedCallback callback, bool offerKeep = false);
  /// True when the backend refused the cancel because the erasure had begun.
  bool GetErasureCompleted() const { return erased_; }
  void Dispose();

  const std::string& ChosenLocale() const { return chosenLocale_; }

  /// The member of `strings` for `locale` ("_" read as "-"), cut at its last "-" until one
  /// matches exactly; "" when none does.
  static std::string GetBestMatchForLocale(const engine::ordered_json& strings, const std::string& locale);
  /// The "g" pattern of the culture: short date and time.
  static std::string FormatShortDateTime(std::int64_t localUnixSeconds, const std::string& cultureName);

 private:
  ErasureStrings LoadUIStrings();
  void OnClosed(bool cancel, const DialogDismissedCallback& callback);

  bool disposed_ = false;
  std::shared_ptr<Session> session_;
  std::string desiredLocale_;
  std::string chosenLocale_;
  bool initialized_ = false;
  std::int64_t scheduledErasure_ = 0;
  bool erased_ = false;
  std::unique_ptr<Eraser> eraser_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

const char* PylonErrorName(ErasureDialog::ErrorCode code);

}  // namespace Pylon
