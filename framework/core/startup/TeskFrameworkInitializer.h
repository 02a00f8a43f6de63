#pragma once
// Drives the framework start-up: the configuration records, then the loading steps' pre-load
// phase one after another and their load phase side by side, publishing its progress and the
// loading message; ready when both are done. A completed scene load runs the post-load phase.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/backend/IAssetsProvider.h"
#include "framework/core/config/PylonConfigWrapper.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/lifecycle/SceneLoadSignal.h"
#include "framework/core/log/IDebugAdapter.h"
#include "framework/core/startup/FrameworkInitializationLogger.h"
#include "framework/core/startup/ILoadingStepProvider.h"
#include "framework/core/startup/LoadingMessageRotator.h"
#include "framework/core/startup/StepInitializer.h"

namespace Corvane::Framework {

class ITeskFrameworkInitializer {
 public:
  virtual ~ITeskFrameworkInitializer() = default;
  virtual bool IsReady() const = 0;
  /// Finished step runs over the number of steps: 0 at first, 1 after the pre-load phase, 2 after
  /// the load phase, more with retries and restarts.
  virtual const engine::ReadOnlyReactiveProperty<float>& Progress() const = 0;
  /// The loading message (none until the rotator shows one).
  virtual const engine::ReadOnlyReactiveProperty<std::optional<std::string>>& CurrentLoadingInfo() const = 0;
  /// The start-up; ends with a cancellation when OnDispose comes first.
  virtual engine::Task<> Init() = 0;
  /// Not ready; cancels the start-up, stops the message rotation, stops listening for scene loads.
  virtual void OnDispose() = 0;
};

class TeskFrameworkInitializer : public ITeskFrameworkInitializer, public engine::IDisposable {
 public:
  static constexpr std::string_view TAG = "TeskFrameworkInitializer";
  using Dependencies =
      engine::di::DependsOn<ILoadingStepProvider, IDebugAdapter, Analytics::ITeskAnalyticsProvider,
                            TeskPylon::IAssetsProvider, engine::di::All<ITeskInitializable>, TeskFrameworkConfigs,
                            engine::di::SignalBus>;

  TeskFrameworkInitializer(std::shared_ptr<ILoadingStepProvider> loadingStepProvider,
                           std::shared_ptr<IDebugAdapter> debugAdapter,
                           std::shared_ptr<Analytics::ITeskAnalyticsProvider> teskAnalytics,
                           std::shared_ptr<TeskPylon::IAssetsProvider> assetsProvider,
                           std::vector<std::shared_ptr<ITeskInitializable>> teskInitializables,
                           std::shared_ptr<TeskFrameworkConfigs> teskFrameworkConfigs,
                           std::shared_ptr<engine::di::SignalBus> signalBus);
  ~TeskFrameworkInitializer() override;

  bool IsReady() const override { return isReady_; }
  const engine::ReadOnlyReactiveProperty<float>& Progress() const override { return progress_; }
  const engine::ReadOnlyReactiveProperty<std::optional<std::string>>& CurrentLoadingInfo() const override {
    return currentLoadingInfo_;
  }
  engine::Task<> Init() override;
  void OnDispose() override;
  /// As OnDispose, but leaves the message rotator running.
  void Dispose() override;

  const StepInitializer& Steps() const { return stepInitializer_; }

 private:
  void Stop(bool disposeRotator);
  void HookListeners(int startup);
  void UnhookListeners(int startup);
  void OnStepCompleted();
  void OnSceneLoaded(const SceneLoadSignal& signal);
  engine::Task<> RunPostLoad(SceneLoadSignal signal);

  bool isReady_ = false;
  std::shared_ptr<ILoadingStepProvider> loadingStepProvider_;
  std::shared_ptr<IDebugAdapter> debugAdapter_;
  std::shared_ptr<Analytics::ITeskAnalyticsProvider> teskAnalytics_;
  std::shared_ptr<TeskPylon::IAssetsProvider> assetsProvider_;
  std::vector<std::shared_ptr<ITeskInitializable>> teskInitializables_;
  std::shared_ptr<TeskFrameworkConfigs> teskFrameworkConfigs_;
  std::shared_ptr<engine::di::SignalBus> signalBus_;
  engine::ReactiveProperty<float> progress_{0.0f};
  LoadingMessageRotator::LoadingInfo currentLoadingInfo_;
  std::unique_ptr<engine::CancellationTokenSource> cts_;
  std::vector<LoadingStep> postLoadSteps_;
  std::shared_ptr<FrameworkInitializationLogger> logger_;
  StepInitializer stepInitializer_;
  std::unique_ptr<LoadingMessageRotator> messageRotator_;
  LoadingMessageRotationTriggerMode rotationTriggerMode_;

  engine::SubscriptionId sceneLoadSubscription_ = 0;
  // The start-up's listeners, attached only while a start-up runs; `listenersOwner_` is the
  // start-up that attached them (0: none), so a stale start-up never removes a newer one's.
  int startups_ = 0;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
  int listenersOwner_ = 0;
  engine::SubscriptionId progressListener_ = 0;
  engine::SubscriptionId metadataListener_ = 0;
  engine::SubscriptionId stepCompletedListener_ = 0;
};

}  // namespace Corvane::Framework
