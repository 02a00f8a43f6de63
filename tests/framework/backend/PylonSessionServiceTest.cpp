// The player session over a scripted backend: the back-off between attempts, restore or register,
// the ban, and the login bookkeeping in the preference store and the users folder.
#include "framework/backend/PylonSessionService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Frames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/SessionAdapter.h"
#include "framework/backend/pylon/DateTimeLimits.h"
#include "framework/backend/pylon/Session.h"
#include "framework/core/config/DebugAdapter.h"
#include "tests/support/framework/ScriptedBackend.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::TeskPylon {
namespace {

using engine::net::ScriptedTransport;
using Strings = std::vector<std::string>;

using engine::testing::FramesFor;

class PylonSessionServiceTest : public ::testing::Test {
 protected:
  /// A new service (as after an app restart) on the same preference store and registry.
  std::shared_ptr<PylonSessionService> NewService() {
    // Every service gets a new handler, so login flags do not carry over from the previous start.
    // The fixture's pointer then refers to the handler of the newest service only.
    handle = std::make_shared<PylonHandler>(container, std::make_shared<DebugAdapter>(nullptr));
    auto* backendPtr = &backend;
    // The service receives a factory, not a session, so a new adapter can be made whenever one is
    // needed. The captured pointer stays valid because the backend belongs to the fixture, which
    // outlives the services the tests create.
    return std::make_shared<PylonSessionService>(
        [backendPtr] { return std::make_shared<SessionAdapter>(Pylon::Session::Create(backendPtr->Parameters())); },
        handle);
  }
  /// Runs the start-up step to its end.
  void StartUp(PylonSessionService& service, double maxSeconds = 5.0) {
    // The first attempt goes out only after a 1-second wait, so the limit must leave room for
    // that. A start with several retries needs a larger one.
    auto step = service.PreLoadInitAsync();
    ASSERT_TRUE(engine.RunUntil([&step] { return step.IsCompleted(); }, maxSeconds));
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : log.MessagesTagged(PylonSessionService::Tag)) {
      if (l == line) return true;
    }
    return false;
  }
  std::filesystem::path Users() const { return engine.PersistentDataPath() / "users"; }
  // The fallback text separates a key that was never written from one holding an empty value.
  std::string Pref(const char* key) const { return engine::Preferences::GetString(key, "<none>"); }

  engine::Engine engine;
  testing::TeskLogCapture log;
  testing::ScriptedBackend backend;
  engine::di::Container container;
  std::shared_ptr<PylonHandler> handle;
};

TEST_F(PylonSessionServiceTest, FailedRestoresAreRetriedAfterOneThreeFiveAndTenSeconds) {
  backend.AnswerRegister("p1", "c1");
  auto first = NewService();
  StartUp(*first);  // stores the refresh token
  ASSERT_TRUE(Pylon::Session::HasRestorableSession());

  for (int i = 0; i < 3; ++i) {
    // One-time answers are used up before the lasting one set below, so three refreshes fail and
    // the fourth succeeds.
    backend.Transport().ScriptOnce("POST", backend.IdentityPath("refresh"), ScriptedTransport::NoAnswer("offline"));
  }
  backend.AnswerRefresh("p1", "c1");
  auto service = NewService();
  // Frames at which each refresh goes out, and at which each failure comes back.
  std::vector<std::int64_t> sent;
  std::vector<std::int64_t> failed;
  std::size_t seenFailures = 0;
  const std::int64_t start = engine.GetClock().frameCount;
  auto step = service->PreLoadInitAsync();
  // The waits add up to 1 + 3 + 5 + 10 = 19 seconds, so 30 leaves a margin and still ends the loop
  // if the step hangs.
  while (!step.IsCompleted() && engine.GetClock().frameCount < start + FramesFor(30)) {
    engine.Step(1.0 / 60.0);
    // The number of refreshes so far is compared with the number already noted, so each new one is
    // recorded with the frame in which it went out.
    if (backend.Transport().RequestsTo("POST", backend.IdentityPath("refresh")).size() > sent.size()) {
      sent.push_back(engine.GetClock().frameCount);
    }
    // The whole log is counted again on every frame; only a rise above the last count marks a new
    // failure.
    std::size_t failures = 0;
    for (const auto& l : log.MessagesTagged(PylonSessionService::Tag)) {
      failures += l == "Failed to initialize Session, restore failed: ErrorNetworkFailure";
    }
    if (failures > seenFailures) {
      seenFailures = failures;
      failed.push_back(engine.GetClock().frameCount);
    }
  }
  ASSERT_TRUE(step.IsCompleted());
  ASSERT_EQ(sent.size(), 4u);
  ASSERT_EQ(failed.size(), 3u);
  EXPECT_EQ(sent[0] - start, FramesFor(1));
  const double waits[] = {3, 5, 10};
  // Each wait runs from the moment the previous failure came back, not from when that attempt was
  // sent: 3 seconds before attempt 2, 5 before attempt 3 and 10 before attempt 4.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sent[i + 1] - failed[i], FramesFor(waits[i])) << "before attempt " << i + 2;
  EXPECT_TRUE(service->IsReady());
  EXPECT_TRUE(handle->IsLoggedIn());
}

TEST_F(PylonSessionServiceTest, ARestoreRefusedForAnotherReasonRegistersInTheSameAttempt) {
  backend.AnswerRegister("p1", "c1");
  auto first = NewService();
  StartUp(*first);
  // An answer with status 500 is not a network failure. The service therefore gives up the restore
  // and registers straight away instead of waiting to try the refresh again.
  backend.Transport().Script("POST", backend.IdentityPath("refresh"), ScriptedTransport::Reply(500, "{}"));
  backend.AnswerRegister("p2", "c2");
  auto service = NewService();
  // Clears the lines of the first start, which also registered a player and would satisfy the
  // checks below on its own.
  log.lines.clear();
  StartUp(*service);
  EXPECT_TRUE(service->IsReady());
  EXPECT_EQ(service->GetPylonAccountId(), "p2");
  EXPECT_TRUE(Logged("Failed to initialize Session, restore failed: ErrorOtherReason"));
  EXPECT_TRUE(Logged("Pylon.Session successfully initialized. Player registered."));
  // One attempt only.
  int attempts = 0;
  // Only lines with both phrases count, and each match adds 1. A single waiting line means the
  // registration did not go through another round of back-off.
  for (const auto& l : log.MessagesTagged("ExponentialBackoffHandler")) attempts += l.find("Attempt #") != std::string::npos &&
                                                                                     l.find("Waiting") != std::string::npos;
  EXPECT_EQ(attempts, 1);
}

TEST_F(PylonSessionServiceTest, TheBookkeepingOfEachKindOfStart) {
  // Fresh install with a local folder: registered, the folder moves to the account id.
  backend.AnswerRegister("p1", "c1");
  auto fresh = NewService();
  // Asking for the id before any login creates a local one and stores it: the 6 characters of
  // "Local-" followed by 36 more.
  const std::string local = fresh->CurrentUserId();
  EXPECT_EQ(local.rfind("Local-", 0), 0u);
  EXPECT_EQ(local.size(), 6u + 36u);
  EXPECT_EQ(Pref("LastUserId"), local);
  // Gives the start-up step a folder to move; after registration it must be found under "p1" and
  // no longer under the local id.
  std::filesystem::create_directories(Users() / local);
  StartUp(*fresh);
  EXPECT_EQ(Pref("LastUserId"), "p1");
  EXPECT_EQ(Pref("LastCustomerId"), "c1");
  // No customer was known before this start, so there is nothing to record as the previous one.
  EXPECT_EQ(Pref("PreviousCustomerId"), "<none>");
  EXPECT_EQ(Pref(PylonSessionService::AccountIdKey), "p1");
  EXPECT_EQ(fresh->PylonSessionCount(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(Users() / "p1"));
  EXPECT_FALSE(std::filesystem::exists(Users() / local));
  EXPECT_TRUE(Logged("Pylon.Session successfully initialized. Player registered."));

  // Second start: restored, nothing moves.
  backend.AnswerRefresh("p1", "c1");
  auto second = NewService();
  StartUp(*second);
  EXPECT_TRUE(Logged("Pylon.Session successfully initialized. Player restored"));
  // The count lives in the preference store, so it goes on from 1 although this is a new service.
  EXPECT_EQ(second->PylonSessionCount(), 2);
  EXPECT_EQ(Pref("PreviousCustomerId"), "<none>");

  // The restore lands on another customer: the old one is kept.
  backend.AnswerRefresh("p1", "c9");
  auto switched = NewService();
  StartUp(*switched);
  EXPECT_TRUE(Logged("Account switched from c1 to c9"));
  // Here the player stays "p1" and only the customer changes, from "c1" to "c9". The switch is
  // therefore detected by customer id, not by account id.
  EXPECT_EQ(Pref("PreviousCustomerId"), "c1");
  EXPECT_EQ(Pref("LastCustomerId"), "c9");
  EXPECT_EQ(switched->PylonSessionCount(), 3);

  // Offline: the step ends at once, not ready; the stored account id still answers.
  auto offline = NewService();
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // Forgets the requests of the three earlier starts, so the final check covers the offline one
  // alone.
  backend.Transport().ClearRequests();
  auto step = offline->PreLoadInitAsync();
  EXPECT_TRUE(step.IsCompleted());
  EXPECT_FALSE(offline->IsReady());
  EXPECT_EQ(offline->GetPylonAccountId(), "p1");
  EXPECT_TRUE(backend.Transport().Requests().empty());
}

TEST_F(PylonSessionServiceTest, AnExistingAccountFolderOrAnUnsafeAccountIdKeepsTheLocalFolder) {
  struct Case {
    std::string accountId;
    bool targetExists;
  };
  // The first account already has a folder, which must not be replaced. The other ids would change
  // the path when joined to the users folder: "../escape" lands beside it, "a/b" one level deeper
  // and ".." on its parent.
  const Case cases[] = {{"p7", true}, {"../escape", false}, {"a/b", false}, {"..", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accountId);
    // Each case has to be a fresh install. A refresh token left by the case before would lead to a
    // restore instead of a registration.
    engine::Preferences::DeleteAll();
    std::filesystem::remove_all(Users());
    backend.AnswerRegister(c.accountId, "c1");
    auto service = NewService();
    const std::string local = service->CurrentUserId();
    std::filesystem::create_directories(Users() / local);
    if (c.targetExists) std::filesystem::create_directories(Users() / c.accountId);
    StartUp(*service);
    EXPECT_TRUE(std::filesystem::is_directory(Users() / local));
    // Only the folder move is skipped; the account id is still recorded exactly as the backend
    // sent it.
    EXPECT_EQ(Pref("LastUserId"), c.accountId);
    EXPECT_FALSE(std::filesystem::exists(engine.PersistentDataPath() / "escape"));
  }
}

TEST_F(PylonSessionServiceTest, ABanIsRecordedUntilTheNextSuccess) {
  const std::string banned =
      R"({"message": "banned", "reasonCode": "banned", "bannedUntil": 1767312000000, "playerId": "p1"})";
  // The ban answers only the first registration; the lasting answer below lets a later attempt
  // succeed.
  backend.Transport().ScriptOnce("POST", backend.IdentityPath("register"), ScriptedTransport::Reply(460, banned));
  backend.AnswerRegister("p1", "c1");
  auto service = NewService();
  // Without a ban the end time is the smallest date, not zero or an empty value, and asking for it
  // also writes a log line.
  EXPECT_EQ(service->GetBannedUntil(), Pylon::kMinDateTimeUnixMs);
  EXPECT_EQ(log.MessagesTagged(PylonSessionService::Tag).back(), "Player is not banned!");

  auto step = service->PreLoadInitAsync();
  // Stops between the refused attempt and the next one, while the step is still running, because
  // the coming success will remove the ban again.
  ASSERT_TRUE(engine.RunUntil([&] { return service->IsPlayerBanned(); }, 3.0));
  EXPECT_EQ(service->GetBannedUntil(), 1767312000000);
  EXPECT_TRUE(Logged("Failed to init Session, unable to register player: ErrorBanned"));
  ASSERT_TRUE(engine.RunUntil([&step] { return step.IsCompleted(); }, 10.0));
  EXPECT_FALSE(service->IsPlayerBanned());
  EXPECT_TRUE(Logged("Player ban removed."));
  EXPECT_EQ(service->GetBannedUntil(), Pylon::kMinDateTimeUnixMs);
}

TEST_F(PylonSessionServiceTest, OneLoginAtATime) {
  backend.AnswerRegister("p1", "c1");
  auto service = NewService();
  auto step = service->PreLoadInitAsync();
  // The flag is raised inside the call, before the first attempt has been sent, so even a login
  // requested during the initial wait is turned away.
  EXPECT_TRUE(handle->IsLoginInProgress());
  auto second = service->DoLogin();
  // The extra login ends at once and does not queue behind the first; RetryLogin below behaves the
  // same while a login runs.
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_TRUE(Logged("Trying to DoLogin multiple times! Abort!"));
  auto retry = service->RetryLogin(false, false);
  EXPECT_TRUE(retry.IsCompleted());
  ASSERT_TRUE(engine.RunUntil([&step] { return step.IsCompleted(); }, 3.0));
  EXPECT_EQ(backend.Transport().RequestsTo("POST", backend.IdentityPath("register")).size(), 1u);

  // Logged in: nothing to do.
  EXPECT_TRUE(service->RetryLogin(false, false).IsCompleted());
  EXPECT_FALSE(handle->IsLoginInProgress());
  // The single registration is still the only request, so a retry after a successful login sends
  // nothing.
  EXPECT_EQ(backend.Transport().Requests().size(), 1u);
}

TEST_F(PylonSessionServiceTest, GetWithoutASessionIsRefused) {
  auto service = NewService();
  EXPECT_THROW(service->Get(), engine::InvalidOperationException);
  // With nothing in the store and no session, the account id is absent. After a first login the
  // stored id would be returned here.
  EXPECT_EQ(service->GetPylonAccountId(), std::nullopt);
  // Creating the session is enough for Get to return it, but readiness needs a completed login as
  // well.
  service->CreateSession();
  EXPECT_NE(service->Get(), nullptr);
  EXPECT_FALSE(service->IsReady());
}

}  // namespace
}  // namespace Corvane::Framework::TeskPylon
