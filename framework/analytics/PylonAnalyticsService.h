#pragma once
// The backend analytics service, the "pylon_analytics" loading step: sends the facade's events to
// the publisher's backend with the player's user properties as "up." parameters, and keeps those
// properties as the session's profile fields.
#include <memory>
#include <string_view>

#include "engine/di/Container.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/IPylonAnalyticsProvider.h"
#include "framework/analytics/IPylonEventLog.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::TeskPylon {

/// Marker of the "pylon_analytics" step; the service works in the load phase.
class IPylonAnalyticsInitializer : public virtual ITeskFrameworkInitializable {};

class PylonAnalyticsService : public virtual IPylonAnalyticsInitializer,
                              public virtual IPylonAnalyticsProvider,
                              public virtual ITeskFrameworkDisposable,
                              public engine::di::IInjectable {
 public:
  static constexpr std::string_view ClassName = "PylonAnalyticsService";
  static constexpr std::string_view TAG = "PylonAnalytics";
  static constexpr std::string_view SaveKey = "Pylon.Profile.Fields.Save";
  using Interfaces = engine::di::Contracts<IPylonAnalyticsInitializer, ITeskFrameworkInitializable,
                                           IPylonAnalyticsProvider, ITeskFrameworkDisposable>;

  void Inject(engine::di::Container& container) override;
  bool IsReady() const override { return isReady_; }
  /// Offline or already ready: nothing. Otherwise makes the client, restores the cached profile
  /// fields, adds the default properties and applies those given before readiness.
  engine::Task<> LoadInitAsync() override;
  /// Not ready, and without a client, until the next load step.
  void Dispose() override;
  std::string GetClassName() const override { return std::string(ClassName); }

  void TrackEvent(const std::string& eventName, const Analytics::AnalyticsParameters& parameter) override;
  void TrackEvent(const std::string& eventName) override;
  void SetUserProperty(const std::string& property, const Analytics::AnalyticsValue& value) override;
  void SetUserProperties(const Analytics::AnalyticsParameters& param) override;
  void LogPostInstallEvent(const std::string& eventName) override;

  /// User properties that never go into events.
  static bool IsBlacklisted(std::string_view property);
  const Analytics::AnalyticsParameters& UserProperties() const { return userProperties_; }

  /// Settings without composition root (tests).
  void SetSettings(std::shared_ptr<const Analytics::AnalyticsSettings> settings) { settings_ = std::move(settings); }

  PylonAnalyticsService();

 private:
  void SetProfileField(const std::string& property, const Analytics::AnalyticsValue& value);
  void SetProfileFields(const Analytics::AnalyticsParameters& param);
  void StoreProfileFields() const;

  std::shared_ptr<const Analytics::AnalyticsSettings> settings_;
  // The SDK's own frame and quit hooks: flushes, and saves when the application goes to the
  // background or quits. Held weakly by the engine's handlers, which may outlive the service.
  struct Client {
    std::unique_ptr<IPylonEventLog> log;
    bool wasPaused = false;
    void Update();
  };
  std::shared_ptr<PylonEventLogFactory> factory_;
  std::shared_ptr<Client> client_ = std::make_shared<Client>();
  bool isReady_ = false;
  bool hasClient_ = false;
  Analytics::AnalyticsParameters userProperties_;
  Analytics::AnalyticsParameters userPropertiesToSet_;
};

}  // namespace Corvane::Framework::TeskPylon
