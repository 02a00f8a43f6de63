/*
 * Checks the scheduling of local notifications against the engine's simulated clock. A channel is
 * registered first, then notifications are sent to it, and running frames moves each one that
 * falls due from the scheduled to the displayed list. Cancelling works on one list at a time, and
 * a tap makes a displayed notification the last intent.
 */
#include "engine/core/LocalNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"

namespace engine {
namespace local_notifications_test {

using Strings = std::vector<std::string>;
constexpr std::int64_t kSecondUs = 1'000'000;

// The fire time counts from the engine's local clock at the moment of the call, so seconds means
// time from now in simulated time.
LocalNotification DueIn(Engine& engine, const std::string& title, std::int64_t seconds) {
  LocalNotification n;
  n.title = title;
  n.fireTimeUs = engine.LocalNowUs() + seconds * kSecondUs;
  return n;
}

LocalNotificationChannel MainChannel() {
  LocalNotificationChannel channel;
  channel.id = "main";
  return channel;
}

TEST(LocalNotifications, ShowsEachAtItsFireTimeInTimeOrderAndTellsTheRunningApp) {
  Engine engine;
  auto& device = engine.Get<LocalNotifications>();
  device.RegisterChannel(MainChannel());
  Strings received;
  device.Received += [&](const SentLocalNotification& s) {
    received.push_back(s.notification.title + "@" + std::to_string(engine.GetClock().frameCount));
  };
  const int late = device.Send(DueIn(engine, "late", 2), "main");
  const int early = device.Send(DueIn(engine, "early", 1), "main");
  EXPECT_EQ(early, late + 1);
  // 59 frames of 16667 us are 983353 us, just short of one second; the 60th brings the clock to
  // 1000020 us and shows "early".
  engine.RunFrames(59);
  EXPECT_TRUE(received.empty());
  engine.RunFrames(1);
  EXPECT_EQ(received, Strings{"early@60"});
  engine.RunFrames(60);
  EXPECT_EQ(received, (Strings{"early@60", "late@120"}));
  EXPECT_TRUE(device.Scheduled().empty());
  EXPECT_EQ(device.Displayed().size(), 2u);
}

TEST(LocalNotifications, AnExplicitIdReplacesAndCancelsReachOnlyTheirOwnList) {
  Engine engine;
  auto& device = engine.Get<LocalNotifications>();
  device.RegisterChannel(MainChannel());
  EXPECT_THROW(device.Send(DueIn(engine, "nowhere", 1), "other"), InvalidOperationException);
  // The refused send leaves no trace, not even in the history.
  EXPECT_TRUE(device.SentHistory().empty());

  device.SendWithId(DueIn(engine, "first", 1), "main", 40);
  device.SendWithId(DueIn(engine, "replacement", 1), "main", 40);
  ASSERT_EQ(device.Scheduled().size(), 1u);
  EXPECT_EQ(device.Scheduled()[0].notification.title, "replacement");
  // Automatic ids go on from the highest explicit one, so this notification cannot replace number
  // 40.
  EXPECT_EQ(device.Send(DueIn(engine, "next", 5), "main"), 41);

  // After 1.5 s the replacement, due at 1 s, is displayed, while "next", due at 5 s, is still
  // scheduled.
  engine.RunFor(1.5);
  device.CancelScheduled(40);  // already shown: stays
  EXPECT_EQ(device.Displayed().size(), 1u);
  EXPECT_FALSE(device.LastNotificationIntent());
  EXPECT_TRUE(device.Tap(40));
  ASSERT_TRUE(device.LastNotificationIntent());
  EXPECT_EQ(device.LastNotificationIntent()->notification.title, "replacement");
  // Each id is now cancelled on the list that holds it, which empties both.
  device.CancelDisplayed(40);
  device.CancelScheduled(41);
  EXPECT_TRUE(device.Displayed().empty());
  EXPECT_TRUE(device.Scheduled().empty());
}

}  // namespace local_notifications_test
}  // namespace engine
