#pragma once
// The game's backend for one run: the stand-in server started in process on a loopback port with
// its database in the data folder (or a server already running, given by its address), the
// SDK's transport and registry key, and the redaction that keeps the printed trace the same from
// run to run (no ids that change, no tokens).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::App {

class Backend {
 public:
  /// The environment variable holding the registry key (64 hex digits, or Base64 of 32 bytes).
  static constexpr const char* RegistryKeyVariable = "DUNMERE_REGISTRY_KEY";
  /// The file in the data folder that keeps a key made for it (readable by its user only).
  static constexpr const char* RegistryKeyFile = "registry.key";
  /// The stand-in server's folder under the data folder.
  static constexpr const char* ServerFolder = "backend";

  /// Starts the backend for a run on the current engine: with `url`, the server there; without,
  /// a server of our own on 127.0.0.1 over `dataFolder`/backend, reading apps.json and
  /// configuration.json from `backendContent` (empty: the authored ones). None (with `error`) when
  /// it cannot start or the registry key cannot be had. A key made for the folder is said on `out`.
  static std::unique_ptr<Backend> Start(const std::filesystem::path& dataFolder, const std::optional<std::string>& url,
                                        const std::filesystem::path& backendContent, std::FILE* out,
                                        std::string& error);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  /// The registry key: from the environment when set there, else the data folder's own (made
  /// once, mode 0600). None with `error` for a key that does not parse or a file that cannot be
  /// read or written.
  static std::optional<std::string> RegistryKey(const std::filesystem::path& dataFolder, std::FILE* out,
                                                std::string& error);

  /// A log line as printed: server player ids, local user ids and object hashes masked.
  static std::string Redact(const std::string& line);
  /// What the line says about the login in the game's own words, or none.
  static std::optional<std::string> Note(const std::string& line);

  const std::string& ServerUrl() const { return serverUrl_; }

 private:
  Backend() = default;
  struct Server;
  std::unique_ptr<Server> server_;
  std::string serverUrl_;
};

}  // namespace Corvane::App
