/*
 * Checks how the event system picks the object a press lands on when several raycasters are
 * registered. Fake raycasters answer with a fixed target, and clickable objects write their names
 * to a log shared through the fixture, so a test presses, steps one frame and compares the log.
 * Lower orders are asked first, and the first raycaster to return an object decides. Forced clicks
 * skip the hit test and use the raycasters to find a screen position.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

/// Hits its target everywhere (or nothing), and places it where told.
class FakeRaycaster final : public IRaycaster {
 public:
  // Left null, the fake misses everywhere and can place no object.
  GameObject* target = nullptr;
  std::optional<glm::vec2> place;
  GameObject* Raycast(glm::vec2) override { return target; }
  std::optional<glm::vec2> ScreenPointOf(GameObject& object) override {
    return &object == target ? place : std::nullopt;
  }
};

class Taker : public Behaviour, public IPointerClickHandler {
 public:
  ENGINE_CLONEABLE(Taker)
  std::vector<std::string>* log = nullptr;
  // Starts at a value no test expects, so a click reported at the screen origin differs from no
  // click at all.
  glm::vec2 pressedAt{-1.0f};
  void OnPointerClick(PointerEventData& data) override {
    log->push_back(name());
    pressedAt = data.pressPosition;
  }
};

class Raycasters : public ::testing::Test {
 protected:
  Taker& MakeTaker(const std::string& name) {
    auto& taker = GameObject::Create(name).AddComponent<Taker>();
    taker.log = &clicks;
    return taker;
  }
  // Empties the log first, so the result holds the clicks of this one press; the single step
  // delivers both press and click.
  std::vector<std::string> Press() {
    clicks.clear();
    Input::PressAt(10, 10);
    engine.Step();
    return clicks;
  }
  Engine engine;
  std::vector<std::string> clicks;
};

struct OrderCase {
  const char* name;
  int orderA, orderB;  // A is added first
  bool aHits, bHits;
  std::vector<std::string> winner;
  // GoogleTest finds this through argument-dependent lookup and prints the case name instead of
  // the raw bytes.
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class RaycasterOrder : public Raycasters, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RaycasterOrder, TheFirstRaycasterThatHitsGivesTheHit) {
  const OrderCase& c = GetParam();
  FakeRaycaster a, b;
  // The objects are made just for raycasters meant to hit. With orders 5 and 1 and both hitting, B
  // is asked first and is the sole winner, although A was added first.
  if (c.aHits) a.target = &MakeTaker("A").gameObject();
  if (c.bHits) b.target = &MakeTaker("B").gameObject();
  auto& events = EventSystem::Current();
  events.AddRaycaster(a, c.orderA);
  events.AddRaycaster(b, c.orderB);
  EXPECT_EQ(Press(), c.winner);
}

INSTANTIATE_TEST_SUITE_P(Table, RaycasterOrder,
                         ::testing::Values(OrderCase{"LowerOrderIsAskedFirst", 5, 1, true, true, {"B"}},
                                           OrderCase{"EqualOrdersInTheOrderAdded", 2, 2, true, true, {"A"}},
                                           OrderCase{"AMissAsksTheNext", 1, 2, false, true, {"B"}},
                                           OrderCase{"NoHitNoEvent", 1, 2, false, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycasters, WithoutRaycastersNothingIsHit) {
  // The object exists but no raycaster can find it, so the press reaches nobody.
  MakeTaker("A");
  EXPECT_TRUE(Press().empty());
  EXPECT_EQ(EventSystem::Current().Raycast({10, 10}), nullptr);
}

TEST_F(Raycasters, ARemovedRaycasterIsNoLongerAsked) {
  FakeRaycaster a;
  a.target = &MakeTaker("A").gameObject();
  auto& events = EventSystem::Current();
  const SubscriptionId id = events.AddRaycaster(a, 0);
  EXPECT_EQ(Press(), std::vector<std::string>({"A"}));
  events.RemoveRaycaster(id);
  events.RemoveRaycaster(id + 1);  // unknown: ignored
  EXPECT_TRUE(Press().empty());
}

TEST_F(Raycasters, AForcedClickPressesWhereTheFirstPlacingRaycasterSays) {
  Taker& taker = MakeTaker("A");
  FakeRaycaster blind, placing;
  placing.target = &taker.gameObject();
  placing.place = glm::vec2(30, 40);
  auto& events = EventSystem::Current();
  // It has no target, so it neither hits the object nor knows a place for it.
  events.AddRaycaster(blind, 0);
  Input::Click(taker.gameObject());
  engine.Step();
  EXPECT_EQ(clicks, std::vector<std::string>({"A"})) << "forced: no hit needed";
  EXPECT_EQ(taker.pressedAt, glm::vec2(0, 0)) << "no raycaster places it: the screen origin";

  // The blind raycaster still comes first with order 0; its empty answer must pass the question on
  // to this one.
  events.AddRaycaster(placing, 1);
  Input::Click(taker.gameObject());
  engine.Step();
  EXPECT_EQ(taker.pressedAt, glm::vec2(30, 40));
}

}  // namespace
}  // namespace engine
