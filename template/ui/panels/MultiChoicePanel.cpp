/*
 * Builds a question from a button template and answers it through callbacks. InitializePopup
 * places the panel, makes the buttons, sizes the box and calls Appear; a tap then colours the
 * buttons, runs the option's callback and calls Disappear. The colours gathered during setup stay
 * in colors_ until that tap. The two disappear hooks cut off touch input and destroy the panel's
 * object.
 */
#include "template/ui/panels/MultiChoicePanel.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Corvane::PanelSystem {

std::string MultiChoiceButton::Label() const { return label ? label->text : std::string(); }

void MultiChoiceButton::SetLabel(const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

engine::Transform* MultiChoiceButton::Parent() const { return transform().parent(); }

void MultiChoiceButton::SetParent(engine::Transform& parent) {
  transform().SetParent(&parent);
  transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MultiChoiceButton::AddCallback(std::function<void()> action) {
  if (engine::Button* b = button.Get()) b->onClick += std::move(action);
}

void MultiChoiceButton::SetColor(const engine::Color& color) {
  if (engine::Button* b = button.Get()) {
    if (auto* image = b->GetComponent<engine::Image>()) image->color = color;
  }
}

void MultiChoicePanel::InitializePopup(const std::string& content, engine::RectTransform& parent,
                                       const std::vector<MultichoiceOption>& choices) {
  if (engine::Text* t = label.Get()) t->text = content;
  // Cached before the loop and the size calculation because both read it. When it is null the
  // buttons are not moved and the insets count as zero.
  buttonContainerRT_ = buttonContainer ? buttonContainer->GetComponent<engine::RectTransform>() : nullptr;

  engine::RectTransform* rect = RectTransform();
  if (rect) {
    rect->SetParent(&parent, false);
    // Zero offsets put the edges on the anchors, so with stretched anchors the panel covers its
    // parent.
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
  if (engine::RectTransform* box = popupContainer.Get()) box->SetLocalPosition({0.0f, 0.0f, 0.0f});
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  for (const auto& option : choices) {
    const MultiChoiceButton* templ = buttonPF.Get();
    MultiChoiceButton* button = templ ? engine::Instantiate(*templ) : nullptr;
    if (!button) continue;
    button->SetLabel(option.Text);
    // The handler keeps its own copy, because `choices` belongs to the caller and may be gone by
    // the time of the tap.
    const auto callback = option.Callback;
    button->AddCallback([this, callback] {
      ShowColors();
      // Calling an empty std::function would throw, so an option without a callback just closes
      // the panel.
      if (callback) callback();
      Disappear();
    });
    if (buttonContainerRT_) button->SetParent(*buttonContainerRT_);
    // Options without a colour stay out of the list, so ShowColors leaves their buttons alone.
    if (option.Color) colors_.emplace_back(engine::Ref<MultiChoiceButton>(*button), *option.Color);
    // The template may be kept hidden inside the panel; every answer shows.
    button->gameObject().SetActive(true);
  }

  if (engine::RectTransform* box = popupRT.Get()) {
    box->SetSizeWithCurrentAnchors(1, CalculateContentSize(static_cast<int>(choices.size())));
  }
  Appear();
}

void MultiChoicePanel::ShowColors() {
  for (const auto& [button, color] : colors_) {
    if (MultiChoiceButton* b = button.Get()) b->SetColor(color);
  }
}

float MultiChoicePanel::CalculateContentSize(int choiceCount) const {
  float insets = 0.0f;
  if (const engine::RectTransform* container = buttonContainerRT_.Get()) {
    // With offsets of 20 at the bottom and -30 at the top the insets are 20 - (-30) = 50. Adding a
    // spacing of 10 and three buttons of 164 gives 50 + 10 + 492 = 552 before the cap.
    insets = container->offsetMin().y - container->offsetMax().y;
  }
  const float spacing = buttonContainer ? buttonContainer->spacing : 0.0f;
  const float size = insets + spacing + preferredButtonSize * static_cast<float>(choiceCount);
  return std::min(size, static_cast<float>(engine::Screen::height()));
}

void MultiChoicePanel::PreDisappear() {
  // From now on the panel takes no touch: a second tap reaches nothing.
  if (engine::GraphicRaycaster* raycaster = graphicRaycaster.Get()) engine::Destroy(raycaster);
}

void MultiChoicePanel::PostDisappear() { engine::Destroy(gameObject()); }

}  // namespace Corvane::PanelSystem
