#pragma once
// The framework's tester options: ad switches and shows, the backend account id, clearing the
// preference store, test notifications and a restart. Every option forwards to a framework
// service reached through the gateway; there is no console UI here, so tests and the app's
// debug command call the members directly.
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"

namespace Corvane::Framework {

class TeskFrameworkDebugOptions {
 public:
  static constexpr std::string_view TAG = "TeskFrameworkDebugOptions";
  static constexpr std::string_view DefaultPortfolioName = "PortfolioPromo.Default";

  /// The one instance of this engine, made on first use (it goes with the engine).
  static TeskFrameworkDebugOptions& Instance();

  /// Where the options reach the framework; set once the framework is composed.
  void Inject(std::shared_ptr<ITeskFrameworkGateway> gateway) { gateway_ = std::move(gateway); }
  const std::shared_ptr<ITeskFrameworkGateway>& Gateway() const { return gateway_; }

  // --- "Ads" ----------------------------------------------------------------------------------
  bool IsRewardedSkipped() const;
  void SetIsRewardedSkipped(bool skipped);
  bool IsInterstitialSkipped() const;
  void SetIsInterstitialSkipped(bool skipped);
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowAppOpen();
  void ShowRewarded();
  const std::string& PortfolioName() const { return portfolioName_; }
  void SetPortfolioName(std::string name) { portfolioName_ = std::move(name); }
  void ShowPortfolio();
  void ShowMediationDebugger();
  void ShowCreativeDebugger();

  // --- "Pylon" --------------------------------------------------------------------------------
  /// Copies the backend account id to the clipboard (empty when there is none) and logs it.
  void GetPylonAccountId();
  /// Deletes every preference, the backend's protected keys too, and saves the store.
  void ClearSaveAllData();
  /// Deletes every preference but the protected backend keys, and saves the store.
  void ClearSaveGameData();

  // --- "Framework" ----------------------------------------------------------------------------
  /// Asks for notification permission, then schedules one test notification in 5 seconds and
  /// queues one for 15 seconds after the app goes to the background. Not awaited: a service
  /// error goes to the unhandled-error report.
  void TestNotification();
  /// The same as a task (what TestNotification starts).
  engine::Task<> TestNotificationAsync();
  void Restart();

 private:
  TeskFrameworkDebugOptions() = default;
  friend struct TeskFrameworkDebugOptionsAccess;

  // The services the options use; InvalidOperationException when the gateway or the service is
  // missing, so a tester's action fails loudly instead of crashing.
  const ITeskFrameworkGateway::ITeskFrameworkServices& Services() const;
  std::shared_ptr<Ads::IAdProvider> Ad() const;

  std::shared_ptr<ITeskFrameworkGateway> gateway_;
  std::string portfolioName_{DefaultPortfolioName};
};

}  // namespace Corvane::Framework
