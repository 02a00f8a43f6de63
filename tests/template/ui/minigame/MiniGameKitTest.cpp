// The pieces every mini-game shares: the progress reports only a handler raises, spawning a
// prefab as a component, checked list reads, the model that follows a shop set and the level
// check; each failure one error naming the mini-game, the level and the asset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "template/core/levels/SceneLevel.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/minigame/ProgressReports.h"

namespace Corvane::LevelSystem {
namespace {

class ReportingHandler : public BaseSceneLevelHandler<SceneLevel> {
 public:
  // The authored fields are those of the base handler; this class adds none of its own.
  ENGINE_AUTHORED(ReportingHandler, defaultTutorialTextPosition, defaultInGameShopPosition)
  void Found(int n) { Report("clue", "found " + std::to_string(n) + " of 3"); }
};

// Fills in the id alone, since that is the part the error messages quote. Callers pass on a raw
// pointer, so they keep the returned level alive meanwhile.
std::shared_ptr<SceneLevel> Level(const char* id) {
  auto level = std::make_shared<SceneLevel>();
  level->id = id;
  return level;
}

TEST(ProgressReports, AHandlersReportsReachEveryListenerInTheFrameTheyHappen) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  auto& handler = engine::GameObject::Create("Level").AddComponent<ReportingHandler>();
  engine::testing::EventWatcher<std::string, std::string> reports(ProgressReports::Current().OnReport());
  std::vector<std::string> printed;
  // A local handle on the same event, not a separate list: a listener added through it still hears
  // the handler.
  auto sink = ProgressReports::Current().OnReport();
  const auto id = sink.Add([&printed](const std::string& kind, const std::string& text) { printed.push_back(kind + " " + text); });
  engine.Step();
  handler.Found(1);
  engine.Step();
  handler.Found(2);
  // Removed between two reports of one frame, so the third report reaches the watcher but not this
  // listener.
  sink.Remove(id);
  handler.Found(3);
  EXPECT_EQ(reports.Count(), 3u) << reports.Dump();
  EXPECT_EQ(reports.ArgsAt(0), std::make_tuple(std::string("clue"), std::string("found 1 of 3")));
  // The first report falls in frame 1; the other two share frame 2 because no step lies between
  // them.
  EXPECT_EQ(reports.Frames(), (std::vector<std::int64_t>{1, 2, 2}));
  EXPECT_EQ(printed, (std::vector<std::string>{"clue found 1 of 3", "clue found 2 of 3"}));
}

TEST(MiniGameKit, SpawnAsMakesThePrefabOrSaysWhichOneItCouldNot) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  // A prefab with the wanted Text on its root.
  engine::PrefabRegistry::Register("Kit/Notice", [](engine::GameObject& root) {
    engine::UiObject::Of(root.AddComponent<engine::RectTransform>().gameObject()).AddText("New evidence");
  });
  // A prefab that can be made but has no Text, for the second kind of failure.
  engine::PrefabRegistry::Register("Kit/Plain", [](engine::GameObject&) {});
  auto& parent = engine::GameObject::Create("Container");
  const auto level = Level("morgue_01");
  // The name and the level serve the error message; the last two arguments say what to make and
  // under which parent.
  engine::Text* notice = SpawnAs<engine::Text>("CauseOfDeath", level.get(), "Kit/Notice", &parent.transform());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->transform().parent(), &parent.transform());
  EXPECT_EQ(log.CountErrors(), 0u);

  // An unknown prefab gives null and one error, and a null parent is accepted.
  EXPECT_EQ(SpawnAs<engine::Text>("CauseOfDeath", level.get(), "Kit/Gone", nullptr), nullptr);
  // Here a copy is made before the missing component is noticed, so the copy has to be removed
  // again.
  EXPECT_EQ(SpawnAs<engine::Text>("CauseOfDeath", level.get(), "Kit/Plain", &parent.transform()), nullptr);
  // Gives the destruction of that copy a frame to finish before the children are counted; the
  // notice is the one that stays.
  engine.Step();
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{
                "CauseOfDeath: the level 'morgue_01' needs the prefab 'Kit/Gone', which is not there",
                "CauseOfDeath: the level 'morgue_01' needs the prefab 'Kit/Plain', which has no component it needs"}));
  EXPECT_EQ(parent.transform().childCount(), 1) << "the copy without the component is destroyed";
}

// The answer is a pointer into the list itself and not a copy, so the cases compare addresses.
// With two answers, 0 and 1 are inside, 2 is the first index past the end and -1 lies before the
// start.
TEST(MiniGameKit, CheckedAtReadsInsideTheListOnly) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  const std::vector<std::string> answers{"lie", "truth"};
  const auto level = Level("lie_detector_01");
  const struct {
    // Signed, so that -1 stays -1 and is reported as such instead of turning into a huge index.
    std::ptrdiff_t index;
    const std::string* expected;
  } cases[] = {{0, &answers[0]}, {1, &answers[1]}, {2, nullptr}, {-1, nullptr}};
  for (const auto& c : cases) {
    EXPECT_EQ(CheckedAt(answers, c.index, "LieDetector", level.get(), "answer"), c.expected) << c.index;
  }
  // Valid reads log nothing; a bad one names the index asked for and the size of the list.
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"LieDetector: the level 'lie_detector_01' has no answer 2 (it has 2)",
                                      "LieDetector: the level 'lie_detector_01' has no answer -1 (it has 2)"}));
}

TEST(MiniGameKit, AShopModelFollowsTheVariantsItsSetAnnounces) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  for (const char* model : {"Kit/Lamp/Plain", "Kit/Lamp/Gold"}) {
    engine::PrefabRegistry::Register(model, [](engine::GameObject& root) { root.AddComponent<engine::Image>(); });
  }
  engine::Resources::RegisterAsset("Shop/KitLamps", {{"dataID", "Lamps"}, {"defaultObject", {{"objectID", "Plain"}}}});
  auto set = InGameShopData::Load("Shop/KitLamps");
  ASSERT_NE(set, nullptr);
  auto& holder = engine::GameObject::Create("LampHolder");
  const auto level = Level("morgue_01");
  ShopModel model;
  std::vector<std::string> shown;
  // From here on each announced variant replaces the model under the holder, and the callback gets
  // each model that was made.
  model.Follow("CauseOfDeath", level.get(), set.get(), &holder.transform(),
               [&shown](engine::GameObject& made) { shown.push_back(made.name()); });
  UpgradeableObject plain, gold, bare, broken;
  plain.objectID = "Plain";
  plain.objectTemplates = {"Kit/Lamp/Plain"};
  gold.objectID = "Gold";
  gold.objectTemplates = {"Kit/Lamp/Gold"};
  // Has no template at all, while `broken` below names a prefab nobody registered; the two fail
  // with different messages.
  bare.objectID = "Bare";
  broken.objectID = "Broken";
  broken.objectTemplates = {"Kit/Lamp/Gone"};

  // The set's event is raised by hand, as a purchase would do, and the model is there as soon as
  // the call returns.
  set->OnDataChanged.Invoke(plain);
  ASSERT_NE(model.Model(), nullptr);
  // Kept only to compare addresses; the lamp it points to is destroyed at the next change and must
  // not be read.
  engine::GameObject* first = model.Model();
  set->OnDataChanged.Invoke(gold);
  // The old lamp needs a frame to go, so the children are counted after it.
  engine.Step();
  EXPECT_EQ(holder.transform().childCount(), 1) << "the plain lamp went when the gold one came";
  EXPECT_EQ(model.Model()->transform().parent(), &holder.transform());
  EXPECT_NE(model.Model(), first);
  // A variant that cannot be shown still takes the old model away: `bare` removes the gold lamp,
  // and `broken` then finds the holder empty and leaves it so.
  for (auto* variant : {&bare, &broken}) {
    set->OnDataChanged.Invoke(*variant);
    engine.Step();
    EXPECT_EQ(model.Model(), nullptr) << variant->objectID;
    EXPECT_EQ(holder.transform().childCount(), 0);
  }
  // The plain and the gold lamp; failed variants do not reach the callback.
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"CauseOfDeath: the level 'morgue_01': the shop variant 'Bare' has no model",
                                      "CauseOfDeath: the level 'morgue_01': the model 'Kit/Lamp/Gone' of the shop "
                                      "variant 'Broken' cannot be made"}));
  // A good variant works again after the failures, which gives Stop() a model to remove.
  set->OnDataChanged.Invoke(gold);
  // Does two things: it removes the model shown and stops listening, so the plain variant below
  // makes nothing.
  model.Stop();
  engine.Step();
  EXPECT_EQ(holder.transform().childCount(), 0);
  set->OnDataChanged.Invoke(plain);
  EXPECT_EQ(model.Model(), nullptr) << "a stopped model follows no more";

  ShopModel none;
  // A null set is reported and not dereferenced, and the callback may be left out.
  none.Follow("LieDetector", level.get(), nullptr, &holder.transform());
  EXPECT_TRUE(log.Contains("LieDetector: the level 'morgue_01' offers no shop set, so it shows no model"));
}

TEST(MiniGameKit, ALevelCheckNamesTheAssetOfAnotherClassAndEachMissingPrefab) {
  engine::Engine engine;
  // `$class` decides which kind of level an asset loads as; the checks below depend on it.
  engine::Resources::RegisterAsset("Levels/KitScene", {{"$class", "SceneLevel"}, {"id", "kit"}, {"scene", "Scenes/Kit"}});
  engine::Resources::RegisterAsset("Levels/KitPrefab", {{"$class", "PrefabLevel"}, {"id", "kit_prefab"}});
  engine::PrefabRegistry::Register("Kit/Mark", [](engine::GameObject& root) { root.AddComponent<engine::Image>(); });

  // The check gathers problems as it goes instead of stopping at the first, so one run can name
  // them all.
  LevelCheck<SceneLevel> check("Levels/KitScene", "scene level");
  ASSERT_NE(check.level(), nullptr);
  EXPECT_EQ(check.level()->ID(), "kit");
  EXPECT_NE(check.Prefab<engine::Image>("Kit/Mark", "mark"), nullptr);
  EXPECT_EQ(check.Prefab<engine::Image>("Kit/Missing", "mark"), nullptr);
  // The prefab exists but has no Text, which is reported in the same words as a prefab that is
  // missing.
  EXPECT_EQ(check.Prefab<engine::Text>("Kit/Mark", "label"), nullptr);
  // Returns its condition and adds nothing when that is true, so "never" must not turn up in the
  // list.
  EXPECT_TRUE(check.Require(true, "never"));
  EXPECT_FALSE(check.Require(false, "no clues"));
  // The problems come in the order in which the checks ran.
  EXPECT_EQ(std::move(check).Problems(), (std::vector<std::string>{"no mark 'Kit/Missing'", "no label 'Kit/Mark'", "no clues"}));

  // An asset of another class and an asset that does not exist both end in a null level and the
  // same single problem.
  for (const char* asset : {"Levels/KitPrefab", "Levels/KitNowhere"}) {
    LevelCheck<SceneLevel> other(asset, "scene level");
    EXPECT_EQ(other.level(), nullptr);
    EXPECT_EQ(other.Problems(), std::vector<std::string>{"'" + std::string(asset) + "' is no scene level"});
  }
}

}  // namespace
}  // namespace Corvane::LevelSystem
