#pragma once
// The SDK's dialogs on the platform's native dialog: a two-button confirmation and a one-button
// notice. The pressed button is reported through the SDK's main-thread queue.
#include <functional>
#include <string>

namespace Pylon {

class NativeDialogs {
 public:
  /// Buttons `first` (default "Ok") and `second` (default "Cancel"); `onConfirm(index == 0)`.
  /// ArgumentNullException without a title, message or callback.
  static void Confirm(const std::string& title, const std::string& message, std::function<void(bool)> onConfirm,
                      const std::string& first = "", const std::string& second = "");
  /// One button (default "Ok"); `onClose`, when given, runs whichever index the platform reports.
  static void Alert(const std::string& title, const std::string& message, const std::string& button = "",
                    std::function<void()> onClose = nullptr);
};

}  // namespace Pylon
