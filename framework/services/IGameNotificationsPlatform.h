#pragma once
// The device's local notifications behind the notification service.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "framework/services/INotificationProvider.h"

namespace Corvane::Framework::Services {

class IGameNotificationsPlatform {
 public:
  virtual ~IGameNotificationsPlatform() = default;
  /// A notification delivered while the application runs.
  virtual engine::Event<std::shared_ptr<IGameNotification>>& NotificationReceived() = 0;
  virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
  virtual void ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) = 0;
  virtual void CancelNotification(std::int32_t notificationId) = 0;
  virtual void DismissNotification(std::int32_t notificationId) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void DismissAllDisplayedNotifications() = 0;
  /// Null when the application was not opened from a notification.
  virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
  virtual void OnForeground() = 0;
  virtual void OnBackground() = 0;
};

/// The same operations typed to the platform's own notification class.
template <class TNotification>
class IGameNotificationsPlatformOf : public IGameNotificationsPlatform {
 public:
  virtual std::shared_ptr<TNotification> CreateNotificationOf() = 0;
  virtual void ScheduleNotificationOf(const std::shared_ptr<TNotification>& notification) = 0;
  virtual std::shared_ptr<TNotification> GetLastNotificationOf() = 0;
};

}  // namespace Corvane::Framework::Services
