// The UV lamp: its drag within its bounds, its ray onto the "BlackLight" layer, the vibration
// loop while it is held, and its release with the outward slide.
#include "minigames/CauseOfDeath/BlackLightSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Touches.h"
#include "engine/testing/UiObject.h"
#include "tests/minigames/CauseOfDeath/MorgueTestScene.h"

namespace Corvane::MiniGames::CauseOfDeath {
namespace black_light_source_test {

using namespace Testing;

// At 200 dpi a scaled pixel is a screen pixel: with this speed 100 px move the lamp one unit.
constexpr float kSpeed = 0.01f;
// The lamp may move within plus or minus 1.0 on world x and plus or minus 0.5 on world z. The two
// limits differ, so swapping the axes would show up in the clamp cases.
constexpr glm::vec2 kBounds{1.0f, 0.5f};
// Drags start here, but the lamp follows the finger's motion and not its position, so the point
// need not lie over the lamp.
constexpr glm::vec2 kFinger{540.0f, 960.0f};

// An engine with one lamp in it, for the cases that need no marks. The scene builder lives only as
// long as the constructor, while `lamp` points at an object used long after it. Callers step one
// frame before the first touch.
struct LampStage {
  engine::Engine engine;
  BlackLightSource* lamp = nullptr;

  explicit LampStage(float x = 0.0f) {
    // Without this the pixel distances in the tests would not convert at `kSpeed` alone: 30 px
    // must give 0.3 units.
    engine::Screen::SetDpi(200.0f);
    engine::testing::SceneBuilder scene;
    lamp = &Lamp(scene, kBounds, kSpeed, x);
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  glm::vec3 Position() const { return lamp->transform().position(); }
  void Drag(glm::vec2 by, int frames = 10) { engine::testing::Drag(engine, {kFinger, kFinger + by}, frames, kDt); }
};

// The constant vibrations recorded so far, by amplitude in hundredths.
std::vector<int> ConstantAmplitudes() {
  std::vector<int> amplitudes;
  for (const auto& pulse : engine::Haptics::Pulses()) {
    if (pulse.kind == engine::HapticPulse::Kind::Constant) {
      // Adding 0.5 before the cast rounds to the nearest hundredth. A float product such as 21.999
      // would otherwise be cut to 21 instead of giving 22.
      amplitudes.push_back(static_cast<int>(pulse.amplitude * 100.0f + 0.5f));
    }
  }
  return amplitudes;
}

// Screen x drives world x and screen y drives world z. 250 px would be 2.5 units and stops at 1.0,
// while in the "past -x" row the 10 px on the other axis still arrive as 0.1, so one axis at its
// limit does not hold back the other.
TEST(BlackLightSourceTest, TheDragMovesTheLampWithTheFingerAndClampsEachAxisToItsBound) {
  const struct {
    const char* name;
    glm::vec2 drag;
    glm::vec2 expected;  // world x, z
  } cases[] = {
      {"inside", {30.0f, 20.0f}, {0.3f, 0.2f}},
      {"past +x", {250.0f, 0.0f}, {1.0f, 0.0f}},
      {"past -x", {-180.0f, 10.0f}, {-1.0f, 0.1f}},
      {"past +z", {0.0f, 70.0f}, {0.0f, 0.5f}},
      {"past -z, inside x", {-40.0f, -90.0f}, {-0.4f, -0.5f}},
  };
  for (const auto& c : cases) {
    // A new stage for each row puts the lamp back at the origin, so the expected values are plain
    // distances from zero.
    LampStage stage;
    stage.Step();
    stage.Drag(c.drag);
    const glm::vec3 at = stage.Position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(at.z, c.expected.y, 1e-4f) << c.name;
    // Compared exactly, unlike x and z: a drag must leave the height as it was, with no rounding.
    EXPECT_EQ(at.y, kLampHeight) << c.name;
  }
}

// Only the down is filtered by the UI. A listener of `OnReleased` must therefore cope with a
// release that no `OnPicked` came before.
TEST(BlackLightSourceTest, AFingerDownOverUiPicksNothingMovesNothingButItsUpStillReleases) {
  LampStage stage;
  auto& canvas = engine::testing::UiObject::MakeCanvas("Overlay");
  engine::testing::UiObject("Cover", canvas).At({0.0f, 0.0f}).Size({400.0f, 400.0f}).AddImage();
  engine::testing::EventWatcher<> picked(stage.lamp->OnPicked);
  engine::testing::EventWatcher<> released(stage.lamp->OnReleased);
  stage.Step();
  // The screen centre is under the cover.
  stage.Drag({100.0f, 0.0f});
  EXPECT_FALSE(picked.Raised());
  EXPECT_TRUE(released.RaisedOnce());
  EXPECT_EQ(stage.Position().x, 0.0f);
  EXPECT_FALSE(stage.lamp->IsHeld());
}

// The first two rows lie 0.01 on either side of the 0.75 reach. The third is well within it, so
// only its layer can keep the mark from filling.
TEST(BlackLightSourceTest, TheRayReachesThreeQuartersOfAUnitOnTheBlackLightLayerOnly) {
  const struct {
    const char* name;
    float depth;
    const char* layer;
    bool fills;
  } cases[] = {
      {"just within reach", 0.74f, "BlackLight", true},
      {"just out of reach", 0.76f, "BlackLight", false},
      {"within reach, default layer", 0.5f, "Default", false},
  };
  for (const auto& c : cases) {
    engine::Engine engine;
    engine::testing::SceneBuilder scene;
    BlackLightSource& lamp = Lamp(scene, kBounds, kSpeed);
    BlackLightHint& mark = Mark(scene, "Mark", 0.0f, 0.0f, c.depth);
    // The layer is set before the scene wakes and before any ray is cast, so the mark never spends
    // a frame on another layer.
    mark.gameObject().SetLayer(engine::LayerMask::NameToLayer(c.layer));
    scene.Wake();
    engine.RunFrames(1, kDt);
    engine::testing::Hold(engine, kFinger, 10, kDt);
    // Read after the finger has lifted: the progress made during the hold is still there, though
    // the lamp no longer remembers the mark.
    EXPECT_EQ(mark.hintProgress->Time() > 0.0f, c.fills) << c.name;
    EXPECT_EQ(lamp.LastHint(), nullptr) << c.name << ": the up forgets the mark";
  }
}

TEST(BlackLightSourceTest, TheVibrationRunsAtHalfStrengthHeldAndFullOverSomethingAndRepeatsEveryFiveSeconds) {
  engine::Engine engine;
  engine::Screen::SetDpi(200.0f);
  engine::testing::SceneBuilder scene;
  BlackLightSource& lamp = Lamp(scene, kBounds, kSpeed);
  Mark(scene, "Mark", 0.5f, 0.0f, 0.5f);
  auto plain = scene.Object("Plain");
  plain.object().SetLayer(engine::LayerMask::NameToLayer("BlackLight"));
  // The lamp passes over this collider at x = -0.5, with 0.5 between them, which is within the
  // ray's reach. It has the right layer but no hint, so the ray can hit it without finding a mark.
  plain.transform().SetPosition({-0.5f, kLampHeight - 0.5f, 0.0f});
  plain.Add<engine::BoxCollider>().size = {0.2f, 0.02f, 0.2f};
  scene.Wake();
  engine.RunFrames(1, kDt);

  // Held over nothing, then over the plain collider: no mark was under the ray, nothing changes.
  const auto frames = engine::testing::DragFrames({kFinger, kFinger + glm::vec2(-50.0f, 0.0f)}, 5);
  // `frames` ends with the finger's up, so a copy is trimmed to leave the lamp held for the next
  // steps.
  auto held = frames;
  held.back().pop_back();  // keep the finger down
  engine::testing::PlayTouches(engine, held, kDt);
  EXPECT_EQ(lamp.VibrationIntensity(), BlackLightSource::fullIntensity / 2);
  // One pulse of amplitude 0.22 for the whole drag: reaching the plain collider neither changes
  // the strength nor starts the effect again.
  EXPECT_EQ(ConstantAmplitudes(), (std::vector<int>{22}));
  // Over the mark: full strength.
  auto moves = engine::testing::DragFrames({kFinger + glm::vec2(-50.0f, 0.0f), kFinger + glm::vec2(50.0f, 0.0f)}, 5);
  // The finger is already down from the drag before, so the first frame, with its down, is
  // dropped. The up at the end goes too, which keeps this one continuous hold.
  moves.erase(moves.begin());
  moves.back().pop_back();
  engine::testing::PlayTouches(engine, moves, kDt);
  EXPECT_EQ(lamp.VibrationIntensity(), BlackLightSource::fullIntensity);
  // The stronger pulse starts as soon as the mark is found, without waiting for the loop's next
  // round.
  EXPECT_EQ(ConstantAmplitudes(), (std::vector<int>{22, 44}));
  // Held on for five seconds: the loop plays again.
  const int holdFrames = FramesFor(BlackLightSource::kVibrationSeconds) + 1;
  // One frame more than the loop's period is enough for a single repeat, so exactly one further 44
  // is expected.
  for (int i = 0; i < holdFrames; ++i) engine.Step(kDt);
  EXPECT_EQ(ConstantAmplitudes(), (std::vector<int>{22, 44, 44}));
  for (const auto& pulse : engine::Haptics::Pulses()) {
    EXPECT_FLOAT_EQ(pulse.frequency, BlackLightSource::kVibrationFrequency);
  }
  // The up stops every effect and forgets the loop; a new pick starts at half strength again.
  const int stopsBefore = engine::Haptics::StopCalls();
  engine::testing::Inject(engine, {{engine::testing::TouchInjection::Kind::Up, 0, kFinger + glm::vec2(50.0f, 0.0f)}});
  engine.Step(kDt);
  EXPECT_EQ(engine::Haptics::StopCalls(), stopsBefore + 1);
  EXPECT_FALSE(engine::Haptics::IsPlaying());
  EXPECT_EQ(lamp.VibrationIntensity(), 0);
  // Earlier pulses stay in the record, so this size is the index of the first pulse of the next
  // hold. The assertion below guards that index.
  const std::size_t before = ConstantAmplitudes().size();
  // The finger lands far from its last point, yet the lamp stays at x = 0.5 over the mark, since
  // picking alone does not move it.
  engine::testing::Hold(engine, {100.0f, 100.0f}, 2, kDt);
  ASSERT_GT(ConstantAmplitudes().size(), before);
  EXPECT_EQ(ConstantAmplitudes()[before], 22) << "then 44 again, over the mark";
}

// The side the lamp is on sets the direction of the slide, and a lamp at exactly 0 goes towards
// +x.
TEST(BlackLightSourceTest, ACountedReleaseSlidesOutwardPastTheBoundsAndTheNextMoveClampsBack) {
  const struct {
    float startX;
    float slidTo;
  } cases[] = {{0.9f, 0.9f + BlackLightSource::kSlideDistance}, {-0.8f, -0.8f - BlackLightSource::kSlideDistance},
               {0.0f, BlackLightSource::kSlideDistance}};
  for (const auto& c : cases) {
    LampStage stage(c.startX);
    stage.Step();
    engine::testing::EventWatcher<> released(stage.lamp->OnReleased);
    // Called directly with no finger down; the event is raised within the call, before any frame
    // runs.
    stage.lamp->Release(true);
    EXPECT_TRUE(released.RaisedOnce());
    stage.Step(FramesFor(BlackLightSource::kSlideSeconds));
    EXPECT_NEAR(stage.Position().x, c.slidTo, 1e-5f) << c.startX;
    stage.Drag({1.0f, 0.0f}, 1);
    // The finger's first update (no motion yet) clamps, the next moves by 0.01.
    const float clamped = std::abs(c.slidTo) > kBounds.x ? std::copysign(kBounds.x, c.slidTo) : c.slidTo;
    // A lamp brought back to 1.0 would reach 1.01 and is held at 1.0. One brought back to -1.0
    // moves inward to -0.99.
    const float expected = std::min(clamped + 0.01f, kBounds.x);
    EXPECT_NEAR(stage.Position().x, expected, 1e-5f) << c.startX;
  }
}

TEST(BlackLightSourceTest, WithItsTouchEventsUnboundTheLampIgnoresEveryFinger) {
  LampStage stage;
  stage.Step();
  engine::testing::EventWatcher<> picked(stage.lamp->OnPicked);
  engine::testing::EventWatcher<> released(stage.lamp->OnReleased);
  // Touches are bound without any call in the other tests, so this has to undo it. Here even the
  // up goes unheard, unlike the finger over the UI, and the 50 px that would give 0.5 units move
  // nothing.
  stage.lamp->ToggleTouchEvents(false);
  stage.Drag({50.0f, 0.0f});
  EXPECT_FALSE(picked.Raised());
  EXPECT_FALSE(released.Raised());
  EXPECT_EQ(stage.Position().x, 0.0f);
}

}  // namespace black_light_source_test
}  // namespace Corvane::MiniGames::CauseOfDeath
