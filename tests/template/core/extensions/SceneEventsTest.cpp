/*
 * Raises three kinds of scene event, one carrying a texture, one an object pointer and one a
 * string, and checks what their listeners recorded in local variables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "template/core/extensions/SceneEvents.h"

namespace Corvane {
namespace {

// Listeners bound by a scene get the one argument as raised, in the order they were bound.
TEST(SceneEvents, ListenersGetTheTypedArgument) {
  engine::Engine engine;
  // Declared ahead of the event because its listeners hold a reference to it, so it must outlive
  // them.
  std::vector<std::string> heard;
  SceneEventTexture2D textureChanged;
  textureChanged += [&heard](const engine::Texture2D& t) { heard.push_back("first " + t.name); };
  textureChanged += [&heard](const engine::Texture2D& t) { heard.push_back("second " + std::to_string(t.width)); };
  textureChanged.Invoke(engine::Texture2D{"Clue", 64, 32});
  EXPECT_EQ(heard, (std::vector<std::string>{"first Clue", "second 64"}));

  auto& object = engine::GameObject::Create("Suspect");
  engine::GameObject* picked = nullptr;
  SceneEventSceneObject objectPicked;
  objectPicked += [&picked](engine::GameObject* o) { picked = o; };
  objectPicked.Invoke(&object);
  // Compares addresses, which shows the listener got the object itself and not a copy.
  EXPECT_EQ(picked, &object);

  SceneEventString said;
  std::string text;
  said += [&text](const std::string& s) { text = s; };
  said.Invoke("Who was there?");
  EXPECT_EQ(text, "Who was there?");
}

}  // namespace
}  // namespace Corvane
