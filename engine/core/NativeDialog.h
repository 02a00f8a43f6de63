#pragma once
// The platform's modal dialog: a title, a message and up to three buttons, closed once with the
// index of the pressed button. Nothing draws it here: every dialog shown is recorded per engine,
// and is answered from the queued answers, by the default answer when none is queued, or by
// whoever calls Answer (a test, the desktop window). An answer is delivered at the next frame's
// update, never inside the call that showed or answered the dialog.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct NativeDialogRecord {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  /// The pressed button's index; none while the dialog is open.
  std::optional<int> answer;
};

class NativeDialog {
 public:
  using Listener = std::function<void(int)>;
  static constexpr std::size_t MaxButtons = 3;

  /// Shows a dialog; `onDismissed` runs once with the pressed button's index. More than three
  /// buttons throw ArgumentException ("The dialog doesn't support more than three action buttons!").
  static void Show(std::string title, std::string message, std::vector<std::string> buttons, Listener onDismissed);
  /// Answers for the next dialogs shown, in order (an index outside the dialog's buttons is
  /// still reported as it is, as a platform may).
  static void QueueAnswers(std::vector<int> answers);
  /// The answer of a dialog shown with no queued answer left; none leaves it open.
  static void SetDefaultAnswer(std::optional<int> answer);
  /// Closes the open dialog with `index`; false when none is open.
  static bool Answer(int index);
  /// The dialog on screen (the oldest still open), or null.
  static const NativeDialogRecord* Open();
  /// Every dialog shown under the current engine, oldest first.
  static const std::vector<NativeDialogRecord>& Shown();
};

}  // namespace engine
