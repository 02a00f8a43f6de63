/*
 * Pins down the numeric behaviour of the vector, transform, camera, rectangle and scroll helpers,
 * edge cases included. The plain vector and rectangle checks need no engine, while those that
 * touch the screen, random numbers or scene objects construct one first. Where a test depends on
 * canvas geometry, UpdatePlacement runs before positions are read. Several expectations are taken
 * from the engine's own projection or random stream, so a helper is compared with the engine and
 * not with a copied constant.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/errors.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "template/core/extensions/CameraExtensions.h"
#include "template/core/extensions/RectTransformExtensions.h"
#include "template/core/extensions/TransformExtensions.h"
#include "template/core/extensions/VectorExtensions.h"

namespace Corvane {
namespace geometry_extensions_test {

using engine::GameObject;
using engine::testing::UiObject;

constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 got, glm::vec3 want, float eps = kEps) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

TEST(Vector2Extensions, AnglesAndRotation) {
  // Angles are in degrees, but not in one uniform range: straight down gives 270 while {1, -1}
  // gives -45. The zero vector gives 180, and so does an x as small as 0.000001. Callers that
  // compare angles must allow for this.
  const struct {
    glm::vec2 v;
    float angle;
  } angles[] = {{{1, 0}, 0},    {{0, 1}, 90},   {{-1, 0}, 180}, {{0, -1}, 270},
                {{0, 0}, 180},  {{1, 1}, 45},   {{-1, 1}, 135}, {{1, -1}, -45}, {{0.000001f, 0}, 180}};
  for (const auto& c : angles) EXPECT_NEAR(Vector2Extensions::ToAngle(c.v), c.angle, kEps) << c.v.x << "," << c.v.y;
  // The result is the second vector's angle minus the first's, with no wrapping: 270 - 0 one way
  // and 0 - 270 the other.
  EXPECT_NEAR(Vector2Extensions::AngleTo({1, 0}, {0, -1}), 270, kEps);
  EXPECT_NEAR(Vector2Extensions::AngleTo({0, -1}, {1, 0}), -270, kEps);

  const struct {
    glm::vec2 v;
    float degrees;
    // Positive degrees turn counter-clockwise, from +X towards +Y, and the length is kept.
    glm::vec2 want;
  } turns[] = {{{1, 0}, 90, {0, 1}}, {{1, 0}, -90, {0, -1}}, {{2, 0}, 180, {-2, 0}}, {{1, 1}, 0, {1, 1}}};
  for (const auto& c : turns) {
    const glm::vec2 got = Vector2Extensions::Rotate(c.v, c.degrees);
    EXPECT_NEAR(got.x, c.want.x, kEps);
    EXPECT_NEAR(got.y, c.want.y, kEps);
  }
}

TEST(Vector2Extensions, SwizzlesAndScreenCentimetres) {
  engine::Engine engine;
  EXPECT_EQ(Vector2Extensions::xy0({1, 2}), glm::vec3(1, 2, 0));
  EXPECT_EQ(Vector2Extensions::x0y({1, 2}), glm::vec3(1, 0, 2));
  EXPECT_EQ(Vector2Extensions::Abs({-1, 2}), glm::vec2(1, 2));
  engine::Screen::SetDpi(254);  // 100 pixels a centimetre
  // An inch is 2.54 cm, so 254 dots per inch make 100 pixels per centimetre. The offset {1, -0.5}
  // cm becomes {100, -50} pixels, and 20 - 50 gives -30, which is not clamped to the screen.
  const glm::vec2 moved = Vector2Extensions::AddScreenSpaceCm({10, 20}, {1, -0.5f});
  EXPECT_NEAR(moved.x, 110, kEps);
  EXPECT_NEAR(moved.y, -30, kEps);
}

TEST(Vector3Extensions, SwizzlesRoundingAndNearness) {
  const glm::vec3 v{1, 2, 3};
  EXPECT_EQ(Vector3Extensions::xy(v), glm::vec2(1, 2));
  EXPECT_EQ(Vector3Extensions::xz(v), glm::vec2(1, 3));
  EXPECT_EQ(Vector3Extensions::yz(v), glm::vec2(2, 3));
  EXPECT_EQ(Vector3Extensions::zy(v), glm::vec2(3, 2));
  EXPECT_EQ(Vector3Extensions::x0z(v), glm::vec3(1, 0, 3));
  EXPECT_EQ(Vector3Extensions::Abs({-1, 0, -3}), glm::vec3(1, 0, 3));

  // The default rounds towards minus infinity, so -2.5 becomes -3 and -0.2 becomes -1, where a
  // plain integer cast would give -2 and 0. The nearest mode sends halves to the even neighbour:
  // 2.5 becomes 2 and 3.5 becomes 4.
  const struct {
    glm::vec3 v;
    glm::ivec3 down, nearest;
  } rounding[] = {{{2.5f, -2.5f, 3.7f}, {2, -3, 3}, {2, -2, 4}}, {{3.5f, -0.2f, 0}, {3, -1, 0}, {4, 0, 0}}};
  for (const auto& c : rounding) {
    EXPECT_EQ(Vector3Extensions::ToInt(c.v), c.down);
    EXPECT_EQ(Vector3Extensions::ToInt(c.v, true), c.nearest);
  }

  // {3, 4, 0} lies exactly 5 away and the comparison is strict, so a distance equal to the
  // threshold does not count as near.
  EXPECT_FALSE(Vector3Extensions::Approximately({0, 0, 0}, {3, 4, 0}, 5));  // exactly at the threshold
  EXPECT_TRUE(Vector3Extensions::Approximately({0, 0, 0}, {3, 4, 0}, 5.001f));
}

TEST(Vector3Extensions, AnglesAndLines) {
  // Here points below the start give negative angles, down being -90 and not the 270 of the 2D
  // helper. Equal points give 0, and an offset purely in depth gives 90.
  const struct {
    glm::vec3 from, to;
    float angle;
  } angles[] = {{{0, 0, 0}, {0, -1, 0}, -90}, {{0, 0, 0}, {-1, 0, 0}, 180}, {{0, 0, 0}, {0, 1, 0}, 90},
                {{1, 1, 0}, {2, 2, 0}, 45},   {{0, 0, 0}, {0, 0, 0}, 0},    {{0, 0, 0}, {0, 0, 5}, 90}};
  for (const auto& c : angles) EXPECT_NEAR(Vector3Extensions::AngleTo(c.from, c.to), c.angle, kEps);

  const glm::vec3 p{3, 4, 0};
  EXPECT_NEAR(Vector3Extensions::DistanceToLine(p, {0, 0, 0}, {1, 0, 0}), 4, kEps);
  // This overload does not normalise the direction, so a direction of length 2 doubles the true
  // distance of 4. Pass a unit vector to get world units. The Ray overload on the next line gives
  // 4 for the same input because a ray holds a unit direction.
  EXPECT_NEAR(Vector3Extensions::DistanceToLine(p, {0, 0, 0}, {2, 0, 0}), 8, kEps);  // scaled by the length
  EXPECT_NEAR(Vector3Extensions::DistanceToLine(p, engine::Ray({0, 0, 0}, {2, 0, 0})), 4, kEps);
  // Length does not matter here: a direction of {5, 0, 0} still yields the true nearest point. A
  // zero direction, as in the next check, falls back to the line's starting point instead of
  // dividing by zero.
  ExpectNear(Vector3Extensions::NearestPointOnLine(p, {0, 1, 0}, {5, 0, 0}), {3, 1, 0});
  ExpectNear(Vector3Extensions::NearestPointOnLine(p, {7, 1, 0}, {0, 0, 0}), {7, 1, 0});
  ExpectNear(Vector3Extensions::NearestPointOnLine(p, engine::Ray({0, 0, 0}, {0, 1, 0})), {0, 4, 0});
}

TEST(Vector3Extensions, RandomCirclePointTakesOneSharedDraw) {
  engine::Engine engine;
  engine::Random::Seed(7);
  // Draws the value first and then reseeds, so that the helper receives the same number and its
  // result can be predicted.
  const float u = engine::Random::value();
  engine::Random::Seed(7);
  const glm::vec3 got = Vector3Extensions::GetRandomPositionOnCircle({1, 2, 3}, 2);
  // The draw is scaled to a full turn and converted to radians. Sine goes to x and cosine to y, so
  // angle 0 is at the top of the circle, and z stays that of the centre.
  const float a = u * 360.0f * 0.017453292f;
  ExpectNear(got, {1 + std::sin(a) * 2, 2 + std::cos(a) * 2, 3});
  // Establishes the second number of the stream. If the helper used none or more than one draw,
  // the value after it would not match and seeded sequences elsewhere would shift.
  engine::Random::Seed(7);
  (void)engine::Random::value();
  const float next = engine::Random::value();
  engine::Random::Seed(7);
  (void)Vector3Extensions::GetRandomPositionOnCircle({0, 0, 0}, 1);
  EXPECT_EQ(engine::Random::value(), next);
}

struct VisibilityCase {
  const char* label;
  glm::vec3 point;
  bool visible;
};

TEST(Vector3Extensions, VisibilityNeedsTheViewAndTheFront) {
  engine::Engine engine;
  auto& cam = GameObject::Create("Cam").AddComponent<engine::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 10;
  // Puts the test point exactly on the right border, which must count as visible, while 0.01
  // further out must not.
  const float halfWidth = 10 * cam.aspect();
  const VisibilityCase cases[] = {
      {"centre", {0, 0, 5}, true},           {"right edge", {halfWidth, 0, 5}, true},
      {"beyond the edge", {halfWidth + 0.01f, 0, 5}, false}, {"behind", {0, 0, -5}, false},
      {"in the camera's plane", {0, 0, 0}, false},           {"top edge", {0, 10, 1}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Vector3Extensions::IsVisibleToCamera(c.point, &cam), c.visible) << c.label;
  // A missing camera means not visible, so callers need no null check of their own.
  EXPECT_FALSE(Vector3Extensions::IsVisibleToCamera({0, 0, 5}, nullptr));

  // The same camera switches to perspective, where a point behind can project into the view. With
  // a 90 degree field, y 0.5 at depth -1 divides to -0.5 and lands at viewport height 0.25, so the
  // depth test has to reject it.
  cam.orthographic = false;
  cam.fieldOfView = 90;
  EXPECT_FALSE(Vector3Extensions::IsVisibleToCamera({0, 0.5f, -1}, &cam));  // mirrored inside 0..1 but behind
  EXPECT_TRUE(CameraExtensions::CanSee(cam, glm::vec3(0, 0.5f, 1)));
  EXPECT_FALSE(CameraExtensions::CanSee(cam, &cam.transform()));  // its own position has no depth
  // A missing transform is answered with false as well, without being dereferenced.
  EXPECT_FALSE(TransformExtensions::IsVisibleToCamera(nullptr, &cam));
}

TEST(TransformExtensions, PositionSettersKeepTheOtherCoordinates) {
  engine::Engine engine;
  auto& parent = GameObject::Create("P").transform();
  // The parent is offset so that a setter writing local instead of world coordinates would miss by
  // 100 in x.
  parent.SetPosition({100, 0, 0});
  auto& t = GameObject::Create("T", &parent).transform();
  t.SetPosition({1, 2, 3});
  const struct {
    const char* label;
    void (*apply)(engine::Transform&);
    glm::vec3 want;
  } cases[] = {
      {"SetX", [](engine::Transform& x) { TransformExtensions::SetX(x, 9); }, {9, 2, 3}},
      {"SetY", [](engine::Transform& x) { TransformExtensions::SetY(x, 9); }, {1, 9, 3}},
      {"SetZ", [](engine::Transform& x) { TransformExtensions::SetZ(x, 9); }, {1, 2, 9}},
      {"SetXY", [](engine::Transform& x) { TransformExtensions::SetXY(x, glm::vec2(7, 8)); }, {7, 8, 3}},
      {"SetXY2", [](engine::Transform& x) { TransformExtensions::SetXY(x, 7, 8); }, {7, 8, 3}},
      {"SetXZ", [](engine::Transform& x) { TransformExtensions::SetXZ(x, glm::vec2(7, 8)); }, {7, 2, 8}},
      {"SetXZ2", [](engine::Transform& x) { TransformExtensions::SetXZ(x, 7, 8); }, {7, 2, 8}},
      {"AddToPosition", [](engine::Transform& x) { TransformExtensions::AddToPosition(x, {1, 1, 1}); }, {2, 3, 4}},
  };
  for (const auto& c : cases) {
    // The transform is reused, so it returns to {1, 2, 3} before each setter; otherwise the
    // coordinates expected to stay put would be wrong.
    t.SetPosition({1, 2, 3});
    c.apply(t);
    ExpectNear(t.position(), c.want);
  }
}

TEST(TransformExtensions, PosesResetsNamesAndChildren) {
  engine::Engine engine;
  auto& root = GameObject::Create("Level").transform();
  root.SetPosition({10, 0, 0});
  auto& a = GameObject::Create("A", &root).transform();
  auto& b = GameObject::Create("B", &a).transform();
  a.SetLocalPosition({1, 2, 3});
  a.SetLocalEulerAngles({0, 90, 0});
  a.SetLocalScale({2, 2, 2});

  EXPECT_EQ(TransformExtensions::GetLongName(&root), "/Level");
  // The path runs from the root down with a slash before each name, and a null transform gives an
  // empty string.
  EXPECT_EQ(TransformExtensions::GetLongName(&b), "/Level/A/B");
  EXPECT_EQ(TransformExtensions::GetLongName(nullptr), "");
  // Direct children only: B sits under A and is not listed for the root.
  EXPECT_EQ(TransformExtensions::GetChildren(root), (std::vector<engine::Transform*>{&a}));

  const Pose world = TransformExtensions::Pose(a);
  // The world pose adds the root's offset of 10 to the local x of 1, while LocalPose reports the
  // local numbers unchanged.
  ExpectNear(world.position, {11, 2, 3});
  EXPECT_EQ(TransformExtensions::LocalPose(a).position, glm::vec3(1, 2, 3));

  // Passing false resets position and rotation but leaves the scale. The default call further down
  // resets the scale as well.
  TransformExtensions::ResetLocalTransformation(a, false);
  EXPECT_EQ(a.localPosition(), glm::vec3(0));
  EXPECT_EQ(a.localScale(), glm::vec3(2));
  ExpectNear(a.localEulerAngles(), {0, 0, 0});
  TransformExtensions::ResetLocalTransformation(a);
  EXPECT_EQ(a.localScale(), glm::vec3(1));
  a.SetLocalPosition({5, 5, 5});
  // This reset works in world space. To reach the world origin under a root at x = 10, the local x
  // has to become -10.
  TransformExtensions::ResetTransformation(a);
  ExpectNear(a.position(), {0, 0, 0});
  ExpectNear(a.localPosition(), {-10, 0, 0});

  TransformExtensions::SetLayer(root, 5);
  EXPECT_EQ(root.gameObject().layer(), 5);
  // Checked on the grandchild to show that the layer is passed down the whole hierarchy and not
  // just one level.
  EXPECT_EQ(b.gameObject().layer(), 5);
}

TEST(TransformExtensions, CenterOnChildrenLeavesTheChildrenInPlaceAndInOrder) {
  engine::Engine engine;
  auto& t = GameObject::Create("T").transform();
  auto& c1 = GameObject::Create("C1", &t).transform();
  auto& c2 = GameObject::Create("C2", &t).transform();
  auto& c3 = GameObject::Create("C3", &t).transform();
  c1.SetPosition({0, 0, 0});
  c2.SetPosition({3, 0, 0});
  c3.SetPosition({0, 6, 3});
  TransformExtensions::CenterOnChildren(t);
  // The new position is the average of the children: x is 3 / 3, y is 6 / 3 and z is 3 / 3. The
  // children must be put back afterwards, since moving a parent would otherwise carry them along.
  ExpectNear(t.position(), {1, 2, 1});
  ExpectNear(c2.position(), {3, 0, 0});
  EXPECT_EQ(TransformExtensions::GetChildren(t), (std::vector<engine::Transform*>{&c1, &c2, &c3}));

  auto& lone = GameObject::Create("Lone").transform();
  lone.SetPosition({4, 4, 4});
  // Without children there is no average to take, so the object stays where it is.
  TransformExtensions::CenterOnChildren(lone);
  ExpectNear(lone.position(), {4, 4, 4});
}

// An empty behaviour that gives the proximity search a type found on no other objects.
class Marker : public engine::Behaviour {};

TEST(TransformExtensions, ProximityIncludesTheEdgeAndItsOwnObject) {
  engine::Engine engine;
  auto& self = GameObject::Create("Self");
  auto& mine = self.AddComponent<Marker>();
  auto& atEdge = GameObject::Create("Edge").AddComponent<Marker>();
  // {3, 4, 0} is exactly 5 from the origin and is included. The next object, 0.1 deeper, is about
  // 5.001 away and is not.
  atEdge.transform().SetPosition({3, 4, 0});
  GameObject::Create("Far").AddComponent<Marker>().transform().SetPosition({3, 4, 0.1f});
  auto& hidden = GameObject::Create("Hidden").AddComponent<Marker>();
  // The hidden object sits at the origin, well within range, so its absence from the result is due
  // to being inactive.
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(TransformExtensions::GetObjectsWithinProximity<Marker>(self.transform(), 5),
            (std::vector<Marker*>{&mine, &atEdge}));
  // A radius of 0 still returns the searching object's own component, which callers must filter
  // out if they want only others.
  EXPECT_EQ(TransformExtensions::GetObjectsWithinProximity<Marker>(self.transform(), 0), (std::vector<Marker*>{&mine}));
}

TEST(TransformExtensions, RootCanvasPositionAndPrefabs) {
  engine::Engine engine;
  engine::Canvas& canvas = UiObject::MakeCanvas("Canvas");
  canvas.UpdatePlacement();
  auto& coin = UiObject("Coin", canvas).At({100, -50}).Size({10, 10}).object();
  ExpectNear(TransformExtensions::GetRootCanvasPosition(coin.transform()), {100, -50, 0});
  // An object with no canvas above it gets the zero vector and not an error.
  EXPECT_EQ(TransformExtensions::GetRootCanvasPosition(GameObject::Create("Loose").transform()), glm::vec3(0));
  // Objects made in code live in the start scene, which is in no build list.
  EXPECT_TRUE(TransformExtensions::IsPrefab(coin.transform()));
}

TEST(CameraExtensions, PlanePointsAnglesAndDepth) {
  engine::Engine engine;
  auto& cam = GameObject::Create("Main").AddComponent<engine::Camera>();
  cam.gameObject().SetTag("MainCamera");
  cam.fieldOfView = 90;
  cam.transform().SetPosition({0, 0, -10});

  // The angles are radians away from the viewing axis, so the middle of the viewport gives 0 on
  // both axes.
  const glm::vec2 centre = CameraExtensions::ViewportPointToAngle(cam, {0.5f, 0.5f});
  EXPECT_NEAR(centre.x, 0, kEps);
  EXPECT_NEAR(centre.y, 0, kEps);
  const glm::vec2 corner = CameraExtensions::ViewportPointToAngle(cam, {1, 1});
  EXPECT_NEAR(corner.y, 0.7853982f, kEps);  // half of 90 degrees
  // The horizontal half angle comes from the tangent: tan(45°) times the aspect ratio. Scaling the
  // angle itself by the aspect would be wrong except at small angles.
  EXPECT_NEAR(std::tan(corner.x), cam.aspect(), kEps);

  // The plane point agrees with the camera's own projection at that depth.
  const struct {
    glm::vec2 viewport;
    float depth;
  } cases[] = {{{0.5f, 0.5f}, 10}, {{1, 1}, 4}, {{0.25f, 0.75f}, 2}};
  for (const auto& c : cases) {
    const glm::vec3 want = cam.ViewportToWorldPoint({c.viewport.x, c.viewport.y, c.depth});
    ExpectNear(CameraExtensions::ViewportToWorldPlanePoint(cam, c.depth, c.viewport), want);
    // The same point goes in as pixels and must come back to the same world position. The extra
    // conversion costs float precision, hence the wider tolerance.
    ExpectNear(CameraExtensions::ScreenToWorldPlanePoint(cam, c.depth, glm::vec2(cam.ViewportToScreenPoint(
                                                                          {c.viewport.x, c.viewport.y, 0}))),
               want, 1e-3f);
  }
  // Depth is measured along the camera's forward axis alone: from z = -10 to z = 5 is 15, whatever
  // x and y are.
  EXPECT_NEAR(CameraExtensions::CameraToPointDepth(cam, {3, 3, 5}), 15, kEps);
  // Depth is taken in the camera's local space, so a z scale of 2 halves it to 7.5.
  cam.transform().SetLocalScale({1, 1, 2});
  EXPECT_NEAR(CameraExtensions::CameraToPointDepth(cam, {3, 3, 5}), 7.5f, kEps);
  // Works through the tangent as well: atan(2 * tan(45°)) is about 63.43 degrees, not 90.
  EXPECT_NEAR(CameraExtensions::AngleProportion(45, 2), 63.434948f, kEps);
}

TEST(CameraExtensions, WorldToScreenSpaceLandsOnTheOverlayCanvas) {
  engine::Engine engine;
  auto& cam = GameObject::Create("Main").AddComponent<engine::Camera>();
  cam.fieldOfView = 90;
  cam.transform().SetPosition({0, 0, -10});
  engine::Canvas& canvas = UiObject::MakeCanvas("Canvas");
  canvas.UpdatePlacement();
  const glm::vec3 world{2, 3, 0};
  const glm::vec3 screen = cam.WorldToScreenPoint(world);
  // For an overlay canvas a world position is a pixel position, so the result should equal the
  // projected screen point with its depth dropped to 0.
  ExpectNear(CameraExtensions::WorldToScreenSpace(cam, canvas, world), {screen.x, screen.y, 0}, 1e-2f);
}

TEST(RectExtensions, CollisionCountsTouchingEdges) {
  // Rectangles are x, y, width, height. The first pair shares the edge x = 2 and collides, a gap
  // of 0.01 does not, and full containment does. Each pair is tried in both orders because the
  // answer must not depend on which comes first.
  const struct {
    engine::Rect a, b;
    bool collide;
  } cases[] = {{{0, 0, 2, 2}, {2, 0, 2, 2}, true},     {{0, 0, 2, 2}, {2.01f, 0, 2, 2}, false},
               {{0, 0, 2, 2}, {0, -2, 2, 2}, true},    {{0, 0, 2, 2}, {0, 2.5f, 2, 2}, false},
               {{0, 0, 10, 10}, {1, 1, 1, 1}, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(RectExtensions::CollidesWith(c.a, c.b), c.collide);
    EXPECT_EQ(RectExtensions::CollidesWith(c.b, c.a), c.collide);
  }
}

TEST(RectTransformExtensions, BoundsInAnotherSpace) {
  engine::Engine engine;
  engine::Canvas& canvas = UiObject::MakeCanvas("Canvas");
  canvas.UpdatePlacement();
  auto& panel = UiObject("Panel", canvas).At({0, 0}).Size({400, 200}).object();
  auto& item = UiObject("Item", panel).At({50, 20}).Size({100, 40}).object();
  // The item's corners are expressed in the panel's space, so the centre equals the item's offset
  // of {50, 20}.
  const Bounds b = RectTransformExtensions::TransformBoundsTo(&engine::testing::RectOf(item), panel.transform());
  ExpectNear(b.center, {50, 20, 0});
  ExpectNear(b.size, {100, 40, 0});
  EXPECT_EQ(RectTransformExtensions::TransformBoundsTo(nullptr, panel.transform()), Bounds{});

  const engine::Rect simple = RectTransformExtensions::SimpleRect(engine::testing::RectOf(item));
  // x is the transform's world position as it stands, while the width and height are the
  // rectangle's own size.
  EXPECT_NEAR(simple.x, item.transform().position().x, kEps);
  EXPECT_FLOAT_EQ(simple.width, 100);
  EXPECT_FLOAT_EQ(simple.height, 40);
}

TEST(ScrollRectExtensions, CentresAnElementAndBoundsTheRange) {
  engine::Engine engine;
  engine::Canvas& canvas = UiObject::MakeCanvas("Canvas");
  auto& view = UiObject("View", canvas).Size({200, 200}).object();
  auto& content = UiObject("Content", view).Size({200, 1000}).object();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.content = &engine::testing::RectOf(content);
  scroll.horizontal = false;
  canvas.UpdatePlacement();

  // The content is 1000 high in a view of 200, which leaves 800 to scroll, so a distance of 400 is
  // 0.5. Across, both are 200 wide and nothing can scroll; the answer is then 0 instead of a
  // division by zero.
  EXPECT_FLOAT_EQ(ScrollRectExtensions::NormalizeScrollDistance(scroll, 1, 400), 0.5f);
  EXPECT_FLOAT_EQ(ScrollRectExtensions::NormalizeScrollDistance(scroll, 0, 400), 0);  // fits across
  // The axis is an index, 0 for horizontal and 1 for vertical, and any other value is refused with
  // an exception.
  EXPECT_THROW(ScrollRectExtensions::NormalizeScrollDistance(scroll, 3, 1), engine::ArgumentOutOfRangeException);

  auto& item = UiObject("Item", content).At({0, 200}).Size({100, 100}).object();
  const glm::vec2 before = scroll.normalizedPosition();
  const glm::vec2 to = ScrollRectExtensions::GetScrollToCenter(scroll, engine::testing::RectOf(item));
  // Horizontal scrolling is off, so that component must come back exactly as it was.
  EXPECT_FLOAT_EQ(to.x, before.x);
  // The item sits 200 above the content's middle, which is 200 / 800 = 0.25 of the scroll range.
  // The sum is clamped because a position outside 0 to 1 would scroll past the content's ends.
  EXPECT_NEAR(to.y, std::clamp(before.y + 200.0f / 800.0f, 0.0f, 1.0f), kEps);
  ScrollRectExtensions::ScrollToCenter(scroll, engine::testing::RectOf(item));
  // Confirms the outcome geometrically: after scrolling, the item's position in the view's own
  // space should be at its vertical centre, within half a unit.
  const glm::vec3 itemInView = view.transform().InverseTransformPoint(item.transform().position());
  EXPECT_NEAR(itemInView.y, 0, 0.5f);
}

}  // namespace geometry_extensions_test
}  // namespace Corvane
