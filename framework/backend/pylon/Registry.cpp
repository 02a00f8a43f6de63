#include "framework/backend/pylon/Registry.h"

#include <algorithm>
#include <cctype>

#include "engine/core/errors.h"
#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "engine/storage/Preferences.h"
#include "framework/backend/pylon/DeviceInfo.h"
#include "framework/backend/pylon/detail/Guid.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {
namespace detail {

std::string NewGuid() {
  std::string bytes = engine::crypto::RandomBytes(16);
  bytes[6] = static_cast<char>((static_cast<unsigned char>(bytes[6]) & 0x0F) | 0x40);
  bytes[8] = static_cast<char>((static_cast<unsigned char>(bytes[8]) & 0x3F) | 0x80);
  const std::string hex = engine::crypto::HexLower(bytes);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

}  // namespace detail

namespace {

constexpr const char* kTag = "Registry";

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

std::string Registry::Seal(std::string_view key, const engine::ordered_json& document) {
  return engine::crypto::Base64Encode(engine::crypto::AesGcm256Encrypt(key, document.dump()));
}

std::optional<engine::ordered_json> Registry::Open(std::string_view key, std::string_view stored) {
  auto blob = engine::crypto::Base64Decode(stored);
  if (!blob) return std::nullopt;
  auto plaintext = engine::crypto::AesGcm256Decrypt(key, *blob);
  if (!plaintext) return std::nullopt;
  engine::ordered_json document;
  if (!engine::TryParseJson(*plaintext, document) || !document.is_object()) return std::nullopt;
  return document;
}

engine::ordered_json Registry::Load() {
  auto& state = detail::State();
  if (!state.registryKey) return state.unkeyedRegistry.value_or(engine::ordered_json::object());
  const std::string stored = engine::Preferences::GetString(PreferenceKey);
  if (stored.empty()) return engine::ordered_json::object();
  auto document = Open(*state.registryKey, stored);
  if (!document) {
    detail::SdkWarning(kTag, "The stored registry cannot be read (wrong key or damaged value); it reads as empty.");
    return engine::ordered_json::object();
  }
  return *document;
}

void Registry::Store(const engine::ordered_json& document) {
  auto& state = detail::State();
  if (!state.registryKey) {
    if (!state.warnedUnkeyed) {
      state.warnedUnkeyed = true;
      detail::SdkWarning(kTag, "No registry key is set; the registry is kept for this run only.");
    }
    state.unkeyedRegistry = document;
    return;
  }
  engine::Preferences::SetString(PreferenceKey, Seal(*state.registryKey, document));
  try {
    engine::Preferences::Save();
  } catch (const engine::IOException& error) {
    detail::SdkWarning(kTag, std::string("The registry could not be saved: ") + error.what());
  }
}

std::string Registry::GetString(std::string_view section, std::string_view member) {
  const auto document = Load();
  auto object = document.find(std::string(section));
  if (object == document.end() || !object->is_object()) return {};
  auto value = object->find(std::string(member));
  if (value == object->end() || !value->is_string()) return {};
  return value->get<std::string>();
}

void Registry::SetString(std::string_view section, std::string_view member, std::string_view value) {
  auto document = Load();
  auto& object = document[std::string(section)];
  if (!object.is_object()) object = engine::ordered_json::object();
  object[std::string(member)] = std::string(value);
  Store(document);
}

void Registry::Remove(std::string_view section, std::string_view member) {
  auto document = Load();
  auto object = document.find(std::string(section));
  if (object == document.end() || !object->is_object() || !object->contains(std::string(member))) return;
  object->erase(std::string(member));
  Store(document);
}

std::string DeviceIds::InstallationId() {
  std::string id = Registry::GetString("kelvar", "installationID");
  if (id.empty()) {
    id = Upper(detail::NewGuid());
    Registry::SetString("kelvar", "installationID", id);
  }
  return id;
}

std::string DeviceIds::DeviceIdentifier() {
  std::string id = Registry::GetString("kelvar", "deviceIdentifier");
  if (id.empty()) {
    const auto& platformId = DeviceInfoProvider::Get().PlatformDeviceId;
    const std::string source = platformId && !platformId->empty() ? *platformId : detail::NewGuid();
    id = engine::crypto::HexUpper(engine::crypto::Sha1(source));
    Registry::SetString("kelvar", "deviceIdentifier", id);
  }
  return id;
}

}  // namespace Pylon
