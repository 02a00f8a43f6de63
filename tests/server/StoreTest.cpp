#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "server/Server.h"
#include "server/Store.h"
#include "tests/server/BackendClient.h"

namespace Dunmere::Backend {
namespace store_test {

namespace fs = std::filesystem;
using Testing::Client;
using Testing::Reply;
using Testing::TestBackend;

constexpr std::uintmax_t kPage = 4096;  // SQLite's default page size
constexpr int kPlayers = 120;           // enough rows for the store to span many pages

fs::path FreshDir(const std::string& name) {
  const auto dir = fs::temp_directory_path() / ("dunmere-store-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

fs::path StoreFile(const fs::path& dir) { return dir / Server::kStoreFileName; }

// A folder the server made its store in, holding a few pages of players.
void MakeStore(const fs::path& dir) {
  Server::Options o;
  o.dataDir = dir;
  Server(o).Start();
  Store store(StoreFile(dir));
  store.InTransaction([&] {
    for (int i = 0; i < kPlayers; ++i) {
      PlayerRecord p;
      p.playerId = "player-" + std::to_string(i) + std::string(40, 'p');
      p.customerId = "customer-" + std::to_string(i) + std::string(40, 'c');
      p.networks["dummy"] = "id-" + std::to_string(i);
      store.AddPlayer(p);
    }
  });
}

// The message Start refuses with, or nullopt when it starts.
std::optional<std::string> StartOver(const fs::path& dir) {
  Server::Options o;
  o.dataDir = dir;
  Server server(o);
  try {
    server.Start();
  } catch (const engine::IOException& e) {
    EXPECT_FALSE(server.Running());
    return e.Message();
  }
  return std::nullopt;
}

unsigned Mode(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st.st_mode & 0777;
}

struct StartCase {
  const char* name;
  std::function<void(const fs::path&)> prepare;
  const char* fault;  // how the refusal starts, after the file's name; nullptr: starts
  bool needsNonRoot = false;
  /// Started with no file allowed to grow past one byte: writes fail for root too.
  bool writesFail = false;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StoreAtStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(StoreAtStart, RefusesWithOneLineNamingTheFileAndTheFault) {
  const StartCase& c = GetParam();
  if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root writes a file whatever its mode";
  const auto dir = FreshDir(c.name);
  c.prepare(dir);
  std::optional<std::string> refused;
  if (c.writesFail) {
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit tiny = before;
    tiny.rlim_cur = 1;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    refused = StartOver(dir);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
  } else {
    refused = StartOver(dir);
  }
  if (c.fault == nullptr) {
    EXPECT_FALSE(refused) << *refused;
    EXPECT_TRUE(fs::exists(dir / Server::kStoreMarkerName));
    // It serves from the store it opened.
    TestBackend::Options options;
    options.dataDir = dir;
    TestBackend backend(options);
    EXPECT_EQ(Client(backend).Register().status, 200);
  } else {
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->rfind(StoreFile(dir).string() + ": " + c.fault, 0), 0u) << *refused;
    EXPECT_EQ(refused->find('\n'), std::string::npos);
  }
  fs::permissions(dir, fs::perms::owner_all);
  fs::remove_all(dir);
}

void Overwrite(const fs::path& file, std::uintmax_t offset, std::uintmax_t length) {
  ASSERT_GT(fs::file_size(file), offset + length);
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(std::streamoff(offset));
  f << std::string(length, '\xa5');
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StoreAtStart,
    ::testing::Values(
        StartCase{"new_folder", [](const fs::path&) {}, nullptr},
        StartCase{"made_here", MakeStore, nullptr},
        // A folder from before the marker: its store is kept and marked.
        StartCase{"store_without_marker",
                  [](const fs::path& dir) {
                    MakeStore(dir);
                    fs::remove(dir / Server::kStoreMarkerName);
                  },
                  nullptr},
        StartCase{"store_missing",
                  [](const fs::path& dir) {
                    MakeStore(dir);
                    fs::remove(StoreFile(dir));
                  },
                  "the store is gone"},
        StartCase{"store_emptied",
                  [](const fs::path& dir) {
                    MakeStore(dir);
                    fs::resize_file(StoreFile(dir), 0);
                  },
                  "the store is gone"},
        StartCase{"store_empty_without_marker",
                  [](const fs::path& dir) { std::ofstream(StoreFile(dir)).close(); }, "the store is gone"},
        StartCase{"garbage_page_in_the_middle",
                  [](const fs::path& dir) {
                    MakeStore(dir);
                    Overwrite(StoreFile(dir), 3 * kPage, kPage);
                  },
                  "the store is damaged ("},
        StartCase{"not_a_database",
                  [](const fs::path& dir) { std::ofstream(StoreFile(dir)) << std::string(3 * kPage, 'x'); },
                  "the store is damaged (file is not a database)"},
        // A folder where the journal should go: SQLite takes it for a journal it cannot read.
        StartCase{"journal_blocked",
                  [](const fs::path& dir) {
                    MakeStore(dir);
                    fs::create_directory(StoreFile(dir).string() + "-journal");
                  },
                  "the store cannot be read (disk I/O error)"},
        StartCase{"read_only_file",
                  [](const fs::path& dir) {
                    MakeStore(dir);
                    fs::permissions(StoreFile(dir), fs::perms::owner_read);
                  },
                  "the store cannot be written (attempt to write a readonly database)", true},
        StartCase{"writes_fail", MakeStore, "the store cannot be written (", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every file SQLite keeps beside the store while it is open.
std::vector<fs::path> FilesBeside(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const auto name = entry.path().filename().string();
    if (name.rfind(Server::kStoreFileName, 0) == 0 && entry.path() != StoreFile(dir) &&
        entry.path().filename() != Server::kStoreMarkerName) {
      files.push_back(entry.path());
    }
  }
  return files;
}

TEST(StoreFiles, StoreItsLogAndMarkerAreReadableByTheirUserOnly) {
  const auto dir = FreshDir("modes");
  {
    TestBackend::Options options;
    options.dataDir = dir;
    TestBackend backend(options);
    ASSERT_EQ(Client(backend).Register().status, 200);
    EXPECT_EQ(Mode(StoreFile(dir)), 0600u);
    EXPECT_EQ(Mode(dir / Server::kStoreMarkerName), 0600u);
    // What a write left beside the store, whatever SQLite names it.
    const auto beside = FilesBeside(dir);
    EXPECT_FALSE(beside.empty());
    for (const auto& file : beside) EXPECT_EQ(Mode(file), 0600u) << file;
  }
  // A store left readable by an earlier version is made private when opened.
  fs::permissions(StoreFile(dir), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::others_read);
  EXPECT_FALSE(StartOver(dir));
  EXPECT_EQ(Mode(StoreFile(dir)), 0600u);
  fs::remove_all(dir);
}

// The start's checks read the store and write through its journal without changing a byte of it,
// so a start over a store syncs nothing.
TEST(StoreFiles, AStartLeavesTheStoreAsItWas) {
  const auto dir = FreshDir("unchanged");
  MakeStore(dir);
  const auto bytes = [&] {
    std::ifstream in(StoreFile(dir), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  ASSERT_FALSE(StartOver(dir));
  EXPECT_EQ(bytes(), before);
  // Nor is anything left beside it for a later start to apply.
  for (const auto& file : FilesBeside(dir)) EXPECT_EQ(fs::file_size(file), 0u) << file;
  fs::remove_all(dir);
}

PlayerRecord NumberedPlayer(int i) {
  PlayerRecord p;
  p.playerId = "player-" + std::to_string(i);
  p.customerId = "customer-" + std::to_string(i);
  return p;
}

// A process that dies inside a transaction, after others were committed: the next open finds
// every committed change and nothing of the one under way, and a consistent store.
TEST(StoreFiles, AWriteCutShortByADeathLeavesTheCommittedChanges) {
  const auto dir = FreshDir("death");
  MakeStore(dir);
  constexpr int kCommitted = 30;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Store store(StoreFile(dir));
    for (int i = 0; i < kCommitted; ++i) store.InTransaction([&] { store.AddPlayer(NumberedPlayer(i)); });
    store.InTransaction([&] {
      // Enough rows for SQLite to spill some of them to the disk before the end.
      for (int i = kCommitted; i < kCommitted + 4 * kPlayers; ++i) store.AddPlayer(NumberedPlayer(i));
      std::_Exit(0);
    });
    std::_Exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_FALSE(StartOver(dir));  // its checks include SQLite's integrity check
  Store store(StoreFile(dir));
  EXPECT_EQ(store.PlayerCount(), kPlayers + kCommitted);
  for (int i = 0; i < kCommitted; ++i) EXPECT_TRUE(store.FindPlayer(NumberedPlayer(i).playerId)) << i;
  EXPECT_FALSE(store.FindPlayer(NumberedPlayer(kCommitted).playerId));
  fs::remove_all(dir);
}

// The store's own size, with what its log holds folded in.
std::uintmax_t FoldedSize(const fs::path& file) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  return fs::file_size(file);
}

TEST(StoreFiles, SizeFollowsThePlayersNotTheirRenewals) {
  TestBackend backend;
  Client client(backend);
  // One player on two devices: one renews its tokens, the other logs in again and again.
  const Reply first = client.Login("dummy", "renewing-player");
  std::string refresh = first.body["refreshToken"];
  const auto renew = [&](int times) {
    for (int i = 0; i < times; ++i) {
      const Reply r = i % 4 == 3 ? client.Login("dummy", "renewing-player") : client.Refresh(refresh);
      ASSERT_EQ(r.status, 200) << r.body;
      if (i % 4 != 3) refresh = r.body["refreshToken"];
    }
  };
  renew(40);
  const auto settled = FoldedSize(StoreFile(backend.DataDir()));
  renew(400);
  EXPECT_LE(FoldedSize(StoreFile(backend.DataDir())), settled + 2 * kPage);
  EXPECT_EQ(client.Refresh(refresh).status, 200);
}

}  // namespace store_test
}  // namespace Dunmere::Backend
