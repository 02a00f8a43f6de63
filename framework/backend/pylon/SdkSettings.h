#pragma once
// Per-engine settings of the SDK, set by the app (or a test) before the first session: the HTTP
// transport, the registry key and the backend's default address. None of them is a constant of
// the code but the default address.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/IHttpTransport.h"

namespace Pylon {

class SdkSettings {
 public:
  /// The publisher backend's address when nothing else is set.
  static constexpr const char* kDefaultServerUrl = "https://pylon.dunmere.example";

  /// Every SDK request of this engine goes through it; none: requests fail as network failures.
  static void SetTransport(std::shared_ptr<engine::net::IHttpTransport> transport);
  static std::shared_ptr<engine::net::IHttpTransport> Transport();

  /// The registry's 32-byte key (raw bytes). Without one the registry lives in memory only.
  static void SetRegistryKey(std::string key);
  static const std::optional<std::string>& RegistryKey();
  /// Reads a key written as 64 hexadecimal digits or as Base64 of 32 bytes; none otherwise.
  static std::optional<std::string> ParseRegistryKey(std::string_view text);

  /// The backend address the framework's session parameters use (kDefaultServerUrl until set).
  static void SetServerUrl(std::string url);
  static const std::string& ServerUrl();

  /// The event-calendar service's address, apart from the session's (kDefaultEventCalendarUrl
  /// until set).
  static constexpr const char* kDefaultEventCalendarUrl = "https://eventcalendar.dunmere.example";
  static void SetEventCalendarUrl(std::string url);
  static const std::string& EventCalendarUrl();
};

}  // namespace Pylon
