// The placeholder levels: each is a copy of one empty template, so the level choice and the
// level load run on authored data before any mini-game exists.
#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Corvane::Content {

void RegisterLevels() {
  engine::PrefabRegistry::Register(PlaceholderLevelPrefab, [](engine::GameObject&) {});
}

}  // namespace Corvane::Content
