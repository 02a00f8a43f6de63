#include "tests/support/framework/FrameworkComposition.h"

#include <fmt/format.h>

#include <utility>

#include "engine/async/TaskScheduler.h"
#include "engine/core/NativeDialog.h"
#include "engine/core/errors.h"
#include "engine/di/SceneInjection.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "framework/analytics/TeskAnalytics.h"
#include "engine/storage/Preferences.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/ServerRequestHandler.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/config/ConfigInstaller.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/gateway/TeskFrameworkInstaller.h"
#include "framework/core/log/TeskLog.h"
#include "framework/services/TeskPopup.h"

namespace Corvane::Framework::testing {
namespace {

// Holds the container the way the game's project context does: made after the scene world and
// the scheduler, so it is shut down (disposed) before them and destroyed before them.
class ComposedContainer : public engine::Facility {
 public:
  explicit ComposedContainer(engine::Engine&) {}
  void Shutdown() override {
    container.Dispose();
    injection.Dispose();
  }
  engine::di::Container container;
  engine::Disposable injection;
};

// The engine makes its scene world and scheduler first, so this facility goes down before them.
engine::di::Container& MakeContainer(engine::Engine& engine) {
  return engine.Get<ComposedContainer>().container;
}

// The real facade, traced the moment it reports: it keeps its place as the "tesk_analytics" step.
class TracingTeskAnalytics : public Analytics::TeskAnalytics {
 public:
  explicit TracingTeskAnalytics(std::shared_ptr<FrameworkComposition*> owner) : owner_(std::move(owner)) {}
  void TrackLogProgress(const std::string& progress, std::int32_t status) override {
    TeskAnalytics::TrackLogProgress(progress, status);
    Sync();
  }
  void TrackEvent(const std::string& eventName, const Analytics::AnalyticsParameters& parameters) override {
    TeskAnalytics::TrackEvent(eventName, parameters);
    Sync();
  }
  void TrackEvent(const std::string& eventName) override {
    TeskAnalytics::TrackEvent(eventName);
    Sync();
  }
  void OnGameStarted(const std::shared_ptr<Analytics::GameEvent>& gameEvent) override {
    TeskAnalytics::OnGameStarted(gameEvent);
    Sync();
  }
  void OnGamePlayed(const std::shared_ptr<Analytics::GameEvent>& gameEvent) override {
    TeskAnalytics::OnGamePlayed(gameEvent);
    Sync();
  }

 private:
  // The fixture may go before the engine takes this facade down.
  void Sync() {
    if (*owner_) (*owner_)->Sync();
  }
  std::shared_ptr<FrameworkComposition*> owner_;
};

// The real session service on a device without network: the step ends at once, not logged in.
class OfflineSessionService : public TeskPylon::PylonSessionService {
 public:
  bool HasInternetReachability() const override { return false; }
};

}  // namespace

FrameworkComposition::FrameworkComposition()
    : container(MakeContainer(engine)), self_(std::make_shared<FrameworkComposition*>(this)) {
  engine::Resources::SetRoot(std::string(DUNMERE_SOURCE_DIR) + "/content/resources");
  // As in a headless dunmere run, each privacy dialog takes its first button unless a test
  // queues other answers.
  engine::NativeDialog::SetDefaultAnswer(0);
  engine::SceneManager::AddScene("Scenes/Boot");
  engine::PrefabRegistry::Register("UICanvas", [](engine::GameObject& root) {
    root.AddComponent<Services::TeskPopupHandler>();
  });
  TeskLog::OnLog() = [this](const TeskLogValue& tag, const TeskLogValue& message) {
    // The analytics sinks' lines about what they sent; the trace notes the events themselves.
    const std::string text = tag.Text();
    if (text == "ProgressionAnalyticsWrapper" || text == "EventAnalyticsWrapper" || text == "PylonAnalytics" ||
        text == "TeskAnalytics") {
      return;
    }
    Sync();
    Note("log " + text + ": " + message.Text());
  };
}

// The framework goes down while the fixture is whole (tests' witnesses note into it); the
// engine then drops the waits and frees the services. Its lines are not traced, as in the game.
FrameworkComposition::~FrameworkComposition() {
  TeskLog::OnLog() = nullptr;
  container.Dispose();
  *self_ = nullptr;
}

void FrameworkComposition::Compose(const Seams& seams) {
  if (composed_) throw engine::InvalidOperationException("The framework composition is composed once");
  composed_ = true;
  engine.Get<ComposedContainer>().injection = engine::di::InjectSceneObjects(container);
  TeskFrameworkInstaller framework;
  framework.serverRequestHandler = std::make_shared<TeskPylon::ServerRequestHandler>();
  framework.frameworkUICanvas = "UICanvas";
  container.Install(framework);
  ConfigInstaller configs;
  configs.AddConfig(std::make_shared<TeskFrameworkConfigs>());
  container.Install(configs);
  container
      .Rebind<Analytics::ITeskAnalyticsInitializer, ITeskFrameworkInitializable, Analytics::ITeskAnalyticsProvider,
              engine::IDisposable>()
      .FromMethod([self = self_](engine::di::Container&) { return std::make_shared<TracingTeskAnalytics>(self); })
      .AsSingle();
  if (backendMode == Backend::Offline) {
    container.Rebind<TeskPylon::ISessionProvider, TeskPylon::ISessionInitializer, ITeskFrameworkInitializable>()
        .To<OfflineSessionService>()
        .AsSingle();
    backend = std::make_unique<ScriptedBackend>();
  } else {
    auto settings = container.Resolve<TeskFrameworkSettings>();
    backend = std::make_unique<ScriptedBackend>(settings->ClientId().value_or(""), settings->ClientSecret().value_or(""));
    backend->AnswerRegister("player-1", "customer-1");
    backend->AnswerRefresh("player-1", "customer-1");
    backend->AnswerConfiguration("{}");
  }
  if (seams) seams(container);
  analytics = std::dynamic_pointer_cast<Analytics::RecordingAnalyticsProvider>(
      container.Resolve<Analytics::ITeskAnalyticsProvider>());
}

void FrameworkComposition::CacheConfiguration(const engine::ordered_json& entries) {
  engine::Preferences::SetString(TeskPylon::PylonAppConfiguration::CacheKey, entries.dump());
}

void FrameworkComposition::Sync() {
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

void FrameworkComposition::Note(const std::string& entry) {
  trace.push_back(fmt::format("{}@{}", entry, engine.GetClock().frameCount));
}

std::vector<std::string> FrameworkComposition::With(const std::string& fragment) {
  Sync();
  std::vector<std::string> out;
  for (const auto& entry : trace) {
    if (entry.find(fragment) != std::string::npos) out.push_back(entry);
  }
  return out;
}

}  // namespace Corvane::Framework::testing
