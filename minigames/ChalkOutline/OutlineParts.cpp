/*
 * Sets the level's starting paint colours and feeds the fog shaders through global values. The
 * fog's keyword and parameters are shared state, so a later LocalFogManager overwrites what an
 * earlier one set.
 */
#include "minigames/ChalkOutline/OutlineParts.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace Corvane::MiniGames::ChalkOutline {

void OutlineController::Start() {
  if (engine::PaintableTexture* outline = outlineTexture.Get()) outline->color = engine::Color::White();
  if (engine::PaintableTexture* road = roadTexture.Get()) road->color = engine::Color::White();
}

}  // namespace Corvane::MiniGames::ChalkOutline

void LocalFogManager::Awake() {
  SetLocalFog(localFogEnabled);
  SetFogParams();
  engine::Shader::DisableKeyword(kLocalFogEnabled);
}

void LocalFogManager::SetLocalFog(bool state) {
  if (engine::Shader::IsKeywordEnabled(kLocalFogOn) == state) return;
  if (state) {
    engine::Shader::EnableKeyword(kLocalFogOn);
    engine::Debug::Log("Enabled Local Fog");
  } else {
    engine::Shader::DisableKeyword(kLocalFogOn);
    engine::Debug::Log("Disabled Local Fog");
  }
}

void LocalFogManager::SetFogParams() {
  const glm::vec3 at = transform().position();
  // Packed as x, z, start, end: an object at (3, 1, 5) with the default distances gives (3, 5, 0,
  // 20). A moved object needs another call.
  engine::Shader::SetGlobalVector(kLocalFogParams, {at.x, at.z, fogStart, fogEnd});
}
