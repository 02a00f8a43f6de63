/*
 * Keeps a session counter and a new-user flag as integers in PlayerPrefs.
 */
#include "framework/core/TeskFrameworkData.h"

#include "engine/storage/PlayerPrefs.h"

namespace Corvane::Framework {

std::int32_t TeskFrameworkData::SessionCount() { return engine::PlayerPrefs::GetInt(SessionCountKey, 0); }

void TeskFrameworkData::SetSessionCount(std::int32_t count) { engine::PlayerPrefs::SetInt(SessionCountKey, count); }

// A missing entry reads as 0, so the user stays new until Save stores 1.
bool TeskFrameworkData::IsNewUser() { return engine::PlayerPrefs::GetInt(IsNewUserKey, 0) == 0; }

void TeskFrameworkData::Save() { engine::PlayerPrefs::SetInt(IsNewUserKey, 1); }

}  // namespace Corvane::Framework
