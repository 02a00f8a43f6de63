/*
 * Runs a NotificationManager inside the composed framework and checks what a pause and a loss of
 * focus do with its reminders. On a pause the manager logs one line for each reminder, and the
 * provider, if ready, holds a pending record for each. Losing focus passes these on to the
 * engine's LocalNotifications. The provider becomes ready through RunPostLoad, so the second test
 * leaves that call out and gets the lines but no records.
 */
#include "template/core/notifications/NotificationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/core/LocalNotifications.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"
#include "framework/core/lifecycle/SceneLoadSignal.h"
#include "framework/services/NotificationProvider.h"
#include "tests/support/framework/FrameworkComposition.h"

namespace notification_manager_test {

using Strings = std::vector<std::string>;
using Corvane::Framework::Services::NotificationProvider;

class NotificationManagerTest : public ::testing::Test {
 protected:
  NotificationManagerTest() {
    fw.Compose();
    fw.Start();
  }
  void RunPostLoad() {
    // Fires the "load complete" signal by hand in place of a real scene load; the two frames after
    // it let the provider become ready.
    fw.container.Resolve<engine::di::SignalBus>()->Fire(
        Corvane::Framework::SceneLoadSignal{"Main", Corvane::Framework::LoadingStatus::LoadComplete});
    fw.engine.RunFrames(2);
    // A failed ASSERT ends only this helper; the calling test would carry on.
    ASSERT_TRUE(Provider().IsReady());
  }
  NotificationManager& MakeManager() {
    auto& object = engine::GameObject::Create("NotificationManager");
    return object.AddComponent<NotificationManager>([this](NotificationManager& m) {
      m.Construct(fw.Gateway());
      // Delivery times are minutes and deliberately out of order: 60, 1440 and 30. That separates
      // list order, which numbers the log lines, from due order, which numbers the notifications
      // at the device.
      m.notifications = {{"Case waiting", "A new crime scene is sealed off.", 60},
                         {"Evidence", "The lab results are in.", 24 * 60},
                         {"Suspect", "Someone is ready to talk.", 30}};
    });
  }
  NotificationProvider& Provider() {
    return *fw.Get<NotificationProvider, Corvane::Framework::Services::INotificationProvider>();
  }
  Strings ConsoleLines() const {
    Strings lines;
    for (const auto& message : log.Messages()) {
      // rfind with position 0 can match only at the start of the message, so this is a prefix test
      // that drops other log lines.
      if (message.rfind("Notification ", 0) == 0) lines.push_back(message);
    }
    return lines;
  }

  Corvane::Framework::testing::FrameworkComposition fw;
  engine::testing::LogRecorder log{fw.engine};
};

// The engine's local clock starts at 2026-01-01 00:00; the start-up takes a few frames.
const std::map<std::string, std::string> kNotificationManagerDue = {
    {"Suspect", "01/01/2026 00:30:00"}, {"Case waiting", "01/01/2026 01:00:00"}, {"Evidence", "01/02/2026 00:00:00"}};

TEST_F(NotificationManagerTest, APauseSchedulesEveryReminderFromThatMomentAndTheFocusLossHandsThemOver) {
  RunPostLoad();
  auto& manager = MakeManager();
  // Read before the pause with no frame run in between, so delivery times can be compared exactly,
  // down to the microsecond.
  const auto now = std::chrono::microseconds(fw.engine.LocalNowUs());
  fw.engine.SetPaused(true);

  Strings expected;
  for (std::size_t i = 0; i < manager.notifications.size(); ++i) {
    expected.push_back("Notification " + std::to_string(i) + " scheduled for " +
                       kNotificationManagerDue.at(manager.notifications[i].Title));
  }
  EXPECT_EQ(ConsoleLines(), expected);
  ASSERT_EQ(Provider().PendingNotifications().size(), 3u);
  for (const auto& record : Provider().PendingNotifications()) {
    // Matched by title, so the order of the pending records does not matter; titles must therefore
    // stay distinct.
    const auto& detail = *std::find_if(manager.notifications.begin(), manager.notifications.end(),
                                       [&record](const auto& d) { return d.Title == record->Notification->Title(); });
    EXPECT_EQ(record->Notification->Body(), detail.Description);
    EXPECT_EQ(record->Notification->DeliveryTime(), now + std::chrono::minutes(detail.DeliveryTimeInMinutes));
  }

  fw.engine.SetFocused(false);
  Strings atDevice;
  for (const auto& sent : fw.engine.Get<engine::LocalNotifications>().Scheduled()) {
    // The number follows due time, starting at 1: Suspect after 30 minutes is 1, Case waiting
    // after 60 is 2, Evidence after 1440 is 3.
    atDevice.push_back(sent.notification.title + " " + std::to_string(sent.notification.number));
  }
  // Sorted so that the comparison does not depend on the order in which the device lists them.
  std::sort(atDevice.begin(), atDevice.end());
  EXPECT_EQ(atDevice, (Strings{"Case waiting 2", "Evidence 3", "Suspect 1"}));

  // Coming back schedules nothing.
  fw.engine.SetPaused(false);
  EXPECT_EQ(Provider().PendingNotifications().size(), 3u);
  EXPECT_EQ(ConsoleLines().size(), 3u);
}

TEST_F(NotificationManagerTest, BeforeTheServiceStartsAPauseOnlyWritesItsLines) {
  // RunPostLoad is left out, so the provider is not ready when the pause comes.
  auto& manager = MakeManager();
  fw.engine.SetPaused(true);
  const Strings lines = ConsoleLines();
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], "Notification " + std::to_string(i) + " scheduled for " +
                            kNotificationManagerDue.at(manager.notifications[i].Title));
  }
  fw.engine.SetFocused(false);
  EXPECT_TRUE(Provider().PendingNotifications().empty());
  // The history is checked, not just what is scheduled now, so a notification sent and then
  // withdrawn would also show.
  EXPECT_TRUE(fw.engine.Get<engine::LocalNotifications>().SentHistory().empty());
}

}  // namespace notification_manager_test
