#pragma once
// The laser inside the eye. Every frame it casts a beam from its position along its first ray;
// the beam bounces off whatever lies on the "BlackLight" layer up to `bounceCount` times, each
// leg at most one unit long, ends at a floater, lights the mirrors it touches and holds the
// target it touches, and is drawn as one line segment per leg.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "minigames/KillersImage/EyeParts.h"
#include "minigames/KillersImage/EyeTarget.h"

namespace Corvane::MiniGames::KillersImage {

class Laser : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Laser, laserPF, toolToRetinaRay, bounceCount, lastRayLength, aimRange)

  static constexpr const char* kLayer = "BlackLight";
  static constexpr const char* kFloaterTag = "Floater";
  /// Each leg of the beam is cast this far.
  static constexpr float kCastLength = 1.0f;
  /// The first ray's sideways reach per unit of aim range.
  static constexpr float kAimScale = 0.1f;
  /// The closing segment's end width over its start width.
  static constexpr float kTaper = 0.25f;
  /// A direction no longer than this counts as none.
  static constexpr float kZeroLength = 1e-5f;

  /// The template every segment is copied from; it stays as it is.
  engine::Ref<engine::LineRenderer> laserPF;
  /// From the tool to the retina, shown once the tool is in place.
  engine::Ref<engine::LineRenderer> toolToRetinaRay;
  /// Hits per frame at most (at least 1).
  int bounceCount = 3;
  /// Length of the closing segment of a leg that hits nothing.
  float lastRayLength = 0.5f;
  float aimRange = 1.0f;

  void EnableRetinaRay();
  /// Casts this frame's beam and places its segments (what every update does).
  void CastBeam();
  /// The first ray leans sideways by the normalised drag (−1 to 1).
  void AimFirstRay(float normalizedDrag);
  glm::vec3 FirstRay() const { return firstRay; }
  void SetFirstRay(const glm::vec3& ray) { firstRay = ray; }

  /// This frame's beam: the laser's position, then each hit, then the end of a leg that hit nothing.
  const std::vector<glm::vec3>& Points() const { return points; }
  /// Every segment made so far, enabled or not, in beam order.
  const std::vector<engine::Ref<engine::LineRenderer>>& Segments() const { return laserSegments; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // What a surface of the eye carries, looked up the first time the beam hits it.
  struct Surface {
    engine::Ref<engine::Collider> collider;
    engine::Ref<LaserTarget> target;
    engine::Ref<ReflectiveSurface> mirror;
  };

  void ShootRay();
  void DrawSegments();
  const Surface& SurfaceOf(engine::Collider& collider);

  std::vector<glm::vec3> points;
  int lightTargetMask = 0;
  glm::vec3 firstRay{0.0f, 0.0f, -1.0f};
  float startWidth = 0.0f;
  std::vector<engine::Ref<engine::LineRenderer>> laserSegments;
  std::vector<Surface> surfaces_;
};

}  // namespace Corvane::MiniGames::KillersImage
