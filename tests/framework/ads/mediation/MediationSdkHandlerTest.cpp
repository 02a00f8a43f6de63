// The mediation adapter's ad service: its start-up on the stand-in SDK, the events it forwards,
// its revenue reports, its header bids and what a framework restart does to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ads/mediation/BidderSdk.h"
#include "framework/ads/mediation/MediationAdUnits.h"
#include "framework/analytics/AnalyticsSdks.h"
#include "tests/support/framework/MediationRig.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Ads::Mediation {
namespace sdk_handler_test {

using Framework::testing::MediationRig;
using Ids = Framework::testing::MediationRigIds;
using Strings = std::vector<std::string>;

// Simulated seconds allowed for the start-up and the first loads; also the time limit where a test
// waits for a condition.
constexpr double kSettle = 3;
// The first interstitial may come at once.
const engine::ordered_json kInterstitialAtOnce = {{"timeBeforeFirstInterstitial", 0},
                                                  {"levelsBeforeFirstInterstitial", 0},
                                                  {"delayBetweenRewardedVideoAndInterstitial", 0}};

// Parameter lists are compared by their printed text, so the names, values and order all count,
// and a failure shows both lists in readable form.
std::string Printed(const Analytics::AnalyticsParameters& parameters) {
  std::ostringstream out;
  out << parameters;
  return out.str();
}

// How often the events sink was handed an event of that name.
int SentEvents(MediationRig& rig, const std::string& name) {
  // Reads what arrived at the sink behind the analytics facade, so an event the facade accepted
  // but did not pass on isn't counted.
  const auto records = rig.fw.engine.Get<Analytics::AnalyticsSdks>().RecordsOf("events");
  return static_cast<int>(
      std::count_if(records.begin(), records.end(), [&name](const Analytics::SdkRecord& r) { return r.Name == name; }));
}

Strings BidderCalls(MediationRig& rig) {
  Strings calls;
  for (const auto& entry : rig.fw.Calls().Entries()) {
    if (entry.service == Bidding::BidderSdk::ClassName) calls.push_back(entry.call);
  }
  return calls;
}

// Start-up must pause until the SDK reports back: right after the start no loading event exists,
// and exactly one follows once the SDK is up.
TEST(MediationSdkHandler, StartUpGoesOnOnceTheSdkRaisesItsInitialisedEvent) {
  // The last argument keeps the rig from starting by itself, so the test can look at the moment
  // directly after Start.
  MediationRig rig(Framework::testing::MediationRigSettings(), nullptr, false);
  rig.fw.Start();
  auto service = rig.Service();
  ASSERT_NE(service, nullptr);
  // The service already exists here but the loading event is still missing; a start-up that didn't
  // wait would fail at this line.
  EXPECT_EQ(rig.fw.Events("sdk_loading_event"), 0u);
  ASSERT_TRUE(rig.fw.engine.RunUntil([&] { return rig.fw.Events("sdk_loading_event") == 1; }, kSettle));
  EXPECT_TRUE(service->IsReady());
  EXPECT_TRUE(rig.fw.Gateway()->IsReady());
  Strings calls;
  for (const auto& call : rig.SdkCalls("")) {
    // rfind with position 0 is a prefix test; it keeps the settings and the initialisation and
    // drops loads and shows.
    if (call.call.rfind("Set", 0) == 0 || call.call.rfind("Init", 0) == 0) calls.push_back(call.call);
  }
  // The key is never recorded, only that one was given.
  const Strings startUp{"SetSdkKey(given)", "SetDoNotSell(true)", "SetCreativeDebuggerEnabled(false)",
                        "InitializeSdk()"};
  ASSERT_GE(calls.size(), startUp.size());
  // The four calls must follow one another without another "Set" or "Init" call between them,
  // while more may stand before or after. This fixes that the key and the privacy choice are given
  // before the SDK is initialised.
  EXPECT_TRUE(std::search(calls.begin(), calls.end(), startUp.begin(), startUp.end()) != calls.end()) << ::testing::PrintToString(calls);
}

TEST(MediationSdkHandler, AConsentDialogAppliesOnlyWhenTheSdkSaysSo) {
  const struct {
    SdkConfiguration::ConsentDialogState state;
    bool shows;
  } cases[] = {{SdkConfiguration::ConsentDialogState::Applies, true},
               {SdkConfiguration::ConsentDialogState::DoesNotApply, false},
               {SdkConfiguration::ConsentDialogState::Unknown, false}};
  for (const auto& c : cases) {
    MediationRig rig(Framework::testing::MediationRigSettings(), nullptr, false);
    // Changed before the start, because the state has to be in place when the SDK hands over its
    // configuration.
    rig.Sdk().configuration.consentDialogState = c.state;
    rig.fw.Start();
    rig.fw.engine.RunFor(kSettle);
    // Unknown counts as no: the dialog is asked for only on a definite answer.
    EXPECT_EQ(rig.Service()->ShouldShowConsent(), c.shows) << static_cast<int>(c.state);
  }
}

// One revenue report and the two shapes it must arrive in. The optionals matter, because an absent
// text and an empty one can lead to different results.
struct RevenueCase {
  const char* name;
  std::optional<std::string> network;
  std::optional<std::string> unit;
  std::optional<std::string> format;
  // What the facade was handed for "custom_ad_impression": the ad type, the network, the placement.
  Strings custom;
  // The parameters expected on "ad_impression", in the order in which they are sent.
  Analytics::AnalyticsParameters impression;
};

// GoogleTest prints a parameter through this operator, so a failure shows the row's name instead
// of its raw bytes.
std::ostream& operator<<(std::ostream& out, const RevenueCase& c) { return out << c.name; }

class MediationRevenue : public ::testing::TestWithParam<RevenueCase> {};

constexpr double kRevenue = 0.25;

// Hands one report straight to the service, without showing an ad, and follows it to the facade's
// impression data, to the events sink and to the impression event.
TEST_P(MediationRevenue, ReachesTheFacadeAndTheImpressionEventWithNullOnlyForAbsentOrEmptyTexts) {
  const auto& c = GetParam();
  MediationRig rig;
  rig.fw.engine.RunFor(kSettle);
  AdInfo info;
  info.NetworkName = c.network;
  info.AdUnitIdentifier = c.unit;
  info.AdFormat = c.format;
  info.Revenue = kRevenue;
  std::vector<Analytics::ImpressionData> tracked;
  // Subscribed after the settling time and before the report, so only this report is collected.
  rig.fw.analytics->OnImpressionTracked() += [&tracked](const Analytics::ImpressionData& data) { tracked.push_back(data); };
  // The unit argument is a plain string, so an absent unit goes in as "" there, while the info
  // keeps the difference between absent and empty.
  rig.Service()->OnAdRevenuePaidEvent(c.unit.value_or(""), info);
  // Exactly one report; being an ASSERT, it also protects the front() calls below from an empty
  // vector.
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ((Strings{tracked.front().ADType, tracked.front().NetworkName, tracked.front().Placement}), c.custom);
  EXPECT_EQ(tracked.front().Revenue, kRevenue);
  EXPECT_EQ(SentEvents(rig, "custom_ad_impression"), 1);
  const auto impression = rig.fw.analytics->EventsNamed("ad_impression");
  ASSERT_EQ(impression.size(), 1u);
  EXPECT_EQ(Printed(impression.front().Parameters), Printed(c.impression));
}

// The facade gets the texts as they came, with absent ones as "", while the impression event gets
// trimmed, lower-case names: " Net B " stays so in the first and becomes "net b" in the second. A
// missing or empty network is sent as "null". An empty unit stays "", and only an absent one
// becomes "null". The placement follows from the format: "default" for INTER, "default_banner" for
// BANNER, "null" without a format.
INSTANTIATE_TEST_SUITE_P(
    Records, MediationRevenue,
    ::testing::Values(
        RevenueCase{"Complete",
                    "NetworkA",
                    Ids::Interstitial,
                    "INTER",
                    {"INTER", "NetworkA", "default"},
                    {{"ad_platform", "Mediation"},
                     {"ad_source", "networka"},
                     {"ad_unit_name", Ids::Interstitial},
                     {"ad_format", "inter"},
                     {"value", kRevenue},
                     {"currency", "USD"}}},
        RevenueCase{"NoNetwork",
                    std::nullopt,
                    Ids::Rewarded,
                    "REWARDED",
                    {"REWARDED", "", "default"},
                    {{"ad_platform", "Mediation"},
                     {"ad_source", "null"},
                     {"ad_unit_name", Ids::Rewarded},
                     {"ad_format", "rewarded"},
                     {"value", kRevenue},
                     {"currency", "USD"}}},
        RevenueCase{"PaddedNetworkEmptyUnit",
                    " Net B ",
                    "",
                    "BANNER",
                    {"BANNER", " Net B ", "default_banner"},
                    {{"ad_platform", "Mediation"},
                     {"ad_source", "net b"},
                     {"ad_unit_name", ""},
                     {"ad_format", "banner"},
                     {"value", kRevenue},
                     {"currency", "USD"}}},
        RevenueCase{"NothingButRevenue",
                    "",
                    std::nullopt,
                    std::nullopt,
                    {"", "", "null"},
                    {{"ad_platform", "Mediation"},
                     {"ad_source", "null"},
                     {"ad_unit_name", "null"},
                     {"ad_format", "null"},
                     {"value", kRevenue},
                     {"currency", "USD"}}}),
    [](const ::testing::TestParamInfo<RevenueCase>& info) { return std::string(info.param.name); });

// Follows one successful show through the real pacing, the ad unit and the revenue report. The
// remote record sets the waits to 0, since otherwise the default 10 s before the first
// interstitial would refuse the show.
TEST(MediationSdkHandler, AShownInterstitialRaisesShownTrueTrueFalseAndReportsItsRevenueUnderItsPlacement) {
  MediationRig rig(Framework::testing::MediationRigSettings(), kInterstitialAtOnce);
  rig.fw.engine.RunFor(kSettle);
  auto service = rig.Service();
  std::vector<bool> shown;
  service->OnInterstitialShown() += [&shown](bool value) { shown.push_back(value); };
  auto result = service->ShowInterstitial("LevelComplete", true, std::nullopt);
  // The whole length of a default show plus half a second, so the hidden notification has arrived
  // too.
  rig.fw.engine.RunFor(ShowOutcome{}.confirmSeconds + ShowOutcome{}.watchSeconds + 0.5);
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_TRUE(result.Result());
  // The display, the service's end of the show, the unit's hidden notification.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
  std::vector<std::string> placements;
  for (const auto& record : rig.fw.engine.Get<Analytics::AnalyticsSdks>().RecordsOf("events")) {
    // ToString gives the JSON form, so the quotes are part of the expected text.
    if (record.Name == "custom_ad_impression") placements.push_back(record.Fields.Find("placement")->ToString());
  }
  // The placement given as "LevelComplete" is reported in lower case with the ad kind appended.
  // One entry also means one revenue report for the show.
  EXPECT_EQ(placements, Strings{"\"levelcomplete_interstitial\""});
}

// Runs the same failure through both full-screen formats: the show is tried three times, and
// listeners hear a single false at the end, not one for each attempt.
TEST(MediationSdkHandler, AShowWhoseAttemptsAllFailEndsFalseWithoutCountingAsShown) {
  const struct {
    AdFormat format;
  } cases[] = {{AdFormat::Interstitial}, {AdFormat::Rewarded}};
  for (const auto& c : cases) {
    MediationRig rig(Framework::testing::MediationRigSettings(), kInterstitialAtOnce);
    ShowOutcome failing;
    failing.ending = ShowEnding::DisplayFailed;
    // Replaces the default outcome, so the retries fail as well as the first attempt.
    rig.Sdk().defaultShow = failing;
    rig.fw.engine.RunFor(kSettle);
    auto service = rig.Service();
    std::vector<bool> shown;
    // Has to be a reference: a handler added to a copy of the event would hear nothing of the
    // service.
    auto& event = c.format == AdFormat::Interstitial ? service->OnInterstitialShown() : service->OnRewardedShown();
    event += [&shown](bool value) { shown.push_back(value); };
    auto result = c.format == AdFormat::Interstitial ? service->ShowInterstitial("levelcomplete", false, std::nullopt)
                                                     : service->ShowRewarded("gamefailmenuretry");
    // Long enough for all three attempts and the waits between them; the completion is asserted
    // afterwards.
    rig.fw.engine.RunFor(10);
    ASSERT_TRUE(result.IsCompleted()) << FormatText(c.format);
    EXPECT_FALSE(result.Result());
    EXPECT_EQ(shown, std::vector<bool>{false}) << FormatText(c.format);
    EXPECT_EQ(rig.SdkCalls(std::string("ShowAd(") + FormatText(c.format)).size(), 3u);
    // The pacing did not count it as the first interstitial.
    EXPECT_FALSE(InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed());
  }
}

// First checks that each format's bid has reached the mediation SDK under the right ad unit, then
// asks again with a failing banner bid and compares only what the second request added.
TEST(MediationSdkHandler, BidsOfTheFirstAndSecondRequestReachTheMediationUnitsAsLocalExtras) {
  MediationRig rig;
  rig.fw.engine.RunFor(kSettle);
  auto& sdk = rig.Sdk();
  // Returns a pointer that is null when nothing was set, which is why each one is asserted before
  // it is read.
  const auto response = [&sdk](AdFormat format, const char* unit) {
    return sdk.LocalExtraParameter(format, unit, Bidding::BidderSdkHandler::ResponseKey);
  };
  ASSERT_NE(response(AdFormat::Banner, Ids::Banner), nullptr);
  ASSERT_NE(response(AdFormat::Interstitial, Ids::Interstitial), nullptr);
  ASSERT_NE(response(AdFormat::Rewarded, Ids::Rewarded), nullptr);
  EXPECT_EQ((*response(AdFormat::Interstitial, Ids::Interstitial))["slot"], Ids::BidVideo);
  EXPECT_EQ((*response(AdFormat::Rewarded, Ids::Rewarded))["size"], "320x480");
  EXPECT_EQ((*response(AdFormat::Banner, Ids::Banner))["size"], "320x50");
  // Snapshot of the calls so far; its length is what gets cut off the later list.
  const Strings first = BidderCalls(rig);

  // Starts after the first request, so the lines below belong to the second one.
  Framework::testing::TeskLogCapture log;
  auto& bidder = rig.fw.engine.Get<Bidding::BidderSdk>();
  bidder.bidScript.push_back(false);  // the second banner bid fails
  rig.Service()->Bidder().RequestAds();
  rig.fw.engine.RunFrames(2);
  Strings second = BidderCalls(rig);
  // The call list only grows, so dropping the first part leaves the calls of the second request.
  second.erase(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(first.size()));
  // The first banner request ends, a new one is made; the video bids are not asked again.
  EXPECT_EQ(second, (Strings{"DestroyFetchManager(banner,bid-banner)", "CreateBannerRequest(320,50,bid-banner)",
                             "Load(banner,bid-banner)"}));
  // The failure is handed over under its own key, so the mediation SDK learns that there was no
  // bid.
  ASSERT_NE(sdk.LocalExtraParameter(AdFormat::Banner, Ids::Banner, Bidding::BidderSdkHandler::ErrorKey), nullptr);
  // The interstitial and rewarded lines appear on the second request too, although no call to the
  // bidder follows them; a log line is no proof of a new bid.
  EXPECT_EQ(log.MessagesTagged("BidderSdkHandler"),
            (Strings{"Bidder sdk ads are being requested...", "Bidder sdk banner ad requested.",
                     "Bidder sdk video interstitial ad requested.", "Bidder sdk rewarded ad requested.",
                     "Bidder sdk banner ad has failed! Response: "
                     "{\"slot\":\"bid-banner\",\"code\":204,\"message\":\"No bid\"}"}));
}

// An empty slot turns off that one bid and nothing else.
TEST(MediationSdkHandler, AnEmptyInterstitialSlotAsksNoVideoInterstitialBidAndLogsNothingOfIt) {
  MediationRig rig(Framework::testing::MediationRigSettings({"BidVideo"}));
  // Captured before the engine runs, so the lines of the very first request are included.
  Framework::testing::TeskLogCapture log;
  rig.fw.engine.RunFor(kSettle);
  const Strings calls = BidderCalls(rig);
  // One video request remains, the rewarded one; with both slots filled there would be two.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.rfind("CreateVideoRequest", 0) == 0; }), 1);
  const auto lines = log.MessagesTagged("BidderSdkHandler");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("video interstitial") != std::string::npos; }), 0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Bidder sdk rewarded ad requested."), lines.end());
}

// A restart repeats the start-up on the same service. Anything subscribed a second time would show
// up as doubled events or doubled revenue, which the counts below would catch.
TEST(MediationSdkHandler, ARestartWaitsForTheSdkAgainAndKeepsOneSetOfForwardersAndRevenueSubscriptions) {
  MediationRig rig;
  rig.fw.engine.RunFor(kSettle);
  // Fetched before the restart and used after it, so the test follows one instance through both
  // start-ups.
  auto service = rig.Service();
  rig.fw.Gateway()->Restart();
  EXPECT_FALSE(service->IsReady()) << "ready again only once the SDK has said so";
  ASSERT_TRUE(rig.fw.engine.RunUntil([&] { return service->IsReady(); }, kSettle));
  rig.fw.engine.RunFor(kSettle);
  std::vector<bool> shown;
  service->OnRewardedShown() += [&shown](bool value) { shown.push_back(value); };
  auto result = service->ShowRewarded("level_gift");
  rig.fw.engine.RunFor(ShowOutcome{}.confirmSeconds + ShowOutcome{}.watchSeconds + 0.5);
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_TRUE(result.Result());
  // The same three values as for a show without a restart; a second set of forwarders would add
  // more.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
  // One show, one report: a revenue subscription left over from before the restart would make it
  // two.
  EXPECT_EQ(SentEvents(rig, "custom_ad_impression"), 1);
  EXPECT_EQ(rig.fw.analytics->EventsNamed("ad_impression").size(), 1u);
  // The video bids are asked once in the instance's life.
  const Strings calls = BidderCalls(rig);
  // One for the interstitial and one for the rewarded ad; asking again after the restart would
  // give four.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.rfind("CreateVideoRequest", 0) == 0; }), 2);
}

// With the banner unit's id left out, the start-up must skip the banner step and still go on to
// the rewarded fetch.
TEST(MediationSdkHandler, WithoutABannerIdTheBannerIsNeitherShownNorForwardedAndTheRewardedFetchComesAfterOneSecond) {
  MediationRig rig(Framework::testing::MediationRigSettings({"BannerAdUnit"}));
  // Counts loaded and failed reports together, since neither may reach a listener.
  int bannerReports = 0;
  rig.Service()->OnBannerLoaded() += [&bannerReports](float, float) { ++bannerReports; };
  rig.Service()->OnBannerFailed() += [&bannerReports] { ++bannerReports; };
  // Waits for the call itself, so that its recorded time can be used as the zero point below.
  ASSERT_TRUE(rig.fw.engine.RunUntil([&] { return !rig.SdkCalls("InitializeSdk").empty(); }, kSettle));
  rig.fw.engine.RunFor(kSettle);
  EXPECT_TRUE(rig.SdkCalls("ShowBanner").empty());
  EXPECT_EQ(bannerReports, 0);
  const double initialisedAt = rig.SdkCalls("InitializeSdk").front().seconds;
  // The rewarded unit's own preload asks at 1 s of its life, the first preloads' one second
  // after the SDK came up (a frame after its start).
  const auto loads = rig.SdkCalls("LoadAd(REWARDED");
  // Exactly two loads: the unit's own preload first, then the one made by the start-up, which
  // back() picks out.
  ASSERT_EQ(loads.size(), 2u);
  // Expected one second and one frame after the initialisation; three frames of tolerance absorb
  // where in a frame each step happens to run.
  EXPECT_NEAR(loads.back().seconds - initialisedAt, 1 + engine::kDefaultDelta, 3 * engine::kDefaultDelta);
}

}  // namespace sdk_handler_test
}  // namespace Corvane::Framework::Ads::Mediation
