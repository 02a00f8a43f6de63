// The shipped level set: what the game plays from a fresh start, the built mini-games' levels only.
#include <algorithm>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/resources/Resources.h"

namespace Corvane::Content {

namespace {

// A null pointer or a value that is not an array gives an empty list, and items that are not
// strings are dropped: ["a", 3, "b"] gives "a" and "b".
std::vector<std::string> Strings(const engine::ordered_json* list) {
  std::vector<std::string> out;
  if (!list || !list->is_array()) return out;
  for (const auto& item : *list) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

// The result points into the caller's json and must not outlive it. Null covers a failed load, a
// non-object and an absent key alike.
const engine::ordered_json* Member(const std::optional<engine::ordered_json>& json, const char* key) {
  return json && json->is_object() && json->contains(key) ? &(*json)[key] : nullptr;
}

}  // namespace

std::vector<std::string> ShippedLevels() {
  const auto setup = engine::Resources::LoadJson(DynamicLevelSetupAsset);
  const engine::ordered_json* fallback = Member(setup, "fallbackList");
  if (!fallback || !fallback->is_string()) return {};
  // Kept as one expression on purpose of lifetime: the loaded json is a temporary, and the pointer
  // into it holds only until the full expression ends, by which time Strings has copied the names.
  return Strings(Member(engine::Resources::LoadJson(fallback->get<std::string>()), "levels"));
}

// Collects every problem instead of stopping at the first; an empty result means the set passed.
std::vector<std::string> CheckShippedLevels() {
  std::vector<std::string> problems;
  const std::vector<std::string> shipped = ShippedLevels();
  if (shipped.empty()) problems.push_back("the shipped level set lists no level");
  const auto setup = engine::Resources::LoadJson(DynamicLevelSetupAsset);
  const std::vector<std::string> pool = Strings(Member(setup, "levelPool"));
  for (const std::string& asset : shipped) {
    if (std::find(pool.begin(), pool.end(), asset) == pool.end()) {
      // No continue here: a level outside the pool is still loaded and checked, so it can be
      // reported more than once.
      problems.push_back("'" + asset + "' is shipped but not in the level pool");
    }
    const auto json = engine::Resources::LoadJson(asset);
    const engine::ordered_json* levelClass = Member(json, "$class");
    if (!json) {
      problems.push_back("the shipped level '" + asset + "' does not load");
      continue;
    }
    const std::string className = levelClass && levelClass->is_string() ? levelClass->get<std::string>() : "";
    const auto& games = MiniGames();
    const auto game = std::find_if(games.begin(), games.end(), [&](const auto& g) { return g.levelClass == className; });
    if (game == games.end()) {
      problems.push_back("the shipped level '" + asset + "' is of no built mini-game ('" + className + "')");
      continue;
    }
    // The check is optional for a mini-game; its findings are prefixed with the asset's name.
    if (game->checkLevel) {
      for (const std::string& problem : game->checkLevel(asset)) problems.push_back(asset + ": " + problem);
    }
  }
  // The reverse direction: each mini-game's default level itself must be in the set, and another
  // level of the same game does not count.
  for (const auto& game : MiniGames()) {
    if (std::find(shipped.begin(), shipped.end(), game.defaultLevel) == shipped.end()) {
      problems.push_back("the built mini-game " + game.name + " has no shipped level ('" + game.defaultLevel + "')");
    }
  }
  return problems;
}

}  // namespace Corvane::Content
