/*
 * Compares the handler found in the scene with what was printed so far and prints only the
 * difference; another handler, or none, starts the count over.
 */
#include "app/CauseOfDeathWatcher.h"

#include "engine/scene/GameObject.h"

namespace Corvane::App {

void CauseOfDeathWatcher::Look() {
  using MiniGames::CauseOfDeath::CauseOfDeathMiniGameHandler;
  auto* handler = engine::Object::FindFirstObjectByType<CauseOfDeathMiniGameHandler>();
  if (handler != handler_.Get()) {
    handler_ = handler ? engine::Ref<CauseOfDeathMiniGameHandler>(*handler) : engine::Ref<CauseOfDeathMiniGameHandler>();
    revealed_ = 0;
    answered_ = false;
  }
  if (!handler) return;
  const int total = static_cast<int>(handler->Hints().size());
  // Catches up when several marks were revealed between two looks: going from 1 to 3 of 5 prints
  // "revealed 2 of 5" and "revealed 3 of 5".
  for (; revealed_ < handler->RevealedCount(); ++revealed_) {
    print_("mark", "revealed " + std::to_string(revealed_ + 1) + " of " + std::to_string(total));
  }
  if (!answered_ && handler->Answer()) {
    answered_ = true;
    print_("answer", *handler->Answer() ? "correct" : "wrong");
  }
}

}  // namespace Corvane::App
