/*
 * Every test places colliders in a live Engine and checks what the static Physics queries answer:
 * rays with one hit or all hits, rays cut by blockers, lines, and sphere overlaps, with one more
 * test for the layer names. No test steps the engine, so whatever is created, moved or switched
 * off has to be visible to the very next query. Several tests take the first entry of RaycastAll
 * as the reference for the single-hit ray, and there the two must agree exactly. An Engine has to
 * exist before objects are made, and objects and queries belong to the one started last that is
 * still alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A small room: a wall box at z = 5, a sphere at z = 10 behind it, a trigger box at z = 2, a box on
// "Ignore Raycast" at z = 3 and one on "BlackLight" at z = 8, all on the z axis.
class QueryRoom : public ::testing::Test {
 protected:
  // Seen from the origin along z the front faces lie at 1.5 (Trigger), 2.75 (Ignored), 4.5 (Wall),
  // 7.75 (Light) and 9 (Ball). The objects are made in a different order, so a list sorted by
  // distance cannot come from creation order by chance.
  void SetUp() override {
    wall = &Box("Wall", {0, 0, 5}, {4, 4, 1});
    ball = &GameObject::Create("Ball");
    ball->transform().SetPosition({0, 0, 10});
    ball->AddComponent<SphereCollider>().radius = 1.0f;
    trigger = &Box("Trigger", {0, 0, 2}, {1, 1, 1});
    trigger->GetComponent<BoxCollider>()->isTrigger = true;
    ignored = &Box("Ignored", {0, 0, 3}, {1, 1, 0.5f});
    ignored->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    light = &Box("Light", {0, 0, 8}, {1, 1, 0.5f});
    light->SetLayer(LayerMask::NameToLayer("BlackLight"));
  }
  // The size is the full extent, not half of it: the wall at z = 5 with depth 1 spans 4.5 to 5.5.
  static GameObject& Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }

  Engine engine;
  // Borrowed pointers, set in SetUp; a test that destroys one of these objects must not use its
  // pointer afterwards.
  GameObject* wall = nullptr;
  GameObject* ball = nullptr;
  GameObject* trigger = nullptr;
  GameObject* ignored = nullptr;
  GameObject* light = nullptr;
};

TEST_F(QueryRoom, RaycastTable) {
  struct Case {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    const char* expect;  // "" for no hit
    // Not read when no hit is expected.
    float distance;
  };
  const int all = Physics::kAllLayers;
  // Differs from all layers in that it leaves out "Ignore Raycast", which decides whether the box
  // at z = 3 is seen.
  const int def = Physics::kDefaultRaycastLayers;
  const auto use = QueryTriggerInteraction::UseGlobal;
  const auto ignore = QueryTriggerInteraction::Ignore;
  // Apart from the zero direction every ray runs along z, which lets the loop work out point and
  // normal from origin and distance. A ray that starts inside a shape passes out of it unhit: from
  // z = 10 backwards it leaves the ball and meets the light's rear face at 8.25, which is 1.75
  // away. From z = 20 backwards the ball's rear is at 11, which is 9 away.
  const std::vector<Case> cases{
      {"triggers are hit by default", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, def, use, "Trigger", 1.5f},
      {"trigger ignored: wall next, Ignore Raycast skipped", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, def, ignore,
       "Wall", 4.5f},
      {"all layers reach Ignore Raycast", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, all, ignore, "Ignored", 2.75f},
      {"a non-unit direction is normalised", {0, 0, 0}, {0, 0, 7}, Physics::kInfinity, def, ignore, "Wall", 4.5f},
      {"max distance short of the wall", {0, 0, 0}, {0, 0, 1}, 4.4f, def, ignore, "", 0},
      {"max distance reaching the wall", {0, 0, 0}, {0, 0, 1}, 4.5f, def, ignore, "Wall", 4.5f},
      {"mask of one layer passes the wall", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, LayerMask::GetMask("BlackLight"),
       use, "Light", 7.75f},
      {"ray from inside the wall does not hit it", {0, 0, 5}, {0, 0, 1}, Physics::kInfinity, def, ignore, "Light",
       2.75f},
      {"ray from inside the ball leaves it", {0, 0, 10}, {0, 0, -1}, Physics::kInfinity, def, ignore, "Light", 1.75f},
      {"backwards from behind the ball", {0, 0, 20}, {0, 0, -1}, Physics::kInfinity, def, ignore, "Ball", 9.0f},
      {"miss to the side", {5, 0, 0}, {0, 0, 1}, Physics::kInfinity, all, use, "", 0},
      {"zero direction hits nothing", {0, 0, 0}, {0, 0, 0}, Physics::kInfinity, all, use, "", 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    if (std::string(c.expect).empty()) {
      EXPECT_FALSE(got) << c.what << ": hit " << (got ? hit.collider->name() : "");
      // The checks below read the collider, and after a miss there is none to read.
      continue;
    }
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(hit.collider->name(), c.expect) << c.what;
    EXPECT_FLOAT_EQ(hit.distance, c.distance) << c.what;
    // Uses the sign of the direction and not its value: with direction 7 and distance 4.5 the
    // point is at z = 4.5, not 31.5. Backwards from 20 with distance 9 it is at 11.
    EXPECT_FLOAT_EQ(hit.point.z, c.origin.z + (c.direction.z > 0 ? 1.0f : -1.0f) * c.distance) << c.what;
    // The normal faces against the ray. It can be compared exactly because the boxes are not
    // turned and the ball is met on its axis.
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, c.direction.z > 0 ? -1.0f : 1.0f)) << c.what;
  }
}

TEST_F(QueryRoom, RaycastAllIsNearestFirstAndLinecastStopsAtItsEnd) {
  // All layers and the default handling of triggers, so that all five shapes take part.
  auto hits = Physics::RaycastAll(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), Physics::kInfinity, Physics::kAllLayers);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Ignored", "Wall", "Light", "Ball"}));

  RaycastHit hit;
  // The line starts behind the Ignored box, which ends at 3.25, and stops 0.1 short of the wall's
  // face at 4.5.
  EXPECT_FALSE(Physics::Linecast({0, 0, 3.5f}, {0, 0, 4.4f}, hit));
  ASSERT_TRUE(Physics::Linecast({0, 0, 3.5f}, {0, 0, 20}, hit));
  EXPECT_EQ(hit.collider->name(), "Wall");
  EXPECT_FLOAT_EQ(hit.distance, 1.0f);
  // Backwards along the same line: the ball's far side faces the start.
  ASSERT_TRUE(Physics::Linecast({0, 0, 20}, {0, 0, 3.5f}, hit));
  EXPECT_EQ(hit.collider->name(), "Ball");
}

// Along +z: "Far" on "BlackLight" at 3 (made first), "Rock" on "Obstacle" at 2, "Near" on
// "BlackLight" at 1, each 0.5 deep.
TEST(Queries, AllHitsUnlessBlockedAreNearestFirstAndAnyBlockerWithinReachCutsTheWholeRay) {
  Engine engine;
  // With a depth of 0.5 each front face is 0.25 before the centre: Near at 0.75, Rock at 1.75, Far
  // at 2.75.
  auto box = [](const char* name, float z, const char* layer) -> GameObject& {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition({0, 0, z});
    o.AddComponent<BoxCollider>().size = {1, 1, 0.5f};
    o.SetLayer(LayerMask::NameToLayer(layer));
    return o;
  };
  box("Far", 3, "BlackLight");
  auto& rock = box("Rock", 2, "Obstacle");
  box("Near", 1, "BlackLight");
  // The first mask names the layers that are reported, the second the layers that cut the ray. A
  // collider in neither has no effect.
  const int seen = LayerMask::GetMask("BlackLight");
  const int blocking = LayerMask::GetMask("Obstacle");
  auto names = [&](float reach) {
    std::vector<std::string> out;
    // The direction has length 2 on purpose. Reach is measured in world units: if it were scaled
    // by the direction, 1.5 would become 3 and take in the rock.
    for (const auto& h : Physics::RaycastAllUnlessBlocked({0, 0, 0}, {0, 0, 2}, reach, seen, blocking)) {
      out.push_back(h.collider->name());
    }
    return out;
  };
  EXPECT_EQ(names(1.5f), std::vector<std::string>{"Near"}) << "the rock's face at 1.75 is out of reach";
  // The rock's face lies at exactly 1.75, so the limit is inclusive. A blocked ray gives an empty
  // list, not the hits that lie before the blocker.
  EXPECT_TRUE(names(1.75f).empty()) << "the rock within reach hides even the nearer print";
  rock.SetLayer(LayerMask::NameToLayer("Default"));
  EXPECT_EQ(names(5.0f), (std::vector<std::string>{"Near", "Far"})) << "another layer blocks nothing";
  EXPECT_TRUE(Physics::RaycastAllUnlessBlocked({0, 0, 0}, {0, 0, 0}, 5.0f, seen, blocking).empty());
  // Several rays at once, each on its own: blocked along z, clear beside the boxes, zero.
  rock.SetLayer(LayerMask::NameToLayer("Obstacle"));
  // One list per direction, in the order given. The zero direction keeps its place with an empty
  // list, so the indices of the results still match those of the directions.
  const auto fan = Physics::RaycastAllUnlessBlocked({0, 0, 0}, {{0, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 3}}, 1.5f,
                                                     seen, blocking);
  ASSERT_EQ(fan.size(), 4u);
  ASSERT_EQ(fan[0].size(), 1u);
  EXPECT_EQ(fan[0][0].collider->name(), "Near");
  EXPECT_FLOAT_EQ(fan[0][0].distance, 0.75f);
  EXPECT_TRUE(fan[1].empty());
  EXPECT_TRUE(fan[2].empty());
  EXPECT_EQ(fan[3].size(), 1u) << "a direction of any length";
  // The form with several rays must treat a blocker exactly at the limit as the single form does.
  EXPECT_TRUE(Physics::RaycastAllUnlessBlocked({0, 0, 0}, {{0, 0, 1}}, 1.75f, seen, blocking)[0].empty());
}

// The changes add up, each uncovering the next shape behind: without the wall the ray reaches the
// light, without the light the ball, and the ball moved to z = 30 is met at 30 - 1 = 29.
TEST_F(QueryRoom, DisabledCollidersInactiveObjectsAndMovesAreSeenAtOnce) {
  RaycastHit hit;
  const auto ignore = QueryTriggerInteraction::Ignore;
  wall->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers, ignore));
  EXPECT_EQ(hit.collider->name(), "Light");
  light->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers, ignore));
  EXPECT_EQ(hit.collider->name(), "Ball");
  // Moving a static collider needs no step.
  ball->transform().SetPosition({0, 0, 30});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers, ignore));
  EXPECT_FLOAT_EQ(hit.distance, 29.0f);
}

// A single-hit ray keeps each collider's box between casts: whatever changes after a first cast
// must be hit or missed as a fresh test of every collider (RaycastAll's nearest) finds it. The
// room: a 4 x 4 wall at z = 5 and a ball of radius 1 at z = 10; the ray runs along z at x = 1.5,
// through the wall's face and beside the ball.
TEST(Queries, ChangesAfterAFirstCastAreSeenByTheNext) {
  // Pointers into the current case's engine, filled in again for each case.
  struct Room {
    GameObject* wall = nullptr;
    GameObject* ball = nullptr;
  };
  struct Case {
    const char* what;
    // Called between the two casts. The functions capture helpers of this test by reference, so
    // they must not outlive it.
    std::function<void(Room&)> change;
    const char* expect;  // "" for no hit
    float distance;
  };
  // 1.5 is inside the wall's half width of 2 and outside the ball's radius of 1, so a modest
  // change to either shape decides between hit and miss.
  const glm::vec3 from{1.5f, 0, 0};
  const glm::vec3 along{0, 0, 1};
  const auto box = [](const char* name, glm::vec3 at, glm::vec3 size) -> GameObject& {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  };
  // A cast that reaches nothing, so every shape is placed before the change that follows.
  const auto placeAll = [&] { ASSERT_FALSE(Physics::Raycast(from, along, 0.1f)); };
  // Looked up at each call because every case has a wall of its own.
  const auto wallBox = [](Room& room) { return room.wall->GetComponent<BoxCollider>(); };
  const auto ballShape = [](Room& room) { return room.ball->GetComponent<SphereCollider>(); };
  // Most misses follow from the wall's half width along x falling below 1.5: it becomes 1 when
  // scaled by 0.5, and 0.5 when the box is narrowed to 1 or turned by 90 degrees. The trigger case
  // misses because the casts of this test ignore triggers.
  const std::vector<Case> cases{
      {"unchanged", [](Room&) {}, "Wall", 4.5f},
      {"the wall moved aside", [](Room& room) { room.wall->transform().SetPosition({10, 0, 5}); }, "", 0},
      {"the wall moved nearer", [](Room& room) { room.wall->transform().SetPosition({0, 0, 3}); }, "Wall", 2.5f},
      {"the wall's parent moved",
       [&](Room& room) {
         auto& holder = GameObject::Create("Holder");
         room.wall->transform().SetParent(&holder.transform());
         // Places the wall under its new parent first. The parent's move is then the only change
         // left, and it must reach the child: 5 + 2 = 7, with the face at 6.5.
         placeAll();
         holder.transform().SetPosition({0, 0, 2});
       },
       "Wall", 6.5f},
      {"the wall put under a turned parent, keeping its local pose",
       [](Room& room) {
         auto& holder = GameObject::Create("Holder");
         holder.transform().SetEulerAngles({0, 90, 0});
         // The false keeps the local position (0, 0, 5), which the parent's quarter turn carries 5
         // units out along the x axis. The ray at x = 1.5 then passes clear of the wall. Keeping
         // the world pose would have left the wall where it was.
         room.wall->transform().SetParent(&holder.transform(), false);
       },
       "", 0},
      {"the wall turned edge-on", [](Room& room) { room.wall->transform().SetEulerAngles({0, 90, 0}); }, "", 0},
      {"the wall scaled down", [](Room& room) { room.wall->transform().SetLocalScale({0.5f, 1, 1}); }, "", 0},
      {"the wall's box narrowed", [&](Room& room) { wallBox(room)->size = {1, 4, 1}; }, "", 0},
      {"the wall's box moved nearer", [&](Room& room) { wallBox(room)->center = {0, 0, -2}; }, "Wall", 2.5f},
      {"the wall's collider turned off", [&](Room& room) { wallBox(room)->SetEnabled(false); }, "", 0},
      {"the wall's collider turned off and on", [&](Room& room) {
         wallBox(room)->SetEnabled(false);
         // Moved while switched off, so switching it on must pick up the new place, with its face
         // at 3 - 0.5 = 2.5, and not the one known from the first cast.
         room.wall->transform().SetPosition({0, 0, 3});
         wallBox(room)->SetEnabled(true);
       }, "Wall", 2.5f},
      {"the wall's object turned off", [](Room& room) { room.wall->SetActive(false); }, "", 0},
      {"the wall destroyed", [](Room& room) { Object::DestroyImmediate(room.wall); }, "", 0},
      {"the wall put on Ignore Raycast",
       [](Room& room) { room.wall->SetLayer(LayerMask::NameToLayer("Ignore Raycast")); }, "", 0},
      {"the wall made a trigger", [&](Room& room) { wallBox(room)->isTrigger = true; }, "", 0},
      {"a box added in front", [&](Room&) { box("Front", {1.5f, 0, 1}, {1, 1, 1}); }, "Front", 0.5f},
      {"a box added far off, then moved in front",
       [&](Room&) {
         auto& front = box("Front", {50, 0, 1}, {1, 1, 1});
         // The box is first placed 50 units to the side, where the ray cannot meet it, so a hit
         // afterwards proves that the move was noticed.
         placeAll();
         front.transform().SetPosition({1.5f, 0, 1});
       },
       "Front", 0.5f},
      {"the ball grown into the ray, behind the wall", [&](Room& room) { ballShape(room)->radius = 3.0f; }, "Wall",
       4.5f},
      {"the ball grown into the ray, the wall gone",
       [&](Room& room) {
         // The wall has to go first, or its face at 4.5 would hide any change to the ball behind
         // it.
         Object::DestroyImmediate(room.wall);
         placeAll();
         // At 1.5 beside its centre a ball of radius 3 has its surface sqrt(9 - 2.25) = 2.598
         // before the centre, so the hit is at about 7.402.
         ballShape(room)->radius = 3.0f;
       },
       "Ball", 10.0f - std::sqrt(3.0f * 3.0f - 1.5f * 1.5f)},
      {"the ball's centre moved into the ray, the wall gone",
       [&](Room& room) {
         Object::DestroyImmediate(room.wall);
         placeAll();
         // The shift of 1.5 puts the ball's centre on the ray, which then meets it head on at 10 -
         // 1 = 9.
         ballShape(room)->center = {1.5f, 0, 0};
       },
       "Ball", 9.0f},
      {"the ball grown and moved in front",
       [&](Room& room) {
         ballShape(room)->radius = 3.0f;
         // The surface is now at 3.5 - 2.598 = 0.902, ahead of the wall's face at 4.5.
         room.ball->transform().SetPosition({0, 0, 3.5f});
       },
       "Ball", 3.5f - std::sqrt(3.0f * 3.0f - 1.5f * 1.5f)},
      {"a capsule lengthened into the ray, the wall gone",
       [&](Room& room) {
         Object::DestroyImmediate(room.wall);
         auto& post = GameObject::Create("Post").AddComponent<CapsuleCollider>();
         post.transform().SetPosition({0, 0, 3});
         post.direction = 0;
         post.radius = 0.5f;
         // A height of twice the radius leaves just a ball, which ends at x = 0.5 and is missed by
         // the ray.
         post.height = 1.0f;
         placeAll();
         // Now it reaches to x = 2, with the straight part ending at 2 - 0.5 = 1.5, right where
         // the ray passes. The surface there is a full radius before the axis, at 3 - 0.5 = 2.5.
         post.height = 4.0f;
       },
       "Post", 2.5f},
      {"a capsule turned along the ray onto it, the wall gone",
       [&](Room& room) {
         Object::DestroyImmediate(room.wall);
         auto& post = GameObject::Create("Post").AddComponent<CapsuleCollider>();
         // Lying along x at y = 3 it covers y from 2.5 to 3.5, above the ray at y = 0.
         post.transform().SetPosition({1.5f, 3, 3});
         post.direction = 0;
         post.radius = 0.5f;
         post.height = 8.0f;
         placeAll();
         // Standing along y it covers y from 3 - 4 = -1 to 7 and so crosses the ray, with its
         // surface at z = 2.5.
         post.direction = 1;
       },
       "Post", 2.5f},
      {"a mesh's triangle moved into the ray",
       [&](Room&) {
         auto& mesh = GameObject::Create("Sheet").AddComponent<MeshCollider>();
         mesh.vertices = std::vector<glm::vec3>{{20, -1, 1}, {22, -1, 1}, {20, 1, 1}};
         // The winding makes the triangle face -z, towards the start of the ray; a back face would
         // not be hit.
         mesh.triangles = std::vector<int>{0, 2, 1};
         placeAll();
         // Changes the points in place through Edit() where the first set was assigned, so this
         // way of writing must be noticed as well. The ray's point (1.5, 0) lies inside the new
         // triangle, whose slanted side runs along x + y = 2.
         mesh.vertices.Edit() = {{1, -1, 1}, {3, -1, 1}, {1, 1, 1}};
       },
       "Sheet", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case, gone at the end of the pass, so no change leaks into the next
    // one.
    Engine engine;
    Room room;
    room.wall = &box("Wall", {0, 0, 5}, {4, 4, 1});
    room.ball = &GameObject::Create("Ball");
    room.ball->transform().SetPosition({0, 0, 10});
    room.ball->AddComponent<SphereCollider>().radius = 1.0f;
    RaycastHit hit;
    const auto ignore = QueryTriggerInteraction::Ignore;
    const int mask = Physics::kDefaultRaycastLayers;
    // This cast must hit the unchanged wall before the change, otherwise the second cast would
    // have nothing outdated to get wrong.
    ASSERT_TRUE(Physics::Raycast(from, along, hit, Physics::kInfinity, mask, ignore));
    ASSERT_EQ(hit.collider->name(), "Wall");
    c.change(room);
    const bool got = Physics::Raycast(from, along, hit, Physics::kInfinity, mask, ignore);
    const auto all = Physics::RaycastAll(from, along, Physics::kInfinity, mask, ignore);
    EXPECT_EQ(got, !all.empty());
    if (std::string(c.expect).empty()) {
      EXPECT_FALSE(got) << "hit " << (got ? hit.collider->name() : "");
      continue;
    }
    // Records the failure and goes on to the next case, where an ASSERT would leave the whole
    // test. It also keeps the lines below from reading a hit that does not exist.
    if (!got || all.empty()) {
      ADD_FAILURE() << "no hit";
      continue;
    }
    EXPECT_EQ(hit.collider->name(), c.expect);
    EXPECT_FLOAT_EQ(hit.distance, c.distance);
    EXPECT_EQ(hit.collider, all.front().collider);
    // The worked distance is compared with a float tolerance, but the two queries must agree to
    // the last bit.
    EXPECT_EQ(hit.distance, all.front().distance);
    EXPECT_EQ(hit.point, all.front().point);
    EXPECT_EQ(hit.normal, all.front().normal);
  }
}

// A single-hit ray tests the nearest boxes first: equal distances must still go to the earlier
// collider, and a shape whose box starts nearer but whose hit lies farther must not win.
TEST(Queries, NearestBoxFirstKeepsTheNearestHitAndCreationOrderOnTies) {
  struct Shape {
    const char* name;
    glm::vec3 at;
    glm::vec3 size;  // a box's; a sphere's radius in x when `sphere`
    bool sphere;
  };
  // The two faces tie at 4.5 - 0.5 = 4 and 54 - 50 = 4, so only creation order can decide. In the
  // ball's case its bounds start at 3 - 1 = 2, ahead of the plate's face at 2.4, but 0.9 beside
  // its centre the surface is only reached at 3 - sqrt(1 - 0.81) = 2.564, so the plate must win.
  struct Case {
    const char* what;
    std::vector<Shape> shapes;  // in creation order
    const char* expect;
    float distance;
  };
  // Rays from the origin along z. A large box's widened box starts farther ahead of its face than a
  // small one's, so "Big" is met first in both layouts.
  const std::vector<Case> cases{
      {"the earlier of two faces at one distance",
       {{"Small", {0, 0, 4.5f}, {1, 1, 1}, false}, {"Big", {0, 0, 54}, {1, 1, 100}, false}}, "Small", 4.0f},
      {"the earlier of two faces at one distance, the other way round",
       {{"Big", {0, 0, 54}, {1, 1, 100}, false}, {"Small", {0, 0, 4.5f}, {1, 1, 1}, false}}, "Big", 4.0f},
      {"a ball whose box starts first but whose surface lies behind a box",
       {{"Ball", {0.9f, 0, 3}, {1, 0, 0}, true}, {"Plate", {0, 0, 2.5f}, {1, 1, 0.2f}, false}}, "Plate", 2.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    // Made strictly in list order, since that order is what settles a tie.
    for (const Shape& shape : c.shapes) {
      auto& o = GameObject::Create(shape.name);
      o.transform().SetPosition(shape.at);
      if (shape.sphere) {
        o.AddComponent<SphereCollider>().radius = shape.size.x;
      } else {
        o.AddComponent<BoxCollider>().size = shape.size;
      }
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->name(), c.expect);
    EXPECT_FLOAT_EQ(hit.distance, c.distance);
    // Ties have to come out the same way in the sorted list, whose first entry must be the very
    // same collider.
    const auto all = Physics::RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(hit.collider, all.front().collider);
    EXPECT_EQ(hit.distance, all.front().distance);
  }
}

// A crowd of turned, scaled and overlapping shapes and a fan of rays of every length: each
// single-hit ray is the nearest of every hit, to the bit.
TEST(Queries, SingleHitIsTheNearestOfAllHitsInACrowd) {
  Engine engine;
  // A fixed seed gives the same crowd on each run with a given standard library, so a failing ray
  // number can be looked at again.
  std::mt19937 random(29);
  std::uniform_real_distribution<float> spread(-3.0f, 3.0f);
  std::uniform_real_distribution<float> extent(0.2f, 1.5f);
  std::uniform_real_distribution<float> angle(0.0f, 180.0f);
  constexpr int kShapes = 24;
  for (int i = 0; i < kShapes; ++i) {
    auto& o = GameObject::Create("Shape" + std::to_string(i));
    // Draws inside braces are evaluated from left to right. As plain function arguments their
    // order would be open, and the scene could differ between compilers.
    o.transform().SetPosition({spread(random), spread(random), spread(random)});
    o.transform().SetEulerAngles({angle(random), angle(random), angle(random)});
    o.transform().SetLocalScale({extent(random), extent(random), extent(random)});
    // Eight shapes of each kind out of the 24.
    switch (i % 3) {
      case 0: o.AddComponent<BoxCollider>().size = {extent(random), extent(random), extent(random)}; break;
      case 1: o.AddComponent<SphereCollider>().radius = extent(random); break;
      default: {
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.radius = extent(random) * 0.5f;
        // Height runs from 0.6 to 4.5 and radius from 0.1 to 0.75, so a capsule may come out
        // shorter than twice its radius.
        capsule.height = extent(random) * 3.0f;
        // Capsules get i = 2, 5, 8 and so on, which makes this alternate between 0 and 1, the x
        // and the y axis.
        capsule.direction = i % 2;
        break;
      }
    }
  }
  constexpr int kRays = 300;
  const float reaches[] = {0.5f, 1.0f, 4.0f, Physics::kInfinity};
  int hits = 0;
  for (int r = 0; r < kRays; ++r) {
    // From anywhere in and around the crowd towards a point in it.
    const glm::vec3 from{spread(random) * 1.5f, spread(random) * 1.5f, spread(random) * 1.5f};
    // Left unnormalised, so directions of many lengths are tried as well.
    const glm::vec3 along = glm::vec3{spread(random), spread(random), spread(random)} - from;
    // The four reaches take turns, 75 rays each, so some rays stop short inside the crowd.
    const float reach = reaches[r % 4];
    SCOPED_TRACE("ray " + std::to_string(r));
    RaycastHit hit;
    const bool got = Physics::Raycast(from, along, hit, reach);
    const auto all = Physics::RaycastAll(from, along, reach);
    // Ends the test at the first disagreement, because the comparisons below need both a hit and a
    // list that is not empty.
    ASSERT_EQ(got, !all.empty());
    if (!got) continue;
    ++hits;
    EXPECT_EQ(hit.collider, all.front().collider);
    EXPECT_EQ(hit.distance, all.front().distance);
    EXPECT_EQ(hit.point, all.front().point);
    EXPECT_EQ(hit.normal, all.front().normal);
  }
  // Two queries that found nothing would agree on every ray, so more than 100 of the 300 must hit
  // for the comparison to mean something.
  EXPECT_GT(hits, kRays / 3) << "the crowd is dense enough to be hit often";
}

// A caller may cast from its last hit into that same hit, as a bouncing beam does: the cast reads
// its origin and direction before it writes, and a miss leaves the hit as it was.
TEST(Queries, ARayCastFromItsOwnHitReadsItBeforeWriting) {
  Engine engine;
  auto& near = GameObject::Create("Near");
  near.transform().SetPosition({0, 0, 2});
  near.AddComponent<BoxCollider>().size = {4, 4, 1};
  auto& far = GameObject::Create("Far");
  far.transform().SetPosition({0, 0, -3});
  far.AddComponent<BoxCollider>().size = {4, 4, 1};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  ASSERT_EQ(hit.collider->name(), "Near");
  // From the near face (z = 1.5) along its normal, both read from the hit: the far face at z = -2.5.
  const RaycastHit first = hit;
  // The point and normal passed in are parts of the same object that receives the result. Writing
  // the new point before the direction was read would bend the ray. The distance is 1.5 + 2.5 = 4.
  ASSERT_TRUE(Physics::Raycast(hit.point, hit.normal, hit));
  EXPECT_EQ(hit.collider->name(), "Far");
  EXPECT_FLOAT_EQ(hit.distance, 4.0f);
  RaycastHit fresh;
  // The same ray with separate input and output, so exact equality shows that sharing one object
  // changed nothing.
  ASSERT_TRUE(Physics::Raycast(first.point, first.normal, fresh));
  EXPECT_EQ(hit.point, fresh.point);
  EXPECT_EQ(hit.normal, fresh.normal);
  EXPECT_EQ(hit.distance, fresh.distance);
  // Along the far face's normal with half a unit of reach: nothing, and the hit stays.
  EXPECT_FALSE(Physics::Raycast(hit.point, hit.normal, hit, 0.5f));
  EXPECT_EQ(hit.collider, fresh.collider);
  EXPECT_EQ(hit.point, fresh.point);
  EXPECT_EQ(hit.distance, fresh.distance);
}

// The part sits at 5 + 1 = 6 in the world, so its surface is met at 5.5. The hit's collider is the
// child, but its transform is that of the object holding the body.
TEST(Queries, HitNamesTheBodyTransformForAChildCollider) {
  Engine engine;
  auto& body = GameObject::Create("Body");
  body.transform().SetPosition({0, 0, 5});
  body.AddComponent<Rigidbody>().SetKinematic(true);
  auto& part = GameObject::Create("Part", &body.transform());
  part.transform().SetLocalPosition({0, 0, 1});
  part.AddComponent<SphereCollider>().radius = 0.5f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->name(), "Part");
  EXPECT_EQ(hit.rigidbody, body.GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform, &body.transform());
  EXPECT_FLOAT_EQ(hit.distance, 5.5f);
}

// A collider's body is the nearest live rigidbody up its parents, asked again after each change.
TEST(Queries, AttachedBodyIsTheNearestLiveOneAboveAndFollowsChanges) {
  struct Case {
    const char* name;
    // More than one entry puts bodies on several levels, added in the order given.
    std::vector<const char*> bodies;  // objects given a rigidbody, in order
    const char* destroyed;            // whose rigidbody is then destroyed at once, or null
    const char* expected;             // the object whose rigidbody is attached, or null
  };
  const Case cases[] = {
      {"none", {}, nullptr, nullptr},
      {"on the collider's own object", {"Part"}, nullptr, "Part"},
      {"two levels up", {"Grand"}, nullptr, "Grand"},
      {"the nearer of two", {"Grand", "Parent"}, nullptr, "Parent"},
      {"a destroyed one is passed over", {"Grand", "Parent"}, "Parent", "Grand"},
      {"the only one destroyed", {"Part"}, "Part", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine and a new chain of Grand, Parent and Part for every case.
    Engine engine;
    auto& grand = GameObject::Create("Grand");
    auto& parent = GameObject::Create("Parent", &grand.transform());
    auto& part = GameObject::Create("Part", &parent.transform());
    auto& collider = part.AddComponent<SphereCollider>();
    // Asked while no body exists, so that a remembered answer of none would be caught by the
    // checks after the change.
    ASSERT_EQ(collider.attachedRigidbody(), nullptr);
    // Any name other than the first two means Part.
    const auto object = [&](const std::string& name) {
      return name == "Grand" ? &grand : name == "Parent" ? &parent : &part;
    };
    for (const char* owner : c.bodies) object(owner)->AddComponent<Rigidbody>();
    // Removes just the component; the object stays in the chain and the search has to go on past
    // it.
    if (c.destroyed) Object::DestroyImmediate(object(c.destroyed)->GetComponent<Rigidbody>());
    Rigidbody* expected = c.expected ? object(c.expected)->GetComponent<Rigidbody>() : nullptr;
    EXPECT_EQ(collider.attachedRigidbody(), expected);
    // The collider's answer must also match the general component search up the parents.
    EXPECT_EQ(collider.attachedRigidbody(), part.GetComponentInParent<Rigidbody>());
  }
}

// Queries made in an engine started inside another see only its world, and the outer engine's
// queries see its own again once the inner one has gone.
TEST(Queries, EachEngineQueriesItsOwnWorld) {
  // The wall's face at 4.5 is well within the reach of 10, so the miss in the inner engine comes
  // from the separate world and not from the distance.
  Engine outer;
  auto& wall = GameObject::Create("Wall");
  wall.transform().SetPosition({0, 0, 5});
  wall.AddComponent<BoxCollider>();
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10.0f));
  {
    // Takes over as the current engine until the closing brace, so Near is made in its world and
    // goes with it.
    Engine inner;
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10.0f));
    auto& near = GameObject::Create("Near");
    near.transform().SetPosition({0, 0, 2});
    near.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Near");
  }
  RaycastHit hit;
  // Near's face at 1.5 would be the closer hit if anything of the inner world had been left
  // behind.
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit, 10.0f));
  EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST(Queries, ScaledRotatedShapesAndCapsuleAndMesh) {
  Engine engine;
  struct Case {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    float distance;
    glm::vec3 normal;
  };
  // A box scaled 2x along x, turned 90° about y: its x extent now lies along z.
  auto& box = GameObject::Create("Box");
  box.transform().SetPosition({0, 0, 10});
  box.transform().SetLocalScale({2, 1, 1});
  // The doubled extent now points along z, so the front face is at 10 - 1 = 9 and not at 9.5.
  box.transform().SetEulerAngles({0, 90, 0});
  box.AddComponent<BoxCollider>();
  // A capsule along x, 4 long, radius 0.5, at y = 10.
  auto& capsule = GameObject::Create("Capsule");
  capsule.transform().SetPosition({0, 10, 0});
  auto& cap = capsule.AddComponent<CapsuleCollider>();
  cap.direction = 0;
  // The height includes both caps: the capsule spans x from -2 to 2, and its straight part from
  // -1.5 to 1.5. The ray at x = 1 therefore meets the straight side at 10 - 0.5 = 9.5, and the one
  // from x = -10 meets the cap after 8.
  cap.height = 4;
  // One triangle facing -z at x = 10 (counter-clockwise seen from -z).
  auto& tri = GameObject::Create("Tri");
  tri.transform().SetPosition({10, 0, 0});
  auto& mesh = tri.AddComponent<MeshCollider>();
  mesh.vertices = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
  mesh.triangles = {0, 1, 2};

  const std::vector<Case> cases{
      {"scaled box along its long side", {0, 0, 0}, {0, 0, 1}, 9.0f, {0, 0, -1}},
      {"capsule side", {1, 0, 0.0f}, {0, 1, 0}, 9.5f, {0, -1, 0}},
      {"capsule cap end", {-10, 10, 0}, {1, 0, 0}, 8.0f, {-1, 0, 0}},
      {"mesh front face", {10, 0, -5}, {0, 0, 1}, 5.0f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit)) << c.what;
    // Compared within a small tolerance, since the quarter turn brings rounding into the box's
    // faces.
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.what;
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-5f) << c.what;
  }
  RaycastHit hit;
  // The same triangle from the other side is missed: a mesh is hit only on the face its winding
  // turns outwards.
  EXPECT_FALSE(Physics::Raycast({10, 0, 5}, {0, 0, -1}, hit)) << "mesh back face";
  EXPECT_FALSE(Physics::Raycast({5, 10, 5}, {0, 0, 1}, hit)) << "past the capsule";
  ASSERT_TRUE(Physics::Raycast({10, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.triangleIndex, 0);
  // The three weights of a point in a triangle add up to 1, whichever corner each belongs to.
  EXPECT_NEAR(hit.barycentricCoordinate.x + hit.barycentricCoordinate.y + hit.barycentricCoordinate.z, 1.0f, 1e-6f);
}

// Needs no Engine: the layer names can be looked up without one.
TEST(Layers, NamesMasksAndUnknowns) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("Corpse")), "Corpse");
  // The unknown name must add no bit. Its index is -1, which could not be used as a shift.
  const int mask = LayerMask::GetMask("BlackLight", "Obstacle", "Nope");
  EXPECT_EQ(mask, (1 << LayerMask::NameToLayer("BlackLight")) | (1 << LayerMask::NameToLayer("Obstacle")));
  // The default mask leaves out just the layer meant to be skipped and still holds a named one
  // such as CursorArrow.
  EXPECT_FALSE(LayerMask::Contains(Physics::kDefaultRaycastLayers, LayerMask::NameToLayer("Ignore Raycast")));
  EXPECT_TRUE(LayerMask::Contains(Physics::kDefaultRaycastLayers, LayerMask::NameToLayer("CursorArrow")));
}

TEST(Queries, OverlapSphereFindsShapesWithinReachInCreationOrder) {
  Engine engine;
  auto make = [](const char* name, glm::vec3 at) -> GameObject& {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<SphereCollider>().radius = 0.25f;
    return o;
  };
  // What counts is the distance to the surface, not to the centre: 0.6 - 0.25 = 0.35 is within the
  // reach of 0.5, and 0.8 - 0.25 = 0.55 is not. The third ball at 0.75 - 0.25 = 0.5 just touches
  // and is included.
  make("Near", {0.6f, 0, 0});
  make("Far", {0.8f, 0, 0});
  make("Touching", {0, 0.75f, 0});
  std::vector<std::string> names;
  for (Collider* c : Physics::OverlapSphere(glm::vec3(0), 0.5f)) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Touching"}));
}

}  // namespace
}  // namespace engine
