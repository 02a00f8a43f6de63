/*
 * Keeps two integers in the preference store; the new-user flag is stored inverted, so a missing
 * key reads as 0 and means new, while 1 means known.
 */
#include "framework/core/save/TeskFrameworkData.h"

#include "engine/storage/Preferences.h"

namespace Corvane::Framework {

std::int32_t TeskFrameworkData::SessionCount() { return engine::Preferences::GetInt(SessionCountKey, 0); }

void TeskFrameworkData::SetSessionCount(std::int32_t count) { engine::Preferences::SetInt(SessionCountKey, count); }

bool TeskFrameworkData::IsNewUser() { return engine::Preferences::GetInt(IsNewUserKey, 0) == 0; }

void TeskFrameworkData::Save() { engine::Preferences::SetInt(IsNewUserKey, 1); }

}  // namespace Corvane::Framework
