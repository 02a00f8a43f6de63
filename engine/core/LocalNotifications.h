#pragma once
// The device's local-notification service. Headless there is no device: the service keeps its
// channels, the notifications waiting for their time and those shown, per engine. A waiting
// notification is shown once the engine's local "now" reaches its fire time, before the frame's
// input, and the received event hears it then, as the device tells a running app.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

/// One notification as the device keeps it.
struct LocalNotification {
  std::string title;
  std::string text;
  /// Handed back when the notification opens the app.
  std::string intentData;
  /// The badge number; -1 for none.
  int number = -1;
  bool autoCancel = false;
  /// Local time in microseconds since 1970 (the engine's LocalNowUs scale).
  std::int64_t fireTimeUs = 0;
  std::string smallIcon;
  std::string largeIcon;

  friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

struct LocalNotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  /// 0 none, 2 low, 3 default, 4 high.
  int importance = 3;
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = false;
  bool enableVibration = true;
  std::optional<std::vector<std::int64_t>> vibrationPattern;
  /// -1 secret, 0 private, 1 public.
  int lockScreenVisibility = 1;

  friend bool operator==(const LocalNotificationChannel&, const LocalNotificationChannel&) = default;
};

/// A notification with its id and the channel it was sent on.
struct SentLocalNotification {
  int id = 0;
  std::string channel;
  LocalNotification notification;
};

class LocalNotifications : public Facility {
 public:
  explicit LocalNotifications(Engine& engine);
  ~LocalNotifications() override;
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  /// The current engine's service.
  static LocalNotifications& Current();

  /// Adds the channel, or replaces the one of the same id.
  void RegisterChannel(LocalNotificationChannel channel);
  const std::vector<LocalNotificationChannel>& Channels() const { return channels_; }

  /// Schedules it under a new id (one above the largest used so far) and returns that id.
  /// An unregistered channel is an InvalidOperationException and nothing is scheduled.
  int Send(const LocalNotification& notification, const std::string& channel);
  /// Schedules it under `id`, replacing the waiting or shown notification of that id.
  void SendWithId(const LocalNotification& notification, const std::string& channel, int id);
  /// Each does nothing for an unknown id.
  void CancelScheduled(int id);
  void CancelDisplayed(int id);
  void CancelAllScheduled();
  void CancelAllDisplayed();

  /// The notification the player opened the app with, if any.
  std::optional<SentLocalNotification> LastNotificationIntent() const { return lastIntent_; }
  /// The player taps a shown notification: it becomes the last intent and, with auto-cancel,
  /// leaves the shown list. False for an id not shown.
  bool Tap(int id);

  /// Waiting for their time, in the order sent.
  const std::vector<SentLocalNotification>& Scheduled() const { return scheduled_; }
  /// Shown, in the order they were shown.
  const std::vector<SentLocalNotification>& Displayed() const { return displayed_; }
  /// Every notification sent, in order, as sent.
  const std::vector<SentLocalNotification>& SentHistory() const { return history_; }

  /// Raised when a notification is shown.
  Event<const SentLocalNotification&> Received;
  /// Raised on every send, after it was scheduled.
  Event<const SentLocalNotification&> SentEvent;

 private:
  void Schedule(SentLocalNotification sent);
  void ShowDue();

  Engine& engine_;
  SubscriptionId stage_ = 0;
  std::vector<LocalNotificationChannel> channels_;
  std::vector<SentLocalNotification> scheduled_;
  std::vector<SentLocalNotification> displayed_;
  std::vector<SentLocalNotification> history_;
  std::optional<SentLocalNotification> lastIntent_;
  int lastId_ = 0;
};

}  // namespace engine
