/*
 * Turns the authored app list into a map keyed by client id, checking each entry before it is
 * stored. The first bad entry throws, so a caller gets either the complete map or nothing.
 */
#include "server/Apps.h"

#include <fstream>
#include <sstream>

#include "engine/core/errors.h"

namespace Dunmere::Backend {

std::string ReadTextFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw engine::IOException("Cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::map<std::string, App> LoadApps(const std::filesystem::path& file) {
  // With exceptions off, broken JSON gives a discarded value, which then fails the is_object()
  // test below.
  const auto doc = nlohmann::json::parse(ReadTextFile(file), nullptr, false);
  const auto bad = [&file](const std::string& why) { return engine::FormatException(file.string() + ": " + why); };
  if (!doc.is_object() || !doc.contains("apps") || !doc["apps"].is_array()) throw bad("no \"apps\" list");
  std::map<std::string, App> apps;
  for (const auto& entry : doc["apps"]) {
    // The null default lets one test catch both a missing field and one of the wrong type.
    // is_object() must come first, as value() throws on anything else.
    if (!entry.is_object() || !entry.value("clientId", nlohmann::json()).is_string() ||
        !entry.value("clientSecret", nlohmann::json()).is_string()) {
      throw bad("every app needs a \"clientId\" and a \"clientSecret\" text");
    }
    App app;
    app.clientId = entry["clientId"].get<std::string>();
    app.clientSecret = entry["clientSecret"].get<std::string>();
    if (app.clientId.empty() || app.clientSecret.empty()) throw bad("empty client id or secret");
    // Optional: without it the app keeps its empty array.
    if (entry.contains("sdkParameters")) {
      const auto& params = entry["sdkParameters"];
      if (!params.is_array()) throw bad("\"sdkParameters\" of " + app.clientId + " is not a list");
      for (const auto& p : params) {
        if (!p.is_object() || !p.contains("key") || !p["key"].is_string() || !p.contains("value")) {
          throw bad("every SDK parameter of " + app.clientId + " needs a \"key\" and a \"value\"");
        }
      }
      app.sdkParameters = params;
    }
    // emplace never overwrites, so a repeated id is detected here. The app is copied, not moved,
    // which keeps its clientId readable for the message.
    if (!apps.emplace(app.clientId, app).second) throw bad("client id " + app.clientId + " appears twice");
  }
  return apps;
}

}  // namespace Dunmere::Backend
