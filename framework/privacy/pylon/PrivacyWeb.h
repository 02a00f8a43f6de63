#pragma once
// The backend's privacy web page, opened in the platform browser. Its address carries the
// session's access token, which the page needs: it is never logged.
#include <map>
#include <memory>
#include <string>

namespace Pylon {

class Session;

class PrivacyWeb {
 public:
  using Arguments = std::map<std::string, std::string>;
  static constexpr const char* Path = "/privacyweb/index.html";

  static void Open(const std::shared_ptr<Session>& session, const std::string& locale, const Arguments& args = {});
  static void OpenCustom(const std::shared_ptr<Session>& session, const std::string& locale,
                         const std::string& baseUrl, const Arguments& args = {});
  /// base (the session's server address when empty) + Path + "?token=&appId=&locale=" and the
  /// arguments, names and values percent-encoded; "token" only with a token, "locale" (the
  /// device's when empty) only when not empty.
  static std::string BuildURL(const std::shared_ptr<Session>& session, const std::string& locale,
                              const std::string& baseUrl, const Arguments& args = {});
};

}  // namespace Pylon
