#pragma once
// The SDK's registry: one JSON document kept encrypted (AES-256-GCM, a fresh nonce per write)
// and Base64-encoded in the preference store under "PylonRegistry". A wrong key or a damaged
// value reads as an empty document, with a warning.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace Pylon {

class Registry {
 public:
  static constexpr const char* PreferenceKey = "PylonRegistry";

  /// The whole document ({} when none is stored or it cannot be read).
  static engine::ordered_json Load();
  /// Replaces the document (and saves the preference store).
  static void Store(const engine::ordered_json& document);

  /// Text member `member` of object `section`; empty when absent or not a text.
  static std::string GetString(std::string_view section, std::string_view member);
  static void SetString(std::string_view section, std::string_view member, std::string_view value);
  static void Remove(std::string_view section, std::string_view member);

  /// The stored form of a document under `key`: Base64(nonce | ciphertext | tag).
  static std::string Seal(std::string_view key, const engine::ordered_json& document);
  /// The document in a stored value; none when the key does not fit, the value is damaged or
  /// the plaintext is not a JSON object.
  static std::optional<engine::ordered_json> Open(std::string_view key, std::string_view stored);
};

/// The SDK's device ids, kept in the registry's "kelvar" object and made when missing.
class DeviceIds {
 public:
  /// "installationID": a GUID in upper case.
  static std::string InstallationId();
  /// "deviceIdentifier": 40 upper-case hex digits of the SHA-1 of the platform's device id
  /// (of a new GUID's text when the platform has none).
  static std::string DeviceIdentifier();
};

}  // namespace Pylon
