/*
 * Moves the engine's quality level up or down by the average frame rate and stores the level it
 * ends on. Initialize applies the stored level and starts StartUpRoutine, which waits, makes at
 * most one raise and then sets isQualitySetAtStart; until that flag is set, Update does nothing.
 * Update makes the later steps down and sets the lock that StartUpRoutine checks before a raise.
 * Both flags are shared by all service objects, while frameWhenQualityUpdated_ belongs to one
 * object.
 */
#include "template/core/optimisation/OptimizationService.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/quality/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "template/core/locator/EngineStatics.h"
#include "template/core/save/SaveService.h"

namespace Corvane {

using SaveSystem::SaveService;

namespace {

// One run of the application: shared by every service object, reset only with the engine.
bool isQualitySetAtStart = false;
bool qualityIncreaseIsLocked = false;
bool runFlagsHooked = false;

// Initialize calls this before it starts StartUpRoutine, so the reset is in place before that
// routine or Update sets a flag.
void HookRunFlags() {
  detail::ResetWithEngine(runFlagsHooked, [] {
    isQualitySetAtStart = false;
    qualityIncreaseIsLocked = false;
  });
}

// Has static lifetime because Config returns a reference to it.
const StandardSetupConfigs::StandardSetupConfigData kDefaults{};

void LogCurrentLevel() { engine::Debug::Log(engine::Format("Current Quality Level: {0}", engine::QualitySettings::currentName())); }

}  // namespace

bool OptimizationService::IsQualitySetAtStart() { return isQualitySetAtStart; }
bool OptimizationService::QualityIncreaseIsLocked() { return qualityIncreaseIsLocked; }
void OptimizationService::ResetRunFlags() {
  isQualitySetAtStart = false;
  qualityIncreaseIsLocked = false;
}

void OptimizationService::Inject(engine::di::Container& container) { configs_ = container.TryResolve<StandardSetupConfigs>(); }

const StandardSetupConfigs::StandardSetupConfigData& OptimizationService::Config() const {
  // The defaults serve both when no record was injected and when the record has no data.
  if (configs_) {
    if (auto data = configs_->Data()) return *data;
  }
  return kDefaults;
}

bool OptimizationService::isOptimizationEnabled() const { return Config().isOptimizationEnabled; }
std::int32_t OptimizationService::qualityUpdateInterval() const { return Config().qualityUpdateInterval; }
std::int32_t OptimizationService::lowFPSThreshold() const { return Config().lowFPSThreshold; }
std::int32_t OptimizationService::framesToIgnoreAtStart() const { return Config().lowFPSFramesToIgnoreAtStart; }

std::int32_t OptimizationService::CurrentQualityLevel() const {
  return SaveService::GetInt(SaveKeyPrefix() + ".CurrentQualityLevel", engine::QualitySettings::GetQualityLevel());
}

void OptimizationService::SetCurrentQualityLevel(std::int32_t level) {
  SaveService::SetInt(SaveKeyPrefix() + ".CurrentQualityLevel", level);
}

// The edge is inclusive: with 10 frames to ignore, frame 10 is still ignored and frame 11 is the
// first to count. StartUpRoutine and Update use the same edge.
bool OptimizationService::ShouldIgnoreOptimization() const { return framesToIgnoreAtStart() >= engine::Time::frameCount(); }

bool OptimizationService::CanUpdateQuality() const {
  return engine::Time::frameCount() - frameWhenQualityUpdated_ >= qualityUpdateInterval();
}

// Both limits look at the stored level, not the engine's: with 3 levels, a stored 2 can go down
// but not up.
bool OptimizationService::CanDecreaseQuality() const { return CurrentQualityLevel() > 0; }
bool OptimizationService::CanIncreaseQuality() const { return CurrentQualityLevel() < engine::QualitySettings::count() - 1; }

void OptimizationService::DecreaseQualityLevel() {
  engine::QualitySettings::DecreaseLevel(true);
  // Read back from the engine instead of computed, so the stored level is the one the engine
  // really has after the step.
  SetCurrentQualityLevel(engine::QualitySettings::GetQualityLevel());
  engine::Debug::Log("Quality Level decreased...");
  LogCurrentLevel();
}

void OptimizationService::IncreaseQualityLevel() {
  engine::QualitySettings::IncreaseLevel(true);
  SetCurrentQualityLevel(engine::QualitySettings::GetQualityLevel());
  engine::Debug::Log("Quality Level increased...");
  LogCurrentLevel();
}

void OptimizationService::Initialize() {
  BaseService::Initialize();
  HookRunFlags();
  fpsCounter_ = GetComponent<FPSCounter>();
  if (!isOptimizationEnabled()) {
    // With the counter off and no routine started, nothing is measured; Update also leaves at its
    // first check.
    if (FPSCounter* counter = fpsCounter_.Get()) counter->SetEnabled(false);
    return;
  }
  // With nothing stored yet, CurrentQualityLevel gives the engine's own level, so the first run
  // keeps it.
  engine::QualitySettings::SetQualityLevel(CurrentQualityLevel(), true);
  engine::Debug::Log("Quality Level set at start...");
  LogCurrentLevel();
  engine::Debug::Log("Frames Since Start: " + std::to_string(engine::Time::frameCount()));
  IncreaseQualityAtStartIfPossible();
}

void OptimizationService::IncreaseQualityAtStartIfPossible() { StartRoutine(StartUpRoutine()); }

engine::Routine OptimizationService::StartUpRoutine() {
  // Without a counter on the object the routine stays in this wait; Update needs the counter too
  // and does nothing.
  std::function<bool()> noCounter = [this] { return !fpsCounter_; };
  co_await engine::routine::While(std::move(noCounter));
  // The configured number is read again at each check, so a change to it during the wait takes
  // effect.
  std::function<bool()> ignoring = [this] { return engine::Time::frameCount() <= framesToIgnoreAtStart(); };
  co_await engine::routine::While(std::move(ignoring));
  FPSCounter* counter = fpsCounter_.Get();
  // A raise needs an average above the threshold, while Update steps down at or below it: with a
  // threshold of 30, 31 may raise and 30 may lower.
  if (counter && counter->AverageFPS() > lowFPSThreshold() && CanIncreaseQuality() && !qualityIncreaseIsLocked) {
    IncreaseQualityLevel();
    frameWhenQualityUpdated_ = engine::Time::frameCount();
  }
  // Set whether or not the level was raised, since Update waits for it.
  isQualitySetAtStart = true;
}

void OptimizationService::Update() {
  if (!isOptimizationEnabled()) return;
  FPSCounter* counter = fpsCounter_.Get();
  if (!counter || !isQualitySetAtStart) return;
  const std::int64_t frame = engine::Time::frameCount();
  if (frame <= framesToIgnoreAtStart()) return;
  // Leaves time between steps: after a change at frame 100 with an interval of 60, the next step
  // can come at frame 160.
  if (frame - frameWhenQualityUpdated_ < qualityUpdateInterval()) return;
  if (counter->AverageFPS() > lowFPSThreshold()) return;
  if (CurrentQualityLevel() < 1) return;
  DecreaseQualityLevel();
  frameWhenQualityUpdated_ = frame;
  // The flag outlives this object, so a service object created later in the same run starts
  // without a raise.
  qualityIncreaseIsLocked = true;
}

void OptimizationService::SetMsaa(int samples) {
  // Checked before anything is written, so a failed cast leaves the settings as they were.
  auto asset = std::dynamic_pointer_cast<engine::ForwardPipelineAsset>(engine::QualitySettings::renderPipeline());
  if (!asset) throw engine::InvalidCastException("the current quality level's pipeline asset has no anti-aliasing setting");
  asset->msaaSampleCount = samples;
  engine::QualitySettings::SetRenderPipeline(asset);
  // Applies the stored level, which also brings the engine back to it if the two had drifted
  // apart.
  engine::QualitySettings::SetQualityLevel(CurrentQualityLevel(), true);
  engine::Debug::Log(engine::Format("QualityLevel:{0} PipelineAsset:{1} MSAA:{2}", engine::QualitySettings::GetQualityLevel(),
                                    asset->name(), asset->msaaSampleCount));
}

void OptimizationService::EnableMSAA() { SetMsaa(4); }
void OptimizationService::DisableMSAA() { SetMsaa(1); }

}  // namespace Corvane
