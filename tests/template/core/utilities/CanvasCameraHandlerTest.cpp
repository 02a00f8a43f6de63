/*
 * Checks which camera a canvas ends up drawing through once a handler is added. The choice runs
 * from the camera service's UI camera to the authored one, then the tagged one, then none. Each
 * canvas starts with a different camera already set, and the tests read worldCamera straight after
 * adding the handler. The canvas is the handler's own unless another is authored.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Canvas.h"
#include "template/core/camera/CameraService.h"
#include "template/core/utilities/CanvasCameraHandler.h"

namespace Corvane {
namespace {

using engine::Camera;
using engine::GameObject;

Camera& MakeCamera(const std::string& name, std::string_view tag = "Untagged") {
  auto& object = GameObject::Create(name);
  object.SetTag(std::string(tag));
  return object.AddComponent<Camera>();
}

// A canvas that already draws through some other camera, so a handler that sets none shows.
engine::Canvas& MakeCanvas(Camera& previous) {
  auto& canvas = engine::testing::UiObject::MakeCanvas("Canvas");
  canvas.worldCamera = &previous;
  return canvas;
}

// The initializer sets uiCamera before the component wakes, so the handler's first choice already
// sees it. With null, the handler has no authored camera.
CanvasCameraHandler& AddHandler(GameObject& object, Camera* authored = nullptr) {
  return object.AddComponent<CanvasCameraHandler>([authored](CanvasCameraHandler& h) { h.uiCamera = authored; });
}

TEST(CanvasCameraHandler, WithoutServiceUsesTheAuthoredThenTheTaggedCamera) {
  engine::Engine engine;
  Camera& old = MakeCamera("Old");

  // No service, no authored camera, nothing tagged: none.
  engine::Canvas& bare = MakeCanvas(old);
  AddHandler(bare.gameObject());
  EXPECT_FALSE(bare.worldCamera);

  // Made only now, because the bare canvas above needs a scene in which nothing is tagged.
  Camera& tagged = MakeCamera("UI Camera", Camera::kUiCameraTag);
  Camera& authored = MakeCamera("Authored");
  engine::Canvas& withAuthored = MakeCanvas(old);
  AddHandler(withAuthored.gameObject(), &authored);
  EXPECT_EQ(withAuthored.worldCamera.Get(), &authored);

  engine::Canvas& withTag = MakeCanvas(old);
  CanvasCameraHandler& handler = AddHandler(withTag.gameObject());
  EXPECT_EQ(withTag.worldCamera.Get(), &tagged);
  EXPECT_EQ(handler.Canvas(), &withTag);

  // An authored camera that is gone falls back to the tagged one.
  Camera& doomed = MakeCamera("Doomed");
  auto& holder = GameObject::Create("Holder");
  // The holder has no canvas of its own, so the handler works on the authored one and replaces the
  // camera set there earlier.
  CanvasCameraHandler& late = holder.AddComponent<CanvasCameraHandler>([&](CanvasCameraHandler& h) {
    h.canvas = &withAuthored;
    h.uiCamera = &doomed;
  });
  EXPECT_EQ(withAuthored.worldCamera.Get(), &doomed);
  engine::Object::DestroyImmediate(doomed.gameObject());
  // The handler woke with the doomed camera, so this answer shows that UICamera() chooses again
  // when asked.
  EXPECT_EQ(late.UICamera(), &tagged);
  EXPECT_EQ(late.Canvas(), &withAuthored);  // the authored canvas on another object
}

TEST(CanvasCameraHandler, TheCameraServicesUiCameraWins) {
  engine::Engine engine;
  Camera& serviceCamera = MakeCamera("Service UI");
  Camera& tagged = MakeCamera("UI Camera", Camera::kUiCameraTag);
  {
    engine::testing::SceneBuilder scene;
    GameObject::Create("Cameras").AddComponent<CameraService>().SetUICamera(&serviceCamera);
  }
  engine::Canvas& canvas = MakeCanvas(tagged);
  // The canvas's old camera, the authored one and the tagged one are all the same here, so a
  // different result can come only from the service.
  AddHandler(canvas.gameObject(), &tagged);
  EXPECT_EQ(canvas.worldCamera.Get(), &serviceCamera);
}

TEST(CanvasCameraHandler, WithoutACanvasWarnsAndSetsNothing) {
  engine::Engine engine;
  // Must be listening before the handler is added, since the warning is expected from that step.
  engine::testing::LogRecorder log(engine);
  auto& object = GameObject::Create("No canvas");
  CanvasCameraHandler& handler = AddHandler(object);
  EXPECT_EQ(handler.Canvas(), nullptr);
  EXPECT_TRUE(log.Contains("CanvasCameraHandler on 'No canvas' has no canvas.")) << testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace Corvane
