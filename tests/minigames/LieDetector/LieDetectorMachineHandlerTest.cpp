// The polygraph's graph speeds for a lie and for the truth, and its two lamps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/testing/LogRecorder.h"
#include "tests/minigames/LieDetector/LieDetectorTestParts.h"

namespace Corvane::MiniGames::LieDetector {
namespace {

using Testing::FramesFor;
using Testing::kDt;

// A machine with one model, its parts looked up.
struct MachineStage {
  // lampSlots is the number of material slots given to the model's lamps; with 1, slot 1 is
  // absent. The tuning is set while the component is added, before the scene wakes and Init runs,
  // and one frame is stepped so that tests begin on a running machine.
  explicit MachineStage(int lampSlots = 2) {
    engine::testing::SceneBuilder scene;
    auto object = scene.Object("Machine");
    machine = &object.Add<LieDetectorMachineHandler>(
        [](LieDetectorMachineHandler& m) { m.scriptable = Testing::MachineTuning(); });
    Testing::AddModel(object, "Model", lampSlots);
    scene.Wake();
    machine->Init();
    engine.Step(kDt);
  }
  float Speed() const { return machine->GraphAnimator()->GetFloat(LieDetectorMachineHandler::kGraphSpeed); }
  /// Steps `frames` frames and gives the graph speed after each.
  std::vector<float> Run(int frames) {
    std::vector<float> speeds;
    // Element i is the speed after frame i + 1, which the index arithmetic in the tests relies on.
    for (int i = 0; i < frames; ++i) {
      engine.Step(kDt);
      speeds.push_back(Speed());
    }
    return speeds;
  }

  // Has to stay above the log, which is constructed from it. Both exist before the constructor
  // body, so errors logged during Init are recorded too.
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  LieDetectorMachineHandler* machine = nullptr;
};

// Holds the lie or the truth side as member pointers and tuning values, so that one sequence of
// checks serves both.
struct Side {
  const char* name;
  void (LieDetectorMachineHandler::*raise)();
  void (LieDetectorMachineHandler::*back)();
  float min, max, duration;
  float (LieDetectorMachineHandler::*control)() const;
};

TEST(LieDetectorMachineHandler, TheFirstReadingStartsFromZeroAndLaterOnesFromTheRestSpeed) {
  const auto tuning = Testing::MachineTuning();
  const std::vector<Side> sides = {
      {"lie", &LieDetectorMachineHandler::Increase, &LieDetectorMachineHandler::ReturnFromIncrease,
       tuning->increaseRandomSpeedMin, tuning->increaseRandomSpeedMax, tuning->increaseDuration,
       &LieDetectorMachineHandler::MaxAnimSpeedControl},
      {"truth", &LieDetectorMachineHandler::Decrease, &LieDetectorMachineHandler::ReturnFromDecrease,
       tuning->decreaseRandomSpeedMin, tuning->decreaseRandomSpeedMax, tuning->decreaseDuration,
       &LieDetectorMachineHandler::MinAnimSpeedControl},
  };
  for (const Side& side : sides) {
    SCOPED_TRACE(side.name);
    MachineStage stage;
    LieDetectorMachineHandler* machine = stage.machine;
    const auto Run = [&stage](int frames) { return stage.Run(frames); };
    constexpr std::uint64_t kSeed = 77;
    engine::Random::Seed(kSeed);
    // A second generator with the same seed foretells the machine's draws. This holds only while
    // each raise takes exactly one number from engine::Random and nothing else draws after the
    // seeding, which is why the stage is built first.
    engine::Pcg32 draws(kSeed);
    const int duration = FramesFor(side.duration);
    const int delay = FramesFor(tuning->returnDelay);

    // The first reading: from 0 to the first draw of the side's range; the control value stays.
    (machine->*side.raise)();
    const float first = draws.Range(side.min, side.max);
    std::vector<float> speeds = Run(duration);
    EXPECT_GT(speeds.front(), 0.0f);
    EXPECT_LT(speeds.front(), first);
    EXPECT_EQ(speeds.back(), first);
    EXPECT_EQ((machine->*side.control)(), 0.0f);
    // Its return waits, then climbs from the control value 0 to the rest speed.
    (machine->*side.back)();
    speeds = Run(delay + duration);
    // The return starts on frame number `delay`. With a delay of 60 frames, speeds[58] is the last
    // one still at the reading and speeds[59] the first of the climb, already down near 0. The
    // delay has to be at least two frames, or the index would wrap around.
    EXPECT_EQ(speeds[static_cast<std::size_t>(delay - 2)], first) << "still the reading before the return starts";
    EXPECT_LT(speeds[static_cast<std::size_t>(delay - 1)], 0.05f);
    EXPECT_EQ(speeds.back(), tuning->defaultSpeed);
    EXPECT_EQ((machine->*side.control)(), tuning->defaultSpeed);

    // The next reading starts from the rest speed; its return lands on it the moment it starts.
    (machine->*side.raise)();
    const float second = draws.Range(side.min, side.max);
    speeds = Run(duration);
    EXPECT_NE(speeds.front(), tuning->defaultSpeed);
    // The distance from the rest speed is compared, not the direction, so the check holds whether
    // the drawn speed lies above or below it.
    EXPECT_LT(std::abs(speeds.front() - tuning->defaultSpeed), std::abs(second - tuning->defaultSpeed));
    EXPECT_EQ(speeds.back(), second);
    (machine->*side.back)();
    speeds = Run(delay + 1);
    EXPECT_EQ(speeds[static_cast<std::size_t>(delay - 2)], second);
    // The control value has been at the rest speed since the first return, so this tween starts
    // and ends on the same number and the graph jumps there in one frame.
    EXPECT_EQ(speeds[static_cast<std::size_t>(delay - 1)], tuning->defaultSpeed);
    EXPECT_EQ(speeds.back(), tuning->defaultSpeed);
  }
}

TEST(LieDetectorMachineHandler, TheLampsLightForTheirAnswerAndRestAtOnce) {
  MachineStage stage;
  LieDetectorMachineHandler* machine = stage.machine;
  engine::Engine& engine = stage.engine;
  engine::Material* lie = machine->lieMaterial();
  engine::Material* truth = machine->truthMaterial();
  // Asserted, not expected, because both pointers are dereferenced below.
  ASSERT_NE(lie, nullptr);
  ASSERT_NE(truth, nullptr);
  // The lamps glow from their first frame.
  EXPECT_TRUE(lie->IsKeywordEnabled(engine::Material::kEmissionKeyword));
  EXPECT_TRUE(truth->IsKeywordEnabled(engine::Material::kEmissionKeyword));
  const int lamp = FramesFor(LieDetectorMachineHandler::kLampDuration);

  machine->ChangEmission(true);
  // Stopping one frame short and then stepping once pins the lamp's duration to the exact frame.
  engine.RunFrames(lamp - 1, kDt);
  EXPECT_NE(Testing::EmissionOf(lie), LieDetectorMachineHandler::kLieLit);
  engine.Step(kDt);
  EXPECT_EQ(Testing::EmissionOf(lie), LieDetectorMachineHandler::kLieLit);
  // White is the colour this lamp had before any reading. It takes its rest colour only with the
  // first ResetEmission, which sets both lamps.
  EXPECT_EQ(Testing::EmissionOf(truth), engine::Color::White()) << "the truth lamp is left alone";

  machine->ResetEmission();
  // A single frame is enough here, whereas lighting a lamp takes the whole lamp duration.
  engine.Step(kDt);
  EXPECT_EQ(Testing::EmissionOf(lie), LieDetectorMachineHandler::kLieRest);
  EXPECT_EQ(Testing::EmissionOf(truth), LieDetectorMachineHandler::kTruthRest);

  machine->ChangEmission(false);
  engine.RunFrames(lamp, kDt);
  EXPECT_EQ(Testing::EmissionOf(truth), LieDetectorMachineHandler::kTruthLit);
  EXPECT_EQ(Testing::EmissionOf(lie), LieDetectorMachineHandler::kLieRest);
}

TEST(LieDetectorMachineHandler, ALampWithoutItsGlassIsAnErrorNamingTheLampAndLightsNothing) {
  // One slot per lamp leaves no material 1, the one the lamps glow with.
  MachineStage stage(1);
  LieDetectorMachineHandler* machine = stage.machine;
  engine::Engine& engine = stage.engine;
  const engine::testing::LogRecorder& log = stage.log;
  EXPECT_EQ(machine->lieMaterial(), nullptr);
  // Lighting and resetting both have to get through with null lamp materials, and the frames after
  // them would run any tween started on one.
  machine->ChangEmission(true);
  machine->ResetEmission();
  engine.RunFrames(FramesFor(LieDetectorMachineHandler::kLampDuration), kDt);
  EXPECT_TRUE(log.Contains("LieDetector: the lamp 'LieLamp' has no material 1")) << log.Messages().size();
  EXPECT_TRUE(log.Contains("LieDetector: the lamp 'TruthLamp' has no material 1"));
}

}  // namespace
}  // namespace Corvane::MiniGames::LieDetector
