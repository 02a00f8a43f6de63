#pragma once
// The stand-in backend: the identity endpoints (register, login, refresh), the remote
// configuration, the players' consent records and answers, their erasure records, their cloud
// storage values, the live-operations calendars, the privacy page, the analytics events and the
// apps' downloadable assets (files under <dataDir>/assets/<clientId>/, served with Range support)
// over plain HTTP on a loopback address, with players,
// tokens, values and events kept in <dataDir>/backend.sqlite3 so they survive a restart. Requests are served on the server's own
// threads (HttpServer holds off slow, idle and oversized clients); each is logged as method, path
// and status only, one line at a time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Dunmere::Backend {

class IServerHooks;

class Server {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    /// 0: an ephemeral port, kept across Stop and Start of this object.
    int port = 0;
    std::filesystem::path dataDir;
    /// Empty: the authored files (DefaultAppsFile, DefaultConfigurationFile).
    std::filesystem::path appsFile;
    std::filesystem::path configurationFile;
    /// Empty: the authored catalogue of consent records (DefaultConsentsFile).
    std::filesystem::path consentsFile;
    std::int64_t accessTokenLifetimeSeconds = 3600;
    /// One line per request ("POST /session/1/apps/x/sessions/register 200"); none when empty.
    std::function<void(const std::string&)> log;
    /// Test controls; the program leaves it null. Must outlive the server.
    IServerHooks* hooks = nullptr;
  };

  /// The store's file inside the data folder.
  static constexpr const char* kStoreFileName = "backend.sqlite3";
  /// Left beside a store the server created.
  static constexpr const char* kStoreMarkerName = "backend.sqlite3.created";

  static std::filesystem::path DefaultAppsFile();
  static std::filesystem::path DefaultConfigurationFile();
  static std::filesystem::path DefaultConsentsFile();

  explicit Server(Options options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  /// Reads the apps and the configuration, opens the store and listens. Throws engine::IOException
  /// (folder, file, store or port unusable) or engine::FormatException (a file of the wrong shape).
  /// The store is created only in a folder that never held one; a store that is gone (missing or
  /// empty where one was made), damaged or cannot be written is refused with one line naming the
  /// file and the fault.
  void Start();
  /// Stops listening and waits for requests in progress; the store is closed. Start again
  /// serves the same folder on the same port.
  void Stop();
  bool Running() const;
  int Port() const;
  /// "http://host:port".
  std::string Url() const;
  const Options& options() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Dunmere::Backend
