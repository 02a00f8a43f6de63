#pragma once
// A mini-game as the content knows it: everything it adds to a game, declared at one point (its
// module's registration function) and listed with the others by the content.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "template/core/levels/BaseLevel.h"

namespace Corvane::LevelSystem {

/// A shipped touch script of a mini-game's default level, and what playing it shows.
struct MiniGameScript {
  /// The file under content/scripts ("FindCluesWin.touch").
  std::string file{};
  /// The result it ends on: "won", "failed" or "unfinished".
  std::string result{};
  /// The progress reports it gives, in order, as "kind text" ("clue found 1 of 3").
  std::vector<std::string> reports{};
};

struct MiniGame {
  /// The module's name ("FindClues").
  std::string name{};
  /// The class name ("$class") of its level assets; RegisterMiniGame sets it.
  std::string levelClass{};
  /// The level asset of its default level ("Levels/FindClues01"), which the shipped set lists.
  std::string defaultLevel{};
  /// Registers its level class, its scene and its prefabs; run once per engine.
  std::function<void()> registerContent{};
  /// The shop sets its levels may offer (asset names).
  std::vector<std::string> shopSets{};
  /// What its code takes for granted of one of its level assets: empty when all holds.
  std::function<std::vector<std::string>(std::string_view levelAsset)> checkLevel{};
  /// A winning script, and a losing one (or, where it cannot be lost, one left unfinished).
  std::vector<MiniGameScript> scripts{};
};

/// A mini-game whose levels are of class Level: its level class is registered with its content.
template <class Level>
MiniGame RegisterMiniGame(MiniGame game) {
  game.levelClass = Level::ClassName;
  auto content = std::move(game.registerContent);
  game.registerContent = [content = std::move(content)] {
    LevelAssets::RegisterClass<Level>();
    if (content) content();
  };
  return game;
}

}  // namespace Corvane::LevelSystem
