#pragma once
// A full-screen advertisement on screen: the stand-in ad SDKs open one card per displayed ad,
// with the ad's format as its title, and close it when the ad ends. Nothing draws it here: the
// desktop window draws the open card with a close button and closes it when that is clicked.
// Headless the SDK closes it as its script says; with a viewer (the window) it stays open until
// the viewer closes it.
#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class AdCard {
 public:
  /// Opens the card; `onClosed` runs once, inside Close. A card already open is closed first.
  static void Open(std::string title, std::function<void()> onClosed);
  /// Closes the open card; false when none is open.
  static bool Close();
  /// The open card's title, or null.
  static const std::string* Showing();
  /// A viewer closes cards (the window); the SDK then leaves them open.
  static void SetViewerCloses(bool viewerCloses);
  static bool ViewerCloses();
};

}  // namespace engine
