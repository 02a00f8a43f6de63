#pragma once
// The template's prefabs that the content registers and mini-games copy, and the canvas units of
// the reference phone screen every canvas is laid out in.
namespace Corvane::PanelSystem {

inline constexpr const char* MultiChoicePanelPrefab = "MultiChoicePanel";
inline constexpr const char* TextNotificationPrefab = "TextNotification";
/// Canvas units of the reference phone screen.
inline constexpr float kScreenWidth = 1080;
inline constexpr float kScreenHeight = 1920;

}  // namespace Corvane::PanelSystem
