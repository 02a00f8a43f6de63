#include "framework/core/loading/LoadingSceneHandler.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTweens.h"
#include "framework/ads/AdService.h"
#include "framework/backend/Session.h"
#include "framework/core/lifecycle/SceneLoadSignal.h"

namespace Corvane::Framework {

using Placement = Ads::AppOpenPlacement;

void LoadingSceneHandler::Inject(engine::di::Container& container) {
  // All or nothing: a failed injection leaves the screen without a start-up to follow.
  auto initializer = container.Resolve<ITeskFrameworkInitializer>();
  auto gateway = container.Resolve<ITeskFrameworkGateway>();
  auto signalBus = container.Resolve<engine::di::SignalBus>();
  teskFrameworkInitializer_ = std::move(initializer);
  gateway_ = std::move(gateway);
  signalBus_ = std::move(signalBus);
}

engine::CanvasGroup* LoadingSceneHandler::canvasGroup() {
  if (!canvasGroup_) canvasGroup_ = GetComponent<engine::CanvasGroup>();
  return canvasGroup_.Get();
}

ProgressBar* LoadingSceneHandler::progressBar() {
  if (!progressBar_) progressBar_ = GetComponentInChildren<ProgressBar>();
  return progressBar_.Get();
}

void LoadingSceneHandler::SetText(const std::string& text) {
  if (loadingText) loadingText->text = text;
}

void LoadingSceneHandler::OnProgressChanged(float progress) {
  if (auto* bar = progressBar()) bar->UpdateProgress(progress, 0.0f, 0.8f);
}

void LoadingSceneHandler::Start() {
  // Not injected: the framework was not composed, and that failure is reported where it happened.
  if (!teskFrameworkInitializer_) return;
  RunSequence().Forget();
}

void LoadingSceneHandler::OnDestroy() {
  tween_.Kill();
  disposables_.Dispose();
}

engine::Task<> LoadingSceneHandler::RunSequence() {
  const auto token = GetCancellationTokenOnDestroy();
  const auto initializer = teskFrameworkInitializer_;
  OnProgressChanged(initializer->Progress().Value());
  disposables_.Add(initializer->Progress().Subscribe([this](const float& progress) { OnProgressChanged(progress); }));

  // Named, not a temporary inside the co_await (GCC 12 may destroy such temporaries twice).
  std::function<bool()> ready = [initializer] { return initializer->IsReady(); };
  co_await engine::WaitUntil(std::move(ready), token);
  const bool mainSceneLoaded = co_await LoadScene();

  SetText("Done");
  co_await engine::DelayFrames(DoneFrames, token);
  // Every open scene, the main one included, has to report itself loaded.
  for (;;) {
    bool allLoaded = true;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
      if (!engine::SceneManager::GetSceneAt(i).isLoaded()) allLoaded = false;
    }
    if (allLoaded) break;
    co_await engine::NextFrame(token);
  }

  co_await ShowColdStartAd();
  co_await Hide();
  // The post-load phase (notifications, live-ops calendar) waits for a completed load: sent
  // once per run of this screen, when the main scene did load, and only now that the screen is
  // faded, since the post-load progress would pull the bar back to the start-up's share.
  if (mainSceneLoaded) signalBus_->Fire(SceneLoadSignal{sceneToLoad, LoadingStatus::LoadComplete});
  engine::SceneManager::UnloadSceneAsync(gameObject().scene());
}

engine::Task<bool> LoadingSceneHandler::LoadScene() {
  const auto token = GetCancellationTokenOnDestroy();
  SetText("Loading scene");
  const engine::AsyncOperationPtr operation =
      engine::SceneManager::LoadSceneAsync(sceneToLoad, engine::LoadSceneMode::Additive);
  while (operation && !operation->isDone()) {
    if (auto* bar = progressBar()) bar->UpdateProgress(operation->progress(), 0.8f, 1.0f);
    co_await engine::NextFrame(token);
  }
  co_return operation != nullptr;
}

engine::Task<> LoadingSceneHandler::ShowColdStartAd() {
  const auto token = GetCancellationTokenOnDestroy();
  const auto ad = gateway_->Services().Ad();
  if (!ad->WillShowAppOpen(Placement::ColdStart) || Pylon::Session::GetTime() == 0) co_return;
  std::function<bool()> loaded = [ad] { return ad->CanShowAppOpen(Placement::ColdStart, ""); };
  auto wait = engine::WaitUntil(std::move(loaded), ColdStartAdWaitSeconds, token);
  const bool ready = co_await std::move(wait);
  if (!ready) co_return;
  auto show = engine::AttachCancellation(ad->ShowAppOpen(Placement::ColdStart, "cold_start", std::nullopt), token);
  co_await std::move(show);
}

engine::Task<> LoadingSceneHandler::Hide() {
  const auto token = GetCancellationTokenOnDestroy();
  auto* group = canvasGroup();
  if (!group) co_return;
  tween_ = engine::Tweens::Fade(*group, 0.0f, FadeDuration);
  try {
    co_await tween_.AwaitCompletion(token);
  } catch (const engine::OperationCanceledException&) {
    // A group destroyed mid-fade leaves nothing to fade: the screen goes on as if faded.
    if (token.IsCancellationRequested()) throw;
  }
}

}  // namespace Corvane::Framework
