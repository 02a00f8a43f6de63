/*
 * Rebuilds a URL one '&'-separated query pair at a time, swapping the value of each pair whose key
 * equals the given name and copying the rest through, the fragment included.
 */
#include "engine/net/RedactedUrl.h"

namespace engine::net {

std::string RedactQueryValue(std::string_view url, std::string_view name) {
  const std::size_t query = url.find('?');
  if (query == std::string_view::npos) return std::string(url);
  const std::size_t fragment = url.find('#', query);
  const std::size_t end = fragment == std::string_view::npos ? url.size() : fragment;
  std::string out(url.substr(0, query + 1));
  std::size_t at = query + 1;
  // With <=, an empty last pair still gets its turn; at then becomes end + 1, which ends the loop.
  while (at <= end) {
    std::size_t next = url.find('&', at);
    if (next == std::string_view::npos || next > end) next = end;
    const std::string_view pair = url.substr(at, next - at);
    const std::size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    if (key == name && equals != std::string_view::npos) {
      out.append(key).append("=<redacted>");
    } else {
      out.append(pair);
    }
    if (next < end) out.push_back('&');
    at = next + 1;
  }
  out.append(url.substr(end));
  return out;
}

}  // namespace engine::net
