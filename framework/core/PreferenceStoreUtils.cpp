#include "framework/core/PreferenceStoreUtils.h"

#include <utility>

#include "engine/storage/PlayerPrefs.h"

namespace Corvane::Framework {

const std::vector<std::string>& PreferenceStoreUtils::ProtectedKeys() {
  static const std::vector<std::string> keys = {"Corvane.Framework.Pylon.Session.AccountId", "PylonRegistry"};
  return keys;
}

void PreferenceStoreUtils::ClearPreferencesExceptProtected() {
  std::vector<std::pair<std::string, std::string>> kept;
  for (const auto& key : ProtectedKeys()) {
    // Read as text: a number entry gives its own text, so nothing is lost.
    if (engine::PlayerPrefs::HasKey(key)) kept.emplace_back(key, engine::PlayerPrefs::GetString(key));
  }
  engine::PlayerPrefs::DeleteAll();
  for (const auto& [key, value] : kept) engine::PlayerPrefs::SetString(key, value);
  engine::PlayerPrefs::Save();
}

}  // namespace Corvane::Framework
