#pragma once
// Authored assets by name: JSON files under the content root's resources folder
// ("<root>/<name>.json") or JSON registered in code, read into a new object on every Load.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/json/JsonRecord.h"

namespace engine {

/// The engine's asset registry (a facility): the root folder, the assets registered in code
/// and the readers of types that are no JSON record. Gone with the engine.
class ResourceRegistry : public Facility {
 public:
  /// Reads one asset; null (with the reason in error) when it cannot.
  using Reader = std::function<std::shared_ptr<void>(const ordered_json&, std::string& error)>;

  explicit ResourceRegistry(Engine&);

  std::filesystem::path root;
  std::map<std::string, ordered_json, std::less<>> assets;
  std::unordered_map<std::type_index, Reader> readers;
};

class Resources {
 public:
  /// The resources folder; by default DUNMERE_CONTENT_DIR/resources when the build defines
  /// it, else "content/resources" under the working folder.
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Root();

  /// Registers an asset in code; it hides a file of the same name.
  static void RegisterAsset(std::string name, ordered_json json);
  /// Reads T from an asset's JSON for types that are no JSON record (or read differently).
  /// The reader returns null, or throws, when the JSON is no T.
  template <class T>
  static void RegisterReader(std::function<std::shared_ptr<T>(const ordered_json&)> reader);

  /// A new T read from asset `name` ("Folder/Name", no extension); null when there is no such
  /// asset (a warning is logged) or it cannot be read as T (an error is logged).
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name);

  /// The asset's JSON, or nullopt (logged as for Load).
  static std::optional<ordered_json> LoadJson(std::string_view name);

 private:
  static ResourceRegistry& Registry();
  static const ResourceRegistry::Reader* FindReader(std::type_index type);
  static void ReportUnreadable(std::string_view name, const std::string& error);
};

template <class T>
void Resources::RegisterReader(std::function<std::shared_ptr<T>(const ordered_json&)> reader) {
  Registry().readers[std::type_index(typeid(T))] = [reader = std::move(reader)](const ordered_json& json,
                                                                               std::string& error) {
    std::shared_ptr<T> value = reader(json);
    if (!value) error = "the reader refused it";
    return std::shared_ptr<void>(std::move(value));
  };
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view name) {
  auto json = LoadJson(name);
  if (!json) return nullptr;
  std::string error;
  if (auto* reader = FindReader(std::type_index(typeid(T)))) {
    try {
      if (auto value = (*reader)(*json, error)) return std::static_pointer_cast<T>(value);
    } catch (const std::exception& e) {
      error = e.what();
    }
    ReportUnreadable(name, error);
    return nullptr;
  }
  if constexpr (JsonRecord<T>) {
    auto value = std::make_shared<T>();
    if (TryReadJson(*json, *value, &error)) return value;
  } else {
    error = "no reader is registered for this type";
  }
  ReportUnreadable(name, error);
  return nullptr;
}

}  // namespace engine
