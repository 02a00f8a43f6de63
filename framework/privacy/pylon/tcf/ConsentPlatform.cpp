/*
 * Keeps one TC string and its additional consents in memory and reports the outcome of each
 * operation through callbacks handed to Deliver. Initialize sets the flags that GetStatus reads,
 * and it must have succeeded before ShowDialog opens a dialog. An answered dialog stores fresh TC
 * data, which moves the status to 3 unless an override is set. Deliver feeds either one worker
 * thread, started on first use, or the main-thread queue, and Hold and Release stall and resume
 * both routes. The mutex covers the callback queues and the worker's flags, not the TC data.
 */
#include "framework/privacy/pylon/tcf/ConsentPlatform.h"

#include "engine/core/errors.h"
#include "engine/core/NativeDialog.h"
#include "engine/json/JsonValue.h"
#include "framework/backend/pylon/MainThreadQueue.h"

namespace Pylon::TcfConsent {
namespace {
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}  // namespace

ConsentPlatform& ConsentPlatform::Current() { return engine::Engine::Current().Get<ConsentPlatform>(); }

std::string ConsentPlatform::MakeTcString(std::int64_t deciseconds) {
  // Version 2 is the first six bits ("C"), then 36 bits of creation time.
  std::string text = "C";
  std::string time(6, 'A');
  // Fills from the last character back, six bits at a time, so the most significant bits come
  // first, as DecodeBase64Time expects. For 65 (1 * 64 + 1) the time is AAAABB and the whole
  // string starts with CAAAABB.
  for (int i = 5; i >= 0; --i) {
    time[std::size_t(i)] = kAlphabet[deciseconds & 63];
    deciseconds >>= 6;
  }
  return text + time + "PAAAENAAAAGgAAAAAAAA";
}

void ConsentPlatform::SetTcData(std::string tcString, std::string additionalConsents) {
  tcString_ = std::move(tcString);
  additionalConsents_ = std::move(additionalConsents);
}

void ConsentPlatform::ClearData() {
  tcString_.clear();
  additionalConsents_.clear();
}

std::string ConsentPlatform::ExportBackup() const {
  // The TC string alone decides: additional consents without one give no backup.
  if (tcString_.empty()) return "";
  return engine::ordered_json{{"tcstring", tcString_}, {"addtlconsents", additionalConsents_}}.dump();
}

void ConsentPlatform::ImportBackup(const std::string& backup) {
  engine::ordered_json document;
  std::string error;
  // All checks come before the first assignment, so a rejected backup leaves the current TC data
  // and the import count unchanged.
  if (!engine::TryParseJson(backup, document, &error) || !document.is_object() || !document.contains("tcstring") ||
      !document["tcstring"].is_string()) {
    throw engine::FormatException("Not a TC data backup");
  }
  tcString_ = document["tcstring"].get<std::string>();
  const auto extra = document.find("addtlconsents");
  additionalConsents_ = extra != document.end() && extra->is_string() ? extra->get<std::string>() : "";
  ++imports_;
}

}  // namespace Pylon::TcfConsent

namespace Pylon::TcfConsent {

ConsentPlatform::~ConsentPlatform() {
  {
    // The worker tests stopping_ before its queue, so callbacks still waiting are dropped, while
    // one already running finishes before the join. The lock must be released first, because the
    // worker needs it to wake up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    held_ = false;
  }
  released_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ConsentPlatform::JoinWorkers() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough, since a running callback has already left it. With callbacks
  // held on the worker this blocks until Release.
  idle_.wait(lock, [this] { return workQueue_.empty() && !busy_; });
}

void ConsentPlatform::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void ConsentPlatform::Release() {
  std::vector<std::function<void()>> queued;
  {
    std::lock_guard lock(mutex_);
    held_ = false;
    queued.swap(heldOnMain_);
  }
  released_.notify_all();
  for (auto& callback : queued) MainThreadQueue::Post(std::move(callback));
}

void ConsentPlatform::Deliver(std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  if (workerThread_) {
    workQueue_.push_back(std::move(callback));
    if (!worker_.joinable()) {
      worker_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        for (;;) {
          // The first callback needs no notification, because the predicate is tested before
          // sleeping.
          released_.wait(lock, [this] { return stopping_ || (!held_ && !workQueue_.empty()); });
          if (stopping_) return;
          auto next = std::move(workQueue_.front());
          workQueue_.erase(workQueue_.begin());
          busy_ = true;
          // The callback runs unlocked, so it may itself call Deliver, Hold or Release without
          // deadlocking on the mutex.
          lock.unlock();
          next();
          lock.lock();
          busy_ = false;
          idle_.notify_all();
        }
      });
    } else {
      released_.notify_all();
    }
    return;
  }
  if (held_) {
    heldOnMain_.push_back(std::move(callback));
  } else {
    MainThreadQueue::Post(std::move(callback));
  }
}

int ConsentPlatform::GetStatus() const {
  // The order matters: an override wins even before initialisation, and stored TC data gives 3
  // even for a child.
  if (statusOverride_ >= 0) return statusOverride_;
  if (!initialized_) return 0;
  if (!tcString_.empty()) return 3;
  return child_ ? 1 : 2;
}

void ConsentPlatform::Initialize(bool isChild, Listener listener) {
  lastIsChild_ = isChild;
  ++initializations_;
  child_ = isChild;
  std::optional<ScriptedError> error = std::move(initializeError_);
  // A moved-from optional still holds a value, so without the reset the next Initialize would fail
  // too.
  initializeError_.reset();
  initialized_ = !error;
  const int status = GetStatus();
  Deliver([listener = std::move(listener), error = std::move(error), status] {
    if (error) {
      if (listener.OnError) listener.OnError(status, error->error, error->message);
    } else if (listener.OnSuccess) {
      listener.OnSuccess(status);
    }
  });
}

void ConsentPlatform::ShowDialog(bool isOptionsDialog, Listener listener) {
  if (!initialized_) {
    const int status = GetStatus();
    Deliver([listener = std::move(listener), status] {
      if (listener.OnError) listener.OnError(status, 3, "The consent platform is not initialised");
    });
    return;
  }
  // Several callbacks outlive this call and need the same listener, so they share it.
  auto shared = std::make_shared<Listener>(std::move(listener));
  Deliver([shared] {
    if (shared->OnDialogShowing) shared->OnDialogShowing();
  });
  const char* message = isOptionsDialog ? "Change how we and our partners use your data."
                                        : "We and our partners use your data to show ads and measure them.";
  // Either answer stores a TC string and ends in OnSuccess; a rejection differs only in the
  // additional consents.
  engine::NativeDialog::Show(DialogTitle, message, {"Accept all", "Reject all"}, [this, shared](int index) {
    const std::int64_t deciseconds = engine::Engine::Current().UtcNowUs() / 100000;
    SetTcData(MakeTcString(deciseconds), index == AcceptAll ? "2~1.2.3~dv." : "2~~dv.");
    const int status = GetStatus();
    Deliver([shared, status] {
      if (shared->OnSuccess) shared->OnSuccess(status);
    });
  });
}

void ConsentPlatform::SetDebugSettings(bool isChild, bool isConsentLocation, bool clearData) {
  // Only clearData changes anything here; the other two flags are just recorded, and child_ stays
  // as Initialize set it.
  debugCalls_.push_back(std::string("set(") + (isChild ? "true" : "false") + ", " +
                        (isConsentLocation ? "true" : "false") + ", " + (clearData ? "true" : "false") + ")");
  if (clearData) ClearData();
}

void ConsentPlatform::ClearDebugSettings() { debugCalls_.push_back("clear"); }

}  // namespace Pylon::TcfConsent
