// The UI's drag-translate component (a rectangle moved by the fingers, in canvas units) and the
// pulsing button (scale looped, interactable once it pulses).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragTranslate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

TEST(DragTranslate, TheFrameFollowsTheFingerInCanvasUnitsWhileEnabled) {
  Engine engine;
  Canvas& canvas = uitest::MakeCanvas("C");
  canvas.SetScaleFactor(2.0f);
  GameObject& frame = uitest::MakeImage("Frame", canvas.transform(), {0, 0}, {200, 200}, false);
  auto& drag = frame.AddComponent<DragTranslate>();
  auto& rect = *frame.GetComponent<RectTransform>();
  engine.Step(kDefaultDelta);

  // 300 screen pixels at a scale factor of 2: 150 canvas units, wherever the finger went down.
  testing::Drag(engine, {{100.0f, 100.0f}, {400.0f, 100.0f}}, 10, kDefaultDelta);
  EXPECT_NEAR(rect.anchoredPosition().x, 150.0f, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 0.0f, 1e-3f);

  drag.SetEnabled(false);
  testing::Drag(engine, {{100.0f, 100.0f}, {100.0f, 400.0f}}, 10, kDefaultDelta);
  EXPECT_NEAR(rect.anchoredPosition().y, 0.0f, 1e-3f);
}

TEST(PulsingButton, ItTurnsInteractableAsItStartsPulsingAndLoopsForEver) {
  Engine engine;
  Canvas& canvas = uitest::MakeCanvas("C");
  GameObject& object = uitest::MakeImage("Done", canvas.transform(), {0, 0}, {200, 200}, false);
  auto& button = object.AddComponent<Button>();
  button.interactable = false;
  object.transform().SetLocalScale(glm::vec3(0.0f));
  constexpr float kScale = 1.2f, kSeconds = 0.5f, kDelay = 0.25f;
  Tweens::Pulse(button, kScale, kSeconds, Ease::Linear, LoopType::Yoyo).SetDelay(kDelay);
  EXPECT_EQ(object.transform().localScale(), glm::vec3(1.0f));
  engine.RunFrames(testing::FramesFor(kDelay, kDefaultDelta) - 1, kDefaultDelta);
  EXPECT_FALSE(button.interactable);
  engine.Step(kDefaultDelta);
  EXPECT_TRUE(button.interactable);
  // Out to kScale, back to 1, and out again.
  engine.RunFrames(testing::FramesFor(kSeconds, kDefaultDelta), kDefaultDelta);
  EXPECT_NEAR(object.transform().localScale().x, kScale, 0.01f);
  engine.RunFrames(testing::FramesFor(kSeconds, kDefaultDelta), kDefaultDelta);
  EXPECT_NEAR(object.transform().localScale().x, 1.0f, 0.01f);
  engine.RunFrames(testing::FramesFor(kSeconds, kDefaultDelta), kDefaultDelta);
  EXPECT_NEAR(object.transform().localScale().x, kScale, 0.01f);
}

}  // namespace
}  // namespace engine
