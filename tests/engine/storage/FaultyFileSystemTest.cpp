/*
 * Runs file changes through a layer that can simulate a power loss, then looks at the real folder
 * to see what remained. Contents and folder entries become lasting separately: syncing a file
 * keeps its bytes, syncing its folder keeps its name. The table goes through the combinations for
 * creating, rewriting, removing and renaming, and the last test triggers the loss in the middle of
 * a rewrite.
 */
#include "engine/storage/FaultyFileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <unistd.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id and a running counter keep folders apart between test processes and between
// calls.
fs::path NewFolder() {
  static int counter = 0;
  auto d = fs::temp_directory_path() /
           ("dunmere-faulty-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// Writes a whole file through the layer. The folder is never synced here, so a caller that wants a
// new file's name to last must do that itself.
void Put(FileSystem& layer, const fs::path& file, const std::string& text, bool sync) {
  auto h = layer.OpenForWrite(file);
  layer.Write(h, text);
  if (sync) layer.Sync(h);
  layer.Close(h);
}

// What a power loss leaves of each kind of change, before and after the syncs that make it last.
TEST(FaultyFileSystem, APowerLossDropsWhatWasNotSynced) {
  struct Case {
    const char* name;
    bool startsWithOld;  // "f" holds "old", synced, before the layer sees it
    std::function<void(FileSystem&, const fs::path& folder, const fs::path& f)> changes;
    std::optional<std::string> left;  // what "f" holds afterwards; nullopt when it is gone
  };
  const auto rename = [](bool syncFile, bool syncFolder) {
    // The flags are captured by copy because the returned function runs after this call has ended.
    return [=](FileSystem& layer, const fs::path& folder, const fs::path& f) {
      Put(layer, folder / "f.tmp", "new", syncFile);
      layer.Rename(folder / "f.tmp", f);
      if (syncFolder) layer.SyncFolder(folder);
    };
  };
  const Case cases[] = {
      {"new file, nothing synced", false,
       [](FileSystem& l, const fs::path&, const fs::path& f) { Put(l, f, "new", false); }, std::nullopt},
      {"new file, contents synced", false,
       [](FileSystem& l, const fs::path&, const fs::path& f) { Put(l, f, "new", true); }, std::nullopt},
      {"new file, folder synced", false,
       [](FileSystem& l, const fs::path& d, const fs::path& f) {
         // The name lasts but the bytes do not, so the file is left empty and not gone.
         Put(l, f, "new", false);
         l.SyncFolder(d);
       },
       ""},
      {"new file, both synced", false,
       [](FileSystem& l, const fs::path& d, const fs::path& f) {
         Put(l, f, "new", true);
         l.SyncFolder(d);
       },
       "new"},
      {"rewritten in place, not synced", true,
       [](FileSystem& l, const fs::path&, const fs::path& f) { Put(l, f, "new", false); }, "old"},
      {"removed, folder not synced", true,
       [](FileSystem& l, const fs::path&, const fs::path& f) { l.Remove(f); }, "old"},
      {"removed, folder synced", true,
       [](FileSystem& l, const fs::path& d, const fs::path& f) {
         // A removal is a change to the folder, so the folder's sync is what makes it final.
         l.Remove(f);
         l.SyncFolder(d);
       },
       std::nullopt},
      {"renamed over, nothing synced", true, rename(false, false), "old"},
      {"renamed over, only the file synced", true, rename(true, false), "old"},
      {"renamed over, only the folder synced", true, rename(false, true), ""},
      {"renamed over, both synced", true, rename(true, true), "new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = NewFolder();
    const auto f = folder / "f";
    // Written through the real file system before the layer exists, so the layer finds it as
    // already lasting.
    if (c.startsWithOld) WriteFileAtomically(*RealFileSystem(), f, "old");
    FaultyFileSystem layer;
    c.changes(layer, folder, f);
    layer.LosePower();
    EXPECT_TRUE(layer.Failed());
    // Read past the layer, which refuses every call after the loss, as the check below shows.
    EXPECT_EQ(RealFileSystem()->ReadFile(f), c.left);
    EXPECT_FALSE(fs::exists(folder / "f.tmp"));  // its entry was never synced
    EXPECT_THROW(layer.ReadFile(f), IOException);
    fs::remove_all(folder);
  }
}

TEST(FaultyFileSystem, APowerLossAtAStepKeepsWhatWasSyncedBeforeIt) {
  const auto folder = NewFolder();
  const auto f = folder / "f";
  FaultyFileSystem layer;
  Put(layer, f, "kept", true);
  layer.SyncFolder(folder);
  // Steps count from this call, so the earlier Put does not matter: the open is step 1, the write
  // step 2.
  layer.FailAt(2, FaultyFileSystem::Fault::PowerLoss);  // the write after the truncating open
  auto h = layer.OpenForWrite(f);
  EXPECT_THROW(layer.Write(h, "lost"), IOException);
  EXPECT_TRUE(layer.Failed());
  EXPECT_THROW(layer.Close(h), IOException);  // nothing runs after the power is gone
  // The open had truncated the file, but that was not synced, so the old contents come back.
  EXPECT_EQ(RealFileSystem()->ReadFile(f), "kept");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
