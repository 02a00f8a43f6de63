#pragma once
// A render target: the texture a camera draws into when asked to (Camera::Render). The engine
// is headless, so what a render leaves is its record: which camera drew, in which frame, and the
// camera's view at that moment. A read-back (ReadPixels) copies that into a Texture2D, which a
// raw image shows; a front-end draws such a texture as that view, so a photo shows the scene
// that was photographed, from where it was taken.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Texture2D.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;

/// A camera's placement and lens as they were when it drew.
struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool orthographic = false;
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  friend bool operator==(const CameraView&, const CameraView&) = default;
};

/// One render into a target.
struct RenderRecord {
  /// Absent once that camera is destroyed; the view stays.
  Ref<Camera> camera;
  /// Time::frameCount when it drew.
  std::int64_t frame = 0;
  CameraView view;
};

class RenderTexture {
 public:
  /// Depth bits of the buffer, recorded only.
  static constexpr int kDefaultDepth = 24;

  /// A size below 1 throws ArgumentOutOfRangeException.
  RenderTexture(std::string name, int width, int height, int depth = kDefaultDepth);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }

  /// The last render into it; none before the first.
  const std::optional<RenderRecord>& lastRender() const { return last_; }
  /// Renders into it so far.
  int renderCount() const { return renders_; }

  /// A new texture of this size holding the last render (none before the first: the texture
  /// then holds nothing drawn). `name` defaults to this target's name.
  Texture2D ReadPixels(std::string name = {}) const;

 private:
  friend class Camera;
  void Record(RenderRecord record);

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  int depth_ = kDefaultDepth;
  std::optional<RenderRecord> last_;
  int renders_ = 0;
};

}  // namespace engine
