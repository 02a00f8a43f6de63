#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/World.h"  // the object injector, a hook of the engine's own modules

namespace engine {
namespace {

using scenetest::Probe;
using scenetest::Trace;

class Ticker : public Behaviour {
 public:
  ENGINE_CLONEABLE(Ticker)
 protected:
  void Awake() override {
    StartRoutine(Run());
    Wait().Forget();
    InvokeDelayed([] { Trace().Add("P.invoke"); }, 0.0f);
  }
  void Start() override { Trace().Add("P.Start"); }

 private:
  Task<> Wait() {
    co_await NextFrame(GetCancellationTokenOnDestroy());
    Trace().Add("P.task");
  }
  Routine Run() {
    co_await routine::NextFrame();
    Trace().Add("P.routine");
    co_await routine::EndOfFrame();
    Trace().Add("P.endOfFrame");
  }
};

TEST(FrameTrace, OneFrameRunsEveryStageAndCallbackInOrder) {
  Engine e;
  e.fixedDeltaTime = 1.0 / 60.0;  // exactly one fixed step per frame
  // The engine's facilities add their handlers first, so each marker closes its stage.
  for (int s = 0; s < static_cast<int>(FrameStage::Count); ++s) {
    auto stage = static_cast<FrameStage>(s);
    e.AddStageHandler(stage, [stage] { Trace().Add(std::string("[") + ToString(stage) + "]"); });
  }
  e.Get<World>().SetObjectInjector([](GameObject& go) { Trace().Add("inject:" + go.name()); });
  SceneManager::sceneLoaded() += [](Scene s, LoadSceneMode) { Trace().Add("sceneLoaded:" + s.name()); };

  // A component awake before the frame: its routine and delayed call come due in frame 1.
  GameObject::Create("Pre").AddComponent<Ticker>();

  Ref<GameObject> doomed;
  Ref<Probe> late;
  SceneManager::AddScene("Scenes/Trace", [&](Scene) {
    auto& a = GameObject::Create("A").AddComponent<Probe>();
    a.label = "A";
    auto& b = GameObject::Create("B", &a.transform()).AddComponent<Probe>();
    b.label = "B";
    b.record = {"Awake", "OnEnable", "Start", "Update"};
    b.gameObject().SetActive(false);
    late = &b;
    auto& c = GameObject::Create("C").AddComponent<Probe>();
    c.label = "C";
    c.record = {"OnDisable", "OnDestroy"};
    doomed = &c.gameObject();
    // Created last, but its class order (-99) wakes and updates it first.
    auto& s = GameObject::Create("S").AddComponent<scenetest::EarlyProbe>();
    s.label = "S";
    a.onUpdate = [&, first = true](Probe&) mutable {
      if (!first) return;
      first = false;
      late->gameObject().SetActive(true);  // wakes now, starts in LateStart of this frame
      Object::Destroy(doomed.Get());       // deferred to the Destroy stage
    };
  });
  SceneManager::LoadScene("Trace", LoadSceneMode::Additive);
  Trace().Clear();

  e.Step();
  const std::vector<std::string> expected = {
      "inject:A", "inject:B", "inject:C", "inject:S",
      "S.Awake", "S.OnEnable", "A.Awake", "A.OnEnable", "sceneLoaded:Trace", "[SceneChanges]",
      "[Input]",
      "S.Start", "P.Start", "A.Start", "[Start]",
      "S.FixedUpdate", "A.FixedUpdate", "[Fixed]",
      "P.task", "[Tasks]",
      "S.Update", "A.Update", "B.Awake", "B.OnEnable", "[Update]",
      "P.routine", "P.invoke", "[Routines]",
      "[Tweens]",
      "S.LateUpdate", "A.LateUpdate", "[LateUpdate]",
      "B.Start", "[LateStart]",
      "[Layout]",
      "C.OnDisable", "C.OnDestroy", "[Destroy]",
      "P.endOfFrame", "[EndOfFrame]"};
  EXPECT_EQ(Trace().Texts(), expected);
  EXPECT_FALSE(doomed);
  EXPECT_TRUE(late);

  // The late starter updates from the next frame on.
  Trace().Clear();
  e.Step();
  EXPECT_TRUE(Trace().Contains("B.Update")) << Trace().Dump();
  EXPECT_TRUE(e.Console().UnhandledErrors().empty());
}

}  // namespace
}  // namespace engine
