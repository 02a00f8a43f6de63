// The scenario as built from its authored timeline, and the content check of the level, its
// crime animation and its scenario: broken content is reported by name.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKContent.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKScenario.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::CrimeSceneIK {
namespace {

using Json = engine::ordered_json;

// Spawns the scenario from its prefab and inspects it directly, without playing the level: its
// timeline bindings, its characters and their IK targets. Callers register the content on a live
// engine first, since the prefab is looked up there and the result is dereferenced unchecked.
// Broken content is tried in two ways, by editing the JSON assets before the level check and by
// altering an already spawned scenario before the scenario check. A separate test runs the
// authoring tool on a bare figure and follows the links between targets, destinations and solver.
Scenario& SpawnScenario() {
  return *engine::Object::Instantiate(CrimeSceneIKScenarioPrefab)->GetComponent<Scenario>();
}

TEST(CrimeSceneIKContentTest, TheScenarioBindsTheAuthoredTracksAndItsCharactersReachTheirDestinations) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckCrimeSceneIKLevel(CrimeSceneIKLevelAsset), std::vector<std::string>{});
  Scenario& scenario = SpawnScenario();
  const engine::PlayableDirector& director = *scenario.timelineController.Get()->playableDirector.Get();
  EXPECT_EQ(director.duration, 10.0);
  ASSERT_EQ(director.tracks.size(), 3u);
  EXPECT_EQ(director.tracks[0].target.Get()->gameObject().name(), "Killer");
  EXPECT_EQ(director.tracks[1].target.Get()->gameObject().name(), "Body");
  // The count is asserted because the loop below indexes both characters; each one's index must
  // also equal its place in the list.
  ASSERT_EQ(scenario.Characters().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const Character& character = scenario.Characters()[static_cast<std::size_t>(i)];
    EXPECT_EQ(character.index, i);
    ASSERT_EQ(character.characterHandler.Get()->IKTargets().size(), 2u);
    // Every destination lies within the reach of its limb (two bones from the shoulder).
    for (const auto& ref : character.characterHandler.Get()->IKTargets()) {
      const IKTarget& target = *ref.Get();
      // The attached bone is the limb's end, so its parent is the middle joint and the grandparent
      // the root of the limb. A bone with fewer than two ancestors would be a null dereference
      // here.
      const engine::Transform& shoulder = *target.AttachedBone()->parent()->parent();
      const float reach = glm::length(shoulder.position() - target.AttachedBone()->parent()->position()) +
                          glm::length(target.AttachedBone()->parent()->position() - target.AttachedBone()->position());
      // Strictly less, so the limb never has to be fully straight: with bones of 0.3 and 0.25 the
      // reach is 0.55, and a destination exactly 0.55 away fails.
      EXPECT_LT(glm::length(target.TargetDestination()->transform().position() - shoulder.position()), reach)
          << target.gameObject().name();
    }
  }
}

TEST(CrimeSceneIKContentTest, ABrokenLevelOrCrimeAnimationIsReportedByName) {
  using Content::Testing::BrokenAsset;
  // Each row breaks one value and expects a part of the message. The crime moment of 12.0 is past
  // the end because the authored timeline lasts 10.0, so lengthening the timeline beyond 12 would
  // make that row valid content. Tracks are numbered from 1 in messages, so tracks[1] is reported
  // as track 2.
  const std::vector<BrokenAsset> cases = {
      {"a timeline of no length", {{CrimeSceneIKTimelineAsset, [](Json& t) { t["duration"] = 0.0; }}},
       "the timeline's duration is not above 0"},
      {"a crime moment past the end", {{CrimeSceneIKTimelineAsset, [](Json& t) { t["targetDuration"] = 12.0; }}},
       "lies outside the timeline"},
      {"a track bound to nothing", {{CrimeSceneIKTimelineAsset, [](Json& t) { t["tracks"][1]["target"] = "Nobody"; }}},
       "timeline track 2 is bound to nothing"},
      {"an unknown scenario", {{CrimeSceneIKLevelAsset, [](Json& l) { l["scenario"] = "Nothing"; }}},
       "no scenario 'Nothing'"},
      {"another scene", {{CrimeSceneIKLevelAsset, [](Json& l) { l["scene"] = "Scenes/LabStack"; }}},
       "the level does not load the crime reconstruction scene"},
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(CrimeSceneIKLevelAsset, CheckCrimeSceneIKLevel, cases), "");
}

// Targets are created before destinations, and the pair of calls runs twice, so that leftovers of
// the first run would show as four entries instead of two or as a second "IKTargets" child.
TEST(CrimeSceneIKContentTest, TheAuthoringToolReplacesTheTargetsAndDestinationsWithOnePerEffectorAtItsBone) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  engine::GameObject& root = engine::GameObject::Create("Figure");
  BuildCharacter(root, {});
  auto& creator = root.AddComponent<IKTargetCreator>();
  creator.ikTarget = CrimeSceneIKTargetPrefab;
  creator.ikTargetDestination = CrimeSceneIKDestinationPrefab;
  creator.effectors = {engine::EffectorKind::LeftFoot, engine::EffectorKind::RightFoot};
  creator.CreateIKTargets();
  creator.CreateIKTargetDestination();
  creator.CreateIKTargets();
  creator.CreateIKTargetDestination();

  int targetParents = 0;
  // Looks at direct children of the root only, which is where the tool puts the parent of the
  // targets.
  for (int i = 0; i < root.transform().childCount(); ++i) {
    if (root.transform().GetChild(i).gameObject().name() == "IKTargets") ++targetParents;
  }
  EXPECT_EQ(targetParents, 1) << "a second run replaces the first";
  const auto& handler = *root.GetComponent<CharacterHandler>();
  ASSERT_EQ(handler.IKTargets().size(), 2u);
  ASSERT_EQ(handler.IkTargetDestinations().size(), 2u);
  auto& solver = *root.GetComponent<engine::FullBodyIK>();
  for (std::size_t i = 0; i < 2; ++i) {
    const IKTarget& target = *handler.IKTargets()[i].Get();
    const std::string id = engine::EffectorName(creator.effectors[i]);
    EXPECT_EQ(target.gameObject().name(), "IKTarget_" + id);
    EXPECT_EQ(target.AttachedBone(), solver.GetEffector(creator.effectors[i])->bone.Get());
    EXPECT_EQ(target.transform().position(), target.AttachedBone()->position());
    // The solver must follow the new target's transform; after the second run, a link still
    // pointing at a target of the first would fail here.
    EXPECT_EQ(solver.GetEffector(creator.effectors[i])->target.Get(), &target.transform());
    const IKTargetDestination* destination = target.TargetDestination();
    ASSERT_NE(destination, nullptr);
    // The destination is reached by two routes, through its target and through the handler's list,
    // and both must lead to the same object at the same position in the order of `effectors`.
    EXPECT_EQ(destination, handler.IkTargetDestinations()[i].Get());
    EXPECT_EQ(destination->gameObject().name(), "IKTarget_" + id + "_Destination");
    EXPECT_EQ(destination->transform().position(), target.AttachedBone()->position());
  }
}

// One way to break a spawned scenario: `breakIt` alters the live objects, not the assets, and
// `problem` is a part of the message expected afterwards. `name` becomes the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct ScenarioCase {
  std::string name;
  std::function<void(Scenario&)> breakIt;
  std::string problem;
};
// Lets GoogleTest print a case by its name in failures instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const ScenarioCase& c) { return os << c.name; }

class BrokenScenario : public ::testing::TestWithParam<ScenarioCase> {};

// The unbroken scenario must first give no problems, so that whatever is found later comes from
// the break. The messages are joined and searched, which lets one break raise further problems
// without failing the case.
TEST_P(BrokenScenario, TheScenarioCheckNamesWhatItsCodeWouldTripOn) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  Scenario& scenario = SpawnScenario();
  ASSERT_EQ(CheckCrimeSceneIKScenario(scenario), std::vector<std::string>{});
  GetParam().breakIt(scenario);
  std::string found;
  for (const std::string& problem : CheckCrimeSceneIKScenario(scenario)) found += problem + "\n";
  EXPECT_NE(found.find(GetParam().problem), std::string::npos) << found;
}

// Takes the character at position 0 of the list, whatever its `index` says.
CharacterHandler& First(Scenario& s) { return *s.characters[0].characterHandler.Get(); }

// With two characters the indices must be 0 and 1: the first row makes them 0 and 0, the second 0
// and 2, and both expect the same message, whose 2 is the number of characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScenario,
    ::testing::Values(
        ScenarioCase{"SharedIndex", [](Scenario& s) { s.characters[1].index = 0; },
                     "the character indices are not 0 to 2 - 1, one each"},
        ScenarioCase{"GapInIndices", [](Scenario& s) { s.characters[1].index = 2; },
                     "the character indices are not 0 to 2 - 1, one each"},
        ScenarioCase{"FirstWithoutTargets", [](Scenario& s) { First(s).SetIKTargets({}); },
                     "no character of index 0 has IK targets"},
        ScenarioCase{"TargetSavedAtDestination",
                     [](Scenario& s) {
                       // Entry 1 of the first character's targets, reported as "character 1's
                       // target 2" because messages count from 1. Moving the target onto its
                       // destination leaves it no way to travel.
                       IKTarget& t = *First(s).IKTargets()[1].Get();
                       t.transform().SetPosition(t.TargetDestination()->transform().position());
                     },
                     "character 1's target 2 is saved at its destination"},
        ScenarioCase{"TimelineOfNoLength",
                     [](Scenario& s) { s.timelineController.Get()->playableDirector.Get()->duration = 0.0; },
                     "the timeline's duration is not above 0"}),
    [](const ::testing::TestParamInfo<ScenarioCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Corvane::MiniGames::CrimeSceneIK
