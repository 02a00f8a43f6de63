#pragma once
#include <memory>
#include <string>
#include <vector>

#include "template/core/levels/BaseLevel.h"

namespace Corvane::LevelSystem {

/// An ordered list of levels with an id.
class LevelSetData {
 public:
  std::string id;
  std::vector<std::shared_ptr<BaseLevel>> levels;

  const std::string& ID() const { return id; }
  const std::vector<std::shared_ptr<BaseLevel>>& Levels() const { return levels; }
  void ClearLevels() { levels.clear(); }
  void AddLevel(std::shared_ptr<BaseLevel> level) { levels.push_back(std::move(level)); }
  void SetID(std::string value) { id = std::move(value); }
};

/// The authored level set asset: {"id": ..., "levels": [level asset names]}.
class LevelSet {
 public:
  LevelSetData data;

  const std::string& ID() const { return data.ID(); }
  const std::vector<std::shared_ptr<BaseLevel>>& Levels() const { return data.Levels(); }
  void ClearLevels() { data.ClearLevels(); }
  void AddLevel(std::shared_ptr<BaseLevel> level) { data.AddLevel(std::move(level)); }

  /// The asset `name` with its levels read through `cache`; null (logged) when the asset is
  /// missing or unreadable. A level that cannot be read is left out.
  static std::shared_ptr<LevelSet> Load(std::string_view name, LevelAssets::Cache& cache);
};

}  // namespace Corvane::LevelSystem
