/*
 * Checks how a Camera converts points between the world, its viewport (0 to 1 across its part of
 * the screen) and screen pixels, how it builds rays, and how cameras are found by tag and sorted
 * by depth. Each test makes an Engine first and then cameras on objects of their own. Expected
 * values are worked out from simple set-ups, such as a 90 degree view, and compared with a small
 * tolerance. The conversions read the camera's transform and the screen size when called, so no
 * frame has to be stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace camera_test {

constexpr float kEps = 1e-3f;
// These must equal the engine's initial screen size, since all but one of the tests use it without
// setting a resolution.
constexpr int kScreenW = 1080, kScreenH = 1920;

void ExpectNear(glm::vec3 got, glm::vec3 want, float eps = kEps) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// With the default tag the camera is not found as the main camera, so tests that need the lookup
// pass a tag.
Camera& MakeCamera(const char* name = "Camera", const char* tag = "Untagged") {
  auto& go = GameObject::Create(name);
  go.SetTag(tag);
  return go.AddComponent<Camera>();
}

// A perspective camera with a 90 degree view: tan(45) = 1, so at depth d the view spans
// d up and down, d × aspect left and right.
struct ProjectionCase {
  const char* label;
  bool orthographic;
  glm::vec3 cameraPosition;
  glm::vec3 cameraEuler;
  glm::vec3 world;
  // z is the distance in front of the camera along its view, not a 0 to 1 value; it is negative
  // for a point behind.
  glm::vec3 viewport;
  friend void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.label; }
};

constexpr float kAspect = static_cast<float>(kScreenW) / kScreenH;
constexpr float kOrthoSize = 5.0f;

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, MapsWorldToViewportAndScreenAndBack) {
  Engine engine;
  const auto& c = GetParam();
  Camera& cam = MakeCamera();
  cam.orthographic = c.orthographic;
  cam.fieldOfView = 90.0f;
  cam.orthographicSize = kOrthoSize;
  cam.transform().SetPosition(c.cameraPosition);
  cam.transform().SetEulerAngles(c.cameraEuler);

  ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport);
  const glm::vec3 screen{c.viewport.x * kScreenW, c.viewport.y * kScreenH, c.viewport.z};
  // Scaling to pixels enlarges rounding errors by up to 1920, hence the wider tolerance of half a
  // pixel.
  ExpectNear(cam.WorldToScreenPoint(c.world), screen, 0.5f);
  // The way back works because the viewport point keeps its depth in z; x and y alone would name a
  // whole line of world points.
  ExpectNear(cam.ViewportToWorldPoint(c.viewport), c.world);
  ExpectNear(cam.ScreenToWorldPoint(screen), c.world);
}

// The point behind the camera is divided by its negative depth and so comes out mirrored: (1, 1,
// -1) lies up and right, yet gets y = 0.5 - 0.5 = 0 and x = 0.5 - 0.889 = -0.389. The conversion
// back must undo this as well.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraProjection,
    ::testing::Values(
        ProjectionCase{"PerspCentre", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}},
        ProjectionCase{"PerspTopRight", false, {0, 0, -10}, {0, 0, 0}, {10 * kAspect, 10, 0}, {1, 1, 10}},
        ProjectionCase{"PerspLowerLeftNear", false, {0, 0, 0}, {0, 0, 0}, {-2 * kAspect, -2, 2}, {0, 0, 2}},
        ProjectionCase{"PerspBehind", false, {0, 0, 0}, {0, 0, 0}, {1, 1, -1}, {0.5f - 0.5f / kAspect, 0, -1}},
        // Turned 90 degrees about Y: forward is +X, right is -Z.
        ProjectionCase{"PerspTurned", false, {0, 0, 0}, {0, 90, 0}, {4, 4, 0}, {0.5f, 1, 4}},
        ProjectionCase{"OrthoCentre", true, {3, 2, -10}, {0, 0, 0}, {3, 2, 5}, {0.5f, 0.5f, 15}},
        ProjectionCase{"OrthoCorner", true, {0, 0, 0}, {0, 0, 0}, {kOrthoSize * kAspect, -kOrthoSize, 1}, {1, 0, 1}}));

TEST(Camera, ViewportIsTheCamerasOwnPartOfTheScreen) {
  Engine engine;
  Camera& cam = MakeCamera();
  cam.rect = Rect(0.5f, 0.25f, 0.5f, 0.5f);
  const Rect px = cam.pixelRect();
  EXPECT_EQ(px, Rect(kScreenW / 2.0f, kScreenH / 4.0f, kScreenW / 2.0f, kScreenH / 2.0f));
  // Half the width by half the height, 540 by 960 pixels, has the same ratio as the full screen.
  EXPECT_FLOAT_EQ(cam.aspect(), static_cast<float>(kScreenW) / kScreenH);
  ExpectNear(cam.ViewportToScreenPoint({0, 0, 3}), {px.x, px.y, 3});
  ExpectNear(cam.ViewportToScreenPoint({1, 1, 3}), {px.xMax(), px.yMax(), 3});
  ExpectNear(cam.ScreenToViewportPoint({px.center().x, px.center().y, 7}), {0.5f, 0.5f, 7});

  // Parts outside the screen are clipped away.
  cam.rect = Rect(0.75f, -0.5f, 1.0f, 1.0f);
  // In x the rectangle would run from 0.75 to 1.75 and is cut at 1; in y it runs from -0.5 to 0.5
  // and is cut at 0. What is left is 270 by 960 pixels.
  EXPECT_EQ(cam.pixelRect(), Rect(kScreenW * 0.75f, 0, kScreenW * 0.25f, kScreenH * 0.5f));
}

TEST(Camera, RaysStartOnTheNearPlane) {
  Engine engine;
  Camera& cam = MakeCamera();
  cam.fieldOfView = 90.0f;
  cam.nearClipPlane = 0.5f;
  cam.transform().SetPosition({1, 2, 3});

  // The z of 99 must not matter: the ray starts at the near plane, 0.5 in front of the camera's z
  // of 3.
  const Ray centre = cam.ScreenPointToRay({kScreenW / 2.0f, kScreenH / 2.0f, 99});
  ExpectNear(centre.origin, {1, 2, 3.5f});
  ExpectNear(centre.direction, {0, 0, 1});

  // Top edge of a 90 degree view: 45 degrees up.
  const Ray top = cam.ViewportPointToRay({0.5f, 1, 0});
  // At depth 0.5 the 90 degree view reaches 0.5 up, so the origin lies at y = 2.5 and not at the
  // camera's own position.
  ExpectNear(top.origin, {1, 2.5f, 3.5f});
  ExpectNear(top.direction, glm::normalize(glm::vec3(0, 1, 1)));

  cam.orthographic = true;
  const Ray ortho = cam.ViewportPointToRay({1, 0.5f, 0});
  // In an orthographic view the viewport point shifts the origin sideways while the direction
  // remains the camera's forward.
  ExpectNear(ortho.origin, {1 + cam.orthographicSize * cam.aspect(), 2, 3.5f});
  ExpectNear(ortho.direction, {0, 0, 1});
}

TEST(Camera, MatchScreenPixelsAgreesWithARootCanvas) {
  Engine engine;
  Screen::SetResolution(800, 600);
  Camera& cam = MakeCamera("UI", "UICamera");
  // Comes after the resolution is set, as the camera is fitted to the screen's pixels: one world
  // unit becomes one pixel, with the world's origin at the lower left corner.
  cam.MatchScreenPixels();
  Canvas& canvas = testing::UiObject::MakeCanvas("Canvas");
  auto& child = testing::UiObject("Coin", &canvas.transform()).At({100, -50}).Size({10, 10}).object();
  // No frame is stepped here, so the canvas is placed by hand before the child's position is read.
  // The child then sits at its offset from the screen's centre, (400, 300).
  canvas.UpdatePlacement();

  const glm::vec3 screen = cam.WorldToScreenPoint(child.transform().position());
  EXPECT_NEAR(screen.x, 400 + 100, kEps);
  EXPECT_NEAR(screen.y, 300 - 50, kEps);
  ExpectNear(cam.ScreenToWorldPoint({12, 34, 100}), {12, 34, 0});
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& disabled = MakeCamera("Off", "MainCamera");
  disabled.SetEnabled(false);
  MakeCamera("Other");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& second = MakeCamera("Second", "MainCamera");
  EXPECT_EQ(Camera::main(), &second);
  // An inactive object rules its camera out just as a disabled component does, and "Off" is still
  // disabled, so no main camera remains.
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, FindWithTagSkipsObjectsWithoutACamera) {
  Engine engine;
  GameObject::Create("Marker").SetTag("UICamera");
  EXPECT_EQ(Camera::ui(), nullptr);
  Camera& ui = MakeCamera("UI", "UICamera");
  ui.SetEnabled(false);
  // Unlike the main camera lookup, this one also returns a disabled camera; the tagged "Marker" is
  // passed over because it has none.
  EXPECT_EQ(Camera::ui(), &ui);
  EXPECT_EQ(Camera::FindWithTag("MainCamera"), nullptr);
}

TEST(Camera, AllCamerasAreOrderedByDepth) {
  Engine engine;
  Camera& a = MakeCamera("A");
  Camera& b = MakeCamera("B");
  Camera& c = MakeCamera("C");
  Camera& off = MakeCamera("Off");
  a.depth = 1;
  b.depth = -1;
  c.depth = 1;
  off.SetEnabled(false);
  // Lowest depth first. A and C share depth 1 and keep the order in which they were created; the
  // disabled camera is left out.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a, &c}));
}

}  // namespace camera_test
}  // namespace engine
