/*
 * Carries a level from its start to its completion by way of one spawned scenario. Start and
 * PrepareSelectedScenario both ask for the spawn, and whichever comes first does it. After that
 * control runs on events: those of the scenario and its timeline become progress reports, and the
 * scenario's completion event ends the level.
 */
#include "minigames/CrimeSceneIK/CrimeSceneIKMiniGameHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKContent.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::CrimeSceneIK {
namespace {

// Names the mini-game in its errors.
constexpr const char* kOwner = "CrimeSceneIK";

}  // namespace

void CrimeSceneIKMiniGameHandler::Start() { SpawnScenario(); }

void CrimeSceneIKMiniGameHandler::SpawnScenario() {
  const auto level = CurrentLevel();
  if (!level || spawned_) return;
  // Set before the spawn, so a failed spawn isn't tried again; with no level yet the flag stays
  // clear and a later call can still spawn.
  spawned_ = true;
  Scenario* scenario = LevelSystem::SpawnAs<Scenario>(kOwner, level.get(), level->Scenario(), &transform());
  if (!scenario) return;
  spawnedScenario = engine::Ref<Scenario>(*scenario);
  // Problems are only logged; the scenario is still initialised.
  for (const std::string& problem : CheckCrimeSceneIKScenario(*scenario)) {
    engine::Debug::LogError(std::string(kOwner) + ": the level '" + level->ID() + "': " + problem);
  }
  scenario->Init(inputHandler.Get(), miniGameCanvas.Get(), iconController.Get());
  const int characters = static_cast<int>(scenario->Characters().size());
  if (TimelineController* timeline = scenario->timelineController.Get()) {
    connections_.push_back(
        engine::Connect(timeline->OnReachedTargetDuration, [this] { Report(kReportKind, "moment found"); }));
  }
  connections_.push_back(engine::Connect(scenario->OnCharacterPosed, [this, characters](int done) {
    Report(kReportKind, "character posed " + std::to_string(done) + " of " + std::to_string(characters));
  }));
  connections_.push_back(engine::Connect(scenario->OnPlaybackStarted, [this] { Report(kReportKind, "playback"); }));
}

void CrimeSceneIKMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<CrimeSceneIKMiniGame>::LevelStarted();
  PrepareSelectedScenario();
}

void CrimeSceneIKMiniGameHandler::PrepareSelectedScenario() {
  // A level started in the frame the scene was built comes before that frame's Start.
  SpawnScenario();
  Scenario* scenario = spawnedScenario.Get();
  if (!scenario) return;
  scenario->PlayScenario();
  // Connecting after PlayScenario misses nothing: the event is raised at the end of the playback,
  // several waits later.
  complete_ = engine::Connect(scenario->OnScneraioComplete, [this] { OnScenarioComplete(); });
}

void CrimeSceneIKMiniGameHandler::OnScenarioComplete() {
  complete_.Reset();
  CompleteLevel(false);
}

void CrimeSceneIKMiniGameHandler::OnDisable() {
  // The callbacks hold a bare this, so they are cut as soon as the handler is disabled.
  complete_.Reset();
  for (auto& connection : connections_) connection.Reset();
  connections_.clear();
  BaseSceneLevelHandler<CrimeSceneIKMiniGame>::OnDisable();
}

}  // namespace Corvane::MiniGames::CrimeSceneIK
