/*
 * Keeps opened pages in a facility that Get creates on first use, so Open and Opened share one
 * list per engine and throw when no engine is live.
 */
#include "engine/core/InAppBrowser.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct InAppBrowserState : Facility {
  explicit InAppBrowserState(Engine&) {}
  std::vector<InAppBrowserPage> opened;
};

}  // namespace

void InAppBrowser::Open(std::string url, std::string title) {
  Engine::Current().Get<InAppBrowserState>().opened.push_back({std::move(url), std::move(title)});
}

const std::vector<InAppBrowserPage>& InAppBrowser::Opened() { return Engine::Current().Get<InAppBrowserState>().opened; }

}  // namespace engine
