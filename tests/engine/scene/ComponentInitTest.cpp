/*
 * Checks the init callback that AddComponent accepts for setting up a component before it wakes.
 * Door appends its lifecycle calls to a list owned by the test, so their order can be compared
 * directly. The callback has to set that list, as Door uses the pointer unchecked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

// Logs its callbacks with the speed it saw, so a log shows whether init ran first.
class Door : public Behaviour {
 public:
  // The tests declare the list after the engine, so it is destroyed first. Door must therefore not
  // log from OnDisable or OnDestroy.
  std::vector<std::string>* log = nullptr;
  int speed = 0;

 protected:
  void Awake() override { log->push_back("Awake speed=" + std::to_string(speed)); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
};

// The afterAdd list is the log as AddComponent returns, before any frame has run.
struct InitCase {
  const char* name;
  bool parentActive;
  std::vector<std::string> afterAdd;
};

TEST(AddComponentWithInit, RunsInitBeforeAwakeAndOnEnable) {
  const std::vector<std::string> woken = {"init on 'Door'", "Awake speed=2", "OnEnable"};
  const InitCase cases[] = {
      {"active object", true, woken},
      {"inactive object", false, {"init on 'Door'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    std::vector<std::string> log;
    auto& parent = GameObject::Create("Parent");
    // The door is created under this parent, so an inactive parent holds back its Awake and
    // OnEnable but not init.
    parent.SetActive(c.parentActive);
    auto& go = GameObject::Create("Door", &parent.transform());
    auto& door = go.AddComponent<Door>([&log](Door& d) {
      d.log = &log;
      d.speed = 2;
      log.push_back("init on '" + d.name() + "'");
    });
    EXPECT_EQ(log, c.afterAdd);
    EXPECT_EQ(go.GetComponent<Door>(), &door);

    // Wakes the door in the inactive case and changes nothing in the other, so both logs end alike
    // once the step has run Start.
    parent.SetActive(true);
    e.Step();
    auto expected = woken;
    expected.push_back("Start");
    EXPECT_EQ(log, expected) << "woken and started once, after init";
  }
}

TEST(AddComponentWithInit, AThrowingInitIsReportedAndTheComponentStillWakes) {
  Engine e;
  testing::LogRecorder logs(e);
  std::vector<std::string> log;
  auto& door = GameObject::Create("Door").AddComponent<Door>([&log](Door& d) {
    d.log = &log;
    // Values set before the throw are kept, so Awake sees speed 1 and a usable log.
    d.speed = 1;
    throw std::runtime_error("bad settings");
  });
  EXPECT_EQ(logs.Messages(LogLevel::Error),
            (std::vector<std::string>{"Unhandled exception in init of engine::(anonymous namespace)::Door on "
                                      "'Door': std::exception: bad settings"}));
  EXPECT_EQ(log, (std::vector<std::string>{"Awake speed=1", "OnEnable"}));
  EXPECT_TRUE(door.isActiveAndEnabled());
}

TEST(AddComponentWithInit, AnInitThatDestroysItsComponentWakesNothing) {
  Engine e;
  std::vector<std::string> log;
  auto& go = GameObject::Create("Door");
  go.AddComponent<Door>([&log](Door& d) {
    d.log = &log;
    Object::DestroyImmediate(d);
  });
  EXPECT_EQ(go.GetComponent<Door>(), nullptr);
  // Two frames give a wrongly queued Awake or Start the chance to show up in the log.
  e.Step();
  e.Step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(go.componentCount(), 1u) << "only the transform is left";
}

}  // namespace
}  // namespace engine
