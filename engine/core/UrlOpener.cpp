/*
 * Appends to and reads one address list held by whichever engine is current when called.
 */
#include "engine/core/UrlOpener.h"

namespace engine {

void UrlOpener::Open(std::string url) { Engine::Current().Get<UrlOpenerState>().opened.push_back(std::move(url)); }

const std::vector<std::string>& UrlOpener::Opened() { return Engine::Current().Get<UrlOpenerState>().opened; }

}  // namespace engine
