/*
 * Drives routines and delayed calls on a behaviour by stepping an engine frame by frame, and
 * checks in which frame they resume, end or are dropped. The coroutines write to the trace that
 * the scene tests share; the fixture clears it before a test, so its texts can be compared as a
 * whole. Some routines take a live-counted parameter by value, and its count reaches zero only
 * once the coroutine frame that holds it is destroyed. Expected frame numbers count from the start
 * of the test's engine, so an extra step shifts the later ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SceneTestSupport.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

using scenetest::Trace;

/// Counts live copies, to see a routine's frame (and its parameters) go away.
struct Guard {
  // Copies and moves add one as well, and a moved-from object counts until its destructor runs.
  // Zero therefore means that no temporary and no parameter copy in a coroutine frame is left.
  static inline int alive = 0;
  Guard() { ++alive; }
  Guard(const Guard&) { ++alive; }
  Guard(Guard&&) noexcept { ++alive; }
  ~Guard() { --alive; }
};

enum class Wait { NextFrame, Seconds, Realtime, EndOfFrame };

class Runner : public Behaviour {
 public:
  // Read by StopsItself when it stops only itself; the test assigns it from the result of
  // StartRoutine.
  RoutineHandle self;

  // Writes through resumedAt only after the chosen wait has ended, so a start value of -1 that is
  // still there means the routine has not resumed. The target must outlive the routine.
  Routine WaitOnce(Wait kind, float seconds, std::int64_t* resumedAt) {
    switch (kind) {
      case Wait::NextFrame: co_await routine::NextFrame(); break;
      case Wait::Seconds: co_await routine::Seconds(seconds); break;
      case Wait::Realtime: co_await routine::SecondsRealtime(seconds); break;
      case Wait::EndOfFrame: co_await routine::EndOfFrame(); break;
    }
    *resumedAt = Time::frameCount();
  }

  // The unnamed Guard still lives in the coroutine frame until that frame is destroyed. The name
  // is taken by value because it is read again after a wait, when a temporary of the caller would
  // be gone.
  Routine Steps(Guard, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
      Trace().Add(name + ":" + std::to_string(i));
      co_await routine::NextFrame();
    }
    Trace().Add(name + ":end");
  }

  Routine Outer() {
    Trace().Add("outer:begin");
    // The inner routine runs to its own first wait within this call, and the outer one goes on in
    // the frame in which the inner one ends: inner:0 at the start, inner:1 in frame 1, inner:end
    // and outer:after in frame 2.
    co_await Steps(Guard(), "inner", 2);
    Trace().Add("outer:after@" + std::to_string(Time::frameCount()));
  }

  // The first wait comes before the stop because StartRoutine runs the body up to that wait before
  // it returns; only then can the caller store the handle in self.
  Routine StopsItself(Guard, bool all) {
    co_await routine::NextFrame();
    Trace().Add("before stop");
    if (all) {
      StopAllRoutines();
    } else {
      StopRoutine(self);
    }
    Trace().Add("after stop");  // runs on to the next wait
    co_await routine::NextFrame();
    Trace().Add("never");
  }

  // Until waits for its predicate to become true and While for its predicate to become false. The
  // second predicate is negated, so both forms end on the same change of the flag, which is read
  // through the pointer at each check and must outlive the routine.
  Routine Poll(bool* flag, bool until) {
    if (until) {
      std::function<bool()> set = [flag] { return *flag; };
      co_await routine::Until(std::move(set));
    } else {
      std::function<bool()> unset = [flag] { return !*flag; };
      co_await routine::While(std::move(unset));
    }
    Trace().Add("polled@" + std::to_string(Time::frameCount()));
  }
};

class RoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Trace().Clear();
    Guard::alive = 0;
  }
  Runner& NewRunner() { return GameObject::Create("Runner").AddComponent<Runner>(); }
  Engine e;
};

TEST_F(RoutinesTest, WaitsFollowTheFrameAndTimeRules) {
  struct Case {
    Wait kind;
    float seconds;
    float timeScale;
    std::int64_t frame;  // where it resumes; started between frames 0 and 1
  };
  // A power of two, so float and double hold it exactly and the sums of steps carry no rounding
  // error. The 0.125 case depends on this: it must end in frame 4, at exactly 4/32.
  constexpr double dt = 1.0 / 32.0;
  const Case cases[] = {
      {Wait::NextFrame, 0, 1, 1},
      {Wait::Seconds, 0, 1, 1},           // a zero wait ends next frame
      {Wait::Seconds, 0.1f, 1, 4},        // 3/32 < 0.1 <= 4/32
      {Wait::Seconds, 0.125f, 1, 4},      // ends when elapsed >= duration
      {Wait::Seconds, 0.1f, 0.5f, 7},     // scaled: 6/64 < 0.1 <= 7/64
      {Wait::Realtime, 0.1f, 0.5f, 4},
      {Wait::Seconds, 0.1f, 0, -1},       // never at time scale 0
      {Wait::EndOfFrame, 0, 1, 1},
  };
  for (const auto& c : cases) {
    // The expected frames count from this engine's start, so each case gets an engine of its own.
    Engine local;
    local.SetTimeScale(c.timeScale);
    std::int64_t resumedAt = -1;
    auto& runner = GameObject::Create("R").AddComponent<Runner>();
    auto handle = runner.StartRoutine(runner.WaitOnce(c.kind, c.seconds, &resumedAt));
    EXPECT_TRUE(handle.IsRunning());
    // Stops stepping once the routine has resumed. With time scale 0 all ten frames run and
    // resumedAt keeps its -1.
    for (int frame = 1; frame <= 10 && resumedAt < 0; ++frame) local.Step(dt);
    EXPECT_EQ(resumedAt, c.frame) << "kind " << static_cast<int>(c.kind) << " seconds " << c.seconds << " scale "
                                  << c.timeScale;
    EXPECT_EQ(handle.IsRunning(), c.frame < 0);
  }
}

TEST_F(RoutinesTest, RoutinesRunAtOnceToTheirFirstWaitAndNestedOnesAreAwaited) {
  auto& runner = NewRunner();
  auto handle = runner.StartRoutine(runner.Outer());
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"outer:begin", "inner:0"}));
  e.RunFrames(2);
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"outer:begin", "inner:0", "inner:1", "inner:end", "outer:after@2"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(Guard::alive, 0);

  bool flag = false;
  Trace().Clear();
  runner.StartRoutine(runner.Poll(&flag, true));
  runner.StartRoutine(runner.Poll(&flag, false));
  // These are frames 3 and 4, with the flag still unset. Both routines see the change at their
  // next check, in frame 5.
  e.RunFrames(2);
  flag = true;
  e.Step();
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"polled@5", "polled@5"}));
  Trace().Clear();
  runner.StartRoutine(runner.Poll(&flag, true));
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"polled@5"})) << "a predicate that holds at once does not wait";
}

TEST_F(RoutinesTest, StoppingFromInsideEndsAtTheNextWaitAndFreesTheFrame) {
  for (bool all : {false, true}) {
    Trace().Clear();
    auto& runner = NewRunner();
    runner.self = runner.StartRoutine(runner.StopsItself(Guard(), all));
    e.Step();
    EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"before stop", "after stop"}));
    EXPECT_FALSE(runner.self.IsRunning());
    // The body never reached its end, so a count of zero shows that stopping destroyed the
    // suspended frame together with its parameters.
    EXPECT_EQ(Guard::alive, 0);
    e.RunFrames(2);
    EXPECT_EQ(Trace().Size(), 2u);
  }
}

TEST_F(RoutinesTest, DeactivatingOrDestroyingStopsRoutinesButDisablingDoesNot) {
  auto& runner = NewRunner();
  auto kept = runner.StartRoutine(runner.Steps(Guard(), "kept", 100));
  runner.SetEnabled(false);
  e.Step();
  EXPECT_TRUE(kept.IsRunning()) << "a disabled behaviour keeps its routines";

  // Deactivating acts within the call: the handle and the guard count change without another step.
  runner.gameObject().SetActive(false);
  EXPECT_FALSE(kept.IsRunning());
  EXPECT_EQ(Guard::alive, 0);
  // Activating the object again does not bring the routine back, so the trace ends with kept:1,
  // written in the step taken while the behaviour was disabled.
  runner.gameObject().SetActive(true);
  e.Step();
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"kept:0", "kept:1"}));

  auto& other = NewRunner();
  auto doomed = other.StartRoutine(other.Steps(Guard(), "doomed", 100));
  Object::DestroyImmediate(other.gameObject());
  EXPECT_FALSE(doomed.IsRunning());
  EXPECT_EQ(Guard::alive, 0);
}

TEST_F(RoutinesTest, StartingOnAnInactiveObjectFailsCleanly) {
  testing::LogRecorder log(e);
  auto& runner = NewRunner();
  runner.gameObject().SetActive(false);
  // Calling Steps already creates a coroutine that holds the Guard, before StartRoutine can refuse
  // it. The empty trace shows that its body never ran, and the zero count that the refused
  // coroutine was destroyed.
  auto handle = runner.StartRoutine(runner.Steps(Guard(), "sleeping", 1));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(Trace().Empty());
  EXPECT_EQ(Guard::alive, 0);
  EXPECT_TRUE(log.Contains("Routine couldn't be started because the object 'Runner' is inactive."));
}

TEST_F(RoutinesTest, DelayedCallsKeepTheWaitRuleAndDieWithTheirBehaviour) {
  constexpr double dt = 1.0 / 32.0;
  auto& runner = NewRunner();
  std::vector<std::int64_t> calls;
  runner.InvokeDelayed([&] { calls.push_back(Time::frameCount()); }, 0.1f);
  // With no delay this call would come due before the 0.1 s one, so a cancel that failed would put
  // -1 in the list.
  const auto cancelled = runner.InvokeDelayed([&] { calls.push_back(-1); }, 0.0f);
  runner.CancelInvoke(cancelled);
  EXPECT_TRUE(runner.IsInvoking());
  e.RunFrames(5, dt);
  EXPECT_EQ(calls, (std::vector<std::int64_t>{4}));
  EXPECT_FALSE(runner.IsInvoking());

  runner.InvokeDelayed([&] { calls.push_back(-2); }, 0.1f);
  Object::Destroy(runner.gameObject());
  // Six frames go past the fourth, where the 0.1 s delay would end.
  e.RunFrames(6, dt);
  EXPECT_EQ(calls, (std::vector<std::int64_t>{4})) << "destroyed before it came due";
}

// Calls known by name: cancelling a name leaves the other names and the unnamed calls pending,
// a name is pending until its last call has run, and cancelling every call takes the named too.
TEST_F(RoutinesTest, NamedDelayedCallsAreCancelledAndAskedAfterByName) {
  constexpr double dt = 1.0 / 32.0;
  auto& runner = NewRunner();
  std::vector<std::string> calls;
  // The text is copied into the returned function because the call runs long after note has
  // returned. The list is held by reference and must outlive the pending calls.
  const auto note = [&calls](std::string what) { return [&calls, what] { calls.push_back(what); }; };
  runner.Invoke("Hide", note("Hide"), 0.1f);
  // A second call under the same name is added beside the first and does not replace it.
  runner.Invoke("Hide", note("Hide again"), 0.2f);
  runner.Invoke("Disable", note("Disable"), 0.1f);
  runner.InvokeDelayed(note("unnamed"), 0.1f);
  EXPECT_TRUE(runner.IsInvoking("Hide"));
  EXPECT_FALSE(runner.IsInvoking("Show"));
  runner.CancelInvoke("Disable");
  EXPECT_FALSE(runner.IsInvoking("Disable"));
  e.RunFrames(4, dt);  // 0.125 s: the 0.1 s calls are due
  EXPECT_EQ(calls, (std::vector<std::string>{"Hide", "unnamed"}));
  EXPECT_TRUE(runner.IsInvoking("Hide")) << "its second call is still to come";
  // Frames 5 to 7: 6/32 = 0.1875 is still short of 0.2 s, and 7/32 = 0.21875 is past it, so the
  // second call runs in the last of them.
  e.RunFrames(3, dt);
  EXPECT_EQ(calls.back(), "Hide again");
  EXPECT_FALSE(runner.IsInvoking("Hide"));
  EXPECT_FALSE(runner.IsInvoking());

  runner.Invoke("Hide", note("cancelled"), 0.0f);
  runner.CancelInvoke();
  EXPECT_FALSE(runner.IsInvoking("Hide"));
  EXPECT_EQ(runner.Invoke("", note("nameless"), 0.0f), 0u);
  e.RunFrames(2, dt);
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace engine
