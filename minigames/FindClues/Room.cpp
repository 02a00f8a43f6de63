/*
 * Fills a room's component lists from the hierarchy below its object and looks up the pose a
 * holder keeps for a clue type.
 */
#include "minigames/FindClues/Room.h"

#include "engine/scene/GameObject.h"
#include "minigames/FindClues/Interactables.h"
#include "minigames/FindClues/InteractableTweenHandler.h"

namespace Corvane::MiniGames::FindClues {

namespace {
template <class T>
std::vector<engine::Ref<T>> Below(const engine::GameObject& room) {
  std::vector<engine::Ref<T>> found;
  for (T* component : room.GetComponentsInChildren<T>(true)) found.emplace_back(*component);
  return found;
}
}  // namespace

// The result points into positionData, so changing that vector can leave it dangling.
const ClueHolderPositionData* ClueHolder::PositionFor(ClueType type) const {
  for (const auto& data : positionData) {
    if (data.clueType == type) return &data;
  }
  return nullptr;
}

// Each setter replaces its whole list, so running it again adds no duplicates.
void Room::SetClueHolders() { clueHolders = Below<ClueHolder>(gameObject()); }
void Room::SetInteractables() { interactables = Below<InteractableBehaviour>(gameObject()); }
void Room::SetInteractableTweens() { interactableTweens = Below<InteractableTweenHandler>(gameObject()); }

}  // namespace Corvane::MiniGames::FindClues
