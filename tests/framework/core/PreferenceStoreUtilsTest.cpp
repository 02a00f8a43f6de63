/*
 * Checks that clearing the preferences spares a fixed set of keys, drops the other values and
 * writes the outcome to disk. The engine object is made first in each test, because the preference
 * calls are static and the first test asks that engine for the store's file path.
 */
#include "framework/core/PreferenceStoreUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"

namespace Corvane::Framework {
namespace {

using engine::PlayerPrefs;

TEST(PreferenceStoreUtils, KeepsOnlyTheProtectedKeysAsText) {
  engine::Engine e;
  PlayerPrefs::SetString("Corvane.Framework.Pylon.Session.AccountId", "acc-7");
  PlayerPrefs::SetInt("PylonRegistry", 42);
  PlayerPrefs::SetInt("TeskFramework.SessionCountKey", 3);
  PlayerPrefs::SetString("LastUserId", "u1");

  PreferenceStoreUtils::ClearPreferencesExceptProtected();

  EXPECT_FALSE(PlayerPrefs::HasKey("TeskFramework.SessionCountKey"));
  EXPECT_FALSE(PlayerPrefs::HasKey("LastUserId"));
  EXPECT_EQ(PlayerPrefs::GetString("Corvane.Framework.Pylon.Session.AccountId"), "acc-7");
  // A number comes back as its text.
  EXPECT_EQ(PlayerPrefs::GetString("PylonRegistry"), "42");
  // The value went in as the int 42 and is now text, so an int read falls back to the default
  // passed in; -1 can't be mistaken for 42.
  EXPECT_EQ(PlayerPrefs::GetInt("PylonRegistry", -1), -1);

  // Saved to the file, not only changed in memory.
  std::ifstream file(e.Get<engine::PreferenceStore>().FilePath());
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("acc-7"), std::string::npos);
  EXPECT_EQ(text.find("SessionCountKey"), std::string::npos);
}

TEST(PreferenceStoreUtils, WithoutProtectedKeysTheStoreEndsEmpty) {
  engine::Engine e;
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "x");
  PreferenceStoreUtils::ClearPreferencesExceptProtected();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // No protected key was set here, so writing back an empty text for an absent one would make
  // HasKey true and fail.
  for (const auto& key : PreferenceStoreUtils::ProtectedKeys()) EXPECT_FALSE(PlayerPrefs::HasKey(key));
}

}  // namespace
}  // namespace Corvane::Framework
