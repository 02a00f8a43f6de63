// The incinerator and the level as built from its assets: the idle flicker of its light in the
// flame's colours, a burn's flare of light and fire and its decay; the coffins and furnace the
// scene data describes, and the content check reporting broken content by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "minigames/Crematorium/CrematoriumContent.h"
#include "minigames/Crematorium/CrematoriumMiniGameHandler.h"
#include "tests/minigames/Crematorium/CrematoriumLevel.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::Crematorium {
namespace {

using Json = engine::ordered_json;
using Testing::CrematoriumLevel;

// Whether `c` lies within the channels' span of the gradient's keys.
bool WithinGradient(const engine::Gradient& g, engine::Color c) {
  // Each channel is checked on its own, the member pointer letting one lambda serve red, green and
  // blue. Blending between keys cannot leave this span, so a colour outside it did not come from
  // the gradient; a colour inside it could still be a mix the gradient does not hold.
  const auto within = [&g](float v, float engine::Color::*channel) {
    // The bounds start crossed, so the first key sets both for channels between 0 and 1. With no
    // keys they stay crossed and no value passes.
    float lo = 1.0f;
    float hi = 0.0f;
    for (const auto& key : g.keys) {
      lo = std::min(lo, key.color.*channel);
      hi = std::max(hi, key.color.*channel);
    }
    // The small margin absorbs rounding in the blend.
    return v >= lo - 1e-5f && v <= hi + 1e-5f;
  };
  return within(c.r, &engine::Color::r) && within(c.g, &engine::Color::g) && within(c.b, &engine::Color::b);
}

TEST(CrematoriumFurnace, AtRestTheLightFlickersWithinItsVariationInTheFlamesColours) {
  CrematoriumLevel level;
  ASSERT_TRUE(level.Start());
  Incinerator& furnace = *level.handler->incinerator.Get();
  const engine::Light& light = *furnace.furnaceLights.Get();
  // The scene data is read again here, so the furnace is compared with the asset and retuning the
  // asset needs no change in the test.
  const auto data = LoadScene();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(furnace.FurnaceBaseIntensity(), data->furnaceIntensity);
  // The flicker only dims: the base is the ceiling and the variation is the share that can be
  // lost. A base of 2 with a variation of 0.25 would give a floor of 1.5.
  const float lowest = furnace.FurnaceBaseIntensity() * (1.0f - furnace.furnaceIntensityVariation);
  std::vector<float> intensities;
  std::vector<float> greens;
  for (int i = 0; i < level.Frames(2.0); ++i) {
    level.Step();
    intensities.push_back(light.intensity);
    greens.push_back(light.color.g);
    EXPECT_GE(light.intensity, lowest - 1e-4f) << "frame " << i;
    EXPECT_LE(light.intensity, furnace.FurnaceBaseIntensity() + 1e-4f) << "frame " << i;
    EXPECT_TRUE(WithinGradient(furnace.flameColor, light.color)) << "frame " << i;
  }
  // It flickers: neither the intensity nor the colour holds still.
  const auto [lo, hi] = std::minmax_element(intensities.begin(), intensities.end());
  // This threshold is absolute, so the scene's base intensity times its variation has to stay well
  // above 0.02 for the test to hold.
  EXPECT_GT(*hi - *lo, 0.02f);
  const auto [gLo, gHi] = std::minmax_element(greens.begin(), greens.end());
  EXPECT_GT(*gHi - *gLo, 0.1f);
  // The boost is a separate factor from the base intensity. It stays at exactly 1 until a burn, so
  // the flicker must not be written into it.
  EXPECT_EQ(furnace.FurnaceIntensity(), 1.0f);
}

TEST(CrematoriumFurnace, ABurnFlaresTheLightAndTheFireAndBothDecay) {
  CrematoriumLevel level;
  ASSERT_TRUE(level.Start());
  Incinerator& furnace = *level.handler->incinerator.Get();
  const engine::Light& light = *furnace.furnaceLights.Get();
  const engine::ParticleSystem& fire = *furnace.cinder.Get();
  // The fire is already playing when the level starts, so the burn is measured as one play more
  // than this count.
  const int plays = fire.playCount();
  // Before any burn the fire keeps its authored settings.
  EXPECT_EQ(furnace.ParticleEffectTime(), 0.0f);
  EXPECT_EQ(fire.emissionRateMultiplier, 1.0f);
  // Burn returns once the coffin has been destroyed, which leaves the pointer in level.coffins[0]
  // dangling; nothing below may use it.
  ASSERT_TRUE(level.Burn(*level.coffins[0]));
  EXPECT_EQ(fire.playCount(), plays + 1);
  // The burn's frame may already have taken one step of each decay.
  const float boost = furnace.FurnaceIntensity();
  const float flare = furnace.ParticleEffectTime();
  // The lower bound is the full boost after one step towards its floor. With a boost of 10, a
  // floor of 1 and a share of 0.1 it would be 10 + (1 - 10) * 0.1 = 9.1.
  EXPECT_GE(boost, Incinerator::kBurnBoost +
                       (Incinerator::kBoostFloor - Incinerator::kBurnBoost) * Incinerator::kBoostDecayShare - 1e-4f);
  EXPECT_GE(flare, Incinerator::kFlareDecay - 1e-6f);

  level.Step();
  // The boost closes a fixed share of its remaining distance to the floor per frame, not per
  // second, so one step is enough to pin the formula.
  EXPECT_FLOAT_EQ(furnace.FurnaceIntensity(), boost + (Incinerator::kBoostFloor - boost) * Incinerator::kBoostDecayShare);
  // The fire's settings are blended from the flare as it stood before this frame's decay, capped
  // at 1. Decaying first would shift all three values below by one step.
  const float k = std::min(flare, 1.0f);
  EXPECT_FLOAT_EQ(fire.emissionRateMultiplier, furnace.fireEmission.x + k * (furnace.fireEmission.y - furnace.fireEmission.x));
  EXPECT_FLOAT_EQ(fire.noiseStrength, furnace.fireNoise.x + k * (furnace.fireNoise.y - furnace.fireNoise.x));
  EXPECT_FLOAT_EQ(fire.gravityModifier, furnace.fireGravity.x + k * (furnace.fireGravity.y - furnace.fireGravity.x));
  EXPECT_FLOAT_EQ(furnace.ParticleEffectTime(), flare * Incinerator::kFlareDecay);

  // One frame after the burn was already stepped above, so this brings the total to half a second.
  level.Step(level.Frames(0.5) - 1);
  // The light follows the boost up, well over its rest.
  EXPECT_GT(light.intensity, 3.0f * furnace.FurnaceBaseIntensity());
  // Dividing by the decay undoes the latest step and recovers the flare the settings were computed
  // from: 0.45 left after a decay of 0.9 means 0.5 was applied.
  const float later = furnace.ParticleEffectTime() / Incinerator::kFlareDecay;
  EXPECT_NEAR(fire.emissionRateMultiplier,
              furnace.fireEmission.x + later * (furnace.fireEmission.y - furnace.fireEmission.x), 1e-3f);
  EXPECT_LT(fire.emissionRateMultiplier, furnace.fireEmission.y);

  // Long after, the flare has died away and the settings stay as last set, just over rest.
  level.Step(level.Frames(10.0));
  EXPECT_LT(furnace.ParticleEffectTime(), Incinerator::kFlareEnd);
  // The last flare to be applied decayed to below kFlareEnd, so it was itself below kFlareEnd /
  // kFlareDecay. With an end of 0.01 and a decay of 0.9 that is about 0.011, which caps how far
  // over rest the emission can settle.
  const float last = Incinerator::kFlareEnd / Incinerator::kFlareDecay;
  EXPECT_GT(fire.emissionRateMultiplier, furnace.fireEmission.x);
  EXPECT_LE(fire.emissionRateMultiplier, furnace.fireEmission.x + last * (furnace.fireEmission.y - furnace.fireEmission.x));
  const float settled = fire.emissionRateMultiplier;
  level.Step(level.Frames(1.0));
  // Exact equality over another second shows that the settings are no longer being written, not
  // merely changing slowly.
  EXPECT_EQ(fire.emissionRateMultiplier, settled);
  EXPECT_LE(furnace.FurnaceIntensity(), 1.0f);
}

TEST(CrematoriumContentTest, TheCoffinsStandInTheirRowAndTheIncineratorHasItsLightFireLidsAndTarget) {
  CrematoriumLevel level;
  ASSERT_TRUE(level.Start());
  const auto data = LoadScene();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(level.coffins.size(), data->coffins.size());
  // Vector equality also fixes the order, which other tests rely on when they pair coffins with
  // scene positions by index.
  EXPECT_EQ(level.handler->DefaultPositions(), data->coffins);
  // The count is asked of the class, not of this level, so a coffin beyond those in the scene data
  // would show up here.
  EXPECT_EQ(CombustibleCoffin::Existing(), data->coffins.size());
  for (CombustibleCoffin* coffin : level.coffins) {
    ASSERT_NE(coffin, nullptr);
    // Unset, the anchor is the inner container, which holds the body.
    ASSERT_NE(coffin->Anchor(), nullptr);
    EXPECT_EQ(coffin->Anchor()->gameObject().name(), CombustibleCoffin::kInnerContainer);
    // The rigidbody sits on the same container as the anchor, so the body that physics moves is
    // the one that is carried and thrown.
    EXPECT_EQ(coffin->rb->transform().gameObject().name(), CombustibleCoffin::kInnerContainer);
    EXPECT_TRUE(coffin->Combustible());
    EXPECT_FALSE(coffin->Locked());
    EXPECT_FALSE(coffin->Frozen());
  }
  EXPECT_EQ(level.handler->incineratorAnchor->position(), data->incineratorTarget);
  Incinerator& furnace = *level.handler->incinerator.Get();
  EXPECT_EQ(furnace.lids.size(), 2u);
  EXPECT_NE(furnace.furnaceLights.Get(), nullptr);
  EXPECT_NE(furnace.cinder.Get(), nullptr);
  EXPECT_TRUE(furnace.cinder->isPlaying());
  ASSERT_NE(level.handler->SlideTutorial(), nullptr);
  // The launch tests name this model as the level's coffin template, which needs it registered as
  // a prefab.
  EXPECT_TRUE(engine::PrefabRegistry::Has(CrematoriumCoffinModel));
}

TEST(CrematoriumContentTest, ABrokenLevelOrSceneAssetIsReportedByName) {
  using Content::Testing::BrokenAsset;
  // The edit runs after this helper has returned, so it captures by copy. Only the pointer of
  // `field` is copied, which is why callers pass string literals.
  auto scene = [](const char* field, Json value) {
    return std::pair<std::string, std::function<void(Json&)>>{CrematoriumSceneAsset,
                                                              [field, value](Json& j) { j[field] = value; }};
  };
  // Each case holds a label, the edits by asset, and a fragment that the report must contain. The
  // edits leave the rest of the asset as shipped, so the complaint can be tied to the one broken
  // field.
  const std::vector<BrokenAsset> cases = {
      {"another scene", {{CrematoriumLevelAsset, [](Json& j) { j["scene"] = "Scenes/Nowhere"; }}}, "the crematorium scene"},
      {"a missing coffin template",
       {{CrematoriumLevelAsset, [](Json& j) { j["coffinPrefab"] = "Crematorium/Nowhere"; }}},
       "the coffin template 'Crematorium/Nowhere' is not there"},
      {"no coffins", {scene("coffins", Json::array())}, "no coffin to burn"},
      {"no carry", {scene("dragMultiplier", 0.0)}, "dragMultiplier"},
      {"no reach", {scene("throwRange", Json::array({1.0, 0.0}))}, "throwRange"},
      {"no smoothing", {scene("deltaSmoothing", 0.0)}, "deltaSmoothing"},
      {"no flight", {scene("throwTimeTotal", 0.0)}, "throwTimeTotal"},
      {"a negative light", {scene("furnaceIntensity", -1.0)}, "furnaceIntensity"},
      {"scene data unreadable", {scene("coffins", "two")}, "does not read"},
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(CrematoriumLevelAsset, CheckCrematoriumLevel, cases), "");
}

TEST(CrematoriumContentTest, TheShippedLevelPassesItsCheck) {
  // No session runs here, so the content has to be registered by hand before the check looks at
  // the level.
  engine::Engine engine;
  Content::RegisterContent(engine);
  // Comparing with an empty list, instead of asking whether it is empty, makes a failure print the
  // complaints themselves.
  EXPECT_EQ(CheckCrematoriumLevel(CrematoriumLevelAsset), std::vector<std::string>{});
}

}  // namespace
}  // namespace Corvane::MiniGames::Crematorium
