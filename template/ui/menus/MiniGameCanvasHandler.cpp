/*
 * Listens for the game state while enabled and, on a win or a failure, fades its canvas group to
 * zero, then disables the canvas and its input. Canvas and group are taken from the same object in
 * Awake, and without a group nothing fades.
 */
#include "template/ui/menus/MiniGameCanvasHandler.h"

#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
// After the scene headers: the tween headers' detail names would shadow theirs.
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Corvane::MenuSystem {

using GameSystem::GameService;
using GameSystem::GameState;

void MiniGameCanvasHandler::Awake() {
  canvas_ = GetComponent<engine::Canvas>();
  canvasGroup_ = GetComponent<engine::CanvasGroup>();
}

void MiniGameCanvasHandler::OnEnable() {
  if (auto* game = Tesk::GetService<GameService>()) {
    gameStateChanged_ = engine::Connect(game->OnGameStateChanged, [this](GameState state) { OnGameStateChanged(state); });
  }
}

void MiniGameCanvasHandler::OnDisable() {
  if (Tesk::HasService<GameService>()) gameStateChanged_.Reset();
}

void MiniGameCanvasHandler::OnGameStateChanged(GameState state) {
  if (state != GameState::Won && state != GameState::Failed) return;
  engine::CanvasGroup* group = canvasGroup_.Get();
  if (!group) return;
  const engine::TweenId id = engine::TweenId::OfInstance(group->GetInstanceID());
  // The id comes from the group's instance, so a repeated result ends this group's earlier fade
  // before a new one starts, and other groups' fades are untouched.
  engine::Tweens::Kill(id);
  // The completion callback captures these references and not this handler, because the fade may
  // finish after any of the objects has been destroyed.
  engine::Ref<engine::Canvas> canvas = canvas_;
  engine::Ref<engine::CanvasGroup> groupRef(group);
  engine::Tweens::Fade(*group, 0.0f, kFadeDuration).SetId(id).OnComplete([canvas, groupRef] {
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    if (engine::CanvasGroup* g = groupRef.Get()) {
      g->blocksRaycasts = false;
      g->interactable = false;
    }
  });
}

}  // namespace Corvane::MenuSystem
