#pragma once
// The carousel's interface: its Next, Prev and Guilty buttons and the clipboard grow in once the
// camera has settled and shrink away at the end; the buttons' components are switched off while
// a step runs; the background darkens and the wrong-person mark grows in for a wrong verdict.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "minigames/Photofit/PhotofitMiniGame.h"
#include "minigames/Photofit/PhotofitScriptables.h"

namespace Corvane {
class CameraService;
}

namespace Corvane::MiniGames::Photofit {

class PhotofitUIHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(PhotofitUIHandler, uIScriptable, buttons, fadeBackground, wrongPerson, portraitMeshRenderer,
                  guiltyButton, clippad)

  /// The portrait's texture property, on the clipboard's material 1.
  static constexpr const char* kPortraitProperty = "_AlbedoMap";
  static constexpr float kFadeAlpha = 0.75f;
  static constexpr float kFadeDuration = 0.25f;
  static constexpr float kWrongPersonDuration = 0.25f;

  std::shared_ptr<const PhotofitUIScriptable> uIScriptable;
  /// Next, Prev and Guilty.
  std::vector<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::Image> fadeBackground;
  engine::Ref<engine::Image> wrongPerson;
  /// Optional.
  engine::Ref<engine::MeshRenderer> portraitMeshRenderer;
  engine::Ref<engine::Button> guiltyButton;
  engine::Ref<engine::GameObject> clippad;

  engine::Event<> OnUIAppeared;

  void Init(const PhotofitMiniGame::MiniGameSettings& settings);
  engine::Routine CameraBlendingCompleted(CameraService* cameras);
  void Appear();
  void Disappear();
  /// Switches each button's component on or off (a switched-off button ignores taps).
  void EnableButton(bool enabled);
  void ScaleUp(engine::Transform& target, float scale);
  void ScaleDown(engine::Transform& target);
  void IncreaseFade();
  void AppearWrongPerson();
  void SetGuiltyPortraitTexture(const PhotofitMiniGame::MiniGameSettings& settings);

 private:
  const PhotofitUIScriptable& Tuning() const;
};

}  // namespace Corvane::MiniGames::Photofit
