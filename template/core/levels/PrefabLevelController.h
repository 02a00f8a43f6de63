#pragma once
#include "engine/scene/Ref.h"
#include "template/core/levels/BaseLevel.h"
#include "template/core/levels/BaseLevelController.h"

namespace Corvane::LevelSystem {

/// Plays a PrefabLevel by copying its template under the controller's own object.
class PrefabLevelController : public BaseLevelController<PrefabLevel> {
 public:
  /// Copies the template, then tells the level service it is loaded. An unknown template logs
  /// an error and loads nothing.
  void LoadLevel() override;
  /// Destroys the copy (at the frame's Destroy stage), then tells the level service.
  void UnloadLevel() override;

  const engine::Ref<engine::GameObject>& CurrentLevelRef() const { return currentLevelRef; }

 private:
  engine::Ref<engine::GameObject> currentLevelRef;
};

}  // namespace Corvane::LevelSystem
