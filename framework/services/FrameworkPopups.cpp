/*
 * Fills the popups' texts, connects their buttons and runs the caller's actions. Each Initialize
 * stores its callbacks or texts first, and a click later reaches them through a handler that runs
 * the action and then closes the popup. ConflictPopup adds no buttons of its own: it passes its
 * two choices to ConfirmationPopup as the confirm and reject actions. MultiButtonPopup differs in
 * that its buttons come from AddButton and run only the caller's action.
 */
#include "framework/services/FrameworkPopups.h"

#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Services {
namespace {

void SetText(const engine::Ref<engine::Text>& target, const std::optional<std::string>& text) {
  // An unset reference is skipped, so a popup without this text still initialises.
  if (engine::Text* label = target.Get()) label->text = text.value_or("");
}

// Assigning over the previous connection removes it, so a reused popup stays wired once.
template <class F>
void Wire(engine::ScopedConnection& connection, const engine::Ref<engine::Button>& button, F handler) {
  if (engine::Button* target = button.Get()) connection = engine::Connect(target->onClick, std::move(handler));
}

}  // namespace

void InfoPopup::Initialize(std::optional<std::string> title, std::optional<std::string> description,
                           std::function<void()> buttonAction) {
  ButtonAction = std::move(buttonAction);
  SetText(titleText, title);
  SetText(descriptionText, description);
  // The lambda calls the virtual handler, so a subclass override also takes effect for clicks.
  Wire(buttonClick_, button, [this] { OnButtonClicked(); });
  Wire(closeClick_, closeButton, [this] { Close(); });
}

void InfoPopup::OnButtonClicked() {
  // Calling an empty std::function throws std::bad_function_call, so a popup given no action goes
  // straight to the close.
  if (ButtonAction) ButtonAction();
  Close();
}

void ConfirmationPopup::Initialize(std::function<void()> confirmButtonAction, std::function<void()> rejectButtonAction,
                                   std::optional<std::string> title, std::optional<std::string> description) {
  ConfirmButtonAction = std::move(confirmButtonAction);
  RejectButtonAction = std::move(rejectButtonAction);
  // The check belongs here because SetText turns an absent text into an empty one, which would
  // wipe the authored title.
  if (title) SetText(titleText, title);
  if (description) SetText(descriptionText, description);
  Wire(confirmClick_, confirmButton, [this] { OnConfirmButtonClicked(); });
  Wire(rejectClick_, rejectButton, [this] { OnRejectButtonClicked(); });
  Wire(closeClick_, closeButton, [this] { Close(); });
}

void ConfirmationPopup::OnConfirmButtonClicked() {
  if (ConfirmButtonAction) ConfirmButtonAction();
  Close();
}

void ConfirmationPopup::OnRejectButtonClicked() {
  if (RejectButtonAction) RejectButtonAction();
  Close();
}

void MultiButtonPopup::Initialize(std::string title, std::string description) {
  SetText(titleText, title);
  SetText(descriptionText, description);
}

engine::Button* MultiButtonPopup::AddButton(std::string buttonText, std::function<void()> onClickAction) {
  engine::Button* original = buttonTemplate.Get();
  engine::Transform* container = buttonsContainer.Get();
  if (!original || !container) {
    TeskLog::LogError(kLogTag, "The button template or the buttons container is not set.");
    return nullptr;
  }
  engine::Button* copy = engine::Instantiate(*original, container);
  if (engine::Text* label = copy->GetComponentInChildren<engine::Text>(true)) label->text = std::move(buttonText);
  // The scoped connection has to be stored: as a temporary it would disconnect the click at the
  // end of this statement.
  buttonClicks_.push_back(engine::Connect(copy->onClick, [action = std::move(onClickAction)] {
    if (action) action();
  }));
  buttons_.emplace_back(*copy);
  return copy;
}

void MultiButtonPopup::Init() {
  Wire(closeClick_, closeButton, [this] { Close(); });
}

void ConflictPopup::Initialize(std::string conflictedPylonID, engine::CompletionSource<CloudProgress> source) {
  conflictedPylonID_ = std::move(conflictedPylonID);
  source_ = std::move(source);
  // The source is stored before the buttons are wired, so a click finds it in Choose.
  ConfirmationPopup::Initialize([this] { Choose(CloudProgress::Local, "User selected Local Progress"); },
                                [this] { Choose(CloudProgress::Remote, "User selected Cloud Progress"); }, kTitle,
                                kDescription);
}

// Has no Close of its own: it runs as a button action, and the base click handler closes the popup
// once it returns.
void ConflictPopup::Choose(CloudProgress progress, const char* line) {
  TeskLog::Log(kLogTag, line);
  if (source_) source_->TrySetResult(progress);
}

}  // namespace Corvane::Framework::Services
