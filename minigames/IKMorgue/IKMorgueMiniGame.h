#pragma once
// The body-fitting level's asset: the indicators' three colours, how the start pose is chosen and
// the layers a touch can grab a limb on.
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/physics/Layers.h"
#include "engine/ui/Color.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::IKMorgue {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "IKMorgue";
/// The start poses the character's animator knows: 0 to kPoseCount - 1.
inline constexpr int kPoseCount = 10;

inline engine::Color ToColor(glm::vec4 c) { return {c.r, c.g, c.b, c.a}; }

class IKMorgueMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "IKMorgueMiniGame";

  /// An indicator while its limb is held, inside the fitting area, around it.
  glm::vec4 selectedColor{1.0f, 0.85f, 0.2f, 1.0f};
  glm::vec4 fitColor{0.2f, 0.9f, 0.3f, 1.0f};
  glm::vec4 unfitColor{0.95f, 0.25f, 0.2f, 1.0f};
  bool isRandom = false;
  int poseIndex = 0;
  int layerMask = 1 << engine::LayerMask::kCorpse;

  engine::Color SelectedColor() const { return ToColor(selectedColor); }
  engine::Color FitColor() const { return ToColor(fitColor); }
  engine::Color UnfitColor() const { return ToColor(unfitColor); }

  static constexpr auto JsonMembers() {
    using L = IKMorgueMiniGame;
    return std::tuple_cat(SceneLevelMembers<L>(),
                          std::tuple{engine::JsonMember("selectedColor", &L::selectedColor),
                                     engine::JsonMember("fitColor", &L::fitColor),
                                     engine::JsonMember("unfitColor", &L::unfitColor),
                                     engine::JsonMember("isRandom", &L::isRandom),
                                     engine::JsonMember("poseIndex", &L::poseIndex),
                                     engine::JsonMember("layerMask", &L::layerMask)});
  }
};

}  // namespace Corvane::MiniGames::IKMorgue
