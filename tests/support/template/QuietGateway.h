/*
 * Plays both the gateway and its service table in one object, so code under test can walk from
 * gateway to service without a composed framework. A caller gets the table from Services(), which
 * is the gateway itself, and finds null for each service a fake has not overridden. Events are
 * raised only from outside, through the accessors.
 */
#pragma once
// Test support: a framework gateway that is ready, has no services and ignores its calls; fakes
// override the few services a test gives the template.
#include <memory>

#include "engine/core/Event.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"

namespace Corvane::testing {

// Inherits both interfaces, so overriding a single getter such as Ad() in a derived fake is enough
// to change what Services() offers.
class QuietGateway : public Framework::ITeskFrameworkGateway,
                     public Framework::ITeskFrameworkGateway::ITeskFrameworkServices {
 public:
  engine::Event<bool>& OnPauseChanged() override { return pause_; }
  engine::Event<bool>& OnFocusChanged() override { return focus_; }
  engine::Event<>& OnBeforeRestart() override { return restart_; }
  bool IsReady() const override { return true; }
  // The reference is to this same object, so it is valid only as long as the gateway lives.
  const Framework::ITeskFrameworkGateway::ITeskFrameworkServices& Services() const override { return *this; }
  // Does not raise OnBeforeRestart; a test that needs that event invokes it itself.
  void Restart() override {}
  void OnGamePlayed(const std::shared_ptr<Framework::Analytics::GameEvent>&, bool) override {}

  // A null pointer stands for a service that is absent, so callers have to check before use even
  // though IsReady() is true.
  std::shared_ptr<Framework::Ads::IAdProvider> Ad() const override { return nullptr; }
  std::shared_ptr<Framework::TeskPylon::ISessionProvider> Session() const override { return nullptr; }
  std::shared_ptr<Framework::Services::IRatingProvider> Rating() const override { return nullptr; }
  std::shared_ptr<Framework::Privacy::IPrivacyProvider> Privacy() const override { return nullptr; }
  std::shared_ptr<Framework::TeskPylon::ILiveOpsCalendarProvider> LiveOpsCalendar() const override { return nullptr; }
  std::shared_ptr<Framework::TeskPylon::IStorageProvider> Storage() const override { return nullptr; }
  std::shared_ptr<Framework::TeskPylon::IAssetsProvider> Assets() const override { return nullptr; }
  std::shared_ptr<Framework::TeskPylon::IAppConfigurationProvider> AppConfiguration() const override {
    return nullptr;
  }
  std::shared_ptr<Framework::Services::IDeepLinkProvider> DeepLink() const override { return nullptr; }
  std::shared_ptr<Framework::Analytics::ITeskAnalyticsProvider> TeskAnalytics() const override { return nullptr; }
  std::shared_ptr<Framework::Services::ISupportProvider> Support() const override { return nullptr; }
  std::shared_ptr<Framework::Services::INotificationProvider> Notification() const override { return nullptr; }

 private:
  engine::Event<bool> pause_;
  engine::Event<bool> focus_;
  engine::Event<> restart_;
};

}  // namespace Corvane::testing
