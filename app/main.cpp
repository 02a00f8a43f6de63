// dunmere: the game, headless. Starts on the loading scene, composes the framework and runs its
// start-up against the stand-ins, loads the main scene and fades the loading screen out,
// printing every framework log line and analytics event with its frame and game time.
#include <array>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/core/log/TeskLog.h"

namespace {

constexpr const char* kUsage =
    "Usage: dunmere [--until-ready] [--frames N] [--help]\n"
    "Runs the game headless at 60 frames per second of game time and prints every framework log\n"
    "line and analytics event with its frame and game time, then how often each frame stage ran.\n"
    "  --until-ready  stop once the main scene is up and the loading screen is gone (the default)\n"
    "  --frames N     stop after N frames (with --until-ready: whichever comes first)\n"
    "  --help         print this and exit\n";

// Without --frames, --until-ready gives up after this many frames (ten minutes of game time).
constexpr long long kReadyFrameLimit = 36000;

struct Options {
  bool untilReady = false;
  long long frames = -1;
};

bool ParseFrames(std::string_view text, long long& out) {
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end && out >= 0;
}

// Prints framework lines and analytics events in the order they happen. The facade records its
// events; they are printed before each log line and after each frame stage, so the printed
// order is the order they were sent in, each with the frame and time it was sent at.
class Printer {
 public:
  explicit Printer(engine::Engine& engine) : engine_(engine) {
    Corvane::Framework::TeskLog::OnLog() = [this](const Corvane::Framework::TeskLogValue& tag,
                                                  const Corvane::Framework::TeskLogValue& message) {
      FlushEvents();
      Print("log", Corvane::Framework::TeskLog::Format(tag, message));
    };
    engine_.Console().OnMessage += [this](engine::LogLevel level, const std::string& message) {
      // Framework lines are printed from the hook above.
      if (message.rfind("[Tesk/", 0) == 0) return;
      FlushEvents();
      Print(std::string("console ") + engine::ToString(level), message);
    };
    for (int s = 0; s < static_cast<int>(engine::FrameStage::Count); ++s) {
      engine_.AddStageHandler(static_cast<engine::FrameStage>(s), [this, s] {
        ++stageRuns_[static_cast<std::size_t>(s)];
        FlushEvents();
      });
    }
  }

  void Follow(std::shared_ptr<Corvane::Framework::Analytics::RecordingAnalyticsProvider> analytics) {
    analytics_ = std::move(analytics);
  }

  void FlushEvents() {
    if (!analytics_) return;
    const auto& events = analytics_->Events();
    for (; printed_ < events.size(); ++printed_) {
      std::ostringstream line;
      line << events[printed_].Name << ' ' << events[printed_].Parameters;
      Print("event", line.str());
    }
  }

  void Print(const std::string& kind, const std::string& text) {
    std::printf("[frame %5lld  %8.3fs] %s %s\n", static_cast<long long>(engine_.GetClock().frameCount),
                engine::Time::timeAsDouble(), kind.c_str(), text.c_str());
  }

  void PrintStageCounts() const {
    for (int s = 0; s < static_cast<int>(engine::FrameStage::Count); ++s) {
      std::printf("stage %s: %lld\n", engine::ToString(static_cast<engine::FrameStage>(s)),
                  stageRuns_[static_cast<std::size_t>(s)]);
    }
  }

 private:
  engine::Engine& engine_;
  std::shared_ptr<Corvane::Framework::Analytics::RecordingAnalyticsProvider> analytics_;
  std::size_t printed_ = 0;
  std::array<long long, static_cast<std::size_t>(engine::FrameStage::Count)> stageRuns_{};
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--until-ready") {
      options.untilReady = true;
    } else if (arg == "--frames" && i + 1 < argc && ParseFrames(argv[i + 1], options.frames)) {
      ++i;
    } else {
      std::fprintf(stderr, "dunmere: unexpected argument '%s'\n%s", argv[i], kUsage);
      return 2;
    }
  }
  if (options.frames < 0) options.untilReady = true;

  int exitCode = 0;
  {
    engine::Engine engine;
    Corvane::Content::RegisterContent(engine);
    Printer printer(engine);
    engine.Get<Corvane::Content::ProjectContext>().Composed += [&printer](engine::di::Container& container) {
      printer.Follow(std::dynamic_pointer_cast<Corvane::Framework::Analytics::RecordingAnalyticsProvider>(
          container.Resolve<Corvane::Framework::Analytics::ITeskAnalyticsProvider>()));
    };

    engine::SceneManager::Boot();
    printer.FlushEvents();
    const long long limit = options.frames >= 0 ? options.frames : kReadyFrameLimit;
    bool up = options.untilReady && Corvane::Content::MainSceneIsUp();
    while (!up && engine.GetClock().frameCount < limit && !engine.QuitRequested()) {
      engine.Step();
      printer.FlushEvents();
      up = options.untilReady && Corvane::Content::MainSceneIsUp();
    }
    if (options.untilReady) {
      if (up) {
        printer.Print("ready", "main scene up");
      } else {
        printer.Print("ready", "main scene not up");
        if (options.frames < 0) exitCode = 1;
      }
    }
    printer.PrintStageCounts();
    std::fflush(stdout);
    // The log hook prints through the printer: let go of it before the engine shuts down.
    Corvane::Framework::TeskLog::OnLog() = nullptr;
  }
  return exitCode;
}
