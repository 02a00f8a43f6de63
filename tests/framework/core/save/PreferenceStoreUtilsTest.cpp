/*
 * Fills the preference store, clears it and checks what is left. A protected key survives as a
 * string entry, even if it held a number, while the other keys go, and the result is also written
 * to the store's file. The engine is created first in each test because the store is reached
 * through it.
 */
#include "framework/core/save/PreferenceStoreUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"

namespace Corvane::Framework {
namespace {

using engine::Preferences;

TEST(PreferenceStoreUtils, KeepsOnlyTheProtectedKeysAsText) {
  engine::Engine e;
  Preferences::SetString("Corvane.Framework.Pylon.Session.AccountId", "acc-7");
  Preferences::SetInt("PylonRegistry", 42);
  Preferences::SetInt("TeskFramework.SessionCountKey", 3);
  Preferences::SetString("LastUserId", "u1");

  PreferenceStoreUtils::ClearPreferencesExceptProtected();

  EXPECT_FALSE(Preferences::HasKey("TeskFramework.SessionCountKey"));
  EXPECT_FALSE(Preferences::HasKey("LastUserId"));
  EXPECT_EQ(Preferences::GetString("Corvane.Framework.Pylon.Session.AccountId"), "acc-7");
  // A number comes back as its text.
  EXPECT_EQ(Preferences::GetString("PylonRegistry"), "42");
  // The entry is now a string, so GetInt gives its fallback and does not parse "42". After a
  // clear, a protected number has to be read as text.
  EXPECT_EQ(Preferences::GetInt("PylonRegistry", -1), -1);

  // Saved to the file, not only changed in memory.
  std::ifstream file(e.Get<engine::PreferenceStore>().FilePath());
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("acc-7"), std::string::npos);
  EXPECT_EQ(text.find("SessionCountKey"), std::string::npos);
}

TEST(PreferenceStoreUtils, WithoutProtectedKeysTheStoreEndsEmpty) {
  engine::Engine e;
  Preferences::SetInt("a", 1);
  Preferences::SetString("b", "x");
  PreferenceStoreUtils::ClearPreferencesExceptProtected();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("b"));
  // Clearing must not create a protected key that was absent before, not even with empty text.
  for (const auto& key : PreferenceStoreUtils::ProtectedKeys()) EXPECT_FALSE(Preferences::HasKey(key));
}

}  // namespace
}  // namespace Corvane::Framework
