/*
 * Sets the SDK up for the current engine and gives the rest of the SDK its log helpers and state.
 * The state comes from the engine itself, so a new engine starts uninitialised. Initialize makes a
 * helper object whose Update pumps the main-thread queue, and callbacks that services post to that
 * queue run from there. Work can be posted before the first pump; it waits until then.
 */
#include "framework/backend/pylon/Application.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/Registry.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {
namespace {

// The SDK's own object, kept across scene loads: runs the main-thread queue once per frame.
class PylonHelper : public engine::Behaviour {
 protected:
  void Update() override { MainThreadQueue::Pump(); }
};

}  // namespace

namespace detail {

SdkState& State() { return engine::Engine::Current().Get<SdkState>(); }

void SdkLog(std::string_view tag, std::string_view line) {
  engine::Debug::Log("[" + std::string(tag) + "] " + std::string(line));
}
void SdkWarning(std::string_view tag, std::string_view line) {
  engine::Debug::LogWarning("[" + std::string(tag) + "] " + std::string(line));
}
void SdkError(std::string_view tag, std::string_view line) {
  engine::Debug::LogError("[" + std::string(tag) + "] " + std::string(line));
}

}  // namespace detail

std::string Application::VersionText() {
  return std::to_string(Version::Major) + "." + std::to_string(Version::Minor) + "." +
         std::to_string(Version::Revision) + "." + std::to_string(Version::Hotfix);
}

void Application::Initialize() {
  auto& state = detail::State();
  // A second call must not create another helper, which would pump the queue twice per frame.
  if (state.initialized) return;
  std::error_code error;
  std::filesystem::create_directories(DataPath(), error);
  // A missing folder is only logged, and initialisation goes on.
  if (error) detail::SdkError("Application", "Cannot create the SDK data folder: " + error.message());
  state.initialized = true;
  auto& helper = engine::GameObject::Create("PylonHelper");
  helper.AddComponent<PylonHelper>();
  // Without this a scene change would destroy the helper and posted work would stop running.
  engine::DontDestroyOnLoad(helper);
  state.helper = engine::Ref<engine::GameObject>(&helper);
  // The device ids are collected once, off the call's path: at the first pump.
  MainThreadQueue::Post([] {
    (void)DeviceIds::InstallationId();
    (void)DeviceIds::DeviceIdentifier();
  });
}

bool Application::IsInitialized() {
  // Asks for the engine without requiring one, so this returns false when no engine exists.
  engine::Engine* current = engine::Engine::TryCurrent();
  return current && current->Get<detail::SdkState>().initialized;
}

void Application::Activate() {}
void Application::Suspend() {}

std::filesystem::path Application::DataPath() { return engine::Engine::Current().PersistentDataPath() / "Pylon"; }

bool Application::CompatibilityMode() { return false; }

}  // namespace Pylon
