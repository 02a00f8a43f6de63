/*
 * Takes the gateway through start-up, restart and disposal and checks how it passes on pause,
 * focus and played games. A test composes the framework, binds or scripts what it needs, calls
 * Start and then acts on the gateway. Much of what is checked is order: of the loading steps on
 * the way up, and of records, services and initializer on the way down. That order is read from
 * the analytics events or from a shared trace, whose entries end in "@" and the frame in which
 * they were made.
 */
#include "framework/core/gateway/TeskFrameworkGateway.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/backend/PylonHandler.h"
#include "framework/core/save/TeskFrameworkData.h"
#include "framework/services/NotificationProvider.h"
#include "tests/support/framework/FrameworkComposition.h"
#include "tests/support/framework/ScriptedAds.h"

namespace Corvane::Framework {
namespace {

using Strings = std::vector<std::string>;

// Leaves Compose and Start to the tests, because several of them bind a witness or script a
// service between the two calls.
class TeskFrameworkGatewayTest : public ::testing::Test, protected testing::FrameworkComposition {};

// Disposes last among the framework services and remembers what the gateway said then.
class WitnessDisposable : public ITeskFrameworkDisposable {
 public:
  // Looks at the gateway, notes the call and throws last, so the record is complete even when the
  // disposal is meant to fail. A gateway or note that was not given is passed over.
  void Dispose() override {
    ++disposed;
    if (auto g = gateway.lock()) readyWhenDisposed = g->IsReady();
    if (note) note("service Dispose");
    if (throws) throw engine::InvalidOperationException("witness failed");
  }
  // Weak, so that the witness, which the container holds, does not keep the gateway alive.
  std::weak_ptr<ITeskFrameworkGateway> gateway;
  std::function<void(const std::string&)> note;
  int disposed = 0;
  // Starts as true, so that a check for false passes only if Dispose ran and found the gateway not
  // ready.
  bool readyWhenDisposed = true;
  bool throws = false;
};

// A configuration record, taken down last among the records; notes each call.
class WitnessRecord : public ITeskDisposable {
 public:
  void BeforeDispose() override { note("record BeforeDispose"); }
  void Dispose() override { note("record Dispose"); }
  // Has to be set before the record is taken down: both calls use it without a check, and calling
  // an empty std::function throws.
  std::function<void(const std::string&)> note;
};

TEST_F(TeskFrameworkGatewayTest, StartsTheFifteenStepsInTheirOrderAndBecomesReady) {
  Compose();
  Start();
  auto gateway = Gateway();
  EXPECT_TRUE(gateway->IsReady());
  const Strings order = {"pylon_init",          "pylon_session",      "pylon_appconfiguration",
                         "force_update",        "tesk_analytics",     "pylon_analytics",
                         "pylon_storage",       "pylon_assets",       "notification_init",
                         "pylon_privacy",       "deeplink_init",      "addon:RatingService",
                         "addon:PylonLiveOpsCalendar", "addon:PlaceholderAdService", "addon:AnalyticsAppWrapper"};
  Strings started;
  for (const auto& event : analytics->EventsNamed("start_loading_step")) {
    // A step starts once in each of two phases. Keeping the PreLoad entries leaves every step in
    // the list once, in the order they started.
    if (event.Parameters.Find("phase")->ToString() == "PreLoad") started.push_back(event.Parameters.Find("step")->ToString());
  }
  EXPECT_EQ(started, order);
  // Fifteen steps, each with one run in each of the two phases.
  EXPECT_EQ(Events("start_loading_step"), 30u);
  EXPECT_EQ(Events("end_loading_step"), 30u);
  EXPECT_EQ(With("Found"), (Strings{"log TeskFrameworkInitialization: Found 15 loading steps@0"}));
  ASSERT_EQ(Events("sdk_loading_event"), 1u);
  EXPECT_EQ(*analytics->EventsNamed("sdk_loading_event")[0].Parameters.Find("steps"), Analytics::AnalyticsValue(15));
  EXPECT_EQ(TeskFrameworkData::SessionCount(), 1);
  // The bundle hands out the bound services.
  EXPECT_EQ(gateway->Services().Ad().get(), container.Resolve<Ads::IAdProvider>().get());
  EXPECT_EQ(gateway->Services().Notification().get(), container.Resolve<Services::INotificationProvider>().get());
}

TEST_F(TeskFrameworkGatewayTest, TheFrameworkServicesAreDisposedInBindingOrder) {
  Compose();
  Start();
  Strings names;
  for (const auto& disposable : container.ResolveAll<ITeskFrameworkDisposable>()) {
    // A disposable has no name to ask for, so it is cast to the initializable interface that has
    // one. A cast of a reference throws std::bad_cast when the object does not offer that
    // interface, so a service without it would fail here.
    names.push_back(dynamic_cast<ITeskFrameworkInitializable&>(*disposable).GetClassName());
  }
  // This order is independent of the start-up: RatingService comes first here, although its step
  // is the twelfth to start.
  EXPECT_EQ(names, (Strings{"RatingService", "NotificationProvider", "PrivacyProvider", "PylonHandler",
                            "PylonAnalyticsService", "PylonLiveOpsCalendar", "PlaceholderAdService",
                            "AnalyticsAppWrapper", "ForceUpdateService"}));
}

// The placeholder service, noting each pause it hears with the ad requests made so far.
class PauseNotingAds : public Ads::PlaceholderAdService {
 public:
  using PlaceholderAdService::PlaceholderAdService;
  // Gives the name of the plain placeholder service, so that the replacement goes by the same name
  // in the framework.
  std::string GetClassName() const override { return "PlaceholderAdService"; }
  void OnApplicationPaused(bool paused) override {
    // The number of requests made so far shows whether the app open ad was asked for before or
    // after this call. The call is not passed on to the base class.
    calls.push_back(fmt::format("OnApplicationPaused({}) after {} requests", paused,
                                testing::AdRequestCalls().size()));
  }
  Strings calls;
};

// The notification service, noting each focus change it hears.
class FocusNotingNotifications : public Services::NotificationProvider {
 public:
  using NotificationProvider::NotificationProvider;
  void OnApplicationFocus(bool hasFocus) override {
    focusChanges.push_back(hasFocus);
    // Passes the change on, so the service behaves as usual while it is being watched.
    NotificationProvider::OnApplicationFocus(hasFocus);
  }
  std::vector<bool> focusChanges;
};

TEST_F(TeskFrameworkGatewayTest, RelaysPauseAndFocusAndAsksForTheAppOpenAdOnlyOnReturn) {
  Compose([](engine::di::Container& c) {
    // Both rebindings name the interfaces of their service together, so that one noting object
    // stands behind them. With an interface left out, calls made through it would reach a
    // different object.
    c.Rebind<Ads::IAdProvider, Ads::IAdServiceInitializer, ITeskFrameworkAddonInitializable, ITeskFrameworkDisposable>()
        .To<PauseNotingAds>()
        .AsSingle();
    c.Rebind<Services::INotificationProvider, Services::INotificationInitializer, ITeskFrameworkDisposable>()
        .To<FocusNotingNotifications>()
        .AsSingle();
  });
  Start();
  auto gateway = Gateway();
  Strings seen;
  gateway->OnPauseChanged() += [&](bool paused) { seen.push_back(paused ? "paused" : "resumed"); };
  gateway->OnFocusChanged() += [&](bool focused) { seen.push_back(focused ? "focus" : "blur"); };
  auto ad = Get<PauseNotingAds, Ads::IAdProvider>();
  auto handler = Get<TeskPylon::PylonHandler, TeskPylon::IPylonHandlerProvider>();
  auto notifications = Get<FocusNotingNotifications, Services::INotificationProvider>();
  // Restarts keep the one relay: each callback still reaches each handler once.
  gateway->Restart();
  // A restart reloads the first scene at the next frame. Stepping once lets that happen before the
  // next restart and before the callbacks below.
  engine.Step();
  gateway->Restart();
  engine.Step();

  engine.SetPaused(true);
  // Checked before the return, to show that going to the background asks for no ad.
  EXPECT_EQ(ad->calls, (Strings{"OnApplicationPaused(true) after 0 requests"}));
  engine.SetPaused(false);
  engine.SetFocused(false);
  engine.SetFocused(true);
  EXPECT_EQ(seen, (Strings{"paused", "resumed", "blur", "focus"}));
  EXPECT_EQ(analytics->PauseCalls(), (std::vector<bool>{true, false}));
  // The ad on return is asked for after the ad service heard of the return.
  EXPECT_EQ(ad->calls, (Strings{"OnApplicationPaused(true) after 0 requests",
                                "OnApplicationPaused(false) after 0 requests"}));
  // One request after a pause, a return, a loss of focus and its return: the return from the pause
  // asks for the ad, and the focus changes add none.
  EXPECT_EQ(testing::AdRequestCalls(), (Strings{"ShowAppOpen(SoftLaunch,soft_launch)"}));
  EXPECT_EQ(handler->PauseChanges(), (std::vector<bool>{true, false}));
  EXPECT_EQ(notifications->focusChanges, (std::vector<bool>{false, true}));
  // The count is still three after two restarts. A relay added by each start would raise it and
  // make the handlers hear every callback more than once.
  EXPECT_EQ(engine::GameObject::Find("TeskFrameworkGatewayHelper")->componentCount(), 3u);
}

TEST_F(TeskFrameworkGatewayTest, TheBackendsRestartRequestRestartsTheFramework) {
  Compose();
  Start();
  auto gateway = Gateway();
  int before = 0;
  gateway->OnBeforeRestart() += [&] { ++before; };
  // The request comes from the backend's handler but has to go through the gateway: its event
  // fires once, the services are disposed once, and a second loading event follows.
  Get<TeskPylon::PylonHandler, TeskPylon::IPylonHandlerProvider>()->RestartFromSplashScreen();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(Events("sdk_loading_event"), 2u);
  EXPECT_EQ(PrivacyService()->DisposeCount(), 1);
  EXPECT_TRUE(gateway->IsReady());
}

TEST_F(TeskFrameworkGatewayTest, APlayedGameCountsTowardsTheInterstitialOnlyWhenAnAdMayShow) {
  Compose();
  Start();
  auto gateway = Gateway();
  auto level = std::make_shared<Analytics::GameEvent>(3, "crime_board");
  // The flag says whether an ad may show. The level's end is reported to analytics either way, so
  // the events go from 1 to 2, while the games counted towards the interstitial go from 0 to 1
  // with the second call.
  gateway->OnGamePlayed(level, false);
  EXPECT_EQ(Ad()->InterstitialConditions().GamesPlayedSinceLastInterstitial(), 0);
  EXPECT_EQ(Events("custom_level_end"), 1u);
  gateway->OnGamePlayed(level, true);
  EXPECT_EQ(Ad()->InterstitialConditions().GamesPlayedSinceLastInterstitial(), 1);
  EXPECT_EQ(Events("custom_level_end"), 2u);
}

TEST_F(TeskFrameworkGatewayTest, RestartDuringTheStartUpCancelsItAndStartsOver) {
  Compose();
  // Stops the privacy step in its Load phase, so that the start-up is still under way when the
  // restart comes. The hold is released near the end, to see whether the old run would go on.
  auto hold = PrivacyService()->Script().HoldNext(InitializationPhase::Load);
  auto service = std::make_shared<WitnessDisposable>();
  auto record = std::make_shared<WitnessRecord>();
  // Both witnesses write to the trace that also takes the log lines and steps, which gives one
  // order over all of them.
  service->note = record->note = [this](const std::string& what) { Note(what); };
  container.Bind<ITeskFrameworkDisposable>().FromInstance(service);
  container.Bind<ITeskDisposable>().FromInstance(record);
  Start();
  auto gateway = Gateway();
  gateway->OnBeforeRestart() += [&] { Note("before restart"); };
  engine.RunFrames(3);
  ASSERT_FALSE(gateway->IsReady());
  // Brings the trace up to date before it is emptied, so that nothing from before the restart
  // turns up among the lines compared below.
  Sync();
  trace.clear();

  gateway->Restart();
  // The records are warned, the gateway's wait ends, the services and records go down, and
  // only then does the initializer's own cancellation end the held run.
  const Strings expected = {
      "before restart@3",
      "record BeforeDispose@3",
      "log TeskFrameworkGateway: Initialization cancelled@3",
      "service Dispose@3",
      "record Dispose@3",
      "end pylon_privacy Load@3",
      "log TeskFrameworkInitialization: pylon_privacy-Load Initialization Duration: 50.001 ms@3",
      "log TeskFrameworkInitialization: Found 15 loading steps@3",
      "start pylon_init PreLoad@3",
  };
  Sync();
  // Compares just the beginning, because the new start-up goes on writing. The minimum keeps the
  // range within a trace that came out too short, so the comparison fails with a readable
  // difference and does not run past the end.
  const Strings head(trace.begin(), trace.begin() + std::min<std::size_t>(trace.size(), expected.size()));
  EXPECT_EQ(head, expected);
  EXPECT_EQ(PrivacyService()->DisposeCount(), 1);
  // The new start-up ran to its end (the stand-ins answer at once); the old one does not go on.
  EXPECT_TRUE(gateway->IsReady());
  // The cancelled start-up has counted its session as well: one for it and one for the start that
  // replaced it.
  EXPECT_EQ(TeskFrameworkData::SessionCount(), 2);
  // Releases the step on which the old run was waiting. Had that run survived, it could now finish
  // and send a second loading event, but the count has to stay at 1.
  hold->TrySetResult();
  engine.RunFrames(5);
  EXPECT_EQ(Events("sdk_loading_event"), 1u);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Boot");
  // A restart while ready only restarts; a second start while ready only warns.
  gateway->Restart();
  EXPECT_EQ(Events("sdk_loading_event"), 2u);
  Sync();
  const auto traced = trace.size();
  dynamic_cast<engine::di::IInitializable&>(*gateway).Initialize();
  // The entry ends in @8: three frames were run before the restart and five after the hold was
  // released.
  EXPECT_EQ(With("already initialized"), (Strings{"log TeskFrameworkGateway: TeskFrameworkGateway already initialized@8"}));
  // Nothing else: no step, no session, no second relay.
  EXPECT_EQ(trace.size(), traced + 1);
  // The restart while ready added the third session; the refused second start added none.
  EXPECT_EQ(TeskFrameworkData::SessionCount(), 3);
  EXPECT_TRUE(gateway->IsReady());
  EXPECT_EQ(engine::GameObject::Find("TeskFrameworkGatewayHelper")->componentCount(), 3u);
}

TEST_F(TeskFrameworkGatewayTest, DisposeTakesAReadyFrameworkDownInItsOrder) {
  Compose();
  auto service = std::make_shared<WitnessDisposable>();
  auto record = std::make_shared<WitnessRecord>();
  container.Bind<ITeskFrameworkDisposable>().FromInstance(service);
  container.Bind<ITeskDisposable>().FromInstance(record);
  Start();
  auto gateway = Gateway();
  // Kept separately, so that the initializer can still be asked for its state once the gateway has
  // been disposed.
  auto initializer = container.Resolve<ITeskFrameworkInitializer>();
  ASSERT_TRUE(gateway->IsReady());
  // Adds the state of gateway and initializer to each note, which shows how far the disposal has
  // come at that moment. The note refers to local variables of the test, so the framework has to
  // go down before the test ends.
  service->note = record->note = [&](const std::string& what) {
    Note(fmt::format("{}: gateway {}, initializer {}", what, gateway->IsReady() ? "ready" : "not ready",
                     initializer->IsReady() ? "ready" : "not ready"));
  };
  Sync();
  trace.clear();

  auto& disposable = dynamic_cast<engine::IDisposable&>(*gateway);
  disposable.Dispose();
  // The gateway is not ready before any service goes down; the initializer is stopped last.
  EXPECT_EQ(With(": gateway"), (Strings{"record BeforeDispose: gateway ready, initializer ready@0",
                                        "service Dispose: gateway not ready, initializer ready@0",
                                        "record Dispose: gateway not ready, initializer ready@0"}));
  // Asked after Dispose has returned, because the three notes above still find the initializer
  // ready.
  EXPECT_FALSE(initializer->IsReady());
  // Nothing was running, so nothing was cancelled.
  EXPECT_TRUE(With("Initialization cancelled").empty());
  // A second disposal has to find nothing left to do: there are still three notes, and the service
  // has gone down once.
  disposable.Dispose();
  EXPECT_EQ(With(": gateway").size(), 3u);
  EXPECT_EQ(service->disposed, 1);
}

TEST_F(TeskFrameworkGatewayTest, AStartUpThatFailsIsReportedAsUnhandledAndLeavesItNotReady) {
  Compose();
  // An ordinary failure, then a service that keeps saying it is disposed: the retry gives up.
  auto privacy = PrivacyService();
  // The scripted failures are used up in the order they are given: one IOException first, then
  // five times ObjectDisposedException.
  privacy->Script().FailNext(InitializationPhase::Load, std::make_exception_ptr(engine::IOException("consent")));
  privacy->Script().FailNext(InitializationPhase::Load,
                             std::make_exception_ptr(engine::ObjectDisposedException("consent layer")), 5);
  Start();
  auto gateway = Gateway();
  // The retries take up engine time. No error has been reported after 18.9 seconds, and one has
  // after 19.1, so the last attempt fails within this gap of 0.2 seconds. A change to the number
  // of retries or to their delays moves that moment.
  engine.RunFor(18.9);
  EXPECT_TRUE(engine.Console().UnhandledErrors().empty());
  engine.RunFor(0.2);
  // Start has returned long before, so there is no caller left to throw to, and the failure shows
  // up among the console's unhandled errors.
  ASSERT_EQ(engine.Console().UnhandledErrors().size(), 1u);
  EXPECT_NE(engine.Console().UnhandledErrors()[0].find("Exceeded maximum retry attempts for pylon_privacy."),
            std::string::npos)
      << engine.Console().UnhandledErrors()[0];
  EXPECT_FALSE(gateway->IsReady());
  // Giving up is not reported as a cancellation, and a start-up that did not reach its end sends
  // no loading event.
  EXPECT_TRUE(With("Initialization cancelled").empty());
  EXPECT_EQ(Events("sdk_loading_event"), 0u);
}

TEST_F(TeskFrameworkGatewayTest, DisposeDuringTheStartUpStopsItForGood) {
  Compose();
  auto hold = PrivacyService()->Script().HoldNext(InitializationPhase::Load);
  auto witness = std::make_shared<WitnessDisposable>();
  container.Bind<ITeskFrameworkDisposable>().FromInstance(witness);
  Start();
  auto gateway = Gateway();
  witness->gateway = gateway;
  engine.RunFrames(2);

  auto& disposable = dynamic_cast<engine::IDisposable&>(*gateway);
  disposable.Dispose();
  EXPECT_FALSE(gateway->IsReady());
  EXPECT_FALSE(witness->readyWhenDisposed);
  // The start-up was still running here, so its cancellation is logged once, unlike in the
  // disposal of a framework that is ready.
  EXPECT_EQ(With("Initialization cancelled").size(), 1u);
  // Disposing again does nothing.
  disposable.Dispose();
  EXPECT_EQ(witness->disposed, 1);
  EXPECT_EQ(PrivacyService()->DisposeCount(), 1);

  const auto events = analytics->Events().size();
  // Lets the held step finish after the disposal. The run must not pick up again: 120 frames later
  // there is no new analytics event and the gateway is still not ready.
  hold->TrySetResult();
  engine.RunFrames(120);
  EXPECT_EQ(analytics->Events().size(), events);
  EXPECT_FALSE(gateway->IsReady());
}

TEST_F(TeskFrameworkGatewayTest, AFailingDisposalStillDisposesTheRestAndTheRestartStillReloads) {
  Compose();
  auto witness = std::make_shared<WitnessDisposable>();
  witness->throws = true;
  // Bound before the others' instances are handed out, so it is disposed after them all.
  container.Bind<ITeskFrameworkDisposable>().FromInstance(witness);
  Start();
  auto gateway = Gateway();
  auto handler = Get<TeskPylon::PylonHandler, TeskPylon::IPylonHandlerProvider>();

  // The exception reaches the caller only after the restart has done the rest of its work, so
  // everything checked below has to hold although the call threw.
  EXPECT_THROW(gateway->Restart(), engine::InvalidOperationException);
  EXPECT_EQ(witness->disposed, 1);
  EXPECT_EQ(PrivacyService()->DisposeCount(), 1);
  // The handler and the privacy service are disposed once each, so the failing witness neither
  // cuts the disposal short nor causes it to be repeated.
  EXPECT_EQ(handler->DisposeCount(), 1);
  // The framework started over, and the first scene is reloaded at the next frame.
  EXPECT_TRUE(gateway->IsReady());
  EXPECT_EQ(Events("sdk_loading_event"), 2u);
  engine.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Boot");
}

}  // namespace
}  // namespace Corvane::Framework
