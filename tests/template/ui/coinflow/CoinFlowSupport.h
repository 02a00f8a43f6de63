/*
 * Gives the coin-flow tests a complete scene in one object. A test makes an engine first and then
 * a FlowScene, whose constructor registers the prefab and wakes the camera before the handler
 * exists, and finally tells the handler which prefab to spawn. After that the handler is ready to
 * start flows towards the target.
 */
#pragma once
// A root canvas with the user-interface camera, a registered coin-piece prefab, a flow handler
// under the canvas and a target; frames of a binary-exact length so times map to frames.
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/coinflow/TeskFlowHandler.h"
#include "tests/template/ui/UiFrames.h"

namespace Corvane::TeskFlow::testing {

using Corvane::testing::FramesToReach;
using Corvane::testing::kDt;
constexpr const char* kCoinPrefab = "Coin";

inline void RegisterCoinPrefab() {
  engine::PrefabRegistry::Register(kCoinPrefab, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({40, 40});
    root.AddComponent<TeskFlowPiece>();
  });
}

inline void MakeUiCamera() {
  engine::testing::SceneBuilder scene;
  auto camera = scene.Object("UICamera");
  camera.object().SetTag("UICamera");
  camera.Add<engine::Camera>().MatchScreenPixels();
  scene.Wake();
}

struct FlowScene {
  // The canvas is made in the initializer list because the reference member needs it and the flow
  // and target objects are parented to it.
  FlowScene() : canvas(engine::testing::UiObject::MakeCanvas("UI")) {
    RegisterCoinPrefab();
    MakeUiCamera();
    engine::testing::SceneBuilder scene;
    engine::testing::UiObject flowObject("Flow", &canvas.transform());
    handler = &flowObject.object().AddComponent<TeskFlowHandler>();
    engine::testing::UiObject targetObject("Icon", &canvas.transform());
    targetObject.At(kTarget);
    target = &targetObject.object().transform();
    scene.Wake();
    handler->SetTeskPiece(kCoinPrefab);
  }

  // Away from the centre on both axes, so a conversion that returned zero or swapped x and y would
  // not match.
  static constexpr glm::vec2 kTarget{300.0f, 800.0f};
  engine::Canvas& canvas;
  TeskFlowHandler* handler = nullptr;
  engine::Transform* target = nullptr;
};

}  // namespace Corvane::TeskFlow::testing
