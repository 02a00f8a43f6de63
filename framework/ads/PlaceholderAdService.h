#pragma once
// The ad service used when no mediation SDK is available: it never has an ad. As a stand-in it
// records every call and lets tests decide the app-open conditions, hold an app-open or rewarded
// show, make rewarded videos available and script how rewarded and interstitial shows end.
// Every call, the app-open queries too, also goes to the shared stand-in call log.
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/AdService.h"
#include "framework/core/lifecycle/StandInLifecycle.h"

namespace Corvane::Framework::Ads {

class PlaceholderAdService : public IAdProvider, public IAdServiceInitializer, public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<IAdProvider, IAdServiceInitializer, ITeskFrameworkAddonInitializable,
                                           ITeskFrameworkDisposable>;
  static constexpr std::string_view ClassName = "PlaceholderAdService";

  // --- start-up --------------------------------------------------------------------------------
  bool IsReady() const override { return lifecycle_.IsReady(); }
  engine::Task<> LoadInitAsync() override { return lifecycle_.RunPhase(InitializationPhase::Load); }
  std::string GetClassName() const override { return std::string(ClassName); }
  /// Idempotent.
  void Dispose() override;

  // --- IAdProvider -------------------------------------------------------------------------------
  void IncreaseInterstitialCounter() override;
  engine::Task<bool> ShowInterstitial(std::string placement, bool shouldCheckRating, AdExtras extras) override;
  engine::Task<bool> ShowRewarded(std::string placement, AdExtras extras = std::nullopt) override;
  bool HasRewardedVideo(const std::string& placement) const override;
  engine::Event<bool>& OnRewardedAvailabilityChanged() override { return rewardedAvailabilityChanged_; }
  void OnApplicationPaused(bool paused) override;
  engine::Task<bool> ShowAppOpen(AppOpenAdDisplayConditions::Placement placement, std::string adUnitPlacement,
                                 AdExtras extras) override;
  bool WillShowAppOpen(AppOpenAdDisplayConditions::Placement placement) const override;
  bool CanShowAppOpen(AppOpenAdDisplayConditions::Placement placement, const std::string& adUnitPlacement) const override;
  bool IsRewardedSkipped() const override { return rewardedSkipped_; }
  void SetIsRewardedSkipped(bool skipped) override { rewardedSkipped_ = skipped; }
  bool IsInterstitialSkipped() const override { return interstitialSkipped_; }
  void SetIsInterstitialSkipped(bool skipped) override { interstitialSkipped_ = skipped; }
  void ShowBanner() override;
  void HideBanner() override;
  engine::Task<bool> ForceToShowInterstitial() override;
  engine::Task<bool> ForceToShowAppOpen() override;
  void ShowPortfolio(std::string placement, std::function<void()> onComplete = nullptr,
                     std::function<void()> onStart = nullptr, AdExtras extras = std::nullopt) override;
  void ShowMediationDebugger() override;
  void ShowCreativeDebugger() override;

  // --- stand-in controls ---------------------------------------------------------------------------
  StandInPhaseScript& Script() { return lifecycle_.Script(); }
  /// Every call but the queries, in order, as "Name(arguments)", e.g. "ShowAppOpen(SoftLaunch,soft_launch)".
  const std::vector<std::string>& Calls() const { return calls_; }
  int InterstitialCounter() const { return interstitialCounter_; }
  /// What WillShowAppOpen and CanShowAppOpen answer (both false at start).
  void SetWillShowAppOpen(bool will) { willShowAppOpen_ = will; }
  void SetAppOpenLoaded(bool loaded) { appOpenLoaded_ = loaded; }
  /// The next ShowAppOpen shows an "ad" that closes when the returned source gets its result.
  std::shared_ptr<engine::CompletionSource<bool>> HoldNextAppOpen();
  /// How the following rewarded or interstitial shows end: `Skipped` answers the skip switch (as
  /// when nothing is scripted), `Watched` true, `Closed` false, `Fails` with an error.
  enum class Outcome { Skipped, Watched, Closed, Fails };
  void ScriptRewarded(Outcome outcome) { rewardedOutcome_ = outcome; }
  void ScriptInterstitial(Outcome outcome) { interstitialOutcome_ = outcome; }
  /// The next rewarded show stays open until the returned source gets its result (or error).
  std::shared_ptr<engine::CompletionSource<bool>> HoldNextRewarded();
  /// What HasRewardedVideo answers (false at start); a change raises the availability event.
  void SetRewardedAvailable(bool available);
  int DisposeCount() const { return lifecycle_.DisposeCount(); }

 private:
  void Note(std::string call);

  StandInLifecycle lifecycle_{std::string(ClassName)};
  std::vector<std::string> calls_;
  engine::Event<bool> rewardedAvailabilityChanged_;
  std::shared_ptr<engine::CompletionSource<bool>> heldAppOpen_;
  int interstitialCounter_ = 0;
  bool rewardedSkipped_ = false;
  bool interstitialSkipped_ = false;
  bool willShowAppOpen_ = false;
  bool appOpenLoaded_ = false;
  bool rewardedAvailable_ = false;
  Outcome rewardedOutcome_ = Outcome::Skipped;
  Outcome interstitialOutcome_ = Outcome::Skipped;
  std::shared_ptr<engine::CompletionSource<bool>> heldRewarded_;
};

/// Binds the ad service (and, with a mediation SDK, its ad units).
class AdServiceInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Ads
