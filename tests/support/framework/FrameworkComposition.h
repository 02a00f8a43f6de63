#pragma once
// Test support: the framework composed as the game composes it (the composition root and the
// configuration records over one container that injects scene objects), on an engine whose
// build list holds one empty scene. Everything the start-up says is traced in order: TeskLog
// lines, analytics events (as they are sent) and notes, each stamped "@frame".
//
//   testing::FrameworkComposition fw;
//   fw.Compose();                         // or Compose([](auto& c) { c.Rebind<I>().To<Fake>(); })
//   fw.Start();
//   fw.engine.RunFor(1.0);
//   EXPECT_EQ(fw.Calls().With("PlaceholderAdService"), ...);
//
// The backend: by default the device is offline for the player session, so the session step ends
// at once and the configuration step reads its cache (CacheConfiguration fills it) — start-up takes
// no frame. With `fw.backendMode = Backend::Scripted` before Compose, the real session logs in
// against `fw.backend` (register and configuration answered), which takes frames (the back-off's
// first wait is 1 s).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "framework/ads/PlaceholderAdService.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/core/gateway/TeskFrameworkGateway.h"
#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/privacy/PrivacyProvider.h"
#include "tests/support/framework/ScriptedBackend.h"

namespace Corvane::Framework::testing {

class FrameworkComposition {
 public:
  /// Rebinds or adds bindings after the installers ran, before anything is resolved.
  using Seams = std::function<void(engine::di::Container&)>;
  enum class Backend { Offline, Scripted };

  FrameworkComposition();
  ~FrameworkComposition();
  FrameworkComposition(const FrameworkComposition&) = delete;
  FrameworkComposition& operator=(const FrameworkComposition&) = delete;

  /// Binds everything as the game does, then applies `seams`. Once only.
  void Compose(const Seams& seams = nullptr);
  /// The start-up callbacks: the gateway starts the framework.
  void Start() { container.Initialize(); }

  std::shared_ptr<ITeskFrameworkGateway> Gateway() { return container.Resolve<ITeskFrameworkGateway>(); }
  /// The concrete T bound under contract I.
  template <class T, class I>
  std::shared_ptr<T> Get() {
    return std::dynamic_pointer_cast<T>(container.Resolve<I>());
  }
  std::shared_ptr<Ads::PlaceholderAdService> Ad() { return Get<Ads::PlaceholderAdService, Ads::IAdProvider>(); }
  std::shared_ptr<Privacy::PrivacyProvider> PrivacyService() {
    return Get<Privacy::PrivacyProvider, Privacy::IPrivacyProvider>();
  }
  /// The calls every stand-in received, across services, in order.
  StandInCallLog& Calls() { return engine.Get<StandInCallLog>(); }

  /// Appends the analytics events sent since the last sync (the tracing facade syncs on every
  /// event; a test that clears `trace` syncs first).
  void Sync();
  void Note(const std::string& entry);
  /// Trace entries containing `fragment`, in order.
  std::vector<std::string> With(const std::string& fragment);
  std::size_t Events(const std::string& name) const { return analytics ? analytics->EventsNamed(name).size() : 0; }

  /// Stores `entries` as the cached remote configuration, read by the next configuration step.
  void CacheConfiguration(const engine::ordered_json& entries);

  // The engine is declared first so it goes last: the container lives in one of its facilities
  // (as the game's project context does), disposed before the engine's waits are dropped and
  // freed before the engine goes, so no service outlives the engine or is freed under a wait.
  engine::Engine engine;
  engine::di::Container& container;
  std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics;
  std::vector<std::string> trace;
  /// Offline unless set to Scripted before Compose.
  Backend backendMode = Backend::Offline;
  /// The SDK's transport in both modes; in Scripted mode it answers the settings' app (a register
  /// and an empty configuration unless a test scripts otherwise).
  std::unique_ptr<ScriptedBackend> backend;

 private:
  std::shared_ptr<FrameworkComposition*> self_;  // null once the fixture is gone
  std::size_t synced_ = 0;
  bool composed_ = false;
};

}  // namespace Corvane::Framework::testing
