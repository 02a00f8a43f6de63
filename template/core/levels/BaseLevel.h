#pragma once
// Level assets, authored as JSON under content/resources. A level asset names its class in
// "$class" ("BaseLevel" when absent); each class registers how it is read, so a pool can hold
// levels of several classes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/ILevel.h"

namespace Corvane::LevelSystem {

class BaseLevel : public ILevel {
 public:
  static constexpr const char* ClassName = "BaseLevel";

  std::string id;
  bool canRepeat = false;

  std::string ID() const override { return id; }
  bool CanRepeat() const override { return canRepeat; }

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("id", &BaseLevel::id), engine::JsonMember("canRepeat", &BaseLevel::canRepeat)};
  }
};

/// A level that is one authored template object, copied into the scene by its controller.
class PrefabLevel : public BaseLevel {
 public:
  static constexpr const char* ClassName = "PrefabLevel";

  /// The template's name in the prefab registry.
  std::string prefab;

  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("id", &PrefabLevel::id), engine::JsonMember("canRepeat", &PrefabLevel::canRepeat),
                      engine::JsonMember("prefab", &PrefabLevel::prefab)};
  }
};

class LevelAssets {
 public:
  using Reader = std::function<std::shared_ptr<BaseLevel>(const engine::ordered_json&, std::string& error)>;
  /// Assets already read in one load, by name: levels named twice are one object.
  using Cache = std::map<std::string, std::shared_ptr<BaseLevel>, std::less<>>;

  /// Registers level class T (a JSON record deriving BaseLevel) under T::ClassName. BaseLevel
  /// PrefabLevel and SceneLevel are known without registration. Registrations go with the engine.
  template <class T>
  static void RegisterClass() {
    Register(T::ClassName, [](const engine::ordered_json& json, std::string& error) -> std::shared_ptr<BaseLevel> {
      auto level = std::make_shared<T>();
      if (!engine::TryFromJson(json, *level, &error)) return nullptr;
      return level;
    });
  }

  /// The level asset `name`; null, with an error naming it, when it is missing, of an unknown
  /// class or unreadable.
  static std::shared_ptr<BaseLevel> Load(std::string_view name, Cache& cache);

 private:
  static void Register(std::string className, Reader reader);
};

}  // namespace Corvane::LevelSystem
