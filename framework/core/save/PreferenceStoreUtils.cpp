#include "framework/core/save/PreferenceStoreUtils.h"

#include <utility>

#include "engine/storage/Preferences.h"

namespace Corvane::Framework {

const std::vector<std::string>& PreferenceStoreUtils::ProtectedKeys() {
  static const std::vector<std::string> keys = {"Corvane.Framework.Pylon.Session.AccountId", "PylonRegistry"};
  return keys;
}

void PreferenceStoreUtils::ClearPreferencesExceptProtected() {
  std::vector<std::pair<std::string, std::string>> kept;
  for (const auto& key : ProtectedKeys()) {
    // Read as text: a number entry gives its own text, so nothing is lost.
    if (engine::Preferences::HasKey(key)) kept.emplace_back(key, engine::Preferences::GetString(key));
  }
  engine::Preferences::DeleteAll();
  for (const auto& [key, value] : kept) engine::Preferences::SetString(key, value);
  engine::Preferences::Save();
}

}  // namespace Corvane::Framework
