#pragma once
// The card a photo of the evidence shows on: it pops up with the photo, and goes away after a
// few seconds, at the next tap once it is fully up, or when the view is dragged.
#include <memory>

#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RawImage.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

class Polaroid : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Polaroid, renderContainer, autoHideTime)

  static constexpr float kAppearSeconds = 0.5f;
  static constexpr float kHideSeconds = 0.25f;
  static constexpr const char* kHide = "Hide";

  /// Shows the photo.
  engine::Ref<engine::RawImage> renderContainer;
  /// Seconds a card stays up untouched.
  float autoHideTime = 3.0f;

  bool Active() const { return active; }
  /// Shows the card with what `photo` holds at the end of this frame.
  void Appear(std::shared_ptr<engine::RenderTexture> photo);
  void Hide();
  void HideOnTap(engine::Finger& finger);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Appearance(std::shared_ptr<engine::RenderTexture> photo);

  bool active = false;
  engine::RoutineHandle appearance_;
  engine::FingerBinding hideOnTap_;
};

}  // namespace Corvane::MiniGames::CrimeScenePhotography
