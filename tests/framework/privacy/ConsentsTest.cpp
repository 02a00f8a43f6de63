// The consent records: the answer texts, feature eligibility, the fetch with its memory and
// registry copies, the fallback to them on a failure, a rejected document, a change of player,
// and the answer requests.
#include "framework/privacy/ConsentsService.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "framework/backend/pylon/Registry.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/privacy/AppTrackingTransparencyService.h"
#include "tests/framework/privacy/ConsentBackend.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Privacy {
namespace {

using Pylon::Consents;
using engine::net::ScriptedTransport;
using testing::RecordSpec;
using testing::TosRecord;
using Answer = Consents::Answer;
using Fev = Consents::Fev;

// Each known text is checked in both directions. Reading is case-sensitive and falls back to
// NotAnswered, so "yes" and "MAYBE" count as no answer instead of failing.
TEST(ConsentAnswers, TheWireTextsOfEachAnswer) {
  const struct {
    Answer answer;
    const char* text;
  } cases[] = {{Answer::NotAnswered, "NOT_ANSWERED"}, {Answer::Obsolete, "OBSOLETE"}, {Answer::Yes, "YES"}, {Answer::No, "NO"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Consents::AnswerToString(c.answer), c.text);
    EXPECT_EQ(Consents::AnswerFromString(c.text), c.answer) << c.text;
  }
  // An enum value outside the known ones prints as UNKNOWN, but UNKNOWN doesn't read back as a
  // value of its own; the next line shows it becoming NotAnswered.
  EXPECT_EQ(Consents::AnswerToString(static_cast<Answer>(7)), "UNKNOWN");
  for (const char* other : {"yes", "", "UNKNOWN", "MAYBE"}) EXPECT_EQ(Consents::AnswerFromString(other), Answer::NotAnswered) << other;
}

class ConsentsTest : public testing::ConsentBackendTest {
 protected:
  // Each call builds a new service over the same sessions, culture and configs, which lets a test
  // change the registry or the configuration first and then start up again.
  std::shared_ptr<ConsentsService> Service() {
    return std::make_shared<ConsentsService>(sessions, culture, configs);
  }
  /// Fetches the records through a fresh service (as the start-up does).
  void Fetch(const std::vector<RecordSpec>& records) {
    // The answer is scripted before StartAsync, whose fetch will ask for it. The tests that use
    // this helper log in first.
    AnswerRead(records);
    service = Service();
    auto start = service->StartAsync();
    Finish(start);
  }
  // Returns what was logged under the service's tag; tests read the last entry, so the order of
  // the messages matters.
  std::vector<std::string> Warnings() const { return log.MessagesTagged(ConsentsService::Tag); }

  Framework::testing::TeskLogCapture log;
  std::shared_ptr<TeskFrameworkConfigs> configs = std::make_shared<TeskFrameworkConfigs>();
  std::shared_ptr<ConsentsService> service;
};

struct EligibilityCase {
  const char* name;
  std::vector<RecordSpec> records;
  Fev fev;
  bool eligible;
};
// GoogleTest picks this up by overload, so a failing case is reported by its name and not by its
// raw bytes.
void PrintTo(const EligibilityCase& c, std::ostream* os) { *os << c.name; }

class FeatureEligibility : public ConsentsTest, public ::testing::WithParamInterface<EligibilityCase> {};

// The records take the full route through the scripted fetch and the service before eligibility is
// asked, so parsing and caching are covered along with the rule.
TEST_P(FeatureEligibility, FollowsTheAgeRecordsOfTheCache) {
  LogIn();
  Fetch(GetParam().records);
  EXPECT_EQ(service->IsFeatureEligible(GetParam().fev), GetParam().eligible);
}

// The record property that decides for an answer that is neither yes nor no: an OBSOLETE record
// with it is eligible, while an explicit NO still wins over it.
const engine::ordered_json kDefaultYes = {{"default-answer", "answer-yes"}};

// Without an "agecheck" record each feature is allowed. Once that record exists, the feature's own
// record decides, and a missing one means not eligible. ATT looks at "agecheck-att",
// PersonalizedOffers at "gdpr.personalised-offers". The case names become part of the test names,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureEligibility,
    ::testing::Values(
        EligibilityCase{"NoAgeRecordAllowsEverything", {{"tos"}}, Fev::TextChat, true},
        EligibilityCase{"AgeRecordWithoutTheFeaturesRecord", {{"agecheck"}}, Fev::ATT, false},
        EligibilityCase{"AnsweredYes", {{"agecheck"}, {"agecheck-att", "YES"}}, Fev::ATT, true},
        EligibilityCase{"AnsweredNoDespiteDefault", {{"agecheck"}, {"agecheck-att", "NO", kDefaultYes}}, Fev::ATT, false},
        EligibilityCase{"ObsoleteWithDefaultYes", {{"agecheck"}, {"agecheck-att", "OBSOLETE", kDefaultYes}}, Fev::ATT, true},
        EligibilityCase{"UnansweredWithoutDefault", {{"agecheck"}, {"agecheck-att"}}, Fev::ATT, false},
        EligibilityCase{"OffersByTheirGdprRecord", {{"agecheck"}, {"gdpr.personalised-offers", "YES"}}, Fev::PersonalizedOffers, true}),
    [](const ::testing::TestParamInfo<EligibilityCase>& info) { return std::string(info.param.name); });

// Having no cache differs from having a cache without an age record: the first refuses ATT, the
// second allows it. No login or fetch happens here, so the static queries have nothing to read.
TEST_F(ConsentsTest, WithoutAnyCacheNoFeatureIsEligibleAndNoActApplies) {
  EXPECT_FALSE(Consents::IsFeatureEligible(Fev::ATT));
  EXPECT_FALSE(PsaService().IsPaymentServicesActApplicable());
  EXPECT_EQ(AppTrackingTransparencyService().GetTrackingStatus(), TrackingAuthorization::Status::Authorized);
}

TEST_F(ConsentsTest, AFetchIsKeptInMemoryAndInTheRegistryForItsPlayer) {
  LogIn();
  Fetch({TosRecord(), {"payment-services-act", "YES"}});
  const auto requests = backend.Transport().RequestsTo("GET", ReadPath());
  ASSERT_EQ(requests.size(), 1u);
  // The culture name en_US must reach the backend with a hyphen.
  EXPECT_NE(requests[0].url.find("?locale=en-US"), std::string::npos) << requests[0].url;
  ASSERT_TRUE(service->GetConsent("tos"));
  EXPECT_EQ(service->GetConsent("tos")->Sections.size(), 4u);
  EXPECT_EQ(Consents::CacheState(), Consents::LocalCacheState::Loaded);
  EXPECT_TRUE(PsaService().IsPaymentServicesActApplicable());
  const auto registry = Pylon::Registry::Load();
  EXPECT_EQ(registry.value(Consents::RegistryPlayerKey, ""), "player-1");
  // The registry holds the whole document as text under one key. Index 1 is the second record
  // fetched, which also shows that the stored order is kept.
  EXPECT_EQ(Consents::ParseDocument(engine::ordered_json::parse(registry.value(Consents::RegistryCacheKey, "")))[1].Id,
            "payment-services-act");
}

// Both kinds of failure, an error status and no reply at all, end in the success callback as long
// as an earlier fetch filled the cache.
TEST_F(ConsentsTest, AFailedFetchIsServedFromTheCache) {
  const struct {
    const char* name;
    ScriptedTransport::Answer answer;
  } failures[] = {{"status 500", ScriptedTransport::Reply(500, "down")}, {"no answer", ScriptedTransport::NoAnswer()}};
  LogIn();
  Fetch({TosRecord("YES")});
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.name);
    backend.Transport().Script("GET", ReadPath(), failure.answer);
    bool ok = false;
    // With an empty failure callback, a refresh that reports failure leaves `ok` false and the
    // wait below runs out.
    service->Refresh([&ok] { ok = true; }, [] {});
    ASSERT_TRUE(e.RunUntil([&ok] { return ok; }, 2.0));
    EXPECT_EQ(service->GetConsent("tos")->Answer, Answer::Yes);
  }
}

TEST_F(ConsentsTest, AtAnOfflineStartTheRegistryCopyOfThePlayerAnswers) {
  LogIn();
  // The two keys are added to the loaded registry and the whole is stored back, so other entries
  // survive.
  engine::ordered_json registry = Pylon::Registry::Load();
  registry[Consents::RegistryCacheKey] = testing::ConsentsDocument({{"agecheck"}, {"agecheck-att", "YES"}});
  // This must equal the id LogIn used, because a copy that belongs to another player is dropped.
  registry[Consents::RegistryPlayerKey] = "player-1";
  Pylon::Registry::Store(registry);
  backend.Transport().Script("GET", ReadPath(), ScriptedTransport::NoAnswer());
  service = Service();
  auto start = service->StartAsync();
  Finish(start);
  EXPECT_TRUE(service->IsFeatureEligible(Fev::ATT));
  EXPECT_TRUE(service->GetConsent("agecheck-att"));
}

TEST_F(ConsentsTest, ARejectedDocumentLeavesTheCacheAsItWas) {
  LogIn();
  Fetch({TosRecord("YES")});
  backend.Transport().Script("GET", ReadPath(),
                             ScriptedTransport::Reply(200, R"({"consents": [{"consentId": "tos", "version": "2.0"}]})"));
  bool failed = false;
  service->Refresh([] {}, [&failed] { failed = true; });
  ASSERT_TRUE(e.RunUntil([&failed] { return failed; }, 2.0));
  EXPECT_EQ(Warnings().back(), "Error getting consents: Code OtherError: Parse error: Malformed payload");
  EXPECT_EQ(Consents::GetConsentVersion("tos"), "1.0");
}

// Constructing Consents for player-1 is enough to discard the copy stored for player-0: no fetch
// is scripted or run. Had the copy been kept, its agecheck-att YES would have made ATT eligible.
TEST_F(ConsentsTest, AnotherPlayersStoredRecordsAreDroppedBeforeAnyQuery) {
  engine::ordered_json registry = Pylon::Registry::Load();
  registry[Consents::RegistryCacheKey] = testing::ConsentsDocument({{"agecheck"}, {"agecheck-att", "YES"}});
  registry[Consents::RegistryPlayerKey] = "player-0";
  Pylon::Registry::Store(registry);
  LogIn("player-1");
  Consents consents(session);
  EXPECT_FALSE(Consents::IsFeatureEligible(Fev::ATT));
  EXPECT_FALSE(Pylon::Registry::Load().contains(Consents::RegistryCacheKey));
}

// The id holds a space and a slash, which have to appear in the path as %20 and %2F; a raw slash
// would split the id into two path segments.
TEST_F(ConsentsTest, AnAnswerIsPostedForThePlayerWithItsRecordsVersionAndReplacesTheList) {
  LogIn("player 1/x");
  Fetch({TosRecord(), {"agecheck"}});
  backend.Transport().Script("POST", AnswerPath("player%201%2Fx"),
                             ScriptedTransport::Reply(200, testing::ConsentsDocument({TosRecord("YES"), {"agecheck", "YES"}})));
  // The age answers the "agecheck" record with YES, and the number 34 travels as the text "34" in
  // the properties.
  auto age = service->SetPlayerAgeAsync(34);
  Finish(age);
  const auto posts = backend.Transport().RequestsTo("POST", AnswerPath("player%201%2Fx"));
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(engine::ordered_json::parse(posts[0].body),
            engine::ordered_json::parse(R"({"id": "agecheck", "version": "1.0", "answer": "YES", "properties": {"age": "34"}})"));
  // Only the age was answered, yet "tos" is now YES, because the list in the reply replaces the
  // cached one as a whole.
  EXPECT_EQ(service->GetConsent("tos")->Answer, Answer::Yes);

  // An id that isn't in the list ends in a warning and sends nothing, so the number of posts stays
  // at one.
  auto missing = service->UpdateAnswerAsync("tcf", Answer::Yes);
  Finish(missing);
  EXPECT_EQ(Warnings().back(), "Cannot update answer: Consent with ID tcf not found");
  EXPECT_EQ(backend.Transport().RequestsTo("POST", AnswerPath("player%201%2Fx")).size(), 1u);
}

// With fevEnabled the check is required only while the age record is unanswered; forceFevEnabled
// requires it even after a YES.
TEST_F(ConsentsTest, TheAgeCheckIsRequiredByTheConfigurationAndTheUnansweredRecord) {
  const struct {
    const char* name;
    bool fev;
    bool force;
    const char* ageAnswer;
    bool required;
  } cases[] = {{"defaults", false, false, "NOT_ANSWERED", false},
               {"fev, unanswered", true, false, "NOT_ANSWERED", true},
               {"fev, answered", true, false, "YES", false},
               {"forced, answered", false, true, "YES", true}};
  LogIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TeskFrameworkConfigs::TeskFrameworkConfigData data;
    // The settings are read from JSON, so the key names fevEnabled and forceFevEnabled are
    // exercised too.
    ASSERT_TRUE(engine::TryReadRecord(engine::ordered_json{{"fevEnabled", c.fev}, {"forceFevEnabled", c.force}}.dump(), data));
    configs->SetData(std::make_shared<const TeskFrameworkConfigs::TeskFrameworkConfigData>(data));
    // Fetch replaces the service in each round, so the answer and the configuration of one case
    // are both in place before the question is asked.
    Fetch({{"agecheck", c.ageAnswer}});
    EXPECT_EQ(service->IsAgeCheckRequired(), c.required);
  }
}

}  // namespace
}  // namespace Corvane::Framework::Privacy
