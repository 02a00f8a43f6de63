#pragma once
// Local notifications as game code sees them: the notification, its pending record, the
// operating mode and the service reached as the gateway bundle's `Notification`.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Reactive.h"
#include "engine/core/errors.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::Services {

enum class OperatingMode : int {
  NoQueue = 0,
  Queue = 1,
  ClearOnForegrounding = 2,
  QueueAndClear = 3,
  RescheduleAfterClearing = 4,
  QueueClearAndReschedule = 7,
};
constexpr bool HasFlag(OperatingMode mode, OperatingMode flag) {
  return (static_cast<int>(mode) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// Local date and time, microseconds since 1970 on the local clock (the engine's LocalNowUs).
using LocalDateTime = std::chrono::microseconds;

class IGameNotification {
 public:
  virtual ~IGameNotification() = default;
  /// The platform's id: given by the caller, by the service or by the platform when scheduled.
  virtual std::optional<std::int32_t> Id() const = 0;
  virtual void SetId(std::optional<std::int32_t> id) = 0;
  virtual const std::string& Title() const = 0;
  virtual void SetTitle(std::string title) = 0;
  virtual const std::string& Body() const = 0;
  virtual void SetBody(std::string body) = 0;
  virtual const std::string& Subtitle() const = 0;
  virtual void SetSubtitle(std::string subtitle) = 0;
  /// Handed back when the notification opens the application.
  virtual const std::string& Data() const = 0;
  virtual void SetData(std::string data) = 0;
  virtual const std::string& Group() const = 0;
  virtual void SetGroup(std::string group) = 0;
  /// The number on the application's icon.
  virtual std::optional<std::int32_t> BadgeNumber() const = 0;
  virtual void SetBadgeNumber(std::optional<std::int32_t> badge) = 0;
  virtual bool ShouldAutoCancel() const = 0;
  virtual void SetShouldAutoCancel(bool autoCancel) = 0;
  virtual std::optional<LocalDateTime> DeliveryTime() const = 0;
  virtual void SetDeliveryTime(std::optional<LocalDateTime> time) = 0;
  /// For a queued notification: how long after the application went to the background.
  virtual std::optional<std::chrono::microseconds> AfterTime() const = 0;
  virtual void SetAfterTime(std::optional<std::chrono::microseconds> after) = 0;
  /// Dropped (and cancelled) when the application comes back to the foreground.
  virtual bool AutoClear() const = 0;
  virtual void SetAutoClear(bool autoClear) = 0;
  /// A notification with the same tag replaces a pending one.
  virtual const std::string& Tag() const = 0;
  virtual void SetTag(std::string tag) = 0;
  /// Handed to the platform.
  virtual bool Scheduled() const = 0;
  virtual const std::string& SmallIcon() const = 0;
  virtual void SetSmallIcon(std::string icon) = 0;
  virtual const std::string& LargeIcon() const = 0;
  virtual void SetLargeIcon(std::string icon) = 0;
};

/// A notification the service keeps track of.
class PendingNotification {
 public:
  explicit PendingNotification(std::shared_ptr<IGameNotification> notification) : Notification(std::move(notification)) {
    if (!Notification) throw engine::ArgumentNullException("notification");
  }
  /// Not read by the service.
  bool Reschedule = false;
  std::shared_ptr<IGameNotification> Notification;
};

class IGameNotificationsPlatform;

class INotificationProvider : public virtual engine::IDisposable {
 public:
  ~INotificationProvider() override = default;
  /// Null before the service is initialised.
  virtual std::shared_ptr<IGameNotificationsPlatform> Platform() const = 0;
  /// Empty before the service is initialised.
  virtual const std::vector<std::shared_ptr<PendingNotification>>& PendingNotifications() const = 0;
  virtual const std::vector<std::shared_ptr<PendingNotification>>& QueueNotifications() const = 0;
  virtual OperatingMode Mode() const = 0;
  virtual bool AutoBadging() const = 0;
  virtual bool IsReady() const = 0;
  /// Completes at once with true; the platform is not asked.
  virtual engine::Task<bool> RequestAuthorization() = 0;
  /// A new notification of the platform; null before initialisation.
  virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
  /// Null before initialisation or for a null notification.
  virtual std::shared_ptr<PendingNotification> ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) = 0;
  /// Kept until the application next goes to the background, then scheduled `AfterTime` later.
  /// Null before initialisation; a notification without `AfterTime` is an ArgumentException.
  virtual std::shared_ptr<PendingNotification> RegisterQueueNotification(const std::shared_ptr<IGameNotification>& notification) = 0;
  virtual void CancelNotification(std::int32_t notificationId) = 0;
  /// Pending ones only; the queue is kept.
  virtual void CancelAllNotifications() = 0;
  virtual void DismissNotification(std::int32_t notificationId) = 0;
  virtual void DismissAllNotifications() = 0;
  /// The notification that opened the application; null when none or before initialisation.
  virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
  /// Called by the gateway's focus relay on every focus change.
  virtual void OnApplicationFocus(bool hasFocus) = 0;
};

/// Marker of the loading step "notification_init" (post-load phase).
class INotificationInitializer : public virtual ITeskFrameworkInitializable {};

}  // namespace Corvane::Framework::Services
