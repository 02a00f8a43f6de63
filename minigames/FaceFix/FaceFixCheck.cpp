// The content check of a face level: what the level's code takes for granted of its face.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "minigames/FaceFix/FaceFixContent.h"
#include "minigames/FaceFix/FaceFixMiniGame.h"
#include "minigames/FaceFix/FaceFixParts.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::FaceFix {

namespace {

// Equal ends pass, so a limit of (0, 0), which is also the default, counts as ordered.
bool Ordered(glm::vec2 limit) { return limit.x <= limit.y; }

// An unknown mesh name counts 0 shapes, which would make any key look out of range. CheckFace
// therefore tests the name first and reports that instead.
std::size_t ShapeCount(const FaceData& face, const std::string& mesh) {
  if (mesh == "face") return face.faceShapes.size();
  if (mesh == "eyebrows") return face.eyebrowShapes.size();
  return 0;
}

// A part whose start pose is within its thresholds would be corrected with no input.
bool StartsCorrect(const FacePartData& part) {
  // This follows BodyPart::Close: a part with bones is judged by its bones alone, and its blend
  // shapes matter only when it has none.
  if (!part.bones.empty()) {
    for (const FaceBoneData& bone : part.bones) {
      // Height (y) is left out, as Close compares only x and z. One bone outside the threshold on
      // one axis is enough to make the start pose valid.
      const glm::vec3 d = (bone.startPosition - bone.correctPosition) * BodyPart::kBoneThresholdScale;
      if (std::abs(d.x) > part.positionDifferenceThreshold || std::abs(d.z) > part.positionDifferenceThreshold) {
        return false;
      }
    }
    return true;
  }
  // With a threshold of 10, a start of 60 and a correct value of 52 differ by 8 and count as
  // already correct, while a start of 63 does not.
  for (const FaceBlendShapeData& entry : part.blendShapes) {
    if (std::abs(entry.startValue - entry.correctValue) > part.positionDifferenceThreshold) return false;
  }
  // A part with neither bones nor blend shapes ends here with false, so it is reported once as
  // empty and not also as starting within its thresholds.
  return !part.blendShapes.empty();
}

}  // namespace

// Gathers all problems instead of stopping at the first. The scene builder logs them and carries
// on, while the level check returns them to its caller.
std::vector<std::string> CheckFace(const FaceData& face) {
  std::vector<std::string> problems;
  if (face.parts.empty()) problems.push_back("the face has no parts");
  if (face.winDelay < 0.0f) problems.push_back("winDelay " + std::to_string(face.winDelay) + " is negative");
  for (std::size_t i = 0; i < face.parts.size(); ++i) {
    const FacePartData& part = face.parts[i];
    const std::string what = "part " + std::to_string(i + 1) + " '" + part.name + "'";
    if (part.bones.empty() && part.blendShapes.empty()) problems.push_back(what + " has neither bones nor blend shapes");
    if (part.positionDifferenceThreshold < 0.0f) problems.push_back(what + " has a negative threshold");
    if (part.moveToCorrectPositionDuration < 0.0f) problems.push_back(what + " has a negative snap duration");
    if (!Ordered(part.horizontalMovementLimit) || !Ordered(part.verticalMovementLimit)) {
      problems.push_back(what + "'s handle limits are not lowest then highest");
    }
    for (const FaceBoneData& bone : part.bones) {
      if (!Ordered(bone.horizontalPositionLimit) || !Ordered(bone.verticalPositionLimit)) {
        problems.push_back(what + "'s bone '" + bone.name + "' limits are not lowest then highest");
      }
    }
    for (std::size_t k = 0; k < part.blendShapes.size(); ++k) {
      const FaceBlendShapeData& entry = part.blendShapes[k];
      const std::size_t count = ShapeCount(face, entry.mesh);
      if (entry.mesh != "face" && entry.mesh != "eyebrows") {
        // Keys count from 0: with 3 shapes, 0 to 2 pass and 3 is reported. The negative test runs
        // before the cast to an unsigned type.
        problems.push_back(what + "'s blend shape " + std::to_string(k + 1) + " names no mesh '" + entry.mesh + "'");
      } else if (entry.blendShapeKey < 0 || static_cast<std::size_t>(entry.blendShapeKey) >= count) {
        problems.push_back(what + "'s blend shape key " + std::to_string(entry.blendShapeKey) + " is outside the " +
                           entry.mesh + " mesh's " + std::to_string(count) + " shapes");
      }
    }
    if (StartsCorrect(part)) problems.push_back(what + " starts within its thresholds");
  }
  return problems;
}

std::vector<std::string> CheckFaceFixLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<FaceFixMiniGame> check(levelAsset, "face level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == FaceFixScenePath, "the level does not load the face scene");
  const auto face = engine::Resources::Load<FaceData>(FaceFixFaceAsset);
  // The face is dereferenced below, so a failed load has to return here with the problems gathered
  // so far.
  if (!check.Require(face != nullptr, "no face '" + std::string(FaceFixFaceAsset) + "'")) {
    return std::move(check).Problems();
  }
  for (std::string& problem : CheckFace(*face)) check.Problem(std::move(problem));
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::FaceFix
