#pragma once
// Local notifications. The stand-in has no platform service: it keeps what it is asked to
// schedule and records the focus changes the gateway relays. Its start-up work is in the
// post-load phase, which runs only after a completed scene load.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInLifecycle.h"

namespace Corvane::Framework::Services {

/// One notification of the platform, not yet scheduled.
class IGameNotification {
 public:
  virtual ~IGameNotification() = default;
  virtual const std::string& Title() const = 0;
  virtual void SetTitle(std::string title) = 0;
  virtual const std::string& Body() const = 0;
  virtual void SetBody(std::string body) = 0;
  /// Local date and time (microseconds since the epoch), or none.
  virtual std::optional<std::chrono::microseconds> DeliveryTime() const = 0;
  virtual void SetDeliveryTime(std::optional<std::chrono::microseconds> time) = 0;
  virtual std::optional<std::chrono::microseconds> AfterTime() const = 0;
  virtual void SetAfterTime(std::optional<std::chrono::microseconds> after) = 0;
  virtual bool AutoClear() const = 0;
  virtual void SetAutoClear(bool autoClear) = 0;
  virtual const std::string& Tag() const = 0;
  virtual void SetTag(std::string tag) = 0;
};

/// Local notifications as the gateway bundle's `Notification`.
class INotificationProvider {
 public:
  virtual ~INotificationProvider() = default;
  virtual void OnApplicationFocus(bool focused) = 0;
  /// True when the platform grants notification permission.
  virtual engine::Task<bool> RequestAuthorization() = 0;
  virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
  /// Schedules it for its delivery time; nothing for a missing notification.
  virtual void ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) = 0;
  virtual void RegisterQueueNotification(const std::shared_ptr<IGameNotification>& notification) = 0;
};

/// Marker of the loading step "notification_init" (post-load phase).
class INotificationInitializer : public virtual ITeskFrameworkInitializable {};

class NotificationProvider : public INotificationProvider,
                             public INotificationInitializer,
                             public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<INotificationProvider, INotificationInitializer, ITeskFrameworkDisposable>;
  static constexpr std::string_view ClassName = "NotificationProvider";

  bool IsReady() const override { return lifecycle_.IsReady(); }
  engine::Task<> PostLoadInitAsync() override { return lifecycle_.RunPhase(InitializationPhase::PostLoad); }
  std::string GetClassName() const override { return std::string(ClassName); }
  /// Idempotent.
  void Dispose() override;

  void OnApplicationFocus(bool focused) override;
  engine::Task<bool> RequestAuthorization() override;
  std::shared_ptr<IGameNotification> CreateNotification() override;
  void ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) override;
  void RegisterQueueNotification(const std::shared_ptr<IGameNotification>& notification) override;

  // --- stand-in controls ---------------------------------------------------------------------
  StandInPhaseScript& Script() { return lifecycle_.Script(); }
  /// Every focus change relayed, in order.
  const std::vector<bool>& FocusChanges() const { return focusChanges_; }
  const std::vector<std::shared_ptr<IGameNotification>>& Scheduled() const { return scheduled_; }
  const std::vector<std::shared_ptr<IGameNotification>>& Queued() const { return queued_; }
  void SetAuthorizationGranted(bool granted) { authorizationGranted_ = granted; }
  int DisposeCount() const { return lifecycle_.DisposeCount(); }

 private:
  StandInLifecycle lifecycle_{std::string(ClassName)};
  std::vector<bool> focusChanges_;
  std::vector<std::shared_ptr<IGameNotification>> scheduled_;
  std::vector<std::shared_ptr<IGameNotification>> queued_;
  bool authorizationGranted_ = false;
};

class NotificationInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
