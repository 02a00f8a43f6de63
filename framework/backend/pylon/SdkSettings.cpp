#include "framework/backend/pylon/SdkSettings.h"

#include <cctype>

#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Base64.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {

void SdkSettings::SetTransport(std::shared_ptr<engine::net::IHttpTransport> transport) {
  detail::State().transport = std::move(transport);
}
std::shared_ptr<engine::net::IHttpTransport> SdkSettings::Transport() { return detail::State().transport; }

void SdkSettings::SetRegistryKey(std::string key) { detail::State().registryKey = std::move(key); }
const std::optional<std::string>& SdkSettings::RegistryKey() { return detail::State().registryKey; }

std::optional<std::string> SdkSettings::ParseRegistryKey(std::string_view text) {
  constexpr std::size_t kBytes = engine::crypto::kAesGcmKeyBytes;
  auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  if (text.size() == kBytes * 2) {
    bool hex = true;
    for (char c : text) hex = hex && isHex(c);
    if (hex) {
      std::string key;
      for (std::size_t i = 0; i < text.size(); i += 2) {
        key.push_back(static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
      }
      return key;
    }
  }
  auto decoded = engine::crypto::Base64Decode(text);
  if (decoded && decoded->size() == kBytes) return decoded;
  return std::nullopt;
}

void SdkSettings::SetServerUrl(std::string url) { detail::State().serverUrl = std::move(url); }

void SdkSettings::SetEventCalendarUrl(std::string url) { detail::State().eventCalendarUrl = std::move(url); }

const std::string& SdkSettings::EventCalendarUrl() { return detail::State().eventCalendarUrl; }
const std::string& SdkSettings::ServerUrl() { return detail::State().serverUrl; }

}  // namespace Pylon
