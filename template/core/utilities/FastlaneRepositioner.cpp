/*
 * Searches the scenes afresh on each call, so components need no registration; with none found,
 * nothing happens.
 */
#include "template/core/utilities/FastlaneRepositioner.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "template/core/utilities/IRepositionable.h"

namespace Corvane::Utilities {

void FastlaneRepositioner::RepositionForSS() {
  const std::vector<IRepositionable*> found = engine::Object::FindObjectsByType<IRepositionable>();
  for (IRepositionable* repositionable : found) repositionable->Reposition();
}

}  // namespace Corvane::Utilities
