/*
 * Builds small hierarchies with a scene builder and checks when their components wake. Callbacks
 * are held back while the builder is open; closing it, by Wake or by its destruction, wakes the
 * active objects by execution order and then by creation order. The components append to a vector
 * owned by the test through a pointer that they use unchecked, so it must be set before they wake.
 */
#include "engine/testing/SceneBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Logs its callbacks with the word it was given, so the log shows what Awake read.
class Reader : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::string word = "unset";

 protected:
  void Awake() override { log->push_back(name() + ".Awake:" + word); }
  void OnEnable() override { log->push_back(name() + ".OnEnable"); }
  void Start() override { log->push_back(name() + ".Start"); }
  void OnDisable() override { log->push_back(name() + ".OnDisable"); }
};

class EarlyReader : public Reader {
 public:
  // The lower value goes first: C is created after A and B, yet it wakes and starts before them.
  static constexpr int kExecutionOrder = -10;
};

TEST(SceneBuilder, FieldsAreInPlaceWhenAwakeReadsThemAndEachCallbackRunsOnce) {
  std::vector<std::string> log;  // outlives the engine, which disables everything at shutdown
  Engine e;
  testing::SceneBuilder scene;
  auto a = scene.Object("A");
  a.Add<Reader>([&log](Reader& r) {
    r.log = &log;
    r.word = "init";
  });
  // B gets its fields after Add has returned, which is early enough only because the open builder
  // holds back Awake.
  auto& b = a.Child("B").Add<Reader>();
  b.log = &log;
  b.word = "set after Add";
  scene.Object("C").With<EarlyReader>([&log](EarlyReader& r) {
    r.log = &log;
    r.word = "early";
  });
  // Its object is inactive, so Wake passes it over and no entry of it appears in the log.
  scene.Object("Asleep", a).Inactive().With<Reader>([&log](Reader& r) { r.log = &log; });
  EXPECT_TRUE(log.empty()) << "nothing wakes while the builder is open";
  EXPECT_TRUE(a.object().activeInHierarchy()) << "built active, not switched off and on";
  EXPECT_TRUE(b.gameObject().activeInHierarchy());

  scene.Wake();
  const std::vector<std::string> woken = {"C.Awake:early", "C.OnEnable", "A.Awake:init", "A.OnEnable",
                                          "B.Awake:set after Add", "B.OnEnable"};
  EXPECT_EQ(log, woken) << "execution order, then creation order";

  constexpr int kFrames = 3;
  for (int i = 0; i < kFrames; ++i) e.Step();
  auto expected = woken;
  expected.insert(expected.end(), {"C.Start", "A.Start", "B.Start"});
  EXPECT_EQ(log, expected);
}

TEST(SceneBuilder, ItWakesWhatItBuiltWhenItGoesAndLaterObjectsWakeAtOnce) {
  std::vector<std::string> log;  // outlives the engine, which disables everything at shutdown
  Engine e;
  {
    testing::SceneBuilder scene;
    scene.Object("Built").With<Reader>([&log](Reader& r) { r.log = &log; });
    EXPECT_TRUE(scene.open());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"Built.Awake:unset", "Built.OnEnable"}));

  testing::SceneBuilder scene;
  scene.Wake();
  EXPECT_FALSE(scene.open());
  // On a closed builder the component wakes within With, but still after the setup function has
  // set its log.
  scene.Object("Later").With<Reader>([&log](Reader& r) { r.log = &log; });
  EXPECT_EQ(log.back(), "Later.OnEnable");
}

}  // namespace
}  // namespace engine
