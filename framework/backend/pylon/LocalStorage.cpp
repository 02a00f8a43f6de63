/*
 * Seals JSON documents into the preference store and opens them again. Saving runs dump, encipher,
 * Base64url and store; Read undoes these steps in reverse and throws at the first that fails,
 * while Load turns that failure into none. Both directions take their key from Key(), so a
 * document opens only while the registry still holds the key it was sealed with.
 */
#include "framework/backend/pylon/LocalStorage.h"

#include <stdexcept>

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
  // A stored key that does not decode to exactly 32 bytes counts as absent and is replaced below,
  // after which documents sealed with the former key no longer open.
  if (auto key = engine::crypto::Base64Decode(stored); key && key->size() == kKeyBytes) return *key;
  const std::string key = engine::crypto::RandomBytes(kKeyBytes);
  Registry::SetString(KeySection, KeyMember, engine::crypto::Base64Encode(key));
  return key;
}

engine::ordered_json LocalStorage::Read(std::string_view name) {
  const std::string stored = engine::Preferences::GetString(PreferenceKey(name), "");
  if (stored.empty()) return engine::ordered_json::object();
  const auto sealed = engine::crypto::Base64UrlDecode(stored);
  if (!sealed) throw std::runtime_error("the stored document is not Base64url");
  const std::optional<std::string> text = engine::crypto::AesGcm256Decrypt(Key(), *sealed);
  if (!text) throw std::runtime_error("the stored document cannot be deciphered");
  engine::ordered_json document;
  std::string error;
  if (!engine::TryParseJson(*text, document, &error)) throw std::runtime_error(error);
  return document;
}

std::optional<engine::ordered_json> LocalStorage::Load(std::string_view name) {
  // Checked before Read, which answers an empty object for nothing stored and so could not tell
  // that case from a saved {}.
  if (engine::Preferences::GetString(PreferenceKey(name), "").empty()) return std::nullopt;
  try {
    return Read(name);
  } catch (const std::runtime_error&) {
    detail::SdkWarning(kTag, "The stored document '" + std::string(name) + "' cannot be read; it reads as none.");
    return std::nullopt;
  }
}

void LocalStorage::Save(std::string_view name, const engine::ordered_json& document) {
  const std::string sealed = engine::crypto::AesGcm256Encrypt(Key(), document.dump());
  engine::Preferences::SetString(PreferenceKey(name), engine::crypto::Base64UrlEncode(sealed, true));
  // The new value is already set in the preferences here, so a failed write is only logged and
  // Save returns normally.
  try {
    engine::Preferences::Save();
  } catch (const engine::IOException& error) {
    detail::SdkWarning(kTag, std::string("The local store could not be saved: ") + error.what());
  }
}

void LocalStorage::Remove(std::string_view name) { engine::Preferences::DeleteKey(PreferenceKey(name)); }

}  // namespace Pylon
