/*
 * Provides the login backend for one run and masks what the log says about it. Start settles the
 * registry key first, then takes the given URL or starts a server over the data folder, and last
 * hands transport, addresses and key to the SDK's static settings, so a failure on the way leaves
 * those untouched. The object owns the server it started and stops it when destroyed, so it has to
 * live as long as the game talks to the backend. Redact and Note keep no state and work on one
 * line at a time.
 */
#include "app/Backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/crypto/Digest.h"
#include "engine/net/HttpClientTransport.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "server/Server.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;

// Two digits a byte, high half first: the byte 0x0f gives "0f". The unsigned loop variable keeps
// bytes from 0x80 up from becoming negative indices.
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
  // O_EXCL makes the call fail when the file is there, so a stored key is never overwritten, and
  // the mode given at creation means the file is private from its first moment.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // fsync and close stand left of && so that they run even after a failed write; otherwise the
  // descriptor would stay open.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // A partly written key left behind would be found by the next run and refused as unusable.
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t HexRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsLowerHex(text[n])) ++n;
  return n;
}

std::size_t DigitRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return n;
}

// Replaces, left to right and never overlapping, each stretch that `match` finds at the start
// of the rest of the text (it returns the stretch's length, 0 for none).
template <typename Match>
std::string ReplaceEach(const std::string& text, std::string_view replacement, Match match) {
  std::string out;
  out.reserve(text.size());
  const std::string_view all(text);
  std::size_t at = 0;
  while (at < all.size()) {
    // `match` sees only the text from here on, so a stretch can begin in the middle of a word. The
    // replacement itself is not searched again in the same pass.
    if (const std::size_t length = match(all.substr(at)); length > 0) {
      out += replacement;
      at += length;
    } else {
      out += all[at++];
    }
  }
  return out;
}

}  // namespace

struct Backend::Server {
  explicit Server(Dunmere::Backend::Server::Options options) : server(std::move(options)) {}
  Dunmere::Backend::Server server;
};

// Defined here, where Server is a complete type, as the unique_ptr needs. It also runs when Start
// gives up, so Stop can follow a server start that threw.
Backend::~Backend() {
  // The SDK's transport goes with the engine; the server stops here.
  if (server_) server_->server.Stop();
}

std::optional<std::string> Backend::RegistryKey(const fs::path& dataFolder, std::FILE* out, std::string& error) {
  if (const char* variable = std::getenv(RegistryKeyVariable); variable && *variable) {
    auto key = Pylon::SdkSettings::ParseRegistryKey(variable);
    // A bad key in the environment ends the search; the file is not tried instead.
    if (!key) error = std::string(RegistryKeyVariable) + " is neither 64 hexadecimal digits nor Base64 of 32 bytes";
    return key;
  }
  const fs::path file = dataFolder / RegistryKeyFile;
  std::error_code code;
  // If the check itself fails it counts as not found; the exclusive create below still spares a
  // file that is there.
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
  // The caller gets the 32 raw bytes, the file their 64 hexadecimal digits and a newline, which
  // the branch above strips and parses on the next run.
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
  // These settings are static, not part of the object, and are set only once a server address and
  // a key are certain.
  Pylon::SdkSettings::SetTransport(std::make_shared<engine::net::HttpClientTransport>());
  Pylon::SdkSettings::SetServerUrl(backend->serverUrl_);
  Pylon::SdkSettings::SetEventCalendarUrl(backend->serverUrl_);
  Pylon::SdkSettings::SetRegistryKey(*key);
  return backend;
}

std::string Backend::Redact(const std::string& line) {
  // Three passes, each on the last one's result: a local id, then any 32 hexadecimal digits
  // (leftmost first, so a longer run loses each whole 32 from its start), then a session hash.
  std::string text = ReplaceEach(line, "Local-<id>", [](std::string_view rest) -> std::size_t {
    constexpr std::string_view kPrefix = "Local-";
    if (rest.substr(0, kPrefix.size()) != kPrefix) return 0;
    // 32 digits and 4 hyphens, so a match is 6 + 36 = 42 characters long with its prefix.
    constexpr std::size_t kGroups[] = {8, 4, 4, 4, 12};
    std::size_t at = kPrefix.size();
    for (const std::size_t group : kGroups) {
      if (at != kPrefix.size()) {
        if (at >= rest.size() || rest[at] != '-') return 0;
        ++at;
      }
      // A longer run passes here, but the next group's hyphen check then refuses it. Only after
      // the last group may more digits follow, and those stay in the text.
      if (HexRun(rest.substr(at)) < group) return 0;
      at += group;
    }
    return at;
  });
  // A run of 70 digits becomes "<id><id>" and its last 6 digits; one of 31 stays as it is.
  text = ReplaceEach(text, "<id>", [](std::string_view rest) -> std::size_t { return HexRun(rest) >= 32 ? 32 : 0; });
  return ReplaceEach(text, "Session hash: <hash>", [](std::string_view rest) -> std::size_t {
    constexpr std::string_view kPrefix = "Session hash: ";
    if (rest.substr(0, kPrefix.size()) != kPrefix) return 0;
    std::size_t at = kPrefix.size();
    // The hash may be negative: "Session hash: -12" matches 14 + 1 + 2 = 17 characters, while a
    // minus without digits matches nothing.
    if (at < rest.size() && rest[at] == '-') ++at;
    const std::size_t digits = DigitRun(rest.substr(at));
    return digits == 0 ? 0 : at + digits;
  });
}

// Printer takes any note from here as proof that the login worked, so a sentence added here must
// mean that too.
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
