/*
 * Checks the wrapper around a backend session: which calls hand out new objects over shared state,
 * how awaitable calls deliver results and failures, how environment settings become session
 * parameters, and how long a session lives. The fixture wraps a new session for each test, so no
 * login carries over. Backend answers are scripted first and are delivered only when a frame runs,
 * so the order is script, call, frame, then check. The parameter tests need no traffic but do
 * change process-wide settings such as the server address and the platform.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Screen.h"
#include "framework/backend/IdentitySessionParametersFactory.h"
#include "framework/backend/PlayerAdapter.h"
#include "framework/backend/PylonException.h"
#include "framework/backend/SessionAdapter.h"
#include "framework/backend/SessionAdapterFactory.h"
#include "tests/framework/backend/pylon/PylonFixture.h"

namespace Corvane::Framework::TeskPylon {
namespace session_adapter_test {

using Pylon::testing::IdentityAnswer;
using Code = Pylon::Session::ErrorCode;

class SessionAdapterTest : public Pylon::testing::PylonFixture {
 protected:
  std::shared_ptr<SessionAdapter> adapter = std::make_shared<SessionAdapter>(NewSession());
};

TEST_F(SessionAdapterTest, EachCurrentPlayerCallGivesANewAdapterOverTheSamePlayer) {
  // The login runs on the wrapped session, not through the wrapper. The wrapper sees its effect
  // because both refer to the same session.
  LogIn(adapter->GetAdapter());
  auto first = std::dynamic_pointer_cast<PlayerAdapter>(adapter->GetCurrentPlayer());
  auto second = std::dynamic_pointer_cast<PlayerAdapter>(adapter->GetCurrentPlayer());
  ASSERT_TRUE(first && second);
  // Comparing two results of GetCurrentPlayer by pointer says nothing about the player. The SDK
  // player behind them is the shared object and the one to compare.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->SdkPlayer(), second->SdkPlayer());
  EXPECT_EQ(first->GetPlayerId(), adapter->GetAccountId());
}

TEST_F(SessionAdapterTest, AwaitableFormsCompleteWithTheResultOrFailWithTheCode) {
  transport->ScriptOnce("POST", Pylon::testing::kRegisterPath,
                        engine::net::ScriptedTransport::Reply(200, IdentityAnswer().dump()));
  auto registered = adapter->RegisterPlayerAsync();
  EXPECT_FALSE(registered.IsCompleted());
  Frame();
  ASSERT_TRUE(registered.IsCompleted());

  // No answer is scripted for the second registration, because a session that is already set up
  // refuses it with its own error code.
  auto again = adapter->RegisterPlayerAsync();
  Frame();
  ASSERT_TRUE(again.IsCompleted());
  // The failure is kept in the task and thrown by Result(). Catching it by hand lets the test read
  // the code and the message, while EXPECT_THROW would check only the type.
  try {
    (void)again.Result();
    ADD_FAILURE() << "no error";
  } catch (const PylonException<Code>& error) {
    EXPECT_EQ(error.ErrorCode(), Code::ErrorSessionAlreadyInitialized);
    EXPECT_EQ(error.Message(), "ErrorSessionAlreadyInitialized");
  }

  // A 404 from the network check means that no player is linked. It becomes an empty optional, not
  // an exception like the failed registration above.
  transport->ScriptOnce("POST", "/session/1/apps/dunmere-test/networks/check",
                        engine::net::ScriptedTransport::Reply(404, "{}"));
  auto found = adapter->FindPlayerAsync({Pylon::NetworkProvider::ProviderFacebook, "fb"});
  Frame();
  ASSERT_TRUE(found.IsCompleted());
  EXPECT_EQ(found.Result(), std::nullopt);
}

TEST_F(SessionAdapterTest, ParametersComeFromTheEnvironmentRecord) {
  IdentitySessionParametersFactory factory;
  const auto none = factory.Create(std::nullopt);
  EXPECT_EQ(none.ClientId, "");
  EXPECT_EQ(none.ClientSecret, "");
  EXPECT_EQ(none.BuildId, "Android");
  EXPECT_EQ(none.ServerUrl, Pylon::SdkSettings::kDefaultServerUrl);
  EXPECT_EQ(none.Locale, "");
  EXPECT_EQ(none.Definition, "");

  // The factory already exists when the address changes, and the next Create still uses the new
  // one. The setting is thus read on each Create, not when the factory is built.
  Pylon::SdkSettings::SetServerUrl("http://127.0.0.1:9");
  const auto some = factory.Create(SerializableEnvironmentInfo("dev", "app-id", "app-secret"));
  EXPECT_EQ(some.ClientId, "app-id");
  EXPECT_EQ(some.ClientSecret, "app-secret");
  EXPECT_EQ(some.ServerUrl, "http://127.0.0.1:9");
  EXPECT_EQ(some.ClientVersion, engine::Application::version());

  const std::vector<std::pair<engine::RuntimePlatform, std::string>> channels = {
      {engine::RuntimePlatform::Android, "GooglePlay"},   {engine::RuntimePlatform::IPhonePlayer, "Apple"},
      {engine::RuntimePlatform::OSXPlayer, "Steam"},      {engine::RuntimePlatform::WindowsPlayer, "Steam"},
      {engine::RuntimePlatform::LinuxPlayer, "Maltra"},   {engine::RuntimePlatform::WebGLPlayer, "Maltra"},
  };
  for (const auto& [platform, channel] : channels) {
    // The channel is worked out from the current platform at the time of the call, so the platform
    // must be set before each check. The desktop platforms do not all share one channel.
    engine::Screen::SetPlatform(platform);
    EXPECT_EQ(IdentitySessionParametersFactory::GetDistributionChannel(), channel);
  }
}

TEST_F(SessionAdapterTest, TheFactoryMakesANewSessionEachTimeAndDisposingTheAdapterEndsIt) {
  SessionAdapterFactory factory;
  auto first = factory.Create(SerializableEnvironmentInfo("dev", "app-id", "app-secret"));
  auto second = factory.Create(SerializableEnvironmentInfo("dev", "app-id", "app-secret"));
  EXPECT_NE(first->GetAdapter(), second->GetAdapter());
  EXPECT_EQ(first->GetParams().ClientId, "app-id");
  // A service that holds the first session keeps it alive past the adapter.
  auto held = first->GetAdapter();
  first.reset();
  EXPECT_TRUE(held->IsAlive());
  // Dispose ends the session at once, while dropping the adapter above left the held session
  // alive.
  second->Dispose();
  EXPECT_FALSE(second->IsAlive());
}

}  // namespace session_adapter_test
}  // namespace Corvane::Framework::TeskPylon
