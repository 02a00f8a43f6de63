/*
 * Keeps at most one open card per engine, where an engaged title is what marks a card as open.
 */
#include "engine/core/AdCard.h"

#include <optional>
#include <utility>

namespace engine {
namespace {

struct AdCardState : Facility {
  explicit AdCardState(Engine&) {}
  std::optional<std::string> title;
  std::function<void()> onClosed;
  bool viewerCloses = false;
};

AdCardState& State() { return Engine::Current().Get<AdCardState>(); }

}  // namespace

void AdCard::Open(std::string title, std::function<void()> onClosed) {
  Close();
  auto& state = State();
  state.title = std::move(title);
  state.onClosed = std::move(onClosed);
}

bool AdCard::Close() {
  auto& state = State();
  if (!state.title) return false;
  state.title.reset();
  // The title is cleared and the callback moved out before it runs, so inside it Showing is null,
  // a nested Close returns false, and a card it opens is not wiped afterwards.
  auto onClosed = std::move(state.onClosed);
  state.onClosed = nullptr;
  if (onClosed) onClosed();
  return true;
}

const std::string* AdCard::Showing() {
  const auto& state = State();
  return state.title ? &*state.title : nullptr;
}

void AdCard::SetViewerCloses(bool viewerCloses) { State().viewerCloses = viewerCloses; }
bool AdCard::ViewerCloses() { return State().viewerCloses; }

}  // namespace engine
