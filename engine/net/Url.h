#pragma once
// Splitting absolute URLs and encoding the parts spliced into them.
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

struct ParsedUrl {
  std::string scheme;  ///< "http" or "https", lower case
  std::string host;    ///< without brackets for IPv6 ("::1")
  int port = 0;        ///< the scheme's default when the URL names none
  std::string target;  ///< path and query, "/" at least
  std::string path;    ///< target without "?query"
};

/// nullopt unless the URL is http or https with a host and, when given, a port in 1..65535.
/// Other schemes (file:, ftp:, ...) are refused, so a URL from outside can only reach HTTP.
std::optional<ParsedUrl> ParseUrl(std::string_view url);

/// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~), for one path
/// segment or one query value: '/', '?', '&', '#' and '%' become escapes.
std::string PercentEncode(std::string_view text);

/// True for the loopback hosts "127.0.0.1", "::1" and "localhost" (any case), the only hosts
/// reached without checking the TLS peer's certificate.
bool IsLoopbackHost(std::string_view host);

/// Whether a request to this host verifies the TLS peer: always, except on loopback.
inline bool VerifiesTlsPeer(std::string_view host) { return !IsLoopbackHost(host); }

}  // namespace engine::net
