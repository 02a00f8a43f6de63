// The order of work inside every stage of a frame, across every facility that adds stage
// handlers, whichever of them a game reaches first.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace frame_order_test {

// Shared by the callbacks and handlers here. As a function-local static it outlives each Engine,
// so the test has to clear it right before the frame it measures, or lines from set-up and earlier
// cases would stay in.
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}

// Each line names the stage it was written in.
void Write(const std::string& what) {
  // The stage is read at the moment of the call, so a callback run from inside another carries the
  // outer one's stage: Late, woken by Actor.Update, gives "Update Late.Awake".
  Lines().push_back(std::string(ToString(Engine::Current().CurrentStage())) + " " + what);
}

// Records its wake, start and destroy.
class Marker : public Behaviour {
 protected:
  void Awake() override { Write(name() + ".Awake"); }
  void Start() override { Write(name() + ".Start"); }
  void OnDestroy() override { Write(name() + ".OnDestroy"); }
};

// Starts one piece of work of every kind when it wakes; in its first Update it wakes a late
// object and destroys a doomed one.
class Actor : public Behaviour, public IPointerDownHandler {
 public:
  Ref<GameObject> late, doomed;
  void OnPointerDown(PointerEventData&) override { Write("pointer down"); }

 protected:
  void Awake() override {
    // Work starts here in the order routine, task, delayed call, tween, but is expected as task,
    // routine, delayed call, tween: the stage that resumes each kind decides, not the order of
    // starting.
    StartRoutine(Run());
    Wait().Forget();
    InvokeDelayed([] { Write("delayed call"); }, 0.0f);
    float value = 0;
    // The getter holds its own copy of value, because the local is gone by the time the tween
    // advances. The setter drops its input, as only the two callbacks are of interest.
    Tweens::To([value] { return value; }, [](float) {}, 1.0f, kTweenSeconds)
        .OnUpdate([] { Write("tween update"); })
        .OnComplete([] { Write("tween complete"); });
  }
  void Start() override { Write("Actor.Start"); }
  void FixedUpdate() override { Write("Actor.FixedUpdate"); }
  void Update() override {
    Write("Actor.Update");
    // SetActive wakes Late inside this call, while Destroy only queues Doomed, so Late.Awake falls
    // in Update and Doomed.OnDestroy in the Destroy stage.
    if (late) late->SetActive(true);
    if (doomed) Object::Destroy(doomed.Get());
    late = nullptr;
    doomed = nullptr;
  }
  void LateUpdate() override { Write("Actor.LateUpdate"); }

 private:
  static constexpr float kTweenSeconds = 0.001f;  // done at its first advance
  Routine Run() {
    // Resumes in the Routines stage; the next wait then resumes in EndOfFrame of the same frame,
    // so a single Step covers the whole body.
    co_await routine::NextFrame();
    Write("routine");
    co_await routine::EndOfFrame();
    Write("routine end-of-frame");
  }
  Task<> Wait() {
    // One token serves both waits, so destroying the component cancels whichever of them is
    // pending.
    auto token = GetCancellationTokenOnDestroy();
    co_await NextFrame(token);
    Write("task");
    co_await EndOfFrame(token);
    Write("task end-of-frame");
  }
};

GameObject& UiObject(const std::string& name, Transform* parent = nullptr) {
  auto& go = GameObject::Create(name, parent);
  // Must come before a caller casts transform() to RectTransform, as the test does for the actor.
  go.AddComponent<RectTransform>();
  return go;
}

struct FirstReach {
  const char* name;
  std::function<void(Engine&)> touch;  // reaches facilities before any object exists
  // GoogleTest prints a failing case through this, by name instead of as raw bytes.
  friend void PrintTo(const FirstReach& c, std::ostream* os) { *os << c.name; }
};

class FrameOrder : public ::testing::TestWithParam<FirstReach> {};

TEST_P(FrameOrder, EveryStageRunsItsFacilitiesInOneOrderBeforeAddedHandlers) {
  Engine e;
  e.fixedDeltaTime = kDefaultDelta;  // one fixed step per frame
  GetParam().touch(e);
  // Added after the engine's own handlers, so each closes its stage.
  for (int s = 0; s < static_cast<int>(FrameStage::Count); ++s) {
    const auto stage = static_cast<FrameStage>(s);
    // Pushed straight into Lines, not through Write, so a marker has no stage prefix. The loop
    // runs up to Count, so a new stage adds a marker that the expected list must then contain.
    e.AddStageHandler(stage, [stage] { Lines().push_back(std::string("[") + ToString(stage) + "]"); });
  }

  auto& canvas = UiObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<GraphicRaycaster>();
  auto& actorObject = UiObject("Actor", &canvas.transform());
  // Canvas, raycaster, Image and this size together give the press below something to hit.
  static_cast<RectTransform&>(actorObject.transform()).SetSizeDelta({200, 200});
  actorObject.AddComponent<Image>();
  auto& late = GameObject::Create("Late");
  // Switched off before the Marker is added, so that it does not wake during set-up.
  late.SetActive(false);
  late.AddComponent<Marker>();
  auto& doomed = GameObject::Create("Doomed");
  // Added before the Actor component, so Doomed starts first although the actor's object is older.
  doomed.AddComponent<Marker>();
  auto& actor = actorObject.AddComponent<Actor>();
  actor.late = &late;
  actor.doomed = &doomed;
  SceneManager::AddScene("Scenes/Order", [](Scene) { GameObject::Create("Loaded").AddComponent<Marker>(); });
  SceneManager::sceneLoaded() += [](Scene, LoadSceneMode) { Write("sceneLoaded"); };
  // Only requests the load; the scene is built in the SceneChanges stage of the Step below.
  SceneManager::LoadScene("Order", LoadSceneMode::Additive);
  Input::PressAt(540, 960);  // the centre of the default screen, over the actor
  // Set-up has already written Doomed.Awake; dropping it leaves just the lines of the measured
  // frame.
  Lines().clear();

  e.Step();
  const std::vector<std::string> expected = {
      "SceneChanges Loaded.Awake", "SceneChanges sceneLoaded", "[SceneChanges]",
      "Input pointer down", "[Input]",
      "Start Doomed.Start", "Start Actor.Start", "Start Loaded.Start", "[Start]",
      "Fixed Actor.FixedUpdate", "[Fixed]",
      "Tasks task", "[Tasks]",
      "Update Actor.Update", "Update Late.Awake", "[Update]",
      "Routines routine", "Routines delayed call", "[Routines]",
      "Tweens tween update", "Tweens tween complete", "[Tweens]",
      "LateUpdate Actor.LateUpdate", "[LateUpdate]",
      "LateStart Late.Start", "[LateStart]",
      "[Layout]",
      "Destroy Doomed.OnDestroy", "[Destroy]",
      // Routines' end-of-frame waits resume before tasks'.
      "EndOfFrame routine end-of-frame", "EndOfFrame task end-of-frame", "[EndOfFrame]"};
  EXPECT_EQ(Lines(), expected);
  // Exceptions in callbacks are logged rather than passed on to Step, so they have to be looked
  // for here.
  EXPECT_TRUE(e.Console().UnhandledErrors().empty());
}

// The same expected list has to hold for each case, which is what shows that the order of first
// reach has no influence.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameOrder,
    ::testing::Values(
        FirstReach{"ObjectsFirst", [](Engine&) { GameObject::Create("First"); }},
        FirstReach{"SchedulerFirst",
                   [](Engine& e) {
                     e.Get<TaskScheduler>();
                     e.Get<TweenRunner>();
                     e.Get<UiSystem>();
                     e.Get<EventSystem>();
                   }},
        FirstReach{"UiFirst",
                   [](Engine& e) {
                     e.Get<UiSystem>();
                     e.Get<EventSystem>();
                     e.Get<TweenRunner>();
                     e.Get<TaskScheduler>();
                   }}),
    [](const ::testing::TestParamInfo<FirstReach>& info) { return std::string(info.param.name); });

}  // namespace frame_order_test
}  // namespace engine
