/*
 * Keeps the current text and the history together in one per-engine state.
 */
#include "engine/core/Clipboard.h"

#include <utility>

namespace engine {

void Clipboard::SetText(std::string text) {
  auto& state = Engine::Current().Get<ClipboardState>();
  // Copied here first, since the move below gives the string away.
  state.history.push_back(text);
  state.text = std::move(text);
}

const std::string& Clipboard::GetText() { return Engine::Current().Get<ClipboardState>().text; }

const std::vector<std::string>& Clipboard::History() { return Engine::Current().Get<ClipboardState>().history; }

}  // namespace engine
