/*
 * Exercises the registry behind Tesk: services register under the class they give BaseService,
 * lookups go by exact class, and entries go when a service is destroyed. The test services write
 * their Initialize and DeInitialize calls to a shared trace, so order can be checked as well as
 * results. Other tests cover the settings asset, which is loaded on first successful read and then
 * cached. The last test runs two engines in turn to show that neither registry nor settings carry
 * over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/TypeName.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/testing/Trace.h"
#include "template/core/locator/BaseService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane {
namespace tesk_test {

engine::testing::Trace& Log() {
  // Shared by the tests and longer lived than their engines, which is why the fixture clears it.
  static engine::testing::Trace trace;
  return trace;
}

class GameService : public BaseService<GameService> {
 public:
  void Initialize() override {
    BaseService::Initialize();
    // The object's name tells two services of this class apart in the trace, as in
    // "GameService.Initialize:First" and "GameService.Initialize:Second".
    Log().Add("GameService.Initialize:" + name());
  }
  void DeInitialize() override {
    BaseService::DeInitialize();
    Log().Add("GameService.DeInitialize:" + name());
  }
};

// A subclass registers under the service's class, and is not found under its own.
class DerivedGameService : public GameService {};

class LevelService : public BaseService<LevelService> {
 public:
  static constexpr int kExecutionOrder = -99;
  void Initialize() override {
    BaseService::Initialize();
    Log().Add("LevelService.Initialize");
  }
};

// Wakes before the services and asks for one of them.
class EarlyCaller : public engine::Behaviour {
 public:
  // Lower than LevelService's -99, so this Awake runs while that service is still asleep. With the
  // order turned round, the lookup would find a service that had already registered, and the early
  // path would go untested.
  static constexpr int kExecutionOrder = -200;
  LevelService* found = nullptr;

 protected:
  void Awake() override {
    // Written before the lookup, so the trace can show Initialize running after this Awake has
    // begun.
    Log().Add("EarlyCaller.Awake");
    found = Tesk::GetService<LevelService>();
  }
};

class TeskTest : public ::testing::Test {
 protected:
  TeskTest() { Log().Clear(); }
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
};

TEST_F(TeskTest, RegistersOnWakeAndFindsByClass) {
  engine::testing::SceneBuilder scene;
  auto& service = scene.Object("Game").Add<GameService>();
  // HasService only reports what is registered; unlike GetService, it does not initialise a
  // sleeping service.
  EXPECT_FALSE(Tesk::HasService<GameService>()) << "not registered before its wake";
  scene.Wake();

  EXPECT_TRUE(Tesk::HasService<GameService>());
  EXPECT_EQ(Tesk::GetService<GameService>(), &service);
  EXPECT_TRUE(service.IsInitialized());
  EXPECT_EQ(service.SaveKeyPrefix(), "Tesk.");
  EXPECT_EQ(Log().Texts(), (std::vector<std::string>{"GameService.Initialize:Game"}));
}

TEST_F(TeskTest, GetServiceBeforeTheServiceWokeInitialisesItThen) {
  engine::testing::SceneBuilder scene;
  auto& caller = scene.Object("Caller").Add<EarlyCaller>();
  auto& level = scene.Object("Level").Add<LevelService>();
  scene.Wake();

  EXPECT_EQ(caller.found, &level);
  EXPECT_EQ(Log().Texts(), (std::vector<std::string>{"EarlyCaller.Awake", "LevelService.Initialize"}))
      << "the service's own wake later does nothing";
}

TEST_F(TeskTest, LookupIsByExactClass) {
  engine::testing::SceneBuilder scene;
  auto& derived = scene.Object("Derived").Add<DerivedGameService>();
  scene.Wake();

  EXPECT_EQ(Tesk::GetService<GameService>(), &derived) << "registered under the service's class";
  // Null although such an object exists: the class derives from BaseService<GameService>, so its
  // entry is stored under GameService.
  EXPECT_EQ(Tesk::GetService<DerivedGameService>(), nullptr);
  EXPECT_TRUE(log.Contains("There is no service like : " + engine::di::TypeName<DerivedGameService>()));
}

TEST_F(TeskTest, MissingServiceLogsAndYieldsNull) {
  EXPECT_EQ(Tesk::GetService<LevelService>(), nullptr);
  // Compares the complete list of messages, so one failed lookup has to log exactly one line.
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"There is no service like : " + engine::di::TypeName<LevelService>()}));
}

TEST_F(TeskTest, SecondServiceOfAClassKeepsTheFirstAndRemovesTheEntryWhenDestroyed) {
  engine::testing::SceneBuilder scene;
  auto& first = scene.Object("First").Add<GameService>();
  auto& second = scene.Object("Second").Add<GameService>();
  scene.Wake();

  // The lookup keeps answering with the service that registered first, even though the second has
  // been initialised too.
  EXPECT_EQ(Tesk::GetService<GameService>(), &first);
  EXPECT_TRUE(log.Contains(engine::di::TypeName<GameService>() + " service is already registered."));
  EXPECT_EQ(Log().Texts(),
            (std::vector<std::string>{"GameService.Initialize:First", "GameService.Initialize:Second"}))
      << "the refused duplicate still initialises";

  engine::Object::DestroyImmediate(second.gameObject());
  EXPECT_FALSE(Tesk::HasService<GameService>()) << "the duplicate's destroy removes its class's entry";
  // The first is done initialising, so a lookup cannot register it again.
  EXPECT_EQ(Tesk::GetService<GameService>(), nullptr);
  EXPECT_TRUE(first.IsAlive());
  EXPECT_EQ(Log().Texts().back(), "GameService.DeInitialize:Second");
}

TEST_F(TeskTest, DestroyedServiceIsGoneFromTheRegistry) {
  engine::testing::SceneBuilder scene;
  auto& service = scene.Object("Game").Add<GameService>();
  scene.Wake();
  engine::Object::Destroy(service.gameObject());
  // Destroy, unlike DestroyImmediate, is deferred, so a frame has to run before the registry is
  // checked.
  engine.Step();
  EXPECT_FALSE(Tesk::HasService<GameService>());
  EXPECT_EQ(Tesk::GetService<GameService>(), nullptr);
}

TEST_F(TeskTest, SettingsAreLoadedOnceAndRetriedWhileMissing) {
  // Sends file lookups to a folder without the asset, so the first read fails. That null must not
  // be cached, or the read after registration would fail too.
  engine::Resources::SetRoot(engine.PersistentDataPath() / "no-resources");
  EXPECT_EQ(Tesk::Settings(), nullptr);

  // Registers the asset in memory, so the second read succeeds while the root still points at the
  // same folder.
  engine::Resources::RegisterAsset("TeskSettings", engine::ordered_json::parse(R"({
    "loadingSprite": "Loading", "loadingColor": {"r": 0.5, "g": 0.25, "b": 0, "a": 1},
    "permanentScenes": ["Scenes/Main"], "initialScene": "Scenes/Game", "gameScene": "Scenes/Game",
    "currencyScriptables": ["Money"]})"));
  auto settings = Tesk::Settings();
  ASSERT_NE(settings, nullptr) << "a missing asset is tried again at the next read";
  EXPECT_EQ(settings->loadingSprite, "Loading");
  // 0.5 and 0.25 have exact binary forms, so the colours can be compared without a tolerance.
  EXPECT_EQ(static_cast<engine::Color>(settings->loadingColor), engine::Color(0.5f, 0.25f, 0, 1));
  EXPECT_EQ(settings->permanentScenes, (std::vector<std::string>{"Scenes/Main"}));
  EXPECT_EQ(settings->gameScene, "Scenes/Game");
  // The JSON has no such key; the field is left empty and the load does not fail.
  EXPECT_EQ(settings->metaScene, "");
  EXPECT_EQ(settings->currencyScriptables, (std::vector<std::string>{"Money"}));
  // Compares pointers, so a second load of equal content would not pass.
  EXPECT_EQ(Tesk::Settings(), settings) << "cached";

  engine::testing::SceneBuilder scene;
  auto& service = scene.Object("Game").Add<GameService>();
  scene.Wake();
  // The service hands out the same cached object as Tesk, not a copy of its own.
  EXPECT_EQ(service.Settings(), settings);
}

TEST(TeskStatics, RegistryAndSettingsAreClearedWhenTheEngineGoes) {
  {
    engine::Engine first;
    // An object without any keys is enough for the settings to load as non-null.
    engine::Resources::RegisterAsset("TeskSettings", engine::ordered_json::object());
    engine::testing::SceneBuilder scene;
    scene.Object("Game").Add<GameService>();
    scene.Wake();
    // These two assertions make sure that there is something to clear; otherwise the checks under
    // the second engine would prove nothing.
    ASSERT_TRUE(Tesk::HasService<GameService>());
    ASSERT_NE(Tesk::Settings(), nullptr);
  }
  engine::Engine second;
  // With no asset to load under this root, non-null settings could only be the ones left over from
  // the first engine.
  engine::Resources::SetRoot(second.PersistentDataPath() / "no-resources");
  EXPECT_FALSE(Tesk::HasService<GameService>());
  EXPECT_EQ(Tesk::Settings(), nullptr) << "the first engine's cached asset is gone";
}

}  // namespace tesk_test
}  // namespace Corvane
