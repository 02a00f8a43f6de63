/*
 * Turns a definition text into a playable level set by looking up its ids in the authored pool.
 * LevelSet rebuilds the generated set on every call through GenerateLevelSet, which empties it
 * first and returns early on unusable input. An empty generated set is therefore the one signal
 * that makes LevelSet answer with the fallback. Load builds the setup from a named asset and
 * resolves its level names through one shared cache.
 */
#include "template/core/levels/DynamicLevelSetup.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"
#include "engine/resources/Resources.h"

namespace Corvane::LevelSystem {
namespace {

bool IsDropped(char c) {
  switch (c) {
    case '{': case '}': case '[': case ']': case '"':
    case ' ': case '\t': case '\n': case '\r': case '\v': case '\f':
      return true;
    default:
      return false;
  }
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The authored form of the setup: assets are named, not embedded.
struct AuthoredSetup {
  std::string levelSetupJson;
  std::string fallbackList;
  std::vector<std::string> levelPool;
  bool readOnly = true;

  static constexpr auto JsonMembers() {
    using A = AuthoredSetup;
    return std::tuple{engine::JsonMember("levelSetupJson", &A::levelSetupJson),
                      engine::JsonMember("fallbackList", &A::fallbackList),
                      engine::JsonMember("levelPool", &A::levelPool), engine::JsonMember("readOnly", &A::readOnly)};
  }
};

}  // namespace

std::optional<std::vector<DynamicLevelSetup::IDContainer>> DynamicLevelSetup::Deserialize(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string kept;
  // Quotes are not interpreted, so white space inside an id is lost too: "level 1" becomes
  // "level1".
  for (char c : text) {
    if (!IsDropped(c)) kept.push_back(c);
  }
  std::vector<IDContainer> found;
  for (const auto& piece : Split(kept, ',')) {
    const auto parts = Split(piece, ':');
    // For example [{"id":"a"},{"id":"b"}] is reduced to id:a,id:b and yields a and b. A value that
    // itself contains a colon splits into three parts and is skipped.
    if (parts.size() == 2 && parts[0] == "id") found.push_back({parts[1]});
  }
  if (found.empty()) return std::nullopt;
  return found;
}

const DynamicLevelSetup::LevelDictionary* DynamicLevelSetup::levelDictionary() {
  if (levelPool.empty()) return nullptr;
  // Built on first use and then kept, so levels added to the pool after a filled dictionary was
  // built are not found. An empty dictionary is built again on the next call.
  if (!_levelDictionary || _levelDictionary->empty()) {
    _levelDictionary.emplace();
    for (const auto& level : levelPool) {
      if (level) _levelDictionary->try_emplace(level->ID(), level);
    }
  }
  return &*_levelDictionary;
}

void DynamicLevelSetup::GenerateLevelSet() {
  if (!generatedLevelSet) generatedLevelSet.emplace();
  // Must come before the early returns below: a set left over from an earlier definition would
  // otherwise be played instead of the fallback.
  generatedLevelSet->ClearLevels();

  const auto* dictionary = levelDictionary();
  if (!dictionary) {
    engine::Debug::LogWarning("Level dictionary is empty. Using Fallback level list.");
    return;
  }
  if (levelSetupJson.empty()) {
    engine::Debug::LogWarning("Level json is null or empty! Using Fallback level list.");
    return;
  }

  engine::ordered_json json;
  std::vector<IDContainer> list;
  std::string error;
  // A JSON null counts as read and leaves the list empty, so it ends at the empty-list check below
  // and not at the parse error.
  const bool read = engine::TryParseJson(levelSetupJson, json, &error) && (json.is_null() || engine::TryFromJson(json, list, &error));
  if (!read) {
    engine::Debug::LogError(error);
    engine::Debug::LogError(
        "Specified string is not a valid JSON string that defines a level set, switching to fallback level set.");
    return;
  }
  if (list.empty()) {
    engine::Debug::LogError("Deserialized list is empty, switching to fallback level set.");
    return;
  }

  std::set<std::string, std::less<>> taken;
  std::string setId = "generated_";
  for (const auto& entry : list) {
    // Repeated ids are skipped, so each id enters the set once, in the order of its first mention.
    if (entry.id.empty() || taken.contains(entry.id)) continue;
    const auto found = dictionary->find(entry.id);
    if (found == dictionary->end() || !found->second) continue;
    generatedLevelSet->AddLevel(found->second);
    // Tested before the insert, so the first id gets no dash: a, b, a gives "generated_a-b". Ids
    // not in the pool leave no trace in the set's id.
    if (!taken.empty()) setId += "-";
    setId += entry.id;
    taken.insert(entry.id);
  }
  generatedLevelSet->SetID(setId);

  if (taken.empty()) {
    engine::Debug::LogWarning(
        "There are no levels with IDs that matches the JSON definition. Switching to fallback level set.");
  }
}

const LevelSetData* DynamicLevelSetup::LevelSet() {
  GenerateLevelSet();
  // The pointer leads into this object, and the next call clears and refills what it points to.
  if (!generatedLevelSet->Levels().empty()) return &*generatedLevelSet;
  return fallbackList ? &fallbackList->data : nullptr;
}

std::shared_ptr<DynamicLevelSetup> DynamicLevelSetup::Load(std::string_view name) {
  auto authored = engine::Resources::Load<AuthoredSetup>(name);
  if (!authored) return nullptr;
  auto setup = std::make_shared<DynamicLevelSetup>();
  setup->levelSetupJson = authored->levelSetupJson;
  setup->readOnly = authored->readOnly;
  // Shared by the fallback set and the pool, which are both loaded through it.
  LevelAssets::Cache cache;
  if (!authored->fallbackList.empty()) setup->fallbackList = LevelSystem::LevelSet::Load(authored->fallbackList, cache);
  for (const auto& levelName : authored->levelPool) {
    if (auto level = LevelAssets::Load(levelName, cache)) setup->levelPool.push_back(std::move(level));
  }
  return setup;
}

}  // namespace Corvane::LevelSystem
