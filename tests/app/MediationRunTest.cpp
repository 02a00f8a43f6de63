// The whole ad chain through dunmere with the mediation adapter: the level-complete interstitial
// of a won level with its revenue, the rewarded retry of a failed level watched or closed early,
// and the gift's rewarded open. The authored switches for these ads are on in a copy of the
// resources, and the backend's configuration lets the first interstitial come at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "app/Game.h"
#include "engine/json/JsonValue.h"
#include "server/testing/TestBackend.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace mediation_run_test {

namespace fs = std::filesystem;
using Dunmere::Backend::Testing::TestBackend;

const fs::path kSource = DUNMERE_SOURCE_DIR;

engine::ordered_json ReadJson(const fs::path& file) { return engine::ordered_json::parse(std::ifstream(file)); }

// A backend and resources with the ads of the level flow switched on.
class MediationRun : public ::testing::Test {
 protected:
  MediationRun() {
    auto configuration = ReadJson(kSource / "content" / "backend" / "configuration.json");
    configuration["TeskFrameworkConfigData"]["timeBeforeFirstInterstitial"] = 0;
    configuration["TeskFrameworkConfigData"]["levelsBeforeFirstInterstitial"] = 0;
    // A remote entry of the template's record would put its ad switches back to their defaults.
    configuration.erase("StandardSetupConfigs");
    std::ofstream(temp.Path() / "configuration.json") << configuration.dump(1);
    fs::copy(kSource / "content" / "resources", resources(), fs::copy_options::recursive);
    auto setup = ReadJson(resources() / "StandardSetupConfigs.json");
    setup["hasAdOnLevelComplete"] = true;
    setup["giftPopupFrequency"] = 1;
    std::ofstream(resources() / "StandardSetupConfigs.json") << setup.dump(1);
    TestBackend::Options backendOptions;
    backendOptions.configurationFile = temp.Path() / "configuration.json";
    backend = std::make_unique<TestBackend>(backendOptions);
  }

  fs::path resources() const { return temp.Path() / "resources"; }

  GameOptions Options() const {
    GameOptions options;
    options.dataDir = temp.Path() / "data";
    options.backendUrl = backend->Url();
    options.resourcesRoot = resources();
    return options;
  }
  // Moves the data folder to a level, as the shipped scripts' comments say.
  void MoveToLevel(int level) {
    GameOptions options = Options();
    options.fresh = true;
    options.untilHome = true;
    options.debugCommand = "Level=" + std::to_string(level);
    ASSERT_EQ(testing::RunWith(options).exitCode, kExitOk);
  }
  // A shipped script with more lines after it, so the run goes on past the level's end.
  fs::path Script(const char* shipped, const std::string& more) const {
    std::ifstream in(kSource / "content" / "scripts" / shipped);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path file = temp.Path() / shipped;
    std::ofstream(file) << text << "\n" << more;
    return file;
  }

  testing::TempFolder temp{"dunmere-mediation"};
  std::unique_ptr<TestBackend> backend;
};

TEST_F(MediationRun, AWonLevelShowsTheLevelCompleteInterstitialAndReportsItsRevenue) {
  GameOptions options = Options();
  options.fresh = true;
  options.scriptFile = Script("FindCluesWin.touch", "wait 300\n");
  const auto run = testing::RunWith(options);
  ASSERT_EQ(run.exitCode, kExitOk) << run.err;
  EXPECT_TRUE(run.Printed("] ad interstitial \"levelcomplete\" requested (with a rating check)\n")) << run.out;
  EXPECT_TRUE(run.Printed("] ad interstitial \"levelcomplete\" shown\n")) << run.out;
  EXPECT_TRUE(run.Printed("] ad interstitial \"levelcomplete\" ended with true\n")) << run.out;
  EXPECT_TRUE(run.Printed("] sent events event custom_ad_impression {ad_type: \"\"INTER\"\", revenue: \"0.0125\", "
                          "networkName: \"\"StandInNetwork\"\", placement: \"\"levelcomplete_interstitial\"\"}\n"))
      << run.out;
  EXPECT_TRUE(run.Printed("] event ad_impression {ad_platform: \"Mediation\", ad_source: \"standinnetwork\", "
                          "ad_unit_name: \"dunmere-android-interstitial\", ad_format: \"inter\", value: 0.0125, "
                          "currency: \"USD\"}\n"))
      << run.out;
}

struct RetryCase {
  const char* ending;
  const char* ended;
  bool replayed;  // the failed level was loaded again
};

std::ostream& operator<<(std::ostream& out, const RetryCase& c) { return out << c.ending; }

class MediationRetry : public MediationRun, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(MediationRetry, TheFailMenusRewardedRetryReplaysTheLevelOnlyWhenWatchedToItsEnd) {
  const auto& c = GetParam();
  MoveToLevel(8);
  GameOptions options = Options();
  // The fail's level-complete interstitial comes first.
  options.adEndings = {"watched", c.ending};
  options.scriptFile =
      Script("CauseOfDeathFail.touch", "wait 30\ntap-object \"MenuCanvas/GameFailMenu/Retry\"\nwait 300\n");
  const auto run = testing::RunWith(options);
  ASSERT_EQ(run.exitCode, kExitOk) << run.err;
  EXPECT_TRUE(run.Printed("] ad rewarded \"gamefailmenuretry\" requested\n")) << run.out;
  EXPECT_TRUE(run.Printed("] ad rewarded \"gamefailmenuretry\" shown\n")) << run.out;
  const std::string ended = std::string("] ad rewarded \"gamefailmenuretry\" ended with ") + c.ended + "\n";
  const auto endedAt = run.out.find(ended);
  ASSERT_NE(endedAt, std::string::npos) << run.out;
  // The reloaded game scene starts the level again.
  EXPECT_EQ(run.out.find("] menu GamePlayMenu shows\n", endedAt) != std::string::npos, c.replayed) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Endings, MediationRetry,
                         ::testing::Values(RetryCase{"watched", "true", true}, RetryCase{"closed-early", "false", false}),
                         [](const ::testing::TestParamInfo<RetryCase>& info) {
                           return std::string(info.param.replayed ? "Watched" : "ClosedEarly");
                         });

TEST_F(MediationRun, TheGiftIsOpenedByARewardedAd) {
  MoveToLevel(1);
  GameOptions options = Options();
  options.scriptFile = Script("CrimeScenePhotographyWin.touch",
                              "wait-until-object-shown \"PopupCanvas/GiftPopup/Window/PlayButton\" within 300\n"
                              "wait 30\ntap-object \"PopupCanvas/GiftPopup/Window/PlayButton\"\nwait 300\n");
  const auto run = testing::RunWith(options);
  ASSERT_EQ(run.exitCode, kExitOk) << run.err << run.out;
  EXPECT_TRUE(run.Printed("] popup GiftPopup shows\n")) << run.out;
  EXPECT_TRUE(run.Printed("] ad rewarded \"level_gift\" requested\n")) << run.out;
  EXPECT_TRUE(run.Printed("] ad rewarded \"level_gift\" ended with true\n")) << run.out;
  EXPECT_TRUE(run.Printed("placement: \"\"level_gift_rewarded\"\"}")) << run.out;
}

}  // namespace mediation_run_test
}  // namespace Corvane::App
