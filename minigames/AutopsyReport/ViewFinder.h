#pragma once
// The camera view finder: a frame on the level canvas, dragged over the body by its
// drag-translate component. When the body's required part enters the frame's trigger the frame
// turns the accept colour, stops following the finger and snaps onto the required frame in
// kSnapSeconds, whatever the distance.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "minigames/AutopsyReport/AutopsyReportMiniGame.h"

namespace Corvane::MiniGames::AutopsyReport {

/// Marks the collider of the area the view finder frames.
class ViewPlane : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(ViewPlane)
};

class ViewFinder : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_AUTHORED(ViewFinder, corners, requiredRectList, viewPlane, boxCollider, outline, dragTranslate)

  /// Seconds of the snap onto the required frame, of the turn to the accept colour, and of the
  /// fade-in when the frame is shown.
  static constexpr float kSnapSeconds = 0.05f;
  static constexpr float kAcceptSeconds = 0.1f;
  static constexpr float kShowSeconds = 0.2f;

  std::vector<engine::Ref<engine::Image>> corners;
  /// Entry 0 frames a male body's required part, entry 1 a female's; siblings of the frame.
  std::vector<engine::Ref<engine::RectTransform>> requiredRectList;
  engine::Ref<engine::GameObject> viewPlane;
  /// The frame's trigger.
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::Image> outline;
  /// What moves the frame with the finger; none: the frame stays where it is.
  engine::Ref<engine::Behaviour> dragTranslate;

  bool IsTriggered() const { return isTriggered; }
  bool IsSnapped() const { return isSnapped; }
  const std::vector<engine::Ref<engine::Image>>& Corners() const { return corners; }
  engine::GameObject* ViewPlaneObject() const { return viewPlane.Get(); }
  engine::Image* PhotoArea() const { return gameObject().GetComponent<engine::Image>(); }
  /// The frame it snaps onto; null before Init or when the list lacks that entry.
  engine::RectTransform* RequiredRect() const { return requiredRect.Get(); }

  /// Scaled, placed and hidden, the required frame chosen; the view plane goes inactive.
  void Init(const AutopsyReportMiniGame::MiniGameSettings& settings);
  /// Follows the finger again and fades in.
  void Enable();
  /// Stops following the finger and hides at once.
  void Disable();
  void EnableInput(bool on);
  void DecideFrameColor(engine::Color color, float duration);
  void DecideOutlineColor(engine::Color color, float duration);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void FadeInFadeOut(engine::Image& image, float alpha, float duration);
  void Colorize(engine::Image& image, engine::Color color, float duration);
  void Snap();
  void PlaceSpecific(const AutopsyReportMiniGame::MiniGameSettings& settings);

  engine::Ref<engine::RectTransform> requiredRect;
  engine::Color acceptColor = engine::Color::White();
  bool isTriggered = false;
  bool isSnapped = false;
};

}  // namespace Corvane::MiniGames::AutopsyReport
