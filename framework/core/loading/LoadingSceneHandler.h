#pragma once
// The loading screen: follows the framework start-up on the bar's first 80 per cent, then loads
// the main scene on top of itself (the last 20 per cent), gives a cold-start app-open ad its
// chance, fades out and unloads its own scene.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Reactive.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "framework/core/loading/ProgressBar.h"
#include "framework/core/startup/TeskFrameworkInitializer.h"

namespace Corvane::Framework {

class LoadingSceneHandler : public engine::Behaviour, public engine::di::IInjectable {
 public:
  ENGINE_CLONEABLE(LoadingSceneHandler)
  LoadingSceneHandler() = default;
  LoadingSceneHandler(const LoadingSceneHandler& other)
      : Behaviour(other), sceneToLoad(other.sceneToLoad), loadingText(other.loadingText) {}

  /// Seconds the cold-start ad may take to become ready before it is skipped.
  static constexpr double ColdStartAdWaitSeconds = 5.0;
  /// Seconds of the fade-out.
  static constexpr float FadeDuration = 0.5f;
  /// Frames the "Done" text stays before the ad or the fade.
  static constexpr int DoneFrames = 10;

  /// Authored: the main scene's name.
  std::string sceneToLoad;
  /// Authored: the status line.
  engine::Ref<engine::Text> loadingText;

  void Inject(engine::di::Container& container) override;

  /// The start-up's share of the bar: 0 to 80 per cent.
  void OnProgressChanged(float progress);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task<> RunSequence();
  /// Loads the main scene additively, the bar following the load from 80 to 100 per cent;
  /// false when the engine cannot load it.
  engine::Task<bool> LoadScene();
  engine::Task<> ShowColdStartAd();
  /// Fades the screen out.
  engine::Task<> Hide();
  engine::CanvasGroup* canvasGroup();
  ProgressBar* progressBar();
  void SetText(const std::string& text);

  // Looked up again once the one found is destroyed.
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  engine::Ref<ProgressBar> progressBar_;
  engine::CompositeDisposable disposables_;
  engine::TweenHandle tween_;
  std::shared_ptr<ITeskFrameworkInitializer> teskFrameworkInitializer_;
  std::shared_ptr<ITeskFrameworkGateway> gateway_;
  std::shared_ptr<engine::di::SignalBus> signalBus_;
};

}  // namespace Corvane::Framework
