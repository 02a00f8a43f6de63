/*
 * Checks how links are split into parameters and how the service handles the launch link and links
 * that arrive later. The first tests call the parser and the data class directly; the rest compose
 * the framework, start it and activate links through the engine. An accepted link becomes the
 * active one, goes to the registered action and is sent to analytics, and the tests read each of
 * these along with the log. A launch link has to be set before the start, because the service
 * takes it during its start-up step.
 */
#include "framework/services/DeepLinkService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DeepLinks.h"
#include "tests/support/framework/FrameworkComposition.h"

namespace Corvane::Framework::Services {
namespace deep_link_service_test {

using Params = std::vector<DeepLinkData::Param>;
using Strings = std::vector<std::string>;

// A piece counts only if it has exactly one '=', so "c" and "d=1=2" vanish while "=e" stays with
// an empty name. In the first case "A=2" is dropped because "a" came first. Leading question marks
// and empty pieces are skipped, '+' is not turned into a space, and a broken escape such as "100%"
// is left as it is. Names keep their escapes: "a%20b" is not decoded.
TEST(DeepLinkQuery, KeepsNameValuePiecesDecodingOnlyTheValueAndTheFirstOfNamesEqualButForCase) {
  const struct {
    const char* query;
    Params params;
  } cases[] = {
      {"?a=1&A=2&b=x%20y&c&d=1=2&=e", {{"a", "1"}, {"b", "x y"}, {"", "e"}}},
      // Decoded after the split, so an escaped '&' stays inside its value.
      {"q=fish%26chips&r=2", {{"q", "fish&chips"}, {"r", "2"}}},
      {"s=a+b", {{"s", "a+b"}}},
      {"??x=1", {{"x", "1"}}},
      {"&&x=1&&", {{"x", "1"}}},
      {"a%20b=1", {{"a%20b", "1"}}},
      {"x=", {{"x", ""}}},
      {"Key=1&KEY=2&key=3", {{"Key", "1"}}},
      {"p=100%", {{"p", "100%"}}},
      {"", {}},
      {"?", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(DeepLinkService::ParseQuery(c.query), c.params);
  }
}

TEST(DeepLinkData, AddsANewNameAndReplacesAnOldOneOnlyWhenAskedAndIgnoresAnAbsentValue) {
  DeepLinkData data("dunmere://case/3?a=1");
  data.AddParam("a", "1");
  data.AddParam("a", "2");
  data.AddParam("b", std::nullopt);
  data.AddParam("c", "3");
  data.AddParam("c", "4", true);
  EXPECT_EQ(data.Params(), (Params{{"a", "1"}, {"c", "4"}}));
  // Lookup here is case-sensitive, unlike the duplicate check in ParseQuery.
  EXPECT_EQ(data.FindParam("A"), std::nullopt);
  EXPECT_EQ(data.ToString(), "Deeplink Data : dunmere://case/3?a=1\n  ***** a : 1\n  ***** c : 4");
}

class DeepLinkServiceTest : public ::testing::Test, protected testing::FrameworkComposition {
 protected:
  std::shared_ptr<DeepLinkService> Service() { return Get<DeepLinkService, IDeepLinkProvider>(); }
  // Returns the links in the order they were sent, so a test can check both count and sequence.
  Strings SentLinks() {
    Strings links;
    for (const auto& event : analytics->EventsNamed(DeepLinkService::kEventName)) {
      links.push_back(event.Parameters.Find(DeepLinkService::kUrlParameter)->ToString());
    }
    return links;
  }
};

TEST_F(DeepLinkServiceTest, AStartWithoutALinkHasNoneActiveAndSendsNothing) {
  Compose();
  EXPECT_EQ(Service()->ActiveDeepLinkURL(), std::nullopt);
  Start();
  EXPECT_TRUE(Service()->IsReady());
  // Before the start there is no value at all; after a start without a link there is the kNoLink
  // marker. Callers can tell "not yet known" from "none".
  EXPECT_EQ(Service()->ActiveDeepLinkURL(), DeepLinkService::kNoLink);
  EXPECT_EQ(Service()->ActiveDeepLinkData(), std::nullopt);
  EXPECT_EQ(SentLinks(), Strings{});
  EXPECT_EQ(With("log DeepLink: "), (Strings{"log DeepLink: Initialize@0"}));
}

TEST_F(DeepLinkServiceTest, TheLaunchLinkIsTakenAtTheStepAndEachArrivingLinkReplacesIt) {
  constexpr const char* kLaunch = "DUNMERE://Case/3/../4?suspect=Ann%20Lee&Suspect=x";
  constexpr const char* kArriving = "dunmere://shop?item=hat";
  engine::DeepLinks::SetLaunchLink(kLaunch);
  Compose();
  std::vector<DeepLinkData> acted;
  // Registered before the start, otherwise the launch link would be handled with no action to
  // receive it.
  Service()->SetDeepLinkAction([&acted](const DeepLinkData& data) { acted.push_back(data); });
  Start();
  // The active link is normalised; analytics gets it as it came.
  EXPECT_EQ(Service()->ActiveDeepLinkURL(), "dunmere://case/4?suspect=Ann%20Lee&Suspect=x");
  ASSERT_EQ(acted.size(), 1u);
  // The query survives normalising unchanged and is parsed afterwards: "%20" becomes a space, and
  // "Suspect" is dropped as a repeat of "suspect".
  EXPECT_EQ(acted[0].Params(), (Params{{"suspect", "Ann Lee"}}));
  EXPECT_EQ(SentLinks(), Strings{kLaunch});

  // Moves on one frame, so the second log entry ends in "@1" and can be told from the first.
  engine.Step();
  engine::DeepLinks::Activate(kArriving);
  EXPECT_EQ(Service()->ActiveDeepLinkURL(), kArriving);
  ASSERT_TRUE(Service()->ActiveDeepLinkData());
  EXPECT_EQ(Service()->ActiveDeepLinkData()->Params(), (Params{{"item", "hat"}}));
  ASSERT_EQ(acted.size(), 2u);
  EXPECT_EQ(SentLinks(), (Strings{kLaunch, kArriving}));
  EXPECT_EQ(With("Success: "), (Strings{std::string("log DeepLink: Success: ") + kLaunch + "@0",
                                        std::string("log DeepLink: Success: ") + kArriving + "@1"}));
}

TEST_F(DeepLinkServiceTest, ALinkThatIsNotAnAbsoluteUriIsLoggedAndChangesNothing) {
  constexpr const char* kGood = "dunmere://case/3";
  Compose();
  Start();
  engine::DeepLinks::Activate(kGood);
  for (const char* bad : {"case/3?x=1", "/case/3", "dunmere://case/a b", ""}) {
    SCOPED_TRACE(bad);
    engine::DeepLinks::Activate(bad);
    EXPECT_EQ(Service()->ActiveDeepLinkURL(), kGood);
    EXPECT_EQ(Service()->ActiveDeepLinkData()->Uri(), kGood);
    // The closing '@' ends the match right after the link. Without it the empty link's text would
    // also match the entries of the three bad links before it.
    EXPECT_EQ(With(std::string("log DeepLink: Failed to parse url: ") + bad + "@").size(), 1u);
    EXPECT_EQ(With(std::string("log DeepLink: Fail: ") + bad + "@").size(), 1u);
  }
  EXPECT_EQ(SentLinks(), Strings{kGood});
}

TEST_F(DeepLinkServiceTest, AfterRestartsEachArrivingLinkIsHandledOnceAndTheLaunchLinkAgainByEachRun) {
  constexpr const char* kLaunch = "dunmere://case/1";
  constexpr const char* kArriving = "dunmere://case/2";
  constexpr int kRestarts = 2;
  engine::DeepLinks::SetLaunchLink(kLaunch);
  Compose();
  Start();
  for (int i = 0; i < kRestarts; ++i) {
    Gateway()->Restart();
    engine.Step();
  }
  ASSERT_TRUE(Gateway()->IsReady());
  // One entry for the first run and one for each restart, three in all.
  EXPECT_EQ(SentLinks(), Strings(1 + kRestarts, kLaunch));

  engine::DeepLinks::Activate(kArriving);
  // Four in total. A subscription left over from an earlier run would handle the new link again
  // and raise this count.
  EXPECT_EQ(SentLinks().size(), 1u + kRestarts + 1u);
  EXPECT_EQ(SentLinks().back(), kArriving);
  EXPECT_EQ(With(std::string("Success: ") + kArriving).size(), 1u);
}

}  // namespace deep_link_service_test
}  // namespace Corvane::Framework::Services
