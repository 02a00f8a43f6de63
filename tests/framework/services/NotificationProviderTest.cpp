#include "framework/services/NotificationProvider.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace Corvane::Framework::Services {
namespace {

TEST(NotificationProvider, WorksInThePostLoadPhaseAndKeepsWhatItIsGiven) {
  engine::Engine e;
  NotificationProvider notifications;
  EXPECT_TRUE(notifications.PreLoadInitAsync().IsCompletedSuccessfully());
  EXPECT_FALSE(notifications.IsReady());
  EXPECT_TRUE(notifications.PostLoadInitAsync().IsCompletedSuccessfully());
  EXPECT_TRUE(notifications.IsReady());

  auto note = notifications.CreateNotification();
  note->SetTitle("Case file");
  notifications.ScheduleNotification(note);
  notifications.ScheduleNotification(nullptr);
  notifications.RegisterQueueNotification(note);
  ASSERT_EQ(notifications.Scheduled().size(), 1u);
  EXPECT_EQ(notifications.Scheduled()[0]->Title(), "Case file");
  EXPECT_EQ(notifications.Queued().size(), 1u);
  notifications.OnApplicationFocus(false);
  EXPECT_EQ(notifications.FocusChanges(), std::vector<bool>{false});

  notifications.Dispose();
  notifications.Dispose();
  EXPECT_EQ(notifications.DisposeCount(), 1);
  EXPECT_FALSE(notifications.IsReady());
}

}  // namespace
}  // namespace Corvane::Framework::Services
