/*
 * Checks what components go through in an Engine stepped by hand: rounds of Start, callbacks that
 * throw, application events, shutdown and waits cut off by destruction. Each test builds its own
 * Engine, sets up objects, steps frames and then compares the shared Trace or the console's
 * entries with an exact list. Trace is not tied to an Engine, so tests that read it clear it
 * first. The shutdown test keeps its Engine in an inner scope and looks at the results after the
 * scope has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "SceneTestSupport.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/World.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

using scenetest::EarlyProbe;
using scenetest::MakeProbe;
using scenetest::Probe;
using scenetest::Trace;

// Fails in each callback it overrides. A component whose Awake threw still receives Start, Update
// and the rest, so one object yields the whole series of log lines.
class Thrower : public Behaviour {
 protected:
  void Awake() override { throw std::runtime_error("awake"); }
  void Start() override { throw std::runtime_error("start"); }
  void Update() override { throw std::runtime_error("update"); }
  // An engine exception type, logged under its own name; the std::runtime_error ones are logged as
  // "std::exception".
  void LateUpdate() override { throw InvalidOperationException("late"); }
  void OnDestroy() override { throw std::runtime_error("destroy"); }

 public:
  Routine Fails() {
    // Puts the throw into the frame's Routines stage, after Update, instead of into the call that
    // starts the routine.
    co_await routine::NextFrame();
    throw std::runtime_error("routine");
  }
};

// Each Start adds the next link to its object, so every link starts one round after the last.
class Chain : public Behaviour {
 public:
  // Counts over all chains. It is static and so survives the Engine, hence the reset at the top of
  // the test.
  static inline int started = 0;
  int links = 0;  // links still to add after this one

 protected:
  void Start() override {
    ++started;
    // On an active object AddComponent runs Awake at once but leaves Start for the next round, so
    // links is set in time. A chain with links = 2 starts three components, holding 2, 1 and 0.
    if (links > 0) gameObject().AddComponent<Chain>().links = links - 1;
  }
};

TEST(Lifecycle, StartRoundsPastTheCapAreLoggedAndRunNextFrame) {
  Engine e;
  testing::LogRecorder log(e);
  Chain::started = 0;
  constexpr int kCap = World::kMaxStartRounds;
  constexpr int kChains = 2;
  // Enabled in Update, so their Starts run in LateStart, where Starts may start more.
  auto& trigger = MakeProbe("Trigger");
  // The flag lives in the mutable lambda and limits it to one run; without it the second Step
  // would add two more chains and spoil the counts.
  trigger.onUpdate = [&, done = false](Probe&) mutable {
    if (done) return;
    done = true;
    for (int i = 0; i < kChains; ++i) GameObject::Create("Chain").AddComponent<Chain>().links = kCap;
  };
  e.Step();
  // With links = kCap each chain has kCap + 1 components, one more than the rounds allowed, so
  // exactly one per chain is left over. Both leftovers share a single log entry.
  EXPECT_EQ(Chain::started, kChains * kCap);
  ASSERT_EQ(log.CountErrors(), 1u);
  EXPECT_TRUE(log.Contains("cap of " + std::to_string(kCap) + " rounds in one frame; " + std::to_string(kChains) +
                           " component(s) moved to the next frame"));

  e.Step();  // the Start stage takes the rest
  EXPECT_EQ(Chain::started, kChains * (kCap + 1));
  EXPECT_EQ(log.CountErrors(), 1u);
}

TEST(Lifecycle, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  Engine e;
  Trace().Clear();
  auto& thrower = GameObject::Create("Bad").AddComponent<Thrower>();
  // Routine and delayed call are queued before the first Step, so both fail in frame 1, between
  // Update and LateUpdate.
  thrower.StartRoutine(thrower.Fails());
  thrower.InvokeDelayed([] { throw std::runtime_error("delayed"); }, 0.0f);
  auto& after = MakeProbe("Good", nullptr, {"Start", "Update", "LateUpdate", "OnDestroy"});
  e.Step();
  // The destroy is deferred, so both objects still get Update and LateUpdate in the second frame
  // before OnDestroy. That is why those two errors appear twice in the expected list.
  Object::Destroy(thrower.gameObject());
  Object::Destroy(after.gameObject());
  e.Step();
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Good.Start", "Good.Update", "Good.LateUpdate", "Good.Update",
                                               "Good.LateUpdate", "Good.OnDestroy"}));
  // Both frames were counted, so no exception cut a Step short.
  EXPECT_EQ(e.GetClock().frameCount, 2);
  const std::vector<std::string> expected = {
      "Unhandled exception in Awake of engine::(anonymous namespace)::Thrower on 'Bad': std::exception: awake",
      "Unhandled exception in Start of engine::(anonymous namespace)::Thrower on 'Bad': std::exception: start",
      "Unhandled exception in Update of engine::(anonymous namespace)::Thrower on 'Bad': std::exception: update",
      "Unhandled exception in routine: std::exception: routine",
      "Unhandled exception in delayed call of engine::(anonymous namespace)::Thrower on 'Bad': std::exception: delayed",
      "Unhandled exception in LateUpdate of engine::(anonymous namespace)::Thrower on 'Bad': InvalidOperationException: late",
      "Unhandled exception in Update of engine::(anonymous namespace)::Thrower on 'Bad': std::exception: update",
      "Unhandled exception in LateUpdate of engine::(anonymous namespace)::Thrower on 'Bad': InvalidOperationException: late",
      "Unhandled exception in OnDestroy of engine::(anonymous namespace)::Thrower on 'Bad': std::exception: destroy",
  };
  std::vector<std::string> errors;
  for (const auto& line : e.Console().Entries()) {
    if (line.level == LogLevel::Error) errors.push_back(line.message);
  }
  EXPECT_EQ(errors, expected);
}

TEST(Lifecycle, PauseFocusAndQuitReachAwakeComponentsInCreationOrder) {
  Engine e;
  Trace().Clear();
  const std::vector<std::string> app = {"Pause(true)", "Pause(false)", "Focus(false)", "Quit"};
  MakeProbe("First", nullptr, app);
  MakeProbe<EarlyProbe>("Early", nullptr, app);  // execution order does not matter here
  auto& disabled = MakeProbe("Disabled", nullptr, app);
  // Turns off the component alone, and it still hears the events; the next probe has its whole
  // object turned off and hears none.
  disabled.SetEnabled(false);
  auto& asleep = MakeProbe("Asleep", nullptr, app);
  asleep.gameObject().SetActive(false);
  PrefabRegistry::Register("Template", [&](GameObject& root) { root.AddComponent<Probe>().label = "Template"; });
  PrefabRegistry::Prototype("Template");  // never awake: hears nothing
  // A listener that destroys a later one during delivery: the later one hears nothing more.
  struct Killer : Probe {
    Ref<Probe> target;

   protected:
    void OnApplicationPause(bool paused) override {
      // The base call comes first so that Killer's own line is recorded before the victim goes.
      Probe::OnApplicationPause(paused);
      if (paused && target) Object::DestroyImmediate(target->gameObject());
    }
  };
  // Created ahead of Victim, so the destruction happens while Victim is still waiting for its turn
  // in the same delivery.
  auto& killer = MakeProbe<Killer>("Killer", nullptr, app);
  auto& victim = MakeProbe("Victim", nullptr, app);
  Ref<Probe> victimRef = &victim;
  killer.target = victimRef;

  e.SetPaused(true);
  e.SetPaused(false);
  e.SetFocused(false);
  e.Quit();
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{
                         "First.Pause(true)", "Early.Pause(true)", "Disabled.Pause(true)", "Killer.Pause(true)",
                         "First.Pause(false)", "Early.Pause(false)", "Disabled.Pause(false)", "Killer.Pause(false)",
                         "First.Focus(false)", "Early.Focus(false)", "Disabled.Focus(false)", "Killer.Focus(false)",
                         "First.Quit", "Early.Quit", "Disabled.Quit", "Killer.Quit"}));
  EXPECT_FALSE(victimRef);
}

TEST(Lifecycle, ShutdownDestroysEveryLiveObjectWithItsCallbacks) {
  Trace().Clear();
  // Declared outside the scope because destroying the Engine still writes to it through Holder.
  int routineFramesAlive = 0;
  {
    Engine e;
    SceneManager::AddScene("Scenes/Main", [](Scene) { MakeProbe("Main", nullptr, {"OnDisable", "OnDestroy"}); });
    SceneManager::Boot();
    auto& kept = MakeProbe("Kept", nullptr, {"OnDisable", "OnDestroy"});
    // Moves Kept out of Main, so it is destroyed after Asleep although it was created earlier.
    Object::DontDestroyOnLoad(kept.gameObject());
    auto& asleep = MakeProbe("Asleep", nullptr, {"OnDisable", "OnDestroy"});
    // OnDisable runs here and is wiped by the Clear below, which leaves only OnDestroy for
    // shutdown.
    asleep.gameObject().SetActive(false);
    PrefabRegistry::Register("Template", [](GameObject& root) {
      auto& p = root.AddComponent<Probe>();
      p.label = "Template";
    });
    PrefabRegistry::Prototype("Template");
    // A local of the coroutine, so its count falls to 0 only when the suspended coroutine frame is
    // itself destroyed.
    struct Holder {
      int* alive;
      explicit Holder(int* a) : alive(a) { ++*alive; }
      ~Holder() { --*alive; }
    };
    struct Waiter : Behaviour {
      Routine Wait(int* alive) {
        Holder h(alive);
        co_await routine::Seconds(100);
      }
    };
    auto& waiter = GameObject::Create("Waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Wait(&routineFramesAlive));
    e.Step();
    // Shows that the routine really began; otherwise the 0 after the scope would prove nothing.
    EXPECT_EQ(routineFramesAlive, 1);
    Trace().Clear();
  }
  EXPECT_EQ(routineFramesAlive, 0);
  // Scenes in load order (Main, then the surviving one), the prototype never woke.
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Main.OnDisable", "Main.OnDestroy", "Asleep.OnDestroy",
                                               "Kept.OnDisable", "Kept.OnDestroy"}));
}

class Patient : public Behaviour {
 public:
  // Points at a counter owned by the test, which can be read after the component is gone.
  int* resumed = nullptr;
  Task<> WaitThenTouch() {
    // The token ends the wait when the component is destroyed, so the lines below, which use this,
    // are not reached.
    co_await DelaySeconds(1.0, GetCancellationTokenOnDestroy());
    ++*resumed;  // on this component: must never run once it is destroyed
    label = "touched";
  }
  std::string label;
};

TEST(Lifecycle, ATaskAwaitingForADestroyedComponentNeverResumesOnIt) {
  Engine e;
  int resumed = 0;
  auto& patient = GameObject::Create("Patient").AddComponent<Patient>();
  patient.resumed = &resumed;
  patient.WaitThenTouch().Forget();
  e.RunFrames(10);
  Object::Destroy(patient.gameObject());
  // Runs well past the one-second delay, so an uncancelled wait would have come due.
  e.RunFor(2.0);
  EXPECT_EQ(resumed, 0);
  EXPECT_TRUE(e.Console().UnhandledErrors().empty()) << "cancellation of a forgotten task is dropped";

  // The same wait on a live component comes back.
  auto& live = GameObject::Create("Live").AddComponent<Patient>();
  live.resumed = &resumed;
  live.WaitThenTouch().Forget();
  e.RunFor(1.1);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(live.label, "touched");
}

}  // namespace
}  // namespace engine
