// The SDK's local store: documents read back under the install's own key, which lives inside the
// encrypted registry; another install's key, or damage, reads as nothing.
#include "framework/backend/pylon/LocalStorage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Preferences.h"
#include "framework/backend/pylon/Registry.h"
#include "tests/framework/backend/pylon/PylonFixture.h"

namespace Pylon::testing {
namespace local_storage_test {

class LocalStorageTest : public PylonFixture {};

TEST_F(LocalStorageTest, ADocumentReadsBackUnderTheKeyKeptInTheRegistry) {
  const Json document{{"hashes", {{"level", "h-1"}}}};
  LocalStorage::Save("quarlo_storage_hashes_p1", document);
  const std::string stored = engine::Preferences::GetString("PylonLocalStorage_quarlo_storage_hashes_p1", "");
  EXPECT_EQ(stored.find("level"), std::string::npos);
  EXPECT_EQ(LocalStorage::Load("quarlo_storage_hashes_p1"), document);

  // The key is per install: random, kept in the encrypted registry, the same on every use.
  const std::string key = LocalStorage::Key();
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(LocalStorage::Key(), key);
  EXPECT_NE(key, TestRegistryKey());
  EXPECT_FALSE(Registry::GetString(LocalStorage::KeySection, LocalStorage::KeyMember).empty());

  // Another install (a new key in the registry) cannot read it, nor a damaged value.
  Registry::Remove(LocalStorage::KeySection, LocalStorage::KeyMember);
  EXPECT_NE(LocalStorage::Key(), key);
  EXPECT_EQ(LocalStorage::Load("quarlo_storage_hashes_p1"), std::nullopt);
  engine::Preferences::SetString("PylonLocalStorage_damaged", "%%%");
  EXPECT_EQ(LocalStorage::Load("damaged"), std::nullopt);
  EXPECT_EQ(LocalStorage::Load("never-written"), std::nullopt);
}

}  // namespace local_storage_test
}  // namespace Pylon::testing
