/*
 * Holds the service registry and the template settings in one function-local static. Registration,
 * lookup, removal and settings access reach it through State(), which also arranges for both to be
 * emptied when the engine shuts down, so the next engine starts afresh.
 */
#include "template/core/locator/Tesk.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Ref.h"
#include "template/core/application/ApplicationTracker.h"
#include "template/core/locator/EngineStatics.h"

namespace Corvane {
namespace {

struct TeskState {
  std::map<std::type_index, engine::Ref<IService>> services;
  std::shared_ptr<const TeskSettings> settings;
  bool resetHooked = false;
};

TeskState& State() {
  static TeskState state;
  detail::ResetWithEngine(state.resetHooked, [] {
    state.services.clear();
    // Drops only the registry's share; a service that has kept its own pointer to the settings
    // still holds them.
    state.settings.reset();
  });
  return state;
}

}  // namespace

void Tesk::Add(std::type_index type, const std::string& name, IService* service) {
  auto& services = State().services;
  // Indexing creates an empty reference for a type seen for the first time, which tests false and
  // is filled below. When a live service is already there, the first one stays and the newcomer is
  // refused with a warning.
  auto& entry = services[type];
  if (entry) {
    engine::Debug::LogWarning(name + " service is already registered.");
    return;
  }
  entry = engine::Ref<IService>(service);
}

IService* Tesk::Find(std::type_index type) {
  auto& services = State().services;
  auto it = services.find(type);
  return it == services.end() ? nullptr : it->second.Get();
}

void Tesk::Remove(std::type_index type) { State().services.erase(type); }

void Tesk::LogMissing(const std::string& name) { engine::Debug::Log("There is no service like : " + name); }

std::shared_ptr<const TeskSettings> Tesk::Settings() {
  auto& state = State();
  // Loaded on first request and then shared. A load that yields null is not remembered, so the
  // next call tries again.
  if (!state.settings) state.settings = engine::Resources::Load<TeskSettings>(TeskSettings::kResourceName);
  return state.settings;
}

ApplicationTracker* Tesk::AppTracker() { return ApplicationTracker::Instance(); }

void Tesk::Initialize() {
  if (auto* tracker = ApplicationTracker::Instantiate(false)) {
    engine::Object::DontDestroyOnLoad(tracker->gameObject());
  }
}

}  // namespace Corvane
