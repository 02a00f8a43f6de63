// The main scene. For now it holds only its root; the game shell's services and menus come with
// the template.
#include "content/Content.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Content {

void BuildMainScene() { engine::GameObject::Create("MainRoot"); }

}  // namespace Corvane::Content
