#pragma once
// An on-screen hand for screen recordings: a hand picture with a faint shadow that follows the
// pointer and presses in on touch, shown always or only while a finger is down. Its look is
// kept in the template save file. The overlay destroys its own object when it starts, so only
// its wake-up (which applies the saved look) has a lasting effect; while the saved switch is
// off the object stays, inactive, and the settings can still be read and changed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "template/core/locator/SingletonMonobehavior.h"

namespace Corvane {

class FingerController : public SingletonMonobehavior<FingerController> {
 public:
  ENGINE_AUTHORED(FingerController, handSprites, handImage, shadowImage, screenPosBottomLeft, screenPosTopRight)

  /// Share of the hand's size by which the shadow sits lower-left of it.
  static constexpr float kShadowOffset = 0.045f;
  static constexpr float kShadowAlpha = 0.25f;
  /// Scale of a pressed hand.
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kFadeSeconds = 0.15f;
  static constexpr float kPressSeconds = 0.2f;

  std::string SaveKeyPrefix() const { return "Tesk.FingerController"; }

  // --- authored --------------------------------------------------------------------------------
  std::vector<engine::Sprite> handSprites;
  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::Image> shadowImage;
  /// World positions of the screen's bottom-left and top-right corners.
  engine::Ref<engine::Transform> screenPosBottomLeft;
  engine::Ref<engine::Transform> screenPosTopRight;

  // --- saved settings; every write stores the value, then applies the look ---------------------
  bool IsActive() const;
  void SetIsActive(bool value);
  bool IsAlwaysActive() const;
  void SetIsAlwaysActive(bool value);
  /// Uniform scale of hand and shadow (1 when never saved).
  float Scale() const;
  void SetScale(float value);
  /// The picture, taken modulo the number of pictures on read and write (never negative);
  /// 0 when there are no pictures.
  std::int32_t ImageIndex() const;
  void SetImageIndex(std::int32_t value);
  /// Degrees about the screen's normal.
  float Rotation() const;
  void SetRotation(float value);

  // --- animations; each first stops the running ones -------------------------------------------
  void ShowHand();
  void HideHand();
  void DownAnim();
  void UpAnim();

 protected:
  /// The singleton's step, the look, and ShowHand when the hand is always shown.
  void Init() override;
  /// Destroys the overlay's own object.
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::string Key(const char* suffix) const { return SaveKeyPrefix() + suffix; }
  std::int32_t Wrap(std::int32_t index) const;
  /// Activates the object from IsActive, then sets alphas, picture, scale, rotation and pivot.
  void OnSettingsChanged();
  void StopAnimations();
  void SetScales(float scale);
  void FollowPointer();
};

}  // namespace Corvane
