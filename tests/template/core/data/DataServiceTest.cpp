/*
 * Checks that the data service keeps the haptics setting, the gift popup counter and the
 * new-player flag in the save store, and that it drives the global haptics switch. Waking the
 * service applies the saved haptics setting. A later write stores the setting, sets the switch and
 * raises the status event; switching off then also stops a playing effect. Tests of start-up
 * therefore prepare their state before MakeService.
 */
#include "template/core/data/DataService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/testing/SceneBuilder.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"

namespace Corvane {
namespace data_service_test {

using engine::Haptics;
using engine::HapticPreset;
using SaveSystem::SaveService;

// Saved values have to be in place before this call, because the service applies the haptics
// setting while it wakes.
DataService& MakeService() {
  engine::testing::SceneBuilder scene;
  auto& service = scene.Object("DataService").Add<DataService>();
  scene.Wake();
  return service;
}

TEST(DataService, AFreshInstallHasHapticsOnACounterOfZeroAndANewPlayer) {
  engine::Engine engine;
  // Starts from the opposite of the default, so a switch that is on afterwards was turned on by
  // the service.
  Haptics::SetHapticsActive(false);
  auto& service = MakeService();
  EXPECT_TRUE(Haptics::HapticsActive()) << "Initialize follows the saved setting";
  EXPECT_TRUE(service.IsHapticEnabled());
  EXPECT_EQ(service.GiftPopupCounter(), 0);
  EXPECT_TRUE(service.IsNewUser());
  EXPECT_EQ(Tesk::GetService<DataService>(), &service);
}

TEST(DataService, InitializeSwitchesHapticsOffWhenSavedOff) {
  engine::Engine engine;
  SaveService::SetBool("Tesk.DataService.IsHapticEnabled", false);
  MakeService();
  EXPECT_FALSE(Haptics::HapticsActive());
}

TEST(DataService, SwitchingHapticsOffStoresNotifiesThenStopsWhatPlays) {
  engine::Engine engine;
  auto& service = MakeService();
  std::vector<std::string> seen;
  service.OnHapticStatusChanged += [&](bool on) {
    // Samples playback at the moment of the event. "off while playing" pins the order: listeners
    // are told first and the effect is stopped afterwards.
    seen.push_back(std::string(on ? "on" : "off") + (Haptics::IsPlaying() ? " while playing" : " stopped"));
  };
  Haptics::PlayPreset(HapticPreset::Failure);

  service.SetIsHapticEnabled(false);
  EXPECT_FALSE(SaveService::GetBool("Tesk.DataService.IsHapticEnabled", true));
  EXPECT_FALSE(Haptics::HapticsActive());
  EXPECT_FALSE(Haptics::IsPlaying());
  EXPECT_EQ(Haptics::StopCalls(), 1);

  service.SetIsHapticEnabled(true);
  EXPECT_TRUE(Haptics::HapticsActive());
  EXPECT_EQ(Haptics::StopCalls(), 1) << "switching on stops nothing";
  EXPECT_EQ(seen, (std::vector<std::string>{"off while playing", "on stopped"}));
}

TEST(DataService, AnUnchangedHapticWriteStillSetsTheSwitchAndNotifies) {
  engine::Engine engine;
  auto& service = MakeService();
  int notified = 0;
  service.OnHapticStatusChanged += [&](bool) { ++notified; };
  // Puts the switch out of step with the setting, which still reads true. Writing true again must
  // repair that; returning early on an equal value would leave haptics off.
  Haptics::SetHapticsActive(false);
  service.SetIsHapticEnabled(true);
  EXPECT_TRUE(Haptics::HapticsActive());
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(SaveService::Has("Tesk.DataService.IsHapticEnabled"));
}

TEST(DataService, TheCounterAndTheNewPlayerFlagAreKeptUnderTheirKeys) {
  engine::Engine engine;
  auto& service = MakeService();
  service.SetGiftPopupCounter(5);
  service.SetIsNewUser(false);
  // Reads through the literal keys because existing save files depend on them: under a changed
  // key, stored values would read as defaults.
  EXPECT_EQ(SaveService::GetInt("Tesk.DataService.GiftPopupCounter", 0), 5);
  EXPECT_FALSE(SaveService::GetBool("Tesk.DataService.IsNewUser", true));
  EXPECT_EQ(service.GiftPopupCounter(), 5);
  EXPECT_FALSE(service.IsNewUser());
}

TEST(DataService, TheNewPlayerFlagWrittenToTheFileHoldsAtTheNextStart) {
  const auto folder = std::filesystem::temp_directory_path() / "dunmere-data-service-test";
  std::filesystem::remove_all(folder);
  {
    engine::Engine engine(engine::Engine::Options{folder});
    SaveService::Initialize();
    // False is the opposite of what a fresh install reads, so the second engine cannot pass
    // without having loaded the file.
    MakeService().SetIsNewUser(false);
    SaveService::Write();
  }
  {
    engine::Engine engine(engine::Engine::Options{folder});
    SaveService::Initialize();
    EXPECT_FALSE(MakeService().IsNewUser());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace data_service_test
}  // namespace Corvane
