// The signed-in request runner: when it starts a login, what it waits for, and which outcomes
// reach the caller for each kind of request.
#include "framework/backend/ServerRequestHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "framework/backend/pylon/DateTimeLimits.h"
#include "framework/core/config/DebugAdapter.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::TeskPylon {
namespace {

// A session whose logins the test ends: RetryLogin marks a login in progress until Finish.
class ScriptedLogins : public ISessionProvider {
 public:
  explicit ScriptedLogins(std::shared_ptr<IPylonHandlerProvider> handle) : handle_(std::move(handle)) {}
  // The returned task is complete at once while the login flag stays set, so a runner that waited
  // only for the task would go on too early. Calls made during a running login are counted too but
  // leave the flag alone.
  engine::Task<> RetryLogin(bool, bool) override {
    ++retries;
    if (!handle_->IsLoginInProgress()) handle_->SetIsLoginInProgress(true);
    return engine::Task<>::CompletedTask();
  }
  void Finish(bool loggedIn) {
    // The result is stored before the progress flag is cleared. Code that wakes up when the login
    // ends then already sees whether it succeeded.
    handle_->SetIsLoggedIn(loggedIn);
    handle_->SetIsLoginInProgress(false);
  }
  std::shared_ptr<ISessionAdapter> Get() const override { return nullptr; }
  engine::Task<std::shared_ptr<ISessionAdapter>> GetAsync() override {
    return engine::Task<std::shared_ptr<ISessionAdapter>>::FromResult(nullptr);
  }
  bool IsReady() const override { return handle_->IsLoggedIn(); }
  std::optional<std::string> GetPylonAccountId() const override { return std::nullopt; }
  bool IsPlayerBanned() const override { return false; }
  bool HasInternetReachability() const override { return true; }
  std::int64_t GetBannedUntil() const override { return Pylon::kMinDateTimeUnixMs; }
  void SetIsLoggedIn(bool loggedIn) override { handle_->SetIsLoggedIn(loggedIn); }
  void CreateSession() override {}
  engine::Task<> TryToRestoreSession() override { return engine::Task<>::CompletedTask(); }

  int retries = 0;

 private:
  std::shared_ptr<IPylonHandlerProvider> handle_;
};

class Host : public engine::Behaviour {};

struct Outcome {
  GameRequestError error;
  // The frame count at the time of the callback, which lets a test tell an answer given at once
  // from one that took frames.
  std::int64_t frame;
};

class ServerRequestHandlerTest : public ::testing::Test {
 protected:
  ServerRequestHandlerTest() {
    // The runner gets the session and the handle directly but has only the container for the
    // configuration, so this binding must be in place before a request needs it.
    container.Bind<IAppConfigurationProvider>().FromInstance(configuration);
    runner.Construct(&container, logins, handle);
  }
  /// Starts a request; its outcomes land in `outcomes`.
  void Start(RequestType type) {
    auto request = std::make_shared<RequestPublicPlayerProgress>("p1");
    // The response is filled before the run, and the handler checks the name on every outcome. The
    // request's own response must therefore reach the handler with errors as well as with
    // successes.
    request->Response.PlayerName = "Ann";
    std::function<void(GameRequestError, PlayerPublicStateResponse)> handler =
        [this](GameRequestError error, PlayerPublicStateResponse response) {
          EXPECT_EQ(response.PlayerName, "Ann");
          outcomes.push_back({error, engine.GetClock().frameCount});
        };
    // The routine runs up to its first wait inside this call. That is why a logged-in request can
    // have its outcome before any frame is run.
    host.StartRoutine(runner.Run<PlayerPublicStateResponse>(request, handler, type, 10));
  }
  std::vector<GameRequestError> Errors() const {
    std::vector<GameRequestError> out;
    for (const auto& o : outcomes) out.push_back(o.error);
    return out;
  }

  // Members are built in the order they are declared, and later ones use earlier ones: the handle
  // takes the container, and the scripted logins take the handle. Keep that order when adding or
  // moving a member.
  engine::Engine engine;
  testing::TeskLogCapture log;
  engine::di::Container container;
  std::shared_ptr<PylonHandler> handle = std::make_shared<PylonHandler>(container, std::make_shared<DebugAdapter>(nullptr));
  std::shared_ptr<ScriptedLogins> logins = std::make_shared<ScriptedLogins>(handle);
  std::shared_ptr<PylonAppConfiguration> configuration = std::make_shared<PylonAppConfiguration>();
  ServerRequestHandler runner;
  Host& host = engine::GameObject::Create("Host").AddComponent<Host>();
  std::vector<Outcome> outcomes;
};

TEST_F(ServerRequestHandlerTest, LoggedInAnswersAtOnceWithoutLookingAtTheConfiguration) {
  // The configuration is never given a value in this test. One outcome in frame 0 therefore shows
  // that an existing login is enough, with no wait for a configuration.
  handle->SetIsLoggedIn(true);
  Start(RequestType::Mandatory);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].error, GameRequestError::NoError);
  EXPECT_EQ(outcomes[0].frame, 0);
  EXPECT_EQ(logins->retries, 0);
  EXPECT_EQ(log.MessagesTagged("ServerRequestHandler"),
            (std::vector<std::string>{"[ServerRequestHandler] Start ServerRequest to: player/p1/public, override Url: "}));
}

TEST_F(ServerRequestHandlerTest, ALoginInProgressIsAwaitedNotRepeated) {
  // The flag is set before the request starts, so the runner finds a login it did not begin. It
  // must wait through the three frames without adding a retry, then answer within one frame of the
  // login's end.
  handle->SetIsLoginInProgress(true);
  configuration->SetConfiguration(engine::ordered_json::object(), AppConfigStatus::Fetched);
  Start(RequestType::Optional);
  engine.RunFrames(3);
  EXPECT_TRUE(outcomes.empty());
  logins->Finish(true);
  engine.RunFrames(1);
  EXPECT_EQ(Errors(), (std::vector<GameRequestError>{GameRequestError::NoError}));
  EXPECT_EQ(logins->retries, 0);
}

TEST_F(ServerRequestHandlerTest, EachKindOfRequestAgainstEachLoginOutcome) {
  struct Case {
    RequestType type;
    bool loggedIn;
    AppConfigStatus status;
    std::vector<GameRequestError> first;  // after the first login ends
    int retries;                          // logins started by then
  };
  using E = GameRequestError;
  // A request of an optional kind reports PylonError once the login fails or the configuration is
  // only Cached. The other two kinds report nothing in those cases and try again. In the
  // WalletOptional row the login succeeds, yet the Cached status still leads to a second login,
  // which is why its count is 2.
  const Case cases[] = {
      {RequestType::Optional, false, AppConfigStatus::Fetched, {E::PylonError}, 1},
      {RequestType::WalletOptional, true, AppConfigStatus::Cached, {E::PylonError}, 2},
      {RequestType::Optional, true, AppConfigStatus::Fetched, {E::NoError}, 1},
      {RequestType::Mandatory, false, AppConfigStatus::Fetched, {}, 2},
      {RequestType::Wallet, true, AppConfigStatus::Cached, {}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    outcomes.clear();
    logins->retries = 0;
    // All rows share one fixture, so outcomes, the retry count and both login flags are reset
    // first. A row that ended with a second login running would otherwise leave its progress flag
    // set for the next one.
    handle->SetIsLoggedIn(false);
    handle->SetIsLoginInProgress(false);
    configuration->SetConfiguration(engine::ordered_json::object(), c.status);
    Start(c.type);
    engine.RunFrames(2);
    logins->Finish(c.loggedIn);
    engine.RunFrames(2);
    EXPECT_EQ(Errors(), c.first);
    EXPECT_EQ(logins->retries, c.retries);
    // A mandatory request repeats until the login and the fetch succeed.
    if (c.first.empty()) {
      // The second login succeeds and the status becomes Fetched before any frame runs, so the
      // next check finds both in place. This also ends the routine; if it kept repeating, its
      // outcome could land in the list of a later row.
      logins->Finish(true);
      configuration->SetConfiguration(engine::ordered_json::object(), AppConfigStatus::Fetched);
      engine.RunFrames(3);
      EXPECT_EQ(Errors(), (std::vector<GameRequestError>{E::NoError}));
    }
  }
}

TEST_F(ServerRequestHandlerTest, TheConfigurationIsAwaitedWhileItHasNoStatus) {
  // The login ends before the frames run, so the missing status is the only thing left to wait
  // for. Five frames without an outcome show that None is treated as "not known yet", not as a
  // failure.
  configuration->SetConfiguration(std::nullopt, AppConfigStatus::None);
  Start(RequestType::Optional);
  logins->Finish(true);
  engine.RunFrames(5);
  EXPECT_TRUE(outcomes.empty());
  configuration->SetConfiguration(engine::ordered_json::object(), AppConfigStatus::Fetched);
  engine.RunFrames(1);
  EXPECT_EQ(Errors(), (std::vector<GameRequestError>{GameRequestError::NoError}));
}

TEST(RequestPublicPlayerProgressTest, PathAndMethod) {
  RequestPublicPlayerProgress request("abc");
  EXPECT_EQ(request.Url, "player/abc/public");
  EXPECT_EQ(request.Type, HttpRequestType::GET);
  request.SetErrorCode(GameRequestError::TimeoutError, "late");
  EXPECT_EQ(request.ErrorCode, GameRequestError::TimeoutError);
  EXPECT_EQ(request.ErrorMessage, "late");
}

}  // namespace
}  // namespace Corvane::Framework::TeskPylon
