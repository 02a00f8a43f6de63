/*
 * Splits http and https URLs by cutting views off the text from left to right: scheme, authority,
 * then target. ParseUrl gives up at the first part it cannot accept; the encoding and loopback
 * helpers work independently of it.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::net {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

}  // namespace

std::optional<ParsedUrl> ParseUrl(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  ParsedUrl out;
  out.scheme = Lower(url.substr(0, colon));
  if (out.scheme == "http") {
    out.port = 80;
  } else if (out.scheme == "https") {
    out.port = 443;
  } else {
    return std::nullopt;
  }
  std::string_view rest = url.substr(colon + 3);
  const auto end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no credentials in URLs

  std::string_view portText;
  // Brackets keep the address's own colons apart from the port's: "[::1]:8080" gives host "::1"
  // and port text "8080".
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    out.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
      if (portText.empty()) return std::nullopt;
    }
  } else {
    const auto portColon = authority.rfind(':');
    if (portColon != std::string_view::npos) {
      portText = authority.substr(portColon + 1);
      if (portText.empty()) return std::nullopt;
      authority = authority.substr(0, portColon);
    }
    out.host = std::string(authority);
  }
  if (out.host.empty()) return std::nullopt;
  if (!portText.empty()) {
    int port = 0;
    const auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first character that is not part of a number, so "80x" reads as 80
    // and is refused by the ptr check.
    if (ec != std::errc{} || ptr != portText.data() + portText.size() || port < 1 || port > 65535) return std::nullopt;
    out.port = port;
  }
  // The fragment is for the client alone and is not part of what a request sends.
  const auto hash = rest.find('#');
  if (hash != std::string_view::npos) rest = rest.substr(0, hash);
  out.target = rest.empty() || rest.front() != '/' ? "/" + std::string(rest) : std::string(rest);
  out.path = out.target.substr(0, out.target.find('?'));
  return out;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      // The high four bits pick the first digit and the low four the second: '/' is 0x2F and
      // becomes "%2F".
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

bool IsLoopbackHost(std::string_view host) {
  const std::string h = Lower(host);
  return h == "127.0.0.1" || h == "::1" || h == "localhost";
}

}  // namespace engine::net
