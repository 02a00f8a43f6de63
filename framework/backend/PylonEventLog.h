#pragma once
// The SDK analytics client on a session: posts to the backend the session talks to, under the
// session's current token and player, and keeps its file in the engine's data folder.
#include <memory>

#include "framework/analytics/IPylonEventLog.h"
#include "framework/backend/pylon/AnalyticsClient.h"
#include "framework/backend/pylon/Session.h"

namespace Corvane::Framework::TeskPylon {

class PylonEventLog : public IPylonEventLog {
 public:
  explicit PylonEventLog(std::shared_ptr<Pylon::Session> session);
  void Log(const std::string& eventName, const Analytics::AnalyticsParameters& parameters) override;
  void Update() override;
  void OnBackground() override;
  void OnQuit() override;

 private:
  std::shared_ptr<Pylon::Session> session_;
  std::shared_ptr<engine::net::IHttpTransport> transport_;
  Pylon::AnalyticsClient client_;
};

}  // namespace Corvane::Framework::TeskPylon
