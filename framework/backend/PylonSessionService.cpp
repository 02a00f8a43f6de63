#include "framework/backend/PylonSessionService.h"

#include "engine/storage/PlayerPrefs.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonSessionService::PreLoadInitAsync() {
  co_await script_.Run(InitializationPhase::PreLoad);
  ready_ = true;
}

std::optional<std::string> PylonSessionService::GetPylonAccountId() const {
  if (liveAccountId_) return liveAccountId_;
  if (engine::PlayerPrefs::HasKey(AccountIdKey)) return engine::PlayerPrefs::GetString(AccountIdKey);
  return std::nullopt;
}

}  // namespace Corvane::Framework::TeskPylon
