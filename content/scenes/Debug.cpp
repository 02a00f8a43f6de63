// Tools for testers and screen recordings: the score service of the game scene and the
// recording hand of the main scene.
#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "template/core/finger/FingerController.h"
#include "template/core/score/ScoreService.h"

namespace Corvane::Content {

void BuildScore(engine::Transform& services) {
  engine::GameObject::Create("ScoreService", &services).AddComponent<ScoreService>();
}

void BuildFingerController() {
  // The controller's object holds everything, so switching it off hides the overlay and its
  // self-destruction takes the overlay with it.
  auto& root = engine::GameObject::Create("FingerController");
  auto& canvasObject = engine::GameObject::Create("FingerCanvas", &root.transform());
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kFingerCanvasOrder;
  // Corners of the screen in world space, which is screen pixels under a root canvas.
  auto& bottomLeft = engine::GameObject::Create("ScreenBottomLeft", &root.transform());
  auto& topRight = engine::GameObject::Create("ScreenTopRight", &root.transform());
  topRight.transform().SetLocalPosition({kScreenWidth, kScreenHeight, 0.0f});
  auto makeImage = [&canvasObject](const char* name) -> engine::Image& {
    auto& object = engine::GameObject::Create(name, &canvasObject.transform());
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    image.raycastTarget = false;
    return image;
  };
  // The shadow first, so the hand draws over it.
  auto& shadow = makeImage("HandShadow");
  auto& hand = makeImage("Hand");
  auto& controller = root.AddComponent<FingerController>();
  controller.handSprites = {
      {"FingerHandPoint", {220.0f, 300.0f}, {70.0f, 290.0f}},
      {"FingerHandOpen", {260.0f, 300.0f}, {90.0f, 290.0f}},
  };
  controller.handImage = &hand;
  controller.shadowImage = &shadow;
  controller.screenPosBottomLeft = &bottomLeft.transform();
  controller.screenPosTopRight = &topRight.transform();
}

}  // namespace Corvane::Content
