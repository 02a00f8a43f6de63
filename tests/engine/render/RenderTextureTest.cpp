// Render-to-texture: a camera with a target texture projects over the texture's pixels, a render
// records that camera, the frame and its view then, and a read-back keeps that record for a raw
// image however the camera moves or goes afterwards.
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/RawImage.h"

namespace engine {
namespace {

constexpr int kPhotoWidth = 512, kPhotoHeight = 256;

Camera& PhotoCamera(const std::shared_ptr<RenderTexture>& target) {
  auto& object = GameObject::Create("PhotoCamera");
  object.transform().SetPosition({1.0f, 2.0f, -3.0f});
  auto& camera = object.AddComponent<Camera>();
  camera.fieldOfView = 40.0f;
  camera.targetTexture = target;
  // A photo camera stays off; it draws only when asked.
  camera.SetEnabled(false);
  return camera;
}

TEST(RenderTexture, ACameraWithATargetProjectsOverTheTexturesPixels) {
  Engine engine;
  auto target = std::make_shared<RenderTexture>("Photo", kPhotoWidth, kPhotoHeight);
  Camera& camera = PhotoCamera(target);
  EXPECT_EQ(camera.pixelRect().width, kPhotoWidth);
  EXPECT_EQ(camera.pixelRect().height, kPhotoHeight);
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
  // What it looks at lands in the middle of the photo.
  const glm::vec3 ahead = camera.transform().position() + glm::vec3(0.0f, 0.0f, 5.0f);
  const glm::vec3 pixel = camera.WorldToScreenPoint(ahead);
  EXPECT_NEAR(pixel.x, kPhotoWidth / 2.0f, 1e-3f);
  EXPECT_NEAR(pixel.y, kPhotoHeight / 2.0f, 1e-3f);
}

TEST(RenderTexture, ARenderRecordsTheCameraTheFrameAndTheViewAndAReadBackKeepsThem) {
  Engine engine;
  auto target = std::make_shared<RenderTexture>("Photo", kPhotoWidth, kPhotoHeight);
  Camera& camera = PhotoCamera(target);
  EXPECT_FALSE(target->lastRender());
  EXPECT_EQ(target->ReadPixels().photo, nullptr) << "nothing drawn yet";
  engine.RunFrames(3);
  camera.Render();
  const std::int64_t shot = Time::frameCount();
  ASSERT_TRUE(target->lastRender());
  EXPECT_EQ(target->lastRender()->camera.Get(), &camera);
  EXPECT_EQ(target->lastRender()->frame, shot);
  EXPECT_EQ(target->renderCount(), 1);

  RawImage image;
  image.texture = target->ReadPixels();
  EXPECT_EQ(image.texture.name, "Photo");
  EXPECT_EQ(image.texture.width, kPhotoWidth);
  EXPECT_EQ(image.texture.height, kPhotoHeight);
  ASSERT_NE(image.texture.photo, nullptr);
  const CameraView then = image.texture.photo->view;
  EXPECT_EQ(then.position, glm::vec3(1.0f, 2.0f, -3.0f));
  EXPECT_EQ(then.fieldOfView, 40.0f);

  // The camera moves on and draws again: the photo already read back keeps the first view.
  camera.transform().SetPosition({5.0f, 5.0f, 5.0f});
  engine.Step();
  camera.Render();
  EXPECT_EQ(target->renderCount(), 2);
  EXPECT_EQ(target->lastRender()->view.position, glm::vec3(5.0f, 5.0f, 5.0f));
  EXPECT_EQ(image.texture.photo->view, then);
  EXPECT_EQ(image.texture.photo->frame, shot);
  Object::DestroyImmediate(&camera.gameObject());
  EXPECT_FALSE(image.texture.photo->camera) << "the camera has gone";
  EXPECT_EQ(image.texture.photo->view, then) << "its view stays";
}

TEST(RenderTexture, RenderWithoutATargetLogsAndATargetNeedsASize) {
  Engine engine;
  testing::LogRecorder log(engine);
  auto& camera = GameObject::Create("Plain").AddComponent<Camera>();
  camera.Render();
  EXPECT_TRUE(log.Contains("Camera on 'Plain' has no target texture to render into."));
  EXPECT_THROW(RenderTexture("Empty", 0, 16), ArgumentOutOfRangeException);
  EXPECT_THROW(RenderTexture("Empty", 16, -1), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine
