// The ad service's cost: one interstitial decision (CanShowInterstitial over a loaded unit, the
// pacing's full decision with its log lines) and one interstitial request to its completion with
// the placeholders (refused as not loaded), against a bare function call and an empty frame in
// the same run; and a frame with the mediation adapter's four units all preloading (each with its
// request out, which the stand-in SDK answers only long after the run) against a frame with the
// four placeholder units and an empty frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/Bounds.h"
#include "engine/core/Engine.h"
#include "framework/ads/AdRequestLog.h"
#include "framework/ads/PlaceholderAdService.h"
#include "framework/ads/mediation/MediationAdUnits.h"
#include "framework/ads/mediation/MediationSdk.h"
#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/core/config/TeskFrameworkConfigs.h"

namespace {

namespace Ads = Corvane::Framework::Ads;

// A unit with an ad loaded, so the decision runs to the pacing.
class LoadedInterstitial : public Ads::InterstitialAd {
 public:
  using InterstitialAd::InterstitialAd;
  std::string Mediation() const override { return "Bench"; }
  void Load() { OnAdLoadedCallback(); }
};

std::shared_ptr<Ads::PlaceholderAdService> Service(std::shared_ptr<Ads::InterstitialAd> interstitial) {
  auto analytics = std::make_shared<Corvane::Framework::Analytics::RecordingAnalyticsProvider>();
  return std::make_shared<Ads::PlaceholderAdService>(nullptr, std::make_shared<Corvane::Framework::TeskFrameworkConfigs>(),
                                                     analytics, nullptr, nullptr, nullptr, std::move(interstitial),
                                                     nullptr, nullptr, nullptr, nullptr, nullptr);
}

[[gnu::noinline]] int BareCall(int value) { return value + 1; }

void BM_BareCall(benchmark::State& state) {
  int value = 0;
  for (auto _ : state) {
    value = BareCall(value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_BareCall);

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame);

void BM_CanShowInterstitial(benchmark::State& state) {
  engine::Engine engine;
  auto unit = std::make_shared<LoadedInterstitial>(nullptr, "bench", true);
  unit->Load();
  auto service = Service(unit);
  engine.RunFor(30);  // past the first interstitial's wait: the decision says yes
  for (auto _ : state) benchmark::DoNotOptimize(service->CanShowInterstitial("levelcomplete"));
  if (!service->CanShowInterstitial("levelcomplete")) state.SkipWithError("the decision said no");
}
BENCHMARK(BM_CanShowInterstitial);

void BM_InterstitialRequestWithThePlaceholders(benchmark::State& state) {
  engine::Engine engine;
  auto service = Service(std::make_shared<Ads::PlaceholderInterstitialAd>(nullptr, "", true));
  engine.RunFor(30);
  std::size_t requests = 0;
  for (auto _ : state) {
    auto shown = service->ShowInterstitial("levelcomplete", false, std::nullopt);
    if (!shown.IsCompleted() || shown.Result()) state.SkipWithError("the request did not end refused");
    // The request log grows with every request; it is the run's printout, not the service's state.
    if (++requests == 10000) {
      state.PauseTiming();
      engine.Get<Ads::AdRequestLog>().Clear();
      requests = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InterstitialRequestWithThePlaceholders);

void BM_FrameWithPlaceholderUnits(benchmark::State& state) {
  engine::Engine engine;
  const Ads::PlaceholderBannerAd banner(nullptr, "", true);
  const Ads::PlaceholderInterstitialAd interstitial(nullptr, "", true);
  const Ads::PlaceholderRewardedVideoAd rewarded(nullptr, "", true);
  const Ads::PlaceholderAppOpenAd appOpen(nullptr, "", true);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithPlaceholderUnits);

void BM_FrameWithMediationUnitsPreloading(benchmark::State& state) {
  namespace Mediation = Ads::Mediation;
  engine::Engine engine;
  // No answer within the run: every unit stays preloading.
  constexpr double kNoAnswerWithinTheRun = 1e7;
  engine.Get<Mediation::MediationSdk>().defaultLoad = Mediation::LoadOutcome{true, kNoAnswerWithinTheRun};
  auto analytics = std::make_shared<Corvane::Framework::Analytics::RecordingAnalyticsProvider>();
  const Mediation::MediationBanner banner(analytics, "banner", true);
  const Mediation::MediationInterstitial interstitial(analytics, "interstitial", true);
  const Mediation::MediationRewarded rewarded(analytics, "rewarded", true);
  const Mediation::MediationAppOpenAd appOpen(analytics, "app-open", true);
  engine.RunFor(1.25);  // every unit's first request is out
  if (engine.Get<Corvane::Framework::StandInCallLog>().Entries().size() < 4) state.SkipWithError("a unit is not preloading");
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithMediationUnitsPreloading);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBounds(argc, argv,
                              {{"interstitial decision / bare call", "BM_CanShowInterstitial", "BM_BareCall", 3000.0},
                               {"interstitial request with the placeholders / empty frame",
                                "BM_InterstitialRequestWithThePlaceholders", "BM_EmptyFrame", 15.0},
                               {"frame with every mediation unit preloading / frame with the placeholder units",
                                "BM_FrameWithMediationUnitsPreloading", "BM_FrameWithPlaceholderUnits", 2.0},
                               {"frame with every mediation unit preloading / empty frame",
                                "BM_FrameWithMediationUnitsPreloading", "BM_EmptyFrame", 2.0}});
}
