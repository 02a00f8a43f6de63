#pragma once
// A thin, injectable face of the application: quitting, opening an address, and the engine's
// log messages as an event. Holds no state.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace Corvane::Framework {

/// Receives the engine's log messages.
class ILogMessageTracker {
 public:
  using Handler = std::function<void(engine::LogLevel, const std::string&)>;
  virtual ~ILogMessageTracker() = default;
  virtual engine::SubscriptionId AddLogMessageReceived(Handler handler) = 0;
  virtual void RemoveLogMessageReceived(engine::SubscriptionId id) = 0;
};

class IApplicationAdapter : public ILogMessageTracker {
 public:
  virtual void Quit() = 0;
  virtual void Quit(int exitCode) = 0;
  virtual void OpenURL(const std::string& url) = 0;
};

class ApplicationAdapter : public IApplicationAdapter {
 public:
  void Quit() override;
  void Quit(int exitCode) override;
  void OpenURL(const std::string& url) override;
  engine::SubscriptionId AddLogMessageReceived(Handler handler) override;
  void RemoveLogMessageReceived(engine::SubscriptionId id) override;
};

}  // namespace Corvane::Framework
