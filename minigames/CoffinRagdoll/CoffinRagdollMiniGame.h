#pragma once
// The coffin level's asset: an intro text and button label, which the level's code does not use;
// its one shop set holds the coffins.
#include <string>
#include <tuple>

#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::CoffinRagdoll {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "CoffinRagdoll";

class CoffinRagdollMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "CoffinRagdollMiniGame";

  std::string introText;
  std::string introButton;
  const std::string& IntroText() const { return introText; }
  const std::string& IntroButton() const { return introButton; }

  static constexpr auto JsonMembers() {
    using L = CoffinRagdollMiniGame;
    return std::tuple_cat(SceneLevelMembers<L>(),
                          std::tuple{engine::JsonMember("introText", &L::introText),
                                     engine::JsonMember("introButton", &L::introButton)});
  }
};

}  // namespace Corvane::MiniGames::CoffinRagdoll
