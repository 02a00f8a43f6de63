#pragma once
// An entry point for tooling that drives the game from outside (screenshot runs): nothing in
// the game calls it.
namespace Corvane::Utilities {

class FastlaneRepositioner {
 public:
  /// Calls Reposition on every active IRepositionable component of the loaded scenes, in the
  /// engine's search order.
  static void RepositionForSS();
};

}  // namespace Corvane::Utilities
