// The loading scene, first in the build list: a full-screen canvas with the status line and the
// progress bar (filler and shine), run by the loading-scene handler.
#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/loading/LoadingSceneHandler.h"
#include "framework/core/loading/ProgressBar.h"

namespace Corvane::Content {
namespace {

engine::GameObject& UiObject(const char* name, engine::Transform* parent) {
  auto& object = engine::GameObject::Create(name, parent);
  object.AddComponent<engine::RectTransform>();
  return object;
}

}  // namespace

void BuildLoadingScene() {
  auto& root = UiObject("LoadingCanvas", nullptr);
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::GraphicRaycaster>();
  root.AddComponent<engine::CanvasGroup>();

  auto& background = UiObject("Background", &root.transform());
  background.AddComponent<engine::Image>().color = engine::Color(0.14f, 0.13f, 0.13f, 1.0f);

  auto& status = UiObject("LoadingText", &root.transform());
  auto& text = status.AddComponent<engine::Text>();
  text.fontSize = 40.0f;

  auto& bar = UiObject("ProgressBar", &root.transform());
  auto& progressBar = bar.AddComponent<Framework::ProgressBar>();
  auto& filler = UiObject("Filler", &bar.transform());
  progressBar.filler = engine::Ref<engine::Image>(filler.AddComponent<engine::Image>());
  auto& shine = UiObject("Shine", &bar.transform());
  shine.AddComponent<engine::Image>();
  shine.AddComponent<Framework::ProgressBarShineEffect>();

  auto& handler = root.AddComponent<Framework::LoadingSceneHandler>();
  handler.sceneToLoad = MainSceneName;
  handler.loadingText = engine::Ref<engine::Text>(text);
}

}  // namespace Corvane::Content
