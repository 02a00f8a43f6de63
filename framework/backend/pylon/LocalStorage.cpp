#include "framework/backend/pylon/LocalStorage.h"

#include "engine/core/errors.h"
#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "engine/storage/Preferences.h"
#include "framework/backend/pylon/Registry.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {
namespace {

constexpr const char* kTag = "LocalStorage";
constexpr std::size_t kKeyBytes = 32;

std::string PreferenceKey(std::string_view name) { return LocalStorage::PreferencePrefix + std::string(name); }

}  // namespace

std::string LocalStorage::Key() {
  const std::string stored = Registry::GetString(KeySection, KeyMember);
  if (auto key = engine::crypto::Base64Decode(stored); key && key->size() == kKeyBytes) return *key;
  const std::string key = engine::crypto::RandomBytes(kKeyBytes);
  Registry::SetString(KeySection, KeyMember, engine::crypto::Base64Encode(key));
  return key;
}

std::optional<engine::ordered_json> LocalStorage::Load(std::string_view name) {
  const std::string stored = engine::Preferences::GetString(PreferenceKey(name), "");
  if (stored.empty()) return std::nullopt;
  auto sealed = engine::crypto::Base64UrlDecode(stored);
  std::optional<std::string> text = sealed ? engine::crypto::AesGcm256Decrypt(Key(), *sealed) : std::nullopt;
  engine::ordered_json document;
  if (!text || !engine::TryParseJson(*text, document)) {
    detail::SdkWarning(kTag, "The stored document '" + std::string(name) + "' cannot be read; it reads as none.");
    return std::nullopt;
  }
  return document;
}

void LocalStorage::Save(std::string_view name, const engine::ordered_json& document) {
  const std::string sealed = engine::crypto::AesGcm256Encrypt(Key(), document.dump());
  engine::Preferences::SetString(PreferenceKey(name), engine::crypto::Base64UrlEncode(sealed, true));
  try {
    engine::Preferences::Save();
  } catch (const engine::IOException& error) {
    detail::SdkWarning(kTag, std::string("The local store could not be saved: ") + error.what());
  }
}

void LocalStorage::Remove(std::string_view name) { engine::Preferences::DeleteKey(PreferenceKey(name)); }

}  // namespace Pylon
