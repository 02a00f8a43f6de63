#pragma once
// A level of several mini-games in one scene, played one after the other in the level's order.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/BaseLevel.h"

namespace Corvane::LevelSystem {

class MiniGameLevel : public BaseLevel {
 public:
  static constexpr const char* ClassName = "MiniGameLevel";

  /// For the game's own use; the template does not read it.
  int miniGameType = 0;
  /// The path of the level's scene.
  std::string miniGameScene;
  /// Mini-game ids in play order.
  std::vector<int> miniGameOrder;

  template <class L>
  static constexpr auto MiniGameLevelMembers() {
    return std::tuple{engine::JsonMember("id", &L::id), engine::JsonMember("canRepeat", &L::canRepeat),
                      engine::JsonMember("miniGameType", &L::miniGameType),
                      engine::JsonMember("miniGameScene", &L::miniGameScene),
                      engine::JsonMember("miniGameOrder", &L::miniGameOrder)};
  }
  static constexpr auto JsonMembers() { return MiniGameLevelMembers<MiniGameLevel>(); }
};

}  // namespace Corvane::LevelSystem
