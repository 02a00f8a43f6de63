/*
 * Builds a LoadingStepProvider from mostly null services and checks the list it returns: the
 * names, their order, the service behind a few entries and the logged total. No step is
 * initialized, so null services and a RatingService made from null arguments are enough.
 */
#include "framework/core/startup/LoadingStepProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/backend/PylonAssets.h"
#include "framework/services/RatingService.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace {

using Strings = std::vector<std::string>;

// One class that is both an add-on and an external step; its name comes from its own type.
class DualStep : public ITeskFrameworkAddonInitializable, public ITeskFrameworkExternalInitializable {
 public:
  // One override serves both interfaces, so a single object can be passed in both lists.
  bool IsReady() const override { return true; }
};

TEST(LoadingStepProvider, NamesTheElevenStepsThenTheExternalAndAddOnSteps) {
  engine::Engine e;
  testing::TeskLogCapture log;
  auto dual = std::make_shared<DualStep>();
  auto rating = std::make_shared<Services::RatingService>(nullptr, nullptr, nullptr);
  auto privacy = std::make_shared<Privacy::PrivacyProvider>();
  auto assets = std::make_shared<TeskPylon::PylonAssets>();
  // The services the test does not look at are left out: such steps count but never run.
  LoadingStepProvider provider(nullptr, nullptr, nullptr, privacy, nullptr, nullptr, nullptr, nullptr, assets,
                               nullptr, nullptr, {rating, dual}, {dual});
  const auto steps = provider.GetLoadingSteps();
  Strings names;
  for (const auto& step : steps) names.push_back(step.Name);
  // The constructor takes the add-ons before the external steps, but the list puts the external
  // ones first. The shared DualStep object is not merged: it appears once under each prefix.
  EXPECT_EQ(names, (Strings{"pylon_init", "pylon_session", "pylon_appconfiguration", "force_update",
                            "tesk_analytics", "pylon_analytics", "pylon_storage", "pylon_assets",
                            "notification_init", "pylon_privacy", "deeplink_init", "external:DualStep",
                            "addon:RatingService", "addon:DualStep"}));
  // Entries 7 and 9 are pylon_assets and pylon_privacy. The casts compare the pointers as the same
  // interface type, since a base's address may differ from the object's own.
  EXPECT_EQ(steps[7].Initializable.get(), static_cast<ITeskFrameworkInitializable*>(assets.get()));
  EXPECT_EQ(steps[9].Initializable.get(), static_cast<ITeskFrameworkInitializable*>(privacy.get()));
  EXPECT_EQ(steps[0].Initializable, nullptr);
  // Eleven fixed steps, one external and two add-ons make 14, null services included.
  EXPECT_EQ(log.MessagesTagged("TeskFrameworkInitialization"), (Strings{"Found 14 loading steps"}));
}

}  // namespace
}  // namespace Corvane::Framework
