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

engine::GameObject& UiObject(const char* name, engine::Transform* parent) {
  auto& object = engine::GameObject::Create(name, parent);
  object.AddComponent<engine::RectTransform>();
  return object;
}

// A panel's own canvas, switched off while it is hidden.
void PanelCanvas(engine::GameObject& object) {
  object.AddComponent<engine::Canvas>().SetEnabled(false);
  object.AddComponent<engine::CanvasGroup>();
  object.AddComponent<engine::GraphicRaycaster>();
}

// The scene service drives the loading panel through this view of it.
class LoadingPanelView : public ILoadingPanel {
 public:
  engine::Ref<PanelSystem::LoadingPanel> panel;
  bool IsVisible() const override { return panel && panel->IsVisible(); }
  void Appear() override {
    if (panel) panel->Appear();
  }
  void Disappear() override {
    if (panel) panel->Disappear();
  }
};

void BuildMultiChoicePanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  PanelCanvas(root);
  auto& box = UiObject("PopupContainer", &root.transform());
  auto& label = UiObject("Label", &box.transform()).AddComponent<engine::Text>();
  auto& buttons = UiObject("ButtonContainer", &box.transform());
  auto& layout = buttons.AddComponent<engine::VerticalLayoutGroup>();
  auto& button = UiObject("ChoiceButton", &buttons.transform());
  button.SetActive(false);
  button.AddComponent<engine::Image>();
  auto& choice = button.AddComponent<PanelSystem::MultiChoiceButton>();
  choice.button = engine::Ref<engine::Button>(button.AddComponent<engine::Button>());
  choice.label = engine::Ref<engine::Text>(UiObject("Label", &button.transform()).AddComponent<engine::Text>());
  auto& panel = root.AddComponent<PanelSystem::MultiChoicePanel>();
  panel.popupContainer = engine::Ref<engine::RectTransform>(*box.GetComponent<engine::RectTransform>());
  panel.popupRT = panel.popupContainer;
  panel.label = engine::Ref<engine::Text>(label);
  panel.buttonPF = engine::Ref<PanelSystem::MultiChoiceButton>(choice);
  panel.graphicRaycaster = engine::Ref<engine::GraphicRaycaster>(*root.GetComponent<engine::GraphicRaycaster>());
  panel.buttonContainer = engine::Ref<engine::VerticalLayoutGroup>(layout);
}

void BuildTextNotification(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  PanelCanvas(root);
  auto& box = UiObject("PopupContainer", &root.transform());
  box.AddComponent<engine::CanvasGroup>();
  box.AddComponent<engine::Image>();
  auto& label = UiObject("Label", &box.transform()).AddComponent<engine::Text>();
  auto& panel = root.AddComponent<PanelSystem::TextNotification>();
  panel.popupContainer = engine::Ref<engine::RectTransform>(*box.GetComponent<engine::RectTransform>());
  panel.label = engine::Ref<engine::Text>(label);
}

}  // namespace

void BuildLoadingPanel(engine::Transform& canvas) {
  auto& root = UiObject("LoadingPanel", &canvas);
  PanelCanvas(root);
  auto& image = UiObject("LoadingImage", &root.transform()).AddComponent<engine::Image>();
  auto& colored = UiObject("ColoredLoadingImage", &root.transform()).AddComponent<engine::Image>();
  auto& panel = root.AddComponent<PanelSystem::LoadingPanel>();
  panel.loadingImage = engine::Ref<engine::Image>(image);
  panel.coloredLoadingImage = engine::Ref<engine::Image>(colored);
}

void RegisterPanels() {
  engine::PrefabRegistry::Register(MultiChoicePanelPrefab, BuildMultiChoicePanel);
  engine::PrefabRegistry::Register(TextNotificationPrefab, BuildTextNotification);
  auto view = std::make_shared<LoadingPanelView>();
  SceneService::SetLoadingPanelFinder([view]() -> ILoadingPanel* {
    if (!Tesk::HasService<PanelSystem::PanelService>()) return nullptr;
    auto* loading = Tesk::GetService<PanelSystem::PanelService>()->Get<PanelSystem::LoadingPanel>();
    if (!loading) return nullptr;
    view->panel = engine::Ref<PanelSystem::LoadingPanel>(*loading);
    return view.get();
  });
}

}  // namespace Corvane::Content
