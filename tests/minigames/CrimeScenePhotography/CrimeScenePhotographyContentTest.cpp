// The content check of the authored photography level, and that it names what is broken.
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::CrimeScenePhotography {
namespace {

// The check returns its problems as text, so comparing with an empty list makes a failure print
// each broken rule.
TEST(CrimeScenePhotographyContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckCrimeScenePhotographyLevel(LevelAsset), std::vector<std::string>{});
}

// A case that changes the scene's data and leaves the level asset as it is. The one case that
// breaks the level asset itself is therefore written out in full.
Content::Testing::BrokenAsset Scene(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{SceneAsset, std::move(edit)}}, std::move(problem)};
}

TEST(CrimeScenePhotographyContentTest, ABrokenLevelOrSceneIsReportedByName) {
  // Each case pairs one edit with the problem text it must cause. The edits address evidence by
  // index and the texts by name: 0 is the Knife, 1 the Casing and 2 the Phone, so reordering the
  // authored evidence breaks these cases.
  const std::vector<Content::Testing::BrokenAsset> cases = {
      {"another scene", {{LevelAsset, [](auto& level) { level["scene"] = "Scenes/FindClues"; }}}, "photography scene"},
      // The unfinished script relies on this: untouched, the level is not won.
      Scene("every piece under the sphere at the start",
            [](auto& scene) {
              // Moves the pieces to one point, so the sphere covers them before any pan.
              for (auto& piece : scene["evidence"]) piece["position"] = {0.0, 0.05, 0.0};
            },
            "the detection sphere holds every listed piece at the start"),
      Scene("a piece beyond the pan limit", [](auto& scene) { scene["evidence"][1]["position"] = {1.8, 0.05, -0.5}; },
            "evidence 'Casing' is out of the detection sphere's reach"),
      Scene("a piece above the sphere", [](auto& scene) { scene["evidence"][2]["position"] = {0.3, 1.0, 0.95}; },
            "evidence 'Phone' is out of the detection sphere's reach"),
      Scene("no listed piece",
            [](auto& scene) {
              // The pieces stay in the scene and only lose their listing, so the rule must count
              // listed pieces and not pieces.
              for (auto& piece : scene["evidence"]) piece["listed"] = false;
            },
            "no listed evidence"),
      Scene("a photo of no size", [](auto& scene) { scene["evidence"][0]["photoSize"] = 0; },
            "evidence 'Knife' has no photo size"),
      Scene("two pieces of one name", [](auto& scene) { scene["evidence"][1]["name"] = "Knife"; },
            "evidence 'Knife' has no name of its own"),
      Scene("no sphere", [](auto& scene) { scene["camera"]["sphereRadius"] = 0; }, "the detection sphere has no size"),
      Scene("a vector of the wrong length", [](auto& scene) { scene["camera"]["camDragLimit"] = {1, 1, 1}; },
            "the scene data 'CrimeScenePhotography/CrimeScene' does not read: 'camera.camDragLimit'"),
  };
  // An empty string means that every case was reported with its expected problem.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(LevelAsset, CheckCrimeScenePhotographyLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::CrimeScenePhotography
