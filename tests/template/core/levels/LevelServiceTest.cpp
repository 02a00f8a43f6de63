/*
 * Checks how the level service turns a remote JSON definition and a saved number into one level
 * and hands it to its controller. The definition selects levels from the setup's pool by id; when
 * it yields none, the fallback set is played. Numbers inside the set index it directly, and
 * numbers beyond it replay the repeatable levels in shuffled cycles that depend on the cycle
 * alone, or the whole set when none is repeatable. Later tests cover saving the number, the rule
 * of exactly one controller, and the controller that copies a prefab into the scene.
 */
#include "template/core/levels/LevelService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/LogRecorder.h"
#include "template/core/levels/PrefabLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"
#include "tests/template/core/levels/LevelSupport.h"

namespace Corvane::LevelSystem {
namespace level_service_test {

using engine::LogLevel;
using namespace testing;
using SaveSystem::SaveService;

// Some tests write this key directly, to stand for a number saved by an earlier run or to get past
// the setter's checks.
constexpr const char* kNumberKey = "Tesk.LevelService.CurrentLevelNumber";

/// The pool a, b, c and a fallback set of the pool's b and c.
struct PoolFixture {
  // Declared before the setup, which is built from them. Tests compare these pointers with
  // CurrentLevel() to prove that the very same object is played.
  std::shared_ptr<BaseLevel> a = Level("a"), b = Level("b"), c = Level("c");
  std::shared_ptr<DynamicLevelSetup> setup = MakeSetup({a, b, c}, {b, c});
};

/// The log lines at warning level and above, and the "Active level set is" line.
std::vector<std::string> Notable(const engine::testing::LogRecorder& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) {
    // Other info lines are dropped, so the tests that compare whole lists do not depend on them.
    if (line.level != LogLevel::Info || line.message.starts_with("Active level set is")) lines.push_back(line.message);
  }
  return lines;
}

TEST(LevelService, TheRemoteDefinitionPlaysPoolLevelsInItsOrder) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  PoolFixture pool;
  // The definition's order wins over the pool's, b is left out because it is not named, and the
  // unknown "note" property does no harm. The set's id is "generated_" and the played ids joined
  // by "-".
  auto& service = MakeLevelService(pool.setup, ConfigsWith(R"([{"id": "c", "note": 1}, {"id": "a"}])"));
  ASSERT_NE(service.CurrentLevelSet(), nullptr);
  EXPECT_EQ(service.CurrentLevelSet()->ID(), "generated_c-a");
  EXPECT_EQ(Ids(*service.CurrentLevelSet()), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(service.CurrentLevel(), pool.c);
  // Initialize logs the set, then the set is built once more for the cache.
  EXPECT_EQ(Notable(log), (std::vector<std::string>{"Active level set is generated_c-a", "Active level set is generated_c-a"}));
  EXPECT_EQ(Tesk::GetService<LevelService>(), &service);
}

struct DefinitionCase {
  const char* name;
  const char* definition;
  std::string setId;
  /// The line that says why, empty when the definition is used.
  std::string why;
  // The default level matters in the table below: fallback rows that name no level expect a
  // warning, the others an error.
  LogLevel whyLevel = LogLevel::Warning;
};

TEST(LevelService, ADefinitionPlaysOnlyPoolLevelsOnceEachElseTheFallbackSet) {
  const std::string invalid =
      "Specified string is not a valid JSON string that defines a level set, switching to fallback level set.";
  const std::string empty = "Deserialized list is empty, switching to fallback level set.";
  const std::string noMatch =
      "There are no levels with IDs that matches the JSON definition. Switching to fallback level set.";
  // Unreadable text and empty lists are errors; an empty text or ids the pool lacks are warnings.
  // As long as one id matches, the rest is dropped silently: a, b, a plays a and b once each, and
  // of x, an empty id, a missing id and b only b remains.
  const std::vector<DefinitionCase> cases = {
      {"the record's default", "default", "fallback", invalid, LogLevel::Error},
      {"an object, not a list", R"({"id": "a"})", "fallback", invalid, LogLevel::Error},
      {"an id that is no text", R"([{"id": 5}])", "fallback", invalid, LogLevel::Error},
      {"a list of texts", R"(["a", "b"])", "fallback", invalid, LogLevel::Error},
      {"cut off", R"([{"id": "a"})", "fallback", invalid, LogLevel::Error},
      {"an empty list", "[]", "fallback", empty, LogLevel::Error},
      {"null", "null", "fallback", empty, LogLevel::Error},
      {"an empty text", "", "fallback", "Level json is null or empty! Using Fallback level list."},
      {"no pool id", R"([{"id": "x"}, {"id": "y"}])", "fallback", noMatch},
      {"a repeated id", R"([{"id": "a"}, {"id": "b"}, {"id": "a"}])", "generated_a-b", ""},
      {"unknown, empty and missing ids", R"([{"id": "x"}, {"id": ""}, {"name": "c"}, {"id": "b"}])", "generated_b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    engine::testing::LogRecorder log(engine);
    // A new engine, log and pool per row keep one definition's messages and services out of the
    // next.
    PoolFixture pool;
    auto& service = MakeLevelService(pool.setup, ConfigsWith(c.definition));
    const auto* set = service.CurrentLevelSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->ID(), c.setId);
    if (c.setId == "fallback") {
      // The fallback lacks level a, so these ids cannot come from playing the whole pool by
      // mistake.
      EXPECT_EQ(Ids(*set), (std::vector<std::string>{"b", "c"}));
    }
    // Initialize reads the active set twice (once to log it, once to keep it), and each read
    // builds the set to log it and again to return it.
    std::vector<std::string> expected;
    // For unreadable text, each read gives reader error, reason, active line, reader error,
    // reason: ten lines in all. An empty list gives six. The active line stands between the builds
    // because the first build exists to log it.
    for (int read = 0; read < 2; ++read) {
      for (int build = 0; build < 2; ++build) {
        if (c.why.empty()) continue;
        // A definition that is no JSON: the reader's own error first.
        if (c.why == invalid) expected.push_back("(reader)");
        expected.push_back(c.why);
        if (build == 0) expected.push_back("Active level set is " + c.setId);
      }
      // A definition that is used has no reason to report, which leaves one active line per read,
      // two in total.
      if (c.why.empty()) expected.push_back("Active level set is " + c.setId);
    }
    auto lines = Notable(log);
    // Both sizes bound the loop, so lists of unequal length end in the comparison below and not in
    // a read past the end. The reader's wording is not pinned: its line must be there and differ
    // from the service's own message, and is then replaced by the placeholder.
    for (std::size_t i = 0; i < lines.size() && i < expected.size(); ++i) {
      if (expected[i] == "(reader)") {
        EXPECT_FALSE(lines[i].empty());
        EXPECT_NE(lines[i], invalid);
        lines[i] = "(reader)";
      }
    }
    EXPECT_EQ(lines, expected);
    // Notable() keeps the texts but loses the levels, so those are checked on the full log.
    for (const auto& line : log.Lines()) {
      if (line.message == c.why) {
        EXPECT_EQ(line.level, c.whyLevel);
      }
    }
  }
}

TEST(LevelService, AnEmptyPoolPlaysTheFallbackSetAndTheFirstLevelOfAnIdWins) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  auto fallbackLevel = Level("f");
  // The definition names f, and f exists in the fallback list, yet ids are looked up in the pool
  // alone. The pool being empty is what decides.
  auto& empty = MakeLevelService(MakeSetup({}, {fallbackLevel}), ConfigsWith(R"([{"id": "f"}])"));
  EXPECT_EQ(empty.CurrentLevelSet()->ID(), "fallback");
  EXPECT_TRUE(log.Contains("Level dictionary is empty. Using Fallback level list."));

  // Same id, but the second is repeatable, so these are two different objects and the pointer
  // comparison below tells which one was taken.
  auto first = Level("twin"), second = Level("twin", true);
  DynamicLevelSetup setup = *MakeSetup({first, second}, {});
  // No service takes part in this half; the setup is given its definition by hand and builds the
  // set itself.
  setup.SetLevelSetupJson(R"([{"id": "twin"}])");
  ASSERT_NE(setup.LevelSet(), nullptr);
  EXPECT_EQ(setup.LevelSet()->Levels(), (std::vector<std::shared_ptr<BaseLevel>>{first}));
}

TEST(LevelService, WithoutASetupOrAnyLevelNothingIsChosen) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  auto& service = MakeLevelService(nullptr, ConfigsWith("default"));
  EXPECT_EQ(service.CurrentLevel(), nullptr);
  EXPECT_TRUE(log.Contains("Dynamic Level Setup object is missing!"));
  EXPECT_TRUE(log.Contains("Level set is null!"));
  EXPECT_TRUE(log.Contains("Current level is null. Can not load level!"));
  // The controller exists but is not asked to load, since there is no level to give it.
  EXPECT_EQ(service.LevelControllers().front().As<RecordingController>()->loads, 0);

  // A recorder of its own, so its messages come from the second service and not from the null
  // setup above.
  engine::testing::LogRecorder emptyLog(engine);
  // The pool does hold a level, but "default" is unreadable and the fallback it leads to has none.
  auto& emptySet = MakeLevelService(MakeSetup({Level("a")}, {}), ConfigsWith("default"));
  EXPECT_EQ(emptySet.CurrentLevel(), nullptr);
  EXPECT_TRUE(emptyLog.Contains("Level set is empty!"));
}

/// The levels a service picks for the numbers first .. last, as ids.
std::vector<std::string> Picks(LevelService& service, int first, int last) {
  std::vector<std::string> ids;
  for (int n = first; n <= last; ++n) {
    // Setting the index only changes the number; SetLevel() then picks the level for it. The level
    // is dereferenced below, so the service must have one for every number asked.
    service.SetLevelIndex(n);
    service.SetLevel();
    ids.push_back(service.CurrentLevel()->ID());
  }
  return ids;
}

// With no level marked repeatable the number wraps around the set: 5 mod 5 is 0 and gives "1"
// again, 12 mod 5 is 2 and gives "3".
TEST(LevelService, ASetWithoutRepeatableLevelsStartsAgainFromItsFirstLevel) {
  engine::Engine engine;
  auto setup = MakeSetup({}, {Level("1"), Level("2"), Level("3"), Level("4"), Level("5")});
  auto& service = MakeLevelService(setup, ConfigsWith("default"));
  EXPECT_EQ(Picks(service, 0, 12),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "1", "2", "3", "4", "5", "1", "2", "3"}));
}

/// The replay cycle as the contract defines it: seeded with the cycle, each half shuffled by
/// drawing j in [0, m) for m from its count down to 2 and swapping j with m - 1.
std::vector<std::string> ExpectedCycle(const std::vector<std::string>& repeatable, std::int64_t cycle) {
  engine::Pcg32 generator(static_cast<std::uint64_t>(cycle * LevelService::kCycleSeedFactor + LevelService::kCycleSeedBase));
  // Rounds down, so an odd count puts the extra level in the second half: three levels split into
  // one and two.
  const auto half = static_cast<std::ptrdiff_t>(repeatable.size() / 2);
  std::vector<std::string> first(repeatable.begin(), repeatable.begin() + half);
  std::vector<std::string> second(repeatable.begin() + half, repeatable.end());
  // Both halves draw from the one generator, the first half first, so the order of this loop is
  // part of the expected result. Six levels take four draws, with m of 3 and 2 for each half;
  // three levels take one.
  for (auto* part : {&first, &second}) {
    for (int m = static_cast<int>(part->size()); m >= 2; --m) {
      std::swap((*part)[static_cast<std::size_t>(generator.Range(0, m))], (*part)[static_cast<std::size_t>(m - 1)]);
    }
  }
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(LevelService, OnceTheSetIsUsedUpTheRepeatableLevelsReplayInSeededHalves) {
  engine::Engine engine;
  // Three repeatable levels among five: a, then a shuffle of b and c, in every cycle.
  auto abc = MakeSetup({}, {Level("a", true), Level("p"), Level("b", true), Level("q"), Level("c", true)});
  auto& small = MakeLevelService(abc, ConfigsWith("default"));
  for (int cycle = 0; cycle < 4; ++cycle) {
    SCOPED_TRACE(cycle);
    // Replay starts at the set's size, 5, and each cycle is three numbers long, so the cycles
    // begin at 5, 8, 11 and 14.
    const int first = 5 + cycle * 3;
    auto picks = Picks(small, first, first + 2);
    EXPECT_EQ(picks, ExpectedCycle({"a", "b", "c"}, cycle));
    // Three levels leave a alone in the first half, where there is nothing to swap it with.
    EXPECT_EQ(picks.front(), "a");
  }

  // Six repeatable levels: each cycle is a shuffle of the first three, then of the last three.
  const std::vector<std::string> six = {"r0", "r1", "r2", "r3", "r4", "r5"};
  // The extra level is not repeatable. It makes the set seven long, so replay begins at 7, and it
  // must not turn up in a cycle.
  std::vector<std::shared_ptr<BaseLevel>> levels = {Level("start")};
  for (const auto& id : six) levels.push_back(Level(id, true));
  auto& large = MakeLevelService(MakeSetup({}, levels), ConfigsWith("default"));
  std::vector<std::vector<std::string>> cycles;
  for (int cycle = 0; cycle < 5; ++cycle) {
    SCOPED_TRACE(cycle);
    const int first = static_cast<int>(levels.size()) + cycle * 6;
    auto picks = Picks(large, first, first + 5);
    EXPECT_EQ(picks, ExpectedCycle(six, cycle));
    // Levels stay within their half. A level played third in one cycle can come first in the next
    // at the earliest, so at least three others are played in between.
    EXPECT_TRUE(std::is_permutation(picks.begin(), picks.begin() + 3, six.begin()));
    EXPECT_TRUE(std::is_permutation(picks.begin() + 3, picks.end(), six.begin() + 3));
    cycles.push_back(picks);
  }
  // Fails only when all five cycles are alike. Two equal ones are allowed, as a half of three has
  // just six orders.
  EXPECT_NE(std::count(cycles.begin(), cycles.end(), cycles.front()), static_cast<long>(cycles.size()))
      << "the seed changes with the cycle";
}

TEST(LevelService, TheReplayLeavesTheSharedGeneratorsLaterDrawsUnchanged) {
  engine::Engine engine;
  // Created before the seeding, so whatever waking draws from the shared generator does not matter
  // here.
  auto& service = MakeLevelService(MakeSetup({}, {Level("a", true), Level("b", true), Level("c", true)}), ConfigsWith("default"));
  engine::Random::Seed(99);
  const engine::RandomState before = engine::Random::GetState();
  // The witness starts from the same state and is touched by nobody, so it yields what the shared
  // generator should still yield after the replay.
  engine::Pcg32 witness;
  witness.SetState(before);
  // Number 4 is the second place of the first cycle after a set of three. That place lies in the
  // shuffled half, so picking it does need a random draw.
  service.SetLevelIndex(4);
  service.SetLevel();
  EXPECT_EQ(engine::Random::GetState(), before);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(engine::Random::Range(0, 1000), witness.Range(0, 1000));
}

TEST(LevelService, ARestartAtTheSameNumberPlaysTheSameReplayLevel) {
  engine::Engine engine;
  auto setup = MakeSetup({}, {Level("a", true), Level("p"), Level("b", true), Level("q"), Level("c", true)});
  // Saved before the service exists, since it is read at wake. Number 6 is the second place of
  // cycle 0, so the level is b or c depending on the shuffle.
  SaveService::SetInt(kNumberKey, 6);
  auto* first = &MakeLevelService(setup, ConfigsWith("default"));
  const auto played = first->CurrentLevel();
  engine::Object::DestroyImmediate(first->gameObject());
  // Moves the shared generator on. A replay that depended on it could now choose the other level.
  for (int i = 0; i < 5; ++i) engine::Random::Range(0, 100);
  auto& again = MakeLevelService(setup, ConfigsWith("default"));
  EXPECT_EQ(again.CurrentLevel(), played);
  EXPECT_EQ(again.CurrentLevelNumber(), 6);
}

// A single repeatable level leaves the first half empty and the second with nothing to shuffle, so
// numbers 3 to 7 all give "again".
TEST(LevelService, ASingleRepeatableLevelPlaysForEveryNumberPastTheSet) {
  engine::Engine engine;
  auto& service = MakeLevelService(MakeSetup({}, {Level("a"), Level("again", true), Level("b")}), ConfigsWith("default"));
  EXPECT_EQ(Picks(service, 0, 7), (std::vector<std::string>{"a", "again", "b", "again", "again", "again", "again", "again"}));
}

TEST(LevelService, TheLevelNumberIsSavedNeverNegativeAndSetById) {
  engine::Engine engine;
  PoolFixture pool;
  auto& service = MakeLevelService(pool.setup, ConfigsWith(R"([{"id": "a"}, {"id": "b"}, {"id": "c"}])"));
  EXPECT_EQ(service.CurrentLevelNumber(), 0);
  service.SetLevelId("c");
  // The saved number is the level's index in the current set, here 2 for c. An id the set does not
  // have leaves the number as it was.
  EXPECT_EQ(SaveService::GetInt(kNumberKey, -1), 2);
  service.SetLevelId("nowhere");
  EXPECT_EQ(service.CurrentLevelNumber(), 2);
  // Negative numbers are stopped on both sides: the setter saves 0 for -3, and the getter returns
  // 0 for a -7 that got into the save another way.
  service.SetLevelIndex(-3);
  EXPECT_EQ(SaveService::GetInt(kNumberKey, -1), 0);
  SaveService::SetInt(kNumberKey, -7);
  EXPECT_EQ(service.CurrentLevelNumber(), 0);
  EXPECT_FALSE(LevelService::ForceLevelPool());
  // Static, so it needs no service; the flag lives in the save under a key outside the service's
  // own prefix.
  LevelService::SetForceLevelPool(true);
  EXPECT_TRUE(SaveService::GetBool("DebugOptions.ForceLevelPool", false));
}

TEST(LevelService, TheOneControllerIsInitialisedWithTheLevelAndLoadsItOnce) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  PoolFixture pool;
  auto& one = MakeLevelService(pool.setup, ConfigsWith(R"([{"id": "b"}])"));
  auto* controller = one.GetController<RecordingController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(one.CurrentLevelController(), controller);
  EXPECT_EQ(controller->CurrentLevel(), pool.b);
  // Waking alone leads to exactly one load; the test has not called LoadLevel().
  EXPECT_EQ(controller->loads, 1);
  one.UnloadLevel();
  EXPECT_EQ(controller->unloads, 1);
  EXPECT_EQ(log.CountErrors(), 0u);

  struct Case {
    int controllers;
    std::string error;
  };
  // None and too many are refused alike: one error, no current controller and no load. With two
  // controllers the service does not settle for the first.
  for (const Case& c : {Case{0, "There are no level controllers!"},
                        Case{2, "There are more than one level controller! Leave only one level controller on LevelService."}}) {
    SCOPED_TRACE(c.controllers);
    engine::testing::LogRecorder failing(engine);
    // The last argument is the number of controllers to put under the service; the calls without
    // it get one.
    auto& service = MakeLevelService(pool.setup, ConfigsWith(R"([{"id": "b"}])"), c.controllers);
    EXPECT_EQ(failing.Messages(LogLevel::Error), std::vector<std::string>{c.error});
    EXPECT_EQ(service.CurrentLevelController(), nullptr);
    for (const auto& each : service.LevelControllers()) EXPECT_EQ(each.As<RecordingController>()->loads, 0);
  }
}

// Loading does nothing here; the class exists for its template argument, which decides which
// levels Initialize() accepts.
class PrefabOnlyController : public BaseLevelController<PrefabLevel> {
 public:
  void LoadLevel() override {}
  void UnloadLevel() override {}
};

TEST(LevelService, AControllerRefusesALevelOfAnotherClass) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  auto& controller = scene.Object("Controller").Add<PrefabOnlyController>();
  scene.Wake();
  EXPECT_THROW(controller.Initialize(Level("plain")), engine::InvalidCastException);
  // The type is checked before the level is kept, so a refused level leaves no trace and the
  // controller can still be initialised with a fitting one.
  EXPECT_EQ(controller.CurrentLevel(), nullptr);
  EXPECT_EQ(controller.LevelType(), std::type_index(typeid(PrefabLevel)));
  auto prefab = std::make_shared<PrefabLevel>();
  controller.Initialize(prefab);
  EXPECT_EQ(controller.CurrentLevel(), prefab);
}

TEST(PrefabLevelController, CopiesTheLevelsTemplateUnderItselfAndRemovesItAgain) {
  engine::Engine engine;
  // The builder adds nothing, so each copy is an empty object. That is enough to follow its parent
  // and its lifetime.
  engine::PrefabRegistry::Register("Crate", [](engine::GameObject&) {});
  auto crate = std::make_shared<PrefabLevel>();
  crate->id = "crate";
  crate->prefab = "Crate";
  engine::testing::SceneBuilder scene;
  scene.Object("TeskFrameworkWrapper").Add<GameSystem::TeskFrameworkWrapper>([](GameSystem::TeskFrameworkWrapper& w) {
    // A null gateway will do, because this scene plays and unloads levels without sending
    // anything.
    w.Construct(nullptr, ConfigsWith("default"));
  });
  auto serviceObject = scene.Object("LevelService");
  auto setup = std::make_shared<DynamicLevelSetup>();
  auto set = std::make_shared<LevelSet>();
  set->AddLevel(crate);
  setup->fallbackList = set;
  auto& service = serviceObject.Add<LevelService>([&](LevelService& s) { s.dynamicLevelSetup = setup; });
  // Placed under the service's object, which is how the service comes to have it as its
  // controller.
  auto& controller = scene.Object("PrefabLevelController", serviceObject).Add<PrefabLevelController>();
  scene.Wake();

  // Waking has already loaded the level, so the copy exists here. Holding it as a Ref lets the
  // test see it destroyed later.
  const auto copy = controller.CurrentLevelRef();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform().parent(), &controller.transform());

  std::vector<std::string> seen;
  // Subscribed after that first load, so the list starts with the unload below.
  service.OnLevelUnLoaded += [&](std::shared_ptr<ILevel> level) { seen.push_back("unloaded " + level->ID()); };
  service.OnLevelLoaded += [&](std::shared_ptr<ILevel> level, LevelReference ref) {
    // The reference is a variant, and get_if returns null when it holds something other than an
    // object; the suffix is then left out and the comparison fails.
    const auto* object = std::get_if<engine::Ref<engine::GameObject>>(&ref);
    seen.push_back("loaded " + level->ID() + (object && *object == controller.CurrentLevelRef() ? " as the copy" : ""));
  };
  service.UnloadLevel();
  // Unloading only marks the copy for destruction. Without this step it would still count as alive
  // in the next check.
  engine.Step();
  EXPECT_FALSE(copy) << "destroyed at the Destroy stage";
  service.LoadLevel();
  EXPECT_EQ(seen, (std::vector<std::string>{"unloaded crate", "loaded crate as the copy"}));
}

}  // namespace level_service_test
}  // namespace Corvane::LevelSystem
