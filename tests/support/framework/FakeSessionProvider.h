/*
 * Hands a service under test whatever adapter and readiness flag the test has put in the public
 * fields, while login, restore and session creation do nothing and finish at once and the other
 * queries give fixed answers.
 */
#pragma once
// Test support: the session provider as a service sees it, ready or not, over one adapter (none:
// `Get` throws, as with no session).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/errors.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/pylon/DateTimeLimits.h"

namespace Corvane::Framework::testing {

class FakeSessionProvider : public TeskPylon::ISessionProvider {
 public:
  engine::Task<> RetryLogin(bool, bool) override { return engine::Task<>::CompletedTask(); }
  std::shared_ptr<TeskPylon::ISessionAdapter> Get() const override {
    if (!adapter) throw engine::InvalidOperationException("No session");
    return adapter;
  }
  // Does not throw without an adapter, as Get does: the task is already complete and carries null.
  engine::Task<std::shared_ptr<TeskPylon::ISessionAdapter>> GetAsync() override {
    return engine::Task<std::shared_ptr<TeskPylon::ISessionAdapter>>::FromResult(adapter);
  }
  bool IsReady() const override { return ready; }
  std::optional<std::string> GetPylonAccountId() const override { return std::nullopt; }
  bool IsPlayerBanned() const override { return false; }
  bool HasInternetReachability() const override { return true; }
  std::int64_t GetBannedUntil() const override { return Pylon::kMinDateTimeUnixMs; }
  void SetIsLoggedIn(bool) override {}
  void CreateSession() override {}
  engine::Task<> TryToRestoreSession() override { return engine::Task<>::CompletedTask(); }

  std::shared_ptr<TeskPylon::ISessionAdapter> adapter;
  // Not tied to the adapter: with both defaults IsReady() is true while Get still throws, so a
  // not-ready test must clear this itself.
  bool ready = true;
};

}  // namespace Corvane::Framework::testing
