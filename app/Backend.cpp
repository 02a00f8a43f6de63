#include "app/Backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/crypto/Digest.h"
#include "engine/net/HttpClientTransport.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "server/Server.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

// Writes a new file readable and writable by its user only; false when it exists or fails.
bool WritePrivateFile(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

}  // namespace

struct Backend::Server {
  explicit Server(Dunmere::Backend::Server::Options options) : server(std::move(options)) {}
  Dunmere::Backend::Server server;
};

Backend::~Backend() {
  // The SDK's transport goes with the engine; the server stops here.
  if (server_) server_->server.Stop();
}

std::optional<std::string> Backend::RegistryKey(const fs::path& dataFolder, std::FILE* out, std::string& error) {
  if (const char* variable = std::getenv(RegistryKeyVariable); variable && *variable) {
    auto key = Pylon::SdkSettings::ParseRegistryKey(variable);
    if (!key) error = std::string(RegistryKeyVariable) + " is neither 64 hexadecimal digits nor Base64 of 32 bytes";
    return key;
  }
  const fs::path file = dataFolder / RegistryKeyFile;
  std::error_code code;
  if (fs::exists(file, code)) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string stored = text.str();
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.pop_back();
    auto key = Pylon::SdkSettings::ParseRegistryKey(stored);
    if (!key) error = "the data folder's " + std::string(RegistryKeyFile) + " does not hold a usable key";
    return key;
  }
  const std::string key = engine::crypto::RandomBytes(32);
  if (!WritePrivateFile(file, Hex(key) + "\n")) {
    error = "cannot write the data folder's " + std::string(RegistryKeyFile) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::fprintf(out,
               "dunmere: made a new registry key for this data folder, kept in its %s (readable by this user only); "
               "set %s to use a key of your own\n",
               RegistryKeyFile, RegistryKeyVariable);
  return key;
}

std::unique_ptr<Backend> Backend::Start(const fs::path& dataFolder, const std::optional<std::string>& url,
                                        const fs::path& backendContent, std::FILE* out, std::string& error) {
  std::optional<std::string> key = RegistryKey(dataFolder, out, error);
  if (!key) return nullptr;
  std::unique_ptr<Backend> backend(new Backend());
  if (url) {
    backend->serverUrl_ = *url;
  } else {
    Dunmere::Backend::Server::Options options;
    options.dataDir = dataFolder / ServerFolder;
    if (!backendContent.empty()) {
      options.appsFile = backendContent / "apps.json";
      options.configurationFile = backendContent / "configuration.json";
    }
    try {
      std::filesystem::create_directories(options.dataDir);
      backend->server_ = std::make_unique<Server>(std::move(options));
      backend->server_->server.Start();
    } catch (const std::exception& e) {
      error = std::string("the backend server cannot start: ") + e.what();
      return nullptr;
    }
    backend->serverUrl_ = backend->server_->server.Url();
  }
  Pylon::SdkSettings::SetTransport(std::make_shared<engine::net::HttpClientTransport>());
  Pylon::SdkSettings::SetServerUrl(backend->serverUrl_);
  Pylon::SdkSettings::SetEventCalendarUrl(backend->serverUrl_);
  Pylon::SdkSettings::SetRegistryKey(*key);
  return backend;
}

std::string Backend::Redact(const std::string& line) {
  static const std::regex local("Local-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  static const std::regex player("[0-9a-f]{32}");
  static const std::regex hash("Session hash: -?[0-9]+");
  std::string text = std::regex_replace(line, local, "Local-<id>");
  text = std::regex_replace(text, player, "<id>");
  return std::regex_replace(text, hash, "Session hash: <hash>");
}

std::optional<std::string> Backend::Note(const std::string& line) {
  if (line.find("Pylon.Session successfully initialized. Player registered.") != std::string::npos) {
    return "backend registered a new player";
  }
  if (line.find("Pylon.Session successfully initialized. Player restored") != std::string::npos) {
    return "backend restored the player";
  }
  return std::nullopt;
}

}  // namespace Corvane::App
