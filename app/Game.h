#pragma once
// The game as the `dunmere` executable runs it: its command line, its data folder and one headless
// run, apart from main() so the tests drive it in process.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::App {

class FrontEnd;

/// Exit codes of a run.
inline constexpr int kExitOk = 0;
/// --until-home, --until-ready or --debug: the home menu (or the main scene) did not come up
/// within --frames or the frame limit (the action did not run).
inline constexpr int kExitNotReady = 1;
inline constexpr int kExitUsage = 2;
/// The data folder cannot be made, locked (another run holds it) or cleared.
inline constexpr int kExitDataFolder = 3;
/// The framework could not be composed (a damaged or missing settings asset).
inline constexpr int kExitComposition = 4;
/// The --debug action failed (what it threw is printed).
inline constexpr int kExitDebugFailed = 5;
/// The --script file cannot be read, has a bad line, or could not go on (a missing object, a
/// wait that ran out); the line is named.
inline constexpr int kExitScript = 6;
/// --window: no window could open (no display); --screenshot: the picture cannot be drawn or written.
inline constexpr int kExitFrontEnd = 7;
/// The backend cannot be used: our own server does not start, the registry key is unusable, or
/// the run ended with the backend never reached (every attempt failed).
inline constexpr int kExitBackend = 8;
/// SIGINT and SIGTERM end a run as closing the window does, with the shell's codes for them.
inline constexpr int kExitInterrupted = 130;
inline constexpr int kExitTerminated = 143;

/// Without --frames, --until-ready and --until-home give up after this many frames (ten minutes of game time).
inline constexpr long long kReadyFrameLimit = 36000;
/// Frames run after a --debug action, so what it started (a scene load, a state change) shows.
inline constexpr int kDebugFramesAfter = 30;
/// After a --script has ended, frames run at most while waiting for the level's result (ten
/// seconds of game time): a win or fail often follows the last touch by a moment.
inline constexpr int kScriptResultFrames = 600;

struct GameOptions {
  bool untilReady = false;
  /// Stop once the home menu shows (the default: past the start-up to the home menu).
  bool untilHome = false;
  /// Frames to run; negative: no limit but --until-ready's.
  long long frames = -1;
  /// The data folder; empty: DefaultDataFolder.
  std::filesystem::path dataDir;
  /// Empty the data folder before the run.
  bool fresh = false;
  /// The resources folder; empty: the one the build names.
  std::filesystem::path resourcesRoot;
  /// A tester option to run once the home menu shows ("WinGame", "Level=5"); empty: none.
  std::string debugCommand;
  /// A touch script played from the first frame; empty: none.
  std::filesystem::path scriptFile;
  /// Play in a window, paced to the wall clock, until it is closed (or the frame limit).
  bool window = false;
  /// The window's and the screenshot's height: 960 pixels times this.
  float scale = 1.0f;
  /// The last frame drawn offscreen to this PNG at the end of the run; empty: none.
  std::filesystem::path screenshotFile;
  /// A backend server already running ("http://127.0.0.1:8080"); none: the game starts its own.
  std::optional<std::string> backendUrl;
  /// The buttons pressed on the native dialogs shown, in order (the terms of service, the age
  /// check); a dialog shown after them is answered with its first button.
  std::vector<int> dialogAnswers;
  /// How the stand-in mediation SDK ends the full-screen ads shown, in order ("watched",
  /// "closed-early", "display-failed", "unconfirmed"); an ad after them is watched.
  std::vector<std::string> adEndings;
  /// Also print the start-up's loading-step events, the remote configuration and the stage counts.
  bool verbose = false;
  /// The link the game is launched by, as a desktop launcher would hand it over; empty: none.
  std::string deepLink;
};

enum class ParseResult { Run, Help, Error };

/// Reads the command line (without the program name) into options; on Error, `error` says why.
ParseResult ParseArguments(const std::vector<std::string>& args, GameOptions& options, std::string& error);

/// The usage text of --help.
const char* Usage();

/// Where an installed game keeps its data: $XDG_DATA_HOME/dunmere when that is an absolute path,
/// else $HOME/.local/share/dunmere; nullopt when neither is usable. Arguments may be null.
std::optional<std::filesystem::path> DefaultDataFolder(const char* xdgDataHome, const char* home);

/// From now on SIGINT and SIGTERM stop a run at the end of its frame: the game quits (the save
/// written), prints its last lines and RunGame returns kExitInterrupted or kExitTerminated.
void StopOnSignals();

/// Makes the window or the offscreen picture the options ask for (see app/Window.h).
using FrontEndMaker = std::unique_ptr<FrontEnd> (*)(bool window, float scale, const std::filesystem::path& screenshot,
                                                    std::FILE* err, bool& failed);

/// The program beside `dunmere` that draws: `dunmere` hands a run with --window or --screenshot
/// over to it, so a headless run never loads the window's libraries.
inline constexpr const char* kDesktopProgram = "dunmere-desktop";

/// One run: takes the data folder (locked for the run, emptied first with `fresh`), starts the
/// game, prints its lines to `out` and problems to `err`; returns one of the exit codes. A run
/// with --window or --screenshot needs `makeFrontEnd` (without it: kExitFrontEnd).
int RunGame(const GameOptions& options, std::FILE* out, std::FILE* err, FrontEndMaker makeFrontEnd = nullptr);

/// A whole program run from its command line. Without `makeFrontEnd`, --window and --screenshot
/// replace this process by kDesktopProgram from the same folder, with the same arguments.
int Main(int argc, char** argv, FrontEndMaker makeFrontEnd);

}  // namespace Corvane::App
