#pragma once
// The stand-in backend for a test: started on a loopback ephemeral port over a fresh folder
// (removed at the end) or a given one, with the test controls attached.
//   Dunmere::Backend::Testing::TestBackend backend;        // running
//   params.ServerUrl = backend.Url();
//   backend.controls().Script(Endpoint::Config, 500, "{}");
//   backend.Restart();                                      // same folder, same port
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "server/Server.h"
#include "server/testing/BackendControls.h"

namespace Dunmere::Backend::Testing {

class TestBackend {
 public:
  struct Options {
    /// Empty: a fresh temporary folder, removed when this object goes.
    std::filesystem::path dataDir;
    /// Empty: the authored files under content/backend.
    std::filesystem::path appsFile;
    std::filesystem::path configurationFile;
    std::int64_t accessTokenLifetimeSeconds = 3600;
    /// The server's request lines (method, path, status); none when empty.
    std::function<void(const std::string&)> log;
    bool start = true;
  };

  TestBackend();
  explicit TestBackend(Options options);
  ~TestBackend();
  TestBackend(const TestBackend&) = delete;
  TestBackend& operator=(const TestBackend&) = delete;

  void Start();
  void Stop();
  /// Stop, then Start over the same folder on the same port.
  void Restart();

  std::string Url() const;
  int Port() const;
  const std::filesystem::path& DataDir() const { return dataDir_; }
  BackendControls& controls() { return controls_; }
  Server& server() { return *server_; }

  /// bannedUntilMs: Unix milliseconds, 0 = without end.
  void Ban(const std::string& playerId, std::int64_t bannedUntilMs);
  void Unban(const std::string& playerId);
  std::int64_t PlayerCount();

  /// The first app of the apps file, for requests a test builds itself.
  const std::string& ClientId() const { return clientId_; }
  const std::string& ClientSecret() const { return clientSecret_; }
  /// The server's signature of `text` under that app's secret.
  std::string Sign(const std::string& text) const;

 private:
  BackendControls controls_;
  std::unique_ptr<Server> server_;
  std::filesystem::path dataDir_;
  bool ownsFolder_ = false;
  std::string clientId_;
  std::string clientSecret_;
};

}  // namespace Dunmere::Backend::Testing
