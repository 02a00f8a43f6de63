/*
 * Checks how the registry is kept in the preference store, how its key is parsed and how device
 * ids are made and stored in it. Tests write through Registry::SetString and then look at the raw
 * text in engine::Preferences, or replace that text and read it back through Registry::Load.
 * Registry, Preferences and SdkSettings are reached by static calls, so what a test reads depends
 * on the preference text and key set last. The fixture sets a 32-byte key before each test body
 * runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "engine/storage/Preferences.h"
#include "framework/backend/pylon/DeviceInfo.h"
#include "framework/backend/pylon/Registry.h"
#include "tests/framework/backend/pylon/PylonFixture.h"

namespace Pylon::testing {
namespace {

class RegistryTest : public PylonFixture {};

TEST_F(RegistryTest, ADocumentRoundTripsEncryptedThroughThePreferenceStore) {
  Registry::SetString("session", "refreshToken", "token-value");
  Registry::SetString("kelvar", "installationID", "ID");
  const std::string stored = engine::Preferences::GetString(Registry::PreferenceKey);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("token-value"), std::string::npos);
  auto blob = engine::crypto::Base64Decode(stored);
  ASSERT_TRUE(blob.has_value());
  EXPECT_EQ(Registry::Load(), (Json{{"session", {{"refreshToken", "token-value"}}}, {"kelvar", {{"installationID", "ID"}}}}));
  EXPECT_TRUE(Session::HasRestorableSession());
  // Removing this one member is enough to end the restorable state, although the kelvar section
  // still holds an entry.
  Registry::Remove("session", "refreshToken");
  EXPECT_FALSE(Session::HasRestorableSession());
}

TEST_F(RegistryTest, EveryWriteTakesAFreshNonce) {
  const Json document{{"a", 1}};
  // Key and document are the same in both calls, so a difference between the two texts can come
  // only from what Seal adds each time.
  const std::string first = Registry::Seal(TestRegistryKey(), document);
  const std::string second = Registry::Seal(TestRegistryKey(), document);
  EXPECT_NE(first, second);
  // Nonce, ciphertext and tag: the nonce leads.
  EXPECT_NE(engine::crypto::Base64Decode(first)->substr(0, 12), engine::crypto::Base64Decode(second)->substr(0, 12));
  EXPECT_EQ(Registry::Open(TestRegistryKey(), first), document);
  EXPECT_EQ(Registry::Open(TestRegistryKey(), second), document);
}

TEST_F(RegistryTest, AWrongKeyOrADamagedValueReadsAsEmptyWithAWarning) {
  Registry::SetString("session", "refreshToken", "token-value");
  const std::string stored = engine::Preferences::GetString(Registry::PreferenceKey);
  std::string flipped = *engine::crypto::Base64Decode(stored);
  // The bit is flipped in the decoded bytes and the result encoded again, so the text is still
  // valid Base64 and the damage has to be found after decoding.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 1);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"wrong key", stored},
      {"flipped byte", engine::crypto::Base64Encode(flipped)},
      {"cut short", stored.substr(0, stored.size() / 2)},
      {"not base64", "%%%"},
  };
  for (const auto& [what, value] : cases) {
    SCOPED_TRACE(what);
    engine::Preferences::SetString(Registry::PreferenceKey, value);
    // The first case leaves the stored text intact and changes the key; the others need the right
    // key back, or they would fail for the key instead of their damage.
    SdkSettings::SetRegistryKey(what == "wrong key" ? std::string(32, '\x01') : TestRegistryKey());
    EXPECT_EQ(Registry::Load(), Json::object());
    EXPECT_FALSE(Session::HasRestorableSession());
  }
  EXPECT_TRUE(log.Contains("[Registry] The stored registry cannot be read (wrong key or damaged value); it reads as empty."));
  // A sealed text that is not an object is refused too.
  EXPECT_EQ(Registry::Open(TestRegistryKey(), Registry::Seal(TestRegistryKey(), Json::array())), std::nullopt);
}

TEST_F(RegistryTest, WithoutAKeyTheRegistryLivesForTheRunOnly) {
  engine::Engine other;
  // The new engine gets the transport but no registry key. The value can then be read back through
  // GetString while the preference stays absent.
  SdkSettings::SetTransport(transport);
  Registry::SetString("session", "refreshToken", "kept-in-memory");
  EXPECT_EQ(Registry::GetString("session", "refreshToken"), "kept-in-memory");
  EXPECT_FALSE(engine::Preferences::HasKey(Registry::PreferenceKey));
}

TEST_F(RegistryTest, RegistryKeysAreReadFromHexOrBase64) {
  const std::string key = TestRegistryKey();
  EXPECT_EQ(SdkSettings::ParseRegistryKey(engine::crypto::HexLower(key)), key);
  EXPECT_EQ(SdkSettings::ParseRegistryKey(engine::crypto::HexUpper(key)), key);
  EXPECT_EQ(SdkSettings::ParseRegistryKey(engine::crypto::Base64Encode(key)), key);
  // 63 digits are one short of 32 bytes in hex; 64 times 'g' is not hex, and as Base64 it gives 48
  // bytes; the last text decodes to 31 bytes.
  for (const std::string& bad : {std::string(""), std::string(63, 'a'), std::string(64, 'g'),
                                engine::crypto::Base64Encode(std::string(31, 'k'))}) {
    EXPECT_EQ(SdkSettings::ParseRegistryKey(bad), std::nullopt) << bad;
  }
}

TEST_F(RegistryTest, DeviceIdsAreMadeOnceAndKeptInKelvar) {
  DeviceInfo info;
  info.PlatformDeviceId = "platform-device-7";
  // Set before the first id is asked for, because an id is made once and then read from the
  // registry.
  DeviceInfoProvider::Set(info);
  const std::string installation = DeviceIds::InstallationId();
  EXPECT_EQ(installation.size(), 36u);
  EXPECT_TRUE(std::none_of(installation.begin(), installation.end(), [](unsigned char c) { return std::islower(c); }));
  // In the 8-4-4-4-12 layout of a GUID, index 14 is the first digit of the third group (8 + 1 + 4
  // + 1), which holds the version; 4 means random.
  EXPECT_EQ(installation[14], '4');
  EXPECT_EQ(DeviceIds::InstallationId(), installation);
  EXPECT_EQ(Registry::GetString("kelvar", "installationID"), installation);
  EXPECT_EQ(DeviceIds::DeviceIdentifier(), engine::crypto::HexUpper(engine::crypto::Sha1("platform-device-7")));
  EXPECT_EQ(Registry::GetString("kelvar", "deviceIdentifier"), DeviceIds::DeviceIdentifier());
}

TEST_F(RegistryTest, WithoutAPlatformIdTheDeviceIdentifierHashesANewGuid) {
  const std::string id = DeviceIds::DeviceIdentifier();
  // A SHA-1 digest has 20 bytes, written as two hex digits each.
  EXPECT_EQ(id.size(), 40u);
  EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }));
  EXPECT_EQ(DeviceIds::DeviceIdentifier(), id);
}

}  // namespace
}  // namespace Pylon::testing
