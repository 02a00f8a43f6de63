#pragma once
// Position setters, poses, resets, child lists, layers, proximity search and the root-canvas
// position of transforms. Positions are world positions unless a name says local.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class Camera;
}

namespace Corvane {

/// A position and a rotation.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  friend bool operator==(const Pose&, const Pose&) = default;
};

class TransformExtensions {
 public:
  static void SetX(engine::Transform& t, float x);
  static void SetY(engine::Transform& t, float y);
  static void SetZ(engine::Transform& t, float z);
  static void SetXY(engine::Transform& t, glm::vec2 xy);
  static void SetXY(engine::Transform& t, float x, float y);
  /// The vector's second component is z.
  static void SetXZ(engine::Transform& t, glm::vec2 xz);
  static void SetXZ(engine::Transform& t, float x, float z);
  static void AddToPosition(engine::Transform& t, glm::vec3 delta);
  static ::Corvane::Pose Pose(const engine::Transform& t);
  static ::Corvane::Pose LocalPose(const engine::Transform& t);
  /// Moves to the centroid of the direct children, leaving them where they are; nothing
  /// without children.
  static void CenterOnChildren(engine::Transform& t);
  /// "/Root/Child"; empty for no transform.
  static std::string GetLongName(const engine::Transform* t);
  static std::vector<engine::Transform*> GetChildren(const engine::Transform& t);
  /// Every T on an active object in the loaded scenes within `proximity` (inclusive, 3D).
  template <class T>
  static std::vector<T*> GetObjectsWithinProximity(const engine::Transform& t, float proximity);
  static void ResetLocalTransformation(engine::Transform& t, bool includeScale = true);
  static void ResetTransformation(engine::Transform& t);
  /// The object and every descendant get the layer.
  static void SetLayer(engine::Transform& t, int layer);
  /// False for no transform or no camera.
  static bool IsVisibleToCamera(const engine::Transform* t, const engine::Camera* camera);
  /// A template never placed in a scene (its scene's build index is negative).
  static bool IsPrefab(const engine::Transform& t);
  /// The world position in the local space of the root canvas above (or on) the transform;
  /// zero when there is no canvas.
  static glm::vec3 GetRootCanvasPosition(const engine::Transform& t);
};

template <class T>
std::vector<T*> TransformExtensions::GetObjectsWithinProximity(const engine::Transform& t, float proximity) {
  std::vector<T*> out;
  const glm::vec3 here = t.position();
  for (T* found : engine::Object::FindObjectsByType<T>()) {
    if (glm::distance(found->transform().position(), here) <= proximity) out.push_back(found);
  }
  return out;
}

}  // namespace Corvane
