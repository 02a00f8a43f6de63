#pragma once
// The fingernail level as the content knows it: its scene, default level, prefab and shop names,
// the builders of its scene and prefabs, its registration and its content check.
#include <string>
#include <string_view>
#include <vector>

#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::FingernailScrape {

inline constexpr const char* FingernailScrapeScenePath = "Scenes/FingernailScrape";
inline constexpr const char* FingernailScrapeLevelAsset = "Levels/FingernailScrape01";
inline constexpr const char* FingernailScrapeScraperPrefab = "FingernailScrape/Scraper";
inline constexpr const char* FingernailScrapeDishPrefab = "FingernailScrape/PetriDish";
inline constexpr const char* FingernailScrapeDropperPrefab = "FingernailScrape/Dropper";
inline constexpr const char* FingernailScrapeDropletPrefab = "FingernailScrape/Droplet";
inline constexpr const char* FingernailScrapeNailPrefab = "FingernailScrape/Nail";
inline constexpr const char* FingernailScrapeDirtPrefab = "FingernailScrape/Dirt";
/// The scraper models of the shop set.
inline constexpr const char* FingernailScrapeModelPrefix = "FingernailScrape/ScraperModel/";
inline constexpr const char* FingernailScrapeShopSet = "Shop/NailScrapers";

/// The scene, the scraper, dish, dropper, drop, nail, dirt and model templates.
void RegisterFingernailScrapeContent();
/// What the level's code takes for granted of a level asset, its hand and its shop set; empty
/// when all holds. Call after the content is registered.
std::vector<std::string> CheckFingernailScrapeLevel(std::string_view levelAsset);

LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::FingernailScrape
