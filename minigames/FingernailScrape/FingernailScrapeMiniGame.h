#pragma once
// The fingernail level's authored settings: the weak gravity its dirt and drops sink by, and the
// nails to scrape, in play order.
#include <array>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::FingernailScrape {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "FingernailScrape";

enum class Finger { Ring = 0, Index = 1, Middle = 2, Other = 3 };

constexpr auto JsonEnumNames(Finger) {
  return std::array{engine::EnumName{Finger::Ring, "Ring"}, engine::EnumName{Finger::Index, "Index"},
                    engine::EnumName{Finger::Middle, "Middle"}, engine::EnumName{Finger::Other, "Other"}};
}

class FingernailScrapeMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "FingernailScrapeMiniGame";
  static constexpr float kDefaultGravity = -0.098f;

  /// The vertical gravity while the level runs, units/s²; the other axes are 0.
  float gravity = kDefaultGravity;
  /// A finger listed twice is scraped twice.
  std::vector<Finger> fingers;

  float Gravity() const { return gravity; }
  const std::vector<Finger>& Fingers() const { return fingers; }

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<FingernailScrapeMiniGame>(),
                          std::tuple{engine::JsonMember("gravity", &FingernailScrapeMiniGame::gravity),
                                     engine::JsonMember("fingers", &FingernailScrapeMiniGame::fingers)});
  }
};

}  // namespace Corvane::MiniGames::FingernailScrape
