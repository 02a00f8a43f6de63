/*
 * Rebuilds the beam from nothing on each update: ShootRay fills the list of points by casting and
 * reflecting, and DrawSegments lays line segments between them. Segments are copied from a
 * template and kept for later frames, and what each collider carries is looked up once and
 * remembered. Awake must have set the layer mask and the start width before the first cast.
 */
#include "minigames/KillersImage/Laser.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minigames/KillersImage/EyeParts.h"
#include "minigames/KillersImage/EyeTarget.h"

namespace Corvane::MiniGames::KillersImage {

void Laser::Awake() {
  if (engine::LineRenderer* line = toolToRetinaRay.Get()) line->gameObject().SetActive(false);
  lightTargetMask = 1 << engine::LayerMask::NameToLayer(kLayer);
  if (engine::LineRenderer* segment = laserPF.Get()) startWidth = segment->startWidth;
  // The beam has its start plus at most one point per cast, so 3 bounces give 4 points and the
  // list need not grow during play.
  points.reserve(static_cast<std::size_t>(bounceCount) + 2);
}

void Laser::EnableRetinaRay() {
  if (engine::LineRenderer* line = toolToRetinaRay.Get()) line->gameObject().SetActive(true);
}

// Only x follows the drag and z is kept: with an aim range of 1, a drag of 0.5 gives x = 0.05. The
// ray is not normalised here.
void Laser::AimFirstRay(float normalizedDrag) { firstRay = {kAimScale * aimRange * normalizedDrag, 0.0f, firstRay.z}; }

void Laser::Update() { CastBeam(); }

void Laser::CastBeam() {
  ShootRay();
  DrawSegments();
}

void Laser::ShootRay() {
  points.clear();
  glm::vec3 p = transform().position();
  points.push_back(p);
  glm::vec3 d = firstRay;
  for (int i = 0; i < bounceCount; ++i) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p, d, hit, kCastLength, lightTargetMask)) {
      const float length = glm::length(d);
      // The direction is scaled to unit length first, so the closing leg has the same length
      // however far the ray leans. A near-zero direction repeats the last point instead of
      // dividing by zero.
      points.push_back(length > kZeroLength ? p + d / length * lastRayLength : p);
      return;
    }
    points.push_back(hit.point);
    // The hit point is already stored, so the beam is drawn up to the floater, but nothing behind
    // it is touched or told.
    if (hit.collider->gameObject().CompareTag(kFloaterTag)) return;
    const Surface& surface = SurfaceOf(*hit.collider);
    if (LaserTarget* target = surface.target.Get()) target->StartDetection();
    if (ReflectiveSurface* mirror = surface.mirror.Get()) mirror->OnHit();
    p = hit.point;
    d = engine::Reflect(d, hit.normal);
  }
}

// The returned reference points into a vector that a later call may grow or thin out, so use it
// before asking for another surface.
const Laser::Surface& Laser::SurfaceOf(engine::Collider& collider) {
  for (const Surface& known : surfaces_) {
    if (known.collider.Get() == &collider) return known;
  }
  // A destroyed collider's entry goes; its memory may come back as another collider.
  std::erase_if(surfaces_, [](const Surface& s) { return !s.collider; });
  Surface surface{engine::Ref<engine::Collider>(collider), {}, {}};
  engine::GameObject& object = collider.gameObject();
  if (auto* target = object.GetComponent<LaserTarget>()) surface.target = engine::Ref<LaserTarget>(*target);
  if (auto* mirror = object.GetComponent<ReflectiveSurface>()) surface.mirror = engine::Ref<ReflectiveSurface>(*mirror);
  surfaces_.push_back(std::move(surface));
  return surfaces_.back();
}

void Laser::DrawSegments() {
  engine::LineRenderer* pattern = laserPF.Get();
  const std::size_t needed = points.size() > 1 ? points.size() - 1 : 1;
  while (pattern && laserSegments.size() < needed) {
    auto* copy = engine::Object::Instantiate(*pattern, &transform());
    // Without this break a failed copy would keep the loop running for ever, as the list would not
    // grow.
    if (!copy) break;
    laserSegments.emplace_back(*copy);
  }
  if (laserSegments.empty()) return;
  // Only the segments this frame leaves unused are turned off: one turned off and on again in
  // the same frame ends as it was, at the cost of two lifecycle calls.
  const std::size_t used = std::min(needed, laserSegments.size());
  for (std::size_t i = used; i < laserSegments.size(); ++i) {
    if (engine::LineRenderer* segment = laserSegments[i].Get()) segment->SetEnabled(false);
  }
  const auto place = [this](std::size_t i, const glm::vec3& a, const glm::vec3& b, float endWidth) {
    engine::LineRenderer* segment = i < laserSegments.size() ? laserSegments[i].Get() : nullptr;
    if (!segment) return;
    // Read first: a segment's state can be changed by other code, and asking costs less than a call.
    if (!segment->enabled()) segment->SetEnabled(true);
    // The points are world positions while the segments are children of the laser, so local space
    // would apply its transform twice.
    segment->useWorldSpace = true;
    if (segment->positionCount() != 2) segment->SetPositionCount(2);
    segment->SetPosition(0, a);
    segment->SetPosition(1, b);
    segment->startWidth = startWidth;
    segment->endWidth = endWidth;
  };
  // Reached when no cast was made, as with a bounceCount of 0: a single segment shows the first
  // ray.
  if (points.size() < 2) {
    place(0, points.front(), points.front() + firstRay, startWidth);
    return;
  }
  // With 4 points the segments are 0, 1 and 2, and last is 2: that one narrows to a quarter of the
  // start width, the others keep theirs.
  const std::size_t last = points.size() - 2;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    place(i, points[i], points[i + 1], i == last ? startWidth * kTaper : startWidth);
  }
}

}  // namespace Corvane::MiniGames::KillersImage
