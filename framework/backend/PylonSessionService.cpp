#include "framework/backend/PylonSessionService.h"

#include "engine/storage/Preferences.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonSessionService::PreLoadInitAsync() {
  co_await script_.Run(InitializationPhase::PreLoad);
  ready_ = true;
}

std::optional<std::string> PylonSessionService::GetPylonAccountId() const {
  if (liveAccountId_) return liveAccountId_;
  if (engine::Preferences::HasKey(AccountIdKey)) return engine::Preferences::GetString(AccountIdKey);
  return std::nullopt;
}

}  // namespace Corvane::Framework::TeskPylon
