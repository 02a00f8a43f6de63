#include "framework/core/startup/TeskFrameworkInitializer.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/errors.h"
#include "framework/core/save/TeskFrameworkData.h"

namespace Corvane::Framework {
namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

// Removes the start-up's listeners however Init ends (also cancelled), so a restart during
// the start-up does not attach them twice.
class ListenerScope {
 public:
  explicit ListenerScope(std::function<void()> unhook) : unhook_(std::move(unhook)) {}
  ListenerScope(const ListenerScope&) = delete;
  ListenerScope& operator=(const ListenerScope&) = delete;
  ~ListenerScope() { Release(); }
  void Release() {
    if (auto unhook = std::exchange(unhook_, nullptr)) unhook();
  }

 private:
  std::function<void()> unhook_;
};

}  // namespace

TeskFrameworkInitializer::TeskFrameworkInitializer(std::shared_ptr<ILoadingStepProvider> loadingStepProvider,
                                                   std::shared_ptr<IDebugAdapter> debugAdapter,
                                                   std::shared_ptr<Analytics::ITeskAnalyticsProvider> teskAnalytics,
                                                   std::shared_ptr<TeskPylon::IAssetsProvider> assetsProvider,
                                                   std::vector<std::shared_ptr<ITeskInitializable>> teskInitializables,
                                                   std::shared_ptr<TeskFrameworkConfigs> teskFrameworkConfigs,
                                                   std::shared_ptr<engine::di::SignalBus> signalBus)
    : loadingStepProvider_(std::move(loadingStepProvider)),
      debugAdapter_(std::move(debugAdapter)),
      teskAnalytics_(std::move(teskAnalytics)),
      assetsProvider_(std::move(assetsProvider)),
      teskInitializables_(std::move(teskInitializables)),
      teskFrameworkConfigs_(std::move(teskFrameworkConfigs)),
      signalBus_(std::move(signalBus)),
      logger_(std::make_shared<FrameworkInitializationLogger>(debugAdapter_, teskAnalytics_)),
      stepInitializer_(logger_),
      // Fixed now, from the authored record: the remote configuration has not been read yet.
      rotationTriggerMode_(teskFrameworkConfigs_->Data()->LoadingMessageIntervalSeconds() > 0
                               ? LoadingMessageRotationTriggerMode::IntervalBased
                               : LoadingMessageRotationTriggerMode::StepBased) {}

TeskFrameworkInitializer::~TeskFrameworkInitializer() { UnhookListeners(listenersOwner_); }

engine::Task<> TeskFrameworkInitializer::Init() {
  if (isReady_) {
    debugAdapter_->LogWarning(TAG, "TeskFrameworkInitializer already initialized");
    co_return;
  }
  if (sceneLoadSubscription_ == 0) {
    sceneLoadSubscription_ =
        signalBus_->Subscribe<SceneLoadSignal>([this](const SceneLoadSignal& signal) { OnSceneLoaded(signal); });
  }
  TeskFrameworkData::SetSessionCount(TeskFrameworkData::SessionCount() + 1);
  cts_ = std::make_unique<engine::CancellationTokenSource>();
  const engine::CancellationToken token = cts_->Token();

  for (const auto& record : teskInitializables_) record->Init();

  std::vector<LoadingStep> steps = loadingStepProvider_->GetLoadingSteps();
  postLoadSteps_.clear();
  for (const auto& step : steps) {
    if (step.Initializable) postLoadSteps_.push_back(step);
  }
  if (steps.empty()) {
    debugAdapter_->Log(TAG, "No loading steps found");
    progress_.SetValue(1.0f);
    isReady_ = true;
    co_return;
  }

  const int startup = ++startups_;
  HookListeners(startup);
  // The frame may outlive the initializer (destroyed at engine shutdown without resuming).
  ListenerScope listeners([this, startup, alive = std::weak_ptr<int>(lifetime_)] {
    if (alive.lock()) UnhookListeners(startup);
  });
  const UtcTime start = UtcNow();

  co_await stepInitializer_.InitializeSteps(steps, InitializationPhase::PreLoad, token, false);
  // A start-up cancelled while a retry swallowed the cancellation stops here.
  token.ThrowIfCancellationRequested();
  progress_.SetValue(stepInitializer_.Progress());

  // Read now, after the remote configuration step.
  const auto configs = teskFrameworkConfigs_->Data();
  if (configs->LoadingScreenTextEnabled()) {
    messageRotator_ = std::make_unique<LoadingMessageRotator>(
        currentLoadingInfo_, configs->LoadingMessages().value_or(std::vector<std::string>{}),
        configs->LoadingMessageSelectionMode(), configs->LoadingMessageIntervalSeconds(), rotationTriggerMode_);
  }

  co_await stepInitializer_.InitializeSteps(steps, InitializationPhase::Load, token, true);
  token.ThrowIfCancellationRequested();
  progress_.SetValue(stepInitializer_.Progress());

  listeners.Release();
  TeskFrameworkData::Save();
  isReady_ = true;
  logger_->LogInitializationComplete(std::chrono::duration_cast<std::chrono::microseconds>(UtcNow() - start),
                                     static_cast<std::int32_t>(steps.size()), "sdk_loading_event");
}

void TeskFrameworkInitializer::HookListeners(int startup) {
  UnhookListeners(listenersOwner_);
  listenersOwner_ = startup;
  progressListener_ = assetsProvider_->OnProgress().Add(
      [this](const std::map<std::string, std::string>& /*downloaded*/, const std::vector<std::string>& /*loading*/,
             double bytesTotal, double bytesLoaded) {
        debugAdapter_->Log(TAG, fmt::format("Downloaded: {:.2f} MB / {:.2f} MB", bytesLoaded / kBytesPerMegabyte,
                                            bytesTotal / kBytesPerMegabyte));
      });
  metadataListener_ = assetsProvider_->OnMetadataLoaded().Add([this](const TeskPylon::AssetMetadataMap& assets) {
    std::int64_t total = 0;
    for (const auto& [name, asset] : assets) total += asset.Size;
    const float megabytes = static_cast<float>(total) * (1.0f / 1048576.0f);
    debugAdapter_->Log(TAG, fmt::format("Total size of assets: {} MB", megabytes));
  });
  stepCompletedListener_ = stepInitializer_.StepCompleted.Add([this] { OnStepCompleted(); });
}

void TeskFrameworkInitializer::UnhookListeners(int startup) {
  if (listenersOwner_ == 0 || listenersOwner_ != startup) return;
  listenersOwner_ = 0;
  assetsProvider_->OnProgress().Remove(progressListener_);
  assetsProvider_->OnMetadataLoaded().Remove(metadataListener_);
  stepInitializer_.StepCompleted.Remove(stepCompletedListener_);
}

void TeskFrameworkInitializer::OnStepCompleted() {
  if (rotationTriggerMode_ == LoadingMessageRotationTriggerMode::StepBased && messageRotator_) {
    messageRotator_->AdvanceMessage();
  }
  progress_.SetValue(stepInitializer_.Progress());
}

void TeskFrameworkInitializer::OnSceneLoaded(const SceneLoadSignal& signal) { RunPostLoad(signal).Forget(); }

engine::Task<> TeskFrameworkInitializer::RunPostLoad(SceneLoadSignal signal) {
  if (signal.Status != LoadingStatus::LoadComplete) co_return;
  logger_->Log("Scene loading started");
  const UtcTime start = UtcNow();
  const engine::CancellationToken token = cts_ ? cts_->Token() : engine::CancellationToken();
  const auto steps = postLoadSteps_;
  co_await stepInitializer_.InitializeSteps(steps, InitializationPhase::PostLoad, token, false);
  token.ThrowIfCancellationRequested();
  progress_.SetValue(stepInitializer_.Progress());
  TeskFrameworkData::Save();
  isReady_ = true;
  logger_->LogPostLoadComplete(std::chrono::duration_cast<std::chrono::microseconds>(UtcNow() - start),
                               static_cast<std::int32_t>(steps.size()));
}

void TeskFrameworkInitializer::Stop(bool disposeRotator) {
  isReady_ = false;
  if (cts_) {
    cts_->Cancel();
    cts_->Dispose();
  }
  if (disposeRotator && messageRotator_) messageRotator_->Dispose();
  if (sceneLoadSubscription_ != 0) {
    signalBus_->Unsubscribe<SceneLoadSignal>(sceneLoadSubscription_);
    sceneLoadSubscription_ = 0;
  }
}

void TeskFrameworkInitializer::OnDispose() { Stop(true); }

void TeskFrameworkInitializer::Dispose() { Stop(false); }

}  // namespace Corvane::Framework
