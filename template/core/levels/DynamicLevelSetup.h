#pragma once
// The level set played: built from a definition text (a JSON array of {"id": ...} naming levels
// of the pool), else the authored fallback set. The definition comes from the remote
// configuration, so it can only choose among the authored levels of the pool.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/LevelSet.h"

namespace Corvane::LevelSystem {

class DynamicLevelSetup {
 public:
  /// One element of the definition.
  struct IDContainer {
    std::string id;
    static constexpr auto JsonMembers() { return std::tuple{engine::JsonMember("id", &IDContainer::id)}; }
  };
  using LevelDictionary = std::map<std::string, std::shared_ptr<BaseLevel>, std::less<>>;

  /// The definition; overwritten from the configuration record before every use.
  std::string levelSetupJson;
  std::shared_ptr<const LevelSystem::LevelSet> fallbackList;
  /// Every level a definition may name.
  std::vector<std::shared_ptr<BaseLevel>> levelPool;
  /// Kept as authored; nothing at run time reads it.
  bool readOnly = true;

  void SetLevelSetupJson(std::string text) { levelSetupJson = std::move(text); }
  static bool ValidFoundList(const std::optional<std::vector<IDContainer>>& list) { return list && !list->empty(); }
  /// The definition read without the JSON reader: brackets, braces, quotes and white space
  /// dropped, split at "," then ":", keeping "id:<value>" pieces. None for an empty text or
  /// when no piece qualifies.
  static std::optional<std::vector<IDContainer>> Deserialize(std::string_view text);

  /// Id to level, the first level of an id winning; null without a pool.
  const LevelDictionary* levelDictionary();

  /// Rebuilds the generated set from the definition, then the generated set when it holds a
  /// level, else the fallback set's data (null without one). Valid until the next call.
  const LevelSetData* LevelSet();

  /// The asset `name`: {"levelSetupJson", "fallbackList": level set asset name, "levelPool":
  /// [level asset names], "readOnly"}; null (logged) when it is missing or unreadable.
  static std::shared_ptr<DynamicLevelSetup> Load(std::string_view name);

 private:
  void GenerateLevelSet();

  std::optional<LevelSetData> generatedLevelSet;
  std::optional<LevelDictionary> _levelDictionary;
};

}  // namespace Corvane::LevelSystem
