#pragma once
// One engine instance: the clock, the frame stages, the facilities (scheduler, scenes,
// tweens, storage...) and the log. Single-threaded and deterministic: time moves only
// through Step().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine {

/// The stages of one frame, in the order Step() runs them.
enum class FrameStage : int {
  SceneChanges,  // queued scene loads and unloads
  Input,         // injected pointer and touch events
  Start,         // Start of awake, enabled, unstarted components
  Fixed,         // fixed steps, as many as scaled time allows
  Tasks,         // delays, time-outs, frame waits, polls
  Update,
  Routines,      // component routines and delayed calls
  Tweens,
  LateUpdate,
  LateStart,     // Start of components enabled during this frame
  Layout,
  Destroy,       // deferred destroys
  EndOfFrame,
  Count
};
const char* ToString(FrameStage stage);

/// Base of everything the engine owns by type. Created on first Get<T>(), shut down and
/// destroyed in reverse order of creation with the engine. The facilities with stage handlers
/// are made by the constructor, in this order: World, EventSystem, TaskScheduler, TweenRunner,
/// UiSystem, AudioSystem; their handlers come before any added later to the same stage.
class Facility {
 public:
  virtual ~Facility() = default;
  /// Called on every facility (newest first) before any is destroyed: drop waiters, objects.
  virtual void Shutdown() {}
};

struct Clock {
  std::int64_t frameCount = 0;
  std::int64_t timeUs = 0;          // scaled time since start
  std::int64_t unscaledTimeUs = 0;  // unscaled time since start
  std::int64_t deltaUs = 0;         // scaled delta of the current frame
  std::int64_t unscaledDeltaUs = 0;
  std::int64_t fixedTimeUs = 0;
  float timeScale = 1.0f;
};

constexpr double kDefaultDelta = 1.0 / 60.0;
/// 2026-01-01T00:00:00Z in microseconds since the Unix epoch: the test clock's start.
constexpr std::int64_t kDefaultEpochUs = 1767225600LL * 1000000LL;

class Engine {
 public:
  struct Options {
    /// Folder of the preference store and save files; empty picks a fresh temporary folder.
    std::filesystem::path persistentDataPath;
    /// Echo log lines to stderr.
    bool echoLog = false;
  };

  /// Throws IOException when no temporary data folder can be made (none was given).
  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The live engine; throws InvalidOperationException when there is none.
  static Engine& Current();
  static Engine* TryCurrent();

  // --- driving -----------------------------------------------------------------------
  /// Runs one frame of dt seconds (rounded to whole microseconds).
  void Step(double dt = kDefaultDelta);
  void RunFrames(int frames, double dt = kDefaultDelta);
  /// Steps until at least `seconds` of unscaled time have passed.
  void RunFor(double seconds, double dt = kDefaultDelta);
  /// Steps until pred() holds (tried before each frame); false when maxSeconds of unscaled time ran out.
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds = 10.0, double dt = kDefaultDelta);
  /// True while Step() runs.
  bool InFrame() const { return inFrame_; }
  /// The stage being run, or Count between frames.
  FrameStage CurrentStage() const { return stage_; }

  // --- clock -------------------------------------------------------------------------
  const Clock& GetClock() const { return clock_; }
  void SetTimeScale(float scale) { clock_.timeScale = scale < 0 ? 0 : scale; }
  float TimeScale() const { return clock_.timeScale; }
  /// Seconds between fixed steps (0.02 by default).
  double fixedDeltaTime = 0.02;
  /// Wall clocks, deterministic: epoch plus unscaled time unless the system clock is used.
  std::int64_t UtcNowUs() const;
  std::int64_t LocalNowUs() const { return UtcNowUs() + localOffsetUs_; }
  /// Monotonic microseconds for stopwatches.
  std::int64_t MonotonicUs() const;
  void SetEpochUs(std::int64_t epochUs) { epochUs_ = epochUs; }
  void SetLocalOffsetUs(std::int64_t offsetUs) { localOffsetUs_ = offsetUs; }
  /// The app feeds the "now" clocks from the system clock; game logic still never reads it itself.
  void UseSystemClock(bool use) { systemClock_ = use; }

  // --- stages and facilities -----------------------------------------------------------
  /// Adds work to a stage; handlers of one stage run in the order they were added.
  SubscriptionId AddStageHandler(FrameStage stage, std::function<void()> handler);
  void RemoveStageHandler(FrameStage stage, SubscriptionId id);

  template <class T>
  T& Get() {
    auto it = facilityIndex_.find(std::type_index(typeid(T)));
    if (it != facilityIndex_.end()) return static_cast<T&>(*facilities_[it->second]);
    auto facility = std::make_unique<T>(*this);
    T& ref = *facility;
    facilityIndex_.emplace(std::type_index(typeid(T)), facilities_.size());
    facilities_.push_back(std::move(facility));
    return ref;
  }
  template <class T>
  T* TryGet() {
    auto it = facilityIndex_.find(std::type_index(typeid(T)));
    return it == facilityIndex_.end() ? nullptr : static_cast<T*>(facilities_[it->second].get());
  }
  /// Registers a reset hook for a static registry; hooks run (newest first) when the engine goes.
  void OnShutdown(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }
  bool ShuttingDown() const { return shuttingDown_; }

  // --- host calls between frames ---------------------------------------------------------
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  /// Raises quitting once; the host stops stepping afterwards.
  void Quit(int exitCode = 0);
  bool IsPaused() const { return paused_; }
  bool IsFocused() const { return focused_; }
  bool QuitRequested() const { return quit_; }
  int ExitCode() const { return exitCode_; }
  /// Scene objects listen here (creation order) ...
  Event<bool> PauseChanged;
  Event<bool> FocusChanged;
  Event<> Quitting;
  /// ... and persistence here, after every listener has had its say.
  Event<bool> AfterPauseChanged;
  Event<> AfterQuitting;

  // --- folders ---------------------------------------------------------------------------
  /// The persistent-data folder. A temporary one (none was given) is made on the first call, so
  /// an engine that never writes there makes and removes nothing.
  const std::filesystem::path& PersistentDataPath() const;
  /// The same path without making the folder, for reading: a folder not made yet holds nothing.
  const std::filesystem::path& PersistentDataPathToRead() const { return persistentDataPath_; }
  void SetPersistentDataPath(std::filesystem::path path);

  // --- log -------------------------------------------------------------------------------
  LogConsole& Console() { return console_; }
  /// Logs an error caught at a frame boundary and goes on.
  void ReportUnhandled(const std::exception_ptr& error, std::string_view context = {});

 private:
  void RunStage(FrameStage stage);
  /// Removes the temporary folder, when the engine made one.
  void RemoveOwnDataPath();

  struct StageHandler {
    SubscriptionId id;
    std::function<void()> fn;
    bool alive;
  };
  std::vector<std::shared_ptr<StageHandler>> stages_[static_cast<int>(FrameStage::Count)];
  SubscriptionId lastStageId_ = 0;

  std::unordered_map<std::type_index, std::size_t> facilityIndex_;
  std::vector<std::unique_ptr<Facility>> facilities_;
  std::vector<std::function<void()>> shutdownHooks_;

  Clock clock_;
  std::int64_t fixedAccumulatorUs_ = 0;
  std::int64_t epochUs_ = kDefaultEpochUs;
  std::int64_t localOffsetUs_ = 0;
  bool systemClock_ = false;

  bool inFrame_ = false;
  FrameStage stage_ = FrameStage::Count;
  bool paused_ = false;
  bool focused_ = true;
  bool quit_ = false;
  int exitCode_ = 0;
  bool shuttingDown_ = false;
  bool ownsDataPath_ = false;
  /// False while the temporary folder is only a name.
  mutable bool dataPathMade_ = true;
  std::filesystem::path persistentDataPath_;
  LogConsole console_;
  Engine* previous_ = nullptr;
};

/// Frame time of the current engine, as the game reads it (seconds, float).
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static std::int64_t frameCount();
  static float fixedDeltaTime();
  /// Double-precision readings for code that accumulates long durations.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
};

}  // namespace engine
