/*
 * Drives the game frame by frame: Step advances an integer microsecond clock and then runs the
 * stage handlers in a fixed order, while the Run helpers repeat Step until a count, a time or a
 * condition is met. Exceptions from handlers, events and shutdown work go to ReportUnhandled, so
 * one failure does not stop the rest. The constructor makes the engine current and the destructor
 * restores the one before it, so nested engines must be destroyed in reverse order of creation.
 * The Time functions read the clock of whichever engine is current.
 */
#include "engine/core/Engine.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <system_error>

#include <unistd.h>

#include "engine/boot/CoreFacilities.h"
#include "engine/core/errors.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// Rounds to the nearest microsecond, so a step of 1/60 s becomes 16667.
std::int64_t ToMicros(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * 1e6)); }

// A name no folder has, made once to show the folder can be made there, then removed again until
// the engine first needs it.
std::filesystem::path FreshTempFolder() {
  static std::atomic<int> counter{0};
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  if (ec) throw IOException("No temporary folder for the engine's data: " + ec.message());
  // Only a name taken by an earlier engine (or another process) is worth another try.
  for (;;) {
    // The process id separates processes and the counter separates engines within one.
    auto candidate = base / ("dunmere-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    if (std::filesystem::create_directory(candidate, ec)) {
      std::filesystem::remove(candidate, ec);
      return candidate;
    }
    // The probe has its own error code so that the message below still reports why the creation
    // failed.
    std::error_code probe;
    if (ec && ec != std::errc::file_exists && !std::filesystem::exists(candidate, probe)) {
      throw IOException("Can't create the engine's temporary data folder '" + candidate.string() + "': " + ec.message());
    }
  }
}
}  // namespace

const char* ToString(FrameStage stage) {
  // Must list the names in the order of the enum, which is used as the index.
  static const char* const names[] = {"SceneChanges", "Input",  "Start",      "Fixed",     "Tasks",
                                      "Update",       "Routines", "Tweens",   "LateUpdate", "LateStart",
                                      "Layout",       "Destroy", "EndOfFrame"};
  auto i = static_cast<int>(stage);
  return i >= 0 && i < static_cast<int>(FrameStage::Count) ? names[i] : "Count";
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) {
  console_.echo = options.echoLog;
  if (options.persistentDataPath.empty()) {
    persistentDataPath_ = FreshTempFolder();
    ownsDataPath_ = true;
    dataPathMade_ = false;
  } else {
    SetPersistentDataPath(options.persistentDataPath);
  }
  previous_ = g_current;
  // Made current before the facilities are created, so that code they run can already reach this
  // engine through Current.
  g_current = this;
  try {
    detail::CreateCoreFacilities(*this);
  } catch (...) {
    // The destructor does not run for an engine whose constructor throws, so the current engine
    // and the folder are put back here.
    g_current = previous_;
    RemoveOwnDataPath();
    throw;
  }
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Hooks run last added first, while every facility is still up.
  for (auto it = shutdownHooks_.rbegin(); it != shutdownHooks_.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
      ReportUnhandled(std::current_exception(), "shutdown hook");
    }
  }
  shutdownHooks_.clear();
  // A facility's shutdown may reach another (objects cancel their waits), so all shut down first.
  for (std::size_t i = facilities_.size(); i-- > 0;) {
    try {
      facilities_[i]->Shutdown();
    } catch (...) {
      ReportUnhandled(std::current_exception(), "facility shutdown");
    }
  }
  while (!facilities_.empty()) facilities_.pop_back();
  facilityIndex_.clear();
  RemoveOwnDataPath();
  // Restored last, so facilities can still find this engine while they shut down and are
  // destroyed.
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw InvalidOperationException("No engine is running.");
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::Step(double dt) {
  if (inFrame_) {
    Debug::LogError("Engine::Step called from inside a frame; ignored.");
    return;
  }
  inFrame_ = true;
  // A negative step counts as 0: the frame runs but the clock stands still.
  auto dtUs = ToMicros(dt < 0 ? 0 : dt);
  clock_.frameCount++;
  clock_.unscaledDeltaUs = dtUs;
  clock_.unscaledTimeUs += dtUs;
  // Only game time is scaled: 16667 us at scale 0.5 becomes 8334. At scale 0 game time and the
  // fixed steps stop while unscaled time goes on.
  clock_.deltaUs = static_cast<std::int64_t>(std::llround(static_cast<double>(dtUs) * clock_.timeScale));
  clock_.timeUs += clock_.deltaUs;

  RunStage(FrameStage::SceneChanges);
  RunStage(FrameStage::Input);
  RunStage(FrameStage::Start);
  auto fixedUs = ToMicros(fixedDeltaTime);
  // A fixed step of 0 would never use up the accumulator, and the loop below would not end.
  if (fixedUs > 0) {
    fixedAccumulatorUs_ += clock_.deltaUs;
    // Whole fixed steps are taken and the rest is carried over: with a 20000 us step, a 50000 us
    // frame runs the stage twice and leaves 10000 for the next frame.
    while (fixedAccumulatorUs_ >= fixedUs) {
      fixedAccumulatorUs_ -= fixedUs;
      clock_.fixedTimeUs += fixedUs;
      RunStage(FrameStage::Fixed);
    }
  }
  for (auto stage : {FrameStage::Tasks, FrameStage::Update, FrameStage::Routines, FrameStage::Tweens,
                     FrameStage::LateUpdate, FrameStage::LateStart, FrameStage::Layout, FrameStage::Destroy,
                     FrameStage::EndOfFrame}) {
    RunStage(stage);
  }
  // Count stands for being outside any stage.
  stage_ = FrameStage::Count;
  inFrame_ = false;
}

void Engine::RunStage(FrameStage stage) {
  stage_ = stage;
  // A snapshot: handlers added during the stage wait for the next frame, and removing one
  // (a removed handler may belong to a destroyed object) shifts no other out of its turn.
  const auto handlers = stages_[static_cast<int>(stage)];
  for (const auto& handler : handlers) {
    // The snapshot still holds a handler removed earlier in this stage; the flag is what keeps it
    // from being called.
    if (!handler->alive) continue;
    try {
      handler->fn();
    } catch (...) {
      ReportUnhandled(std::current_exception(), ToString(stage));
    }
  }
}

namespace {
// A run helper whose steps cannot move the clock would loop forever: refuse it instead.
bool RefuseFromInsideAFrame(bool inFrame, const char* helper) {
  if (inFrame) Debug::LogError(std::string("Engine::") + helper + " called from inside a frame; ignored.");
  return inFrame;
}
bool RefuseEmptySteps(double dt, const char* helper) {
  // Tested after rounding, because a positive step can vanish too: 1e-7 s is 0.1 us and becomes 0.
  const bool empty = ToMicros(dt < 0 ? 0 : dt) <= 0;
  if (empty) Debug::LogError(std::string("Engine::") + helper + ": a step of 0 us never reaches the end; ignored.");
  return empty;
}
}  // namespace

void Engine::RunFrames(int frames, double dt) {
  if (RefuseFromInsideAFrame(inFrame_, "RunFrames")) return;
  // A quit during a frame lets that frame finish and prevents the next.
  for (int i = 0; i < frames && !quit_; ++i) Step(dt);
}

void Engine::RunFor(double seconds, double dt) {
  if (RefuseFromInsideAFrame(inFrame_, "RunFor")) return;
  // Measured in unscaled time, so a time scale of 0 cannot keep the loop running. Steps are not
  // shortened to fit: 1 s in steps of 0.4 s ends at 1.2 s.
  const auto end = clock_.unscaledTimeUs + ToMicros(seconds);
  if (clock_.unscaledTimeUs < end && RefuseEmptySteps(dt, "RunFor")) return;
  while (clock_.unscaledTimeUs < end && !quit_) Step(dt);
}

bool Engine::RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt) {
  if (RefuseFromInsideAFrame(inFrame_, "RunUntil")) return false;
  const auto end = clock_.unscaledTimeUs + ToMicros(maxSeconds);
  // The condition is tested before the time limit, so one that holds at the start costs no frame
  // and one met by the last step still counts.
  while (!pred()) {
    if (clock_.unscaledTimeUs >= end || quit_) return false;
    if (RefuseEmptySteps(dt, "RunUntil")) return false;
    Step(dt);
  }
  return true;
}

std::int64_t Engine::UtcNowUs() const {
  if (systemClock_) {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }
  // Without the system clock, the date moves only with the frames, which makes runs repeatable.
  return epochUs_ + clock_.unscaledTimeUs;
}

std::int64_t Engine::MonotonicUs() const {
  if (systemClock_) {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
  return clock_.unscaledTimeUs;
}

SubscriptionId Engine::AddStageHandler(FrameStage stage, std::function<void()> handler) {
  auto entry = std::make_shared<StageHandler>(StageHandler{++lastStageId_, std::move(handler), true});
  stages_[static_cast<int>(stage)].push_back(entry);
  return entry->id;
}

// Marks the entry dead as well as erasing it, because a running stage works on a copy of the list
// that shares the entries. An unknown id changes nothing.
void Engine::RemoveStageHandler(FrameStage stage, SubscriptionId id) {
  auto& handlers = stages_[static_cast<int>(stage)];
  for (auto it = handlers.begin(); it != handlers.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->alive = false;
      handlers.erase(it);
      return;
    }
  }
}

namespace {
template <class Fn>
void Guarded(Engine& engine, const char* context, Fn&& fn) {
  try {
    fn();
  } catch (...) {
    engine.ReportUnhandled(std::current_exception(), context);
  }
}
}  // namespace

void Engine::SetPaused(bool paused) {
  paused_ = paused;
  // Each event is guarded on its own, so a throwing handler in the first does not keep the second
  // from being raised.
  Guarded(*this, "OnApplicationPause", [&] { PauseChanged.Invoke(paused); });
  Guarded(*this, "OnApplicationPause", [&] { AfterPauseChanged.Invoke(paused); });
}

void Engine::SetFocused(bool focused) {
  focused_ = focused;
  Guarded(*this, "OnApplicationFocus", [&] { FocusChanged.Invoke(focused); });
}

void Engine::Quit(int exitCode) {
  if (quit_) return;
  // Set before the events, so a handler that calls Quit again returns at once and the first exit
  // code stands.
  quit_ = true;
  exitCode_ = exitCode;
  Guarded(*this, "OnApplicationQuit", [&] { Quitting.Invoke(); });
  Guarded(*this, "OnApplicationQuit", [&] { AfterQuitting.Invoke(); });
}

void Engine::SetPersistentDataPath(std::filesystem::path path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Has to come before the ownership flag is cleared, or the engine's own temporary folder would
  // be left behind.
  RemoveOwnDataPath();
  ownsDataPath_ = false;
  dataPathMade_ = true;
  persistentDataPath_ = std::move(path);
}

const std::filesystem::path& Engine::PersistentDataPath() const {
  // The folder is made on the first request for it; if that fails, the next request tries again.
  if (!dataPathMade_) {
    // A failure shows in the first write into it.
    std::error_code ec;
    std::filesystem::create_directory(persistentDataPath_, ec);
    dataPathMade_ = !ec;
  }
  return persistentDataPath_;
}

void Engine::RemoveOwnDataPath() {
  // A folder given by the host is not owned and so is left alone, as is a name whose folder has
  // not been made.
  if (!ownsDataPath_ || !dataPathMade_) return;
  std::error_code ec;
  std::filesystem::remove_all(persistentDataPath_, ec);
}

void Engine::ReportUnhandled(const std::exception_ptr& error, std::string_view context) {
  console_.ReportUnhandled(error, context, clock_.frameCount);
}

// --- Time ------------------------------------------------------------------------------
namespace {
const Clock& C() { return Engine::Current().GetClock(); }
// Divides in double and narrows afterwards, so precision is lost only in the final conversion.
float Sec(std::int64_t us) { return static_cast<float>(static_cast<double>(us) / 1e6); }
}  // namespace

float Time::deltaTime() { return Sec(C().deltaUs); }
float Time::unscaledDeltaTime() { return Sec(C().unscaledDeltaUs); }
float Time::time() { return Sec(C().timeUs); }
float Time::unscaledTime() { return Sec(C().unscaledTimeUs); }
float Time::timeScale() { return C().timeScale; }
void Time::setTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
std::int64_t Time::frameCount() { return C().frameCount; }
float Time::fixedDeltaTime() { return static_cast<float>(Engine::Current().fixedDeltaTime); }
// Prefer the double forms for long runs: past 16384 s, about four and a half hours, neighbouring
// float values lie some 2 ms apart.
double Time::timeAsDouble() { return static_cast<double>(C().timeUs) / 1e6; }
double Time::unscaledTimeAsDouble() { return static_cast<double>(C().unscaledTimeUs) / 1e6; }

}  // namespace engine
