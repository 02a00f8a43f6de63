/*
 * Runs the finger overlay's controller in a small scene with two images and checks what it saves,
 * shows and removes. Settings live in SaveService, so a test writes them before building the
 * Overlay, to be read at wake, or later through the setters, which also restyle both images. An
 * overlay that is off stays inactive and survives, while one that is on destroys its object in the
 * first frame. The animation tests therefore leave it off, and the tweens still advance with the
 * engine's frames. Each test creates its Engine before its Overlay.
 */
#include "template/core/finger/FingerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/testing/UiObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/core/save/SaveService.h"

namespace Corvane {
namespace finger_controller_test {

using SaveSystem::SaveService;
using engine::testing::UiObject;

// Name and width differ per picture (100, 110, 120 wide), so showing the wrong one is noticed by
// either. The pivot is given in the same units as the size, not as a fraction.
std::vector<engine::Sprite> Pictures(int count) {
  std::vector<engine::Sprite> pictures;
  for (int i = 0; i < count; ++i) {
    pictures.push_back({"hand" + std::to_string(i), glm::vec2(100.0f + 10.0f * i, 200.0f), glm::vec2(50.0f, 20.0f)});
  }
  return pictures;
}

// The overlay as a scene holds it: two images on a canvas and the controller on its own object.
struct Overlay {
  // Saved settings must be in place before this runs, because Wake() at its end makes the
  // controller read and apply them.
  explicit Overlay(int pictures) {
    auto& canvas = UiObject::MakeCanvas("FingerCanvas");
    hand = &UiObject("Hand", canvas).AddImage(false).Get<engine::Image>();
    shadow = &UiObject("Shadow", canvas).AddImage(false).Get<engine::Image>();
    auto& low = engine::GameObject::Create("BottomLeft");
    auto& high = engine::GameObject::Create("TopRight");
    engine::testing::SceneBuilder scene;
    auto object = scene.Object("FingerController");
    controller = &object.Add<FingerController>([&](FingerController& c) {
      // The controller's fields are filled here, ahead of Wake(), since waking already puts a
      // picture on both images.
      c.handSprites = Pictures(pictures);
      c.handImage = hand;
      c.shadowImage = shadow;
      c.screenPosBottomLeft = &low.transform();
      c.screenPosTopRight = &high.transform();
    });
    object_ = &object.object();
    scene.Wake();
  }
  engine::GameObject& object() const { return *object_; }

  engine::Image* hand = nullptr;
  engine::Image* shadow = nullptr;
  FingerController* controller = nullptr;

 private:
  // Not owning, and left dangling once the controller destroys its object. A test that steps an
  // active overlay takes an engine::Ref first and asks that instead.
  engine::GameObject* object_ = nullptr;
};

TEST(FingerController, WithoutASaveFileItIsOffAndItsObjectSleepsInactive) {
  engine::Engine engine;
  Overlay overlay(3);
  auto& c = *overlay.controller;
  EXPECT_FALSE(c.IsActive());
  EXPECT_FALSE(c.IsAlwaysActive());
  EXPECT_EQ(c.Scale(), 1.0f);
  EXPECT_EQ(c.ImageIndex(), 0);
  EXPECT_EQ(c.Rotation(), 0.0f);
  EXPECT_FALSE(overlay.object().activeSelf());
  // Gives a start the chance to happen; an overlay that did start would be destroyed in the first
  // of these frames.
  engine.RunFrames(3);
  // Never started, so never destroyed: the settings stay reachable.
  EXPECT_TRUE(FingerController::HasInstance());
  EXPECT_EQ(FingerController::Instance(), &c);
  EXPECT_EQ(overlay.hand->alpha(), 0.0f);
  EXPECT_EQ(overlay.hand->sprite.name, "hand0");
}

TEST(FingerController, ImageIndexIsTakenModuloThePictures) {
  struct Case {
    int pictures;
    int written;
    int stored;
  };
  // 7 mod 3 is 1, and -1 wraps to the last picture, 2, where the plain C++ remainder would give
  // -1. With no pictures the index becomes 0 instead of dividing by zero.
  const Case cases[] = {{3, 7, 1}, {3, 2, 2}, {3, -1, 2}, {1, 4, 0}, {0, 5, 0}};
  for (const auto& c : cases) {
    engine::Engine engine;
    Overlay overlay(c.pictures);
    overlay.controller->SetImageIndex(c.written);
    // -99 is what a missing key returns and no case expects it, so a setter that saved nothing
    // fails here.
    EXPECT_EQ(SaveService::GetInt("Tesk.FingerController.ImageIndex", -99), c.stored) << c.written;
    EXPECT_EQ(overlay.controller->ImageIndex(), c.stored);
    const std::string shown = c.pictures ? "hand" + std::to_string(c.stored) : "";
    EXPECT_EQ(overlay.hand->sprite.name, shown);
    EXPECT_EQ(overlay.shadow->sprite.name, shown);
  }
}

TEST(FingerController, ASavedIndexBeyondThePicturesReadsWrapped) {
  engine::Engine engine;
  // Written past the setter, so the raw 8 reaches the controller and the wrapping must happen on
  // reading: 8 mod 3 is 2.
  SaveService::SetInt("Tesk.FingerController.ImageIndex", 8);
  Overlay overlay(3);
  EXPECT_EQ(overlay.controller->ImageIndex(), 2);
  EXPECT_EQ(overlay.hand->sprite.name, "hand2");
}

TEST(FingerController, TheApplyStepSizesScalesTurnsAndPivotsBothImages) {
  engine::Engine engine;
  Overlay overlay(3);
  auto& c = *overlay.controller;
  c.SetImageIndex(1);
  c.SetScale(2.0f);
  c.SetRotation(90.0f);
  const auto pictures = Pictures(3);
  // Checked after all three setters have run, so a later setter that undid an earlier one's effect
  // would show.
  for (auto* image : {overlay.hand, overlay.shadow}) {
    EXPECT_EQ(image->rectTransform()->sizeDelta(), pictures[1].size);
    EXPECT_EQ(image->transform().localScale(), glm::vec3(2.0f));
    EXPECT_NEAR(image->transform().eulerAngles().z, 90.0f, 1e-3f);
    // The rect wants a fraction: 50 of 110 across and 20 of 200 up give a pivot of about (0.455,
    // 0.1).
    EXPECT_EQ(image->rectTransform()->pivot(), pictures[1].pivot / pictures[1].size);
  }
  EXPECT_EQ(SaveService::GetFloat("Tesk.FingerController.Scale", 0), 2.0f);
  EXPECT_EQ(SaveService::GetFloat("Tesk.FingerController.Rotation", 0), 90.0f);
}

TEST(FingerController, SwitchingItOnStartsItAndItDestroysItsObjectInThatFrame) {
  engine::Engine engine;
  Overlay overlay(3);
  // The Ref turns false when the object is destroyed, whereas the overlay's own pointers must not
  // be used after the step.
  engine::Ref<engine::GameObject> object = &overlay.object();
  overlay.controller->SetIsActive(true);
  EXPECT_TRUE(SaveService::GetBool("Tesk.FingerController.IsActive", false));
  EXPECT_TRUE(object->activeSelf());
  engine.Step();
  EXPECT_FALSE(object);
  EXPECT_FALSE(FingerController::HasInstance());
}

TEST(FingerController, OnAndAlwaysShownAtWakeShowsTheHandAtOnceAndStartsShowHand) {
  engine::Engine engine;
  SaveService::SetBool("Tesk.FingerController.IsActive", true);
  SaveService::SetBool("Tesk.FingerController.IsAlwaysActive", true);
  Overlay overlay(2);
  EXPECT_TRUE(overlay.object().activeSelf());
  // No frame has run yet, so full alpha here comes from waking and not from a finished fade.
  EXPECT_EQ(overlay.hand->alpha(), 1.0f);
  EXPECT_EQ(overlay.shadow->alpha(), FingerController::kShadowAlpha);
  // The controller serves as the id of its own tweens. This has to be asked before the step below,
  // which destroys it.
  EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenId(*overlay.controller)));
  engine::Ref<engine::GameObject> object = &overlay.object();
  engine.Step();
  EXPECT_FALSE(object);
}

TEST(FingerController, OnButShownOnlyWhileTouchingStartsHidden) {
  engine::Engine engine;
  // IsAlwaysActive is left at its default of false, which is the one difference from the test
  // above.
  SaveService::SetBool("Tesk.FingerController.IsActive", true);
  Overlay overlay(2);
  EXPECT_EQ(overlay.hand->alpha(), 0.0f);
  EXPECT_EQ(overlay.shadow->alpha(), 0.0f);
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId(*overlay.controller)));
}

// 50 ms frames: the fade is 3 frames, the press 4.
constexpr double kDt = 0.05;
// Three frames cover 0.15 s and four cover 0.2 s. These counts follow the controller's durations
// and must change with them.
constexpr int kFadeFrames = 3;
constexpr int kPressFrames = 4;

TEST(FingerController, ShowAndHideFadeAndPressInTurn) {
  engine::Engine engine;
  Overlay overlay(2);
  auto& c = *overlay.controller;
  c.SetScale(2.0f);
  // The pressed scale is a factor on the user's Scale, not a size of its own; a Scale of 2 keeps
  // the two apart.
  const float pressed = 2.0f * FingerController::kPressedScale;
  c.ShowHand();
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_FLOAT_EQ(overlay.hand->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(overlay.shadow->alpha(), FingerController::kShadowAlpha);
  EXPECT_FLOAT_EQ(overlay.hand->transform().localScale().x, 2.0f) << "the press follows the fade";
  engine.RunFrames(kPressFrames, kDt);
  EXPECT_FLOAT_EQ(overlay.hand->transform().localScale().x, pressed);
  EXPECT_FLOAT_EQ(overlay.shadow->transform().localScale().y, pressed);

  c.HideHand();
  // Hiding runs the sequence backwards: the release takes the first four frames, and the alpha
  // must still be 1 when they end.
  engine.RunFrames(kPressFrames, kDt);
  EXPECT_FLOAT_EQ(overlay.hand->transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(overlay.hand->alpha(), 1.0f) << "the fade follows the release";
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_FLOAT_EQ(overlay.hand->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(overlay.shadow->alpha(), 0.0f);
}

TEST(FingerController, ANewAnimationStopsTheRunningOneWhereItStands) {
  engine::Engine engine;
  Overlay overlay(2);
  auto& c = *overlay.controller;
  c.ShowHand();
  // One frame of a three-frame fade leaves the alpha strictly between its ends, which the two
  // asserts below make sure of.
  engine.RunFrames(1, kDt);
  const float alpha = overlay.hand->alpha();
  ASSERT_GT(alpha, 0.0f);
  ASSERT_LT(alpha, 1.0f);
  c.DownAnim();  // scales set to Scale at once, then pressed; the fade stays where it was
  EXPECT_FLOAT_EQ(overlay.hand->transform().localScale().x, 1.0f);
  engine.RunFrames(kPressFrames, kDt);
  // Had the fade gone on beside the press, these four frames would have been enough to bring the
  // alpha to 1.
  EXPECT_FLOAT_EQ(overlay.hand->alpha(), alpha);
  EXPECT_FLOAT_EQ(overlay.hand->transform().localScale().x, FingerController::kPressedScale);
  c.UpAnim();
  engine.RunFrames(kPressFrames, kDt);
  EXPECT_FLOAT_EQ(overlay.hand->transform().localScale().x, 1.0f);
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId(c)));
}

}  // namespace finger_controller_test
}  // namespace Corvane
