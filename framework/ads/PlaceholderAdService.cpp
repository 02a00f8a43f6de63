#include "framework/ads/PlaceholderAdService.h"

#include <utility>

#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::Ads {

void PlaceholderAdService::Note(std::string call) {
  StandInCallLog::Record(ClassName, call);
  calls_.push_back(std::move(call));
}

void PlaceholderAdService::Dispose() { lifecycle_.DisposeOnce(); }

void PlaceholderAdService::IncreaseInterstitialCounter() {
  Note("IncreaseInterstitialCounter()");
  ++interstitialCounter_;
}

engine::Task<bool> PlaceholderAdService::ShowInterstitial(std::string placement, bool shouldCheckRating,
                                                          AdExtras /*extras*/) {
  Note("ShowInterstitial(" + placement + "," + (shouldCheckRating ? "true" : "false") + ")");
  co_return interstitialSkipped_;
}

engine::Task<bool> PlaceholderAdService::ShowRewarded(std::string placement, AdExtras /*extras*/) {
  Note("ShowRewarded(" + placement + ")");
  co_return rewardedSkipped_;
}

bool PlaceholderAdService::HasRewardedVideo(const std::string& /*placement*/) const { return false; }

void PlaceholderAdService::OnApplicationPaused(bool paused) {
  Note(std::string("OnApplicationPaused(") + (paused ? "true" : "false") + ")");
}

engine::Task<bool> PlaceholderAdService::ShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                                                     std::string adUnitPlacement, AdExtras /*extras*/) {
  Note(std::string("ShowAppOpen(") + ToString(placement) + "," + adUnitPlacement + ")");
  auto held = std::exchange(heldAppOpen_, nullptr);
  if (!held) co_return false;
  co_return co_await held->Task();
}

bool PlaceholderAdService::WillShowAppOpen(AppOpenAdDisplayConditions::Placement placement) const {
  StandInCallLog::Record(ClassName, std::string("WillShowAppOpen(") + ToString(placement) + ")");
  return willShowAppOpen_;
}

bool PlaceholderAdService::CanShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                                          const std::string& adUnitPlacement) const {
  StandInCallLog::Record(ClassName,
                         std::string("CanShowAppOpen(") + ToString(placement) + "," + adUnitPlacement + ")");
  return appOpenLoaded_ && willShowAppOpen_;
}

void PlaceholderAdService::ShowBanner() { Note("ShowBanner()"); }
void PlaceholderAdService::HideBanner() { Note("HideBanner()"); }

engine::Task<bool> PlaceholderAdService::ForceToShowInterstitial() {
  Note("ForceToShowInterstitial()");
  co_return false;
}

engine::Task<bool> PlaceholderAdService::ForceToShowAppOpen() {
  Note("ForceToShowAppOpen()");
  co_return false;
}

void PlaceholderAdService::ShowPortfolio(std::string placement, std::function<void()> /*onComplete*/,
                                         std::function<void()> /*onStart*/, AdExtras /*extras*/) {
  Note("ShowPortfolio(" + placement + ")");
}

void PlaceholderAdService::ShowMediationDebugger() { Note("ShowMediationDebugger()"); }
void PlaceholderAdService::ShowCreativeDebugger() { Note("ShowCreativeDebugger()"); }

std::shared_ptr<engine::CompletionSource<bool>> PlaceholderAdService::HoldNextAppOpen() {
  heldAppOpen_ = std::make_shared<engine::CompletionSource<bool>>();
  return heldAppOpen_;
}

void AdServiceInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<PlaceholderAdService>().AsSingle();
}

}  // namespace Corvane::Framework::Ads
