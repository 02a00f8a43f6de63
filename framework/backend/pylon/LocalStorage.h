#pragma once
// The SDK's enciphered local store: small JSON documents only this device reads, each kept in the
// preference store under "PylonLocalStorage_" + its name as Base64url of AES-256-GCM (a fresh
// nonce per write). The key is made at random once per install and kept inside the encrypted
// registry, so it is as safe as the registry and never a constant of the code; without a
// registry key it lives, like the registry, for the run only.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace Pylon {

class LocalStorage {
 public:
  static constexpr const char* PreferencePrefix = "PylonLocalStorage_";
  /// Where the registry keeps the store's key (Base64 of 32 bytes).
  static constexpr const char* KeySection = "kelvar";
  static constexpr const char* KeyMember = "localStorageKey";

  /// The document; none when nothing is stored or it cannot be read (another key, damage).
  static std::optional<engine::ordered_json> Load(std::string_view name);
  /// The document for callers that tell the two apart: an empty object when nothing is stored,
  /// std::runtime_error when what is stored cannot be read.
  static engine::ordered_json Read(std::string_view name);
  /// Replaces the document (and saves the preference store).
  static void Save(std::string_view name, const engine::ordered_json& document);
  static void Remove(std::string_view name);

  /// The store's 32-byte key, made and kept in the registry on first use.
  static std::string Key();
};

}  // namespace Pylon
