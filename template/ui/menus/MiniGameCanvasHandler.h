#pragma once
// Sits on a mini-game's own canvas and fades it out when the level is won or failed, so the
// result menu is not covered by the mini-game's controls.
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "template/core/game/GameState.h"

namespace Corvane::MenuSystem {

class MiniGameCanvasHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MiniGameCanvasHandler)
  /// Seconds of the fade to transparent.
  static constexpr float kFadeDuration = 0.25f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGameStateChanged(GameSystem::GameState state);

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  engine::ScopedConnection gameStateChanged_;
};

}  // namespace Corvane::MenuSystem
