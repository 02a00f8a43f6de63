#pragma once
// The player session, the "pylon_session" loading step. The stand-in logs nobody in: a test sets
// the live session's account id, or leaves it to the one kept in the preference store.
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInPhaseScript.h"

namespace Corvane::Framework::TeskPylon {

/// The player session as the gateway bundle's `Session`.
class ISessionProvider {
 public:
  virtual ~ISessionProvider() = default;
  /// The live session's account id, else the one kept in the preference store, else none.
  virtual std::optional<std::string> GetPylonAccountId() const = 0;
};

/// Marker of the loading step "pylon_session" (works in the pre-load phase).
class ISessionInitializer : public virtual ITeskFrameworkInitializable {};

class PylonSessionService : public ISessionProvider, public ISessionInitializer {
 public:
  using Interfaces = engine::di::Contracts<ISessionProvider, ISessionInitializer, ITeskFrameworkInitializable>;
  static constexpr const char* ClassName = "PylonSessionService";
  /// Where the account id of the last login is kept.
  static constexpr const char* AccountIdKey = "Corvane.Framework.Pylon.Session.AccountId";

  bool IsReady() const override { return ready_; }
  engine::Task<> PreLoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }

  std::optional<std::string> GetPylonAccountId() const override;

  // --- stand-in controls ---------------------------------------------------------------------
  StandInPhaseScript& Script() { return script_; }
  /// The live session's account id (none: no live session).
  void SetLiveAccountId(std::optional<std::string> accountId) { liveAccountId_ = std::move(accountId); }
  void Dispose() { ready_ = false; }

 private:
  StandInPhaseScript script_{std::string(ClassName)};
  std::optional<std::string> liveAccountId_;
  bool ready_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
