#pragma once
// A camera: the projection between world space, its viewport and the screen.
//
// The camera looks along its transform's forward (+Z) with up +Y; its position and rotation
// place the view, its scale does not. View coordinates: x right, y up, z the depth in world
// units in front of the camera (negative behind it).
// Viewport coordinates run from (0, 0) at the lower-left to (1, 1) at the upper-right of the
// camera's own part of the screen (`rect`), z the depth. Screen coordinates are pixels with
// the origin at the lower-left of the screen (engine/input/Screen.h), z the depth.
// Perspective: a point at depth d is scaled by 1 / d, so a point in the camera's plane
// (d = 0) has no finite projection; one behind the camera projects mirrored with a negative
// depth. Orthographic: `orthographicSize` is half the view's height in world units.
//
// Cameras draw nothing here (the engine is headless); a front-end reads them. A camera with a
// target texture projects over that texture's pixels instead of the screen's, and Render()
// records a render into it (engine/render/RenderTexture.h).
#include <memory>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Ray.h"
#include "engine/input/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;

class Camera : public Behaviour {
 public:
  ENGINE_CLONEABLE(Camera)
  Camera() = default;
  Camera(const Camera&) = default;

  /// The tag of the scene's main camera.
  static constexpr std::string_view kMainCameraTag = "MainCamera";
  /// The tag of the camera that draws the user interface.
  static constexpr std::string_view kUiCameraTag = "UICamera";

  bool orthographic = false;
  /// Vertical field of view, degrees (perspective).
  float fieldOfView = 60.0f;
  /// Half the view's height, world units (orthographic).
  float orthographicSize = 5.0f;
  /// World units in front of the camera; rays start on the near plane.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// The camera's part of the screen, in fractions of the screen (0 to 1); clipped to it.
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  /// Draw order: higher draws later, on top.
  float depth = 0.0f;
  /// The layers it draws: bit i for layer i (engine/physics/Layers.h); every layer by default.
  int cullingMask = ~0;
  /// Where Render() draws; null: the screen. Shared by the copies of the camera.
  std::shared_ptr<RenderTexture> targetTexture;

  /// Draws the camera once into its target texture, enabled or not: the texture records this
  /// camera, the frame and its view now. Without a target texture it logs an error and records
  /// nothing (there is no screen to draw to on demand).
  void Render();

  /// `rect` in pixels of the screen (of the target texture when there is one), clipped to it.
  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  /// Width over height of the pixel rectangle; 1 when it has no height.
  float aspect() const;

  /// World to view coordinates (position and rotation only).
  glm::mat4 worldToCameraMatrix() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  /// z is the depth in front of the camera.
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  /// z is the depth in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  /// From the near plane through the screen point (its z is ignored), unit direction.
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;

  /// Makes this an orthographic full-screen camera whose world space is screen pixels, as
  /// under a root canvas: it looks along +Z from `distance` units before the screen's plane
  /// z = 0, so a world point (x, y, 0) shows at screen pixel (x, y). Call again after the
  /// screen's resolution changes.
  void MatchScreenPixels(float distance = 100.0f);

  /// The first enabled camera on an active object tagged "MainCamera", in the order objects
  /// are found by tag; null when there is none. Looked up at every call.
  static Camera* main();
  /// The camera component (enabled or not) of the first active object with the tag that has
  /// one; null when there is none.
  static Camera* FindWithTag(std::string_view tag);
  /// `FindWithTag("UICamera")`.
  static Camera* ui() { return FindWithTag(kUiCameraTag); }
  /// Every enabled camera on an active object in the loaded scenes, by depth, then in the
  /// order the engine lists them.
  static std::vector<Camera*> allCameras();

 protected:
  detail::ComponentList ListedIn() const override { return detail::ComponentList::Cameras; }

 private:
  glm::vec3 ViewToViewport(const glm::vec3& view) const;
  glm::vec3 ViewportToView(const glm::vec3& viewport) const;
};

}  // namespace engine
