// The content check of a photography level: what the level's code takes for granted of its data.
#include <set>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyContent.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyMiniGame.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

namespace {

// The detection sphere, with the camera panned by `offset` (world x and z), touches the piece.
bool SphereHolds(const SearchCameraData& camera, glm::vec2 offset, const EvidenceData& piece) {
  // The sphere lies as far under the camera as the camera is high.
  const glm::vec3 centre{camera.position.x + offset.x, 0.0f, camera.position.z + offset.y};
  // The absolute value keeps the lower corner below the upper one, which the clamp on the next
  // line relies on.
  const glm::vec3 half = glm::abs(piece.size) * 0.5f;
  const glm::vec3 nearest = glm::clamp(centre, piece.position - half, piece.position + half);
  // Strictly less: a box that only just touches the sphere's surface does not count as held.
  return glm::distance(centre, nearest) < camera.sphereRadius;
}

// Parses the JSON here instead of calling LoadCrimeScene, so the reader's own error text reaches
// the problem list. A null result means the problem has already been noted.
std::shared_ptr<CrimeSceneData> ReadScene(LevelSystem::LevelCheck<CrimeScenePhotographyMiniGame>& check) {
  auto json = engine::Resources::LoadJson(SceneAsset);
  if (!json) {
    check.Problem(std::string("no scene data '") + SceneAsset + "'");
    return nullptr;
  }
  auto scene = std::make_shared<CrimeSceneData>();
  std::string error;
  if (!engine::TryReadJson(*json, *scene, &error)) {
    check.Problem(std::string("the scene data '") + SceneAsset + "' does not read: " + error);
    return nullptr;
  }
  return scene;
}

}  // namespace

// Gathers problems instead of stopping at the first; only an unreadable level or scene ends the
// check early, since the later tests need their data.
std::vector<std::string> CheckCrimeScenePhotographyLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<CrimeScenePhotographyMiniGame> check(levelAsset, "photography level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == ScenePath, "the level does not load the photography scene");
  auto scene = ReadScene(check);
  if (!scene) return std::move(check).Problems();
  const SearchCameraData& camera = scene->camera;
  check.Require(camera.sphereRadius > 0.0f, "the detection sphere has no size");
  check.Require(camera.dragScale > 0.0f, "a drag does not move the camera");
  check.Require(camera.camDragLimit.x >= 0.0f && camera.camDragLimit.y >= 0.0f, "a negative pan limit");
  check.Require(camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f, "the search camera's field of view is no angle");
  check.Require(camera.position.y > 0.0f, "the search camera is not above the ground");

  std::set<std::string> names;
  int listed = 0, heldAtStart = 0;
  for (const EvidenceData& piece : scene->evidence) {
    const std::string what = "evidence '" + piece.name + "'";
    // An empty name fails before the insert. Of two pieces sharing a name, the first passes and
    // the second is reported.
    check.Require(!piece.name.empty() && names.insert(piece.name).second, what + " has no name of its own");
    check.Require(piece.photoSize > 0, what + " has no photo size");
    check.Require(piece.photoHeight > 0.0f, what + " is photographed from below");
    // Unlisted pieces do not count towards the win, so they may lie out of reach.
    if (!piece.listed) continue;
    ++listed;
    const glm::vec2 towards{piece.position.x - camera.position.x, piece.position.z - camera.position.z};
    // The pan that brings the camera closest to the piece within its limits. With a limit of 1 and
    // a piece 1.2 away on x, the camera pans 1; a piece 0.3 wide then starts 0.05 from the centre,
    // inside a radius of 0.3.
    const glm::vec2 reach = glm::clamp(towards, -camera.camDragLimit, camera.camDragLimit);
    check.Require(SphereHolds(camera, reach, piece), what + " is out of the detection sphere's reach");
    heldAtStart += SphereHolds(camera, glm::vec2(0.0f), piece) ? 1 : 0;
  }
  check.Require(listed > 0, "no listed evidence");
  // With nothing listed the line above has already complained, so this one stays quiet.
  check.Require(listed == 0 || heldAtStart < listed,
                "the detection sphere holds every listed piece at the start, which wins the level untouched");
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography
