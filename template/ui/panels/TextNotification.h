#pragma once
// A toast that sizes itself to its text and goes away on the next touch anywhere, or after a
// time when told to. Copied from a template, set up once, destroyed when it has disappeared.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/panels/BasePanel.h"

namespace Corvane::PanelSystem {

class TextNotification final : public BasePanel {
 public:
  ENGINE_AUTHORED(TextNotification, CORVANE_BASE_PANEL_FIELDS, popupContainer, label, padding, minimumSize,
                  autoDismiss, autoDismissTime)
  /// The box; carries a canvas group.
  engine::Ref<engine::RectTransform> popupContainer;
  engine::Ref<engine::Text> label;
  /// Canvas units around the text.
  glm::vec2 padding{25.0f, 25.0f};
  glm::vec2 minimumSize{128.0f, 128.0f};
  bool autoDismiss = false;
  /// Seconds of scaled time after the notification has appeared.
  float autoDismissTime = 4.0f;

  /// Shows `content` under `parent`, at `position` (canvas units) or its centre, once the text
  /// has been laid out at the end of this frame.
  void InitializeNotification(const std::string& content, engine::RectTransform& parent,
                              std::optional<glm::vec2> position = std::nullopt);

 protected:
  void PreAppear() override;
  void PostAppear() override;
  void PostDisappear() override;
  void OnDestroy() override;

 private:
  engine::Routine ResizePopup();
  void DestroyOnTap(engine::Finger* finger);

  engine::ScopedConnection fingerDown_;
  bool dismissed_ = false;
};

}  // namespace Corvane::PanelSystem
