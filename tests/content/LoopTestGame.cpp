/*
 * Builds a small game wholly in code: a scene whose object carries a CaseHandler, one CaseLevel
 * asset for each id in kCaseIds, and a level set that lists those assets by name. Both levels name
 * the same scene, so the two cases differ by id alone.
 */
#include "tests/content/LoopTestGame.h"

#include "content/Content.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/core/levels/BaseLevel.h"

namespace Corvane::Content::LoopTest {

void Register() {
  engine::SceneManager::AddScene(kCaseScenePath, [](engine::Scene) {
    engine::GameObject::Create("LoopTestCase").AddComponent<CaseHandler>();
  });
  LevelSystem::LevelAssets::RegisterClass<CaseLevel>();

  engine::ordered_json levels = engine::ordered_json::array();
  for (const char* id : kCaseIds) {
    const std::string name = std::string("LoopTest/Levels/") + id;
    engine::Resources::RegisterAsset(
        name, {{"$class", CaseLevel::ClassName}, {"id", id}, {"canRepeat", false}, {"scene", kCaseScenePath}});
    // The level set and the pool refer to a level by its asset name, so this has to be the string
    // it was registered under, such as LoopTest/Levels/loop_case_01.
    levels.push_back(name);
  }
  engine::Resources::RegisterAsset("LoopTest/LevelSet", {{"id", "loop_test"}, {"levels", levels}});
  // Hides the authored setup, so the game scene's level service plays only the cases.
  engine::Resources::RegisterAsset(DynamicLevelSetupAsset, {{"levelSetupJson", ""},
                                                            {"fallbackList", "LoopTest/LevelSet"},
                                                            {"levelPool", levels},
                                                            {"readOnly", true}});
}

}  // namespace Corvane::Content::LoopTest
