/*
 * Finds an asset's JSON by name, first among those registered in code and then as a file under the
 * root. The registry belongs to the current engine and holds the root, the registered JSON and the
 * typed readers that Load looks up. Files are read again on each call, so a changed root counts
 * from the next load.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Names come from code and content; none may reach outside the resources folder.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // The `<=` allows one more pass when the name ends in a slash: for "a/" the second pass starts
  // at 2, finds an empty part and refuses the name.
  while (start <= name.size()) {
    auto end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    auto part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

ResourceRegistry::ResourceRegistry(Engine&) {
#ifdef DUNMERE_CONTENT_DIR
  root = std::filesystem::path(DUNMERE_CONTENT_DIR) / "resources";
#else
  root = std::filesystem::path("content") / "resources";
#endif
}

ResourceRegistry& Resources::Registry() { return Engine::Current().Get<ResourceRegistry>(); }

void Resources::SetRoot(std::filesystem::path root) { Registry().root = std::move(root); }
std::filesystem::path Resources::Root() { return Registry().root; }

void Resources::RegisterAsset(std::string name, ordered_json json) {
  // Registering a name again replaces its JSON.
  Registry().assets.insert_or_assign(std::move(name), std::move(json));
}

// Matches the exact type only: a reader for a base class is not found for a derived one.
const ResourceRegistry::Reader* Resources::FindReader(std::type_index type) {
  auto& readers = Registry().readers;
  auto it = readers.find(type);
  return it == readers.end() ? nullptr : &it->second;
}

void Resources::ReportUnreadable(std::string_view name, const std::string& error) {
  Debug::LogError("Resources: asset '" + std::string(name) + "' cannot be read: " + error);
}

std::optional<ordered_json> Resources::LoadJson(std::string_view name) {
  auto& registry = Registry();
  // Looked up before the name check, which matters only for names that become a path. The caller
  // gets a copy, so changing it leaves the registered JSON alone.
  if (auto it = registry.assets.find(name); it != registry.assets.end()) return it->second;
  if (!IsSafeName(name)) {
    Debug::LogError("Resources: invalid asset name '" + std::string(name) + "'");
    return std::nullopt;
  }
  const auto path = registry.root / (std::string(name) + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogWarning("Resources: no asset '" + std::string(name) + "'");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  ordered_json json;
  std::string error;
  if (!TryParseJson(text.str(), json, &error)) {
    ReportUnreadable(name, error);
    return std::nullopt;
  }
  return json;
}

}  // namespace engine
