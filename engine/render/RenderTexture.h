#pragma once
// Rendering a camera on demand into a render target, and reading the target back into a
// texture. Nothing draws headless: a target remembers which camera drew it, from where, in which
// frame and at what time, and the texture read from it keeps that view, so whoever shows the
// texture can show what the camera saw.
#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Texture2D.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;

/// One drawing of a camera: the camera, its pose and lens then, and when.
struct RenderedView {
  Ref<Camera> camera;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  /// The frame count and scaled time (µs) when it was drawn.
  std::int64_t frame = -1;
  std::int64_t timeUs = 0;
};

class RenderTexture {
 public:
  /// Sizes below 1 are taken as 1.
  RenderTexture(int width, int height, int depth = 24);

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  /// The last drawing into it; null before the first.
  const std::shared_ptr<const RenderedView>& view() const { return view_; }

  /// Draws `camera` into this target now, whether the camera is enabled or not.
  void Render(Camera& camera);
  /// A texture of the target's size holding its last drawing (none before the first), named
  /// after the camera.
  Texture2D ReadPixels() const;

 private:
  int width_;
  int height_;
  int depth_;
  std::shared_ptr<const RenderedView> view_;
};

}  // namespace engine
