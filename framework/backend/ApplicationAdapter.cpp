/*
 * Passes each call on to the engine that is current at that moment, or to the URL opener.
 */
#include "framework/backend/ApplicationAdapter.h"

#include "engine/core/Engine.h"
#include "engine/core/UrlOpener.h"

namespace Corvane::Framework {

void ApplicationAdapter::Quit() { engine::Engine::Current().Quit(); }
void ApplicationAdapter::Quit(int exitCode) { engine::Engine::Current().Quit(exitCode); }
void ApplicationAdapter::OpenURL(const std::string& url) { engine::UrlOpener::Open(url); }

// The adapter keeps no copy of the id, so the caller must hold it for RemoveLogMessageReceived.
engine::SubscriptionId ApplicationAdapter::AddLogMessageReceived(Handler handler) {
  return engine::Engine::Current().Console().OnMessage.Add(std::move(handler));
}

void ApplicationAdapter::RemoveLogMessageReceived(engine::SubscriptionId id) {
  engine::Engine::Current().Console().OnMessage.Remove(id);
}

}  // namespace Corvane::Framework
