/*
 * Lets game code create a notification, fill it through setters and hand it back for sending on an
 * Android device. The calls typed on the interface forward to the versions typed on the Android
 * class, so each operation has one implementation. Deliveries and the last notification come back
 * as newly built wrappers, not as the objects that were scheduled; match them by id rather than by
 * pointer. DefaultChannelId starts empty and is read at each send, so it has to be set before the
 * first one.
 */
#pragma once
// The Android layer over the device's local-notification service (engine::LocalNotifications):
// one notification class wrapping the device's record, channels, and the received event.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/LocalNotifications.h"
#include "framework/services/IGameNotificationsPlatform.h"

namespace Corvane::Framework::Services {

// The numbers are cast straight to the device's importance, so they are part of the contract and
// can't be renumbered. Popup, for instance, reaches the device as 4.
enum class NotificationStyle : int { None = 0, NoSound = 2, Default = 3, Popup = 4 };
// Cast unchanged to the device's lock-screen visibility, so Secret arrives as -1; these values
// must stay as they are too.
enum class PrivacyMode : int { Secret = -1, Private = 0, Public = 1 };

// A plain description that has no effect until RegisterChannel copies it to the device. Changing
// it afterwards doesn't alter the registered channel unless it is registered again.
struct GameNotificationChannel {
  GameNotificationChannel() = default;
  GameNotificationChannel(std::string id, std::string name, std::string description)
      : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}

  std::string Id;
  std::string Name;
  std::string Description;
  bool ShowsBadge = true;
  bool ShowLights = false;
  bool Vibrates = true;
  // Passed on as the permission to bypass do-not-disturb; importance comes from Style alone.
  bool HighPriority = false;
  NotificationStyle Style = NotificationStyle::Popup;
  PrivacyMode Privacy = PrivacyMode::Public;
  // Absent is different from empty: an absent pattern isn't passed on, while an empty one replaces
  // the device record's default.
  std::optional<std::vector<std::int32_t>> VibrationPattern;
};

// Most properties read and write the device record directly, so there is no copying step before a
// send.
class AndroidGameNotification : public IGameNotification {
 public:
  AndroidGameNotification() = default;
  // Used for fresh notifications, with no id yet, and for delivered ones, which bring the device's
  // id and channel.
  AndroidGameNotification(engine::LocalNotification record, std::optional<std::int32_t> id, std::string channel)
      : record_(std::move(record)), id_(id), deliveredChannel_(std::move(channel)) {}

  /// The device's record as it is sent.
  const engine::LocalNotification& Record() const { return record_; }

  std::optional<std::int32_t> Id() const override { return id_; }
  void SetId(std::optional<std::int32_t> id) override { id_ = id; }
  const std::string& Title() const override { return record_.title; }
  void SetTitle(std::string title) override { record_.title = std::move(title); }
  const std::string& Body() const override { return record_.text; }
  void SetBody(std::string body) override { record_.text = std::move(body); }
  /// The device has no subtitle: always empty.
  const std::string& Subtitle() const override { return kNoSubtitle; }
  // Accepts and drops the text so that callers written against the interface need no special case
  // for Android.
  void SetSubtitle(std::string) override {}
  const std::string& Data() const override { return record_.intentData; }
  void SetData(std::string data) override { record_.intentData = std::move(data); }
  /// The channel it is delivered on.
  const std::string& Group() const override { return deliveredChannel_; }
  void SetGroup(std::string group) override { deliveredChannel_ = std::move(group); }
  std::optional<std::int32_t> BadgeNumber() const override;
  // Turns "none" into the record's -1. Setting 5 reads back as 5, setting none stores -1 and reads
  // back as none, and an explicit -1 also reads back as none.
  void SetBadgeNumber(std::optional<std::int32_t> badge) override { record_.number = badge.value_or(-1); }
  bool ShouldAutoCancel() const override { return record_.autoCancel; }
  void SetShouldAutoCancel(bool autoCancel) override { record_.autoCancel = autoCancel; }
  /// Always present: the record's fire time. Setting none is an ArgumentNullException ("value").
  std::optional<LocalDateTime> DeliveryTime() const override { return LocalDateTime(record_.fireTimeUs); }
  void SetDeliveryTime(std::optional<LocalDateTime> time) override;
  std::optional<std::chrono::microseconds> AfterTime() const override { return afterTime_; }
  void SetAfterTime(std::optional<std::chrono::microseconds> after) override { afterTime_ = after; }
  bool AutoClear() const override { return autoClear_; }
  void SetAutoClear(bool autoClear) override { autoClear_ = autoClear; }
  const std::string& Tag() const override { return tag_; }
  void SetTag(std::string tag) override { tag_ = std::move(tag); }
  bool Scheduled() const override { return scheduled_; }
  // The flag goes only from false to true. Cancelling works by id on the device and doesn't reach
  // this object, so true means "was sent", not "is still pending". Wrappers built for delivered
  // notifications start with false.
  void MarkScheduled() { scheduled_ = true; }
  const std::string& SmallIcon() const override { return record_.smallIcon; }
  void SetSmallIcon(std::string icon) override { record_.smallIcon = std::move(icon); }
  const std::string& LargeIcon() const override { return record_.largeIcon; }
  void SetLargeIcon(std::string icon) override { record_.largeIcon = std::move(icon); }

 private:
  // Subtitle() returns a reference, so it needs a string that outlives the call.
  static const std::string kNoSubtitle;
  // This is the part handed to the device when sending, with the id and channel passed beside it.
  // The other fields stay in the wrapper.
  engine::LocalNotification record_;
  // Empty until the caller sets an id or the first send stores the one the device chose.
  std::optional<std::int32_t> id_;
  std::optional<std::chrono::microseconds> afterTime_;
  bool autoClear_ = false;
  std::string tag_;
  std::string deliveredChannel_;
  bool scheduled_ = false;
};

class AndroidNotificationsPlatform : public IGameNotificationsPlatformOf<AndroidGameNotification> {
 public:
  /// Listens to the device's received event until Dispose or destruction.
  AndroidNotificationsPlatform();
  ~AndroidNotificationsPlatform() override;
  // Copying is ruled out because the device's handler points at this very object, and a copy would
  // share alive_, keeping the token valid after the original was destroyed.
  AndroidNotificationsPlatform(const AndroidNotificationsPlatform&) = delete;
  AndroidNotificationsPlatform& operator=(const AndroidNotificationsPlatform&) = delete;
  // Stops deliveries only; scheduling, cancelling and the other calls don't depend on the
  // subscription.
  void Dispose();

  /// The channel every notification is sent on.
  std::string DefaultChannelId;
  /// Registers the channel with the device, its style as the importance of the same number.
  static void RegisterChannel(const GameNotificationChannel& channel);

  engine::Event<std::shared_ptr<IGameNotification>>& NotificationReceived() override { return received_; }
  std::shared_ptr<IGameNotification> CreateNotification() override { return CreateNotificationOf(); }
  /// Null is an ArgumentNullException ("gameNotification"); a notification of another class an
  /// InvalidOperationException.
  void ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) override;
  // Cancel acts on notifications still waiting for their time, dismiss on those already displayed.
  // Both take the id held by the wrapper after sending.
  void CancelNotification(std::int32_t notificationId) override;
  void DismissNotification(std::int32_t notificationId) override;
  void CancelAllScheduledNotifications() override;
  void DismissAllDisplayedNotifications() override;
  std::shared_ptr<IGameNotification> GetLastNotification() override { return GetLastNotificationOf(); }
  void OnForeground() override {}
  void OnBackground() override {}

  std::shared_ptr<AndroidGameNotification> CreateNotificationOf() override;
  void ScheduleNotificationOf(const std::shared_ptr<AndroidGameNotification>& notification) override;
  std::shared_ptr<AndroidGameNotification> GetLastNotificationOf() override;

 private:
  void OnDeviceReceived(const engine::SentLocalNotification& delivered);

  engine::Event<std::shared_ptr<IGameNotification>> received_;
  // Zero stands for "not subscribed", which is what makes Dispose repeatable.
  engine::SubscriptionId deviceSubscription_ = 0;
  // The value is never read; only the pointer's lifetime matters. It ends with the platform, and
  // the device's handler then finds its weak copy expired and does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvane::Framework::Services
