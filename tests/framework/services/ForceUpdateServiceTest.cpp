/*
 * Checks the start-up step that compares the installed version with the latest one in the remote
 * configuration and holds the start behind an update popup when the installation is older. Each
 * test sets the installed version and the remote data first, then calls PreLoadInitAsync and
 * watches the task it returns. While the popup is open the task stays incomplete and the service
 * is not ready; closing the popup completes it, and disposing the service cancels it. The popup's
 * template has to be registered before the step, since without it there is nothing to close.
 */
#include "framework/services/ForceUpdateService.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/UrlOpener.h"
#include "engine/input/Screen.h"
#include "engine/json/JsonValue.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "tests/framework/services/PopupFixture.h"

namespace Corvane::Framework::Services {
namespace force_update_service_test {

constexpr const char* kAppleStoreId = "4455";
constexpr const char* kApplicationIdentifier = "com.example.casefiles";
// Frames allowed to pass before a test concludes that a wait is really holding.
constexpr int kWaitFrames = 30;

class ForceUpdateServiceTest : public ::testing::Test, protected testing::PopupFixture {
 protected:
  ForceUpdateServiceTest() {
    settings->AppleStoreId = kAppleStoreId;
    // The container and the service share this one configs object, so data set later through
    // Remote reaches both.
    container.Bind<TeskFrameworkConfigs>().FromInstance(configs);
    container.Bind<TeskFrameworkSettings>().FromInstance(settings);
    engine.Step();
  }

  // The data goes through the JSON reader instead of being assigned field by field, so the key
  // names are exercised too. It must be called before the step, which decides on the data it
  // finds.
  void Remote(bool showUpdatePopup, const std::string& latest, bool forced) {
    TeskFrameworkConfigs::TeskFrameworkConfigData data;
    const engine::ordered_json json = {
        {"showUpdatePopup", showUpdatePopup}, {"latestAppVersion", latest}, {"forceToUpdate", forced}};
    ASSERT_TRUE(engine::TryFromJson(json, data));
    configs->SetData(std::make_shared<const TeskFrameworkConfigs::TeskFrameworkConfigData>(data));
  }
  // Values set on the template carry over to the popup that is shown: this identifier turns up in
  // the Android store link.
  ForceUpdatePopup& UpdateTemplate() {
    ForceUpdatePopup& popup = AddTemplate<ForceUpdatePopup>("ForceUpdateTemplate");
    popup.applicationIdentifier = kApplicationIdentifier;
    return popup;
  }
  // Null when no update popup is active, which several tests rely on.
  ForceUpdatePopup* Shown() { return handler->GetActivePopup<ForceUpdatePopup>(); }
  std::size_t ProgressReports() const { return analytics->EventsNamed("log_progress").size(); }

  std::shared_ptr<TeskFrameworkConfigs> configs = std::make_shared<TeskFrameworkConfigs>();
  std::shared_ptr<TeskFrameworkSettings> settings = std::make_shared<TeskFrameworkSettings>();
  std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
      std::make_shared<Analytics::RecordingAnalyticsProvider>();
  // Built from an empty owner, this pointer refers to the fixture's handler without owning it and
  // will not delete it, so the handler must outlive the service. The configs and analytics members
  // are declared earlier because members are initialised in declaration order.
  ForceUpdateService service{configs, analytics,
                             std::shared_ptr<TeskPopupHandler>(std::shared_ptr<void>(), handler),
                             container.SignalBusInstance()};
  // With the id above this ends in "/us/app/id4455".
  const std::string kAppleStoreLink = std::string(ForceUpdatePopup::kDefaultAppleStoreHost) + "/us/app/id" + kAppleStoreId;
  const std::string kAndroidStoreLink =
      std::string(ForceUpdatePopup::kDefaultAndroidStoreHost) + "/store/apps/details?id=" + kApplicationIdentifier;
};

struct VersionCase {
  const char* name;
  const char* latest;
  const char* installed;
  bool popup;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

// Each version case is run with both the optional and the forced setting, so nine cases give
// eighteen tests.
class UpdateGateVersionTest : public ForceUpdateServiceTest,
                              public ::testing::WithParamInterface<std::tuple<VersionCase, bool>> {};

TEST_P(UpdateGateVersionTest, OnlyAnOlderInstallationIsHeldOnTheOptionalOrForcedPopup) {
  const auto& [version, forced] = GetParam();
  UpdateTemplate();
  engine::Application::SetVersion(version.installed);
  Remote(true, version.latest, forced);

  engine::Task<> step = service.PreLoadInitAsync();
  engine.RunFrames(kWaitFrames);
  // A step that need not wait has already completed and made the service ready; one that must wait
  // has done neither, even after all these frames.
  EXPECT_EQ(step.IsCompleted(), !version.popup);
  EXPECT_EQ(service.IsReady(), !version.popup);
  EXPECT_EQ(ProgressReports(), version.popup ? 1u : 0u);
  ForceUpdatePopup* popup = Shown();
  ASSERT_EQ(popup != nullptr, version.popup);
  // Cases without a popup end here, and the rest of the body can use the pointer.
  if (!popup) return;
  EXPECT_EQ(popup->titleText.Get()->text, forced ? ForceUpdatePopup::kRequiredTitle : ForceUpdatePopup::kAvailableTitle);
  EXPECT_EQ(popup->descriptionText.Get()->text,
            forced ? ForceUpdatePopup::kRequiredDescription : ForceUpdatePopup::kAvailableDescription);
  EXPECT_TRUE(popup->confirmButton.Get()->gameObject().activeSelf());
  // The forced popup offers no way to decline, so its reject button is hidden while the store
  // button stays.
  EXPECT_EQ(popup->rejectButton.Get()->gameObject().activeSelf(), !forced);

  // The store, in both modes, leaves the popup and the start-up where they are.
  Click(popup->confirmButton);
  EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{kAndroidStoreLink});
  EXPECT_TRUE(popup->gameObject().activeSelf());
  engine.RunFrames(kWaitFrames);
  EXPECT_FALSE(step.IsCompleted());

  // The forced popup has no visible reject button, so its close button is used. No frame runs
  // afterwards, so the step must complete within the click itself.
  Click(forced ? popup->closeButton : popup->rejectButton);
  EXPECT_TRUE(step.IsCompletedSuccessfully());
  EXPECT_TRUE(service.IsReady());
}

// Parts are compared as numbers: 1.10 is newer than 1.9, though as text it would sort before it. A
// missing part counts as zero, so 1.2 equals 1.2.0, and the "_internal" suffix is ignored. An
// empty or malformed version, on either side, shows no popup and lets the start go on.
INSTANTIATE_TEST_SUITE_P(
    Versions, UpdateGateVersionTest,
    ::testing::Combine(::testing::Values(VersionCase{"Older", "1.10", "1.9", true},
                                         VersionCase{"OlderInternalBuild", "1.3", "1.2_internal", true},
                                         VersionCase{"Equal", "1.2", "1.2.0", false},
                                         VersionCase{"EqualInternalBuild", "1.2", "1.2_internal", false},
                                         VersionCase{"Newer", "1.2", "1.3", false},
                                         VersionCase{"DefaultLatest", "0.0.0", "1.0", false},
                                         VersionCase{"EmptyLatest", "", "1.0", false},
                                         VersionCase{"MalformedLatest", "x.y", "1.0", false},
                                         VersionCase{"EmptyInstalled", "2.0", "", false}),
                       ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Forced" : "Optional");
    });

TEST_F(ForceUpdateServiceTest, OnTheIPhoneTheStoreLinkNamesTheStoreId) {
  // The Android link is what the other tests get without choosing a platform, so this one has to
  // switch before the popup builds its link.
  engine::Screen::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  UpdateTemplate();
  engine::Application::SetVersion("1.0");
  Remote(true, "1.1", true);
  engine::Task<> step = service.PreLoadInitAsync();
  engine.Step();
  Shown()->UpdateApp();
  EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{kAppleStoreLink});
}

TEST_F(ForceUpdateServiceTest, TurnedOffTheStepEndsAtOnceWhateverTheVersions) {
  UpdateTemplate();
  engine::Application::SetVersion("1.0");
  // These values would force an update if the switch were on, so only the switch can explain the
  // missing popup.
  Remote(false, "9.0", true);
  EXPECT_TRUE(service.PreLoadInitAsync().IsCompletedSuccessfully());
  EXPECT_TRUE(service.IsReady());
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(ProgressReports(), 0u);
}

TEST_F(ForceUpdateServiceTest, TheWaitEndsOnlyWhenTheUpdatePopupCloses) {
  UpdateTemplate();
  AddTemplate<InfoPopup>("InfoTemplate");
  engine::Application::SetVersion("1.0");
  Remote(true, "1.1", false);
  engine::Task<> step = service.PreLoadInitAsync();
  ASSERT_NE(Shown(), nullptr);
  // A different popup opens and closes while the step is waiting. The service must tell which
  // popup closed and not end its wait on this one.
  handler->Show<InfoPopup>(0.0f)->Close();
  EXPECT_FALSE(step.IsCompleted());
  Shown()->Close();
  EXPECT_TRUE(step.IsCompletedSuccessfully());
  EXPECT_EQ(analytics->EventsNamed("log_progress")[0].Parameters,
            (Analytics::AnalyticsParameters{{"progress_name", ForceUpdateService::kProgressName},
                                            {"progress_status", 0}}));
}

TEST_F(ForceUpdateServiceTest, WithoutItsTemplateTheStartUpStaysHeld) {
  engine::Application::SetVersion("1.0");
  Remote(true, "1.1", false);
  // With no template no popup can appear, yet the step does not let the start through: an outdated
  // installation stays held rather than passing unnoticed.
  engine::Task<> step = service.PreLoadInitAsync();
  engine.RunFrames(kWaitFrames);
  EXPECT_FALSE(step.IsCompleted());
  EXPECT_FALSE(service.IsReady());
}

TEST_F(ForceUpdateServiceTest, DisposeCancelsTheWaitAndTheNextRunWaitsAfresh) {
  UpdateTemplate();
  engine::Application::SetVersion("1.0");
  Remote(true, "1.1", false);
  engine::Task<> first = service.PreLoadInitAsync();
  // Ends the wait as cancelled, not as completed, so the service does not become ready. The popup
  // itself stays up, which is why the test closes it afterwards.
  service.Dispose();
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_TRUE(first.IsCanceled());
  EXPECT_FALSE(service.IsReady());

  // After a restart: the popup is hidden, the new run shows it again, and a second dispose can
  // still end that wait.
  Shown()->Close();
  // The new run needs a cancellation of its own. If it reused the one already cancelled, this wait
  // would end at once.
  engine::Task<> second = service.PreLoadInitAsync();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_FALSE(second.IsCompleted());
  service.Dispose();
  EXPECT_TRUE(second.IsCanceled());

  // The second run's popup was never closed, so this run starts with it still active. Closing it
  // must complete the third wait, even after two cancelled ones.
  engine::Task<> third = service.PreLoadInitAsync();
  Shown()->Close();
  EXPECT_TRUE(third.IsCompletedSuccessfully());
  EXPECT_TRUE(service.IsReady());
}

}  // namespace force_update_service_test
}  // namespace Corvane::Framework::Services
