/*
 * Checks that one set of objects shows while a rewarded ad can be offered and the other set while
 * none can. A fake ad service holds the availability and raises the change event, and reaches the
 * checker through a gateway published by a wrapper component. Each test calls Build itself, after
 * setting any starting availability, because the checker asks as soon as it is enabled.
 */
#include "template/ui/buttons/RewardedAvailabilityChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/SceneBuilder.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "tests/support/template/QuietAdProvider.h"
#include "tests/support/template/QuietGateway.h"

namespace Corvane {
namespace {

// An ad service whose rewarded availability the test sets; it notes the placements asked about.
class AvailabilityAds : public testing::QuietAdProvider {
 public:
  // Setting this directly is a silent change: queries see it, listeners do not. Change does both.
  bool available = false;
  // Mutable because the query that records into it is const.
  mutable std::vector<std::string> asked;
  bool HasRewardedVideo(const std::string& placement) const override {
    asked.push_back(placement);
    return available;
  }
  void Change(bool now) {
    // Stored before the event is raised, so a listener that asks again gets the new answer.
    available = now;
    OnRewardedAvailabilityChanged()(now);
  }
};

class AdGateway : public testing::QuietGateway {
 public:
  // One shared instance, so an event raised through it reaches whoever subscribed through the
  // gateway.
  std::shared_ptr<AvailabilityAds> ads = std::make_shared<AvailabilityAds>();
  std::shared_ptr<Framework::Ads::IAdProvider> Ad() const override { return ads; }
};

// A watch-an-ad badge and a plain label, switched by the checker.
class RewardedAvailabilityCheckerTest : public ::testing::Test {
 protected:
  void Build(std::shared_ptr<Framework::ITeskFrameworkGateway> published) {
    engine::testing::SceneBuilder scene;
    // The wrapper comes before the checker, which needs the gateway when it is enabled. The tests
    // compare right after Build without stepping a frame.
    scene.Object("Wrapper").Add<GameSystem::TeskFrameworkWrapper>(
        [&](GameSystem::TeskFrameworkWrapper& w) { w.Construct(published, nullptr); });
    auto root = scene.Object("Retry");
    badge = &root.Child("AdBadge").object();
    plain = &root.Child("Plain").object();
    checker = &root.Add<RewardedAvailabilityChecker>([&](RewardedAvailabilityChecker& c) {
      c.onRewardedObjects = {engine::Ref<engine::GameObject>(*badge)};
      c.offRewardedObjects = {engine::Ref<engine::GameObject>(*plain)};
    });
  }
  void ExpectOffer(bool available) const {
    EXPECT_EQ(badge->activeSelf(), available);
    EXPECT_EQ(plain->activeSelf(), !available);
  }

  engine::Engine engine;
  std::shared_ptr<AdGateway> gateway = std::make_shared<AdGateway>();
  engine::GameObject* badge = nullptr;
  engine::GameObject* plain = nullptr;
  RewardedAvailabilityChecker* checker = nullptr;
};

TEST_F(RewardedAvailabilityCheckerTest, FollowsTheAdServiceFromTheMomentItIsEnabled) {
  gateway->ads->available = true;
  Build(gateway);
  EXPECT_EQ(gateway->ads->asked, std::vector<std::string>{""}) << "the empty placement";
  ExpectOffer(true);
  gateway->ads->Change(false);
  ExpectOffer(false);
  gateway->ads->Change(true);
  ExpectOffer(true);
}

TEST_F(RewardedAvailabilityCheckerTest, WhileDisabledItIgnoresChangesAndCatchesUpWhenEnabledAgain) {
  Build(gateway);
  ExpectOffer(false);
  checker->SetEnabled(false);
  gateway->ads->Change(true);
  ExpectOffer(false);
  gateway->ads->Change(false);
  // Availability ends up true with no event raised for it, so only a fresh query on enabling can
  // show the badge.
  gateway->ads->available = true;
  checker->SetEnabled(true);
  ExpectOffer(true);
  gateway->ads->Change(false);
  ExpectOffer(false);
  // Two enables, two queries: the four changes were taken from the event's argument or ignored,
  // not asked about.
  EXPECT_EQ(gateway->ads->asked, (std::vector<std::string>{"", ""})) << "asked at each enable";
}

TEST_F(RewardedAvailabilityCheckerTest, WithoutAnAdServiceThereIsNoAdToOffer) {
  Build(std::make_shared<testing::QuietGateway>());
  ExpectOffer(false);
}

}  // namespace
}  // namespace Corvane
