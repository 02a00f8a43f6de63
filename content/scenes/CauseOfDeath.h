#pragma once
// The morgue level: its scene, its mark, bar-piece and lamp-model templates and its level class.
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Content {

inline constexpr const char* CauseOfDeathScenePath = "Scenes/CauseOfDeath";
inline constexpr const char* CauseOfDeathLevelAsset = "Levels/CauseOfDeath01";
inline constexpr const char* CauseOfDeathRoomAsset = "CauseOfDeath/Morgue";
/// Mark templates are this prefix followed by the mark's name in the room data.
inline constexpr const char* CauseOfDeathMarkPrefix = "CauseOfDeath/Mark/";
inline constexpr const char* CauseOfDeathBarPiecePrefab = "CauseOfDeath/BarPiece";
/// The lamp models of the shop set.
inline constexpr const char* CauseOfDeathLampPrefix = "CauseOfDeath/Lamp/";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kCauseOfDeathCanvasOrder = 8;

void RegisterCauseOfDeath();
/// What the morgue level's code takes for granted of a level asset, its marks, its verdict asset,
/// its lamp and its shop set; empty when all holds. Call after RegisterContent.
std::vector<std::string> CheckCauseOfDeathLevel(std::string_view levelAsset);

}  // namespace Corvane::Content
