// The content check of a carousel level: what the level's code takes for granted of its settings,
// its tuning and its suspects' ring.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "minigames/Photofit/PhotoFitCharacterHandler.h"
#include "minigames/Photofit/PhotofitContent.h"
#include "minigames/Photofit/PhotofitMiniGame.h"
#include "minigames/Photofit/PhotofitScriptables.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::Photofit {

namespace {

using Check = LevelSystem::LevelCheck<PhotofitMiniGame>;

// A name FindEase does not know is recorded as a problem with its owner `what`; nothing is
// returned, so the caller's later checks still run.
void RequireEase(Check& check, const std::string& name, const std::string& what) {
  check.Require(FindEase(name).has_value(), what + " names no ease '" + name + "'");
}

// A delay of zero passes; only a negative one is refused. The haptic names go through the same
// FindHaptic the handler uses when the level ends, where an unknown name is merely logged and no
// haptic plays.
void CheckSettings(Check& check, const PhotofitMiniGame::MiniGameSettings& s) {
  check.Require(!s.guiltyCharacterTexture.empty(), "no witness portrait");
  check.Require(s.completeLevelStartDelay >= 0.0f, "a negative completeLevelStartDelay");
  check.Require(FindHaptic(s.failHaptic).has_value(), "no haptic preset '" + s.failHaptic + "'");
  check.Require(FindHaptic(s.winHaptic).has_value(), "no haptic preset '" + s.winHaptic + "'");
}

// Each asset's fields are read only inside its own Require, so a missing asset is one problem
// instead of a null dereference, and the other asset is still checked.
void CheckTuning(Check& check) {
  const auto carousel = engine::Resources::Load<PhotoFitGameSettingsScriptable>(PhotofitSettingsAsset);
  if (check.Require(carousel != nullptr, "no carousel tuning '" + std::string(PhotofitSettingsAsset) + "'")) {
    check.Require(carousel->moveDuration >= 0.0f && carousel->moveDelay >= 0.0f && carousel->scaleDuration >= 0.0f &&
                      carousel->scaleDelay >= 0.0f,
                  "a negative carousel duration or delay");
    RequireEase(check, carousel->moveEase, "the carousel's moveEase");
    RequireEase(check, carousel->scaleEase, "the carousel's scaleEase");
  }
  const auto ui = engine::Resources::Load<PhotofitUIScriptable>(PhotofitUIAsset);
  if (check.Require(ui != nullptr, "no interface tuning '" + std::string(PhotofitUIAsset) + "'")) {
    check.Require(ui->scaleDuration >= 0.0f && ui->showTutorialAppearDelay >= 0.0f,
                  "a negative interface duration or delay");
    RequireEase(check, ui->scaleUpEase, "the interface's scaleUpEase");
    RequireEase(check, ui->scaleDownEase, "the interface's scaleDownEase");
  }
}

// Every suspect the carousel lists, and every neighbour it can reach, is a template whose links
// come back: next's previous and previous's next are itself.
void CheckRing(Check& check) {
  const auto carousel = engine::Resources::Load<PhotofitCarouselScriptable>(PhotofitCarouselAsset);
  if (!check.Require(carousel != nullptr, "no carousel '" + std::string(PhotofitCarouselAsset) + "'")) return;
  // The handler opens on list entry 1, so a list of one would leave the centre empty.
  if (!check.Require(carousel->characters.size() >= 2, "fewer than two characters")) return;
  std::map<std::string, const PhotoFitCharacterHandler*> seen;
  // Names still to visit, starting from the carousel's own list. With a list of A and B in a ring
  // A, B, C: B is popped and adds C and A, A adds B and C, then C is reached although the list
  // never named it.
  std::vector<std::string> open(carousel->characters.begin(), carousel->characters.end());
  while (!open.empty()) {
    const std::string name = open.back();
    open.pop_back();
    // The links of a ring lead back to where they began; without this test the walk would never
    // end.
    if (seen.contains(name)) continue;
    const auto* suspect = check.Prefab<PhotoFitCharacterHandler>(name, "suspect");
    // Stored even when null, so a name without a template is not looked up again and the second
    // pass can step over it.
    seen[name] = suspect;
    if (!suspect) continue;
    check.Require(suspect->characterScriptable != nullptr, "the suspect '" + name + "' has no character asset");
    open.push_back(suspect->nextCharacter);
    open.push_back(suspect->previousCharacter);
  }
  bool guilty = false;
  for (const auto& entry : seen) {
    const std::string& name = entry.first;
    const auto& suspect = entry.second;
    if (!suspect) continue;
    guilty = guilty || suspect->IsGuilty();
    // Tests one link from the far side. If A's next is B, B's previous must be A; were it C, the
    // break between A and B is recorded. A neighbour without a template is skipped, as it has no
    // links to compare.
    const auto back = [&](const std::string& neighbour, bool next) {
      const auto found = seen.find(neighbour);
      if (found == seen.end() || !found->second) return;
      const std::string& link = next ? found->second->previousCharacter : found->second->nextCharacter;
      check.Require(link == name, "the ring breaks between '" + name + "' and '" + neighbour + "'");
    };
    back(suspect->nextCharacter, true);
    back(suspect->previousCharacter, false);
  }
  // One guilty suspect anywhere in the reachable ring is enough, and several pass too.
  check.Require(guilty, "no guilty suspect");
}

}  // namespace

std::vector<std::string> CheckPhotofitLevel(std::string_view levelAsset) {
  Check check(levelAsset, "carousel level");
  // The settings need a loaded level, while the tuning and the ring are assets of their own and
  // are checked either way.
  if (const auto& level = check.level()) CheckSettings(check, level->miniGameSettings);
  CheckTuning(check);
  CheckRing(check);
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::Photofit
