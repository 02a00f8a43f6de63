#pragma once
// What the designer authored, registered with an engine: the scenes of the build list (the
// loading scene first), the prefabs, and the composition of the framework before the first scene
// loads, and the template's start-up hooks (the save file, the application tracker). Call RegisterContent, then engine::SceneManager::Boot().
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"
#include "template/ui/StandardPrefabs.h"
#include "template/ui/minigame/MiniGame.h"

namespace engine {
struct NoiseProfile;
}

namespace Corvane::Content {

/// Build-list paths, in build order.
inline constexpr const char* LoadingScenePath = "Scenes/Loading";
inline constexpr const char* MainScenePath = "Scenes/Main";
/// Loaded by the scene service at start and for every level.
inline constexpr const char* GameScenePath = "Scenes/Game";
/// The main scene's name, which the loading screen loads.
inline constexpr const char* MainSceneName = "Main";
/// The prefab of the framework's popup canvas.
inline constexpr const char* FrameworkUICanvasPrefab = "TeskFrameworkUICanvas";
inline constexpr const char* ForceUpdatePopupPrefab = "TeskForceUpdatePopup";
/// The installed version, which the update gate compares with the remote latest one.
inline constexpr const char* ApplicationVersion = "1.0.0";
/// The package name the device knows the game by (the support mail names it).
inline constexpr const char* ApplicationIdentifier = "com.corvane.dunmere";

/// Templates of the standard panels that mini-games copy.
inline constexpr const char* MultiChoicePanelPrefab = PanelSystem::MultiChoicePanelPrefab;
inline constexpr const char* TextNotificationPrefab = PanelSystem::TextNotificationPrefab;
/// The coin the coin flow spawns, and the coin currency's definition asset.
inline constexpr const char* CoinPiecePrefab = "CoinPiece";
inline constexpr const char* MoneyCurrency = "Money";

/// The popup service's templates.
inline constexpr const char* GiftPopupPrefab = "GiftPopup";
inline constexpr const char* RewardedLevelPopupPrefab = "RewardedLevelPopup";
inline constexpr const char* NoInternetPopupPrefab = "NoInternetPopup";
inline constexpr const char* SettingsPopupPrefab = "SettingsPopup";
inline constexpr const char* LoadingPopupPrefab = "LoadingPopup";
inline constexpr const char* TransitionPopupPrefab = "TransitionPopup";

/// Hint templates the tutorial service copies.
inline constexpr const char* TapHintPrefab = "TapHandTutorial";
inline constexpr const char* TapAndHoldHintPrefab = "TapAndHoldHandTutorial";
inline constexpr const char* SlideHintPrefab = "SlideHandTutorial";
inline constexpr const char* EightSlideHintPrefab = "EightSlideHandTutorial";
inline constexpr const char* TextHintPrefab = "TextTutorial";
/// Drawing order of the game scene's canvases: hints above the panels, popups above both.
/// The menus sit below the coin panel (order 10), which the win menu's coins fly to.
inline constexpr int kMenuCanvasOrder = 5;
inline constexpr int kTutorialCanvasOrder = 20;
inline constexpr int kPopupCanvasOrder = 30;

/// The in-game shop's strip template and the shop sets' asset folder under resources.
inline constexpr const char* ShopStripPrefab = "InGameShopStrip";
inline constexpr const char* ShopSetFolder = "Shop";
/// The shop canvas lies under the hints and popups.
inline constexpr int kShopCanvasOrder = 15;

/// The level pool and the shipped level set the level service plays.
inline constexpr const char* DynamicLevelSetupAsset = "DynamicLevelSetup";

/// The tables of sound effects and music tracks under resources.
inline constexpr const char* SoundTableAsset = "Sounds";
inline constexpr const char* MusicTableAsset = "Music";

/// Every built mini-game, in the order of their modules; RegisterContent registers each.
const std::vector<LevelSystem::MiniGame>& MiniGames();

/// The shipped level set's asset names, in play order (the level pool's fallback set).
std::vector<std::string> ShippedLevels();
/// What the shipped levels must hold: each level loads and belongs to a built mini-game (and
/// passes that game's level check), and each built mini-game's default level is shipped. Empty
/// when all holds. Call after RegisterContent.
std::vector<std::string> CheckShippedLevels();

/// What the framework's popup canvas must hold: a popup handler listing the update popup's
/// template. Empty when all holds. Call after RegisterContent.
std::vector<std::string> CheckFrameworkPopups(std::string_view canvasPrefab = FrameworkUICanvasPrefab);

/// Registers the scenes, prefabs and the framework composition hook with `engine`.
void RegisterContent(engine::Engine& engine);

/// The start-up's road has ended: the main scene is loaded and the loading scene is gone.
bool MainSceneIsUp();

// Builders, registered by RegisterContent.
void RegisterFrameworkPopups();
void BuildFrameworkUICanvas(engine::GameObject& root);
void BuildLoadingScene();
void BuildMainScene();
void BuildGameScene();
/// The loading panel under the main scene's panel canvas.
void BuildLoadingPanel(engine::Transform& canvas);
/// The panel templates and the scene service's way to the loading panel.
void RegisterPanels();
/// The menu canvas with the menu service and the five menus, in the game scene; the play menu
/// holds the level label and the settings strip.
void BuildMenuCanvas();
/// Canvas units of the menus: the reference phone screen.
inline constexpr float kScreenWidth = PanelSystem::kScreenWidth;
inline constexpr float kScreenHeight = PanelSystem::kScreenHeight;
/// The settings strip (the arrow, the sound, music and haptic toggles and the settings-popup
/// button) under `parent`, its top edge's centre at `topCentre` (canvas units from the parent's
/// centre). Every item is a square of kSettingsItemSize units.
void BuildSettingsStrip(engine::Transform& parent, glm::vec2 topCentre);
inline constexpr const char* SettingsStripName = "SettingsStrip";
inline constexpr float kSettingsItemSize = 128;
/// The popup templates.
void RegisterPopups();
/// The popup canvas with the popup service and its templates, in the game scene.
void BuildPopupCanvas();
/// The prefab names of the popup service's templates, in list order.
std::vector<const char*> PopupTemplates();
/// The hint templates, and the tutorial canvas with the service that copies them.
void RegisterHints();
void BuildTutorialCanvas();
/// The prefab names of the tutorial service's templates, in list order.
std::vector<const char*> HintTemplates();
/// The currency service, the coin currency's panel and the UI camera of the game scene.
void BuildCurrency(engine::Transform& services);
/// The coin-piece prefab.
void RegisterCurrency();
/// The game scene's camera rig (main camera and brain, state virtual cameras, camera service)
/// and the optimisation service; after BuildCurrency, which makes the UI camera.
void BuildCameras(engine::Transform& services);
/// Seconds of a blend between two virtual cameras.
inline constexpr float kCameraBlendSeconds = 1.0f;
/// The graphics quality levels, lowest first, with their anti-aliasing samples; a device starts at
/// kDefaultQualityLevel until the optimisation service has saved its own.
std::vector<std::string> QualityLevelNames();
inline constexpr int kQualityMsaaSamples[] = {1, 1, 2, 4};
inline constexpr int kDefaultQualityLevel = 2;
/// The project's quality levels (RegisterContent sets them); nothing when they are already set.
void ApplyGraphicsSettings();
/// The camera service's punch and shake noise.
std::shared_ptr<const engine::NoiseProfile> HandheldNoise();
/// The shop strip template, and the shop canvas with the shop service in the game scene.
void RegisterShop();
void BuildShop();
/// The sound and music services with an object per effect and per track, from their tables.
void BuildAudio();
/// The authored shop sets' asset names: the game's own, then each mini-game's.
std::vector<std::string> ShopSets();
/// The feedback templates (text, coloured text, emoji), and the feedback canvas with the service that copies them; feedbacks draw above the panels and under the hints.
inline constexpr const char* TextFeedbackPrefab = "TextFeedback";
inline constexpr const char* ColoredTextFeedbackPrefab = "ColoredTextFeedback";
inline constexpr const char* EmojiFeedbackPrefab = "EmojiFeedback";
inline constexpr int kFeedbackCanvasOrder = 18;
void RegisterFeedbacks();
void BuildFeedbackCanvas();
std::vector<const char*> FeedbackTemplates();
/// The score service, in the game scene.
void BuildScore(engine::Transform& services);
/// The recording hand's canvas, in the main scene; above everything else.
void BuildFingerController();
inline constexpr int kFingerCanvasOrder = 100;

}  // namespace Corvane::Content
