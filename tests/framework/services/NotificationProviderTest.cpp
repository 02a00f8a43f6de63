/*
 * Runs the notification service against the simulated device of a local engine, moving time with
 * RunFor and faking focus changes by calling OnApplicationFocus directly. Scheduling while focused
 * only adds to the service's pending list; losing focus drops what is due too soon, numbers badges
 * and hands the rest to the device, and gaining focus clears the auto-clearing ones. The tests
 * compare the two sides, the service's pending list and the device's scheduled, displayed and sent
 * records. The last test goes below the service and checks the Android platform layer directly.
 */
#include "framework/services/NotificationProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LocalNotifications.h"
#include "engine/core/errors.h"

namespace Corvane::Framework::Services {
namespace notification_provider_test {

using std::chrono::minutes;
using std::chrono::seconds;
using Strings = std::vector<std::string>;

// The service over the device of its own engine, without settings (so no permission request).
struct NotificationRig {
  // Declared before the provider so that it is constructed first and destroyed last; the provider
  // is not handed the engine as an argument.
  engine::Engine engine;
  NotificationProvider provider{nullptr, nullptr};

  engine::LocalNotifications& Device() { return engine.Get<engine::LocalNotifications>(); }
  // Reads the engine's own clock, so times built from it move only as the engine runs and can be
  // compared exactly.
  LocalDateTime Now() const { return LocalDateTime(engine.LocalNowUs()); }
  // A failed ASSERT here returns from Init only; the calling test carries on.
  void Init() { ASSERT_TRUE(provider.PostLoadInitAsync().IsCompletedSuccessfully()); }
  std::shared_ptr<IGameNotification> Make(const std::string& title, std::chrono::microseconds fromNow) {
    // CreateNotification returns null until the post-load step has run, so Init has to be called
    // before Make.
    auto notification = provider.CreateNotification();
    notification->SetTitle(title);
    notification->SetDeliveryTime(Now() + fromNow);
    return notification;
  }
  // Keeps the order of the service's pending list, unlike DeviceTitles.
  Strings PendingTitles() const {
    Strings titles;
    for (const auto& record : provider.PendingNotifications()) titles.push_back(record->Notification->Title());
    return titles;
  }
  // Sorted so that comparisons do not depend on the order in which the device keeps its entries;
  // expected lists must be written in alphabetical order.
  Strings DeviceTitles() {
    Strings titles;
    for (const auto& sent : Device().Scheduled()) titles.push_back(sent.notification.title);
    std::sort(titles.begin(), titles.end());
    return titles;
  }
};

TEST(NotificationProvider, DoesNothingUntilItsPostLoadStepThenRegistersTheOneChannel) {
  NotificationRig rig;
  EXPECT_FALSE(rig.provider.IsReady());
  // Before the post-load step, creating, scheduling and asking for the last notification give
  // null, while the focus change and the cancel have no effect. The empty channel list below
  // confirms that none of them reached the device.
  EXPECT_EQ(rig.provider.CreateNotification(), nullptr);
  EXPECT_EQ(rig.provider.ScheduleNotification(std::make_shared<AndroidGameNotification>()), nullptr);
  EXPECT_EQ(rig.provider.GetLastNotification(), nullptr);
  rig.provider.OnApplicationFocus(false);
  rig.provider.CancelAllNotifications();
  EXPECT_TRUE(rig.Device().Channels().empty());

  rig.Init();
  EXPECT_TRUE(rig.provider.IsReady());
  EXPECT_EQ(rig.provider.Mode(), OperatingMode::QueueClearAndReschedule);
  engine::LocalNotificationChannel expected;
  expected.id = "defaultId";
  expected.name = "Default Game Channel";
  expected.description = "Generic notifications";
  expected.importance = 4;  // Popup
  expected.canBypassDnd = false;
  expected.canShowBadge = true;
  expected.enableLights = false;
  expected.enableVibration = true;
  expected.lockScreenVisibility = 1;  // Public
  EXPECT_EQ(rig.Device().Channels(), std::vector<engine::LocalNotificationChannel>{expected});

  rig.provider.ScheduleNotification(rig.Make("Case file", minutes(5)));
  // The focus loss is what passes the scheduled notification on, and it goes out on the default
  // channel although the test never names one.
  rig.provider.OnApplicationFocus(false);
  ASSERT_EQ(rig.Device().Scheduled().size(), 1u);
  EXPECT_EQ(rig.Device().Scheduled()[0].channel, "defaultId");

  rig.provider.Dispose();
  EXPECT_FALSE(rig.provider.IsReady());
  // After Dispose the service is no longer ready, yet the request completes at once with true
  // instead of failing or waiting.
  auto authorization = rig.provider.RequestAuthorization();
  ASSERT_TRUE(authorization.IsCompletedSuccessfully());
  EXPECT_TRUE(authorization.Result());
}

TEST(NotificationProvider, DropsAtTheFocusLossWhatIsDueWithinTwoSeconds) {
  NotificationRig rig;
  rig.Init();
  struct Due {
    const char* title;
    std::chrono::microseconds fromNow;
  };
  // The limit is exclusive. At 1,999,999 microseconds ahead a notification is dropped, at exactly
  // 2,000,000 it is kept. The engine does not run between scheduling and the focus loss, so the
  // offsets are still exact when they are judged.
  const Due due[] = {{"past", -seconds(5)},
                     {"now", seconds(0)},
                     {"in 1 s", seconds(1)},
                     {"just under 2 s", seconds(2) - std::chrono::microseconds(1)},
                     {"in 2 s", seconds(2)},
                     {"in 3 s", seconds(3)}};
  for (const auto& d : due) rig.provider.ScheduleNotification(rig.Make(d.title, d.fromNow));
  // While the application has focus nothing reaches the device, not even the notifications that
  // are far enough ahead.
  EXPECT_TRUE(rig.Device().Scheduled().empty());

  rig.provider.OnApplicationFocus(false);
  EXPECT_EQ(rig.DeviceTitles(), (Strings{"in 2 s", "in 3 s"}));
  // The dropped ones leave the pending list as well, so they are not tried again at the next focus
  // loss.
  EXPECT_EQ(rig.PendingTitles(), (Strings{"in 2 s", "in 3 s"}));
}

TEST(NotificationProvider, NumbersTheBadgesInDeliveryOrderUnlessOneHasANumber) {
  struct Case {
    const char* name;
    std::optional<std::int32_t> presetBadgeOfFirst;
    std::vector<int> expectedBadges;  // at the device, for the notifications due in 30, 10, 20 minutes
  };
  // Without presets the badges follow delivery time: 10 minutes gets 1, 20 gets 2 and 30 gets 3,
  // which reads {3, 1, 2} in creation order. One preset number switches numbering off for the
  // whole batch, so the other two reach the device with -1, the value for no number.
  const Case cases[] = {
      {"none preset", std::nullopt, {3, 1, 2}},
      {"one preset", 7, {7, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh rig per case, so that notifications from the previous case cannot take part in the
    // numbering.
    NotificationRig rig;
    rig.Init();
    std::vector<std::shared_ptr<IGameNotification>> made{rig.Make("30", minutes(30)), rig.Make("10", minutes(10)),
                                                         rig.Make("20", minutes(20))};
    made[0]->SetBadgeNumber(c.presetBadgeOfFirst);
    for (const auto& n : made) rig.provider.ScheduleNotification(n);
    rig.provider.OnApplicationFocus(false);
    std::vector<int> badges;
    for (const auto& n : made) {
      const auto& scheduled = rig.Device().Scheduled();
      // Matched by id, not by position, because the device's order need not be the creation order.
      // The id is set by now, as scheduling assigned it.
      auto it = std::find_if(scheduled.begin(), scheduled.end(), [&n](const auto& s) { return s.id == *n->Id(); });
      ASSERT_NE(it, scheduled.end());
      badges.push_back(it->notification.number);
    }
    EXPECT_EQ(badges, c.expectedBadges);
    // The numbers stay with the device; the service's notifications read none afterwards,
    // except one numbered by its caller.
    for (const auto& n : made) {
      EXPECT_EQ(n->BadgeNumber(), n == made[0] ? c.presetBadgeOfFirst : std::nullopt);
    }
  }
}

TEST(NotificationProvider, NumbersOnlyWhatIsNotYetWithTheDevice) {
  NotificationRig rig;
  rig.Init();
  // Goes to the device at the first focus loss with badge 1 and stays pending there. Although it
  // is due before the two added later, it must not take part in their numbering; otherwise
  // "sooner" would get 2 and "later" 3.
  rig.provider.ScheduleNotification(rig.Make("first trip", minutes(5)));
  rig.provider.OnApplicationFocus(false);
  rig.provider.OnApplicationFocus(true);
  rig.provider.ScheduleNotification(rig.Make("later", minutes(20)));
  rig.provider.ScheduleNotification(rig.Make("sooner", minutes(10)));
  rig.provider.OnApplicationFocus(false);
  Strings numbered;
  // The history shows that "first trip" was sent only once. The new ones went out in scheduling
  // order, "later" before "sooner", while their numbers follow delivery time.
  for (const auto& sent : rig.Device().SentHistory()) {
    numbered.push_back(sent.notification.title + " " + std::to_string(sent.notification.number));
  }
  EXPECT_EQ(numbered, (Strings{"first trip 1", "later 2", "sooner 1"}));
}

TEST(NotificationProvider, AQueuedNotificationIsDueItsDelayAfterTheFocusLossAndHandedOverThen) {
  NotificationRig rig;
  rig.Init();
  auto queued = rig.provider.CreateNotification();
  queued->SetTitle("come back");
  queued->SetAfterTime(seconds(15));
  rig.provider.RegisterQueueNotification(queued);
  EXPECT_EQ(rig.provider.QueueNotifications().size(), 1u);
  // Ten seconds pass between registering and losing focus, to tell the two possible starting
  // points apart. Counted from registration, the notification would be due 5 seconds after the
  // loss; the check below wants the full 15.
  rig.engine.RunFor(10);

  const LocalDateTime lostAt = rig.Now();
  rig.provider.OnApplicationFocus(false);
  EXPECT_TRUE(rig.provider.QueueNotifications().empty());
  ASSERT_EQ(rig.Device().Scheduled().size(), 1u);
  EXPECT_EQ(rig.Device().Scheduled()[0].notification.fireTimeUs, (lostAt + seconds(15)).count());

  // A queued notification has no delivery time of its own, so one without a delay is refused on
  // registration instead of at the focus loss.
  auto undelayed = rig.provider.CreateNotification();
  EXPECT_THROW(rig.provider.RegisterQueueNotification(undelayed), engine::ArgumentException);
  EXPECT_THROW(rig.provider.RegisterQueueNotification(nullptr), engine::ArgumentNullException);
}

TEST(NotificationProvider, FocusGainedClearsTheAutoClearingOnesAndCancelsThemAtTheDevice) {
  NotificationRig rig;
  rig.Init();
  auto clearing = rig.Make("clears", seconds(30));
  clearing->SetAutoClear(true);
  // Due in 5 seconds, so the 6 second run below gets it displayed while "clears", due in 30, is
  // still waiting at the device.
  auto shown = rig.Make("shown, clears", seconds(5));
  shown->SetAutoClear(true);
  rig.provider.ScheduleNotification(clearing);
  rig.provider.ScheduleNotification(shown);
  rig.provider.ScheduleNotification(rig.Make("stays", seconds(30)));
  rig.provider.OnApplicationFocus(false);
  EXPECT_EQ(rig.DeviceTitles(), (Strings{"clears", "shown, clears", "stays"}));
  rig.engine.RunFor(6);
  ASSERT_EQ(rig.Device().Displayed().size(), 1u);

  // Regaining focus cancels "clears" at the device because it is marked to auto-clear; "stays" is
  // not marked and remains on both sides.
  rig.provider.OnApplicationFocus(true);
  EXPECT_EQ(rig.PendingTitles(), Strings{"stays"});
  EXPECT_EQ(rig.DeviceTitles(), Strings{"stays"});
  // What the device shows already stays shown.
  ASSERT_EQ(rig.Device().Displayed().size(), 1u);
  EXPECT_EQ(rig.Device().Displayed()[0].notification.title, "shown, clears");
}

TEST(NotificationProvider, ANotificationWithThePendingOnesTagReplacesIt) {
  NotificationRig rig;
  rig.Init();
  auto first = rig.Make("first", minutes(10));
  first->SetTag("daily");
  rig.provider.ScheduleNotification(first);
  // Losing and regaining focus places "first" at the device while it is still pending, so the
  // replacement has to remove it from both places.
  rig.provider.OnApplicationFocus(false);
  rig.provider.OnApplicationFocus(true);
  ASSERT_EQ(rig.DeviceTitles(), Strings{"first"});

  auto second = rig.Make("second", minutes(20));
  second->SetTag("daily");
  rig.provider.ScheduleNotification(second);
  // The shared tag drops "first" as soon as "second" is scheduled. The device is empty afterwards
  // because "second" is handed over only at the next focus loss.
  EXPECT_EQ(rig.PendingTitles(), Strings{"second"});
  EXPECT_TRUE(rig.Device().Scheduled().empty());
}

TEST(NotificationProvider, MakesTheHashedIdNonNegativeTheSmallestIntegerIncluded) {
  struct Case {
    std::int32_t hash;
    std::int32_t id;
  };
  // INT32_MIN has no positive counterpart in 32 bits, so plain negation would overflow; it maps to
  // INT32_MAX instead. Ids are not unique per hash: INT32_MIN + 1 gives INT32_MAX too, and -5
  // shares 5 with the hash 5.
  const Case cases[] = {{INT32_MIN, INT32_MAX}, {INT32_MIN + 1, INT32_MAX}, {-5, 5}, {0, 0}, {7, 7}, {INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) EXPECT_EQ(NotificationProvider::NonNegativeId(c.hash), c.id) << c.hash;
  // The text is a two-digit year, then month, day, hour, minute, second and six digits of
  // microseconds, all zero-padded: 26 03 04 13 05 09 000042.
  EXPECT_EQ(NotificationProvider::IdTimeText(LocalDateTime(std::chrono::sys_days{std::chrono::year{2026} /
                                                                                  std::chrono::March / 4}
                                                               .time_since_epoch() +
                                                           std::chrono::hours(13) + minutes(5) + seconds(9) +
                                                           std::chrono::microseconds(42))),
            "260304130509000042");
}

TEST(NotificationProvider, NotificationsScheduledInOneFrameKeepApartAtTheDevice) {
  NotificationRig rig;
  rig.Init();
  // The engine does not run between these calls, so the three share one creation time and one
  // delivery time. Their ids must still differ, or one would take another's place at the device.
  for (const char* title : {"a", "b", "c"}) rig.provider.ScheduleNotification(rig.Make(title, minutes(10)));
  rig.provider.OnApplicationFocus(false);
  EXPECT_EQ(rig.DeviceTitles(), (Strings{"a", "b", "c"}));
  for (const auto& record : rig.provider.PendingNotifications()) EXPECT_GE(*record->Notification->Id(), 0);
}

TEST(NotificationProvider, RunsOnTheEngineClockDeliveredInTheForegroundExpiredInTheBackground) {
  NotificationRig rig;
  rig.Init();
  Strings heard;
  rig.provider.LocalNotificationDelivered +=
      [&heard](const std::shared_ptr<PendingNotification>& p) { heard.push_back("delivered " + p->Notification->Title()); };
  rig.provider.LocalNotificationExpired +=
      [&heard](const std::shared_ptr<PendingNotification>& p) { heard.push_back("expired " + p->Notification->Title()); };
  // The two due times fall on either side of the focus change: 5 seconds is reached in the
  // foreground and 20 seconds in the background.
  rig.provider.ScheduleNotification(rig.Make("while playing", seconds(5)));
  rig.provider.ScheduleNotification(rig.Make("while away", seconds(20)));
  // This round trip hands both to the device and returns to the foreground. That is why "while
  // playing" is both reported as delivered by the service and displayed by the device.
  rig.provider.OnApplicationFocus(false);
  rig.provider.OnApplicationFocus(true);
  rig.engine.RunFor(6);
  EXPECT_EQ(heard, Strings{"delivered while playing"});

  rig.provider.OnApplicationFocus(false);
  // The clock stands at 6 seconds, so 15 more bring it to 21, just past the 20 second mark.
  // Reached without focus, the notification counts as expired and leaves the pending list.
  rig.engine.RunFor(15);
  EXPECT_EQ(heard, (Strings{"delivered while playing", "expired while away"}));
  EXPECT_TRUE(rig.provider.PendingNotifications().empty());
  ASSERT_EQ(rig.Device().Displayed().size(), 2u);
}

TEST(NotificationProvider, TheAndroidLayerRefusesWhatTheDeviceCannotTake) {
  // Not named again below, but created first so that an engine exists before the platform is
  // constructed.
  engine::Engine engine;
  AndroidNotificationsPlatform platform;
  try {
    platform.ScheduleNotification(nullptr);
    ADD_FAILURE() << "no throw";
  } catch (const engine::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "gameNotification");
  }
  // Implements the whole interface without being an AndroidGameNotification. Its getters return
  // empty values and its setters ignore their input, since only its type matters to the check.
  struct Foreign : IGameNotification {
    std::optional<std::int32_t> Id() const override { return std::nullopt; }
    void SetId(std::optional<std::int32_t>) override {}
    const std::string& Title() const override { return text; }
    void SetTitle(std::string) override {}
    const std::string& Body() const override { return text; }
    void SetBody(std::string) override {}
    const std::string& Subtitle() const override { return text; }
    void SetSubtitle(std::string) override {}
    const std::string& Data() const override { return text; }
    void SetData(std::string) override {}
    const std::string& Group() const override { return text; }
    void SetGroup(std::string) override {}
    std::optional<std::int32_t> BadgeNumber() const override { return std::nullopt; }
    void SetBadgeNumber(std::optional<std::int32_t>) override {}
    bool ShouldAutoCancel() const override { return false; }
    void SetShouldAutoCancel(bool) override {}
    std::optional<LocalDateTime> DeliveryTime() const override { return std::nullopt; }
    void SetDeliveryTime(std::optional<LocalDateTime>) override {}
    std::optional<std::chrono::microseconds> AfterTime() const override { return std::nullopt; }
    void SetAfterTime(std::optional<std::chrono::microseconds>) override {}
    bool AutoClear() const override { return false; }
    void SetAutoClear(bool) override {}
    const std::string& Tag() const override { return text; }
    void SetTag(std::string) override {}
    bool Scheduled() const override { return false; }
    const std::string& SmallIcon() const override { return text; }
    void SetSmallIcon(std::string) override {}
    const std::string& LargeIcon() const override { return text; }
    void SetLargeIcon(std::string) override {}
    // The string getters return references, so they need a member that lives as long as the
    // object.
    std::string text;
  };
  try {
    // The layer accepts the interface type but works only with its own notification class, so a
    // foreign implementation is refused with an error and not ignored.
    platform.ScheduleNotification(std::make_shared<Foreign>());
    ADD_FAILURE() << "no throw";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), "Notification provided to ScheduleNotification isn't an AndroidGameNotification.");
  }
  // Yields the concrete Android notification, which exposes the device record through Record();
  // IGameNotification has no such method.
  auto notification = platform.CreateNotificationOf();
  try {
    // The parameter is optional, as the interface requires, yet an absent delivery time is refused
    // here.
    notification->SetDeliveryTime(std::nullopt);
    ADD_FAILURE() << "no throw";
  } catch (const engine::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "value");
  }
  // The record holds a plain integer, so "no badge" is stored as -1 and read back as an empty
  // optional. Setting 4 stores 4, and clearing it restores -1.
  EXPECT_EQ(notification->BadgeNumber(), std::nullopt);
  notification->SetBadgeNumber(4);
  EXPECT_EQ(notification->Record().number, 4);
  notification->SetBadgeNumber(std::nullopt);
  EXPECT_EQ(notification->Record().number, -1);
}

}  // namespace notification_provider_test
}  // namespace Corvane::Framework::Services
