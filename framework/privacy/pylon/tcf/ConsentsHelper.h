#pragma once
// The TCF consent library's companion that ties the device's TC data to the player's "tcf"
// consent record: loads the records before the platform starts, reads the child rule and the
// prompt switches from the record, keeps a backup of the device's TC data in the record's
// answer properties (the newer TC string wins; an older or empty device gets the backup), and
// sends the dialog's analytics events. Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/privacy/pylon/Consents.h"

namespace Pylon {
class Session;
}

namespace Pylon::TcfConsent {

/// The platform's consent status.
enum class Status : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ToString(Status status);

namespace Internal {

/// The library's console lines, "[PylonConsentSDK]: " + message; information lines only while
/// enabled.
class Log {
 public:
  static constexpr const char* Tag = "PylonConsentSDK";
  static bool& IsEnabled();
  static void Info(const std::string& message);
  static void Warn(const std::string& message);
  static void Error(const std::string& message);
};

class ConsentsHelper {
 public:
  using Time = std::chrono::sys_time<std::chrono::milliseconds>;
  /// Stands for "no TC data".
  static constexpr Time UnixEpoch{};

  /// Answer properties of the "tcf" record.
  static constexpr const char* TcStringKey = "tcstring";
  static constexpr const char* AdditionalConsentsKey = "addtlconsents";
  static constexpr const char* TcDataKey = "tcdata";
  static constexpr const char* PromptDisabledKey = "prompt-disabled";
  static constexpr const char* PromptForcedKey = "prompt-forced";

  explicit ConsentsHelper(std::shared_ptr<Session> session);
  ~ConsentsHelper();
  ConsentsHelper(const ConsentsHelper&) = delete;
  ConsentsHelper& operator=(const ConsentsHelper&) = delete;

  /// True without a "tcf" record or when it is answered No.
  bool IsChild() const;
  /// Loads the player's consent records unless the cache holds them; a backend error is logged,
  /// not thrown. Ends cancelled when cancelled.
  engine::Task<> InitializeAsync(engine::CancellationToken token = {});
  engine::Task<> SyncTcfDataAsync(engine::CancellationToken token = {});
  /// Writes the device's TC data into the "tcf" record; a failure is logged, not thrown.
  engine::Task<> UploadBackup(engine::CancellationToken token = {});
  void Dispose();

  static bool IsTcfDialogRequired();
  static bool IsDialogDisabled();
  static bool IsDialogForced();
  static void RecordDialogAnalytics(bool isOptionsDialog, bool isShowing, bool isSuccess, Status status);
  /// The creation time of a version-2 TC string; UnixEpoch for a text under seven characters.
  static Time DecodeBase64Time(std::string_view consent);
  /// "true" in any letter case, surrounding white space allowed.
  static bool ReadsTrue(std::string_view text);

  bool IsInitialized() const { return initialized_; }

 private:
  engine::CancellationTokenSource cancellation_;
  std::unique_ptr<Consents> consents_;
  bool disposed_ = false;
  bool initialized_ = false;
};

}  // namespace Internal
}  // namespace Pylon::TcfConsent
