#pragma once
// Addresses as logs and recorders may show them: a secret query value is replaced.
#include <string>
#include <string_view>

namespace engine::net {

/// `url` with the value of every query parameter named `name` replaced by "<redacted>".
std::string RedactQueryValue(std::string_view url, std::string_view name = "token");

}  // namespace engine::net
