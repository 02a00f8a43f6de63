/*
 * Builds the opening of the kit's error messages and keeps one spawned model in step with a shop
 * set. Follow stores the place and the callback and connects Show to the set's OnDataChanged; it
 * makes no model itself. Each change then destroys the old model before a new one is made, until
 * Stop ends both.
 */
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::LevelSystem {

namespace detail {

std::string Where(std::string_view owner, const BaseLevel* level) {
  std::string where(owner);
  where += ": the level";
  if (level) where += " '" + level->ID() + "'";
  return where;
}

void DestroyObject(engine::GameObject& object) { engine::Destroy(object); }

}  // namespace detail

void ShopModel::Follow(std::string_view owner, const BaseLevel* level, InGameShopData* set, engine::Transform* parent,
                       Shown shown) {
  Stop();
  owner_ = std::string(owner);
  // Built now because the level itself is not kept, and later errors from Show must still name it.
  where_ = detail::Where(owner, level);
  parent_ = parent ? engine::Ref<engine::Transform>(*parent) : engine::Ref<engine::Transform>();
  hasParent_ = parent != nullptr;
  shown_ = std::move(shown);
  if (!set) {
    engine::Debug::LogError(where_ + " offers no shop set, so it shows no model");
    return;
  }
  changed_ = engine::Connect(set->OnDataChanged, [this](UpgradeableObject& variant) { Show(variant); });
}

void ShopModel::Show(const UpgradeableObject& variant) {
  if (engine::GameObject* old = model_.Get()) engine::Destroy(*old);
  // Cleared before the early returns, so Model() gives null when the new variant yields nothing.
  model_ = {};
  if (variant.objectTemplates.empty()) {
    engine::Debug::LogError(where_ + ": the shop variant '" + variant.objectID + "' has no model");
    return;
  }
  const std::string& name = variant.objectTemplates.front();
  engine::Transform* parent = parent_.Get();
  // hasParent_ tells a parent that was destroyed from one never given; a model without a given
  // parent is still made.
  if (hasParent_ && !parent) return;  // the model's place has gone with its scene
  engine::GameObject* model = engine::PrefabRegistry::Has(name) ? engine::Object::Instantiate(name, parent) : nullptr;
  if (!model) {
    engine::Debug::LogError(where_ + ": the model '" + name + "' of the shop variant '" + variant.objectID +
                            "' cannot be made");
    return;
  }
  model_ = engine::Ref<engine::GameObject>(*model);
  if (shown_) shown_(*model);
}

void ShopModel::Stop() {
  changed_.Reset();
  if (engine::GameObject* old = model_.Get()) engine::Destroy(*old);
  model_ = {};
}

}  // namespace Corvane::LevelSystem
