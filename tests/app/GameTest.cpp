// The dunmere executable's run, in process: its command line, its data folder kept across runs
// and locked while one runs, and the exit codes.
#include "app/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Preferences.h"
#include "template/core/save/SaveService.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;
using testing::ReadBack;
using testing::RunOutput;
using testing::RunWith;
using testing::TempFolder;

// Runs the game in process and judges each run by its exit code, its printed trace and what it
// leaves in the data folder. Argument parsing is checked with tables, without starting a game.
// Tests that need saved data prepared or inspected open an engine on the folder themselves, and
// close it before another run uses that folder. The shipped-script tests take their cases from the
// content, move a fresh folder to the right level, play the script twice and compare the trace
// with a recorded one.
GameOptions InFolder(const fs::path& folder, bool fresh = false) {
  GameOptions options;
  // With only this stop set, the run ends once the main scene is ready and does not go on to the
  // home menu.
  options.untilReady = true;
  options.dataDir = folder;
  options.fresh = fresh;
  return options;
}

TEST(DunmereDataFolder, StandsWhereAnInstalledGameKeepsItsData) {
  // A null pointer stands for a variable that is not set, which the table keeps apart from one
  // that is set but empty.
  const struct {
    const char* xdgDataHome;
    const char* home;
    // No value means that no folder can be worked out. An empty or relative XDG_DATA_HOME falls
    // back to the home folder, as the XDG rules ask, and does not count as a failure.
    std::optional<fs::path> folder;
  } cases[] = {
      {"/data", "/home/p", fs::path("/data/dunmere")},
      {nullptr, "/home/p", fs::path("/home/p/.local/share/dunmere")},
      {"", "/home/p", fs::path("/home/p/.local/share/dunmere")},
      {"relative/data", "/home/p", fs::path("/home/p/.local/share/dunmere")},
      {nullptr, "", std::nullopt},
      {nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultDataFolder(c.xdgDataHome, c.home), c.folder)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(DunmereArguments, ReadTheDataFolderAndFreshWithTheFrameOptions) {
  const struct {
    std::vector<std::string> args;
    ParseResult result;
    bool untilReady;
    // -1 means no frame limit, since 0 is a limit a user may ask for.
    long long frames;
    const char* dataDir;
    bool fresh;
  } cases[] = {
      {{}, ParseResult::Run, true, -1, "", false},
      {{"--data-dir", "/tmp/d", "--fresh"}, ParseResult::Run, true, -1, "/tmp/d", true},
      {{"--frames", "10"}, ParseResult::Run, false, 10, "", false},
      {{"--frames", "10", "--until-ready"}, ParseResult::Run, true, 10, "", false},
      {{"--data-dir"}, ParseResult::Error, false, -1, "", false},
      {{"--data-dir", ""}, ParseResult::Error, false, -1, "", false},
      {{"--frames", "-3"}, ParseResult::Error, false, -1, "", false},
      {{"--fresh", "--help"}, ParseResult::Help, false, -1, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    GameOptions options;
    std::string error;
    ASSERT_EQ(ParseArguments(c.args, options, error), c.result);
    // Holds in both directions: an error always comes with a text, and a run or a help request
    // never does.
    EXPECT_EQ(error.empty(), c.result != ParseResult::Error);
    // After help or an error the options are not used, so the remaining columns of those rows are
    // not compared.
    if (c.result != ParseResult::Run) continue;
    EXPECT_EQ(options.untilReady, c.untilReady);
    EXPECT_EQ(options.frames, c.frames);
    EXPECT_EQ(options.dataDir, fs::path(c.dataDir));
    EXPECT_EQ(options.fresh, c.fresh);
  }
}

TEST(DunmereRun, TheDataFolderKeepsTheSessionCountAcrossRunsAndFreshStartsOver) {
  const TempFolder temp;
  const fs::path folder = temp.Path() / "dunmere";
  const RunOutput first = RunWith(InFolder(folder));
  EXPECT_EQ(first.exitCode, kExitOk) << first.err;
  EXPECT_TRUE(first.Printed("] session 1\n"));
  const RunOutput second = RunWith(InFolder(folder));
  EXPECT_EQ(second.exitCode, kExitOk) << second.err;
  EXPECT_TRUE(second.Printed("] session 2\n"));

  // A file the game knows nothing about; its removal shows that a fresh start empties the folder
  // rather than only resetting the session count.
  std::ofstream(folder / "stray.txt") << "left by an older run";
  const RunOutput fresh = RunWith(InFolder(folder, true));
  EXPECT_EQ(fresh.exitCode, kExitOk) << fresh.err;
  EXPECT_TRUE(fresh.Printed("] session 1\n"));
  EXPECT_FALSE(fs::exists(folder / "stray.txt"));
}

TEST(DunmereRun, TheTemplateSaveFileCarriesThePlayersValuesIntoTheNextRun) {
  const TempFolder temp;
  const fs::path folder = temp.Path() / "dunmere";
  const fs::path saveFile = folder / "Save.dat";
  // A key the first run does not write, which the default of 0 read below confirms.
  const std::string key = "Tesk.DataService.GiftPopupCounter";

  const RunOutput first = RunWith(InFolder(folder));
  EXPECT_EQ(first.exitCode, kExitOk) << first.err;
  EXPECT_TRUE(first.Printed("App is running for the first time..."));
  ASSERT_TRUE(fs::exists(saveFile));

  {
    // What a played level leaves behind: a value in the store, written on the way out.
    engine::Engine engine(engine::Engine::Options{folder});
    EXPECT_EQ(SaveSystem::SaveService::GetInt(key, 0), 0);
    SaveSystem::SaveService::SetInt(key, 4);
    // SetInt changes only the values in memory; without this call the file on disk would not carry
    // the 4.
    SaveSystem::SaveService::Write();
  }

  const RunOutput second = RunWith(InFolder(folder));
  EXPECT_EQ(second.exitCode, kExitOk) << second.err;
  EXPECT_TRUE(second.Printed("Reading save data from disk..."));
  EXPECT_FALSE(second.Printed("App is running for the first time..."));
  EXPECT_TRUE(second.Printed("Writing save data to disk...")) << "the quit writes the file";
  // Opened after the last run has ended, so the 4 is read from what that run wrote on quitting and
  // not from what this test still held.
  engine::Engine engine(engine::Engine::Options{folder});
  EXPECT_EQ(SaveSystem::SaveService::GetInt(key, 0), 4);
}

TEST(DunmereRun, ASecondRunOnAFolderInUseStopsWithAClearMessageAndTouchesNothing) {
  const TempFolder temp;
  ASSERT_EQ(RunWith(InFolder(temp.Path())).exitCode, kExitOk);
  const auto prefs = temp.Path() / "prefs.json";
  ASSERT_TRUE(fs::exists(prefs));
  {
    // The lock is held by the test's own process, so the refusal cannot depend on the holder being
    // a different process, whatever the message says.
    const engine::DataFolderLock running(temp.Path());
    // The fresh case is the dangerous one: the lock must be taken before the folder is emptied, or
    // the refused run would delete the running game's data.
    for (const bool fresh : {false, true}) {
      const RunOutput second = RunWith(InFolder(temp.Path(), fresh));
      EXPECT_EQ(second.exitCode, kExitDataFolder);
      EXPECT_EQ(second.err, "dunmere: cannot start: the data folder '" + temp.Path().string() +
                                "' is in use by another process\n");
      EXPECT_EQ(second.out, "");
      EXPECT_TRUE(fs::exists(prefs));
    }
  }
  const RunOutput after = RunWith(InFolder(temp.Path()));
  EXPECT_EQ(after.exitCode, kExitOk) << after.err;
  // The two refused runs are not counted: the first run was session 1 and this one is session 2.
  EXPECT_TRUE(after.Printed("] session 2\n"));
}

TEST(DunmereRun, AMissingOrDamagedSettingsAssetExitsSayingWhichAsset) {
  // No value leaves the file out; the other case is JSON cut off after a key. Both must end in the
  // same message.
  const std::vector<std::optional<std::string>> settings = {std::nullopt, "{\"ProjectId\": "};
  for (const auto& content : settings) {
    SCOPED_TRACE(content.value_or("(missing)"));
    const TempFolder temp;
    const fs::path resources = temp.Path() / "resources";
    fs::create_directories(resources);
    // The other asset is copied intact, so the settings file is the only thing that can stop the
    // start.
    fs::copy_file(fs::path(DUNMERE_SOURCE_DIR) / "content" / "resources" / "TeskFrameworkConfigs.json",
                  resources / "TeskFrameworkConfigs.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // run reads it.
    if (content) std::ofstream(resources / "TeskFrameworkSettings.json") << *content;
    GameOptions options = InFolder(temp.Path() / "data");
    options.resourcesRoot = resources;
    const RunOutput run = RunWith(options);
    EXPECT_EQ(run.exitCode, kExitComposition);
    EXPECT_EQ(run.err,
              "dunmere: cannot start: The framework could not be composed: Resource 'TeskFrameworkSettings' could "
              "not be loaded\n");
    EXPECT_FALSE(run.Printed("ready"));
  }
}


TEST(DunmereArguments, TheHomeMenuIsTheDefaultStopAndTheOtherStopsReplaceIt) {
  // Reaching the home menu includes being ready, so each row that sets untilHome also sets
  // untilReady. A frame limit alone switches both off, and naming a stop beside it switches that
  // stop on again.
  const struct {
    std::vector<std::string> args;
    bool untilHome;
    bool untilReady;
  } cases[] = {
      {{}, true, true},
      {{"--until-home"}, true, true},
      {{"--until-ready"}, false, true},
      {{"--frames", "10"}, false, false},
      {{"--frames", "10", "--until-home"}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    GameOptions options;
    std::string error;
    ASSERT_EQ(ParseArguments(c.args, options, error), ParseResult::Run);
    EXPECT_EQ(options.untilHome, c.untilHome);
    EXPECT_EQ(options.untilReady, c.untilReady);
  }
}

TEST(DunmereRun, GoesOnToTheHomeMenuAndPrintsTheMenusAsTheyShowAndHide) {
  const TempFolder temp;
  GameOptions options = InFolder(temp.Path() / "dunmere", true);
  // The folder is fresh, so the menus seen here do not depend on an earlier session.
  options.untilHome = true;
  const RunOutput home = RunWith(options);
  EXPECT_EQ(home.exitCode, kExitOk) << home.err;
  EXPECT_TRUE(home.Printed("] menu HomeMenu shows\n")) << home.out;
  EXPECT_TRUE(home.Printed("] home menu shown\n")) << home.out;
  EXPECT_FALSE(home.Printed("GamePlayMenu")) << "it stops at the home menu";

  // Left running, the level controller starts the level and the game menu takes over.
  options = InFolder(temp.Path() / "dunmere");
  // With no stop left, only the frame limit ends this run, which gives the level controller two
  // seconds of game time to move on.
  options.untilReady = false;
  options.frames = 120;
  const RunOutput play = RunWith(options);
  EXPECT_EQ(play.exitCode, kExitOk) << play.err;
  const auto homeHides = play.out.find("] menu HomeMenu hides\n");
  const auto playShows = play.out.find("] menu GamePlayMenu shows\n");
  // Both positions must be valid before they are compared; a missing line gives npos, the largest
  // value, which could make the order look right.
  ASSERT_NE(homeHides, std::string::npos) << play.out;
  ASSERT_NE(playShows, std::string::npos) << play.out;
  EXPECT_LT(homeHides, playShows);

}

TEST(DunmereArguments, DebugTakesAKnownActionOrPropertyAndGoesToTheHomeMenu) {
  const struct {
    std::vector<std::string> args;
    ParseResult result;
    // For rows that succeed this is empty, and an empty text is found in any string, so one check
    // serves every row.
    const char* errorPart;
  } cases[] = {
      {{"--debug", "WinGame"}, ParseResult::Run, ""},
      {{"--debug", "Level"}, ParseResult::Run, ""},
      {{"--debug", "Level=5"}, ParseResult::Run, ""},
      {{"--debug", "GameState=Paused"}, ParseResult::Run, ""},
      {{"--debug", "PortfolioName=Promo.Winter"}, ParseResult::Run, ""},
      {{"--debug", "Nope"}, ParseResult::Error, "unknown debug action 'Nope'; the debug actions are:"},
      {{"--debug", "Level=five"}, ParseResult::Error, "debug action 'Level' takes a whole number"},
      {{"--debug", "IsRewardedSkipped=yes"}, ParseResult::Error, "takes true or false"},
      {{"--debug", "GameState=Lost"}, ParseResult::Error, "takes Ready, Playing, Paused, Won, Failed or Skipped"},
      {{"--debug", "WinGame=1"}, ParseResult::Error, "debug action 'WinGame' takes no value"},
      {{"--debug", "LevelID=x"}, ParseResult::Error, "takes no value"},
      {{"--debug"}, ParseResult::Error, "--debug takes a tester option"},
  };
  for (const auto& c : cases) {
    GameOptions options;
    std::string error;
    EXPECT_EQ(ParseArguments(c.args, options, error), c.result) << c.args.back();
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    if (c.result == ParseResult::Run) {
      // The whole text after --debug is kept, value included: for Level=5 the command is
      // "Level=5", to be split when it runs.
      EXPECT_EQ(options.debugCommand, c.args[1]);
      EXPECT_TRUE(options.untilHome);
    } else if (c.args.size() > 1) {
      // Every error lists what there is.
      EXPECT_NE(error.find("\n  WinGame\n"), std::string::npos) << error;
      // The brackets in the list mark an action that takes a value; WinGame, which takes none,
      // stands without them.
      EXPECT_NE(error.find("\n  Level[=VALUE]\n"), std::string::npos) << error;
    }
  }
  EXPECT_NE(std::string(Usage()).find("--debug ACTION"), std::string::npos);
}

TEST(DunmereRun, DebugRunsTheActionAtTheHomeMenuAndPrintsWhatItDid) {
  const struct {
    const char* command;
    // Each part is looked for on its own, so the order of the parts is not checked. For WinGame
    // the level goes from 0 in the line before the action to 1 in the line after it.
    std::vector<std::string> printed;
  } cases[] = {
      {"WinGame", {"] debug before game=Ready level=0 ", "] debug WinGame done\n", " level=1 "}},
      {"Level=5", {"] debug Level = 5\n", "] debug state game=", " level=5 "}},
      {"Level", {"] debug Level = 0\n"}},
      {"CurrentScore=12", {"] debug CurrentScore = 12\n", " score=12 "}},
      {"TimeScale=0", {"] debug TimeScale = 0\n", " timeScale=0 "}},
      // The mediation SDK is up by the home menu: the banner is shown at once.
      {"ShowBanner", {"] debug call MediationSdk.ShowBanner(dunmere-android-banner)@"}},
      // A request is printed with its decision and its end.
      {"ShowRewarded",
       {"] ad rewarded \"\" requested\n", "] log [Tesk/MediationSdkHandler]: Rewarded video ad is not loaded yet.\n",
        "] ad rewarded \"\" refused: Rewarded video ad is not loaded yet.\n", "] ad rewarded \"\" ended with false\n"}},
      {"PortfolioName=Promo.Winter", {"] debug PortfolioName = Promo.Winter\n"}},
      {"TEMP", {"] debug TEMP done\n"}},
  };
  for (const auto& c : cases) {
    const TempFolder temp;
    // Every command starts from a new folder, so values such as level=0 are the same whichever
    // cases ran before.
    GameOptions options = InFolder(temp.Path() / "dunmere", true);
    std::string error;
    // Parsing adds to options that already hold the folder; the arguments name none, so the test's
    // folder stays in place.
    ASSERT_EQ(ParseArguments({"--debug", c.command}, options, error), ParseResult::Run) << error;
    const RunOutput run = RunWith(options);
    EXPECT_EQ(run.exitCode, kExitOk) << run.err;
    EXPECT_TRUE(run.Printed("] home menu shown\n")) << run.out;
    for (const auto& part : c.printed) EXPECT_TRUE(run.Printed(part)) << c.command << ": " << part << "\n" << run.out;
  }
}

TEST(DunmereRun, DebugWithoutTheHomeMenuRunsNothingAndSaysSo) {
  const TempFolder temp;
  GameOptions options = InFolder(temp.Path() / "dunmere", true);
  std::string error;
  // Two frames end the run long before the menu. --debug has set the home menu as its stop, so
  // missing it is a failure and the action must not run half-way.
  ASSERT_EQ(ParseArguments({"--frames", "2", "--debug", "WinGame"}, options, error), ParseResult::Run);
  const RunOutput run = RunWith(options);
  EXPECT_EQ(run.exitCode, kExitNotReady);
  EXPECT_TRUE(run.Printed("] home menu not shown\n")) << run.out;
  EXPECT_FALSE(run.Printed("] debug ")) << run.out;
}

TEST(DunmereRun, DebugClearsKeepTheAccountIdOrNotAndTheSaveFileStays) {
  const struct {
    const char* command;
    bool accountKept;
  } cases[] = {{"ClearSaveGameData", true}, {"ClearSaveAllData", false}, {"ClearPreferences", false}};
  for (const auto& c : cases) {
    const TempFolder temp;
    const fs::path folder = temp.Path() / "dunmere";
    // This run creates the save file, which the clears below must leave alone.
    ASSERT_EQ(RunWith(InFolder(folder)).exitCode, kExitOk);
    {
      engine::Engine engine(engine::Engine::Options{folder});
      // Replaces the id from the first run with a known one, next to a game key, so that the table
      // can tell the two kinds of data apart.
      engine::Preferences::SetString("Corvane.Framework.Pylon.Session.AccountId", "acc-31");
      engine::Preferences::SetString("Tesk.Some.Game.Key", "kept?");
      // Writes the preferences out before the engine closes, so the next run finds both keys on
      // disk.
      engine::Preferences::Save();
    }
    GameOptions options = InFolder(folder);
    options.debugCommand = c.command;
    options.untilHome = true;
    const RunOutput run = RunWith(options);
    EXPECT_EQ(run.exitCode, kExitOk) << run.err;
    // The line before the action shows the id in every case.
    EXPECT_EQ(run.Printed(" accountId=-\n"), !c.accountKept) << c.command << run.out;
    EXPECT_TRUE(run.Printed(" saveFile=true ")) << c.command;
    engine::Engine engine(engine::Engine::Options{folder});
    EXPECT_EQ(engine::Preferences::HasKey("Corvane.Framework.Pylon.Session.AccountId"), c.accountKept) << c.command;
    // The game's own key goes in all three cases; only the treatment of the account differs.
    EXPECT_FALSE(engine::Preferences::HasKey("Tesk.Some.Game.Key")) << c.command;
  }
}

TEST(DunmereRun, DebugGetPylonAccountIdCopiesItAndDeleteSaveDropsTheFileUntilTheQuit) {
  const TempFolder temp;
  const fs::path folder = temp.Path() / "dunmere";
  ASSERT_EQ(RunWith(InFolder(folder)).exitCode, kExitOk);
  // The first run logged in: the backend's account id is kept.
  std::string accountId;
  {
    engine::Engine engine(engine::Engine::Options{folder});
    // Read from the preferences in a block of its own, so the engine is closed again before the
    // debug run starts.
    accountId = engine::Preferences::GetString("Corvane.Framework.Pylon.Session.AccountId", "");
  }
  // With no id stored, the copy below would have nothing to show.
  ASSERT_FALSE(accountId.empty());
  GameOptions options = InFolder(folder);
  options.debugCommand = "GetPylonAccountId";
  options.untilHome = true;
  const RunOutput copy = RunWith(options);
  EXPECT_EQ(copy.exitCode, kExitOk) << copy.err;
  // The trace masks server ids; the clipboard holds the id itself.
  EXPECT_TRUE(copy.Printed("] debug clipboard <id>\n")) << copy.out;

  // The options are reused as they are, so this run works on the folder and save file of the runs
  // before it.
  options.debugCommand = "DeleteSave";
  const RunOutput deleted = RunWith(options);
  EXPECT_EQ(deleted.exitCode, kExitOk) << deleted.err;
  EXPECT_TRUE(deleted.Printed(" saveFile=false ")) << deleted.out;
  // The printed state says the file was gone right after the action; the quit then writes the
  // values still in memory, so both checks hold.
  EXPECT_TRUE(fs::exists(folder / "Save.dat")) << "the quit writes it again";
}


fs::path WriteScript(const fs::path& folder, const std::string& name, const std::string& text) {
  const fs::path path = folder / name;
  // The stream is a temporary that closes with this statement, so the script is complete before a
  // run opens it.
  std::ofstream(path) << text;
  return path;
}

TEST(DunmereArguments, ScriptTakesAFileAndOnlyTheFrameAndFolderOptions) {
  // The order of the options does not matter: --debug is refused whether or not --script comes
  // first on the line.
  const struct {
    std::vector<std::string> args;
    ParseResult result;
    const char* errorPart;
  } cases[] = {
      {{"--script", "win.touch"}, ParseResult::Run, ""},
      {{"--script", "win.touch", "--frames", "100", "--fresh"}, ParseResult::Run, ""},
      {{"--script", "win.touch", "--until-home"}, ParseResult::Error, "--script takes --frames, --data-dir and --fresh only"},
      {{"--debug", "WinGame", "--script", "win.touch"}, ParseResult::Error, "--script takes"},
      {{"--script", ""}, ParseResult::Error, "--script takes a touch script file"},
      {{"--script"}, ParseResult::Error, "--script takes a touch script file"},
  };
  for (const auto& c : cases) {
    GameOptions options;
    std::string error;
    EXPECT_EQ(ParseArguments(c.args, options, error), c.result) << c.args.back();
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    if (c.result == ParseResult::Run) {
      EXPECT_EQ(options.scriptFile, "win.touch");
      // The home menu is the default stop elsewhere; if it stayed on here, a script would be cut
      // off before it reached a level.
      EXPECT_FALSE(options.untilHome) << "a script runs to its own end";
    }
  }
  EXPECT_NE(std::string(Usage()).find("--script FILE"), std::string::npos);
}

TEST(DunmereRun, AScriptPlaysFromTheLoadingScreenIntoTheLevelAndPrintsTheSameEveryRun) {
  const TempFolder temp;
  const fs::path script = WriteScript(temp.Path(), "into-level.touch",
                                      "# through the home menu into the level\n"
                                      "wait-until-object-active \"MenuCanvas\" within 600\n"
                                      "at 2 tap 540,960\n"
                                      "wait 10\n");
  GameOptions options;
  options.dataDir = temp.Path() / "dunmere";
  // Kept for both runs, so the second one starts from the same empty state; otherwise the session
  // number alone would make the traces differ.
  options.fresh = true;
  options.scriptFile = script;
  const RunOutput first = RunWith(options);
  EXPECT_EQ(first.exitCode, kExitOk) << first.err;
  const auto ended = first.out.find("] script ended\n");
  const auto playMenu = first.out.find("] menu GamePlayMenu shows\n");
  ASSERT_NE(ended, std::string::npos) << first.out;
  ASSERT_NE(playMenu, std::string::npos) << first.out;
  // The script waits 10 after its tap, long enough for the level to open before the script ends.
  EXPECT_LT(playMenu, ended);
  // The first level waits for touches the script does not give: the run waits for a result,
  // then says so.
  EXPECT_TRUE(first.Printed("] result unfinished (Playing), level number 0\n")) << first.out;
  EXPECT_TRUE(first.Printed("] script at 2 tap 540,960\n")) << first.out;

  const RunOutput second = RunWith(options);
  EXPECT_EQ(second.exitCode, kExitOk) << second.err;
  // A byte-for-byte comparison: anything taken from the clock, an unseeded random source or a
  // changing path would break it if it were printed.
  EXPECT_EQ(second.out, first.out) << "one script, one trace";
}

TEST(DunmereRun, ABadOrStuckScriptStopsNamingItsLine) {
  const TempFolder temp;
  // Two kinds of error: the first two rows fail while the script is read, before the game starts,
  // and the last two only when a command runs and finds no such object.
  const struct {
    const char* text;
    const char* says;
    bool startsTheGame;
  } cases[] = {
      {"tap 1,2\nswipe 3,4\n", "bad.touch:2: unknown command 'swipe'", false},
      {"at 2 tap 1,2\nat 1 tap 3,4\n", "bad.touch:2: the time 1 s is earlier than a previous command's 2 s", false},
      {"wait 2\ntap-object \"NoSuchCanvas/Play\"\n", "bad.touch:2: no object \"NoSuchCanvas/Play\"", true},
      {"wait-until-object-active \"NoSuchCanvas\" within 5\n", "bad.touch:1: \"NoSuchCanvas\" still does not exist after 5 frames", true},
  };
  for (const auto& c : cases) {
    GameOptions options;
    options.dataDir = temp.Path() / "dunmere";
    options.scriptFile = WriteScript(temp.Path(), "bad.touch", c.text);
    const RunOutput run = RunWith(options);
    EXPECT_EQ(run.exitCode, kExitScript) << c.text;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // The trace line exists only if the game was started; for a script that cannot be read the
    // error stream alone tells what happened.
    EXPECT_EQ(run.Printed("] script stopped\n"), c.startsTheGame) << run.out;
  }
  GameOptions missing;
  missing.dataDir = temp.Path() / "dunmere";
  missing.scriptFile = temp.Path() / "none.touch";
  const RunOutput run = RunWith(missing);
  EXPECT_EQ(run.exitCode, kExitScript);
  EXPECT_NE(run.err.find("Cannot read the touch script"), std::string::npos) << run.err;
}


// A tester moves a fresh data folder to the level with the level option (which is saved), then
// the shipped script plays it in the next run.
RunOutput PlayShippedScript(const fs::path& dataDir, int levelIndex, const char* script) {
  // Two runs on one folder: the first stops at the home menu after saving the level, the second
  // reads it back and plays.
  GameOptions toLevel;
  toLevel.dataDir = dataDir;
  toLevel.fresh = true;
  toLevel.untilReady = toLevel.untilHome = true;
  toLevel.debugCommand = "Level=" + std::to_string(levelIndex);
  const RunOutput moved = RunWith(toLevel);
  // Hands back the failed run itself, so the caller's check of the exit code prints the reason.
  if (moved.exitCode != kExitOk) return moved;
  GameOptions play;
  // Not marked fresh, because that would erase the level the first run has just saved.
  play.dataDir = dataDir;
  play.scriptFile = fs::path(DUNMERE_SOURCE_DIR) / "content" / "scripts" / script;
  return RunWith(play);
}

// A change that is not meant to alter play leaves every shipped script's trace as recorded in
// tests/app/traces. A change that is meant to is recorded again with DUNMERE_RECORD_TRACES=1,
// and the difference reviewed with the change.
void ExpectRecordedTrace(const std::string& script, std::string trace, const std::string& dataDir) {
  // Each run's temporary folder has another name, so it is replaced before comparing:
  // "/tmp/a/dunmere/Save.dat" with the folder "/tmp/a/dunmere" becomes "<data folder>/Save.dat".
  // The loop ends because the replacement text does not contain the path it replaces.
  for (auto at = trace.find(dataDir); at != std::string::npos; at = trace.find(dataDir, at)) {
    trace.replace(at, dataDir.size(), "<data folder>");
  }
  // The trace takes the script's name with the last extension changed: win.touch is recorded in
  // win.trace.
  const fs::path recorded =
      fs::path(DUNMERE_SOURCE_DIR) / "tests" / "app" / "traces" / (fs::path(script).stem().string() + ".trace");
  const char* record = std::getenv("DUNMERE_RECORD_TRACES");
  // Only the exact value 1 records. The function then returns without comparing, so a recording
  // run says nothing about whether the trace had changed.
  if (record && std::string(record) == "1") {
    std::ofstream(recorded, std::ios::binary) << trace;
    return;
  }
  // Binary mode on both sides keeps line ends as they were printed, since the comparison is exact.
  std::ifstream in(recorded, std::ios::binary);
  // A fatal check returns from this function only; the calling test would carry on after it.
  ASSERT_TRUE(in) << recorded << " is missing: record it with DUNMERE_RECORD_TRACES=1";
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(trace, text.str()) << "the trace of " << script << " differs from " << recorded;
}

// One shipped script of one built mini-game, with the level's place in the shipped set.
struct ShippedScriptCase {
  std::string game;
  // The level's name, not its position; the test looks the position up in the list of shipped
  // levels.
  std::string level;
  LevelSystem::MiniGameScript script;
};

// GoogleTest finds this by argument type and prints the game and script in messages, where it
// would otherwise dump the object's bytes.
void PrintTo(const ShippedScriptCase& c, std::ostream* os) { *os << c.game << " " << c.script.file; }

// Called while the tests are being registered, before any fixture or engine exists, so it uses
// only the mini-game list and leaves looking up the level to the test.
std::vector<ShippedScriptCase> ShippedScriptCases() {
  std::vector<ShippedScriptCase> cases;
  for (const auto& game : Content::MiniGames()) {
    for (const auto& script : game.scripts) cases.push_back({game.name, game.defaultLevel, script});
  }
  return cases;
}

class ShippedScript : public ::testing::TestWithParam<ShippedScriptCase> {};

// Each shipped script plays its level, moved to with the level option, to the result its
// mini-game names, printing that game's reports in order, once each, and the same trace on a
// second run.
TEST_P(ShippedScript, EndsOnItsResultWithItsReportsTheSameEveryRun) {
  const ShippedScriptCase& c = GetParam();
  int index = -1;
  {
    // An engine stands while the shipped levels are read; the block closes it before the runs
    // below create their own.
    engine::Engine engine;
    const auto shipped = Content::ShippedLevels();
    const auto found = std::find(shipped.begin(), shipped.end(), c.level);
    ASSERT_NE(found, shipped.end()) << c.level << " is not shipped";
    // The level option takes a position counted from 0, which is the distance from the start of
    // the list.
    index = static_cast<int>(found - shipped.begin());
  }
  std::string result;
  const char* menu = nullptr;
  // A win moves the player on before the result is printed, so the level at index 3 reports number
  // 4. A failed or unfinished one still reports 3.
  if (c.script.result == "won") {
    result = "] result won, level number " + std::to_string(index + 1) + "\n";
    menu = "] menu GameWonMenu shows\n";
  } else if (c.script.result == "failed") {
    result = "] result failed, level number " + std::to_string(index) + "\n";
    menu = "] menu GameFailMenu shows\n";
  } else {
    // A result name other than the three known ones stops the test here instead of being taken for
    // an unfinished level.
    ASSERT_EQ(c.script.result, "unfinished");
    result = "] result unfinished (Playing), level number " + std::to_string(index) + "\n";
  }
  const TempFolder temp;
  std::string firstTrace;
  // Both attempts use the same folder, and PlayShippedScript starts it fresh each time, so they
  // begin alike.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const RunOutput run = PlayShippedScript(temp.Path() / "dunmere", index, c.script.file.c_str());
    EXPECT_EQ(run.exitCode, kExitOk) << run.err;
    EXPECT_TRUE(run.Printed(result)) << run.out;
    if (menu) {
      EXPECT_TRUE(run.Printed(menu)) << run.out;
    }
    // Every printed line that reads as one of the script's reports, in order, is the list: each
    // report once, in its place, also where two of them read the same ("interrogation tap lie").
    const std::set<std::string> declared(c.script.reports.begin(), c.script.reports.end());
    std::vector<std::string> printed;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      const auto text = line.find("] ");
      // The report is what follows the first "] " after the frame stamp. A line such as "[frame
      // 42] interrogation tap lie" yields "interrogation tap lie"; lines without a stamp are
      // passed over.
      if (line.rfind("[frame", 0) == 0 && text != std::string::npos && declared.count(line.substr(text + 2))) {
        printed.push_back(line.substr(text + 2));
      }
    }
    // Comparing whole lists catches a missing report, an extra one and two in the wrong order with
    // a single check.
    EXPECT_EQ(printed, c.script.reports) << run.out;
    if (attempt == 0) {
      firstTrace = run.out;
    } else {
      EXPECT_EQ(run.out, firstTrace) << "one script, one trace";
    }
  }
  // One comparison is enough, as the second attempt has already been held against the first.
  ExpectRecordedTrace(c.script.file, firstTrace, (temp.Path() / "dunmere").string());
}

INSTANTIATE_TEST_SUITE_P(MiniGames, ShippedScript, ::testing::ValuesIn(ShippedScriptCases()),
                         [](const ::testing::TestParamInfo<ShippedScriptCase>& info) {
                           std::string name = info.param.script.file;
                           // Everything from the first dot on is dropped, so win.touch gives the
                           // test name win. GoogleTest accepts only letters, digits and
                           // underscores here and needs each name once, so script files must be
                           // named to suit.
                           name = name.substr(0, name.find('.'));
                           return name;
                         });
// Content without any script would leave the suite empty, which GoogleTest reports as a failure
// unless it is allowed here.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedScript);

// A fresh game starts at the first shipped level: the winning script of its mini-game wins it
// with no tester option.
TEST(DunmereRun, AFreshGameWinsTheFirstLevelWithItsShippedScript) {
  const TempFolder temp;
  // Declared outside the block, so the name is still there after the engine that was needed to
  // read it has closed.
  std::string first;
  {
    engine::Engine engine;
    // Guards front() on the next line, which is undefined on an empty list.
    ASSERT_FALSE(Content::ShippedLevels().empty());
    first = Content::ShippedLevels().front();
  }
  const auto& games = Content::MiniGames();
  // Matches on the default level, so the first shipped level must be the default of some
  // mini-game, or the test stops at the check below.
  const auto game = std::find_if(games.begin(), games.end(), [&](const auto& g) { return g.defaultLevel == first; });
  ASSERT_NE(game, games.end());
  const auto win = std::find_if(game->scripts.begin(), game->scripts.end(), [](const auto& s) { return s.result == "won"; });
  ASSERT_NE(win, game->scripts.end()) << game->name << " ships no winning script";
  GameOptions play;
  play.dataDir = temp.Path() / "dunmere";
  // Neither a debug command nor an earlier run sets the level, so the script must meet the level a
  // new player gets.
  play.fresh = true;
  play.scriptFile = fs::path(DUNMERE_SOURCE_DIR) / "content" / "scripts" / win->file;
  const RunOutput run = RunWith(play);
  EXPECT_EQ(run.exitCode, kExitOk) << run.err;
  // Index 0 after a win is reported as number 1, by the same count as in the shipped-script test.
  EXPECT_TRUE(run.Printed("] result won, level number 1\n")) << run.out;
}

}  // namespace
}  // namespace Corvane::App
