#pragma once
// The SDK's terms-of-service dialog: reads the player's "tos" record, shows its title, body and
// two buttons (accept, the terms link) on the native dialog, and on accept answers the record Yes.
// Every callback runs later, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/privacy/pylon/Consents.h"

namespace Pylon {

class Session;

class TosDialog {
 public:
  enum class TosState : std::int32_t { TosStateUnknown = 0, TosStateNotAccepted = 1, TosStateAccepted = 2 };
  enum class ErrorCode : std::int32_t { NetworkError = 0, OtherError = 1 };

  struct TosIdentifiers {
    std::string Title;
    std::string Body;
    std::string ButtonTos;
    std::string UrlTos;
    std::string ButtonAccept;
    std::string Version;
    Consents::Answer Answer = Consents::Answer::NotAnswered;
  };

  using InitSuccessCallback = std::function<void(TosState)>;
  using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;
  using DialogDismissedCallback = std::function<void(TosState)>;

  TosDialog(std::shared_ptr<Session> session, std::string locale);
  ~TosDialog();
  TosDialog(const TosDialog&) = delete;
  TosDialog& operator=(const TosDialog&) = delete;

  /// Reads the "tos" record; fails with "Missing or invalid tos consent!" when it or one of its
  /// texts is missing. ObjectDisposedException when disposed.
  void Initialize(InitSuccessCallback onSuccess, ErrorCallback onError);
  TosState GetTosState() const;
  /// Shows the dialog; the callback gets the state after the player's choice.
  void Show(DialogDismissedCallback callback);
  void Dispose();

  const TosIdentifiers& Identifiers() const { return tos_; }

 private:
  void PopulateTosData(const Consents::Consent& record);
  void Post(std::function<void()> work);

  bool disposed_ = false;
  std::shared_ptr<Session> session_;
  std::string locale_;
  bool initialized_ = false;
  std::unique_ptr<Consents> consents_;
  TosIdentifiers tos_;
  // Work still queued for this dialog checks it before running.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

const char* PylonErrorName(TosDialog::ErrorCode code);
const char* ToString(TosDialog::TosState state);

}  // namespace Pylon
