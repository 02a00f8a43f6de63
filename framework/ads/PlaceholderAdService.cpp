#include "framework/ads/PlaceholderAdService.h"

#include <utility>

#include "engine/core/errors.h"
#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::Ads {
namespace {

bool Answer(PlaceholderAdService::Outcome outcome, bool skipped, const std::string& placement) {
  switch (outcome) {
    case PlaceholderAdService::Outcome::Watched: return true;
    case PlaceholderAdService::Outcome::Closed: return false;
    case PlaceholderAdService::Outcome::Fails: throw engine::InvalidOperationException("No ad to show for " + placement);
    case PlaceholderAdService::Outcome::Skipped: break;
  }
  return skipped;
}

}  // namespace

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
  co_return Answer(interstitialOutcome_, interstitialSkipped_, placement);
}

engine::Task<bool> PlaceholderAdService::ShowRewarded(std::string placement, AdExtras /*extras*/) {
  Note("ShowRewarded(" + placement + ")");
  auto held = std::exchange(heldRewarded_, nullptr);
  if (held) co_return co_await held->Task();
  co_return Answer(rewardedOutcome_, rewardedSkipped_, placement);
}

bool PlaceholderAdService::HasRewardedVideo(const std::string& placement) const {
  StandInCallLog::Record(ClassName, "HasRewardedVideo(" + placement + ")");
  return rewardedAvailable_;
}

std::shared_ptr<engine::CompletionSource<bool>> PlaceholderAdService::HoldNextRewarded() {
  heldRewarded_ = std::make_shared<engine::CompletionSource<bool>>();
  return heldRewarded_;
}

void PlaceholderAdService::SetRewardedAvailable(bool available) {
  if (available == rewardedAvailable_) return;
  rewardedAvailable_ = available;
  rewardedAvailabilityChanged_.Invoke(available);
}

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
