// The main scene: only its root, since the game shell's services and menus are not built yet.
#include "content/Content.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Content {

void BuildMainScene() { engine::GameObject::Create("MainRoot"); }

}  // namespace Corvane::Content
