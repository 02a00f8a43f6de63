// The coffin level as built from its assets (bodies, anchors, puppets, the coffin spot, the shop's
// coffins) and the content check: broken content is reported by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minigames/CoffinRagdoll/CoffinRagdollContent.h"
#include "tests/minigames/CoffinRagdoll/CoffinRagdollLevel.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::CoffinRagdoll {
namespace {

using Json = engine::ordered_json;
using H = CoffinRagdollMiniGameHandler;

// Starts the level and holds what was built against the scene data it came from, then builds each
// coffin variant by itself. The order of the bodies counts: the handler's first ragdoll has to be
// the first one in the list.
TEST(CoffinRagdollContentTest, TheBodiesLieReadyOnTheirAnchorsAndEachShopVariantIsACoffinWithLidsAndAnAnchor) {
  Testing::CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  // Read after the level has started, when the assets are registered.
  const auto data = LoadScene();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(level.bodies.size(), data->bodies.size());
  EXPECT_EQ(level.handler->firstRagdoll.Get(), level.bodies.front());
  for (ThrowableRagdoll* body : level.bodies) {
    ASSERT_NE(body, nullptr);
    // Three parts; the anchor's own kinematic body is not one of them.
    EXPECT_EQ(body->Rigidbodies().size(), 3u);
    ASSERT_NE(body->puppet.Get(), nullptr);
    EXPECT_EQ(body->puppet->state, engine::PuppetState::Alive);
    EXPECT_EQ(body->puppet->muscles.size(), 3u);
    EXPECT_EQ(body->AnchorMotionState(), engine::ConfigurableJointMotion::Free);
    EXPECT_FALSE(body->Locked());
    EXPECT_TRUE(body->Throwable());
  }
  // The scene's coffin only marked the spot: the live one stands there, from the default variant.
  EXPECT_EQ(level.handler->SpawnPosition(), data->coffinSpot);
  ASSERT_NE(level.handler->CurrentCoffin(), nullptr);
  EXPECT_EQ(level.handler->CurrentCoffin()->transform().position(), data->coffinSpot);
  EXPECT_EQ(engine::GameObject::Find("CoffinRagdoll/CoffinSpot"), nullptr);
  // `at` throws on a missing key, so a level without the coffin shop fails here instead of passing
  // on an empty entry.
  const auto& shop = *level.handler->CurrentInGameShopDataSet().at(H::kCoffinShop);
  EXPECT_EQ(level.handler->CoffinPF(), shop.defaultObject.objectTemplates.front());
  for (const char* variant : {"Default", "Unlockable", "Rewarded"}) {
    // The models are found by name, prefix plus variant, so a renamed model fails here with its
    // variant in the message.
    engine::GameObject* model = engine::Object::Instantiate(std::string(CoffinRagdollCoffinPrefix) + variant);
    ASSERT_NE(model, nullptr) << variant;
    const Coffin* coffin = model->GetComponent<Coffin>();
    ASSERT_NE(coffin, nullptr) << variant;
    EXPECT_EQ(coffin->lids.size(), 2u) << variant;
    EXPECT_NE(coffin->anchor.Get(), nullptr) << variant;
    EXPECT_NE(coffin->PS.Get(), nullptr) << variant;
  }
}

// Covers the three assets behind the level: the level itself, its scene data and the coffin shop.
// Each case breaks one of them and names the text that the check must report.
TEST(CoffinRagdollContentTest, ABrokenLevelSceneOrShopAssetIsReportedByName) {
  using Content::Testing::BrokenAsset;
  // Makes an edit that replaces one top-level field of the scene asset. Field and value are
  // captured by copy because the edit is called long after this helper has returned.
  auto scene = [](const char* field, Json value) {
    return std::pair<std::string, std::function<void(Json&)>>{CoffinRagdollSceneAsset,
                                                              [field, value](Json& j) { j[field] = value; }};
  };
  // An empty list of bodies still reads and is caught by a rule of its own, whereas the text "two"
  // in the same field makes the scene data as a whole unreadable. The two cases therefore expect
  // different reports.
  const std::vector<BrokenAsset> cases = {
      {"another scene", {{CoffinRagdollLevelAsset, [](Json& j) { j["scene"] = "Scenes/Nowhere"; }}}, "the coffin scene"},
      {"no shop set", {{CoffinRagdollLevelAsset, [](Json& j) { j["inGameShopDataSet"] = Json::array(); }}}, "no shop set 0"},
      {"no bodies", {scene("bodies", Json::array())}, "no body to coffin"},
      {"no carry", {scene("dragMultiplier", 0.0)}, "dragMultiplier"},
      {"no reach", {scene("throwRange", Json::array({1.0, 0.0}))}, "throwRange"},
      {"no straight flick", {scene("divergenceCutoff", 0.0)}, "divergenceCutoff"},
      {"no smoothing", {scene("deltaSmoothing", 0.0)}, "deltaSmoothing"},
      {"no flight", {scene("throwTimeTotal", 0.0)}, "throwTimeTotal"},
      {"scene data unreadable", {scene("bodies", "two")}, "does not read"},
      {"a variant without a model",
       {{CoffinRagdollCoffinShop, [](Json& j) { j["buyableObjects"][0]["objectTemplates"] = Json::array({"Nowhere"}); }}},
       "coffin variant 'coffinUnlockable' has no model"},
      {"a variant missing",
       {{CoffinRagdollCoffinShop, [](Json& j) { j["rewardedObjects"] = Json::array(); }}},
       "lacks 'coffinRewarded'"},
  };
  // Every case starts from the level's name, so faults in the scene and the shop must be found by
  // way of the level.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(CoffinRagdollLevelAsset, CheckCoffinRagdollLevel, cases), "");
}

// The counterpart to the broken cases: with the content as registered, the same check must find
// nothing, which shows that its rules do not reject a level in order.
TEST(CoffinRagdollContentTest, TheShippedLevelPassesItsCheck) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckCoffinRagdollLevel(CoffinRagdollLevelAsset), std::vector<std::string>{});
}

}  // namespace
}  // namespace Corvane::MiniGames::CoffinRagdoll
