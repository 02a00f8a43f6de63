/*
 * Wraps uriparser's C interface: ParseAbsoluteUri parses, normalises and prints a URI back to
 * text, and PercentDecode unescapes a copy.
 */
#include "engine/net/Uri.h"

#include <uriparser/Uri.h>

#include <cstring>
#include <string>

namespace engine::net {
namespace {

// Frees what the parser allocated, however the reading ends.
class ParsedUri {
 public:
  ParsedUri() = default;
  ParsedUri(const ParsedUri&) = delete;
  ParsedUri& operator=(const ParsedUri&) = delete;
  ~ParsedUri() {
    if (parsed) uriFreeUriMembersA(&uri);
  }
  UriUriA uri{};
  bool parsed = false;
};

// Copies the text, because the range only points into memory that the result must outlive.
std::string RangeText(const UriTextRangeA& range) {
  if (range.first == nullptr || range.afterLast == nullptr) return {};
  return std::string(range.first, range.afterLast);
}

}  // namespace

std::optional<AbsoluteUri> ParseAbsoluteUri(std::string_view text) {
  if (text.empty()) return std::nullopt;
  ParsedUri parsed;
  const char* errorPos = nullptr;
  if (uriParseSingleUriExA(&parsed.uri, text.data(), text.data() + text.size(), &errorPos) != URI_SUCCESS) {
    return std::nullopt;
  }
  parsed.parsed = true;
  // A relative reference such as "case/3" parses without error and is turned away here.
  if (parsed.uri.scheme.first == nullptr) return std::nullopt;
  if (uriNormalizeSyntaxA(&parsed.uri) != URI_SUCCESS) return std::nullopt;
  int required = 0;
  // The count leaves out the terminating NUL, hence the + 1 on the buffer and on the size passed
  // below.
  if (uriToStringCharsRequiredA(&parsed.uri, &required) != URI_SUCCESS) return std::nullopt;
  std::string out(static_cast<std::size_t>(required) + 1, '\0');
  if (uriToStringA(out.data(), &parsed.uri, required + 1, nullptr) != URI_SUCCESS) return std::nullopt;
  out.resize(std::strlen(out.c_str()));
  return AbsoluteUri{std::move(out), RangeText(parsed.uri.query)};
}

std::string PercentDecode(std::string_view text) {
  std::string out(text);
  out.push_back('\0');
  // Returns the position of the new terminator, which gives the decoded length: "a%20b" shrinks
  // from 5 characters to 3.
  const char* end = uriUnescapeInPlaceExA(out.data(), URI_FALSE, URI_BR_DONT_TOUCH);
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

}  // namespace engine::net
