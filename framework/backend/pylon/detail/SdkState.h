#pragma once
// The SDK's state for one engine: what the SDK keeps "static" lives here, so each engine (each
// test) starts with none of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/json/JsonValue.h"
#include "engine/net/IHttpTransport.h"
#include "engine/scene/Ref.h"
#include "framework/backend/pylon/DeviceInfo.h"
#include "framework/backend/pylon/SdkSettings.h"

namespace engine {
class GameObject;
}

namespace Pylon::detail {

struct HttpClientState;
struct SdkState;
/// Ends every running request of the engine's clients as cancelled.
void CancelAllClients(SdkState& sdk);

struct SdkState : engine::Facility {
  explicit SdkState(engine::Engine& owner) : engine(&owner) {}
  void Shutdown() override {
    CancelAllClients(*this);
    std::vector<std::function<void()>> dropped;
    {
      std::lock_guard lock(queueMutex);
      dropped.swap(queue);
    }
    transport.reset();
  }

  engine::Engine* engine;
  bool initialized = false;
  std::shared_ptr<engine::net::IHttpTransport> transport;
  std::optional<std::string> registryKey;
  std::string serverUrl = SdkSettings::kDefaultServerUrl;
  std::string eventCalendarUrl = SdkSettings::kDefaultEventCalendarUrl;
  DeviceInfo device;
  /// Server time minus device time, in ms; unset while no verified server time arrived.
  std::optional<std::int64_t> serverOffsetMs;
  std::mutex queueMutex;
  std::vector<std::function<void()>> queue;
  /// The registry while no key is set: kept for the run only.
  std::optional<engine::ordered_json> unkeyedRegistry;
  bool warnedUnkeyed = false;
  engine::Ref<engine::GameObject> helper;
  std::vector<std::weak_ptr<HttpClientState>> clients;

  /// Milliseconds since the device started (the engine's monotonic clock).
  std::int64_t DeviceMs() const { return engine->MonotonicUs() / 1000; }
};

SdkState& State();
void SdkLog(std::string_view tag, std::string_view line);
void SdkWarning(std::string_view tag, std::string_view line);
void SdkError(std::string_view tag, std::string_view line);

}  // namespace Pylon::detail
