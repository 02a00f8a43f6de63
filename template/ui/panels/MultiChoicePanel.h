#pragma once
// A question with one button per answer. Copied from a template by its user, set up once
// with InitializePopup (which shows it), and destroyed when it has disappeared.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/panels/BasePanel.h"

namespace Corvane::PanelSystem {

/// One answer button of the question panel (not a panel).
class MultiChoiceButton final : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MultiChoiceButton, label, button)
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Button> button;

  std::string Label() const;
  void SetLabel(const std::string& text);
  engine::Transform* Parent() const;
  /// Moves under `parent` with a reset local pose: position zero, scale one, no rotation.
  void SetParent(engine::Transform& parent);
  void AddCallback(std::function<void()> action);
  /// The colour of the button's image.
  void SetColor(const engine::Color& color);
};

class MultiChoicePanel final : public BasePanel {
 public:
  struct MultichoiceOption {
    std::function<void()> Callback;
    std::string Text;
    std::optional<engine::Color> Color;
  };

  ENGINE_AUTHORED(MultiChoicePanel, CORVANE_BASE_PANEL_FIELDS, popupContainer, label, buttonPF, graphicRaycaster,
                  buttonContainer, preferredButtonSize, popupRT)
  engine::Ref<engine::RectTransform> popupContainer;
  engine::Ref<engine::Text> label;
  engine::Ref<MultiChoiceButton> buttonPF;
  engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
  engine::Ref<engine::VerticalLayoutGroup> buttonContainer;
  /// Canvas units: the height of one button.
  float preferredButtonSize = 164.0f;
  engine::Ref<engine::RectTransform> popupRT;

  /// Fills the panel's parent, shows the question with one button per option (a tap gives every
  /// button its option's colour, runs the option's callback, then hides the panel), fits the
  /// box's height and appears. The colours wait for the choice: shown before it, they would
  /// give the answer away.
  void InitializePopup(const std::string& content, engine::RectTransform& parent,
                       const std::vector<MultichoiceOption>& choices);
  /// The box's vertical insets, the spacing once, and one button height per choice, capped at
  /// the screen height in pixels.
  float CalculateContentSize(int choiceCount) const;

 protected:
  void PreDisappear() override;
  void PostDisappear() override;

 private:
  void ShowColors();

  engine::Ref<engine::RectTransform> buttonContainerRT_;
  std::vector<std::pair<engine::Ref<MultiChoiceButton>, engine::Color>> colors_;
};

}  // namespace Corvane::PanelSystem
