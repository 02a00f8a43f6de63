/*
 * Drives Session from registration to disposal against a scripted transport. A test scripts an
 * answer for a path, starts a call on the session, then steps the engine, and the callbacks store
 * what they receive in locals that are checked afterwards. A successful identity answer puts the
 * access token into the session and the refresh token into the registry, from which a later
 * Restore can take it. Service calls go through the SendConfig coroutine, which shows when the
 * session renews its token and sends again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/errors.h"
#include "framework/backend/pylon/Application.h"
#include "framework/backend/pylon/DateTimeLimits.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/Registry.h"
#include "tests/engine/crypto/SignatureVectors.h"
#include "tests/framework/backend/pylon/PylonFixture.h"

namespace Pylon::testing {
namespace session_test {

using engine::net::ScriptedTransport;
using Code = Session::ErrorCode;

class SessionTest : public PylonFixture {};

// A plain TEST, since signing and verifying need neither an engine nor the SDK's settings.
TEST(SessionSignatureTest, KnownAnswerWithAShortSecret) {
  // HMAC-SHA256 keyed with "short-secret" filled with '0' to 32 characters, Base64url unpadded.
  EXPECT_EQ(Sign(kClientSecret, "eyZhcOJoZfa4vP=="), "OOTUnVDOPitlo3F1LbaAmOmwlSiKqq4YpereKmiMczx");
  EXPECT_EQ(Sign(kClientSecret, "1767225600"), "4V3zM1sz7Va01VTBud9F-LBptM77CfVCvaClVrMOZTf");
  EXPECT_TRUE(VerifySignature(kClientSecret, "1767225600", "4V3zM1sz7Va01VTBud9F-LBptM77CfVCvaClVrMOZTf"));
  // The signature belongs to 1767225600 and the text ends in 1 instead of 0, so a change of one
  // digit must be refused.
  EXPECT_FALSE(VerifySignature(kClientSecret, "1767225601", "4V3zM1sz7Va01VTBud9F-LBptM77CfVCvaClVrMOZTf"));
  // A missing signature counts as a wrong one, not as leave to skip the check.
  EXPECT_FALSE(VerifySignature(kClientSecret, "1767225600", ""));
}

// The backend's tests check its signatures against the same table.
TEST(SessionSignatureTest, SignsTheSharedKnownAnswersForAsciiNonAsciiAndEmptySecrets) {
  for (const auto& v : engine::crypto::kSignatureVectors) {
    EXPECT_EQ(Sign(v.secret, v.text), v.signature) << v.name;
    EXPECT_TRUE(VerifySignature(v.secret, v.text, v.signature)) << v.name;
  }
}

TEST_F(SessionTest, EachFailedStatusGivesItsCodeAndDetailsOnlyDuringTheCallback) {
  struct Case {
    int status;
    std::string body;
    Code code;
    std::optional<std::int64_t> bannedUntil;
    std::string message;
  };
  // For status 460 the ban's end depends on bannedUntil: 0 becomes kMaxDateTimeUnixMs,
  // 1767312000000 is kept as it is, and -5 or a missing member leaves it unset. A body that is not
  // JSON still gives the code of its status, with an empty message.
  const std::vector<Case> cases = {
      {400, R"({"message":"Invalid signature"})", Code::ErrorInvalidParameters, std::nullopt, "Invalid signature"},
      {401, "{}", Code::ErrorNotAvailable, std::nullopt, ""},
      {402, "{}", Code::ErrorOtherReason, std::nullopt, ""},
      {403, "{}", Code::ErrorNotAvailable, std::nullopt, ""},
      {404, R"({"message":"Player not found"})", Code::ErrorPlayerNotFound, std::nullopt, "Player not found"},
      {410, "{}", Code::ErrorPlayerDeleted, std::nullopt, ""},
      {460, R"({"message":"banned","reasonCode":"banned","bannedUntil":0,"playerId":"p"})", Code::ErrorBanned,
       kMaxDateTimeUnixMs, "banned"},
      {460, R"({"bannedUntil":1767312000000})", Code::ErrorBanned, 1767312000000, ""},
      {460, R"({"bannedUntil":-5})", Code::ErrorBanned, std::nullopt, ""},
      {460, R"({"message":"no time"})", Code::ErrorBanned, std::nullopt, "no time"},
      {460, "<html>banned</html>", Code::ErrorBanned, std::nullopt, ""},
      {500, "not json", Code::ErrorOtherReason, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    // Each case gets its own session, so the code, details and status checked below come from this
    // answer alone.
    auto session = NewSession();
    transport->ScriptOnce("POST", kRegisterPath, ScriptedTransport::Reply(c.status, c.body));
    std::optional<Code> code;
    std::optional<Session::FailureDetails> details;
    session->RegisterPlayer([] { ADD_FAILURE() << "succeeded"; },
                            [&](Code failure) {
                              code = failure;
                              // The details are copied here because the pointer is good only
                              // during the callback; GetFailureDetails gives null again once the
                              // frame is over.
                              if (auto* d = session->GetFailureDetails()) details = *d;
                            });
    Frame();
    ASSERT_EQ(code, c.code);
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->Code, c.code);
    EXPECT_EQ(details->BannedUntilUnixMs, c.bannedUntil);
    EXPECT_EQ(details->Message, c.message);
    EXPECT_EQ(session->GetFailureDetails(), nullptr);
    // A failed registration puts the session back to NotInitialized instead of leaving it in a
    // state between the two.
    EXPECT_EQ(session->Status(), Session::InitializationStatus::NotInitialized);
  }
}

TEST_F(SessionTest, NoAnswerIsANetworkFailure) {
  auto session = NewSession();
  // The text given to NoAnswer is the reason that must turn up in the logged error below.
  transport->ScriptOnce("POST", kRegisterPath, ScriptedTransport::NoAnswer("refused"));
  std::optional<Code> code;
  session->RegisterPlayer([] {}, [&](Code failure) { code = failure; });
  Frame();
  EXPECT_EQ(code, Code::ErrorNetworkFailure);
  EXPECT_EQ(session->GetFailureDetails(), nullptr);
  EXPECT_TRUE(log.Contains("[Session] RegisterPlayer() error: refused"));
}

TEST_F(SessionTest, RegisterSendsASignedEnvironmentAndAppliesTheIdentity) {
  auto session = NewSession();
  std::vector<std::string> tokens;
  int initialized = 0;
  // Both handlers are added before LogIn, since the events are raised while the identity is
  // applied and would otherwise be missed.
  session->OnAccessTokenUpdated() += [&](const std::string& token) { tokens.push_back(token); };
  session->OnInitialized() += [&] { ++initialized; };
  auto answer = IdentityAnswer();
  answer["sdkConfiguration"]["parameters"] =
      Json::array({Json{{"key", "flag"}, {"value", true}}, Json{{"key", "count"}, {"value", 7}},
                   Json{{"key", "big"}, {"value", 5000000000LL}}, Json{{"key", "name"}, {"value", "x"}}});
  const std::int64_t serverSeconds = 1800000000;
  answer["timeSeconds"] = serverSeconds;
  // The signature covers the seconds as decimal text, "1800000000", and is made with the client
  // secret; the server time is taken over only when the two match.
  answer["timeSignature"] = Sign(kClientSecret, std::to_string(serverSeconds));
  // Zero stands for a server time that is not known yet.
  EXPECT_EQ(Session::GetTime(), 0);
  LogIn(session, answer);

  const auto requests = transport->RequestsTo("POST", kRegisterPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].url, std::string(kServerUrl) + kRegisterPath);
  EXPECT_EQ(engine::net::FindHeader(requests[0].headers, "Content-Type"), "application/json");
  // Registration carries neither header: there is no access token yet, and the environment travels
  // in the signed body. FindHeader gives an empty text for a header that is absent.
  EXPECT_EQ(engine::net::FindHeader(requests[0].headers, "Maltra-Access-Token"), "");
  EXPECT_EQ(engine::net::FindHeader(requests[0].headers, "Maltra-App-Env"), "");
  const Json body = BodyOf(requests[0]);
  EXPECT_EQ(body["includeSdkConfiguration"], true);
  const std::string env = body["env"].get<std::string>();
  // The signature is checked against the Base64 text as sent, not against the JSON inside it, so
  // it must be verified before decoding changes the text.
  EXPECT_TRUE(VerifySignature(kClientSecret, env, body["signature"].get<std::string>()));
  Json decoded;
  ASSERT_TRUE(engine::TryParseJson(engine::crypto::Base64Decode(env).value_or(""), decoded));
  EXPECT_EQ(decoded["app"]["appId"], kClientId);

  EXPECT_EQ(session->Status(), Session::InitializationStatus::Initialized);
  EXPECT_EQ(session->GetAccountId(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(session->GetCurrentPlayer()->GetCustomerId(), "customer-1");
  EXPECT_EQ(session->GetCurrentPlayer()->GetNetworks().at(NetworkProvider::ProviderDummy), "d-1");
  EXPECT_EQ(session->GetSessionId(), 42u);
  EXPECT_EQ(session->GetAccessTokenString(), "access-1");
  // The expiry is in whole seconds on the engine's clock: with UtcNowUs at 1500000, the division
  // gives 1, and adding 3600 gives 3601.
  EXPECT_EQ(session->GetAccessToken().ExpiresAt, engine.UtcNowUs() / 1000000 + kDefaultExpiresIn);
  EXPECT_EQ(tokens, (std::vector<std::string>{"access-1"}));
  EXPECT_EQ(initialized, 1);
  EXPECT_TRUE(Session::HasRestorableSession());
  EXPECT_EQ(Registry::GetString("session", "refreshToken"), "refresh-1");

  bool flag = false;
  std::int32_t count = 0;
  std::int64_t big = 0;
  std::string name;
  EXPECT_TRUE(session->GetRemoteConfig().TryGetValue("flag", flag) && flag);
  EXPECT_TRUE(session->GetRemoteConfig().TryGetValue("count", count));
  EXPECT_EQ(count, 7);
  EXPECT_TRUE(session->GetRemoteConfig().TryGetValue("big", big));
  EXPECT_EQ(big, 5000000000LL);
  // 5000000000 is above 2147483647, the largest 32-bit value, so reading it into count must fail
  // instead of cutting it down; the 64-bit read above succeeds.
  EXPECT_FALSE(session->GetRemoteConfig().TryGetValue("big", count));
  EXPECT_TRUE(session->GetRemoteConfig().TryGetValue("name", name));
  EXPECT_EQ(Session::GetTime(), serverSeconds);
  engine.RunFor(2.0);
  // After the answer, server time runs on with the engine's clock, so two simulated seconds give
  // 1800000002 without another request.
  EXPECT_EQ(Session::GetTime(), serverSeconds + 2);
}

TEST_F(SessionTest, IdentityAnswersThatCannotBeAppliedFailAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
  };
  // Each edit spoils one thing in an otherwise good answer, so the failure can be put down to that
  // member.
  const std::vector<Case> cases = {
      {"no access token", [](Json& a) { a.erase("accessToken"); }},
      {"no player", [](Json& a) { a.erase("player"); }},
      {"empty player", [](Json& a) { a["player"] = Json::object(); }},
      {"player id not a text", [](Json& a) { a["player"]["playerId"] = 5; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The registry outlives the session of each round. Clearing the token first makes sure that
    // one found at the end of the round was stored by this answer.
    Registry::Remove("session", "refreshToken");
    auto session = NewSession();
    Json answer = IdentityAnswer();
    c.edit(answer);
    transport->ScriptOnce("POST", kRegisterPath, ScriptedTransport::Reply(200, answer.dump()));
    std::optional<Code> code;
    session->RegisterPlayer([] { ADD_FAILURE() << "succeeded"; }, [&](Code failure) { code = failure; });
    Frame();
    EXPECT_EQ(code, Code::ErrorOtherReason);
    EXPECT_EQ(session->Status(), Session::InitializationStatus::NotInitialized);
    // Three of the cases carry a valid access token and fail on the player, so the token must not
    // stay in the session when a later part of the answer is refused.
    EXPECT_EQ(session->GetAccessTokenString(), "");
    EXPECT_EQ(session->GetAccountId(), std::nullopt);
    EXPECT_FALSE(Session::HasRestorableSession());
  }
  EXPECT_TRUE(log.Contains("[Session] RegisterPlayer() failed with Access token is missing in response"));
  EXPECT_TRUE(log.Contains("[Session] RegisterPlayer() failed with Player's JSON payload is empty"));
}

TEST_F(SessionTest, IdentityMembersAreReadLeniently) {
  auto answer = IdentityAnswer();
  // A negative session id does not fail the login; it is read as 0.
  answer["sessionId"] = -3;
  // A fraction and a list are not supported as parameter values. Each is logged and left out, and
  // the rest of the list is still read, which leaves "ok" as the one value.
  answer["sdkConfiguration"]["parameters"] =
      Json::array({Json{{"key", "ratio"}, {"value", 0.5}}, Json{{"key", "list"}, {"value", Json::array({1})}},
                   Json{{"key", "ok"}, {"value", false}}});
  answer["timeSeconds"] = 1800000000;
  answer["timeSignature"] = Sign(kClientSecret, "1800000001");  // signs another time
  auto session = NewSession();
  LogIn(session, answer);
  EXPECT_EQ(session->GetSessionId(), 0u);
  EXPECT_EQ(session->GetRemoteConfig().Values().size(), 1u);
  EXPECT_TRUE(log.Contains(R"([Session] Unsupported parameter: {"key":"ratio","value":0.5})"));
  EXPECT_TRUE(log.Contains(R"([Session] Unsupported parameter: {"key":"list","value":[1]})"));
  // The login succeeds although the time signature does not match; the time is dropped and stays
  // at 0.
  EXPECT_EQ(Session::GetTime(), 0);
}

TEST_F(SessionTest, HugeLifetimesAndServerTimesSaturateInsteadOfOverflowing) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // Adding the current time to this lifetime would pass the largest 64-bit value, and signed
  // overflow is undefined in C++. The expiry must stop at the maximum, which also keeps the token
  // from looking expired.
  auto answer = IdentityAnswer("access-1", "refresh-1", kMax);
  answer["timeSeconds"] = kMax;
  answer["timeSignature"] = Sign(kClientSecret, std::to_string(kMax));
  auto session = NewSession();
  LogIn(session, answer);
  EXPECT_EQ(session->GetAccessToken().ExpiresAt, kMax);
  EXPECT_FALSE(session->GetAccessToken().IsExpired());
  // Lets the clock move past the moment the time was set, so that adding the elapsed time has to
  // saturate too.
  engine.Step();
  // Seconds become milliseconds by a factor of 1000, which this value cannot take, so the result
  // stays at the maximum.
  EXPECT_EQ(Session::GetTimeMillis(), kMax);
}

TEST_F(SessionTest, ASecondIdentityRequestFailsThroughTheQueueAfterTheCallReturns) {
  auto session = NewSession();
  LogIn(session);
  std::vector<Code> codes;
  session->RegisterPlayer([] { ADD_FAILURE(); }, [&](Code code) { codes.push_back(code); });
  session->Restore("refresh-1", [] { ADD_FAILURE(); }, [&](Code code) { codes.push_back(code); });
  // Callers may rely on their callback not running inside the call that passed it. Both refusals
  // wait in the queue, and the next frame delivers them together.
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(MainThreadQueue::Pending(), 2u);
  Frame();
  EXPECT_EQ(codes, (std::vector<Code>{Code::ErrorSessionAlreadyInitialized, Code::ErrorSessionAlreadyInitialized}));
  // The one request is that of LogIn; the refused registration never got as far as the transport.
  EXPECT_EQ(transport->RequestsTo("POST", kRegisterPath).size(), 1u);
}

TEST_F(SessionTest, RestoreWithoutAStoredTokenFailsWithOtherReasonAndLeavesTheSessionUsable) {
  auto session = NewSession();
  std::optional<Code> code;
  session->Restore([] { ADD_FAILURE(); }, [&](Code failure) { code = failure; });
  // Even a failure known at once, without any network use, is reported in a later frame.
  EXPECT_FALSE(code.has_value());
  Frame();
  EXPECT_EQ(code, Code::ErrorOtherReason);
  EXPECT_TRUE(log.Contains("[Session] Unable to restore player: refresh token is null or empty"));
  EXPECT_TRUE(transport->Requests().empty());
  // The failed attempt must not leave the session marked as busy or initialized, or this login
  // would be refused.
  LogIn(session);
}

TEST_F(SessionTest, RestoreSendsTheStoredTokenAndReportsItsFailures) {
  // Restore without a token argument takes the token from the registry, so it is put there first.
  Registry::SetString("session", "refreshToken", "stored-token");
  struct Case {
    ScriptedTransport::Answer answer;
    Code code;
  };
  // An unreadable body with status 200 gives ErrorInvalidParameters here, while the player queries
  // further down report ErrorOtherReason for the same kind of answer.
  const std::vector<Case> cases = {
      {ScriptedTransport::Reply(500, "{}"), Code::ErrorOtherReason},
      {ScriptedTransport::Reply(200, "{not json"), Code::ErrorInvalidParameters},
      {ScriptedTransport::Reply(460, R"({"bannedUntil":0})"), Code::ErrorBanned},
      {ScriptedTransport::NoAnswer(), Code::ErrorNetworkFailure},
  };
  for (const auto& c : cases) {
    auto session = NewSession();
    transport->ScriptOnce("POST", kRefreshPath, c.answer);
    std::optional<Code> code;
    session->Restore([] { ADD_FAILURE(); }, [&](Code failure) { code = failure; });
    Frame();
    EXPECT_EQ(code, c.code);
    // A failed restore keeps the token for the next try.
    EXPECT_EQ(Registry::GetString("session", "refreshToken"), "stored-token");
  }
  const auto requests = transport->RequestsTo("POST", kRefreshPath);
  // One request for each case: a failed restore is not repeated by the session itself.
  ASSERT_EQ(requests.size(), cases.size());
  EXPECT_EQ(BodyOf(requests[0])["refreshToken"], "stored-token");

  auto session = NewSession();
  transport->ScriptOnce("POST", kRefreshPath,
                        ScriptedTransport::Reply(200, IdentityAnswer("access-2", "refresh-2").dump()));
  bool restored = false;
  session->Restore([&] { restored = true; }, [](Code) { ADD_FAILURE(); });
  Frame();
  EXPECT_TRUE(restored);
  // A successful restore replaces the stored token with the one from the answer, so the next
  // restore sends "refresh-2".
  EXPECT_EQ(Registry::GetString("session", "refreshToken"), "refresh-2");
}

TEST_F(SessionTest, LoginSendsTheNetworkAndRefusesAnUnnamedOne) {
  auto session = NewSession();
  transport->ScriptOnce("POST", kLoginPath, ScriptedTransport::Reply(200, IdentityAnswer().dump()));
  bool done = false;
  // The provider goes out by its network name, here "google", together with the credentials.
  session->Login({NetworkProvider::ProviderGoogle, "google-token"}, [&] { done = true; }, [](Code) { ADD_FAILURE(); });
  Frame();
  EXPECT_TRUE(done);
  const auto requests = transport->RequestsTo("POST", kLoginPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(BodyOf(requests[0])["network"], (Json{{"type", "google"}, {"credentials", "google-token"}}));
  // The refusal is thrown by the call itself instead of reaching the error callback. A new session
  // is used because the first one is already logged in.
  EXPECT_THROW(NewSession()->Login({NetworkProvider::ProviderGameserver, "x"}, [] {}, [](Code) {}),
               engine::ArgumentException);
}

// An authenticated request of an SDK service, driven to its end.
struct Sent {
  bool done = false;
  engine::net::HttpResult result;
  std::exception_ptr error;
};

// The session is taken by value, so the coroutine keeps it alive while it waits. `sent` is only a
// reference and must outlive the coroutine, so tests run enough frames for it to finish before
// they return.
engine::Task<> SendConfig(std::shared_ptr<Session> session, Sent& sent) {
  SdkRequest request;
  request.Service = "configmaster";
  request.Version = "1";
  request.Endpoint = "config";
  // Even an empty object counts as a body, which makes this a POST and lets it match the scripted
  // path.
  request.Body = Json::object();
  try {
    auto send = session->SendAuthenticatedAsync(std::move(request));
    sent.result = co_await send;
  } catch (...) {
    // Callers start this with Forget and do not await it, so an error has to be carried back
    // through `sent`.
    sent.error = std::current_exception();
  }
  // Set after success and failure alike; tests assert it first, because the other members mean
  // nothing until then.
  sent.done = true;
}

// Must equal what SdkRequest builds from the parts in SendConfig and the fixture's client id, or
// the scripted answers would not be found.
constexpr const char* kConfigPath = "/configmaster/1/apps/dunmere-test/config";

TEST_F(SessionTest, AnExpiredTokenIsRenewedBeforeTheRequestIsSent) {
  auto session = NewSession();
  LogIn(session, IdentityAnswer("access-1", "refresh-1", 1));
  // One second past the expiry.
  engine.RunFor(2.0);
  // Drops the login request, so that index 0 below is the renewal.
  transport->ClearRequests();
  transport->ScriptOnce("POST", kRefreshPath, ScriptedTransport::Reply(200, IdentityAnswer("access-2").dump()));
  transport->Script("POST", kConfigPath, ScriptedTransport::Reply(200, "{}"));
  Sent sent;
  SendConfig(session, sent).Forget();
  Frame();  // the renewal's answer
  Frame();  // the request's answer
  ASSERT_TRUE(sent.done);
  EXPECT_EQ(sent.error, nullptr);
  const auto& requests = transport->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].url, std::string(kServerUrl) + kRefreshPath);
  EXPECT_EQ(BodyOf(requests[0])["refreshToken"], "refresh-1");
  EXPECT_EQ(requests[1].url, std::string(kServerUrl) + kConfigPath);
  // The header is filled in after the renewal, so the request goes out with the new token and not
  // with the one that was valid when it was made.
  EXPECT_EQ(engine::net::FindHeader(requests[1].headers, "Maltra-Access-Token"), "access-2");
  EXPECT_EQ(engine::net::FindHeader(requests[1].headers, "Maltra-App-Env"), session->GetEncodedAppEnv());
  // The renewal keeps the refresh token the session already had.
  EXPECT_EQ(session->GetRefreshToken(), "refresh-1");
}

TEST_F(SessionTest, A401IsFollowedByOneRenewalAndOneResendWhoseAnswerIsFinal) {
  auto session = NewSession();
  LogIn(session);
  transport->ClearRequests();
  // Script is used instead of ScriptOnce because the path is asked twice and both answers must be
  // 401.
  transport->Script("POST", kConfigPath, ScriptedTransport::Reply(401, R"({"message":"Invalid access token"})"));
  transport->Script("POST", kRefreshPath, ScriptedTransport::Reply(200, IdentityAnswer("access-2").dump()));
  Sent sent;
  SendConfig(session, sent).Forget();
  // Three round trips are needed; the frames left over would let a second renewal or a third send
  // show up in the request count.
  engine.RunFrames(5);
  ASSERT_TRUE(sent.done);
  EXPECT_EQ(sent.error, nullptr);
  // The second 401 is handed back as an ordinary result, not as an error, and starts no further
  // renewal. This is what keeps a token the server goes on refusing from causing an endless loop.
  EXPECT_EQ(sent.result.response.status, 401);
  const auto& requests = transport->Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].url, std::string(kServerUrl) + kConfigPath);
  EXPECT_EQ(requests[1].url, std::string(kServerUrl) + kRefreshPath);
  EXPECT_EQ(requests[2].url, std::string(kServerUrl) + kConfigPath);
  EXPECT_EQ(engine::net::FindHeader(requests[0].headers, "Maltra-Access-Token"), "access-1");
  EXPECT_EQ(engine::net::FindHeader(requests[2].headers, "Maltra-Access-Token"), "access-2");
}

TEST_F(SessionTest, UpdateAccessTokenReportsEachKindOfFailure) {
  struct Case {
    ScriptedTransport::Answer answer;
    Code code;
  };
  // The middle case is valid JSON but not an object, so there is no identity to read from it.
  const std::vector<Case> cases = {
      {ScriptedTransport::Reply(404, R"({"message":"Player not found"})"), Code::ErrorPlayerNotFound},
      {ScriptedTransport::Reply(200, "[]"), Code::ErrorOtherReason},
      {ScriptedTransport::NoAnswer(), Code::ErrorNetworkFailure},
  };
  auto session = NewSession();
  std::optional<Code> code;
  session->UpdateAccessToken([](const AccessToken&) { ADD_FAILURE(); }, [&](Code failure) { code = failure; });
  EXPECT_FALSE(code.has_value());
  Frame();
  EXPECT_EQ(code, Code::ErrorOtherReason);  // not logged in: no refresh token
  LogIn(session);
  // The same session serves all cases and the success after them, so a failed renewal must leave
  // it logged in and still able to renew.
  for (const auto& c : cases) {
    code.reset();
    transport->ScriptOnce("POST", kRefreshPath, c.answer);
    session->UpdateAccessToken([](const AccessToken&) { ADD_FAILURE(); }, [&](Code failure) { code = failure; });
    engine.RunFrames(2);
    EXPECT_EQ(code, c.code);
  }
  transport->ScriptOnce("POST", kRefreshPath, ScriptedTransport::Reply(200, IdentityAnswer("access-3").dump()));
  std::optional<AccessToken> token;
  session->UpdateAccessToken([&](const AccessToken& t) { token = t; }, [](Code) { ADD_FAILURE(); });
  engine.RunFrames(2);
  ASSERT_TRUE(token.has_value());
  EXPECT_EQ(token->Token, "access-3");
}

TEST_F(SessionTest, WithAnAttachCallbackATokenUpdateWaitsForTheNextAttach) {
  auto session = NewSession();
  // Attach is refused until an attach callback has been set.
  EXPECT_THROW(session->Attach(IdentityAnswer().dump()), engine::InvalidOperationException);
  int asked = 0;
  session->SetAttachRequestedCallback([&] { ++asked; });
  std::vector<std::string> tokens;
  session->UpdateAccessToken([&](const AccessToken& token) { tokens.push_back(token.Token); },
                             [](Code code) { ADD_FAILURE() << Session::ToString(code); });
  session->UpdateAccessToken([&](const AccessToken& token) { tokens.push_back(token.Token); },
                             [](Code code) { ADD_FAILURE() << Session::ToString(code); });
  engine.RunFrames(3);
  // The callback is asked once for each update, even though the two are waiting at the same time.
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(tokens.empty());
  // A text that cannot be parsed throws and leaves the waiting updates in place; the valid attach
  // that follows still completes both.
  EXPECT_THROW(session->Attach("{not json"), engine::InvalidOperationException);
  session->Attach(IdentityAnswer("attached-token").dump());
  EXPECT_EQ(session->Status(), Session::InitializationStatus::Initialized);
  Frame();
  EXPECT_EQ(tokens, (std::vector<std::string>{"attached-token", "attached-token"}));
  // With an attach callback set, the token comes from the attached identity and the session sends
  // nothing itself.
  EXPECT_TRUE(transport->Requests().empty());
}

// The player queries are authenticated requests: each answer reaches one of the two callbacks.
TEST_F(SessionTest, PlayerQueriesReportTheirAnswerOrTheirFailureOnce) {
  constexpr const char* kCheckPath = "/session/1/apps/dunmere-test/networks/check";
  // A case with both members empty expects success without a player: 404 means that nobody was
  // found and goes to the success callback with no id, not to the failure callback.
  const struct {
    ScriptedTransport::Answer answer;
    std::optional<std::string> found;  // success with this
    std::optional<Code> failure;       // or failure with this
  } cases[] = {
      {ScriptedTransport::Reply(200, R"({"playerId":"p-2"})"), std::string("p-2"), std::nullopt},
      {ScriptedTransport::Reply(404, ""), std::nullopt, std::nullopt},
      {ScriptedTransport::Reply(200, "not json"), std::nullopt, Code::ErrorOtherReason},
      {ScriptedTransport::Reply(500, "{}"), std::nullopt, Code::ErrorOtherReason},
      {ScriptedTransport::NoAnswer("refused"), std::nullopt, Code::ErrorNetworkFailure},
  };
  auto session = NewSession();
  LogIn(session);
  for (const auto& c : cases) {
    transport->ScriptOnce("POST", kCheckPath, c.answer);
    // Counted in both callbacks, so a value of 1 rules out silence as well as a success followed
    // by a failure.
    int calls = 0;
    std::optional<std::string> found;
    std::optional<Code> failure;
    session->FindPlayer({NetworkProvider::ProviderGoogle, "google-token"},
                        [&](const std::optional<std::string>& id) {
                          ++calls;
                          found = id;
                        },
                        [&](Code code) {
                          ++calls;
                          failure = code;
                        });
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(failure, c.failure);
  }

  transport->ScriptOnce("POST", "/session/1/apps/dunmere-test/players/query",
                        ScriptedTransport::Reply(200, R"({"players":[{"playerId":"p-3","data":{"public":{"name":"Bo"}}}]})"));
  std::map<std::string, OtherPlayer> players;
  session->FindPlayers(PlayerSearchType::Id, {"p-3"}, [&](const auto& found) { players = found; },
                       [](Code code) { ADD_FAILURE() << Session::ToString(code); });
  Frame();
  Frame();
  // Asserted before the lookup below, because operator[] on a map would insert an empty player for
  // a missing id.
  ASSERT_EQ(players.count("p-3"), 1u);
  EXPECT_EQ(players["p-3"].PublicData["name"], "Bo");
}

TEST_F(SessionTest, HeadersCarryTheTokenOnlyWhenThereIsOne) {
  auto session = NewSession();
  EXPECT_EQ(session->GetRequestHeaders(), (std::vector<std::string>{"Maltra-App-Env: " + session->GetEncodedAppEnv()}));
  LogIn(session);
  // The lists are compared in order: the token's header comes first and the environment follows.
  EXPECT_EQ(session->GetRequestHeaders(), (std::vector<std::string>{"Maltra-Access-Token: access-1",
                                                                    "Maltra-App-Env: " + session->GetEncodedAppEnv()}));
}

TEST_F(SessionTest, ADisposedSessionThrowsAndDropsItsRunningRequest) {
  auto session = NewSession();
  // Holding the answer keeps the request running, so that Dispose happens between sending and
  // answering.
  transport->Hold("POST", kRegisterPath);
  int calls = 0;
  session->RegisterPlayer([&] { ++calls; }, [&](Code) { ++calls; });
  session->Dispose();
  EXPECT_FALSE(session->IsAlive());
  // The answer arrives after disposal, and neither callback may run, since its owner may have gone
  // with the session.
  transport->ReleaseAll();
  engine.RunFrames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_THROW(session->RegisterPlayer([] {}, [](Code) {}), engine::ObjectDisposedException);
  EXPECT_THROW(session->GetCurrentPlayer(), engine::ObjectDisposedException);
  EXPECT_THROW(session->UpdateAccessToken([](const AccessToken&) {}, [](Code) {}), engine::ObjectDisposedException);
  // A new session is needed here; the disposed one would throw ObjectDisposedException before the
  // null callback could be the cause.
  EXPECT_THROW(NewSession()->RegisterPlayer(nullptr, [](Code) {}), engine::ArgumentNullException);
}

TEST_F(SessionTest, ProfileFieldsAreOneJsonObject) {
  auto session = NewSession();
  EXPECT_EQ(session->GetProfileFieldsAsJsonString(), "{}");
  session->SetProfileField("level", 3);
  session->SetProfileField("name", "Ada");
  EXPECT_EQ(session->GetProfileFieldsAsJsonString(), R"({"level":3,"name":"Ada"})");
  // The whole set is replaced, not merged: "level" and "name" are gone afterwards.
  session->SetProfileFields({{"only", true}});
  EXPECT_EQ(session->GetProfileFieldsAsJsonString(), R"({"only":true})");
  session->ClearProfileFields();
  // With no fields the text is an empty object and not an empty string, so it can be parsed in
  // every state shown here.
  EXPECT_EQ(session->GetProfileFieldsAsJsonString(), "{}");
}

TEST_F(SessionTest, TheEnvironmentTextsNameTheAppAndTheDevice) {
  auto parameters = TestParameters();
  Json env;
  ASSERT_TRUE(engine::TryParseJson(Session::GetEnvironment(parameters), env));
  const Json app = env["app"];
  EXPECT_EQ(app["appId"], kClientId);
  EXPECT_EQ(app["version"], "1.2.3");
  EXPECT_EQ(app["distributionChannel"], "GooglePlay");
  EXPECT_EQ(app["pylonSdkVersion"], "6.31.2.0");
  // The environment must carry the same ids that DeviceIds hands out, so that they agree with the
  // ones kept in the registry.
  EXPECT_EQ(app["installationId"], DeviceIds::InstallationId());
  EXPECT_EQ(app["buildId"], "Android");
  EXPECT_FALSE(app.contains("definition"));
  const Json device = env["device"];
  EXPECT_EQ(device["id"], DeviceIds::DeviceIdentifier());
  EXPECT_EQ(device["locale"], "en-US");
  EXPECT_EQ(device["utcOffset"], 0);
  EXPECT_EQ(device["os"], "Android");

  parameters.Locale = "de-DE";
  parameters.Definition = "full";
  // With an empty build id the member is left out, which is why "buildId" is missing from the keys
  // below; the session made later has one and shows it.
  parameters.BuildId.clear();
  // GetAppEnvironment throws while the SDK is not initialized, and no session has been created yet
  // in this test.
  Application::Initialize();
  Json appEnv;
  ASSERT_TRUE(engine::TryParseJson(Session::GetAppEnvironment(parameters), appEnv));
  std::vector<std::string> keys;
  // The JSON type keeps members in the order they were written, so this list checks their order as
  // well as their names.
  for (const auto& [key, value] : appEnv.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"deviceType", "clientVersion", "os", "osVersion", "distChannel", "locale",
                                            "utcOffsetInSeconds", "installationId", "definition"}));
  EXPECT_EQ(appEnv["locale"], "de-DE");

  auto session = Session::Create(TestParameters());
  ASSERT_TRUE(engine::TryParseJson(engine::crypto::Base64Decode(session->GetEncodedAppEnv()).value_or(""), appEnv));
  EXPECT_EQ(appEnv["buildId"], "Android");
}

TEST(SessionWithoutTheSdkTest, TheAppEnvironmentNeedsTheSdkInitialized) {
  // A bare engine without the fixture, and no call that would initialize the SDK.
  engine::Engine engine;
  try {
    (void)Session::GetAppEnvironment(TestParameters());
    ADD_FAILURE() << "no error";
  } catch (const engine::InvalidOperationException& error) {
    EXPECT_EQ(error.Message(), "Initialize the SDK first!");
  }
}

TEST_F(SessionTest, NoSecretOrTokenReachesTheLog) {
  auto session = NewSession();
  // Every path that logs: failures, a renewal after 401, an unreadable answer.
  transport->ScriptOnce("POST", kRegisterPath, ScriptedTransport::Reply(200, "{broken"));
  session->RegisterPlayer([] {}, [](Code) {});
  Frame();
  session = NewSession();
  LogIn(session, IdentityAnswer("secret-access-token", "secret-refresh-token"));
  // The 401 forces a renewal and the 500 makes it fail, so the send ends with an error and both
  // failures pass through the code that logs.
  transport->Script("POST", kConfigPath, ScriptedTransport::Reply(401, "{}"));
  transport->Script("POST", kRefreshPath, ScriptedTransport::Reply(500, "{}"));
  Sent sent;
  SendConfig(session, sent).Forget();
  engine.RunFrames(4);
  ASSERT_TRUE(sent.done);
  EXPECT_NE(sent.error, nullptr);
  // Without any lines the loop below would pass having checked nothing.
  ASSERT_FALSE(log.Lines().empty());
  const std::string key = TestRegistryKey();
  for (const auto& line : log.Lines()) {
    // The registry key is searched for both as raw bytes and in its Base64 form, since either
    // would give it away.
    for (const std::string& secret : {std::string(kClientSecret), std::string("secret-access-token"),
                                     std::string("secret-refresh-token"), key,
                                     engine::crypto::Base64Encode(key)}) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
  }
}

}  // namespace session_test
}  // namespace Pylon::testing
