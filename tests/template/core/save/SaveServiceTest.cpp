/*
 * Drives the static SaveService through whole runs of a game, each run being one Engine over a
 * data folder. Values set by a test stay in memory until a pause, a quit or a direct Write puts
 * them in Save.dat, which a later Engine over the same folder reads at start-up. The tests judge
 * the result by the file's text, the values read back and the logged lines. FaultyFileSystem
 * stands between the service and the disk to count file operations or make a chosen one fail.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/storage/FaultyFileSystem.h"
#include "engine/testing/LogRecorder.h"
#include "template/core/application/ApplicationTracker.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveFile.h"
#include "template/core/save/SaveService.h"

namespace Corvane::SaveSystem {
namespace {

namespace fs = std::filesystem;
using engine::FaultyFileSystem;

constexpr const char* kFirstRun = "App is running for the first time...";
constexpr const char* kReading = "Reading save data from disk...";
constexpr const char* kWriting = "Writing save data to disk...";

// Binary mode keeps the bytes as they are on disk for exact comparison. A file that cannot be
// opened gives an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is complete before an
  // engine starts and reads it.
  std::ofstream(path, std::ios::binary) << text;
}

// The start-up hooks in their order: the save store before the splash, the tracker before the scene.
void StartUp() {
  SaveService::Initialize();
  Tesk::Initialize();
}

std::size_t Count(const engine::testing::LogRecorder& log, const std::string& line) {
  std::size_t n = 0;
  for (const auto& m : log.Messages()) n += m == line;
  return n;
}

// One data folder per test, kept across the engines of a test as across runs of the game.
class SaveServiceTest : public ::testing::Test {
 protected:
  // The counter separates tests within one process but restarts at 0 in the next, so a name can
  // come up again. Clearing the folder first removes what an interrupted run may have left there.
  SaveServiceTest() {
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("dunmere-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(counter++) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~SaveServiceTest() override { fs::remove_all(dir_); }

  fs::path File() const { return dir_ / "Save.dat"; }
  engine::Engine::Options Options() const { return engine::Engine::Options{dir_}; }

  fs::path dir_;
};

// The recorder is created before Initialize because both lines are logged during that call. The
// file must appear without any pause, with the text of an empty map.
TEST_F(SaveServiceTest, FirstRunWritesAnEmptyFileAtOnce) {
  engine::Engine engine(Options());
  engine::testing::LogRecorder log(engine);
  EXPECT_FALSE(SaveService::HasSave());
  SaveService::Initialize();

  EXPECT_EQ(log.Messages(), (std::vector<std::string>{kFirstRun, kWriting}));
  EXPECT_TRUE(SaveService::HasSave());
  EXPECT_EQ(SaveService::SaveFullPath(), File());
  EXPECT_EQ(ReadText(File()), WriteSaveFile(SaveData{}));
}

TEST_F(SaveServiceTest, EveryKindSurvivesARestart) {
  const std::string oddKey = "com.corvane.dunmere.ingameshopdata.upgradeableObjects.\"hat\"\\é.isactive";
  {
    engine::Engine engine(Options());
    StartUp();
    SaveService::SetInt("Tesk.LevelService.CurrentLevelNumber", 12);
    SaveService::SetBool("Tesk.DataService.IsNewUser", false);
    SaveService::SetFloat("Tesk.FingerController.Scale", 0.7f);
    // Near 1e15 doubles lie 0.125 apart, so the .25 is exact in memory, but it would vanish if the
    // text kept only 15 digits.
    SaveService::SetDouble("Tesk.CurrencyService.Currencies.Money", 1e15 + 0.25);
    SaveService::SetBool(oddKey, true);
    SaveService::SetInt("Tesk.DataService.GiftPopupCounter", 3);
    SaveService::Delete("Tesk.DataService.GiftPopupCounter");
    // The pause does the writing. The end of the block then destroys this engine, so the values
    // checked below have to come from the file.
    engine.SetPaused(true);
  }
  engine::Engine engine(Options());
  engine::testing::LogRecorder log(engine);
  StartUp();
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{kReading}));
  EXPECT_EQ(SaveService::GetInt("Tesk.LevelService.CurrentLevelNumber", 0), 12);
  EXPECT_EQ(SaveService::GetBool("Tesk.DataService.IsNewUser", true), false);
  EXPECT_EQ(SaveService::GetFloat("Tesk.FingerController.Scale", 1), 0.7f);
  EXPECT_EQ(SaveService::GetDouble("Tesk.CurrencyService.Currencies.Money", 0), 1e15 + 0.25);
  EXPECT_TRUE(SaveService::GetBool(oddKey, false));
  EXPECT_FALSE(SaveService::Has("Tesk.DataService.GiftPopupCounter"));
  EXPECT_EQ(SaveService::Data().size(), 5u);
}

TEST_F(SaveServiceTest, ValuesAreWrittenOnPauseAndQuitOnly) {
  engine::Engine engine(Options());
  engine::testing::LogRecorder log(engine);
  StartUp();
  ApplicationTracker* tracker = Tesk::AppTracker();
  const std::string empty = ReadText(File());

  // Installed after start-up, so the step count covers just the calls made from here on.
  auto layer = std::make_shared<FaultyFileSystem>();
  SaveService::SetFileSystem(layer);
  SaveService::SetInt("Tesk.LevelService.CurrentLevelNumber", 5);
  EXPECT_EQ(SaveService::GetInt("Tesk.LevelService.CurrentLevelNumber", 0), 5);
  EXPECT_EQ(layer->Steps(), 0) << "set and get touch no file";
  engine.RunFrames(10);
  engine.SetPaused(false);
  EXPECT_EQ(ReadText(File()), empty) << "neither frames nor resuming write";

  engine.SetPaused(true);
  auto onDisk = ReadSaveFile(ReadText(File()));
  ASSERT_TRUE(onDisk.ok);
  EXPECT_EQ(onDisk.data.Entries(),
            (std::vector<SaveData::Entry>{{"Tesk.LevelService.CurrentLevelNumber", std::int32_t{5}}}));
  EXPECT_NE(ReadText(File()).find("\"$type\": \"2|" + std::string(kInt32Type) + "\",\n                5\n"),
            std::string::npos);

  SaveService::SetInt("Tesk.LevelService.CurrentLevelNumber", 6);
  // Quitting writes the 6. Destroying the tracker afterwards must not write a second time, and the
  // value has to stay readable with the tracker gone.
  engine.Quit();
  engine::Object::DestroyImmediate(tracker->gameObject());
  EXPECT_EQ(SaveService::GetInt("Tesk.LevelService.CurrentLevelNumber", 0), 6);
  EXPECT_EQ(ReadSaveFile(ReadText(File())).data.Entries().front().second, SaveValue(std::int32_t{6}));
  EXPECT_EQ(Count(log, kWriting), 3u) << "first run, the pause, the quit once";
}

// A pause or quit that finds the file holding the values already writes and syncs nothing.
TEST_F(SaveServiceTest, AnUnchangedSaveLeavesTheFileAsItIs) {
  engine::Engine engine(Options());
  engine::testing::LogRecorder log(engine);
  StartUp();
  auto layer = std::make_shared<FaultyFileSystem>();
  SaveService::SetFileSystem(layer);
  const struct {
    const char* what;
    int level;
    bool writes;
  } cases[] = {
      {"a new value", 5, true},
      {"the same value again", 5, false},
      {"another value", 6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With 0 no operation fails. The count has to restart here too, since the second round expects
    // zero steps after the first one wrote.
    layer->FailAt(0);
    SaveService::SetInt("Tesk.LevelService.CurrentLevelNumber", c.level);
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_EQ(layer->Steps() > 0, c.writes);
    EXPECT_EQ(ReadSaveFile(ReadText(File())).data.Entries().front().second, SaveValue(std::int32_t{c.level}));
  }
  EXPECT_EQ(Count(log, kWriting), 4u) << "first run and each pause, written or not";
}

// A get does not convert between kinds, not even int to double, which would lose nothing. The
// failed get leaves the int in place.
TEST_F(SaveServiceTest, GetWithAnotherTypeFailsAndKeepsTheValue) {
  engine::Engine engine(Options());
  StartUp();
  SaveService::SetInt("n", 5);
  EXPECT_THROW(SaveService::GetFloat("n", 0), engine::InvalidCastException);
  EXPECT_THROW(SaveService::GetDouble("n", 0), engine::InvalidCastException);
  EXPECT_THROW(SaveService::GetBool("n", false), engine::InvalidCastException);
  EXPECT_EQ(SaveService::GetInt("n", 0), 5);
  // EXPECT_THROW does not look at the message, so the call is repeated here. A call that throws
  // nothing would skip this check, but the same call above already reports that.
  try {
    SaveService::GetFloat("n", 0);
  } catch (const engine::InvalidCastException& e) {
    EXPECT_EQ(e.Message(), "Type mismatch: 'n' holds a int, not a float.");
  }
  SaveService::SetFloat("n", 1.5f);
  EXPECT_EQ(SaveService::GetFloat("n", 0), 1.5f) << "a Set replaces whatever kind was there";
}

TEST_F(SaveServiceTest, EmptyKeysStoreNothing) {
  engine::Engine engine(Options());
  StartUp();
  engine::testing::LogRecorder log(engine);
  EXPECT_TRUE(SaveService::GetBool("", true));
  SaveService::SetBool("", false);
  // Of the get and the set, only the set logs; a get with an empty key quietly returns its
  // default.
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Key is null or empty"}));
  EXPECT_TRUE(SaveService::GetBool("", true));
  EXPECT_FALSE(SaveService::Has(""));
  SaveService::Delete("");
  EXPECT_TRUE(SaveService::Data().empty());
  EXPECT_EQ(SaveService::GetInt("absent", 4), 4);
  EXPECT_FALSE(SaveService::Has("absent")) << "a default is not stored";
}

TEST_F(SaveServiceTest, NonFiniteNumbersAreRefusedAndTheOldValueStays) {
  engine::Engine engine(Options());
  StartUp();
  SaveService::SetFloat("f", 2.0f);
  SaveService::SetDouble("d", 3.0);
  engine::testing::LogRecorder log(engine);
  // Three bad values through two setters give the six errors counted below. The cast keeps NaN and
  // the infinities, so both setters meet the same cases.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    SaveService::SetFloat("f", bad);
    SaveService::SetDouble("d", static_cast<double>(bad));
  }
  EXPECT_EQ(log.CountErrors(), 6u);
  EXPECT_EQ(log.Messages().front(), "Value of 'f' is not a finite number; it is not stored.");
  EXPECT_EQ(SaveService::GetFloat("f", 0), 2.0f);
  EXPECT_EQ(SaveService::GetDouble("d", 0), 3.0);
  engine.SetPaused(true);
  EXPECT_TRUE(ReadSaveFile(ReadText(File())).ok);
}

TEST_F(SaveServiceTest, UnreadableContentIsKeptAsideAndTheRunStartsEmpty) {
  const std::string damaged = "{\"$id\": 0, half a file";
  // With a limit of N this makes N + 1 damaged runs. Run r moves its file to corrupt-r, so the
  // last run exceeds the limit: number 1, the oldest, has to go while 2 to N + 1 stay.
  for (int run = 1; run <= SaveService::kKeptUnreadableFiles + 1; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    WriteText(File(), damaged);
    engine::Engine engine(Options());
    engine::testing::LogRecorder log(engine);
    StartUp();
    ASSERT_EQ(log.CountErrors(), 1u);
    const std::string kept = "Save.dat.corrupt-" + std::to_string(run);
    EXPECT_EQ(log.Messages().front().rfind("Reading error: ", 0), 0u) << log.Messages().front();
    EXPECT_NE(log.Messages().front().find("kept as '" + kept + "'"), std::string::npos);
    EXPECT_EQ(ReadText(dir_ / kept), damaged);
    EXPECT_TRUE(SaveService::Data().empty());
    EXPECT_FALSE(SaveService::HasSave()) << "moved aside, not yet written again";
    // The map is still empty, yet the pause has to write it, because the move left no Save.dat
    // behind.
    engine.SetPaused(true);
    EXPECT_TRUE(ReadSaveFile(ReadText(File())).ok);
  }
  EXPECT_FALSE(fs::exists(dir_ / "Save.dat.corrupt-1")) << "only the newest few are kept";
  for (int n = 2; n <= SaveService::kKeptUnreadableFiles + 1; ++n) {
    EXPECT_TRUE(fs::exists(dir_ / ("Save.dat.corrupt-" + std::to_string(n))));
  }
}

// Unlike damaged text, a failed read says nothing about the content, so the file must stay in
// place. Changes made meanwhile are remembered and applied once a read works: level 7, coins 100,
// gone 1 becomes level 7, coins 150 after coins is set and gone deleted.
TEST_F(SaveServiceTest, AFileThatCannotBeReadIsNeverReplacedUntilRead) {
  {
    engine::Engine engine(Options());
    StartUp();
    SaveService::SetInt("level", 7);
    SaveService::SetInt("coins", 100);
    SaveService::SetInt("gone", 1);
    engine.SetPaused(true);
  }
  const std::string before = ReadText(File());
  engine::Engine engine(Options());
  engine::testing::LogRecorder log(engine);
  auto layer = std::make_shared<FaultyFileSystem>();
  // Set before StartUp this time, so that the start-up read itself goes through the layer and
  // fails.
  SaveService::SetFileSystem(layer);
  layer->FailAt(1);  // the read
  StartUp();
  EXPECT_EQ(log.Messages().front().rfind("Reading error: ", 0), 0u);
  EXPECT_FALSE(SaveService::Has("level"));

  SaveService::SetInt("coins", 150);
  SaveService::Delete("gone");
  // Arms a new failure, as the earlier one was used up by the start-up read.
  layer->FailAt(1);  // the read again
  engine.SetPaused(true);
  EXPECT_EQ(ReadText(File()), before) << "a pause does not replace a file never read";
  EXPECT_EQ(log.Messages().back().rfind("Writing error: ", 0), 0u) << log.Messages().back();
  EXPECT_FALSE(fs::exists(dir_ / "Save.dat.corrupt-1")) << "an I/O error is no damage";

  engine.SetPaused(true);  // readable now: read, the changes laid over, written
  auto onDisk = ReadSaveFile(ReadText(File()));
  ASSERT_TRUE(onDisk.ok);
  EXPECT_EQ(onDisk.data.Entries(),
            (std::vector<SaveData::Entry>{{"level", std::int32_t{7}}, {"coins", std::int32_t{150}}}));
  EXPECT_EQ(SaveService::GetInt("level", 0), 7);
}

// Every file operation of a write fails in turn, as an error, a crash or a power loss. The next
// run must find exactly the old values or exactly the new ones, and the new ones when the write
// went through.
TEST_F(SaveServiceTest, AFailureAtAnyWriteStepLeavesTheOldOrTheNewFile) {
  using Fault = FaultyFileSystem::Fault;
  SaveData oldData;
  oldData.Set("level", std::int32_t{1});
  oldData.Set("scale", 0.5f);
  SaveData newData;
  newData.Set("level", std::int32_t{2});
  newData.Set("scale", 0.5f);
  newData.Set("coins", 9.0);
  const std::pair<Fault, const char*> faults[] = {
      {Fault::Error, "failure"}, {Fault::Crash, "crash"}, {Fault::PowerLoss, "power loss"}};
  for (const auto& [fault, faultName] : faults) {
    bool sawOld = false;
    bool sawNew = false;
    // k is the file operation that fails. It grows until a write finishes without reaching its
    // fault, so the number of steps need not be known here. If a write took 5 operations, rounds 1
    // to 5 would fail and round 6 would end the loop.
    for (int k = 1;; ++k) {
      ASSERT_LT(k, 50) << "the write never got through";
      SCOPED_TRACE(std::string(faultName) + " at step " + std::to_string(k));
      // Each round starts again from the old file, written through the real file system so that no
      // fault can touch it.
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      engine::WriteFileAtomically(*engine::RealFileSystem(), File(), WriteSaveFile(oldData));
      bool failed;
      {
        engine::Engine engine(Options());
        StartUp();
        ASSERT_EQ(SaveService::Data(), oldData);
        auto layer = std::make_shared<FaultyFileSystem>();
        SaveService::SetFileSystem(layer);
        // Changing level keeps its place and coins goes in last, which matches the order in
        // newData; scale is not set again and has to come through unchanged.
        SaveService::SetInt("level", 2);
        SaveService::SetDouble("coins", 9.0);
        // Armed last, so that k counts the operations of Write alone.
        layer->FailAt(k, fault);
        SaveService::Write();
        failed = layer->Failed();
        // This also runs in the round without a failure, so the new values must outlast a power
        // loss once Write has returned.
        if (fault == Fault::PowerLoss) layer->LosePower();
        auto onDisk = ReadSaveFile(ReadText(File()));
        EXPECT_TRUE(onDisk.ok && (onDisk.data == oldData || onDisk.data == newData)) << ReadText(File());
      }
      engine::Engine engine(Options());
      engine::testing::LogRecorder log(engine);
      StartUp();
      EXPECT_EQ(log.CountErrors(), 0u);
      // A temporary file left by an interrupted write must be gone once the next run has started.
      EXPECT_FALSE(fs::exists(engine::TempFileFor(File())));
      const SaveData& found = SaveService::Data();
      if (failed) {
        EXPECT_TRUE(found == oldData || found == newData);
      } else {
        EXPECT_EQ(found, newData);
      }
      sawOld |= found == oldData;
      sawNew |= found == newData;
      if (!failed) break;
    }
    // The round that gets through supplies the new values. The old ones need at least one fault
    // that struck before the new file took the old one's place.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
  }
}

TEST_F(SaveServiceTest, DeleteSaveClearsTheMapAndRemovesTheFile) {
  engine::Engine engine(Options());
  StartUp();
  SaveService::SetInt("level", 3);
  engine::testing::LogRecorder log(engine);
  SaveService::DeleteSave(true);
  EXPECT_FALSE(SaveService::HasSave());
  EXPECT_TRUE(SaveService::Data().empty());
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Save deleted successfully: " + File().string()}));

  SaveService::SetInt("level", 4);
  SaveService::DeleteSave(true);
  EXPECT_EQ(log.Messages().back(), "There is no save data to delete!");
  EXPECT_TRUE(SaveService::Data().empty()) << "cleared also when there is no file";

  // The map is empty, but a pause that finds no file still has to write one.
  engine.SetPaused(true);
  EXPECT_TRUE(SaveService::HasSave()) << "the next pause writes it again";
}

// The map is static state tied to the engine. If it outlived the first engine, the get below would
// return 3 instead of 0.
TEST(SaveServiceStatics, TheMapGoesWithTheEngine) {
  {
    engine::Engine engine;
    StartUp();
    SaveService::SetInt("level", 3);
  }
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  // StartUp is not called under this engine: the get itself makes the service look for a save,
  // which logs the first-run line.
  EXPECT_EQ(SaveService::GetInt("level", 0), 0);
  EXPECT_EQ(log.Messages().front(), kFirstRun) << "the first access under a new engine reads its folder";
}

}  // namespace
}  // namespace Corvane::SaveSystem
