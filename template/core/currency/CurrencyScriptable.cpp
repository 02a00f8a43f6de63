/*
 * Loads currency definitions by name and keeps them in a map, so that equal names yield the same
 * object and pointers can be compared.
 */
#include "template/core/currency/CurrencyScriptable.h"

#include <map>

#include "engine/resources/Resources.h"
#include "template/core/locator/EngineStatics.h"

namespace Corvane {
namespace {

struct Cache {
  std::map<std::string, std::shared_ptr<const CurrencyScriptable>, std::less<>> assets;
  bool resetHooked = false;
};

Cache& State() {
  static Cache cache;
  detail::ResetWithEngine(cache.resetHooked, [] { cache.assets.clear(); });
  return cache;
}

}  // namespace

std::shared_ptr<const CurrencyScriptable> CurrencyScriptable::Get(std::string_view name) {
  auto& assets = State().assets;
  if (auto it = assets.find(name); it != assets.end()) return it->second;
  std::shared_ptr<const CurrencyScriptable> loaded = engine::Resources::Load<CurrencyScriptable>(name);
  // Only successful loads are stored; a remembered null would block the retry at the next call.
  if (loaded) assets.emplace(std::string(name), loaded);
  return loaded;
}

}  // namespace Corvane
