/*
 * Each test builds a small scene inside a live Engine, advances it in steps of 0.02 s and compares
 * the callbacks the objects received with exact, ordered lists of text. Handler components write
 * one line per callback into the fixture's trace, so the order of delivery and the lack of a
 * callback can both be checked. Many tests clear the trace between phases, so that an expectation
 * covers just the steps since then. Creation order matters throughout: where both objects of a
 * pair listen, the one made first is expected to hear first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/Trace.h"

namespace engine {
namespace events_test {

// The engine's fixed step must have this same length for the counts below to hold: a frame of this
// length holds one step, a frame of twice the length holds two.
constexpr double kStep = 0.02;

// Writes "<object> <Callback> <other>" for every callback it receives.
class Recorder final : public Behaviour, public ITriggerHandler, public ICollisionHandler {
 public:
  // Borrowed, and dereferenced without a check in Note, so it has to be set before the first step
  // that can bring a callback.
  testing::Trace* trace = nullptr;
  // Optional hook, run after the callback is noted. Tests use it to destroy or disable the other
  // side in the middle of a step.
  std::function<void(Collider&)> onTriggerEnter;
  // Copies of what each enter reported, so a test can look at impulse and contacts after the run
  // has ended.
  std::vector<Collision> entered;

  void OnTriggerEnter(Collider& other) override {
    // Noted before the hook runs: the hook may destroy the other object, after which its name
    // could no longer be read.
    Note("TriggerEnter", other.name());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other.name()); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.name()); }
  void OnCollisionEnter(const Collision& c) override {
    Note("CollisionEnter", c.gameObject->name());
    entered.push_back(c);
  }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.gameObject->name()); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.gameObject->name()); }

 private:
  void Note(const char* what, const std::string& other) { trace->Add(name() + " " + what + " " + other); }
};

// GoogleTest makes a new fixture for each test, so every test starts with its own engine and an
// empty trace.
class Events : public ::testing::Test {
 protected:
  // Adds only the transform position and the recorder; the test adds colliders and bodies itself.
  // The order of calls to this method sets the order in which the two sides of a pair are expected
  // to report.
  GameObject& Thing(const char* name, glm::vec3 at) {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<Recorder>().trace = &trace;
    return o;
  }
  // The lines noted during one clock frame, empty when nothing was heard in it.
  std::vector<std::string> Frame(std::int64_t frame) const { return trace.TextsInFrame(frame); }

  Engine engine;
  testing::Trace trace;
};

// A kinematic ball (radius 0.5) moved 0.1 m per step along x through a trigger box of half-size
// 0.5: it overlaps while |x| < 1.
constexpr float kStart = -3.05f;
constexpr float kSpeed = 0.1f;
constexpr int kFirstInside = 21;  // kStart + 21 × 0.1 = -0.95
constexpr int kLastInside = 40;   // 0.95

// The start at -3.05 keeps every position 0.05 m away from the limits at -1 and 1, so rounding in
// the float sums cannot move the enter or the exit to a neighbouring step.
TEST_F(Events, TriggerEnterStayExitComeInOrderOnTheStepsOfTheOverlap) {
  auto& zone = Thing("Zone", {0, 0, 0});
  zone.AddComponent<BoxCollider>().isTrigger = true;
  auto& ball = Thing("Ball", {kStart, 0, 0});
  ball.AddComponent<SphereCollider>();
  auto& body = ball.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  std::vector<std::int64_t> frameOfStep;
  // Starts at 1 because the ball already stands at the position for 0. The two extra steps show
  // the exit on step 41 (x = 1.05) and then a silent step 42.
  for (int k = 1; k <= kLastInside + 2; ++k) {
    body.MovePosition({kStart + kSpeed * static_cast<float>(k), 0, 0});
    engine.Step(kStep);
    // The frame number is recorded after each step instead of being worked out from k, so the test
    // does not depend on the number the clock starts from.
    frameOfStep.push_back(engine.GetClock().frameCount);
  }
  // Steps count from 1 and the vector from 0: at(21) reads frameOfStep[20].
  auto at = [&](int k) { return Frame(frameOfStep[static_cast<std::size_t>(k - 1)]); };
  // On step 20 the ball is at -3.05 + 2.0 = -1.05, still outside.
  EXPECT_TRUE(at(kFirstInside - 1).empty()) << trace.Dump();
  // The zone was made first, so its side of the pair hears first.
  EXPECT_EQ(at(kFirstInside), (std::vector<std::string>{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone",
                                                        "Zone TriggerStay Ball", "Ball TriggerStay Zone"}));
  EXPECT_EQ(at(kLastInside), (std::vector<std::string>{"Zone TriggerStay Ball", "Ball TriggerStay Zone"}));
  // The exit comes alone: the step that ends the overlap brings no stay.
  EXPECT_EQ(at(kLastInside + 1), (std::vector<std::string>{"Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
  EXPECT_TRUE(at(kLastInside + 2).empty());
  // 40 - 21 + 1 = 20 stays, because the step of the enter brings a stay as well.
  EXPECT_EQ(trace.Count("Zone TriggerStay Ball"), static_cast<std::size_t>(kLastInside - kFirstInside + 1));
}

// First spans -0.5 to 0.5 in x and Second 0.5 to 1.5. The probe of radius 0.1 therefore touches
// only First at x = 0 and only Second at x = 1.
TEST_F(Events, ExitsComeBeforeEntersWhenSlidingFromOneTriggerIntoTheNext) {
  auto& first = Thing("First", {0, 0, 0});
  first.AddComponent<BoxCollider>().isTrigger = true;
  auto& second = Thing("Second", {1, 0, 0});
  second.AddComponent<BoxCollider>().isTrigger = true;
  // Made without a recorder, so the trace holds the zones' side of each pair and nothing from the
  // probe.
  auto& probe = GameObject::Create("Probe");
  probe.AddComponent<SphereCollider>().radius = 0.1f;
  auto& body = probe.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  engine.Step(kStep);
  // Drops the enter and stay of First from the settling step, which leaves the slide alone to be
  // compared.
  trace.Clear();
  // The whole metre is covered in one step, so the exit and the enter fall into the same step and
  // their order can be seen.
  body.MovePosition({1, 0, 0});
  engine.Step(kStep);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"First TriggerExit Probe", "Second TriggerEnter Probe",
                                                     "Second TriggerStay Probe"}));
}

TEST_F(Events, DisablingOrDestroyingEndsAnOverlapWithoutAnExit) {
  auto& zone = Thing("Zone", {0, 0, 0});
  auto& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  auto& ball = Thing("Ball", {0, 0, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>().SetKinematic(true);
  engine.Step(kStep);
  // Without an overlap to begin with, the silence checked below would prove nothing.
  ASSERT_TRUE(trace.Contains("Zone TriggerEnter Ball"));
  trace.Clear();
  box.SetEnabled(false);
  // Two frames, so that an exit delivered a step late would show up too.
  engine.RunFrames(2, kStep);
  EXPECT_TRUE(trace.Empty()) << trace.Dump();
  box.SetEnabled(true);  // a fresh overlap
  engine.Step(kStep);
  EXPECT_EQ(trace.Count("Zone TriggerEnter Ball"), 1u);
  trace.Clear();
  // The reference ball dangles from here on and must not be used again.
  DestroyImmediate(&ball);
  engine.RunFrames(2, kStep);
  EXPECT_TRUE(trace.Empty()) << trace.Dump();
}

TEST_F(Events, AnObjectDestroyedByACallbackMidStepGetsNoFurtherCallbacks) {
  // Two zones over one ball; the first zone's enter destroys the ball at once.
  auto& a = Thing("A", {0, 0, 0});
  a.AddComponent<BoxCollider>().isTrigger = true;
  auto& b = Thing("B", {0, 0, 0});
  b.AddComponent<BoxCollider>().isTrigger = true;
  auto& ball = Thing("Ball", {0, 0, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>().SetKinematic(true);
  // Runs inside the step, while the pair of B and the ball is still to be reported. A's recorder
  // has written its own line by then, which is why that one line is expected and the ball's side,
  // the stays and all of B's lines are not.
  a.GetComponent<Recorder>()->onTriggerEnter = [](Collider& other) { DestroyImmediate(&other.gameObject()); };
  engine.Step(kStep);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"A TriggerEnter Ball"}));
  engine.RunFrames(2, kStep);
  EXPECT_EQ(trace.Size(), 1u) << trace.Dump();
  RaycastHit hit;
  // The world must still answer queries after a destruction in mid-step. The faces of A and B both
  // lie at x = -0.5, and the tie goes to A, which was made earlier.
  EXPECT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "A");
}

// The same when the callback only turns the ball's collider off: nothing more for it in that step
// or later, and no exit; turned on again it enters afresh.
TEST_F(Events, AColliderTurnedOffByACallbackMidStepGetsNoFurtherCallbacks) {
  auto& a = Thing("A", {0, 0, 0});
  a.AddComponent<BoxCollider>().isTrigger = true;
  auto& b = Thing("B", {0, 0, 0});
  b.AddComponent<BoxCollider>().isTrigger = true;
  auto& ball = Thing("Ball", {0, 0, 0});
  auto& shape = ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>().SetKinematic(true);
  // Only the collider is switched off. The object, its recorder and its body live on, so the
  // missing lines come from the collider's state alone.
  a.GetComponent<Recorder>()->onTriggerEnter = [](Collider& other) { static_cast<Behaviour&>(other).SetEnabled(false); };
  engine.Step(kStep);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"A TriggerEnter Ball"}));
  engine.RunFrames(2, kStep);
  EXPECT_EQ(trace.Size(), 1u) << trace.Dump();
  // Cleared before the collider comes back, otherwise A's enter would switch it off again before
  // the ball's own side had been told.
  a.GetComponent<Recorder>()->onTriggerEnter = nullptr;
  shape.SetEnabled(true);
  engine.Step(kStep);
  // The trace was not cleared, yet the count is 1: in the first round the ball was switched off
  // before its side heard anything, so these lines can only come from the new overlap.
  EXPECT_EQ(trace.Count("Ball TriggerEnter A"), 1u) << trace.Dump();
  EXPECT_EQ(trace.Count("Ball TriggerEnter B"), 1u) << trace.Dump();
}

// Stay comes once per fixed step, not per frame: a frame of two steps hears it twice, a frame
// without a step not at all; and a body that has fallen asleep inside the zone still stays.
TEST_F(Events, TriggerStayComesOncePerFixedStepAlsoForASleepingBody) {
  auto& zone = Thing("Zone", {0, 0, 0});
  zone.AddComponent<BoxCollider>().isTrigger = true;
  auto& ball = Thing("Ball", {0, 0, 0});
  ball.AddComponent<SphereCollider>().radius = 0.25f;
  auto& body = ball.AddComponent<Rigidbody>();
  // Without gravity the ball stays at the zone's centre, at rest, and can fall asleep there.
  body.useGravity = false;
  engine.Step(kStep);
  trace.Clear();
  // One frame's length and the stays expected in it. Inside this test the name hides the fixture's
  // Frame method.
  struct Frame {
    double dt;
    std::size_t stays;
  };
  // The order of the frames matters, since unused time carries over: the first half step gives no
  // stay and the second completes a step and gives one. Together they make 2 + 0.5 + 0.5 + 3 = 6
  // whole steps, so no remainder is left to disturb the count further down.
  for (const Frame& f : {Frame{2 * kStep, 2}, Frame{kStep / 2, 0}, Frame{kStep / 2, 1}, Frame{3 * kStep, 3}}) {
    engine.Step(f.dt);
    EXPECT_EQ(trace.Count("Zone TriggerStay Ball"), f.stays) << f.dt << "\n" << trace.Dump();
    trace.Clear();
  }
  // Asleep after 2 s at rest.
  constexpr double kRestSeconds = 3.0;
  // 3.0 / 0.02 is 150 steps. Adding 0.5 before the cast keeps a quotient just under 150 from being
  // cut to 149.
  const int steps = static_cast<int>(kRestSeconds / kStep + 0.5);
  engine.RunFrames(steps, kStep);
  ASSERT_TRUE(body.IsSleeping());
  // One stay for each of the 150 steps, those before the body fell asleep and those after.
  EXPECT_EQ(trace.Count("Zone TriggerStay Ball"), static_cast<std::size_t>(steps)) << trace.Dump();
  EXPECT_EQ(trace.Count("Zone TriggerExit Ball"), 0u);
}

TEST_F(Events, ALandingBodyReportsOneEnterWithItsImpulseAndTheFirstContact) {
  // A gravity of 10 gives round numbers: the fall of 0.8 m takes sqrt(2 * 0.8 / 10) = 0.4 s, so a
  // run of 1 s leaves the ball about 0.6 s at rest on the floor.
  Physics::SetGravity({0, -10, 0});
  // Centred at -0.5 with a height of 1, so its top lies at y = 0. The ball's lowest point starts
  // at 1.3 - 0.5 = 0.8.
  auto& floor = Thing("Floor", {0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().size = {10, 1, 10};
  auto& ball = Thing("Ball", {0, 1.3f, 0});
  ball.AddComponent<SphereCollider>().radius = 0.5f;
  auto& body = ball.AddComponent<Rigidbody>();
  engine.RunFor(1.0, kStep);
  auto* floorSide = floor.GetComponent<Recorder>();
  auto* ballSide = ball.GetComponent<Recorder>();
  // A bounce that left the floor and landed again would make this 2.
  ASSERT_EQ(floorSide->entered.size(), 1u) << trace.Dump();
  ASSERT_EQ(ballSide->entered.size(), 1u);
  // Fallen 0.8 m: it lands at about sqrt(2 g h) = 4 m/s and stops, so the impulse is about m·v,
  // upwards on the ball and downwards on the floor.
  const Collision& onBall = ballSide->entered.front();
  // A collision describes the other side: the ball is told of the floor's collider, and of no
  // rigidbody because the floor has none.
  EXPECT_EQ(onBall.collider, floor.GetComponent<BoxCollider>());
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_GT(onBall.impulse.y, 3.0f);
  EXPECT_LT(onBall.impulse.y, 5.0f);
  // Compared exactly: both sides must get the same impulse with the sign turned, not two
  // separately rounded ones.
  EXPECT_EQ(floorSide->entered.front().impulse, -onBall.impulse);
  EXPECT_EQ(floorSide->entered.front().rigidbody, &body);
  ASSERT_GE(onBall.contactCount(), 1);
  // At 4 m/s the ball covers 0.08 m in a step, so the contact need not lie exactly on the floor's
  // top.
  EXPECT_NEAR(onBall.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_NEAR(onBall.GetContact(0).normal.y, 1.0f, 1e-3f);
  // Resting on it: stays every step, no exit.
  EXPECT_FALSE(trace.Contains("Ball CollisionExit Floor"));
  // Only the last frame is read, where both sides must hear a stay and nothing else, the floor
  // first.
  const auto last = Frame(engine.GetClock().frameCount);
  EXPECT_EQ(last, (std::vector<std::string>{"Floor CollisionStay Ball", "Ball CollisionStay Floor"}));
}

// The wall reaches to x = 0.5 and the tip has radius 0.25, so they touch while the tip's centre is
// nearer than 0.75: at 0.6 they do, at 3 they do not. Enter and stay arrive in the same step, as
// they do for triggers.
TEST_F(Events, AKinematicBodyTouchingAStaticColliderIsAContact) {
  auto& wall = Thing("Wall", {0, 0, 0});
  wall.AddComponent<BoxCollider>();
  auto& tip = Thing("Tip", {3, 0, 0});
  tip.AddComponent<SphereCollider>().radius = 0.25f;
  auto& body = tip.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  engine.Step(kStep);
  EXPECT_TRUE(trace.Empty());
  body.MovePosition({0.6f, 0, 0});
  engine.Step(kStep);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"Wall CollisionEnter Tip", "Tip CollisionEnter Wall",
                                                     "Wall CollisionStay Tip", "Tip CollisionStay Wall"}));
  trace.Clear();
  body.MovePosition({3, 0, 0});
  engine.Step(kStep);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"Wall CollisionExit Tip", "Tip CollisionExit Wall"}));
}

// Handlers of one kind only, writing as the recorder does.
class TriggerOnly final : public Behaviour, public ITriggerHandler {
 public:
  // Must be set before the next step, since the callbacks dereference it unchecked.
  testing::Trace* trace = nullptr;
  void OnTriggerEnter(Collider& other) override { trace->Add(name() + " TriggerEnter " + other.name()); }
  void OnTriggerStay(Collider& other) override { trace->Add(name() + " TriggerStay " + other.name()); }
  void OnTriggerExit(Collider& other) override { trace->Add(name() + " TriggerExit " + other.name()); }
};
// Has no trigger callbacks at all, so a trigger pair on the same collider must pass it by without
// a line.
class CollisionOnly final : public Behaviour, public ICollisionHandler {
 public:
  testing::Trace* trace = nullptr;
  void OnCollisionEnter(const Collision& c) override { trace->Add(name() + " CollisionEnter " + c.gameObject->name()); }
  void OnCollisionStay(const Collision& c) override { trace->Add(name() + " CollisionStay " + c.gameObject->name()); }
  void OnCollisionExit(const Collision& c) override { trace->Add(name() + " CollisionExit " + c.gameObject->name()); }
};

// Which component the test adds. The enum is scoped, so its values can share their names with the
// two classes above.
enum class Handler { Both, TriggerOnly, CollisionOnly };
struct HandlerCase {
  // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  /// Where the handler goes: the collider's own object, its body's above it, or the one above that.
  const char* on;
  Handler handler;
  // The lines of the single step after the handler was added, then those of the step that moves
  // the body away. Both are empty where nothing may be heard.
  std::vector<std::string> stays;
  std::vector<std::string> exits;
};
// GoogleTest finds this through the parameter's namespace and prints the case's name in place of
// the raw bytes of the struct.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class HandlerPlaces : public ::testing::TestWithParam<HandlerCase> {
 protected:
  Engine engine;
  testing::Trace trace;
};

// A kinematic body's child sphere pressed into a wall and a trigger with no handlers of their own;
// the handler is added only once the pairs touch, after steps in which nothing anywhere heard them.
TEST_P(HandlerPlaces, TheColliderAndItsBodyHearTheirKindAndNothingAboveHears) {
  const HandlerCase& c = GetParam();
  GameObject::Create("Wall").AddComponent<BoxCollider>();
  auto& zone = GameObject::Create("Zone");
  // With its centre at (0.8, 0, 0.4) the sphere of radius 0.5 is 0.3 from the wall's side at x =
  // 0.5 and 0.3 from the zone's side at z = 0.7, so it overlaps both at once. At (5, 0, 5) it
  // touches neither.
  zone.transform().SetPosition({0.6f, 0, 1.2f});
  zone.AddComponent<BoxCollider>().isTrigger = true;
  // Three levels: Holder has neither body nor collider, Tip below it has the body, and Shape below
  // that has the collider.
  auto& holder = GameObject::Create("Holder");
  auto& tip = GameObject::CreateChild("Tip", holder);
  tip.transform().SetPosition({5, 0, 5});
  auto& body = tip.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  auto& shape = GameObject::CreateChild("Shape", tip);
  shape.AddComponent<SphereCollider>().radius = 0.5f;
  engine.Step(kStep);
  body.MovePosition({0.8f, 0, 0.4f});
  engine.RunFrames(2, kStep);
  ASSERT_TRUE(trace.Empty());

  // The texts are compared as strings because comparing two const char pointers would compare
  // addresses. Any name other than the first two means Holder.
  GameObject* target = std::string(c.on) == "Shape" ? &shape : std::string(c.on) == "Tip" ? &tip : &holder;
  if (c.handler == Handler::Both) target->AddComponent<Recorder>().trace = &trace;
  if (c.handler == Handler::TriggerOnly) target->AddComponent<TriggerOnly>().trace = &trace;
  if (c.handler == Handler::CollisionOnly) target->AddComponent<CollisionOnly>().trace = &trace;
  // The pairs have been touching since before the handler existed, so it hears a stay and no
  // belated enter.
  engine.Step(kStep);
  EXPECT_EQ(trace.Texts(), c.stays);
  trace.Clear();
  body.MovePosition({5, 0, 5});
  engine.Step(kStep);
  EXPECT_EQ(trace.Texts(), c.exits);
}

// The wall was made before the zone, so its pair reports first.
INSTANTIATE_TEST_SUITE_P(
    Events, HandlerPlaces,
    ::testing::Values(
        HandlerCase{"BothOnTheCollider", "Shape", Handler::Both,
                    {"Shape CollisionStay Wall", "Shape TriggerStay Zone"},
                    {"Shape CollisionExit Wall", "Shape TriggerExit Zone"}},
        HandlerCase{"BothOnTheBody", "Tip", Handler::Both,
                    {"Tip CollisionStay Wall", "Tip TriggerStay Zone"},
                    {"Tip CollisionExit Wall", "Tip TriggerExit Zone"}},
        HandlerCase{"BothAboveTheBody", "Holder", Handler::Both, {}, {}},
        HandlerCase{"TriggerOnlyOnTheCollider", "Shape", Handler::TriggerOnly, {"Shape TriggerStay Zone"},
                    {"Shape TriggerExit Zone"}},
        HandlerCase{"CollisionOnlyOnTheBody", "Tip", Handler::CollisionOnly, {"Tip CollisionStay Wall"},
                    {"Tip CollisionExit Wall"}}),
    [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

}  // namespace events_test
}  // namespace engine
