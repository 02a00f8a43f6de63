#pragma once
// Local notifications. The service keeps its own list of pending notifications and a queue of
// ones delayed until the application goes to the background, and hands them to the platform
// when the application loses focus: queued ones get their time, those due within
// MinimumNotificationTime are dropped, the badges are numbered in delivery order. Its start-up
// work is in the post-load phase; until then it does nothing.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/services/AndroidNotificationsPlatform.h"
#include "framework/services/IGameNotificationsPlatform.h"
#include "framework/services/INotificationProvider.h"

namespace Corvane::Framework::Services {

class NotificationProvider : public INotificationProvider,
                             public INotificationInitializer,
                             public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<INotificationProvider, INotificationInitializer, ITeskFrameworkDisposable>;
  using Dependencies = engine::di::DependsOn<TeskFrameworkSettings, TeskFrameworkConfigs>;
  static constexpr std::string_view ClassName = "NotificationProvider";
  /// A notification due sooner than this after the focus loss is dropped there.
  static constexpr std::chrono::seconds MinimumNotificationTime{2};
  static constexpr const char* DefaultChannelId = "defaultId";

  /// Null settings read as the defaults; the configuration record is not read.
  NotificationProvider(std::shared_ptr<TeskFrameworkSettings> settings, std::shared_ptr<TeskFrameworkConfigs> configs);

  std::string GetClassName() const override { return std::string(ClassName); }
  /// The "notification_init" step: the channel, the platform, empty lists, the foregrounding
  /// steps, the permission request when the settings ask for it at this session; then ready.
  engine::Task<> PostLoadInitAsync() override;
  /// Not ready; the platform and the lists stay.
  void Dispose() override { isReady_ = false; }
  /// Once a frame: pending notifications whose time has passed are dropped as expired.
  void Tick();

  std::shared_ptr<IGameNotificationsPlatform> Platform() const override { return platform_; }
  const std::vector<std::shared_ptr<PendingNotification>>& PendingNotifications() const override { return pending_; }
  const std::vector<std::shared_ptr<PendingNotification>>& QueueNotifications() const override { return queue_; }
  OperatingMode Mode() const override { return mode_; }
  bool AutoBadging() const override { return true; }
  bool IsReady() const override { return isReady_; }
  engine::Task<bool> RequestAuthorization() override;
  std::shared_ptr<IGameNotification> CreateNotification() override;
  std::shared_ptr<PendingNotification> ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) override;
  std::shared_ptr<PendingNotification> RegisterQueueNotification(const std::shared_ptr<IGameNotification>& notification) override;
  void CancelNotification(std::int32_t notificationId) override;
  void CancelAllNotifications() override;
  void DismissNotification(std::int32_t notificationId) override;
  void DismissAllNotifications() override;
  std::shared_ptr<IGameNotification> GetLastNotification() override;
  void OnApplicationFocus(bool hasFocus) override;

  /// A pending notification delivered while the application is in the foreground.
  engine::Event<std::shared_ptr<PendingNotification>> LocalNotificationDelivered;
  /// A pending notification whose time passed.
  engine::Event<std::shared_ptr<PendingNotification>> LocalNotificationExpired;

  /// The id the service gives a notification without one: `hash` made non-negative. The
  /// smallest 32-bit integer has no negation and maps to the largest.
  static std::int32_t NonNegativeId(std::int32_t hash);
  /// The local time as "yyMMddHHmmssffffff".
  static std::string IdTimeText(LocalDateTime localTime);

 private:
  void RunForegrounding();
  void OnNotificationReceived(const std::shared_ptr<IGameNotification>& delivered);
  std::int32_t NewId() const;

  OperatingMode mode_ = OperatingMode::QueueClearAndReschedule;
  std::shared_ptr<AndroidNotificationsPlatform> platform_;
  std::vector<std::shared_ptr<PendingNotification>> pending_;
  std::vector<std::shared_ptr<PendingNotification>> queue_;
  bool inForeground_ = true;
  bool isInitialized_ = false;
  std::shared_ptr<TeskFrameworkSettings> _teskFrameworkSettings;
  bool isReady_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class NotificationInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
