// The standard panels as authored: the loading panel in the main scene (found by the scene
// service through the panel service), and the question panel and text notification templates
// that mini-games copy.
#include "content/Content.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/panels/LoadingPanel.h"
#include "template/ui/panels/MultiChoicePanel.h"
#include "template/ui/panels/PanelService.h"
#include "template/ui/panels/TextNotification.h"

namespace Corvane::Content {
namespace {

constexpr engine::Color kCardColour{0.16f, 0.19f, 0.26f, 0.96f};
constexpr engine::Color kAnswerColour{0.32f, 0.38f, 0.50f, 1.0f};
constexpr float kQuestionWidth = 900;
constexpr float kQuestionMargin = 30;
// Together with the margin this fixes where the answers begin: 246 + 30 = 276 below the top of the
// box.
constexpr float kQuestionHeight = 246;
constexpr float kQuestionFontSize = 60;
constexpr float kAnswerHeight = 110;
constexpr float kAnswerSpacing = 12;
constexpr float kAnswerFontSize = 48;

// The RectTransform is added here, so callers dereference GetComponent on the result without
// testing it. The roots handed to the two template builders do not come from here, and each
// builder adds its own.
engine::GameObject& UiObject(const char* name, engine::Transform* parent) {
  auto& object = engine::GameObject::Create(name, parent);
  object.AddComponent<engine::RectTransform>();
  return object;
}

// A panel's own canvas, switched off while it is hidden.
void PanelCanvas(engine::GameObject& object) {
  object.AddComponent<engine::Canvas>().SetEnabled(false);
  object.AddComponent<engine::CanvasGroup>();
  // BuildMultiChoicePanel reads this raycaster back and dereferences it untested, so PanelCanvas
  // must run before that panel's fields are filled.
  object.AddComponent<engine::GraphicRaycaster>();
}

// The scene service drives the loading panel through this view of it.
class LoadingPanelView : public ILoadingPanel {
 public:
  // Empty until the finder in RegisterPanels fills it, and set anew at each successful lookup. The
  // methods below test it first: without a panel the view reports itself hidden and ignores Appear
  // and Disappear.
  engine::Ref<PanelSystem::LoadingPanel> panel;
  bool IsVisible() const override { return panel && panel->IsVisible(); }
  void Appear() override {
    if (panel) panel->Appear();
  }
  void Disappear() override {
    if (panel) panel->Disappear();
  }
};

// The question: a card, the question across its top, the answers stacked under it, each as
// wide as the card. The box's height comes from the number of answers; with three, the first
// two lie across the screen's middle either side of 910 px up, where a tap picks them.
void BuildMultiChoicePanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  PanelCanvas(root);
  auto& box = UiObject("PopupContainer", &root.transform());
  // A square to start with. The label hangs from the top edge and the answer area stretches with
  // the box, so another height moves only the lower end of the answer area.
  box.GetComponent<engine::RectTransform>()->SetSizeDelta({kQuestionWidth, kQuestionWidth});
  box.AddComponent<engine::Image>().color = kCardColour;
  auto& labelObject = UiObject("Label", &box.transform());
  auto& labelRect = *labelObject.GetComponent<engine::RectTransform>();
  // Anchored along the whole top edge, so the x of the size is added to the box's width rather
  // than being a width: 900 - 2 * 30 = 840. With the pivot at the top, the y position is the gap
  // between the two top edges.
  labelRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  labelRect.SetPivot({0.5f, 1.0f});
  labelRect.SetSizeDelta({-2.0f * kQuestionMargin, kQuestionHeight});
  // Half a margin down: the label covers 15 to 261 below the top of the box, which leaves 15
  // before the answers at 276.
  labelRect.SetAnchoredPosition({0.0f, -kQuestionMargin / 2.0f});
  auto& label = labelObject.AddComponent<engine::Text>();
  label.fontSize = kQuestionFontSize;
  label.sizeToContent = false;
  auto& buttons = UiObject("ButtonContainer", &box.transform());
  auto& buttonsRect = *buttons.GetComponent<engine::RectTransform>();
  // Stretched both ways, so the offsets are insets from the box's edges: 30 at the left, right and
  // bottom, 276 at the top. In a box of 900 by 900 that leaves 840 by 594.
  buttonsRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  buttonsRect.SetOffsetMin({kQuestionMargin, kQuestionMargin});
  buttonsRect.SetOffsetMax({-kQuestionMargin, -(kQuestionHeight + kQuestionMargin)});
  auto& layout = buttons.AddComponent<engine::VerticalLayoutGroup>();
  // Three answers take 3 * 110 + 2 * 12 = 354 of the area's height.
  layout.spacing = kAnswerSpacing;
  layout.childAlignment = engine::TextAnchor::UpperCenter;
  layout.childControlWidth = true;
  layout.childForceExpandWidth = true;
  auto& button = UiObject("ChoiceButton", &buttons.transform());
  // The width is zero because the layout group sets it; the height is the button's own.
  button.GetComponent<engine::RectTransform>()->SetSizeDelta({0.0f, kAnswerHeight});
  // This button is the pattern for the answers. It stays switched off so that it neither shows nor
  // takes a row among them.
  button.SetActive(false);
  button.AddComponent<engine::Image>().color = kAnswerColour;
  auto& choice = button.AddComponent<PanelSystem::MultiChoiceButton>();
  choice.button = engine::Ref<engine::Button>(button.AddComponent<engine::Button>());
  auto& answer = UiObject("Label", &button.transform()).AddComponent<engine::Text>();
  answer.fontSize = kAnswerFontSize;
  answer.raycastTarget = false;
  choice.label = engine::Ref<engine::Text>(answer);
  auto& panel = root.AddComponent<PanelSystem::MultiChoicePanel>();
  panel.popupContainer = engine::Ref<engine::RectTransform>(*box.GetComponent<engine::RectTransform>());
  // Both fields name the same rect, so a change made through one is seen through the other.
  panel.popupRT = panel.popupContainer;
  panel.label = engine::Ref<engine::Text>(label);
  panel.buttonPF = engine::Ref<PanelSystem::MultiChoiceButton>(choice);
  panel.graphicRaycaster = engine::Ref<engine::GraphicRaycaster>(*root.GetComponent<engine::GraphicRaycaster>());
  panel.buttonContainer = engine::Ref<engine::VerticalLayoutGroup>(layout);
  // The step from one answer to the next, 110 + 12 = 122, not the bare height of a button.
  panel.preferredButtonSize = kAnswerHeight + kAnswerSpacing;
}

void BuildTextNotification(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  PanelCanvas(root);
  auto& box = UiObject("PopupContainer", &root.transform());
  // The container has a canvas group besides the one on the root, so the box can be faded apart
  // from the panel as a whole.
  box.AddComponent<engine::CanvasGroup>();
  box.AddComponent<engine::Image>().color = kCardColour;
  auto& label = UiObject("Label", &box.transform()).AddComponent<engine::Text>();
  auto& panel = root.AddComponent<PanelSystem::TextNotification>();
  panel.popupContainer = engine::Ref<engine::RectTransform>(*box.GetComponent<engine::RectTransform>());
  panel.label = engine::Ref<engine::Text>(label);
}

}  // namespace

void BuildLoadingPanel(engine::Transform& canvas) {
  auto& root = UiObject("LoadingPanel", &canvas);
  auto& rootRect = *root.GetComponent<engine::RectTransform>();
  rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // Between stretched anchors a size of zero means exactly the parent's size, so the panel follows
  // the canvas at any resolution.
  rootRect.SetSizeDelta({0.0f, 0.0f});
  PanelCanvas(root);
  // Both images cover the screen: the sprite, and over it the same sprite in the loading colour.
  const auto fullScreen = [&root](const char* name) -> engine::Image& {
    auto& object = UiObject(name, &root.transform());
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object.AddComponent<engine::Image>();
  };
  auto& image = fullScreen("LoadingImage");
  // Created after the plain image, which makes it the later sibling and so the one drawn on top.
  // Swapping the two lines would hide the coloured one.
  auto& colored = fullScreen("ColoredLoadingImage");
  auto& panel = root.AddComponent<PanelSystem::LoadingPanel>();
  panel.loadingImage = engine::Ref<engine::Image>(image);
  panel.coloredLoadingImage = engine::Ref<engine::Image>(colored);
}

void RegisterPanels() {
  engine::PrefabRegistry::Register(MultiChoicePanelPrefab, BuildMultiChoicePanel);
  engine::PrefabRegistry::Register(TextNotificationPrefab, BuildTextNotification);
  // The finder's capture shares ownership of this one view, so the raw pointer it returns stays
  // valid for as long as the finder is kept.
  auto view = std::make_shared<LoadingPanelView>();
  SceneService::SetLoadingPanelFinder([view]() -> ILoadingPanel* {
    // The lookup is done when the finder is called, not when it is registered, so the panels can
    // be registered before the service or the panel exists. Until both do, the finder returns
    // null, and its caller must allow for that.
    if (!Tesk::HasService<PanelSystem::PanelService>()) return nullptr;
    auto* loading = Tesk::GetService<PanelSystem::PanelService>()->Get<PanelSystem::LoadingPanel>();
    if (!loading) return nullptr;
    // The view is pointed at the panel found this time. A pointer handed out earlier is the same
    // view, so it too drives the new panel from here on.
    view->panel = engine::Ref<PanelSystem::LoadingPanel>(*loading);
    return view.get();
  });
}

}  // namespace Corvane::Content
