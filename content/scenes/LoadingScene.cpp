// The loading scene, first in the build list: a full-screen canvas with the status line and the
// progress bar (track, filler and shine) low on the screen, run by the loading-scene handler.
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

constexpr glm::vec2 kBarSize{720.0f, 36.0f};
// Measured from the screen's centre. With a height of 36 the bar spans y = -538 to -502, and the
// status line's centre sits 80 units above the bar's.
constexpr glm::vec2 kBarAt{0.0f, -520.0f};
constexpr float kShineWidth = 48.0f;
constexpr glm::vec2 kLoadingTextAt{0.0f, -440.0f};

// A null parent makes a root object, as for the canvas. The rect is added here, so the builder
// below can dereference it without a null test.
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
  auto& backgroundRect = *background.GetComponent<engine::RectTransform>();
  // Anchors in opposite corners make the size delta an offset from the parent's size, so zero
  // means filling the canvas exactly at any resolution.
  backgroundRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  backgroundRect.SetSizeDelta({0.0f, 0.0f});
  background.AddComponent<engine::Image>().color = engine::Color(0.14f, 0.13f, 0.13f, 1.0f);

  auto& status = UiObject("LoadingText", &root.transform());
  status.GetComponent<engine::RectTransform>()->SetAnchoredPosition(kLoadingTextAt);
  auto& text = status.AddComponent<engine::Text>();
  text.fontSize = 40.0f;

  // A dark track the filler fills from the left, a faint shine passing over it.
  auto& bar = UiObject("ProgressBar", &root.transform());
  auto& barRect = *bar.GetComponent<engine::RectTransform>();
  barRect.SetSizeDelta(kBarSize);
  barRect.SetAnchoredPosition(kBarAt);
  bar.AddComponent<engine::Image>().color = engine::Color(0.08f, 0.08f, 0.09f, 1.0f);
  auto& progressBar = bar.AddComponent<Framework::ProgressBar>();
  auto& filler = UiObject("Filler", &bar.transform());
  // Given the full size of the track; how much of it shows is left to the progress bar, which
  // holds the reference to this image.
  filler.GetComponent<engine::RectTransform>()->SetSizeDelta(kBarSize);
  auto& fill = filler.AddComponent<engine::Image>();
  fill.color = engine::Color(0.85f, 0.62f, 0.22f, 1.0f);
  progressBar.filler = engine::Ref<engine::Image>(fill);
  // Created after the filler, so it lies over it. At 48 units it covers a fifteenth of the bar's
  // width.
  auto& shine = UiObject("Shine", &bar.transform());
  shine.GetComponent<engine::RectTransform>()->SetSizeDelta({kShineWidth, kBarSize.y});
  shine.AddComponent<engine::Image>().color = engine::Color(1.0f, 1.0f, 1.0f, 0.25f);
  shine.AddComponent<Framework::ProgressBarShineEffect>();

  auto& handler = root.AddComponent<Framework::LoadingSceneHandler>();
  // The scene that follows this one; the handler also gets the status text, so both must be set on
  // it here.
  handler.sceneToLoad = MainSceneName;
  handler.loadingText = engine::Ref<engine::Text>(text);
}

}  // namespace Corvane::Content
