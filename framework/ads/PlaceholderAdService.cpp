#include "framework/ads/PlaceholderAdService.h"

#include <utility>

namespace Corvane::Framework::Ads {

void PlaceholderAdService::Dispose() { lifecycle_.DisposeOnce(); }

void PlaceholderAdService::IncreaseInterstitialCounter() {
  calls_.push_back("IncreaseInterstitialCounter()");
  ++interstitialCounter_;
}

engine::Task<bool> PlaceholderAdService::ShowInterstitial(std::string placement, bool shouldCheckRating,
                                                          AdExtras /*extras*/) {
  calls_.push_back("ShowInterstitial(" + placement + "," + (shouldCheckRating ? "true" : "false") + ")");
  co_return interstitialSkipped_;
}

engine::Task<bool> PlaceholderAdService::ShowRewarded(std::string placement, AdExtras /*extras*/) {
  calls_.push_back("ShowRewarded(" + placement + ")");
  co_return rewardedSkipped_;
}

bool PlaceholderAdService::HasRewardedVideo(const std::string& /*placement*/) const { return false; }

void PlaceholderAdService::OnApplicationPaused(bool paused) {
  calls_.push_back(std::string("OnApplicationPaused(") + (paused ? "true" : "false") + ")");
}

engine::Task<bool> PlaceholderAdService::ShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                                                     std::string adUnitPlacement, AdExtras /*extras*/) {
  calls_.push_back(std::string("ShowAppOpen(") + ToString(placement) + "," + adUnitPlacement + ")");
  auto held = std::exchange(heldAppOpen_, nullptr);
  if (!held) co_return false;
  co_return co_await held->Task();
}

bool PlaceholderAdService::WillShowAppOpen(AppOpenAdDisplayConditions::Placement /*placement*/) const {
  return willShowAppOpen_;
}

bool PlaceholderAdService::CanShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                                          const std::string& /*adUnitPlacement*/) const {
  return appOpenLoaded_ && WillShowAppOpen(placement);
}

void PlaceholderAdService::ShowBanner() { calls_.push_back("ShowBanner()"); }
void PlaceholderAdService::HideBanner() { calls_.push_back("HideBanner()"); }

engine::Task<bool> PlaceholderAdService::ForceToShowInterstitial() {
  calls_.push_back("ForceToShowInterstitial()");
  co_return false;
}

engine::Task<bool> PlaceholderAdService::ForceToShowAppOpen() {
  calls_.push_back("ForceToShowAppOpen()");
  co_return false;
}

void PlaceholderAdService::ShowPortfolio(std::string placement, std::function<void()> /*onComplete*/,
                                         std::function<void()> /*onStart*/, AdExtras /*extras*/) {
  calls_.push_back("ShowPortfolio(" + placement + ")");
}

void PlaceholderAdService::ShowMediationDebugger() { calls_.push_back("ShowMediationDebugger()"); }
void PlaceholderAdService::ShowCreativeDebugger() { calls_.push_back("ShowCreativeDebugger()"); }

std::shared_ptr<engine::CompletionSource<bool>> PlaceholderAdService::HoldNextAppOpen() {
  heldAppOpen_ = std::make_shared<engine::CompletionSource<bool>>();
  return heldAppOpen_;
}

void AdServiceInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<PlaceholderAdService>().AsSingle();
}

}  // namespace Corvane::Framework::Ads
