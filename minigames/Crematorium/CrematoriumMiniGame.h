#pragma once
// The crematorium level's asset: an intro text and button label, which the level's code does not
// use, and an optional coffin template that replaces every coffin of the scene.
#include <string>
#include <tuple>

#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::Crematorium {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "Crematorium";

class CrematoriumMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "CrematoriumMiniGame";

  std::string introText;
  std::string introButton;
  /// A coffin template's name; empty keeps the scene's coffins.
  std::string coffinPrefab;
  const std::string& IntroText() const { return introText; }
  const std::string& IntroButton() const { return introButton; }
  const std::string& CoffinPF() const { return coffinPrefab; }

  static constexpr auto JsonMembers() {
    using L = CrematoriumMiniGame;
    return std::tuple_cat(SceneLevelMembers<L>(),
                          std::tuple{engine::JsonMember("introText", &L::introText),
                                     engine::JsonMember("introButton", &L::introButton),
                                     engine::JsonMember("coffinPrefab", &L::coffinPrefab)});
  }
};

}  // namespace Corvane::MiniGames::Crematorium
