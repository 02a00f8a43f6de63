/*
 * Scans the headers in order and returns a copy of the first value whose name matches.
 */
#include "engine/net/IHttpTransport.h"

#include <algorithm>
#include <cctype>

namespace engine::net {

std::string FindHeader(const HttpHeaders& headers, std::string_view name) {
  auto same = [name](const std::string& key) {
    // Given both ends, std::equal also rejects names of different length, such as a prefix.
    return std::equal(key.begin(), key.end(), name.begin(), name.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
  };
  for (const auto& [key, value] : headers) {
    if (same(key)) return value;
  }
  return "";
}

}  // namespace engine::net
