#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "server/Server.h"
#include "server/Store.h"
#include "tests/server/BackendClient.h"

namespace Dunmere::Backend {
namespace disk_sync_test {

namespace fs = std::filesystem;
using Testing::Client;
using Testing::Reply;
using Testing::TestBackend;

// SQLite's default file layer with every sync it asks for counted; the default while installed.
class CountingVfs {
 public:
  CountingVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "dunmere-counting";
    vfs_.szOsFile = int(sizeof(File)) + base_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.xOpen = &Open;
    vfs_.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) { return base_->xDelete(base_, name, syncDir); };
    vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
      return base_->xAccess(base_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
      return base_->xFullPathname(base_, name, n, out);
    };
    syncs_ = 0;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~CountingVfs() { sqlite3_vfs_unregister(&vfs_); }
  CountingVfs(const CountingVfs&) = delete;
  CountingVfs& operator=(const CountingVfs&) = delete;

  static int Syncs() { return syncs_; }

 private:
  // Ours in front, the real file's state right behind it in the same block. Files of one kind
  // differ from another's in their methods (a journal takes no locks), so each keeps its own.
  struct File {
    sqlite3_file header;
    const sqlite3_io_methods* real;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->Real(); }
  static const sqlite3_io_methods& Methods(sqlite3_file* f) { return *reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<File*>(file);
    counted->header.pMethods = nullptr;
    const int rc = base_->xOpen(base_, name, counted->Real(), flags, outFlags);
    if (counted->Real()->pMethods == nullptr) return rc;
    counted->real = counted->Real()->pMethods;
    static const sqlite3_io_methods forward = Forwarding();
    counted->header.pMethods = &forward;
    return rc;
  }

  // The store's log shares its index through mapped memory: the third version's methods.
  static sqlite3_io_methods Forwarding() {
    sqlite3_io_methods m{};
    m.iVersion = 3;
    m.xClose = [](sqlite3_file* f) { return Methods(f).xClose(Real(f)); };
    m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Methods(f).xRead(Real(f), p, n, at); };
    m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
      return Methods(f).xWrite(Real(f), p, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Methods(f).xTruncate(Real(f), size); };
    m.xSync = [](sqlite3_file* f, int flags) {
      ++syncs_;
      return Methods(f).xSync(Real(f), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Methods(f).xFileSize(Real(f), size); };
    m.xLock = [](sqlite3_file* f, int level) { return Methods(f).xLock(Real(f), level); };
    m.xUnlock = [](sqlite3_file* f, int level) { return Methods(f).xUnlock(Real(f), level); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return Methods(f).xCheckReservedLock(Real(f), out); };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return Methods(f).xFileControl(Real(f), op, arg); };
    m.xSectorSize = [](sqlite3_file* f) { return Methods(f).xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return Methods(f).xDeviceCharacteristics(Real(f)); };
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return Methods(f).xShmMap(Real(f), page, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) { return Methods(f).xShmLock(Real(f), offset, n, flags); };
    m.xShmBarrier = [](sqlite3_file* f) { Methods(f).xShmBarrier(Real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return Methods(f).xShmUnmap(Real(f), deleteFlag); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Methods(f).xFetch(Real(f), at, n, out); };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Methods(f).xUnfetch(Real(f), at, p); };
    return m;
  }

  static inline sqlite3_vfs* base_ = nullptr;
  static inline std::atomic<int> syncs_{0};
  sqlite3_vfs vfs_{};
};

fs::path FreshDir(const std::string& name) {
  const auto dir = fs::temp_directory_path() / ("dunmere-syncs-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The syncs of one transaction that changes the store, measured on a store of its own.
int SyncsOfOneCommit() {
  const auto dir = FreshDir("commit");
  int syncs = 0;
  {
    Store store(dir / Server::kStoreFileName);
    const int before = CountingVfs::Syncs();
    store.InTransaction([&] {
      PlayerRecord player;
      player.playerId = "p";
      store.AddPlayer(player);
    });
    syncs = CountingVfs::Syncs() - before;
  }
  fs::remove_all(dir);
  return syncs;
}

// The syncs of making a store in an empty folder and closing it: its tables in one transaction,
// the switch to the log, and the log folded into the store as it closes.
int SyncsOfANewStore() {
  const auto dir = FreshDir("new");
  const int before = CountingVfs::Syncs();
  { Store store(dir / Server::kStoreFileName); }
  const int syncs = CountingVfs::Syncs() - before;
  fs::remove_all(dir);
  return syncs;
}

struct SyncCase {
  const char* name;
  /// Runs the step on a server over `dir` (a fresh folder) and gives the syncs it cost.
  std::function<int(const fs::path& dir)> step;
  /// How many transactions that change the store the step is worth.
  int commits;
  /// Whether the step also makes the store (and closes it).
  bool makesTheStore = false;
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

// A server over `dir` with a registered player, and what it gave out.
struct Registered {
  explicit Registered(const fs::path& dir) : backend(Options(dir)), client(backend), reply(client.Register()) {}
  static TestBackend::Options Options(const fs::path& dir) {
    TestBackend::Options options;
    options.dataDir = dir;
    return options;
  }
  TestBackend backend;
  Client client;
  Reply reply;
};

// The syncs `work` costs.
int Counted(const std::function<void()>& work) {
  const int before = CountingVfs::Syncs();
  work();
  return CountingVfs::Syncs() - before;
}

class DiskSyncs : public ::testing::TestWithParam<SyncCase> {
 protected:
  CountingVfs vfs;
};

TEST_P(DiskSyncs, AreThoseOfTheChangesSaved) {
  const SyncCase& c = GetParam();
  const int perCommit = SyncsOfOneCommit();
  ASSERT_GT(perCommit, 0) << "the store's changes reach the disk";
  const auto dir = FreshDir(c.name);
  EXPECT_EQ(c.step(dir), c.commits * perCommit + (c.makesTheStore ? SyncsOfANewStore() : 0));
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DiskSyncs,
    ::testing::Values(
        // Only the store's making; the write check is rolled back.
        SyncCase{"start_over_a_new_folder",
                 [](const fs::path& dir) { return Counted([&] { TestBackend backend(Registered::Options(dir)); }); }, 0,
                 true},
        // Nothing: the write check is rolled back and the schema is there.
        SyncCase{"start_over_a_store_made_before",
                 [](const fs::path& dir) {
                   { Registered made(dir); }
                   return Counted([&] { TestBackend backend(Registered::Options(dir)); });
                 },
                 0},
        SyncCase{"register_and_fetch_the_configuration",
                 [](const fs::path& dir) {
                   TestBackend backend(Registered::Options(dir));
                   Client client(backend);
                   return Counted([&] {
                     const Reply reg = client.Register();
                     EXPECT_EQ(client.Config(reg.body["accessToken"]).status, 200);
                   });
                 },
                 1},
        SyncCase{"fetch_the_configuration",
                 [](const fs::path& dir) {
                   Registered registered(dir);
                   return Counted([&] { EXPECT_EQ(registered.client.Config(registered.reply.body["accessToken"]).status, 200); });
                 },
                 0},
        SyncCase{"refresh_the_tokens",
                 [](const fs::path& dir) {
                   Registered registered(dir);
                   return Counted([&] { EXPECT_EQ(registered.client.Refresh(registered.reply.body["refreshToken"]).status, 200); });
                 },
                 1},
        // Looked up, nothing changed.
        SyncCase{"refuse_an_unknown_refresh_token",
                 [](const fs::path& dir) {
                   Registered registered(dir);
                   return Counted([&] { EXPECT_EQ(registered.client.Refresh("unknown").status, 404); });
                 },
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace disk_sync_test
}  // namespace Dunmere::Backend
