#pragma once
// On a parent of both speech bubbles: their way to the level's handler and the conversation's
// tuning.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"
#include "minigames/LieDetector/LieDetectorScriptables.h"

namespace Corvane::MiniGames::LieDetector {

class GamePlayUIElements : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(GamePlayUIElements, miniGameHandler, uiHandlerScriptable)
  engine::Ref<LieDetectorMiniGameHandler> miniGameHandler;
  std::shared_ptr<const UIHandlerScriptable> uiHandlerScriptable;
};

}  // namespace Corvane::MiniGames::LieDetector
