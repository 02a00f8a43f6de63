// The window's focus and minimise reach the game as focus and pause, changes only.
#include "desktop/WindowLife.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Trace.h"

namespace desktop {
namespace {

// One trace is shared by the test and the probe, since AddComponent builds the probe without
// arguments and so cannot hand it one. It lives until the process ends, hence the Clear at the
// start of the test.
engine::testing::Trace& Calls() {
  static engine::testing::Trace trace;
  return trace;
}

class HostProbe : public engine::Behaviour {
 public:
  void OnApplicationPause(bool paused) override { Calls().Add(std::string("pause ") + (paused ? "on" : "off")); }
  void OnApplicationFocus(bool focused) override { Calls().Add(std::string("focus ") + (focused ? "on" : "off")); }
};

TEST(WindowLife, FocusAndMinimiseReachTheGameAsFocusAndPauseOnlyWhenTheyChange) {
  Calls().Clear();
  engine::Engine engine;
  engine::GameObject::Create("Probe").AddComponent<HostProbe>();
  WindowLife life;
  life.Focus(engine, true);  // the focus a window gets as it opens
  life.Focus(engine, false);
  life.Focus(engine, false);
  life.Minimise(engine, true);
  EXPECT_TRUE(life.minimised());
  life.Minimise(engine, true);
  life.Minimise(engine, false);
  life.Focus(engine, true);
  EXPECT_FALSE(life.minimised());
  // Seven calls leave four entries. The opening Focus(true) adds none because the engine already
  // counts as focused, and the repeated Focus(false) and Minimise(true) match the state already
  // sent.
  EXPECT_EQ(Calls().Texts(), (std::vector<std::string>{"focus off", "pause on", "pause off", "focus on"}));
  EXPECT_FALSE(engine.IsPaused());
  EXPECT_TRUE(engine.IsFocused());
}

}  // namespace
}  // namespace desktop
