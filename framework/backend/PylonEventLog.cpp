/*
 * Builds the context an SDK analytics client runs on and forwards each call to that client. The
 * session is read through callbacks at the moment the client asks, so a new token or another
 * player is picked up without rebuilding anything. The URL, transport and data folder are fixed at
 * construction. Event parameters become one JSON object before they are handed over.
 */
#include "framework/backend/PylonEventLog.h"

#include "engine/core/Engine.h"
#include "framework/backend/pylon/Player.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::TeskPylon {
namespace {

Pylon::AnalyticsClient::Context ContextFor(const std::shared_ptr<Pylon::Session>& session,
                                           engine::net::IHttpTransport* transport) {
  Pylon::AnalyticsClient::Context context;
  context.transport = transport;
  Pylon::SdkRequest request;
  request.Service = "hoarder";
  request.Version = "2";
  request.Endpoint = "events/player";
  context.url = request.Url(session->GetParams());
  // The callbacks hold the session weakly, so they never prolong its life. Once it is gone they
  // answer with empty strings and "not ready".
  std::weak_ptr<Pylon::Session> weak = session;
  context.accessToken = [weak] {
    const auto s = weak.lock();
    return s ? s->GetAccessTokenString() : std::string();
  };
  context.playerId = [weak] {
    const auto s = weak.lock();
    const auto player = s ? s->GetCurrentPlayer() : nullptr;
    return player ? player->GetPlayerId() : std::string();
  };
  context.appEnv = [weak] {
    const auto s = weak.lock();
    return s ? s->GetEncodedAppEnv() : std::string();
  };
  context.sessionReady = [weak] {
    const auto s = weak.lock();
    return s && s->IsAlive() && s->Status() == Pylon::Session::InitializationStatus::Initialized;
  };
  context.fileSystem = engine::RealFileSystem();
  context.dataFolder = engine::Engine::Current().PersistentDataPath();
  context.log = [](const std::string& line) { TeskLog::Log("PylonAnalytics", line); };
  return context;
}


engine::ordered_json ToJson(const Analytics::AnalyticsParameters& parameters) {
  engine::ordered_json object = engine::ordered_json::object();
  for (const auto& [name, value] : parameters) {
    // Each value goes through its JSON text. Parsing runs with exceptions off, so text that is not
    // valid JSON gives a discarded value instead of a throw.
    object[name] = engine::ordered_json::parse(Analytics::ToJsonText(value), nullptr, false);
  }
  return object;
}

}  // namespace

// Initialisation follows the declaration order in the header: the context reads the members
// session_ and transport_, not the moved-from parameter. The client gets a bare transport pointer,
// so transport_ must stay declared before client_ to be destroyed after it.
PylonEventLog::PylonEventLog(std::shared_ptr<Pylon::Session> session)
    : session_(std::move(session)),
      transport_(Pylon::SdkSettings::Transport()),
      client_(ContextFor(session_, transport_.get())) {}

void PylonEventLog::Log(const std::string& eventName, const Analytics::AnalyticsParameters& parameters) {
  client_.Log(eventName, ToJson(parameters));
}

void PylonEventLog::Update() { client_.Update(); }

void PylonEventLog::OnBackground() { client_.OnBackground(); }

void PylonEventLog::OnQuit() { client_.OnQuit(); }

}  // namespace Corvane::Framework::TeskPylon
