#pragma once
// The in-process stand-in of the device's TCF consent-management platform: the TC data it keeps
// on the device (TC string, additional-consents string) and its backup form, its status, and its
// initialisation and consent dialog, which report through a listener. The dialog is the native
// dialog ("Accept all", "Reject all"): an answer stores a TC string made at the engine's "now".
// A real platform may call back on a thread of its own; this one does when told to (a worker per
// thread of its own, which calls back in order), else from the SDK's main-thread queue. One per engine, as one device would have.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace Pylon::TcfConsent {

class ConsentPlatform : public engine::Facility {
 public:
  /// The callbacks of one operation; any may be empty.
  struct Listener {
    std::function<void()> OnDialogShowing;
    std::function<void(int status)> OnSuccess;
    std::function<void(int status, int error, const std::string& message)> OnError;
  };
  struct ScriptedError {
    int error = 0;
    std::string message;
  };
  static constexpr const char* DialogTitle = "Your privacy choices";
  static constexpr int AcceptAll = 0;

  explicit ConsentPlatform(engine::Engine&) {}
  ~ConsentPlatform() override;
  ConsentPlatform(const ConsentPlatform&) = delete;
  ConsentPlatform& operator=(const ConsentPlatform&) = delete;

  // --- the native calls ------------------------------------------------------------------------
  void Initialize(bool isChild, Listener listener);
  void ShowDialog(bool isOptionsDialog, Listener listener);
  /// 0 to 3; Obtained with TC data, else Required (NotRequired for a child).
  int GetStatus() const;
  bool IsOptionsDialogRequired() const { return initialized_ && !tcString_.empty(); }
  void SetDebugSettings(bool isChild, bool isConsentLocation, bool clearData);
  void ClearDebugSettings();

  // --- controls --------------------------------------------------------------------------------
  /// Callbacks come from the platform's worker thread, in order.
  void AnswerOnWorkerThread(bool on) { workerThread_ = on; }
  /// Callbacks wait until Release (on the worker, or in the queue).
  void Hold();
  void Release();
  /// The next Initialize reports this error.
  void FailNextInitialize(ScriptedError error) { initializeError_ = std::move(error); }
  /// Waits until the worker has made every callback given to it so far.
  void JoinWorkers();
  std::optional<bool> LastIsChild() const { return lastIsChild_; }
  int Initializations() const { return initializations_; }
  /// "set(child, location, clear)" and "clear", in order.
  const std::vector<std::string>& DebugCalls() const { return debugCalls_; }
  int StatusOverride() const { return statusOverride_; }
  /// -1: the status follows the TC data.
  void SetStatus(int status) { statusOverride_ = status; }
  static ConsentPlatform& Current();

  /// A version-2 core string created `deciseconds` after the Unix epoch (the rest of the string
  /// is fixed filler).
  static std::string MakeTcString(std::int64_t deciseconds);

  const std::string& TcString() const { return tcString_; }
  const std::string& AdditionalConsents() const { return additionalConsents_; }
  void SetTcData(std::string tcString, std::string additionalConsents);
  void ClearData();

  /// The device's TC data as an opaque backup text (JSON here); empty without TC data.
  std::string ExportBackup() const;
  /// Replaces the device's TC data by a backup ExportBackup made; FormatException otherwise.
  void ImportBackup(const std::string& backup);
  int Imports() const { return imports_; }

 private:
  void Deliver(std::function<void()> callback);

  std::string tcString_;
  std::string additionalConsents_;
  int imports_ = 0;
  bool initialized_ = false;
  bool child_ = false;
  int statusOverride_ = -1;
  std::optional<bool> lastIsChild_;
  int initializations_ = 0;
  std::optional<ScriptedError> initializeError_;
  std::vector<std::string> debugCalls_;
  bool workerThread_ = false;
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::vector<std::function<void()>> heldOnMain_;
  std::vector<std::function<void()>> workQueue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::condition_variable idle_;
  std::thread worker_;
};

}  // namespace Pylon::TcfConsent
