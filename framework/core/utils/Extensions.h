#pragma once
// Small engine conveniences shared by framework services.
#include <functional>
#include <string>

namespace engine {
class Canvas;
}

namespace Corvane::Framework {

class Extensions {
 public:
  /// Position of the first element for which `predicate` holds, or -1.
  template <class Range, class Predicate>
  static int FindIndex(const Range& enumeration, Predicate predicate) {
    int index = 0;
    for (const auto& element : enumeration) {
      if (predicate(element)) return index;
      ++index;
    }
    return -1;
  }

  /// `height` screen pixels in the canvas's units: its rectangle's height over the screen
  /// height, times `height`.
  static float HeightForCanvas(const engine::Canvas& canvas, float height);

  /// Puts the text on the system clipboard.
  static void CopyToClipboard(const std::string& str);
};

}  // namespace Corvane::Framework
