// The content check of a runner level: what the level's code takes for granted of its track.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "minigames/ClueRunner/ClueRunnerContent.h"
#include "minigames/ClueRunner/ClueRunnerMiniGame.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::ClueRunner {

namespace {

using Check = LevelSystem::LevelCheck<ClueRunnerMiniGame>;

// Relies on the operations being numbered from 0 without gaps and on Division being the last of
// them: an operation added after it is refused here until this bound moves.
bool IsOperation(int value) { return value >= 0 && value <= static_cast<int>(MathOperations::Division); }

// Goes through LoadJson and TryReadJson rather than LoadTrack, so that a missing asset and an
// unreadable one give different problems, the second with the reader's own error text. Null means
// the problem is already recorded, so the caller only has to skip the track checks.
std::shared_ptr<TrackData> ReadTrack(Check& check) {
  auto json = engine::Resources::LoadJson(ClueRunnerTrackAsset);
  if (!json) {
    check.Problem(std::string("no track data '") + ClueRunnerTrackAsset + "'");
    return nullptr;
  }
  auto track = std::make_shared<TrackData>();
  std::string error;
  if (!engine::TryReadJson(*json, *track, &error)) {
    check.Problem(std::string("the track data '") + ClueRunnerTrackAsset + "' does not read: " + error);
    return nullptr;
  }
  return track;
}

void CheckGate(Check& check, const std::string& where, int operation, int number) {
  // An unknown operation ends the check, as the divisor means nothing without it: operation -1
  // with number 0 gives one problem, Division with number 0 gives the other.
  if (!check.Require(IsOperation(operation), where + " has the operation " + std::to_string(operation) +
                                                 ", which is none of the four")) {
    return;
  }
  check.Require(operation != static_cast<int>(MathOperations::Division) || number != 0, where + " divides by 0");
}

// The difficulty decides which numbers count. A Middle gate is held to its own operation and
// number, while easy and difficult gates need a filled preset list. Presets are checked even where
// no gate uses them.
void CheckGateSet(Check& check, const GateSetData& set, const std::string& name) {
  bool easy = false, difficult = false;
  for (std::size_t g = 0; g < set.gates.size(); ++g) {
    const GateData& gate = set.gates[g];
    // Counted from 1, as BuildGateSet names its objects, so "gate 2" in a problem is the object
    // Gate2.
    const std::string where = name + " gate " + std::to_string(g + 1);
    check.Require(gate.difficulty >= 0 && gate.difficulty <= static_cast<int>(DegreeOfDifficultType::Difficult),
                  where + " has no difficulty " + std::to_string(gate.difficulty));
    easy = easy || gate.difficulty == static_cast<int>(DegreeOfDifficultType::Easy);
    difficult = difficult || gate.difficulty == static_cast<int>(DegreeOfDifficultType::Difficult);
    if (gate.difficulty == static_cast<int>(DegreeOfDifficultType::Middle)) CheckGate(check, where, gate.operation, gate.number);
  }
  const Evaluations& presets = set.presets.evaluations;
  check.Require(!easy || !presets.easyList.empty(), name + " has easy gates and no easy preset");
  check.Require(!difficult || !presets.difficultList.empty(), name + " has difficult gates and no difficult preset");
  for (std::size_t p = 0; p < presets.easyList.size(); ++p) {
    CheckGate(check, name + " easy preset " + std::to_string(p + 1), presets.easyList[p].mathOperations,
              presets.easyList[p].impactValue);
  }
  for (std::size_t p = 0; p < presets.difficultList.size(); ++p) {
    CheckGate(check, name + " difficult preset " + std::to_string(p + 1), presets.difficultList[p].mathOperations,
              presets.difficultList[p].impactValue);
  }
}

void CheckTrack(Check& check, const TrackData& track) {
  // PlaceOnTrack needs a direction along the track, which a single point cannot give.
  check.Require(track.track.size() >= 2, "the track has fewer than two points");
  check.Require(track.limitedBoundsX.x <= track.limitedBoundsX.y, "the runner's sideways bounds are the wrong way round");
  check.Require(track.moveVerticalSpeed > 0.0f, "the runner does not run (moveVerticalSpeed)");
  check.Require(track.maxProgressBarValue > 0.0f, "the counter has no room (maxProgressBarValue)");
  check.Require(track.finishAt > 0.0f, "the track has no finish");
  for (std::size_t i = 0; i < track.gateSets.size(); ++i) CheckGateSet(check, track.gateSets[i], "gate set " + std::to_string(i + 1));
  for (std::size_t i = 0; i < track.columnGroups.size(); ++i) {
    const ColumnGroupData& group = track.columnGroups[i];
    const std::string name = "column group " + std::to_string(i + 1);
    // Spare amounts pass and missing ones do not: three columns with four amounts pass, with two
    // they are reported.
    check.Require(group.wall.columnInfos.size() >= group.columns.size(), name + " has fewer amounts than columns");
    for (const ColumnInfo& info : group.wall.columnInfos) check.Require(info.impactValue >= 0, name + " has a negative amount");
  }
  // Together with the next check this wants clues and columns either both present or both absent.
  check.Require(!track.columnGroups.empty() || track.clues.empty(), "the clues have no column to hide in");
  check.Require(track.columnGroups.empty() || !track.clues.empty(), "the columns hide no clue");
  for (const ClueData& clue : track.clues) {
    // Joins prefix and name exactly as the registration and the level's clue list do; the three
    // must change together.
    check.Require(engine::PrefabRegistry::Has(std::string(ClueRunnerCluePrefix) + clue.name),
                  "the clue '" + clue.name + "' has no model");
  }
}

}  // namespace

// Without a level it returns at once, since the checks below read the level's fields. Past that
// point a failed requirement does not stop the rest, so one call gathers the problems of the level
// and of its track.
std::vector<std::string> CheckClueRunnerLevel(std::string_view levelAsset) {
  Check check(levelAsset, "runner level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == ClueRunnerScenePath, "the level does not load the runner scene");
  check.Require(engine::PrefabRegistry::Has(level->levelPrefab), "the level object '" + level->levelPrefab + "' is not there");
  if (auto track = ReadTrack(check)) CheckTrack(check, *track);
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::ClueRunner
