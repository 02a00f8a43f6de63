// The crime reconstruction played through: scrubbing to the crime moment, posing each character
// in turn by its targets, and the playback that wins.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/LogRecorder.h"

#include "engine/scene/GameObject.h"
#include "tests/minigames/CrimeSceneIK/CrimeSceneIKGame.h"

namespace Corvane::MiniGames::CrimeSceneIK {
namespace {

using Testing::Scene;

TEST(CrimeSceneIKPlayTest, Explore) {
  Scene scene;
  ASSERT_TRUE(scene.ready);
  engine::testing::LogRecorder log(scene.session.engine);
  engine::testing::EventWatcher<std::int32_t, bool> completed(scene.handler->OnLevelComplete());
  ASSERT_TRUE(scene.RunUntilScrubbing());
  std::printf("slider %f at %f,%f .. %f; director %f\n", scene.Slider().value(), scene.SliderAt(0).x, scene.SliderAt(0).y,
              scene.SliderAt(1).x, scene.Director().time());
  std::printf("frame %lld\n", static_cast<long long>(scene.session.Frame()));
  scene.ScrubTo(0.6f);
  std::printf("after scrub: director %f reports %zu\n", scene.Director().time(), scene.session.Reports().size());
  scene.Step(120);
  std::printf("index %d due %d indicator %d solver %d\n", scene.scenario->CharacterIndex(), scene.scenario->CharacterCountDueToIndex(),
              scene.Target(0, 0).SpawnedIndicator() != nullptr, scene.CharacterAt(0).Solver()->enabled());
  ASSERT_TRUE(scene.RunUntilPosing(0));
  std::printf("frame %lld\n", static_cast<long long>(scene.session.Frame()));
  for (int c = 0; c < 2; ++c) {
    if (c == 1) {
      ASSERT_TRUE(scene.RunUntilPosing(1));
    }
    for (int k = 0; k < 2; ++k) {
      IKTarget& t = scene.Target(c, k);
      const glm::vec2 a = scene.ScreenOf(t.transform().position());
      const glm::vec2 b = scene.ScreenOf(t.TargetDestination()->transform().position());
      std::printf("char %d target %d at %f,%f dest %f,%f ratio %f\n", c, k, a.x, a.y, b.x, b.y, t.ProximityRatio());
      scene.DragNextTargetHome(c, k);
      scene.Step(20);
      std::printf("  after: ratio %f snapped %d\n", t.ProximityRatio(), t.IsCloseEnoughToDestination());
    }
  }
  for (int i = 0; i < 30; ++i) {
    scene.StepSeconds(0.5); std::printf("c %zu\n", completed.Count());
    if (i == 26) break;
    std::printf("t %d director %f state %d slider %f result %s\n", i, scene.Director().time(), static_cast<int>(scene.Director().state()), scene.Slider().value(), scene.session.Result().c_str());
  }
  std::printf("completed %zu\n", completed.Count());
  for (const auto& m : log.Messages(engine::LogLevel::Info)) std::printf("log %s\n", m.c_str());
  for (const auto& r : scene.session.Reports()) std::printf("report %s\n", r.c_str());
  std::printf("result %s\n", scene.session.Result().c_str());
}

}  // namespace
}  // namespace Corvane::MiniGames::CrimeSceneIK
