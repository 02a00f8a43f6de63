#pragma once
// What every mini-game repeats, once: spawning a prefab as one of its components, the model that
// follows a shop set, checked reads of a level's lists, and the content check of a level asset.
// Each failure is one error naming the mini-game, the level and the asset; the call then returns
// nothing instead of reading past a list or a missing object.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "template/core/levels/BaseLevel.h"
#include "template/ui/shop/InGameShopData.h"
#include "template/ui/shop/UpgradeableObject.h"

namespace Corvane::LevelSystem {

namespace detail {
/// "FindClues: the level 'find_clues_01' ..." (the level part left out without a level).
std::string Where(std::string_view owner, const BaseLevel* level);
void DestroyObject(engine::GameObject& object);
}  // namespace detail

/// The prefab `prefab` made under `parent`, as its component T. Null, with one error naming the
/// mini-game, the level and the prefab, when there is no such prefab or it has no T (the copy is
/// then destroyed).
template <class T>
T* SpawnAs(std::string_view owner, const BaseLevel* level, const std::string& prefab, engine::Transform* parent) {
  engine::GameObject* object = engine::PrefabRegistry::Has(prefab) ? engine::Object::Instantiate(prefab, parent) : nullptr;
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) {
    engine::Debug::LogError(detail::Where(owner, level) + " needs the prefab '" + prefab + "'" +
                            (object ? ", which has no component it needs" : ", which is not there"));
    if (object) detail::DestroyObject(*object);
  }
  return component;
}

/// The element at `index` of a level's list, or null with one error naming what the list holds.
template <class T>
const T* CheckedAt(const std::vector<T>& list, std::ptrdiff_t index, std::string_view owner, const BaseLevel* level,
                   std::string_view what) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
  engine::Debug::LogError(detail::Where(owner, level) + " has no " + std::string(what) + " " + std::to_string(index) +
                          " (it has " + std::to_string(list.size()) + ")");
  return nullptr;
}

/// The model of a shop set shown in a level: the variant the set starts with, then each variant
/// the player picks replaces it (the old model is destroyed first). A variant without a model, or
/// whose model cannot be made, leaves none shown, with one error.
class ShopModel {
 public:
  /// Called with each model once it is made.
  using Shown = std::function<void(engine::GameObject& model)>;

  /// Follows `set` (none: one error that the level offers no set), making models under `parent`.
  void Follow(std::string_view owner, const BaseLevel* level, InGameShopData* set, engine::Transform* parent,
              Shown shown = {});
  /// Replaces the shown model with `variant`'s.
  void Show(const UpgradeableObject& variant);
  /// Destroys the shown model and stops following.
  void Stop();
  engine::GameObject* Model() const { return model_.Get(); }

 private:
  std::string owner_;
  std::string where_;
  engine::Ref<engine::Transform> parent_;
  bool hasParent_ = false;
  Shown shown_;
  engine::Ref<engine::GameObject> model_;
  engine::ScopedConnection changed_;
};

/// A level asset's content check: loads the asset as Level (a problem when it is of another
/// class) and gathers the problems; each helper returns null after recording one.
template <class Level>
class LevelCheck {
 public:
  LevelCheck(std::string_view levelAsset, std::string_view kind) {
    auto level = std::dynamic_pointer_cast<Level>(LevelAssets::Load(levelAsset, cache_));
    if (!level) Problem("'" + std::string(levelAsset) + "' is no " + std::string(kind));
    level_ = std::move(level);
  }
  /// Null when the asset is no Level.
  const std::shared_ptr<Level>& level() const { return level_; }
  void Problem(std::string problem) { problems_.push_back(std::move(problem)); }
  /// Records `problem` unless `holds`; returns `holds`.
  bool Require(bool holds, std::string problem) {
    if (!holds) Problem(std::move(problem));
    return holds;
  }
  /// The prototype of prefab `name`, as its component C; null with "no <what> '<name>'".
  template <class C>
  C* Prefab(const std::string& name, std::string_view what) {
    engine::GameObject* object = engine::PrefabRegistry::Has(name) ? engine::PrefabRegistry::Prototype(name) : nullptr;
    C* component = object ? object->GetComponent<C>() : nullptr;
    if (!component) Problem("no " + std::string(what) + " '" + name + "'");
    return component;
  }
  std::vector<std::string> Problems() && { return std::move(problems_); }
  const std::vector<std::string>& Problems() const& { return problems_; }

 private:
  LevelAssets::Cache cache_;
  std::shared_ptr<Level> level_;
  std::vector<std::string> problems_;
};

}  // namespace Corvane::LevelSystem
