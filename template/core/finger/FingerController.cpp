/*
 * Draws a hand picture and its shadow at the pointer, with fades and scale changes on press and
 * release. The settings live in the save service: each setter writes its value and then has the
 * whole look applied again, while the getters read the store on each call. Pointer handling has
 * two modes, one where the hand stays visible and only its scale reacts, and one where it fades in
 * on press and out on release. All tweens carry one id per controller, so a new animation first
 * ends the running one.
 */
#include "template/core/finger/FingerController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "template/core/save/SaveService.h"

namespace Corvane {

using SaveSystem::SaveService;

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

bool FingerController::IsActive() const { return SaveService::GetBool(Key(".IsActive"), false); }
void FingerController::SetIsActive(bool value) {
  SaveService::SetBool(Key(".IsActive"), value);
  OnSettingsChanged();
}
bool FingerController::IsAlwaysActive() const { return SaveService::GetBool(Key(".IsAlwaysActive"), false); }
void FingerController::SetIsAlwaysActive(bool value) {
  SaveService::SetBool(Key(".IsAlwaysActive"), value);
  OnSettingsChanged();
}
float FingerController::Scale() const { return SaveService::GetFloat(Key(".Scale"), 1.0f); }
void FingerController::SetScale(float value) {
  SaveService::SetFloat(Key(".Scale"), value);
  OnSettingsChanged();
}
// Wrapped on reading as well as on writing, because the number of pictures may differ from when
// the index was saved.
std::int32_t FingerController::ImageIndex() const { return Wrap(SaveService::GetInt(Key(".ImageIndex"), 0)); }
void FingerController::SetImageIndex(std::int32_t value) {
  SaveService::SetInt(Key(".ImageIndex"), Wrap(value));
  OnSettingsChanged();
}
float FingerController::Rotation() const { return SaveService::GetFloat(Key(".Rotation"), 0.0f); }
void FingerController::SetRotation(float value) {
  SaveService::SetFloat(Key(".Rotation"), value);
  OnSettingsChanged();
}

std::int32_t FingerController::Wrap(std::int32_t index) const {
  // No pictures: nothing to pick (and no division by zero).
  if (handSprites.empty()) return 0;
  // Signed 64-bit, since the unsigned size would turn a negative index into a large positive one.
  const auto count = static_cast<std::int64_t>(handSprites.size());
  // C++ remainders keep the sign of the index, hence the added count: with 3 pictures, -1 gives
  // -1, then 2, and 5 gives 2.
  return static_cast<std::int32_t>(((index % count) + count) % count);
}

void FingerController::Init() {
  SingletonMonobehavior::Init();
  // Applies the saved look first, so that ShowHand starts from the right picture, scale and turn.
  OnSettingsChanged();
  if (IsActive() && IsAlwaysActive()) ShowHand();
}

void FingerController::Start() { engine::Object::Destroy(gameObject()); }

// Ends the running tweens so that none goes on changing the pictures while the controller is
// disabled.
void FingerController::OnDisable() { StopAnimations(); }

// Reaches only tweens tagged with this id, so any new tween here needs the same SetId call.
void FingerController::StopAnimations() { engine::Tweens::Kill(engine::TweenId(*this)); }

void FingerController::SetScales(float scale) {
  // Each picture is checked on its own, so one is still scaled when the other is missing.
  for (auto* image : {handImage.Get(), shadowImage.Get()}) {
    if (image) image->transform().SetLocalScale(glm::vec3(scale));
  }
}

void FingerController::OnSettingsChanged() {
  const bool active = IsActive();
  gameObject().SetActive(active);
  // Must come before the alpha and scale writes below, which a running tween would overwrite.
  StopAnimations();
  auto* hand = handImage.Get();
  auto* shadow = shadowImage.Get();
  if (!hand || !shadow) return;
  // Without the always-active setting the pictures start transparent and wait for ShowHand to fade
  // them in.
  const bool visible = active && IsAlwaysActive();
  hand->SetAlpha(visible ? 1.0f : 0.0f);
  shadow->SetAlpha(visible ? kShadowAlpha : 0.0f);
  const bool hasPicture = !handSprites.empty();
  if (hasPicture) {
    const engine::Sprite& picture = handSprites[static_cast<std::size_t>(ImageIndex())];
    for (auto* image : {hand, shadow}) {
      image->sprite = picture;
      // Sizes the rectangle to the new picture; the pivot step further down divides by that size.
      image->SetNativeSize();
    }
  }
  SetScales(Scale());
  const glm::quat turn = glm::angleAxis(Rotation() * kDegreesToRadians, glm::vec3(0, 0, 1));
  hand->transform().SetRotation(turn);
  shadow->transform().SetRotation(hand->transform().rotation());
  if (hasPicture) {
    // Scale and turn about the picture's own pivot point.
    auto* handRect = hand->rectTransform();
    const glm::vec2 size = handRect ? handRect->rect().size() : glm::vec2(0.0f);
    if (size.x > 0 && size.y > 0) {
      // Turns the sprite's pivot into a fraction of the rectangle: (64, 32) in a 128 by 128
      // picture gives (0.5, 0.25). The size check above prevents a division by zero.
      const glm::vec2 pivot = handSprites[static_cast<std::size_t>(ImageIndex())].pivot / size;
      for (auto* image : {hand, shadow}) {
        if (auto* rect = image->rectTransform()) rect->SetPivot(pivot);
      }
    }
  }
}

void FingerController::ShowHand() {
  StopAnimations();
  // Starts from the resting scale, whatever an interrupted tween left behind.
  SetScales(Scale());
  auto* hand = handImage.Get();
  auto* shadow = shadowImage.Get();
  if (!hand || !shadow) return;
  const float pressed = Scale() * kPressedScale;
  // Both pictures fade in together, then both go to the pressed scale and stay there until another
  // animation or a settings change.
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Fade(*hand, 1.0f, kFadeSeconds))
      .Join(engine::Tweens::Fade(*shadow, kShadowAlpha, kFadeSeconds))
      .Append(engine::Tweens::Scale(hand->transform(), pressed, kPressSeconds))
      .Join(engine::Tweens::Scale(shadow->transform(), pressed, kPressSeconds))
      .SetId(engine::TweenId(*this));
}

void FingerController::HideHand() {
  StopAnimations();
  auto* hand = handImage.Get();
  auto* shadow = shadowImage.Get();
  if (!hand || !shadow) return;
  // Mirrors ShowHand: back to the resting scale first, then the fade out. The scale is not reset
  // beforehand, so an interrupted press eases back from where it stopped.
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Scale(hand->transform(), Scale(), kPressSeconds))
      .Join(engine::Tweens::Scale(shadow->transform(), Scale(), kPressSeconds))
      .Append(engine::Tweens::Fade(*hand, 0.0f, kFadeSeconds))
      .Join(engine::Tweens::Fade(*shadow, 0.0f, kFadeSeconds))
      .SetId(engine::TweenId(*this));
}

void FingerController::DownAnim() {
  StopAnimations();
  SetScales(Scale());
  auto* hand = handImage.Get();
  auto* shadow = shadowImage.Get();
  if (!hand || !shadow) return;
  const float pressed = Scale() * kPressedScale;
  // Alpha is left alone, as this serves the mode in which the hand stays visible.
  engine::Tweens::Scale(hand->transform(), pressed, kPressSeconds).SetId(engine::TweenId(*this));
  engine::Tweens::Scale(shadow->transform(), pressed, kPressSeconds).SetId(engine::TweenId(*this));
}

void FingerController::UpAnim() {
  StopAnimations();
  auto* hand = handImage.Get();
  auto* shadow = shadowImage.Get();
  if (!hand || !shadow) return;
  // Runs from the current scale, so a quick tap does not make the picture jump.
  engine::Tweens::Scale(hand->transform(), Scale(), kPressSeconds).SetId(engine::TweenId(*this));
  engine::Tweens::Scale(shadow->transform(), Scale(), kPressSeconds).SetId(engine::TweenId(*this));
}

void FingerController::Update() {
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  const bool released = engine::Input::GetMouseButtonUp(0);
  if (IsAlwaysActive()) {
    if (pressed) DownAnim();
    // Handled after the press, so when both fall in one frame the release animation wins.
    if (released) UpAnim();
    FollowPointer();
    return;
  }
  if (pressed) ShowHand();
  if (released) HideHand();
  // In this mode the hand moves only while the button is held, so it fades out near where it was
  // released.
  if (engine::Input::GetMouseButton(0)) FollowPointer();
}

void FingerController::FollowPointer() {
  auto* hand = handImage.Get();
  auto* shadow = shadowImage.Get();
  auto* low = screenPosBottomLeft.Get();
  auto* high = screenPosTopRight.Get();
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  if (!hand || !shadow || !low || !high) return;
  const glm::vec3 pointer = engine::Input::mousePosition();
  const glm::vec3 from = low->position();
  const glm::vec3 to = high->position();
  // Maps the pointer's share of the screen onto the span between the two corner markers. With
  // markers at x = -4 and 4 and a width of 1000, a pointer at 750 gives 2; the clamp keeps a
  // pointer outside the screen at the edge.
  const float x = from.x + (to.x - from.x) * std::clamp(pointer.x / width, 0.0f, 1.0f);
  const float y = from.y + (to.y - from.y) * std::clamp(pointer.y / height, 0.0f, 1.0f);
  hand->transform().SetPosition({x, y, 0.0f});
  // Put back on the hand's position each time, so the offset added below does not build up over
  // frames.
  shadow->transform().SetPosition({x, y, 0.0f});
  const glm::vec2 size = hand->rectTransform() ? hand->rectTransform()->rect().size() : glm::vec2(0.0f);
  const float scale = Scale();
  // Along the shadow's own axes, so the offset turns with the hand.
  auto& shadowTransform = shadow->transform();
  // Grows with the picture's size and the saved scale, not the animated one, so the press
  // animation leaves the shadow's distance unchanged.
  const glm::vec3 offset(-kShadowOffset * scale * size.x, -kShadowOffset * scale * size.y, 0.0f);
  shadowTransform.SetPosition(shadowTransform.position() + shadowTransform.rotation() * offset);
}

}  // namespace Corvane
