#pragma once
// The framework's generic popup shapes (one button, confirm and reject, buttons added at run
// time) and the popups that need nothing beyond them: the sign-in status notices and the
// local-versus-cloud progress choice. Layout and authored texts live in the templates.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/TeskPopup.h"

namespace Corvane::Framework::Services {

#define CORVANE_INFO_POPUP_FIELDS CORVANE_TESK_POPUP_FIELDS, titleText, descriptionText, button, closeButton

/// One action button and an optional close button.
class InfoPopup : public TeskPopup {
 public:
  ENGINE_AUTHORED(InfoPopup, CORVANE_INFO_POPUP_FIELDS)
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Button> closeButton;
  std::function<void()> ButtonAction;

  /// Both texts are set as given (an absent one clears its text); the buttons are wired once
  /// however often the popup is initialised.
  void Initialize(std::optional<std::string> title, std::optional<std::string> description,
                  std::function<void()> buttonAction);
  /// The action, then the close.
  virtual void OnButtonClicked();

 protected:
  void Init() override {}

 private:
  engine::ScopedConnection buttonClick_;
  engine::ScopedConnection closeClick_;
};

#define CORVANE_CONFIRMATION_POPUP_FIELDS \
  CORVANE_TESK_POPUP_FIELDS, titleText, descriptionText, confirmButton, rejectButton, closeButton

/// Confirm and reject buttons and an optional close button.
class ConfirmationPopup : public TeskPopup {
 public:
  ENGINE_AUTHORED(ConfirmationPopup, CORVANE_CONFIRMATION_POPUP_FIELDS)
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> rejectButton;
  engine::Ref<engine::Button> closeButton;
  std::function<void()> ConfirmButtonAction;
  std::function<void()> RejectButtonAction;

  /// An absent text keeps the authored one; the buttons are wired once however often the popup
  /// is initialised.
  void Initialize(std::function<void()> confirmButtonAction, std::function<void()> rejectButtonAction,
                  std::optional<std::string> title, std::optional<std::string> description);
  /// The confirm action, then the close.
  virtual void OnConfirmButtonClicked();
  /// The reject action, then the close.
  virtual void OnRejectButtonClicked();

 protected:
  void Init() override {}

 private:
  engine::ScopedConnection confirmClick_;
  engine::ScopedConnection rejectClick_;
  engine::ScopedConnection closeClick_;
};

#define CORVANE_MULTI_BUTTON_POPUP_FIELDS \
  CORVANE_TESK_POPUP_FIELDS, titleText, descriptionText, buttonsContainer, buttonTemplate, closeButton

/// Buttons added at run time from a template button; an added button does not close the popup.
class MultiButtonPopup : public TeskPopup {
 public:
  static constexpr const char* kLogTag = "MultiButtonPopup";

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Transform> buttonsContainer;
  engine::Ref<engine::Button> buttonTemplate;
  engine::Ref<engine::Button> closeButton;

  void Initialize(std::string title, std::string description);
  /// A copy of the template button under the container, its first text set; null (logged)
  /// without a template or container.
  engine::Button* AddButton(std::string buttonText, std::function<void()> onClickAction);
  const std::vector<engine::Ref<engine::Button>>& AddedButtons() const { return buttons_; }

 protected:
  MultiButtonPopup() = default;
  // A copy (a popup made from its template) takes the authored fields; the added buttons and
  // their click handlers belong to the original.
  MultiButtonPopup(const MultiButtonPopup& other)
      : TeskPopup(other),
        titleText(other.titleText),
        descriptionText(other.descriptionText),
        buttonsContainer(other.buttonsContainer),
        buttonTemplate(other.buttonTemplate),
        closeButton(other.closeButton) {}
  void Init() override;

 private:
  std::vector<engine::Ref<engine::Button>> buttons_;
  std::vector<engine::ScopedConnection> buttonClicks_;
  engine::ScopedConnection closeClick_;
};

class AuthenticationStatusPopup : public InfoPopup {
 public:
  ENGINE_AUTHORED(AuthenticationStatusPopup, CORVANE_INFO_POPUP_FIELDS)
};

class ConnectionLostPopup : public InfoPopup {
 public:
  ENGINE_AUTHORED(ConnectionLostPopup, CORVANE_INFO_POPUP_FIELDS)
};

/// Outcome of a local-versus-cloud progress choice.
enum class CloudProgress { NotFound = 0, Error = 1, Cancel = 2, Remote = 3, Local = 4 };

/// The choice between the local progress (confirm) and a signed-in account's (reject).
class ConflictPopup : public ConfirmationPopup {
 public:
  static constexpr const char* kLogTag = "ConflictPopup";
  static constexpr const char* kTitle = "Progress Conflict Detected";
  static constexpr const char* kDescription =
      "Your local progress conflicts with a remote account. Please choose which one to load.";

  ENGINE_AUTHORED(ConflictPopup, CORVANE_CONFIRMATION_POPUP_FIELDS)

  /// The source is completed once, by the first choice; the close button completes nothing.
  void Initialize(std::string conflictedPylonID, engine::CompletionSource<CloudProgress> source);
  const std::string& ConflictedPylonID() const { return conflictedPylonID_; }

 private:
  void Choose(CloudProgress progress, const char* line);

  std::string conflictedPylonID_;
  std::optional<engine::CompletionSource<CloudProgress>> source_;
};

}  // namespace Corvane::Framework::Services
