#pragma once
// Prefabs are C++ builders registered by name. Instantiate(name, parent) builds a fresh copy
// in place; Prototype(name) builds one copy once, outside every scene (never woken, build
// index -1), to be read as a template or copied with Instantiate(*prototype, parent).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

/// Fills in the prefab's root (created for it, named after the prefab): components,
/// children (GameObject::Create(name, &root.transform())), fields.
using PrefabBuilder = std::function<void(GameObject& root)>;

class PrefabRegistry {
 public:
  /// Registers (or replaces) a builder for the current engine.
  static void Register(std::string name, PrefabBuilder builder);
  static bool Has(std::string_view name);
  /// The prototype built from the prefab (once per engine); null and an error when unknown.
  static GameObject* Prototype(std::string_view name);
};

}  // namespace engine
