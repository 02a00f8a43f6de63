#pragma once
// The dusting level's asset: the template of the weapon to dust; its first shop set holds the
// brushes.
#include <string>
#include <tuple>

#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::WeaponFingerprint {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "WeaponFingerprint";

class WeaponFingerprintMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "WeaponFingerprintMiniGame";

  /// A registered prefab with a WeaponControllerBase on its root.
  std::string weaponControllerPrefab;
  const std::string& WeaponControllerPrefab() const { return weaponControllerPrefab; }

  static constexpr auto JsonMembers() {
    return std::tuple_cat(
        SceneLevelMembers<WeaponFingerprintMiniGame>(),
        std::tuple{engine::JsonMember("weaponControllerPrefab", &WeaponFingerprintMiniGame::weaponControllerPrefab)});
  }
};

}  // namespace Corvane::MiniGames::WeaponFingerprint
