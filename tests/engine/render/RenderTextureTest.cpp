// A render target keeps which camera drew it, from where and when; the texture read from it
// carries that view.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

TEST(RenderTexture, ATargetRemembersTheCameraThatDrewItAndWhen) {
  Engine engine;
  auto& object = GameObject::Create("PhotoCamera");
  object.transform().SetPosition({1.0f, 4.0f, 0.0f});
  auto& camera = object.AddComponent<Camera>();
  camera.fieldOfView = 40.0f;
  camera.SetEnabled(false);
  RenderTexture target(512, 256);
  EXPECT_EQ(target.ReadPixels().view, nullptr);
  engine.RunFrames(3);

  target.Render(camera);
  object.transform().SetPosition({9.0f, 9.0f, 9.0f});
  engine.RunFrames(2);
  const Texture2D photo = target.ReadPixels();
  ASSERT_NE(photo.view, nullptr);
  EXPECT_EQ(photo.view->camera.Get(), &camera);
  EXPECT_EQ(photo.view->position, glm::vec3(1.0f, 4.0f, 0.0f)) << "where it stood when it drew";
  EXPECT_EQ(photo.view->fieldOfView, 40.0f);
  EXPECT_EQ(photo.view->frame, 3);
  EXPECT_EQ(photo.width, 512);
  EXPECT_EQ(photo.height, 256);
  EXPECT_EQ(photo.name, "Rendered PhotoCamera");
}

}  // namespace
}  // namespace engine
