#pragma once
// The game's own reminders: each time the application is paused, every authored reminder is
// scheduled through the framework's notification service, in a shuffled order, its delay
// counted from that moment. The service hands them to the device when the application loses
// focus.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/scene/Component.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"

class NotificationManager : public engine::Behaviour, public engine::di::IInjectable {
 public:
  struct NotificationDetail {
    std::string Title;
    std::string Description;
    std::int32_t DeliveryTimeInMinutes = 0;
  };

  void Inject(engine::di::Container& container) override;
  /// What injection fills; tests call it in place of a container.
  void Construct(std::shared_ptr<Corvane::Framework::ITeskFrameworkGateway> frameworkGateway) {
    _frameworkGateway = std::move(frameworkGateway);
  }

  /// Authored; shuffled in place at every pause.
  std::vector<NotificationDetail> notifications;

  /// The invariant culture's general form of a local time ("MM/dd/yyyy HH:mm:ss").
  static std::string FormatDateTime(std::int64_t localUs);

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  std::shared_ptr<Corvane::Framework::ITeskFrameworkGateway> _frameworkGateway;
};
