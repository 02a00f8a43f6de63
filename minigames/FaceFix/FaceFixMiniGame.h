#pragma once
// The face level's asset: a scene level with nothing of its own; the face and its parts are the
// scene's.
#include <tuple>

#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::FaceFix {

class FaceFixMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "FaceFixMiniGame";

  static constexpr auto JsonMembers() { return SceneLevelMembers<FaceFixMiniGame>(); }
};

}  // namespace Corvane::MiniGames::FaceFix
