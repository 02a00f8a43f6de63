/*
 * Finds the culture in force: the one in the running engine's CultureSettings, or a shared
 * invariant instance without an engine or that facility.
 */
#include "engine/text/Culture.h"

namespace engine {

const Culture& Culture::Invariant() {
  static const Culture invariant;
  return invariant;
}

const Culture& Culture::Current() {
  auto* engine = Engine::TryCurrent();
  if (!engine) return Invariant();
  auto* settings = engine->TryGet<CultureSettings>();
  return settings ? settings->current : Invariant();
}

void Culture::SetCurrent(Culture culture) { Engine::Current().Get<CultureSettings>().current = std::move(culture); }

}  // namespace engine
