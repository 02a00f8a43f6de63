/*
 * Bends two-bone limbs so that their ends meet a target, and pulls single bones straight toward
 * theirs. FullBodyIK::Solve walks the effectors, blends each goal by its weight and hands limbs to
 * SolveTwoBone, which works on plain positions and touches no transform. Solve then writes the
 * results back, so a later effector in the list starts from what earlier ones moved.
 */
#include "engine/animation/LimbIK.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

// A unit vector across `axis` toward `hint`; zero when the hint lies on the axis.
glm::vec3 Across(glm::vec3 axis, glm::vec3 hint) {
  // Removes the part of the hint that runs along the axis, which must be a unit vector.
  const glm::vec3 off = hint - axis * glm::dot(hint, axis);
  const float length = glm::length(off);
  return length > kEpsilon ? off / length : glm::vec3(0.0f);
}

}  // namespace

TwoBoneSolution SolveTwoBone(glm::vec3 root, glm::vec3 mid, glm::vec3 end, glm::vec3 target, glm::vec3 pole) {
  const float l1 = glm::length(mid - root);
  const float l2 = glm::length(end - mid);
  const glm::vec3 toTarget = target - root;
  const float distance = glm::length(toTarget);
  // A target on the root gives no direction to divide out, so the joints are returned unchanged.
  if (distance <= kEpsilon) return {mid, end, false};
  const glm::vec3 axis = toTarget / distance;
  glm::vec3 bend = Across(axis, pole - root);
  // Across returns exactly zero when a hint is useless, so each line tries the next one. The last
  // two axes are perpendicular, so they cannot both lie along the limb.
  if (bend == glm::vec3(0.0f)) bend = Across(axis, mid - root);
  if (bend == glm::vec3(0.0f)) bend = Across(axis, glm::vec3(0.0f, 1.0f, 0.0f));
  if (bend == glm::vec3(0.0f)) bend = Across(axis, glm::vec3(0.0f, 0.0f, 1.0f));
  const float reachMax = l1 + l2;
  const float reachMin = std::abs(l1 - l2);
  const bool reached = distance <= reachMax + kEpsilon && distance >= reachMin - kEpsilon;
  // Bones of 3 and 1 reach from 2 to 4, so a target at distance 1 is solved as 2 and one at 9 as
  // 4.
  const float d = std::clamp(distance, reachMin, reachMax);
  // The law of cosines puts the middle joint at `along` on the axis and `height` across it.
  const float along = d > kEpsilon ? (l1 * l1 - l2 * l2 + d * d) / (2.0f * d) : 0.0f;
  // Bones of 3 and 4 with d = 5 give along = 18 / 10 = 1.8 and height = sqrt(9 - 3.24) = 2.4. The
  // max keeps rounding on a straight limb from putting a negative under the root.
  const float height = std::sqrt(std::max(l1 * l1 - along * along, 0.0f));
  TwoBoneSolution solution;
  solution.mid = root + axis * along + bend * height;
  solution.end = root + axis * d;
  solution.reached = reached;
  return solution;
}

const char* EffectorName(EffectorKind kind) {
  switch (kind) {
    case EffectorKind::Body: return "Body";
    case EffectorKind::LeftShoulder: return "LeftShoulder";
    case EffectorKind::RightShoulder: return "RightShoulder";
    case EffectorKind::LeftThigh: return "LeftThigh";
    case EffectorKind::RightThigh: return "RightThigh";
    case EffectorKind::LeftHand: return "LeftHand";
    case EffectorKind::RightHand: return "RightHand";
    case EffectorKind::LeftFoot: return "LeftFoot";
    case EffectorKind::RightFoot: return "RightFoot";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

bool IsLimbEnd(EffectorKind kind) {
  return kind == EffectorKind::LeftHand || kind == EffectorKind::RightHand || kind == EffectorKind::LeftFoot ||
         kind == EffectorKind::RightFoot;
}

FullBodyIK::Effector* FullBodyIK::GetEffector(EffectorKind kind) {
  for (Effector& effector : effectors) {
    if (effector.kind == kind) return &effector;
  }
  return nullptr;
}

void FullBodyIK::Solve() {
  ++solves_;
  for (const Effector& effector : effectors) {
    Transform* bone = effector.bone.Get();
    Transform* target = effector.target.Get();
    const float w = std::clamp(effector.positionWeight, 0.0f, 1.0f);
    if (!bone || !target || w <= 0.0f) continue;
    // A hand or foot lacking a parent or grandparent has no limb to bend and is moved as a single
    // bone.
    Transform* mid = IsLimbEnd(effector.kind) ? bone->parent() : nullptr;
    Transform* root = mid ? mid->parent() : nullptr;
    if (!root) {
      bone->SetPosition(glm::mix(bone->position(), target->position(), w));
      continue;
    }
    // The weight shifts the goal before the solve, not the joints after it, so a half weight still
    // keeps the bone lengths.
    const glm::vec3 goal = glm::mix(bone->position(), target->position(), w);
    const Transform* pole = effector.pole.Get();
    const TwoBoneSolution s =
        SolveTwoBone(root->position(), mid->position(), bone->position(), goal, pole ? pole->position() : mid->position());
    // The middle joint is the end bone's parent, so it goes first and the end bone is then put at
    // its own solved position.
    mid->SetPosition(s.mid);
    bone->SetPosition(s.end);
  }
}

void FullBodyIK::LateUpdate() { Solve(); }

}  // namespace engine
