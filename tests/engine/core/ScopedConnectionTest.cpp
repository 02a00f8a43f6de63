/*
 * Checks that a handler stays on an Event only as long as the ScopedConnection that Connect
 * returned for it. The connection may end first, by reset, destruction, assignment or disposal of
 * a group, or the event may be destroyed first, and both orders must work. Count shows what is
 * still registered, and captured variables show what was called.
 */
#include "engine/core/ScopedConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ScopedConnection, RemovesItsHandlerWhenResetOrDestroyed) {
  Event<int> changed;
  std::vector<int> seen;
  {
    ScopedConnection c = Connect(changed, [&seen](int v) { seen.push_back(v); });
    EXPECT_TRUE(c.Connected());
    changed.Invoke(1);
    EXPECT_EQ(changed.Count(), 1u);
  }
  EXPECT_EQ(changed.Count(), 0u);
  changed.Invoke(2);

  ScopedConnection c = Connect(changed, [&seen](int v) { seen.push_back(10 * v); });
  changed.Invoke(3);
  c.Reset();
  c.Reset();
  EXPECT_FALSE(c.Connected());
  changed.Invoke(4);
  // 1 comes from the first connection and 30 is 10 * 3 from the second; 2 and 4 were raised while
  // no handler was connected.
  EXPECT_EQ(seen, (std::vector<int>{1, 30}));
  EXPECT_EQ(changed.Count(), 0u);
}

TEST(ScopedConnection, MovingHandsOverTheHandlerAndAssigningRemovesTheOldOne) {
  Event<> ping;
  std::vector<std::string> seen;
  ScopedConnection first = Connect(ping, [&seen] { seen.push_back("first"); });
  ScopedConnection moved = std::move(first);
  EXPECT_FALSE(first.Connected());  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
  ping.Invoke();
  // The new handler is connected before the assignment drops the old one, so both are registered
  // for a moment; the final count of 1 shows that the old one went.
  moved = Connect(ping, [&seen] { seen.push_back("second"); });
  ping.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ping.Count(), 1u);
}

TEST(ScopedConnection, OutlivingItsEventIsSafeAndReleasesTheHandler) {
  auto event = std::make_unique<Event<int>>();
  auto captured = std::make_shared<int>(0);
  ScopedConnection c = Connect(*event, [captured](int v) { *captured += v; });
  event->Invoke(2);
  event.reset();
  EXPECT_FALSE(c.Connected());
  // One reference is held by this test and one by the lambda, so a count of 1 means the lambda was
  // destroyed.
  EXPECT_EQ(captured.use_count(), 1) << "the handler went with the event";
  c.Reset();  // must not reach into the freed event
  EXPECT_EQ(*captured, 2);
}

TEST(ScopedConnection, AResetHandlerIsSilentInCopiesOfTheEventToo) {
  Event<> original;
  int calls = 0;
  ScopedConnection c = Connect(original, [&calls] { ++calls; });
  std::optional<Event<>> copy(original);
  copy->Invoke();
  EXPECT_EQ(calls, 1);
  c.Reset();
  copy->Invoke();
  original.Invoke();
  EXPECT_EQ(calls, 1);
  copy.reset();  // its entry is not the one the connection owns
  EXPECT_EQ(original.Count(), 0u);
}

TEST(ScopedConnection, AHandlerMayResetItsOwnConnectionWhileRunning) {
  Event<> ping;
  std::optional<ScopedConnection> self;
  std::string text = "kept alive while it runs";
  std::string seen;
  // The lambda reads its own captured text after resetting the connection that owns it, so the
  // handler must stay alive until the call returns.
  self = Connect(ping, [&self, &seen, text] {
    self->Reset();
    seen = text;
  });
  ping.Invoke();
  ping.Invoke();
  EXPECT_EQ(seen, text);
  EXPECT_EQ(ping.Count(), 0u);
}

TEST(ScopedConnection, AddedToACompositeItGoesWhenTheCompositeIsDisposed) {
  Event<> ping;
  int calls = 0;
  CompositeDisposable group;
  // AddTo hands the temporary connection to the group; otherwise it would end with this statement
  // and remove the handler.
  Connect(ping, [&calls] { ++calls; }).AddTo(group);
  ping.Invoke();
  group.Dispose();
  ping.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ping.Count(), 0u);
}

}  // namespace
}  // namespace engine
