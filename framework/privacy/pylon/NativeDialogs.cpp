/*
 * Checks the texts, fills in default button labels and hands the dialog to the engine. The pressed
 * index is posted to the main-thread queue, so callers' callbacks do not run inside the platform's
 * own callback.
 */
#include "framework/privacy/pylon/NativeDialogs.h"

#include "engine/core/NativeDialog.h"
#include "engine/core/errors.h"
#include "framework/backend/pylon/MainThreadQueue.h"

namespace Pylon {

void NativeDialogs::Confirm(const std::string& title, const std::string& message, std::function<void(bool)> onConfirm,
                            const std::string& first, const std::string& second) {
  if (title.empty()) throw engine::ArgumentNullException("title");
  if (message.empty()) throw engine::ArgumentNullException("message");
  if (!onConfirm) throw engine::ArgumentNullException("onConfirm");
  // Index 0 is the first button and gives true; any other index the platform reports gives false.
  engine::NativeDialog::Show(title, message, {first.empty() ? "Ok" : first, second.empty() ? "Cancel" : second},
                             [onConfirm](int index) { MainThreadQueue::Post([onConfirm, index] { onConfirm(index == 0); }); });
}

void NativeDialogs::Alert(const std::string& title, const std::string& message, const std::string& button,
                          std::function<void()> onClose) {
  if (title.empty()) throw engine::ArgumentNullException("title");
  if (message.empty()) throw engine::ArgumentNullException("message");
  engine::NativeDialog::Show(title, message, {button.empty() ? "Ok" : button}, [onClose](int) {
    // Unlike in Confirm the callback is optional, and without one nothing is queued.
    if (onClose) MainThreadQueue::Post(onClose);
  });
}

}  // namespace Pylon
