#pragma once
// An in-app web view with a title bar. Headless, nothing is shown: each page opened is recorded
// per engine with its title.
#include <string>
#include <vector>

namespace engine {

struct InAppBrowserPage {
  std::string url;
  std::string title;
};

class InAppBrowser {
 public:
  static void Open(std::string url, std::string title);
  /// Every page opened under the current engine, oldest first.
  static const std::vector<InAppBrowserPage>& Opened();
};

}  // namespace engine
