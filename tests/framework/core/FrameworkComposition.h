#pragma once
// Test support: the framework composed as the game composes it (the composition root and the
// configuration records over one container that injects scene objects), on an engine whose
// build list holds one empty scene. Everything the start-up says is traced in order: TeskLog
// lines, analytics events (synced before every line and at every checkpoint) and notes.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/SceneInjection.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "framework/ads/PlaceholderAdService.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/backend/PylonHandler.h"
#include "framework/core/config/ConfigInstaller.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/gateway/TeskFrameworkGateway.h"
#include "framework/core/gateway/TeskFrameworkInstaller.h"
#include "framework/core/log/TeskLog.h"
#include "framework/privacy/PrivacyProvider.h"
#include "framework/services/NotificationProvider.h"
#include "framework/services/TeskPopup.h"

namespace Corvane::Framework::testing {

class FrameworkComposition {
 public:
  FrameworkComposition() {
    engine::Resources::SetRoot(std::string(DUNMERE_SOURCE_DIR) + "/content/resources");
    engine::SceneManager::AddScene("Scenes/Boot");
    engine::PrefabRegistry::Register("UICanvas", [](engine::GameObject& root) {
      root.AddComponent<Services::TeskPopupHandler>();
    });
    TeskLog::OnLog() = [this](const TeskLogValue& tag, const TeskLogValue& message) {
      Sync();
      Note("log " + tag.Text() + ": " + message.Text());
    };
  }
  ~FrameworkComposition() {
    TeskLog::OnLog() = nullptr;
    container.Dispose();
  }
  FrameworkComposition(const FrameworkComposition&) = delete;
  FrameworkComposition& operator=(const FrameworkComposition&) = delete;

  /// Binds everything; `extra` may add bindings before the start-up callbacks run.
  void Compose() {
    injection = engine::di::InjectSceneObjects(container);
    TeskFrameworkInstaller framework;
    framework.serverRequestHandler = std::make_shared<TeskPylon::ServerRequestHandler>();
    framework.frameworkUICanvas = "UICanvas";
    container.Install(framework);
    ConfigInstaller configs;
    configs.AddConfig(std::make_shared<TeskFrameworkConfigs>());
    container.Install(configs);
    analytics = std::dynamic_pointer_cast<Analytics::RecordingAnalyticsProvider>(
        container.Resolve<Analytics::ITeskAnalyticsProvider>());
  }
  /// The start-up callbacks: the gateway starts the framework.
  void Start() { container.Initialize(); }

  std::shared_ptr<ITeskFrameworkGateway> Gateway() { return container.Resolve<ITeskFrameworkGateway>(); }
  template <class T, class I>
  std::shared_ptr<T> Get() {
    return std::dynamic_pointer_cast<T>(container.Resolve<I>());
  }
  std::shared_ptr<Ads::PlaceholderAdService> Ad() { return Get<Ads::PlaceholderAdService, Ads::IAdProvider>(); }
  std::shared_ptr<Privacy::PrivacyProvider> PrivacyService() {
    return Get<Privacy::PrivacyProvider, Privacy::IPrivacyProvider>();
  }

  /// Appends the analytics events sent since the last sync.
  void Sync() {
    if (!analytics) return;
    const auto& events = analytics->Events();
    for (; synced_ < events.size(); ++synced_) {
      const auto& event = events[synced_];
      const auto* step = event.Parameters.Find("step");
      const auto* phase = event.Parameters.Find("phase");
      if (step && phase) {
        Note(fmt::format("{} {} {}", event.Name == "start_loading_step" ? "start" : "end", step->ToString(),
                         phase->ToString()));
      } else {
        Note("event " + event.Name);
      }
    }
  }
  void Note(const std::string& entry) { trace.push_back(fmt::format("{}@{}", entry, engine.GetClock().frameCount)); }
  /// Trace entries containing `fragment`, in order.
  std::vector<std::string> With(const std::string& fragment) {
    Sync();
    std::vector<std::string> out;
    for (const auto& entry : trace) {
      if (entry.find(fragment) != std::string::npos) out.push_back(entry);
    }
    return out;
  }
  std::size_t Events(const std::string& name) const { return analytics ? analytics->EventsNamed(name).size() : 0; }

  // Declared first: the container outlives the engine's shutdown, which destroys the waits.
  engine::di::Container container;
  engine::Engine engine;
  engine::Disposable injection;
  std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics;
  std::vector<std::string> trace;

 private:
  std::size_t synced_ = 0;
};

}  // namespace Corvane::Framework::testing
