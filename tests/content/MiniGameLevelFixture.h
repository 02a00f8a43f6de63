#pragma once
// A multi-mini-game level for the tests: a game scene whose level service holds only a
// multi-mini-game level controller (with the camera service and its four state cameras), and a
// level scene with mini-games of steps the test ends on its word. The level's order and the
// scene's mini-games come from a layout the test gives before the game scene loads.
#include <string>
#include <vector>

#include "engine/testing/Trace.h"
#include "template/core/levels/BaseMiniGameHandler.h"
#include "template/core/levels/BaseMiniGameLevelHandler.h"
#include "template/core/levels/BaseStepHandler.h"
#include "template/core/levels/MiniGameLevel.h"

namespace Corvane::Content::MultiTest {

class FixtureStep : public LevelSystem::BaseStepHandler {
 public:
  std::string label;
  /// Ends the step as game code does.
  void Finish(bool failed) { StepComplete(failed); }

 protected:
  void Init() override;
  void StepStarted() override;
  void StepCompleted(bool failed) override;
};

class FixtureMiniGame : public LevelSystem::BaseMiniGameHandler {
 public:
  void Fail() { MiniGameCompleted(true); }
};

class FixtureLevelHandler : public LevelSystem::BaseMiniGameLevelHandler<LevelSystem::MiniGameLevel> {};

/// A level class the fixture's level asset is not of.
class OtherLevel : public LevelSystem::MiniGameLevel {
 public:
  static constexpr const char* ClassName = "OtherMiniGameLevel";
};
class OtherClassHandler : public LevelSystem::BaseMiniGameLevelHandler<OtherLevel> {};

struct StepLayout {
  bool ownCamera = false;
};
struct MiniGameLayout {
  int id = 0;
  bool ownCamera = false;
  std::vector<StepLayout> steps;
};
struct LevelLayout {
  /// The level's order of mini-game ids.
  std::vector<int> order;
  /// The mini-games in hierarchy order under the handler.
  std::vector<MiniGameLayout> miniGames;
  /// The scene's handler plays OtherLevel.
  bool otherClassHandler = false;
};

inline constexpr const char* kLevelScenePath = "Tests/MultiMiniGameLevel";
inline constexpr const char* kLevelId = "multi_level_01";

/// Where the fixture's steps say what happens to them; null for silence.
inline engine::testing::Trace* g_trace = nullptr;
/// The layout the next level scene is built from.
inline LevelLayout g_layout;

/// Registers the level class, the level asset with g_layout's order, the level scene and the game
/// scene's replacement. Call after RegisterContent and before Boot.
void Register();

/// "<mini-game id>.<step index>".
std::string StepLabel(int miniGameId, int stepIndex);

}  // namespace Corvane::Content::MultiTest
