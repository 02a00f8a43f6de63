/*
 * Turns an authored list of level names into a LevelSet: the JSON record is read first, then its
 * names are resolved in list order through the caller's cache.
 */
#include "template/core/levels/LevelSet.h"

#include "engine/resources/Resources.h"

namespace Corvane::LevelSystem {
namespace {

struct AuthoredLevelSet {
  std::string id;
  std::vector<std::string> levels;

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("id", &AuthoredLevelSet::id),
                      engine::JsonMember("levels", &AuthoredLevelSet::levels)};
  }
};

}  // namespace

std::shared_ptr<LevelSet> LevelSet::Load(std::string_view name, LevelAssets::Cache& cache) {
  auto authored = engine::Resources::Load<AuthoredLevelSet>(name);
  if (!authored) return nullptr;
  auto set = std::make_shared<LevelSet>();
  set->data.SetID(authored->id);
  for (const auto& levelName : authored->levels) {
    // A name that yields null is skipped and leaves no gap: with three names and the second
    // unreadable, the third level ends up at index 1.
    if (auto level = LevelAssets::Load(levelName, cache)) set->AddLevel(std::move(level));
  }
  return set;
}

}  // namespace Corvane::LevelSystem
