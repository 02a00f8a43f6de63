/*
 * Stores links per engine; setting the launch link raises no event, whereas an arrival does.
 */
#include "engine/core/DeepLinks.h"

#include <utility>

namespace engine {

DeepLinkSource& DeepLinks::Source() { return Engine::Current().Get<DeepLinkSource>(); }

const std::string& DeepLinks::LaunchLink() { return Source().launchLink; }

void DeepLinks::SetLaunchLink(std::string url) { Source().launchLink = std::move(url); }

Event<const std::string&>& DeepLinks::Activated() { return Source().activated; }

void DeepLinks::Activate(const std::string& url) {
  auto& source = Source();
  // Recorded before the event, so a handler that reads Activations already finds this link as the
  // last entry.
  source.activations.push_back(url);
  source.activated.Invoke(url);
}

const std::vector<std::string>& DeepLinks::Activations() { return Source().activations; }

}  // namespace engine
