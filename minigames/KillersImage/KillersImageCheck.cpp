// The content check of an eye level: what the level's code takes for granted of its data, and
// that the eye can be won: some slide aims the beam onto the target within the laser's bounces,
// while the beam as it leaves at the start does not reach it.
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/physics/Reflection.h"
#include "engine/resources/Resources.h"
#include "minigames/KillersImage/KillersImageContent.h"
#include "minigames/KillersImage/KillersImageMiniGame.h"
#include "minigames/KillersImage/Laser.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::KillersImage {

namespace {

/// Aims tried across the slide, from full down to full up.
constexpr int kAimSamples = 201;

// An axis-aligned box given by its corners; the flag tells the target from the surfaces that
// reflect.
struct Box {
  glm::vec3 min, max;
  bool target;
};

struct BoxHit {
  float distance;
  glm::vec3 normal;
  bool target;
};

// The entry of a ray (unit direction) into an axis-aligned box, from outside, within `reach`.
std::optional<BoxHit> Enter(const glm::vec3& p, const glm::vec3& d, const Box& box, float reach) {
  // Clips the ray against the box one axis at a time: near is the latest entry so far and far the
  // earliest exit. Entries at 2 and 3 with exits at 5 and 4 leave the span 3 to 4, so the hit is
  // at 3.
  float near = 0.0f, far = reach;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, and dividing by its component would
    // blow up; it either runs between them or misses the box.
    if (std::fabs(d[i]) < 1e-9f) {
      if (p[i] < box.min[i] || p[i] > box.max[i]) return std::nullopt;
      continue;
    }
    float t0 = (box.min[i] - p[i]) / d[i], t1 = (box.max[i] - p[i]) / d[i];
    // The normal faces back along the ray: travelling towards negative z, it enters through the
    // face whose normal is positive z.
    const float s = d[i] > 0.0f ? -1.0f : 1.0f;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > near) {
      near = t0;
      axis = i;
      sign = s;
    }
    far = std::min(far, t1);
    if (near > far) return std::nullopt;
  }
  // No face was entered ahead of the start, so a ray that begins inside the box or on its surface
  // gives no hit.
  if (axis < 0) return std::nullopt;
  glm::vec3 normal(0.0f);
  normal[axis] = sign;
  return BoxHit{near, normal, box.target};
}

// Whether the beam at normalised aim `f` reaches the target (floaters left out: they sway).
bool BeamReaches(const EyeData& eye, const std::vector<Box>& boxes, float f) {
  glm::vec3 p = eye.toolInPlay;
  // Aim tilts the beam along x only; at 0 it runs straight down negative z.
  glm::vec3 d{Laser::kAimScale * eye.laser.aimRange * f, 0.0f, -1.0f};
  for (int bounce = 0; bounce < eye.laser.bounceCount; ++bounce) {
    const glm::vec3 unit = glm::normalize(d);
    std::optional<BoxHit> nearest;
    for (const Box& box : boxes) {
      auto hit = Enter(p, unit, box, Laser::kCastLength);
      // The small minimum distance stops rounding from hitting again the surface the beam has just
      // left. On equal distances the box listed first wins.
      if (hit && hit->distance > 1e-5f && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    if (!nearest) return false;
    if (nearest->target) return true;
    p += unit * nearest->distance;
    // Reflection works on the unnormalised direction, which is why the loop normalises at its
    // start.
    d = engine::Reflect(d, nearest->normal);
  }
  // The count limits the stretches of beam, the one that hits the target included: 3 allows two
  // reflections before it.
  return false;
}

// Reads the JSON itself, so that absent data and data that does not parse are reported as
// different problems; either way the result is null.
std::shared_ptr<EyeData> ReadEye(LevelSystem::LevelCheck<KillersImageMiniGame>& check) {
  auto json = engine::Resources::LoadJson(SceneAsset);
  if (!json) {
    check.Problem(std::string("no scene data '") + SceneAsset + "'");
    return nullptr;
  }
  auto eye = std::make_shared<EyeData>();
  std::string error;
  if (!engine::TryReadJson(*json, *eye, &error)) {
    check.Problem(std::string("the scene data '") + SceneAsset + "' does not read: " + error);
    return nullptr;
  }
  return eye;
}

bool Solid(const glm::vec3& size) { return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f; }

}  // namespace

std::vector<std::string> CheckKillersImageLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<KillersImageMiniGame> check(levelAsset, "eye level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == ScenePath, "the level does not load the eye scene");
  auto eye = ReadEye(check);
  if (!eye) return std::move(check).Problems();
  check.Require(eye->laser.bounceCount >= 1, "the laser has no bounce");
  check.Require(eye->laser.lastRayLength > 0.0f, "a beam that hits nothing draws nothing");
  check.Require(eye->laser.aimRange > 0.0f, "a slide does not aim the laser");
  check.Require(eye->laser.segmentWidth > 0.0f, "the beam has no width");
  check.Require(eye->maxSlideDelta > 0.0f, "no slide reaches full aim");
  check.Require(eye->target.completionTime > 0.0f, "the target's ring has no fill time");
  check.Require(Solid(eye->target.size), "the target has no size");
  std::set<std::string> names;
  std::vector<Box> boxes;
  for (const SurfaceData& surface : eye->surfaces) {
    const std::string what = "surface '" + surface.name + "'";
    // An empty name stops the test before the insert; a repeated one fails because insert reports
    // that nothing was added.
    check.Require(!surface.name.empty() && names.insert(surface.name).second, what + " has no name of its own");
    check.Require(Solid(surface.size), what + " has no size");
    // The absolute value keeps min below max even for a negative size, which the line above has
    // already reported.
    const glm::vec3 half = glm::abs(surface.size) * 0.5f;
    boxes.push_back({surface.position - half, surface.position + half, false});
  }
  for (const FloaterData& floater : eye->floaters) {
    check.Require(floater.radius > 0.0f, "a floater has no size");
    check.Require(floater.range >= 0.0f, "a floater sways a negative distance");
  }
  // The beam is traced only through data that passed: with no bounces, for instance, every aim
  // would fail and add a misleading second problem.
  if (!check.Problems().empty()) return std::move(check).Problems();
  const glm::vec3 half = eye->target.size * 0.5f;
  // Added last, so a surface at exactly the same distance hides the target.
  boxes.push_back({eye->target.position - half, eye->target.position + half, true});
  check.Require(!BeamReaches(*eye, boxes, 0.0f), "the beam reaches the target before any slide, which wins the level untouched");
  bool reachable = false;
  for (int i = 0; i < kAimSamples && !reachable; ++i) {
    // Maps 0 to -1, 100 to 0 and 200 to 1, in steps of 0.01; the loop ends at the first aim that
    // works.
    reachable = BeamReaches(*eye, boxes, -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(kAimSamples - 1));
  }
  check.Require(reachable, "no slide aims the beam onto the target within the laser's bounces");
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::KillersImage
