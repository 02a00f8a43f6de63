#pragma once
// The level-loop tests' own mini-game: a case the test closes or abandons on its word, in a scene
// the test registers, with level assets registered in code in place of the authored level set.
#include <array>
#include <string>

#include "template/core/levels/SceneLevel.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"

namespace Corvane::Content::LoopTest {

class CaseLevel : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "LoopTestCaseLevel";
  static constexpr auto JsonMembers() { return SceneLevelMembers<CaseLevel>(); }
};

/// Plays nothing until the test closes the case (a win) or abandons it (a fail).
class CaseHandler : public LevelSystem::BaseSceneLevelHandler<CaseLevel> {
 public:
  ENGINE_AUTHORED(CaseHandler, defaultTutorialTextPosition)

  void Close() { CompleteLevel(false); }
  void Abandon() { CompleteLevel(true); }
  /// How often this handler's level began.
  int Starts() const { return starts_; }

 protected:
  void LevelStarted() override { ++starts_; }

 private:
  int starts_ = 0;
};

inline constexpr const char* kCaseScenePath = "Tests/LoopTestCase";
/// The level ids, in the order the level set plays them.
inline constexpr std::array<const char*, 2> kCaseIds = {"loop_case_01", "loop_case_02"};

/// Registers the case scene, the level class and the level assets, and makes the level setup
/// asset play them. Call after RegisterContent and before the game scene loads.
void Register();

}  // namespace Corvane::Content::LoopTest
