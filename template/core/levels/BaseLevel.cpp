/*
 * Reads level assets from JSON into the class each one names. Load tries the caller's cache, then
 * reads the JSON, picks a reader by "$class" and caches the result. The built-in classes are
 * matched before the registry, so a reader registered under one of their names is not used.
 * Registered readers share one map that is emptied with the engine.
 */
#include "template/core/levels/BaseLevel.h"

#include "template/core/levels/SceneLevel.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "template/core/locator/EngineStatics.h"

namespace Corvane::LevelSystem {
namespace {

template <class T>
std::shared_ptr<BaseLevel> Read(const engine::ordered_json& json, std::string& error) {
  auto level = std::make_shared<T>();
  if (!engine::TryFromJson(json, *level, &error)) return nullptr;
  return level;
}

struct ClassRegistry {
  std::map<std::string, LevelAssets::Reader, std::less<>> readers;
  bool resetHooked = false;
};

ClassRegistry& Registry() {
  static ClassRegistry registry;
  Corvane::detail::ResetWithEngine(registry.resetHooked, [] { registry.readers.clear(); });
  return registry;
}

const LevelAssets::Reader* FindReader(std::string_view className) {
  static const LevelAssets::Reader base = Read<BaseLevel>;
  static const LevelAssets::Reader prefab = Read<PrefabLevel>;
  if (className == BaseLevel::ClassName) return &base;
  static const LevelAssets::Reader scene = Read<SceneLevel>;
  if (className == PrefabLevel::ClassName) return &prefab;
  if (className == SceneLevel::ClassName) return &scene;
  auto& readers = Registry().readers;
  const auto found = readers.find(className);
  // Map nodes do not move, so the pointer survives later registrations, but not an engine reset.
  return found == readers.end() ? nullptr : &found->second;
}

}  // namespace

void LevelAssets::Register(std::string className, Reader reader) {
  Registry().readers[std::move(className)] = std::move(reader);
}

std::shared_ptr<BaseLevel> LevelAssets::Load(std::string_view name, Cache& cache) {
  if (const auto cached = cache.find(name); cached != cache.end()) return cached->second;
  auto json = engine::Resources::LoadJson(name);
  if (!json) return nullptr;
  std::string className = BaseLevel::ClassName;
  // A "$class" that is absent or not a string leaves BaseLevel in place, while a string that
  // matches no class fails below.
  if (json->is_object() && json->contains("$class") && (*json)["$class"].is_string()) {
    className = (*json)["$class"].get<std::string>();
  }
  const auto* reader = FindReader(className);
  std::string error;
  std::shared_ptr<BaseLevel> level;
  if (!reader) {
    error = "no level class '" + className + "' is registered";
  } else {
    level = (*reader)(*json, error);
  }
  if (!level) {
    engine::Debug::LogError("The level asset '" + std::string(name) + "' cannot be read: " + error);
    return nullptr;
  }
  // Only levels that were read are cached, so a name that failed is tried and logged again on the
  // next call.
  cache.emplace(std::string(name), level);
  return level;
}

}  // namespace Corvane::LevelSystem
