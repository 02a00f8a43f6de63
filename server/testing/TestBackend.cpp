/*
 * Runs a server inside the test process, with the controls as its hooks and a data folder that
 * stays in place across Stop and Start. Bans and player counts do not go through the server
 * object: each opens the store file in that folder for a single call. The client id and secret are
 * read once, at construction, from the given apps file or the default one.
 */
#include "server/testing/TestBackend.h"

#include <unistd.h>

#include <atomic>

#include "server/Apps.h"
#include "server/Signature.h"
#include "server/Store.h"

namespace Dunmere::Backend::Testing {
namespace {

// The process id keeps parallel test runs apart and the counter keeps backends within one run
// apart: process 812 gets dunmere-backend-812-0, then dunmere-backend-812-1. Ids come round again,
// so leftovers under the name are removed first.
std::filesystem::path FreshFolder() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("dunmere-backend-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TestBackend::TestBackend() : TestBackend(Options{}) {}

TestBackend::TestBackend(Options options) {
  ownsFolder_ = options.dataDir.empty();
  dataDir_ = ownsFolder_ ? FreshFolder() : options.dataDir;
  Server::Options serverOptions;
  serverOptions.dataDir = dataDir_;
  serverOptions.appsFile = options.appsFile;
  serverOptions.configurationFile = options.configurationFile;
  serverOptions.accessTokenLifetimeSeconds = options.accessTokenLifetimeSeconds;
  serverOptions.log = std::move(options.log);
  // A plain pointer: controls_ is declared before server_, so it is destroyed after it.
  serverOptions.hooks = &controls_;
  const auto apps = LoadApps(options.appsFile.empty() ? Server::DefaultAppsFile() : options.appsFile);
  if (!apps.empty()) {
    clientId_ = apps.begin()->second.clientId;
    clientSecret_ = apps.begin()->second.clientSecret;
  }
  server_ = std::make_unique<Server>(std::move(serverOptions));
  if (options.start) Start();
}

TestBackend::~TestBackend() {
  server_->Stop();
  if (ownsFolder_) {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void TestBackend::Start() { server_->Start(); }

void TestBackend::Stop() { server_->Stop(); }

void TestBackend::Restart() {
  server_->Stop();
  server_->Start();
}

std::string TestBackend::Url() const { return server_->Url(); }

int TestBackend::Port() const { return server_->Port(); }

void TestBackend::Ban(const std::string& playerId, std::int64_t bannedUntilMs) {
  Store(dataDir_ / Server::kStoreFileName).SetBan(playerId, bannedUntilMs);
}

// nullopt lifts the ban; 0 would mean one without end.
void TestBackend::Unban(const std::string& playerId) { Store(dataDir_ / Server::kStoreFileName).SetBan(playerId, std::nullopt); }

std::int64_t TestBackend::PlayerCount() { return Store(dataDir_ / Server::kStoreFileName).PlayerCount(); }

std::string TestBackend::Sign(const std::string& text) const { return Backend::Sign(clientSecret_, text); }

}  // namespace Dunmere::Backend::Testing
