/*
 * Reads the command line and plays one run of the game. ParseArguments fills the options and
 * settles where the run stops; RunGame locks the data folder, builds engine, backend and
 * front-end, boots the scene and steps frames until a stop, the frame limit, a closed window or a
 * signal. Meanwhile Printer and PanelWatcher remember how far they have read into growing records,
 * so that entries are printed once. Script and debug runs have loops of their own but go through
 * the same StepFrame. Exit codes are settled at the end, where a signal wins over the run's
 * result.
 */
#include "app/Game.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/Backend.h"
#include "app/DebugCommand.h"
#include "app/Window.h"
#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Clipboard.h"
#include "engine/core/DeepLinks.h"
#include "engine/core/NativeDialog.h"
#include "engine/core/UrlOpener.h"
#include "engine/net/RedactedUrl.h"
#include "engine/core/Engine.h"
#include "engine/core/LocalNotifications.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/testing/TouchScript.h"
#include "framework/analytics/AnalyticsSdks.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/core/debug/TeskFrameworkDebugOptions.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "framework/ads/AdRequestLog.h"
#include "framework/ads/mediation/MediationAdapter.h"
#include "framework/ads/mediation/MediationSdk.h"
#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/core/log/TeskLog.h"
#include "framework/core/save/TeskFrameworkData.h"
#include "framework/services/DeepLinkService.h"
#include "framework/services/TeskPopup.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/notifications/NotificationManager.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/minigame/ProgressReports.h"
#include "template/ui/menus/IMenu.h"
#include "template/ui/panels/PanelService.h"
#include "template/ui/popups/IPopup.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;

// Only printed, never read by the code, so a changed option, limit or exit code has to be changed
// here as well. The frames after a debug action and the wait after a script go with
// kDebugFramesAfter and kScriptResultFrames.
constexpr const char* kUsage =
    "Usage: dunmere [--until-home | --until-ready] [--frames N] [--data-dir DIR] [--fresh]\n"
    "               [--debug ACTION] [--script FILE] [--window] [--scale S] [--screenshot FILE]\n"
    "               [--backend URL] [--answer-dialogs LIST] [--deep-link URL] [--ad-endings LIST]\n"
    "               [--verbose] [--help]\n"
    "Runs the game headless at 60 frames per second of game time and prints every framework log\n"
    "line and analytics event with its frame and game time, each menu and popup as it shows and\n"
    "hides (its name and frame), the session count of the data folder, and last where the run\n"
    "stopped and the data folder. SIGINT and SIGTERM end a run as closing the window does.\n"
    "  --until-home    stop once the home menu shows (the default); it shows under the loading\n"
    "                  screen, before the main scene is up\n"
    "  --until-ready   stop once the main scene is up and the loading screen is gone, just after\n"
    "                  the home menu shows\n"
    "  --frames N      stop after N frames (with --until-home or --until-ready: whichever comes\n"
    "                  first; not reaching the stop exits 1)\n"
    "  --data-dir DIR  keep the game's data in DIR (default: $XDG_DATA_HOME/dunmere, else\n"
    "                  ~/.local/share/dunmere); one run at a time may use a data folder\n"
    "  --fresh         empty the data folder first, as on a first start\n"
    "  --debug ACTION  run to the home menu, then run a tester option: an action by its name\n"
    "                  (WinGame, ClearSaveGameData, ShowBanner, ...), a property read by its name\n"
    "                  (Level) or written as NAME=VALUE (Level=5, IsRewardedSkipped=true); then\n"
    "                  30 more frames, what it did, the calls it made on the service stand-ins and\n"
    "                  the state it acts on. An unknown name lists them all\n"
    "  --script FILE   play a touch script from the first frame (from the loading screen on):\n"
    "                  one tap, hold, drag, pinch or wait a line, in screen pixels, optionally\n"
    "                  \"at SECONDS\" first, '#' comments; then wait up to 10 s of game time for\n"
    "                  the level's result and print it (takes --frames, --data-dir, --fresh)\n"
    "  --window        play in a window: the mouse is a finger (drag with Ctrl or Shift held, or\n"
    "                  the wheel, to pinch), 60 frames a second of the wall clock, until the\n"
    "                  window is closed or --frames are done\n"
    "  --scale S       the window's (and the screenshot's) height is 960 pixels times S (1)\n"
    "  --screenshot FILE  at the end of the run, draw the last frame offscreen to a PNG; needs\n"
    "                  --frames N (the picture of frame N) or --window (the frame it closes on)\n"
    "                  (--window and --screenshot run dunmere-desktop, from dunmere's folder)\n"
    "  --backend URL   log in against the backend server at URL (default: the game starts its\n"
    "                  own on 127.0.0.1, its players kept in the data folder's \"backend\")\n"
    "  --answer-dialogs LIST  the buttons pressed on the native dialogs the start-up shows (the\n"
    "                  terms of service, the age check), in order, as indices from 0 separated by\n"
    "                  commas (1,0: the terms link, then accept); a dialog after them is answered\n"
    "                  with its first button, except in the window, where it waits for a click\n"
    "  --deep-link URL start as if the platform had opened the game by this link (a desktop\n"
    "                  launcher's way); the run prints the link and parameters the game took\n"
    "  --ad-endings LIST  how the full-screen ads shown end, in order, separated by commas:\n"
    "                  watched, closed-early (before a rewarded ad's reward), display-failed or\n"
    "                  unconfirmed (the ad network never answers); an ad after them is watched\n"
    "  --verbose       also print the start-up's loading-step events, the remote configuration\n"
    "                  and how often each frame stage ran\n"
    "  --help          print this and exit\n"
    "Exit codes: 0 done, 1 the home menu or the main scene did not come up, 2 a wrong argument,\n"
    "3 the data folder cannot be used (another run holds it), 4 the framework cannot start (a\n"
    "damaged settings asset), 5 the --debug action failed, 6 the --script cannot be read or\n"
    "could not go on (its line is named), 7 no window could open, the screenshot cannot be\n"
    "written or dunmere-desktop cannot start, 8 the backend cannot be used (its server does not start, DUNMERE_REGISTRY_KEY is\n"
    "not a key, or it was never reached), 130 SIGINT, 143 SIGTERM.\n"
    "The backend SDK's registry is encrypted with DUNMERE_REGISTRY_KEY (64 hex digits, or Base64 of 32\n"
    "bytes); without it the game makes a key for the data folder once, in its registry.key.\n";

// The window's and the screenshot's scale: a picture at least a few pixels high, at most 8 times
// the default.
constexpr float kSmallestScale = 0.05f;
constexpr float kLargestScale = 8.0f;
// Repeats the two limits above for the error message, so it has to change with them.
constexpr const char* kScaleTakes = "0.05 to 8";
constexpr const char* kFramesTakes = "a whole number of frames, at least 0";

// Set by the handler, read once a frame.
volatile std::sig_atomic_t stopSignal = 0;

// Only stores the number, as little else is allowed inside a signal handler; saving, printing and
// the exit code wait for the frame loop and the end of RunGame.
void OnStopSignal(int signal) { stopSignal = signal; }

// Takes the whole text or nothing: "1.5" passes, "1.5x" does not, since parsing stops before its
// end. `out` keeps its value on a refusal.
bool ParseScale(const std::string& text, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // strtof accepts "nan". The test asks for "not inside the range", which is true for it; asking
  // for "below or above" would let it through.
  if (text.empty() || end != text.c_str() + text.size() || !(value >= kSmallestScale && value <= kLargestScale)) {
    return false;
  }
  out = value;
  return true;
}

// One frame with the front-end's work around it; false once the window was closed.
bool StepFrame(engine::Engine& engine, FrontEnd* front) {
  // A signal is acted on between frames, so the engine is not left halfway through a step. The
  // front-end comes next and can end the run before the frame is played.
  if (stopSignal != 0) return false;
  if (front && !front->BeforeFrame(engine)) return false;
  engine.Step();
  if (front) front->AfterFrame();
  return true;
}

// The whole text has to be a number from 0 up: "12x", "-1" and a value too big for long long are
// refused. `out` may have been written even then, and ParseArguments gives up in that case.
bool ParseFrames(std::string_view text, long long& out) {
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end && out >= 0;
}

// Everything but the lock file, which has to stay while the lock is held: removed, it would let
// another run lock a new file of the same name.
void EmptyFolder(const fs::path& folder) {
  // RunGame calls this only while it holds the lock. An error thrown here ends the run with
  // kExitDataFolder.
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() == engine::DataFolderLock::kFileName) continue;
    fs::remove_all(entry.path());
  }
}

// What a retried step's failure said: the rest of the line after the first "Attempt #N failed: ".
std::optional<std::string> FailedAttempt(std::string_view line) {
  constexpr std::string_view kAttempt = "Attempt #";
  constexpr std::string_view kFailed = " failed: ";
  // A mention without digits, or without " failed: " right after them, is passed over and the
  // search goes on one character further. "Attempt #3 failed: timeout" gives "timeout".
  for (std::size_t at = line.find(kAttempt); at != std::string_view::npos; at = line.find(kAttempt, at + 1)) {
    std::size_t end = at + kAttempt.size();
    const std::size_t digitsFrom = end;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    if (end == digitsFrom || line.substr(end, kFailed.size()) != kFailed) continue;
    const std::string_view rest = line.substr(end + kFailed.size());
    // Cut at the first line break; with none, find_first_of gives npos and the rest is kept whole.
    return std::string(rest.substr(0, rest.find_first_of("\r\n")));
  }
  return std::nullopt;
}

// Prints framework lines and analytics events in the order they happen. The facade records its
// events; they are printed before each log line and after each frame stage, so the printed
// order is the order they were sent in, each with the frame and time it was sent at.
class Printer {
 public:
  // Hooks into the framework log, the engine console and every frame stage. These handlers hold
  // `this`, which is why the printer cannot be copied, and it has to exist before the boot for the
  // first lines to be caught.
  Printer(engine::Engine& engine, std::FILE* out, bool verbose) : engine_(engine), out_(out), verbose_(verbose) {
    // Assigned, not added: there is one hook, and a second Printer would take the log away from
    // the first.
    Framework::TeskLog::OnLog() = [this](const Framework::TeskLogValue& tag, const Framework::TeskLogValue& message) {
      FlushEvents();
      const std::string line = Framework::TeskLog::Format(tag, message);
      // This hides the printing only. The login note and the failed attempts are still looked for
      // in a hidden line, so the backend's state does not depend on --verbose.
      if (verbose_ || (!IsConfigurationDump(line) && !IsLoadingStepAnalytics(tag.Text(), message.Text()))) {
        Print("log", line);
      }
      if (auto note = Backend::Note(line)) {
        Say(*note);
        backendUp_ = true;
      }
      // Counted for the report at the end of RunGame; of the texts only the latest is kept.
      if (auto failure = FailedAttempt(line)) {
        ++backendFailures_;
        backendFailure_ = std::move(*failure);
      }
    };
    engine_.Console().OnMessage += [this](engine::LogLevel level, const std::string& message) {
      // Framework lines are printed from the hook above.
      if (message.rfind("[Tesk/", 0) == 0) return;
      FlushEvents();
      Print(std::string("console ") + engine::ToString(level), message);
      // The transport's own words for a failed session request ("Connection (127.0.0.1:1)").
      if (message.rfind("[Session] ", 0) == 0 && message.find(" error: ") != std::string::npos) {
        // Kept without its tag, the latest one only; BackendLastError puts it in brackets after
        // the failed attempt.
        backendDetail_ = message.substr(std::string_view("[Session] ").size());
      }
    };
    for (int s = 0; s < static_cast<int>(engine::FrameStage::Count); ++s) {
      engine_.AddStageHandler(static_cast<engine::FrameStage>(s), [this, s] {
        // The count is for --verbose. The flush puts what was recorded up to this stage ahead of
        // anything a later stage prints.
        ++stageRuns_[static_cast<std::size_t>(s)];
        FlushEvents();
      });
    }
  }
  ~Printer() {
    // The hook prints through this printer.
    Framework::TeskLog::OnLog() = nullptr;
  }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Until this is called, or when it is given null, FlushEvents prints no analytics events but
  // still the ad requests and the records of the SDKs.
  void Follow(std::shared_ptr<Framework::Analytics::RecordingAnalyticsProvider> analytics) {
    analytics_ = std::move(analytics);
  }

  // Relies on the three lists only growing: an index for each says how many entries are done, so a
  // second call prints nothing twice. With 5 events and printed_ at 3, entries 3 and 4 come out.
  // Within one call the events go first, then the ads, then what the sinks handed on.
  void FlushEvents() {
    if (analytics_) {
      const auto& events = analytics_->Events();
      for (; printed_ < events.size(); ++printed_) {
        // A hidden event is passed for good, as the index still moves past it.
        if (!verbose_ && IsLoadingStepEvent(events[printed_].Name)) continue;
        std::ostringstream line;
        line << events[printed_].Name << ' ' << events[printed_].Parameters;
        Print("event", line.str());
      }
    }
    // Each ad request, its decision and its end, as the ad service made them.
    const auto& ads = engine_.Get<Framework::Ads::AdRequestLog>().Entries();
    for (; adsPrinted_ < ads.size(); ++adsPrinted_) Print("ad", ads[adsPrinted_].ToString());
    // What each sink handed its SDK, after the report that caused it.
    const auto& sent = engine_.Get<Framework::Analytics::AnalyticsSdks>().Records();
    for (; sentPrinted_ < sent.size(); ++sentPrinted_) {
      if (!verbose_ && IsLoadingStepEvent(sent[sentPrinted_].Name)) continue;
      std::ostringstream line;
      line << sent[sentPrinted_];
      Print("sent", line.str());
    }
  }

  // Without the backend's ids, which change from run to run.
  void Print(const std::string& kind, const std::string& text) {
    // Text that may hold an id has to come through here; Say below prints unmasked and is meant
    // for fixed wording.
    const std::string shown = Backend::Redact(text);
    std::fprintf(out_, "[frame %5lld  %8.3fs] %s %s\n", static_cast<long long>(engine_.GetClock().frameCount),
                 engine::Time::timeAsDouble(), kind.c_str(), shown.c_str());
  }

  // A line of the game's own, after the frame and time.
  void Say(const std::string& text) {
    std::fprintf(out_, "[frame %5lld  %8.3fs] %s\n", static_cast<long long>(engine_.GetClock().frameCount),
                 engine::Time::timeAsDouble(), text.c_str());
  }

  /// True once the backend session logged in; else how often it failed and what it said last.
  bool BackendUp() const { return backendUp_; }
  int BackendFailures() const { return backendFailures_; }
  std::string BackendLastError() const {
    // Gives for example "timeout (Connection refused)", or only the first part when the console
    // had no detail.
    return backendDetail_.empty() ? backendFailure_ : backendFailure_ + " (" + backendDetail_ + ")";
  }

  void PrintStageCounts() const {
    if (!verbose_) return;
    for (int s = 0; s < static_cast<int>(engine::FrameStage::Count); ++s) {
      std::fprintf(out_, "stage %s: %lld\n", engine::ToString(static_cast<engine::FrameStage>(s)),
                   stageRuns_[static_cast<std::size_t>(s)]);
    }
  }

 private:
  // Two lines for each of the fifteen loading steps in each of its phases.
  static bool IsLoadingStepEvent(const std::string& name) {
    return name == "start_loading_step" || name == "end_loading_step";
  }
  // What the analytics sinks say about the loading-step events, which are hidden too.
  static bool IsLoadingStepAnalytics(const std::string& tag, const std::string& message) {
    // Both have to hold, a sink's tag and an event name in the message, so another component that
    // mentions such an event is still printed.
    const bool sink = tag == "TeskAnalytics" || tag == "ProgressionAnalyticsWrapper" ||
                      tag == "EventAnalyticsWrapper" || tag == "PylonAnalytics";
    return sink && (message.find("start_loading_step") != std::string::npos ||
                    message.find("end_loading_step") != std::string::npos);
  }
  // The remote configuration as received, and each record read from it.
  static bool IsConfigurationDump(const std::string& line) {
    return line.find("]: Got Result From Server ") != std::string::npos ||
           line.find("]: GameParameterData from Pylon: ") != std::string::npos;
  }

  engine::Engine& engine_;
  std::FILE* out_;
  bool verbose_;
  // Set once and never cleared, so failures after a login do not count as an unusable backend at
  // the end of the run.
  bool backendUp_ = false;
  int backendFailures_ = 0;
  std::string backendFailure_;
  std::string backendDetail_;
  std::shared_ptr<Framework::Analytics::RecordingAnalyticsProvider> analytics_;
  // How many entries of the events, the sent records and the ad requests have been dealt with,
  // hidden ones included.
  std::size_t printed_ = 0;
  std::size_t sentPrinted_ = 0;
  std::size_t adsPrinted_ = 0;
  std::array<long long, static_cast<std::size_t>(engine::FrameStage::Count)> stageRuns_{};
};

// Prints each menu and popup of the panel service as it starts to show and as it starts to hide,
// looked at once a frame, after the frame's end-of-frame work.
class PanelWatcher {
 public:
  explicit PanelWatcher(Printer& printer) : printer_(printer) {}

  void Look() {
    const auto* panels = Tesk::HasService<PanelSystem::PanelService>() ? Tesk::GetService<PanelSystem::PanelService>()
                                                                         : nullptr;
    // Entries whose reference has gone empty are dropped first, even when there is no panel
    // service, so the search below meets only panels that still exist.
    std::erase_if(shown_, [](const auto& entry) { return !entry.first; });
    if (!panels) return;
    for (const auto& ref : panels->Panels()) {
      PanelSystem::IPanel* panel = ref.Get();
      // A null panel ends up without a kind, like one that is neither menu nor popup, and is
      // skipped, since dynamic_cast of null gives null.
      const char* kind = dynamic_cast<MenuSystem::IMenu*>(panel)     ? "menu"
                         : dynamic_cast<PopupSystem::IPopup*>(panel) ? "popup"
                                                                     : nullptr;
      if (!kind) continue;
      // A panel counts as shown as soon as it starts to appear and as hidden as soon as it starts
      // to disappear, even if it is still visible then.
      const bool on = (panel->IsAppearing() || panel->IsVisible()) && !panel->IsDisappearing();
      auto it = std::find_if(shown_.begin(), shown_.end(), [panel](const auto& e) { return e.first.Get() == panel; });
      // A panel not met before counts as hidden so far: first seen hidden it prints nothing, first
      // seen showing it prints "shows".
      const bool was = it != shown_.end() && it->second;
      if (it == shown_.end()) {
        shown_.emplace_back(engine::Ref<PanelSystem::IPanel>(panel), on);
      } else {
        it->second = on;
      }
      if (on == was) continue;
      const auto* component = dynamic_cast<const engine::Component*>(panel);
      printer_.Print(kind, (component ? component->gameObject().name() : std::string("?")) + (on ? " shows" : " hides"));
      // Never reset when the menu hides again, so a run that stops at the home menu cannot miss
      // it.
      if (on && dynamic_cast<MenuSystem::HomeMenu*>(panel)) homeShown_ = true;
    }
  }

  // The framework's own popups, and the addresses opened (a store page, the privacy page).
  void LookAtFramework(const Framework::Services::TeskPopupHandler* handler) {
    std::vector<std::string> active;
    if (handler) {
      for (const auto* popup : handler->GetAllActivePopups()) active.push_back(FrameworkPopupName(*popup));
    }
    for (const auto& name : active) {
      if (std::find(frameworkShown_.begin(), frameworkShown_.end(), name) == frameworkShown_.end()) {
        printer_.Print("framework popup", name + " shows");
      }
    }
    for (const auto& name : frameworkShown_) {
      if (std::find(active.begin(), active.end(), name) == active.end()) printer_.Print("framework popup", name + " hides");
    }
    frameworkShown_ = std::move(active);
    const auto& opened = engine::UrlOpener::Opened();
    for (; urlsPrinted_ < opened.size(); ++urlsPrinted_) {
      printer_.Print("url opened", engine::net::RedactQueryValue(opened[urlsPrinted_]));
    }
  }

  // The native dialogs as they show and as they are answered.
  void LookAtDialogs() {
    const auto& shown = engine::NativeDialog::Shown();
    for (; dialogsPrinted_ < shown.size(); ++dialogsPrinted_) {
      const auto& dialog = shown[dialogsPrinted_];
      std::string buttons;
      for (const auto& button : dialog.buttons) buttons += (buttons.empty() ? "" : " | ") + button;
      printer_.Print("dialog", "\"" + dialog.title + "\" shows: " + dialog.message + " [" + buttons + "]");
    }
    // Stops at the first dialog without an answer, so answers come out in the order the dialogs
    // were shown and a later one waits for those before it.
    for (; answersPrinted_ < shown.size() && shown[answersPrinted_].answer; ++answersPrinted_) {
      const auto& dialog = shown[answersPrinted_];
      const int index = *dialog.answer;
      // An index that fits no button is printed as a bare number; looking it up would read outside
      // the list.
      const bool known = index >= 0 && static_cast<std::size_t>(index) < dialog.buttons.size();
      printer_.Print("dialog", "\"" + dialog.title + "\" answered " + std::to_string(index) +
                                   (known ? " (" + dialog.buttons[static_cast<std::size_t>(index)] + ")" : ""));
    }
  }

  // The link the game took last, as it arrives (at launch or later), with its parameters.
  void LookAtDeepLink(const Framework::Services::IDeepLinkProvider* provider) {
    if (!provider || !provider->ActiveDeepLinkData()) return;
    const auto& data = *provider->ActiveDeepLinkData();
    // The provider can hold the same link for many frames, so only a change of address or
    // parameters is printed. The same link taken twice in a row therefore shows once.
    if (deepLinkShown_ && deepLinkShown_->Uri() == data.Uri() && deepLinkShown_->Params() == data.Params()) return;
    deepLinkShown_ = data;
    std::string params;
    for (const auto& [name, value] : data.Params()) params += (params.empty() ? "" : ", ") + name + " = " + value;
    printer_.Print("deep link", data.Uri() + (params.empty() ? " with no parameters" : " with " + params));
  }

  bool HomeShown() const { return homeShown_; }

 private:
  Printer& printer_;
  static std::string FrameworkPopupName(const Framework::Services::TeskPopup& popup) {
    const std::string type = engine::di::TypeName(typeid(popup));
    // Keeps what follows the last colon: "A::B::Popup" gives "Popup", and a name without one stays
    // whole.
    const auto colon = type.rfind(':');
    return colon == std::string::npos ? type : type.substr(colon + 1);
  }

  std::vector<std::pair<engine::Ref<PanelSystem::IPanel>, bool>> shown_;
  bool homeShown_ = false;
  std::vector<std::string> frameworkShown_;
  std::size_t urlsPrinted_ = 0;
  std::optional<Framework::Services::DeepLinkData> deepLinkShown_;
  std::size_t dialogsPrinted_ = 0;
  std::size_t answersPrinted_ = 0;
};

// Runs the tester option, then kDebugFramesAfter frames, and prints what it did.
int RunDebug(engine::Engine& engine, Content::ProjectContext& context, Printer& printer, const std::string& command,
             FrontEnd* front, std::FILE* err) {
  // The framework's options reach it through the gateway, taken once the start-up is done.
  Framework::TeskFrameworkDebugOptions::Instance().Inject(
      context.Container().Resolve<Framework::ITeskFrameworkGateway>());
  auto& calls = engine.Get<Framework::StandInCallLog>();
  // Marks where both logs stand, so that only entries added by the action and by the frames after
  // it are printed below.
  const std::size_t callsBefore = calls.Entries().size();
  const std::size_t copiedBefore = engine::Clipboard::History().size();
  printer.Print("debug before", DebugStateLine());
  std::string result;
  // An exception from the action ends the debug run with an exit code of its own; the extra
  // frames, the calls and the closing state line are then left out.
  try {
    result = RunDebugCommand(command);
  } catch (const std::exception& e) {
    printer.Print("debug", command + " failed");
    std::fprintf(err, "dunmere: the debug action '%s' failed: %s\n", command.c_str(), e.what());
    return kExitDebugFailed;
  }
  printer.Print("debug", result);
  // Gives work that the action only started, such as the erasure request, time to go on. A quit, a
  // signal or a closed window cuts the frames short, and the lines below are still printed.
  for (int frame = 0; frame < kDebugFramesAfter && !engine.QuitRequested(); ++frame) {
    if (!StepFrame(engine, front)) break;
    printer.FlushEvents();
  }
  const auto& entries = calls.Entries();
  for (std::size_t i = callsBefore; i < entries.size(); ++i) printer.Print("debug call", entries[i].ToString());
  const auto& copied = engine::Clipboard::History();
  for (std::size_t i = copiedBefore; i < copied.size(); ++i) printer.Print("debug clipboard", copied[i]);
  printer.Print("debug state", DebugStateLine());
  return kExitOk;
}

// The game's state and level number: "won", "failed", "skipped" or "unfinished (State)".
std::string ResultLine() {
  if (!Tesk::HasService<GameSystem::GameService>()) return "unfinished (no game)";
  const GameSystem::GameState state = Tesk::GetService<GameSystem::GameService>()->CurrentGameState();
  std::string text;
  switch (state) {
    case GameSystem::GameState::Won: text = "won"; break;
    case GameSystem::GameState::Failed: text = "failed"; break;
    case GameSystem::GameState::Skipped: text = "skipped"; break;
    default: text = "unfinished (" + std::string(GameSystem::ToString(state)) + ")"; break;
  }
  if (Tesk::HasService<LevelSystem::LevelService>())
    text += ", level number " + std::to_string(Tesk::GetService<LevelSystem::LevelService>()->CurrentLevelNumber());
  return text;
}

// True for the three states that ResultLine has a word for. Another state that ends a level has to
// go into both, or RunScript waits out its full time.
bool LevelEnded() {
  if (!Tesk::HasService<GameSystem::GameService>()) return false;
  const GameSystem::GameState state = Tesk::GetService<GameSystem::GameService>()->CurrentGameState();
  return state == GameSystem::GameState::Won || state == GameSystem::GameState::Failed ||
         state == GameSystem::GameState::Skipped;
}

// Plays the script from the first frame, then waits for the level's result.
int RunScript(engine::Engine& engine, Printer& printer, engine::testing::TouchScript script, long long limit,
              FrontEnd* front, std::FILE* err) {
  engine::testing::TouchScriptPlayer player(engine, std::move(script));
  // Stays -1 until the script is over, then holds the frame it ended on, from which the wait is
  // counted.
  long long endedAt = -1;
  const engine::testing::TouchCommand* shown = nullptr;
  try {
    while (engine.GetClock().frameCount < limit && !engine.QuitRequested()) {
      // Comes ahead of StepFrame, so that what the script does for a frame is in place when that
      // frame is played.
      const bool playing = player.BeforeFrame();
      // The command the player is on (a timed one may still be waiting for its time).
      if (playing && player.CurrentCommand() != shown) {
        shown = player.CurrentCommand();
        printer.Print("script", shown->text);
      }
      if (!playing && endedAt < 0) {
        endedAt = engine.GetClock().frameCount;
        printer.Print("script", "ended");
      }
      // Tested before the next step, so a level already over when the script ends takes no further
      // frame. Otherwise the wait lasts kScriptResultFrames frames, or less when `limit` comes
      // first.
      if (endedAt >= 0 && (LevelEnded() || engine.GetClock().frameCount - endedAt >= kScriptResultFrames)) break;
      if (!StepFrame(engine, front)) break;
      printer.FlushEvents();
    }
  } catch (const engine::testing::TouchScriptError& e) {
    printer.Print("script", "stopped");
    std::fprintf(err, "dunmere: %s\n", e.Message().c_str());
    return kExitScript;
  }
  if (endedAt < 0) printer.Print("script", "not ended at the frame limit");
  // Printed for an unfinished level as well. Only a script that cannot go on gives a failing code;
  // a lost level still returns kExitOk.
  printer.Print("result", ResultLine());
  return kExitOk;
}

}  // namespace

const char* Usage() { return kUsage; }

// The loop reads each option by itself, then the checks after it refuse combinations and settle
// the stop. On Error, `error` says why and `options` may be half filled. A valued option given
// twice keeps its last value. --help returns at once, so arguments after it are not looked at.
ParseResult ParseArguments(const std::vector<std::string>& args, GameOptions& options, std::string& error) {
  bool untilHome = false;
  bool untilReady = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") return ParseResult::Help;
    // The option's value; none at the end or when the next argument is another option.
    const auto value = [&](const char* takes) -> const std::string* {
      // Moves i on to the value, so the loop does not take it for an option; `arg` was bound
      // earlier and still names the option in messages. An empty text counts as missing. A single
      // dash passes, so "--frames -1" gets as far as ParseFrames, which refuses it.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0) return &args[++i];
      error = arg + " takes " + takes;
      return nullptr;
    };
    const auto wrong = [&](const char* takes, const std::string& given) {
      error = arg + " takes " + takes + ", not '" + given + "'";
      return ParseResult::Error;
    };
    if (arg == "--until-ready") {
      untilReady = true;
    } else if (arg == "--until-home") {
      untilHome = true;
    } else if (arg == "--fresh") {
      options.fresh = true;
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--frames") {
      const std::string* text = value(kFramesTakes);
      if (!text) return ParseResult::Error;
      if (!ParseFrames(*text, options.frames)) return wrong(kFramesTakes, *text);
    } else if (arg == "--scale") {
      const std::string* text = value(kScaleTakes);
      if (!text) return ParseResult::Error;
      if (!ParseScale(*text, options.scale)) return wrong(kScaleTakes, *text);
    } else if (arg == "--data-dir") {
      const std::string* text = value("a folder");
      if (!text) return ParseResult::Error;
      options.dataDir = *text;
    } else if (arg == "--backend") {
      const std::string* text = value("the backend's URL (http://HOST:PORT)");
      if (!text) return ParseResult::Error;
      options.backendUrl = *text;
    } else if (arg == "--answer-dialogs") {
      constexpr const char* kAnswersTake = "button indices from 0 separated by commas (1,0)";
      const std::string* text = value(kAnswersTake);
      if (!text) return ParseResult::Error;
      std::vector<int> answers;
      std::size_t at = 0;
      // `at` may equal the size, which gives the part after the last comma its turn. "1,0" yields
      // 1, then 0, then at = 4 ends the loop; "1," has an empty last part and is refused.
      while (at <= text->size()) {
        const std::size_t comma = std::min(text->find(',', at), text->size());
        const std::string part = text->substr(at, comma - at);
        // An index is a single digit from 0 to 2. Whether the dialog it meets has such a button is
        // not known yet.
        if (part.empty() || part.size() > 1 || part[0] < '0' || part[0] > '2') return wrong(kAnswersTake, *text);
        answers.push_back(part[0] - '0');
        at = comma + 1;
      }
      options.dialogAnswers = std::move(answers);
    } else if (arg == "--deep-link") {
      const std::string* text = value("a link (dunmere://case/3?suspect=2)");
      if (!text) return ParseResult::Error;
      options.deepLink = *text;
    } else if (arg == "--ad-endings") {
      constexpr const char* kEndingsTake = "watched, closed-early, display-failed or unconfirmed, separated by commas";
      const std::string* text = value(kEndingsTake);
      if (!text) return ParseResult::Error;
      std::vector<std::string> endings;
      std::size_t at = 0;
      while (at <= text->size()) {
        const std::size_t comma = std::min(text->find(',', at), text->size());
        const std::string part = text->substr(at, comma - at);
        // RunGame parses these names again and uses the result without a check, so a name that
        // does not parse must not get past this line.
        if (!Framework::Ads::Mediation::ParseShowEnding(part)) return wrong(kEndingsTake, *text);
        endings.push_back(part);
        at = comma + 1;
      }
      options.adEndings = std::move(endings);
    } else if (arg == "--script") {
      const std::string* text = value("a touch script file");
      if (!text) return ParseResult::Error;
      std::error_code ignored;
      // A folder gets a message of its own. A path that does not exist gives false here and is
      // left for the loading in RunGame to report.
      if (fs::is_directory(*text, ignored)) {
        error = "--script takes a touch script file; '" + *text + "' is a folder";
        return ParseResult::Error;
      }
      options.scriptFile = *text;
    } else if (arg == "--screenshot") {
      const std::string* text = value("a PNG file to write");
      if (!text) return ParseResult::Error;
      options.screenshotFile = *text;
    } else if (arg == "--debug") {
      const std::string* text = value("a tester option: ACTION, NAME or NAME=VALUE");
      // Without a value `error` is already filled and becomes the problem, so past the check below
      // `text` is never null.
      const std::string problem = text ? CheckDebugCommand(*text) : error;
      if (!problem.empty()) {
        error = problem + "; the debug actions are:";
        for (const auto& name : DebugMemberNames()) error += "\n  " + name;
        return ParseResult::Error;
      }
      options.debugCommand = *text;
    } else {
      error = "unknown option '" + arg + "'";
      return ParseResult::Error;
    }
  }
  if (untilHome && untilReady) {
    error = "--until-home and --until-ready are two different stops; give one";
    return ParseResult::Error;
  }
  if (untilReady && !options.debugCommand.empty()) {
    error = "--debug runs to the home menu; it takes no --until-ready";
    return ParseResult::Error;
  }
  // From here on untilReady means that some stop was asked for and untilHome which one:
  // --until-home sets both, --until-ready only the first. RunGame therefore looks at untilHome
  // before untilReady.
  options.untilReady = options.untilReady || untilHome || untilReady;
  options.untilHome = options.untilHome || untilHome;
  // The action runs once the home menu shows, so --debug brings that stop with it.
  if (!options.debugCommand.empty()) options.untilReady = options.untilHome = true;
  // A negative count stands for "not given"; ParseFrames lets none through from the command line.
  if (!options.screenshotFile.empty() && options.frames < 0 && !options.window) {
    error = "--screenshot needs --frames N (the frame to draw) or --window";
    return ParseResult::Error;
  }
  if (!options.scriptFile.empty()) {
    // A script runs to its own end and the level's result.
    if (options.untilReady || !options.debugCommand.empty()) {
      error = "--script takes --frames, --data-dir and --fresh only (beside --window, --scale and --screenshot)";
      return ParseResult::Error;
    }
    return ParseResult::Run;
  }
  // A window runs until it is closed, unless a stop is asked for.
  if (options.window && !options.untilReady) return ParseResult::Run;
  // With neither a stop nor a count the run goes to the home menu. With --frames alone both flags
  // stay off and the count by itself ends the run.
  if (options.frames < 0 && !options.untilReady) options.untilHome = true;
  if (options.frames < 0) options.untilReady = true;
  return ParseResult::Run;
}

// RunGame reads stopSignal but does not install the handler itself; without this call a signal
// would not go through its orderly end.
void StopOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // A second signal ends the process at once, should the quit path hang.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Works on the values it is given and reads no environment itself. An absolute XDG folder wins,
// else "/home/u" as home gives "/home/u/.local/share/dunmere". Null and empty count as unset, and
// with both unset there is no folder.
std::optional<fs::path> DefaultDataFolder(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is to be ignored.
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "dunmere";
  if (home && *home) return fs::path(home) / ".local" / "share" / "dunmere";
  return std::nullopt;
}

// The order of the set-up matters, and so does that of the locals, which are destroyed in reverse:
// the front-end, the printer and the backend go before the engine, and the lock outlives them all.
int RunGame(const GameOptions& options, std::FILE* out, std::FILE* err, FrontEndMaker makeFrontEnd) {
  // Refused before anything on disk is touched.
  if ((options.window || !options.screenshotFile.empty()) && makeFrontEnd == nullptr) {
    std::fprintf(err, "dunmere: --window and --screenshot are drawn by %s, not by this program\n", kDesktopProgram);
    return kExitFrontEnd;
  }
  fs::path folder = options.dataDir;
  if (folder.empty()) {
    const auto standard = DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!standard) {
      std::fputs("dunmere: no data folder: neither HOME nor XDG_DATA_HOME is set; pass --data-dir\n", err);
      return kExitDataFolder;
    }
    folder = *standard;
  }
  std::optional<engine::DataFolderLock> lock;
  try {
    fs::create_directories(folder);
    // Taken before --fresh deletes anything; the other way round, a second run could empty the
    // folder under the one that is using it.
    lock.emplace(folder);
    if (options.fresh) EmptyFolder(folder);
  } catch (const std::exception& e) {
    std::fprintf(err, "dunmere: cannot start: %s\n", e.what());
    return kExitDataFolder;
  }

  std::optional<engine::testing::TouchScript> script;
  if (!options.scriptFile.empty()) {
    try {
      // Read ahead of the engine and the backend, so an unreadable script ends the run before
      // either is started.
      script = engine::testing::TouchScript::Load(options.scriptFile);
    } catch (const engine::Exception& e) {
      std::fprintf(err, "dunmere: %s\n", e.Message().c_str());
      return kExitScript;
    }
  }
  int exitCode = kExitOk;
  // Where the run stopped, for its last line.
  std::string stoppedAt = "before the start-up";
  engine::Engine::Options engineOptions;
  engineOptions.persistentDataPath = folder;
  engine::Engine engine(engineOptions);
  if (!options.resourcesRoot.empty()) engine::Resources::SetRoot(options.resourcesRoot);
  // The backend before the framework's composition: its sessions take the SDK's settings.
  std::string backendError;
  // Held to the end of this function, so a server of our own is still there while the engine
  // quits.
  std::unique_ptr<Backend> backend = Backend::Start(folder, options.backendUrl, {}, out, backendError);
  if (!backend) {
    std::fprintf(err, "dunmere: cannot start: %s\n", backendError.c_str());
    return kExitBackend;
  }
  Content::RegisterContent(engine);
  if (!options.deepLink.empty()) engine::DeepLinks::SetLaunchLink(options.deepLink);
  // The game shows its ads through the mediation adapter; without it the placeholders serve.
  Framework::Ads::Mediation::RegisterMediationAdapter();
  auto& mediationSdk = engine.Get<Framework::Ads::Mediation::MediationSdk>();
  for (const auto& ending : options.adEndings) {
    Framework::Ads::Mediation::ShowOutcome outcome;
    // Used without a check because ParseArguments has tested the names; options filled in any
    // other way have to keep to the same ones.
    outcome.ending = *Framework::Ads::Mediation::ParseShowEnding(ending);
    mediationSdk.showScript.push_back(outcome);
  }
  // Each native dialog takes the next answer given; headless, where nobody can press a button,
  // a dialog after them takes its first, while the window leaves it to the player.
  if (!options.window) engine::NativeDialog::SetDefaultAnswer(0);
  engine::NativeDialog::QueueAnswers(options.dialogAnswers);
  Printer printer(engine, out, options.verbose);
  // What the device is given (the reminders a pause schedules, handed over as the game loses the
  // focus) and what it shows.
  auto& device = engine.Get<engine::LocalNotifications>();
  const auto describe = [](const engine::SentLocalNotification& sent) {
    std::string text = std::to_string(sent.id) + " \"" + sent.notification.title + "\" for " +
                       NotificationManager::FormatDateTime(sent.notification.fireTimeUs);
    if (sent.notification.number >= 0) text += " (badge " + std::to_string(sent.notification.number) + ")";
    return text;
  };
  // Flushing first puts events recorded before the notification ahead of it in the output. The
  // same goes for the handler below.
  device.SentEvent += [&printer, describe](const engine::SentLocalNotification& sent) {
    printer.FlushEvents();
    printer.Print("notification scheduled", describe(sent));
  };
  device.Received += [&printer, describe](const engine::SentLocalNotification& sent) {
    printer.FlushEvents();
    printer.Print("notification shown", describe(sent));
  };
  auto& context = engine.Get<Content::ProjectContext>();
  // Subscribed ahead of the boot, so a composition during it is not missed. The cast gives null
  // for a provider of another type, which Follow accepts.
  context.Composed += [&printer](engine::di::Container& container) {
    printer.Follow(std::dynamic_pointer_cast<Framework::Analytics::RecordingAnalyticsProvider>(
        container.Resolve<Framework::Analytics::ITeskAnalyticsProvider>()));
  };

  bool frontEndFailed = false;
  std::unique_ptr<FrontEnd> front;
  if (makeFrontEnd != nullptr) {
    front = makeFrontEnd(options.window, options.scale, options.screenshotFile, err, frontEndFailed);
  }
  // The flag tells of a failure, not the pointer: a null `front` is allowed from here on and
  // simply means a run without one.
  if (frontEndFailed) {
    engine.Quit(kExitFrontEnd);
    return kExitFrontEnd;
  }
  // Decides three things below: the frame limit, whether frames go on after the stop was reached,
  // and the wording of the last line.
  const bool keepsRunning = front && front->KeepsRunning();

  engine::SceneManager::Boot();
  printer.FlushEvents();
  // No frame is stepped after a failed composition, but the run still goes through the common end,
  // with quitting, the last flush and the closing line.
  if (const auto& error = context.CompositionError()) {
    std::fprintf(err, "dunmere: cannot start: %s\n", error->c_str());
    exitCode = kExitComposition;
    stoppedAt = "as the framework could not start";
  } else {
    // The first rule that fits wins. --frames 600 stops at frame 600, which is 600 / 60 = 10 s of
    // game time; a front-end that keeps running has no limit in practice; anything else ends at
    // kReadyFrameLimit, so a start-up that hangs does not run for ever.
    const long long limit = options.frames >= 0 ? options.frames
                            : keepsRunning      ? std::numeric_limits<long long>::max()
                                                : kReadyFrameLimit;
    PanelWatcher panels(printer);
    // Every mini-game's progress, as it reports it.
    LevelSystem::ProgressReports::Current().OnReport() +=
        [&printer](const std::string& kind, const std::string& text) { printer.Print(kind, text); };
    // Made by the update gate's step as the start-up composes it.
    const engine::Ref<Framework::Services::TeskPopupHandler> frameworkPopups(
        context.Container().Resolve<Framework::Services::TeskPopupHandler>().get());
    const std::weak_ptr<Framework::Services::IDeepLinkProvider> deepLinks =
        context.Container().Resolve<Framework::Services::IDeepLinkProvider>();
    // The link provider is held weakly and locked for each look, so this handler does not keep it
    // alive. Once it is gone the look gets null, which LookAtDeepLink takes as no link.
    engine.AddStageHandler(engine::FrameStage::EndOfFrame, [&panels, frameworkPopups, deepLinks] {
      panels.Look();
      panels.LookAtFramework(frameworkPopups.Get());
      panels.LookAtDialogs();
      panels.LookAtDeepLink(deepLinks.lock().get());
    });
    // Asked before the loop too, so that a scene already up after the boot needs no frame. Without
    // a stop asked for it stays false.
    bool up = options.untilReady && Content::MainSceneIsUp();
    bool readyPrinted = false;
    // For a plain --frames run this is never true, and the limit or a quit ends the loop.
    const auto done = [&] { return options.untilHome ? panels.HomeShown() : up; };
    if (script) {
      // Only the content is moved out: the optional still counts as filled, so the tests of
      // `script` further down keep working.
      exitCode = RunScript(engine, printer, std::move(*script), limit, front.get(), err);
    }
    while (!script && !done() && engine.GetClock().frameCount < limit && !engine.QuitRequested()) {
      if (!StepFrame(engine, front.get())) break;
      printer.FlushEvents();
      up = options.untilReady && Content::MainSceneIsUp();
      // Printed only while the run waits for the home menu. A run that waits for the scene prints
      // its own "ready" line after the loop.
      if (up && options.untilHome && !readyPrinted) {
        printer.Print("ready", "main scene up");
        readyPrinted = true;
      }
    }
    if (script) {
      stoppedAt = "after the script";
    } else if (options.untilHome) {
      printer.Say(panels.HomeShown() ? "home menu shown" : "home menu not shown");
      stoppedAt = panels.HomeShown() ? "at the home menu" : "before the home menu showed";
      // Covers each way of ending short of the menu, be it the limit, a quit, a closed window or a
      // signal; a signal's own code takes over further down.
      if (!panels.HomeShown()) exitCode = kExitNotReady;
      // Needs the menu to have shown and no signal to be pending. The action's exit code then
      // becomes the run's.
      if (panels.HomeShown() && !options.debugCommand.empty() && stopSignal == 0) {
        exitCode = RunDebug(engine, context, printer, options.debugCommand, front.get(), err);
        stoppedAt = "after the debug action";
      }
    } else if (options.untilReady) {
      printer.Print("ready", up ? "main scene up" : "main scene not up");
      stoppedAt = up ? "with the main scene up" : "before the main scene was up";
      if (!up) exitCode = kExitNotReady;
    } else {
      stoppedAt = "after the frames asked for";
    }
    // A window stays open to play in; an offscreen picture with a script is of frame N
    // whenever the level ended.
    const bool runOn = keepsRunning || (front && script && options.frames >= 0);
    while (runOn && engine.GetClock().frameCount < limit && !engine.QuitRequested()) {
      if (!StepFrame(engine, front.get())) break;
      printer.FlushEvents();
    }
    printer.Print("session", std::to_string(Framework::TeskFrameworkData::SessionCount()));
    // A login that never worked can be why the menu is missing, so kExitNotReady gives way to
    // kExitBackend, and so does success. A failing code from the debug action or the script is
    // kept. Without a failed attempt nothing is reported, as a short run may end before the first
    // one.
    if (stopSignal == 0 && !printer.BackendUp() && printer.BackendFailures() > 0 &&
        (exitCode == kExitOk || exitCode == kExitNotReady)) {
      const std::string url = backend->ServerUrl();
      std::string limitText = "the limit of " + std::to_string(kReadyFrameLimit / 60) + " s of game time";
      if (options.frames >= 0) {
        limitText = "--frames " + std::to_string(options.frames);
      } else if (keepsRunning) {
        limitText = "the window's closing";
      }
      std::fprintf(err, "dunmere: the backend at %s cannot be used: %d attempts failed by %s, the last: %s\n",
                   url.c_str(), printer.BackendFailures(), limitText.c_str(), printer.BackendLastError().c_str());
      exitCode = kExitBackend;
    }
    // Replaces the wording set above: a window plays on after its stop was reached, so that is no
    // longer where the run ended.
    if (keepsRunning && stopSignal == 0 && engine.GetClock().frameCount < limit) stoppedAt = "when the window closed";
  }
  // A signal wins over each result so far, whatever the run had reached, so a caller can tell an
  // interrupted run from a failed one.
  if (stopSignal != 0) {
    exitCode = stopSignal == SIGINT ? kExitInterrupted : kExitTerminated;
    stoppedAt = stopSignal == SIGINT ? "on SIGINT" : "on SIGTERM";
  }
  // Finish stands left of the exit code test, so it is called whatever the result was. Its own
  // failure shows only when nothing else went wrong.
  if (front && !front->Finish(err) && exitCode == kExitOk) exitCode = kExitFrontEnd;
  // Quitting saves the preferences, the session count with them.
  engine.Quit(exitCode);
  // The last chance for what was recorded while quitting, as no frame follows that would flush it.
  printer.FlushEvents();
  // Left out after a failed composition, where no frame was stepped and there is nothing to count.
  if (exitCode != kExitComposition) printer.PrintStageCounts();
  std::fprintf(out, "stopped at frame %lld %s; data folder %s\n", static_cast<long long>(engine.GetClock().frameCount),
               stoppedAt.c_str(), folder.c_str());
  // Pushes out what is still buffered, so the closing line is written by the time the caller gets
  // the exit code.
  std::fflush(out);
  return exitCode;
}

}  // namespace Corvane::App
