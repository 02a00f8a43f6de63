/*
 * Exercises saved preferences over real temporary folders, mostly by setting values through the
 * static Preferences calls, saving, and then reading the file or starting a second engine over the
 * same folder. A FaultyFileSystem placed under the store counts its file operations and makes a
 * chosen one fail. Together the tests pin when the store writes, that a failed save loses neither
 * the old file nor the new values, and what becomes of a file that cannot be read or parsed. The
 * layer must be put in place before the access whose steps are to be counted, since the store
 * reads its file on first use.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

#include <unistd.h>

#include "engine/core/errors.h"
#include "engine/storage/FaultyFileSystem.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives empty text and no
// error, so tests for absence use fs::exists instead.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes straight to disk, past the store and its file system, to plant a file or to change one
// behind the store's back.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A persistent folder that outlives the engines made over it.
class PrefsFolder : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = NewFolder(); }
  void TearDown() override {
    // Some tests point dir_ at a new folder for each case, so cleaning up dir_ alone would leave
    // the earlier ones behind.
    for (auto& d : made_) fs::remove_all(d);
  }
  // Makes an empty folder and records it for TearDown. It does not change dir_; the caller assigns
  // the result where it wants that.
  fs::path NewFolder() {
    static int counter = 0;
    auto d = fs::temp_directory_path() / ("dunmere-prefs-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(counter++));
    fs::remove_all(d);
    fs::create_directories(d);
    made_.push_back(d);
    return d;
  }
  // Built from dir_ at each call, so it follows a test that switches folders.
  fs::path File() const { return dir_ / PreferenceStore::kFileName; }

  fs::path dir_;
  std::vector<fs::path> made_;
};

TEST_F(PrefsFolder, EveryTypeSurvivesARestart) {
  const float tiny = 7.038531e-26f;  // a float whose double form sits on a float midpoint
  {
    // This engine ends with the block, so the values checked further down can only come from the
    // file.
    Engine e(Engine::Options{dir_});
    Preferences::SetInt("min", std::numeric_limits<int>::min());
    Preferences::SetInt("max", std::numeric_limits<int>::max());
    Preferences::SetFloat("fifth", 0.2f);
    Preferences::SetFloat("tiny", tiny);
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("-inf", -std::numeric_limits<float>::infinity());
    Preferences::SetString("text", "h\xc3\xa9llo \"quoted\"\n\ttab");
    Preferences::SetString("empty", "");
    Preferences::SetString("gone", "x");
    Preferences::DeleteKey("gone");
    Preferences::Save();
  }
  const std::string text = ReadText(File());
  // 0.2f is not exactly 0.2, and widened to double it would print as 0.20000000298. The file must
  // hold the short form that still reads back as the same float.
  EXPECT_NE(text.find("\"v\":0.2}"), std::string::npos) << text;

  Engine e(Engine::Options{dir_});
  EXPECT_EQ(Preferences::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(Preferences::GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(Preferences::GetFloat("fifth"), 0.2f);
  EXPECT_EQ(Preferences::GetFloat("tiny"), tiny);
  // NaN is unequal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
  EXPECT_EQ(Preferences::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(Preferences::GetString("text"), "h\xc3\xa9llo \"quoted\"\n\ttab");
  EXPECT_TRUE(Preferences::HasKey("empty"));
  // A stored empty text is still an entry, so the default must not take its place.
  EXPECT_EQ(Preferences::GetString("empty", "default"), "");
  EXPECT_FALSE(Preferences::HasKey("gone"));
  // Nine keys were set and "gone" was deleted, which leaves eight.
  EXPECT_EQ(e.Get<PreferenceStore>().Entries().size(), 8u);
}

TEST(PreferenceStore, ReadsAcrossTypesAsPinned) {
  Engine e;
  Preferences::SetInt("int", 42);
  Preferences::SetInt("negative", -7);
  Preferences::SetFloat("float", 0.2f);
  Preferences::SetFloat("big", 1e20f);
  Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Preferences::SetString("text", "5");

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Defaults: -1, -1.5f, "none". An int reads as a float; a float never reads as an int;
  // a text never reads as a number; every number reads as its text.
  const Case cases[] = {
      {"int", 42, 42.0f, "42"},
      {"negative", -7, -7.0f, "-7"},
      {"float", -1, 0.2f, "0.2"},
      {"big", -1, 1e20f, "1e+20"},
      {"text", -1, -1.5f, "5"},
      {"missing", -1, -1.5f, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Preferences::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(Preferences::GetFloat(c.key, -1.5f), c.asFloat);
    EXPECT_EQ(Preferences::GetString(c.key, "none"), c.asString);
    EXPECT_EQ(Preferences::HasKey(c.key), std::string(c.key) != "missing");
  }
  // NaN has no row in the table because comparing its float value with EXPECT_EQ would fail.
  EXPECT_EQ(Preferences::GetString("nan"), "NaN");

  Preferences::SetString("int", "now a text");  // a Set replaces the entry's type
  EXPECT_EQ(Preferences::GetInt("int", -1), -1);
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("float"));
}

TEST_F(PrefsFolder, WritesOnlyOnSavePauseAndQuit) {
  Engine e(Engine::Options{dir_});
  auto layer = std::make_shared<FaultyFileSystem>();
  auto& store = e.Get<PreferenceStore>();
  store.SetFileSystem(layer);
  // The key does not matter: this first access makes the store read its file now, so that the read
  // is not counted below.
  store.HasKey("load");
  // Zero schedules no failure and sets the step count back to zero.
  layer->FailAt(0);

  for (int i = 0; i < 100; ++i) Preferences::SetInt("k" + std::to_string(i), i);
  // Leaving the pause and running a frame are no occasions to write, even with a hundred unsaved
  // entries.
  e.SetPaused(false);
  e.Step();
  EXPECT_EQ(layer->Steps(), 0);
  EXPECT_FALSE(fs::exists(File()));

  e.SetPaused(true);
  EXPECT_GT(layer->Steps(), 0);
  EXPECT_EQ(ParsePreferences(ReadText(File())).entries.size(), 100u);

  layer->FailAt(0);
  // The pause above has already written everything, so neither this one nor the Save may touch the
  // file system.
  e.SetPaused(true);  // nothing changed: nothing written
  Preferences::Save();
  EXPECT_EQ(layer->Steps(), 0);

  Preferences::SetString("late", "x");
  e.Quit();
  // The hundred numbered keys and "late" make 101.
  EXPECT_EQ(ParsePreferences(ReadText(File())).entries.size(), 101u);
  // The new text goes to a temporary file that is renamed over the real one, so none may be left
  // after a successful save.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
}

// A Save writes and syncs only what the file does not hold yet, whatever was set meanwhile; a
// file changed or removed behind the store's back is written again.
TEST_F(PrefsFolder, ASaveWritesOnlyWhatTheFileDoesNotHoldYet) {
  Engine e(Engine::Options{dir_});
  auto layer = std::make_shared<FaultyFileSystem>();
  e.Get<PreferenceStore>().SetFileSystem(layer);
  Preferences::SetInt("coins", 10);
  Preferences::Save();
  const std::string saved = ReadText(File());
  const struct {
    const char* what;
    std::function<void()> change;
    bool writes;
  } cases[] = {
      {"the value it holds", [] { Preferences::SetInt("coins", 10); }, false},
      {"another value and back",
       [] {
         // The entries end up equal to the file's, so being set in between is not enough to cause
         // a write.
         Preferences::SetInt("coins", 11);
         Preferences::SetInt("coins", 10);
       },
       false},
      {"another value", [] { Preferences::SetInt("coins", 12); }, true},
      {"the value it holds over a removed file",
       [this] {
         // The value equals what was last saved, but the file is gone. Comparing entries alone
         // would skip the write and leave nothing on disk.
         fs::remove(File());
         Preferences::SetInt("coins", 10);
       },
       true},
      {"the value it holds over an edited file",
       [this] {
         WriteText(File(), "{}");
         Preferences::SetInt("coins", 10);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts file and store back to coins = 10, whatever the previous case left, so each case starts
    // from a store that agrees with its file.
    WriteText(File(), saved);
    Preferences::SetInt("coins", 10);
    Preferences::Save();
    // Restarts the count after the save that set up the case, so only the save under test is
    // measured.
    layer->FailAt(0);
    c.change();
    Preferences::Save();
    EXPECT_EQ(layer->Steps() > 0, c.writes);
    // Holds whether or not a write took place: the file must agree with the store after each Save,
    // with 12 in the third case and 10 in the others.
    EXPECT_EQ(ParsePreferences(ReadText(File())).entries, (PreferenceMap{{"coins", Preferences::GetInt("coins")}}));
  }
}

// Every operation of a Save fails in turn: as an error the store sees (the temp file is
// cleaned up), as a crash (nothing after it runs) or as a power loss (what was not synced is
// gone too). A restart must then find exactly the old entries or exactly the new ones, and
// the new ones whenever Save returned.
TEST_F(PrefsFolder, AFailureAtAnyWriteStepLeavesTheOldOrTheNewFile) {
  using Fault = FaultyFileSystem::Fault;
  // The two sets differ by a changed number, a changed text, a dropped key and an added one, so a
  // file that mixed them would equal neither.
  PreferenceMap oldEntries{{"a", 1}, {"s", std::string("old")}, {"dropped", 0.5f}};
  PreferenceMap newEntries{{"a", 2}, {"s", std::string("new")}, {"added", 3}};
  const std::pair<Fault, const char*> faults[] = {
      {Fault::Error, "failure"}, {Fault::Crash, "crash"}, {Fault::PowerLoss, "power loss"}};
  for (const auto& [fault, faultName] : faults) {
    const bool dies = fault != Fault::Error;
    bool sawOld = false;
    bool sawNew = false;
    // Moves the failure one operation further each round until a Save gets past it, which covers
    // each step without knowing how many there are. The limit of 50 stops a Save that never
    // succeeds from looping forever.
    for (int k = 1;; ++k) {
      ASSERT_LT(k, 50) << "Save never got through";
      SCOPED_TRACE(std::string(faultName) + " at step " + std::to_string(k));
      dir_ = NewFolder();
      WriteFileAtomically(*RealFileSystem(), File(), SerializePreferences(oldEntries));
      bool failed;
      {
        Engine e(Engine::Options{dir_});
        auto& store = e.Get<PreferenceStore>();
        // Also loads the store before the layer goes in, so step 1 is the first operation of the
        // Save and not the read.
        ASSERT_EQ(store.Entries(), oldEntries);
        auto layer = std::make_shared<FaultyFileSystem>();
        store.SetFileSystem(layer);
        layer->FailAt(k, fault);
        Preferences::SetInt("a", 2);
        Preferences::SetString("s", "new");
        Preferences::DeleteKey("dropped");
        Preferences::SetInt("added", 3);
        failed = false;
        try {
          Preferences::Save();
        } catch (const IOException&) {
          failed = true;
        }
        // A fault in the layer must come out of Save as an exception, and Save must not throw
        // without one.
        EXPECT_EQ(failed, layer->Failed());
        // Whatever Save promised must hold when the power goes right after it.
        if (fault == Fault::PowerLoss) layer->LosePower();
        auto onDisk = ParsePreferences(ReadText(File()));
        EXPECT_TRUE(onDisk.ok && (onDisk.entries == oldEntries || onDisk.entries == newEntries)) << ReadText(File());
        // Only after a plain error can the store still clean up. After a crash or power loss the
        // layer runs nothing more, so a temporary file may remain until the next start.
        if (failed && !dies) {
          EXPECT_FALSE(fs::exists(TempFileFor(File())));
          // The entries were not lost: the next Save over a sound layer writes them.
          store.SetFileSystem(RealFileSystem());
          Preferences::Save();
        }
      }
      Engine e(Engine::Options{dir_});
      testing::LogRecorder log(e);
      const auto& found = e.Get<PreferenceStore>().Entries();
      EXPECT_EQ(log.CountErrors(), 0u);
      EXPECT_FALSE(fs::exists(TempFileFor(File())));  // a stale one goes when the store opens
      // An interrupted Save may leave either set. In the other cases the new entries are certain:
      // the Save returned, or the retry after an error wrote them.
      if (dies && failed) {
        EXPECT_TRUE(found == oldEntries || found == newEntries);
      } else {
        EXPECT_EQ(found, newEntries);
      }
      sawOld |= found == oldEntries;
      sawNew |= found == newEntries;
      if (!failed) break;  // k ran past the last step: the Save went through
    }
    // Left out for plain errors, because the retry stores the new entries each time and a restart
    // never finds the old ones.
    if (dies) {
      EXPECT_TRUE(sawOld);
      EXPECT_TRUE(sawNew);  // a crash after the rename
    }
  }
}

TEST_F(PrefsFolder, AFailedSaveIsReportedAndKeepsTheEntries) {
  Engine e(Engine::Options{dir_});
  testing::LogRecorder log(e);
  auto layer = std::make_shared<FaultyFileSystem>();
  e.Get<PreferenceStore>().SetFileSystem(layer);
  Preferences::SetInt("coins", 10);
  // The SetInt above was the first access and did the loading, so step 1 is the open that begins
  // the save.
  layer->FailAt(1);
  try {
    Preferences::Save();
    FAIL() << "Save reported success";
  } catch (const IOException& error) {
    EXPECT_EQ(error.Message(), "injected failure: open (step 1)");
  }
  layer->FailAt(2);
  // Nobody can catch an exception from a pause, so the failure is expected in the log, unlike that
  // of an explicit Save.
  e.SetPaused(true);
  EXPECT_TRUE(log.Contains("Preferences: saving on pause failed: injected failure: write (step 2)"));
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(Preferences::GetInt("coins"), 10);

  layer->FailAt(0);
  // No value was set since the failures, so this write shows that the entries were still marked as
  // unsaved.
  e.SetPaused(true);
  EXPECT_EQ(ParsePreferences(ReadText(File())).entries, (PreferenceMap{{"coins", 10}}));
}

// A read that fails for an I/O reason must neither start the store empty nor let a Save
// replace the file; the changes made meanwhile are laid over the file once it is read.
TEST_F(PrefsFolder, AFileThatCannotBeReadIsLeftAloneAndReadAgain) {
  const PreferenceMap stored{{"a", 1}, {"b", std::string("x")}};
  struct Case {
    const char* name;
    std::function<void()> changes;
    PreferenceMap expected;
  };
  const Case cases[] = {
      {"set and delete",
       [] {
         // Laid over the stored a = 1 and b = "x", this adds c and drops b, leaving a = 1 and c =
         // 3. The deletion has to be remembered although the store has not seen b yet.
         Preferences::SetInt("c", 3);
         Preferences::DeleteKey("b");
       },
       {{"a", 1}, {"c", 3}}},
      {"delete then set again",
       [] {
         // The later change to a key wins, so a comes out as 5, neither deleted nor back at 1.
         Preferences::DeleteKey("a");
         Preferences::SetInt("a", 5);
         Preferences::DeleteKey("b");
       },
       {{"a", 5}}},
      {"delete all then set",
       [] {
         // Must also cover keys the store could not read: a and b may not return from the file
         // once it becomes readable.
         Preferences::DeleteAll();
         Preferences::SetInt("c", 3);
       },
       {{"c", 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_ = NewFolder();
    WriteFileAtomically(*RealFileSystem(), File(), SerializePreferences(stored));
    const std::string before = ReadText(File());
    Engine e(Engine::Options{dir_});
    testing::LogRecorder log(e);
    auto& store = e.Get<PreferenceStore>();
    auto layer = std::make_shared<FaultyFileSystem>();
    store.SetFileSystem(layer);
    layer->FailAt(1);  // the first read

    // The file does hold "a", but until it is read the store can only answer from changes made in
    // this run.
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(store.Loaded());
    ASSERT_EQ(log.CountErrors(), 1u);
    EXPECT_EQ(log.Messages()[0],
              "Preferences: injected failure: read (step 1); the file is left as it is and read again at the next "
              "access.");
    EXPECT_FALSE(log.Contains("starting empty"));

    // Still unreadable at the next accesses and at the save.
    layer->FailAt(1, FaultyFileSystem::Fault::Crash);
    c.changes();
    EXPECT_THROW(Preferences::Save(), IOException);
    e.SetPaused(true);
    EXPECT_TRUE(log.Contains("Preferences: saving on pause failed: not saved: 'prefs.json' could not be read"));
    // Saving now would put the few known changes in place of entries that were never read, so the
    // file must stay as it was, byte for byte.
    EXPECT_EQ(ReadText(File()), before);
    EXPECT_FALSE(fs::exists(TempFileFor(File())));

    store.SetFileSystem(RealFileSystem());
    // This access reads the file at last and applies the waiting changes to what it finds.
    EXPECT_EQ(store.Entries(), c.expected);
    EXPECT_TRUE(store.Loaded());
    Preferences::Save();
    EXPECT_EQ(ParsePreferences(ReadText(File())).entries, c.expected);
  }
}

// A real read error, the same at every access: reported once, and a missing file after it
// starts empty with what was set meanwhile.
TEST_F(PrefsFolder, AReadErrorThatPersistsIsReportedOnce) {
  fs::create_directories(File());  // opens, but reading fails
  Engine e(Engine::Options{dir_});
  testing::LogRecorder log(e);
  // Each access tries the read again, but the same error three times gives one log entry.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Preferences::GetInt("a", -1), -1);
  Preferences::SetInt("a", 7);
  // A value set while the file is unreadable can be read back at once.
  EXPECT_EQ(Preferences::GetInt("a"), 7);
  ASSERT_EQ(log.CountErrors(), 1u);
  EXPECT_NE(log.Messages()[0].find("cannot read '" + File().string() + "'"), std::string::npos) << log.Messages()[0];
  EXPECT_THROW(Preferences::Save(), IOException);
  EXPECT_TRUE(fs::is_directory(File()));

  // With the directory gone there is simply no file, which is not an error, so the Save may go
  // ahead with the one value set.
  fs::remove(File());
  Preferences::Save();
  EXPECT_EQ(ParsePreferences(ReadText(File())).entries, (PreferenceMap{{"a", 7}}));
  EXPECT_EQ(log.CountErrors(), 1u);
}

TEST_F(PrefsFolder, UnreadableContentThatCannotBeKeptAsideStaysInPlace) {
  WriteText(File(), "not json");
  Engine e(Engine::Options{dir_});
  testing::LogRecorder log(e);
  auto& store = e.Get<PreferenceStore>();
  auto layer = std::make_shared<FaultyFileSystem>();
  store.SetFileSystem(layer);
  layer->FailAt(3);  // read, list the folder, rename
  Preferences::SetInt("a", 1);
  EXPECT_FALSE(store.Loaded());
  ASSERT_EQ(log.CountErrors(), 1u);
  EXPECT_NE(log.Messages()[0].find("'prefs.json' is unreadable (not JSON"), std::string::npos) << log.Messages()[0];
  EXPECT_NE(log.Messages()[0].find("and cannot be kept aside (injected failure: rename (step 3))"), std::string::npos);
  // The Save goes through read, list and rename again and fails at the same place, before anything
  // is written over the unreadable text.
  layer->FailAt(3);
  EXPECT_THROW(Preferences::Save(), IOException);
  EXPECT_EQ(ReadText(File()), "not json");

  layer->FailAt(0);
  Preferences::Save();
  // Once the rename works, the old text is moved aside first and the entries are written to the
  // freed name.
  EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt-1"), "not json");
  EXPECT_EQ(ParsePreferences(ReadText(File())).entries, (PreferenceMap{{"a", 1}}));
}

TEST_F(PrefsFolder, AStaleTempFileGoesWhenTheStoreOpens) {
  WriteFileAtomically(*RealFileSystem(), File(), SerializePreferences({{"a", 1}}));
  // Stands for a save that was cut off. The unfinished text must neither be taken for the
  // preferences nor stay behind.
  WriteText(TempFileFor(File()), "half a wri");
  Engine e(Engine::Options{dir_});
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_FALSE(fs::exists(TempFileFor(File())));
}

TEST_F(PrefsFolder, OnlyTheNewestUnreadableFilesAreKept) {
  // Two more than the limit, so the last two rounds must each drop an old file.
  const int made = PreferenceStore::kKeptUnreadableFiles + 2;
  for (int n = 1; n <= made; ++n) {
    WriteText(File(), "unreadable " + std::to_string(n));
    Engine e(Engine::Options{dir_});
    EXPECT_FALSE(Preferences::HasKey("a"));
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.insert(entry.path().filename().string());
    std::set<std::string> expected;
    // The names expected after round n are the last ones up to n. With a limit of 3, round 2 would
    // expect 1 and 2, and round 5 would expect 3 to 5. Numbers keep rising and are not reused.
    for (int kept = std::max(1, n - PreferenceStore::kKeptUnreadableFiles + 1); kept <= n; ++kept)
      expected.insert("prefs.json.corrupt-" + std::to_string(kept));
    EXPECT_EQ(found, expected) << "after " << n;
    EXPECT_EQ(ReadText(dir_ / ("prefs.json.corrupt-" + std::to_string(n))), "unreadable " + std::to_string(n));
  }
}

TEST_F(PrefsFolder, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Besides broken JSON, these are valid JSON of the wrong shape: a root or entry that is no
  // object, a fraction or 2^32 as an int, 1e300 as a float, a value that does not match its type,
  // an unknown type, a missing or extra field, and a byte that is not UTF-8. One bad entry makes
  // the whole file unreadable.
  const char* unreadable[] = {
      "",
      "not json",
      "{\"a\":{\"t\":\"i\",\"v\":1}",
      "[1,2]",
      "{\"a\":5}",
      "{\"a\":{\"t\":\"i\",\"v\":1.5}}",
      "{\"a\":{\"t\":\"i\",\"v\":4294967296}}",
      "{\"a\":{\"t\":\"f\",\"v\":1e300}}",
      "{\"a\":{\"t\":\"f\",\"v\":\"1.5\"}}",
      "{\"a\":{\"t\":\"s\",\"v\":1}}",
      "{\"a\":{\"t\":\"x\",\"v\":1}}",
      "{\"a\":{\"t\":\"i\"}}",
      "{\"a\":{\"t\":\"i\",\"v\":1,\"more\":0}}",
      "{\"a\":{\"t\":\"s\",\"v\":\"\xff\"}}",
  };
  for (const char* text : unreadable) {
    SCOPED_TRACE(text);
    dir_ = NewFolder();
    WriteText(File(), text);
    EXPECT_FALSE(ParsePreferences(text).ok);
    // The second round finds corrupt-1 already there and must choose corrupt-2, not replace it.
    for (int n = 1; n <= 2; ++n) {
      Engine e(Engine::Options{dir_});
      testing::LogRecorder log(e);
      EXPECT_FALSE(Preferences::HasKey("a"));
      ASSERT_EQ(log.CountErrors(), 1u);
      const std::string kept = "prefs.json.corrupt-" + std::to_string(n);
      EXPECT_NE(log.Messages()[0].find("Preferences: 'prefs.json' is unreadable ("), std::string::npos);
      EXPECT_NE(log.Messages()[0].find("kept as '" + kept + "', starting empty."), std::string::npos);
      EXPECT_EQ(ReadText(dir_ / kept), text);
      EXPECT_FALSE(fs::exists(File()));
      WriteText(File(), text);  // unreadable again: the next one goes beside the first
    }
  }

  // What the reader does accept beyond what the writer writes.
  auto parsed = ParsePreferences("{\"f\":{\"t\":\"f\",\"v\":2},\"inf\":{\"t\":\"f\",\"v\":\"Infinity\"}}");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  // A float may be written as a whole number, and infinity comes as a text since JSON has no
  // number for it.
  EXPECT_EQ(parsed.entries, (PreferenceMap{{"f", 2.0f}, {"inf", std::numeric_limits<float>::infinity()}}));
  // An object without entries is a valid file, not an unreadable one.
  EXPECT_TRUE(ParsePreferences("{}").ok);
}

}  // namespace
}  // namespace engine
