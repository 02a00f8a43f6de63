#pragma once
// The apps the stand-in backend serves, read from an authored file:
// {"apps": [{"clientId": ..., "clientSecret": ..., "sdkParameters": [{"key": k, "value": v}]}]}
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Dunmere::Backend {

struct App {
  std::string clientId;
  std::string clientSecret;
  /// Sent as "sdkConfiguration"."parameters" with every identity answer.
  nlohmann::json sdkParameters = nlohmann::json::array();
};

/// By client id. Throws engine::IOException when the file cannot be read and
/// engine::FormatException when it is not the shape above (the message never holds a secret).
std::map<std::string, App> LoadApps(const std::filesystem::path& file);

/// The whole file. Throws engine::IOException when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& file);

}  // namespace Dunmere::Backend
