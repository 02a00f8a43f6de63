/*
 * Passes notification calls on to the device's local-notification service and wraps what comes
 * back. Scheduling sends the wrapper's record on DefaultChannelId and keeps the id that results,
 * which later cancel and dismiss calls need. Deliveries arrive through a subscription made in the
 * constructor and are raised again as the platform's own event. The device is looked up afresh at
 * each call; the platform holds only its subscription id and a liveness token.
 */
#include "framework/services/AndroidNotificationsPlatform.h"

#include <utility>

#include "engine/core/errors.h"

namespace Corvane::Framework::Services {

const std::string AndroidGameNotification::kNoSubtitle;

// The record has no optional number, so -1 means no badge. Zero is a real value and comes back as
// 0.
std::optional<std::int32_t> AndroidGameNotification::BadgeNumber() const {
  if (record_.number == -1) return std::nullopt;
  return record_.number;
}

// Throws before the record is touched, so a rejected call leaves the earlier fire time in place.
void AndroidGameNotification::SetDeliveryTime(std::optional<LocalDateTime> time) {
  if (!time) throw engine::ArgumentNullException("value");
  record_.fireTimeUs = time->count();
}

AndroidNotificationsPlatform::AndroidNotificationsPlatform() {
  // The handler holds the token weakly: a shared copy would keep it from ever expiring, and the
  // handler could then run on a destroyed platform. alive_ is already set here, as member
  // initialisers run before the constructor body.
  deviceSubscription_ = engine::LocalNotifications::Current().Received +=
      [this, alive = std::weak_ptr<bool>(alive_)](const engine::SentLocalNotification& delivered) {
        if (!alive.expired()) OnDeviceReceived(delivered);
      };
}

// The device may already be gone with its engine: only the token is dropped here.
AndroidNotificationsPlatform::~AndroidNotificationsPlatform() = default;

// Can be called repeatedly: the id is zeroed after the first removal, and zero means there is
// nothing to remove.
void AndroidNotificationsPlatform::Dispose() {
  if (deviceSubscription_ == 0) return;
  engine::LocalNotifications::Current().Received -= deviceSubscription_;
  deviceSubscription_ = 0;
}

void AndroidNotificationsPlatform::RegisterChannel(const GameNotificationChannel& channel) {
  engine::LocalNotificationChannel device;
  device.id = channel.Id;
  device.name = channel.Name;
  device.description = channel.Description;
  device.importance = static_cast<int>(channel.Style);
  device.canBypassDnd = channel.HighPriority;
  device.canShowBadge = channel.ShowsBadge;
  device.enableLights = channel.ShowLights;
  device.enableVibration = channel.Vibrates;
  // Without a pattern the device record keeps its own default. With one, each 32-bit entry is
  // widened to the 64-bit type the device record uses.
  if (channel.VibrationPattern) {
    device.vibrationPattern = std::vector<std::int64_t>(channel.VibrationPattern->begin(), channel.VibrationPattern->end());
  }
  device.lockScreenVisibility = static_cast<int>(channel.Privacy);
  engine::LocalNotifications::Current().RegisterChannel(std::move(device));
}

std::shared_ptr<AndroidGameNotification> AndroidNotificationsPlatform::CreateNotificationOf() {
  return std::make_shared<AndroidGameNotification>(engine::LocalNotification{}, std::nullopt, DefaultChannelId);
}

// Null is checked before the cast because a failed cast also yields null, and the two cases throw
// different exceptions. The cast pointer shares ownership, so an id set while sending is visible
// through the caller's pointer.
void AndroidNotificationsPlatform::ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) {
  if (!notification) throw engine::ArgumentNullException("gameNotification");
  auto android = std::dynamic_pointer_cast<AndroidGameNotification>(notification);
  if (!android) {
    throw engine::InvalidOperationException("Notification provided to ScheduleNotification isn't an AndroidGameNotification.");
  }
  ScheduleNotificationOf(android);
}

void AndroidNotificationsPlatform::ScheduleNotificationOf(const std::shared_ptr<AndroidGameNotification>& notification) {
  if (!notification) throw engine::ArgumentNullException("gameNotification");
  auto& device = engine::LocalNotifications::Current();
  // A preset id is sent as it is; otherwise the device picks one and it is stored. Scheduling the
  // same object a second time therefore reuses the id from the first time.
  if (const auto id = notification->Id()) {
    device.SendWithId(notification->Record(), DefaultChannelId, *id);
  } else {
    notification->SetId(device.Send(notification->Record(), DefaultChannelId));
  }
  // Comes after the send, so an exception from the device leaves the notification unmarked.
  notification->MarkScheduled();
}

void AndroidNotificationsPlatform::CancelNotification(std::int32_t notificationId) {
  engine::LocalNotifications::Current().CancelScheduled(notificationId);
}

void AndroidNotificationsPlatform::DismissNotification(std::int32_t notificationId) {
  engine::LocalNotifications::Current().CancelDisplayed(notificationId);
}

void AndroidNotificationsPlatform::CancelAllScheduledNotifications() {
  engine::LocalNotifications::Current().CancelAllScheduled();
}

void AndroidNotificationsPlatform::DismissAllDisplayedNotifications() {
  engine::LocalNotifications::Current().CancelAllDisplayed();
}

// Gives nullptr when the device reports no notification intent; callers must check for it.
std::shared_ptr<AndroidGameNotification> AndroidNotificationsPlatform::GetLastNotificationOf() {
  const auto intent = engine::LocalNotifications::Current().LastNotificationIntent();
  if (!intent) return nullptr;
  return std::make_shared<AndroidGameNotification>(intent->notification, intent->id, intent->channel);
}

void AndroidNotificationsPlatform::OnDeviceReceived(const engine::SentLocalNotification& delivered) {
  // With no listeners the wrapper isn't built at all.
  if (received_.Empty()) return;
  received_.Invoke(std::make_shared<AndroidGameNotification>(delivered.notification, delivered.id, delivered.channel));
}

}  // namespace Corvane::Framework::Services
