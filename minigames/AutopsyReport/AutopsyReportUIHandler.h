#pragma once
// The report screen's sequence: the view finder comes up after the opening wait with the photo
// button greyed; the snap makes the button pulse; the photo scales in as a polaroid, rises and
// lands on the report while the report file slides in; then the signature can be traced, and
// once enough of it is, the done button pulses.
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "minigames/AutopsyReport/AutopsyReportMiniGame.h"
#include "minigames/AutopsyReport/SignArea.h"
#include "minigames/AutopsyReport/ViewFinder.h"

namespace Corvane::MiniGames::AutopsyReport {

class AutopsyReportUIHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(AutopsyReportUIHandler, scriptable, signArea, polaroid, corpsePhoto, enablePhotoButton,
                  doneSigningButton, disablePhotoSprite, enablePhotoSprite, fadeAnimation, spotLightAnimation,
                  reportFile, viewFinder, photoPlace)

  /// The photo button's grow when the view finder comes up: seconds.
  static constexpr float kPhotoButtonGrowSeconds = 0.25f;
  /// A button's shrink.
  static constexpr float kButtonShrinkSeconds = 0.1f;
  /// The polaroid's world scale when it comes up, and once it lies on the report (a mirrored
  /// world-space picture).
  static constexpr float kPolaroidShownScale = -0.000946884f;
  static constexpr float kPolaroidPlacedScale = -0.0005053898f;
  /// World units the polaroid rises before its flight, and its height over the photo place.
  static constexpr float kPolaroidRise = 1.0f;
  static constexpr glm::vec3 kPhotoPlaceOffset{0.0f, 0.0f, 0.15f};
  /// The report file's slide, relative.
  static constexpr glm::vec3 kReportFileMove{0.0f, 0.0f, -2.35f};

  AutopsyUIHandlerScriptable scriptable;
  engine::Ref<SignArea> signArea;
  /// Moved and scaled in world space.
  engine::Ref<engine::Transform> polaroid;
  /// Shows the photo on the polaroid.
  engine::Ref<engine::RawImage> corpsePhoto;
  engine::Ref<engine::Button> enablePhotoButton;
  engine::Ref<engine::Button> doneSigningButton;
  engine::Sprite disablePhotoSprite;
  engine::Sprite enablePhotoSprite;
  engine::Ref<engine::TweenAnimation> fadeAnimation;
  engine::Ref<engine::TweenAnimation> spotLightAnimation;
  engine::Ref<engine::GameObject> reportFile;
  engine::Ref<ViewFinder> viewFinder;
  /// Where the polaroid lands on the report.
  engine::Ref<engine::Transform> photoPlace;

  /// Signing has become possible.
  engine::Event<> OnShow;
  /// The signature's first painted texel.
  engine::Event<> OnHide;
  /// The polaroid comes up.
  engine::Event<> OnCameraPlace;

  bool CanDrawingSign() const { return canDrawingSign; }
  bool IsInCorrectPos() const { return isInCorrectPos; }
  bool IsStartDrawing() const { return isStartDrawing; }
  bool DoneSigning() const { return doneSigning; }

  /// The report file hidden, the brush off, both buttons at scale 0, the photo button greyed and
  /// not interactable.
  void PreInit();
  /// The view finder prepared; after `delay` seconds it comes up, then `action` runs and the photo
  /// button grows in (still greyed).
  void Init(const AutopsyReportMiniGame::MiniGameSettings& settings, float delay, std::function<void()> action);
  /// Once the view finder has been triggered, the photo button pulses: true on that call only.
  bool CheckCorrectPosition(const AutopsyReportMiniGame::MiniGameSettings& settings);
  void SetCorpseImage(const engine::Texture2D& texture);
  /// Raises OnCameraPlace and scales the polaroid in after `delay` (none: the tuning's).
  void AppearPolaroid(std::optional<float> delay = std::nullopt);
  void PlacePolaroid();
  void MoveFile();
  /// The pulse ends at its full scale, then the button shrinks away.
  void DisappearButton(engine::Button& button);
  void CloseViewPlane();
  void DisableFrame();

 protected:
  void Update() override;

 private:
  engine::Routine InitAfterDelay(AutopsyReportMiniGame::MiniGameSettings settings, float delay,
                                 std::function<void()> action);
  void AppearButton(engine::Button& button);
  void CheckSigning();
  void SigningEnabled();

  engine::Sequence placeSequence;
  engine::Tween buttonTween;
  engine::Ref<engine::Transform> pulsing_;
  bool canDrawingSign = false;
  bool isInCorrectPos = false;
  bool doneSigning = false;
  bool isStartDrawing = false;
};

}  // namespace Corvane::MiniGames::AutopsyReport
