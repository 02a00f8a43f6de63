// Materials as property bags, the per-renderer material list (shared versus own instances,
// copies of objects, slots out of range) and the tweens of materials and lights.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

// The frame arithmetic is done in whole microseconds so that it rounds as the engine does; seconds
// in floating point could put the last frame one off.
constexpr std::int64_t kDtUs = 16'667;  // kDefaultDelta in whole microseconds, as Step rounds it

// The frame at whose Tweens stage a tween of that length made between frames ends.
constexpr int FinishFrame(std::int64_t durationUs) { return static_cast<int>((durationUs + kDtUs - 1) / kDtUs); }

// Red far above 1, so any clamping to the usual 0 to 1 range would show.
const Color kHdrRed{255, 0, 0, 1};

TEST(Material, PropertiesKeepTheirKindAndHdrValuesAndReadDefaultsOtherwise) {
  Material m("Lamp");
  const int progress = Shader::PropertyToID("progress");
  EXPECT_EQ(progress, Shader::PropertyToID("progress")) << "an id is resolved once and stays";
  EXPECT_EQ(Shader::PropertyName(progress), "progress");
  EXPECT_NE(progress, Shader::PropertyToID("_EmissionColor"));

  m.SetColor("_EmissionColor", kHdrRed);
  // Written by id here and read back by name below, which shows that both lead to the same slot.
  m.SetFloat(progress, 0.5f);
  m.SetVector("_Wobble", {1, 2, 3, 4});
  m.SetTexture("_BaseMap", Texture2D{"bruise", 64, 32});

  EXPECT_EQ(m.GetColor(Shader::PropertyToID("_EmissionColor")), kHdrRed) << "HDR colours are never clamped";
  EXPECT_EQ(m.GetFloat("progress"), 0.5f) << "by name and by id reach one property";
  EXPECT_EQ(m.GetVector("_Wobble"), glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(m.mainTexture(), (Texture2D{"bruise", 64, 32}));

  // Unset, or set with another kind: the kind's default.
  EXPECT_FALSE(m.HasProperty("_RevealOverride"));
  EXPECT_EQ(m.GetFloat("_RevealOverride"), 0.0f);
  // "progress" holds a float and "_EmissionColor" a colour. A read of another kind gives that
  // kind's default and converts nothing.
  EXPECT_EQ(m.GetColor("progress"), Color::Clear());
  EXPECT_EQ(m.GetVector("_EmissionColor"), glm::vec4(0.0f));
  EXPECT_TRUE(m.GetTexture("_AlbedoMap").IsNone());
  EXPECT_EQ(m.color(), Color::White()) << "the main colour reads white until set";

  // A name holds one value of one kind at a time, so storing a float drops the colour.
  m.SetFloat("_EmissionColor", 2.0f);
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Clear()) << "setting another kind replaces the value";
  EXPECT_EQ(m.GetFloat("_EmissionColor"), 2.0f);
}

TEST(Material, KeywordsTurnOnOnceAndOff) {
  Material m;
  EXPECT_FALSE(m.IsKeywordEnabled(Material::kEmissionKeyword));
  m.EnableKeyword("_EMISSION");
  // Enabling twice is not counted: the keyword is listed once, and a single disable below turns it
  // off.
  m.EnableKeyword("_EMISSION");
  m.EnableKeyword("LOCALFOG_ON");
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"_EMISSION", "LOCALFOG_ON"}));
  m.DisableKeyword("_EMISSION");
  // Disabling a keyword that is not on changes nothing.
  m.DisableKeyword("NEVER_ON");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"LOCALFOG_ON"}));
}

TEST(RendererMaterials, AnOwnInstanceLeavesTheSharedMaterialAndOtherRenderersAlone) {
  Engine engine;
  auto shared = std::make_shared<Material>("Mark");
  shared->SetFloat("_RevealOverride", 0.0f);
  auto& a = GameObject::Create("A").AddComponent<MeshRenderer>();
  auto& b = GameObject::Create("B").AddComponent<MeshRenderer>();
  EXPECT_EQ(a.material(), nullptr) << "no material until one is given";
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  // The first material() call clones the shared material and puts the clone in the slot, so
  // sharedMaterial() returns the clone from then on. Code that wants to leave the slot shared must
  // read sharedMaterial() instead.
  Material* own = a.material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(own->name(), "Mark");
  EXPECT_EQ(a.material(), own) << "the instance is made once and stays in the slot";
  EXPECT_EQ(a.sharedMaterial().get(), own);
  own->SetFloat("_RevealOverride", 1.0f);
  own->EnableKeyword("_EMISSION");
  EXPECT_EQ(shared->GetFloat("_RevealOverride"), 0.0f);
  EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(b.sharedMaterial(), shared);

  // A copy of the object shares the shared materials and copies the own ones.
  auto lamp = std::make_shared<Material>("LampGlass");
  // Builds a mixed list: slot 0 is the instance this renderer owns and slot 1 a shared material.
  // Handing the own instance back through SetMaterials does not make it shared, as the copy below
  // gets its own clone of it.
  a.SetMaterials({a.sharedMaterial(), lamp});
  auto* copy = Instantiate(a.gameObject())->GetComponent<MeshRenderer>();
  ASSERT_EQ(copy->materialCount(), 2);
  EXPECT_EQ(copy->sharedMaterials()[1], lamp);
  Material* copied = copy->sharedMaterials()[0].get();
  EXPECT_NE(copied, own);
  EXPECT_EQ(copied->GetFloat("_RevealOverride"), 1.0f);
  EXPECT_EQ(copy->material(0), copied) << "the copy already owns its instance";
  // Changes the copy's instance and reads the original's, which must keep the 1.0 set earlier.
  copied->SetFloat("_RevealOverride", 0.25f);
  EXPECT_EQ(own->GetFloat("_RevealOverride"), 1.0f);
}

TEST(RendererMaterials, ListsAreReplacedWholeAndSlotsOutOfRangeAreLoggedNotUsed) {
  Engine engine;
  testing::LogRecorder log(engine);
  auto& r = GameObject::Create("Head").AddComponent<MeshRenderer>();
  auto skin = std::make_shared<Material>("Skin");
  auto glow = std::make_shared<Material>("Glow");
  auto lie = std::make_shared<Material>("Lie");
  r.SetMaterials({skin, glow});
  // Reads slot 0 out and writes it back with a new second entry. The whole list is replaced, so
  // glow drops out of it.
  r.SetMaterials({r.GetSharedMaterial(0), lie});
  ASSERT_EQ(r.materialCount(), 2);
  EXPECT_EQ(r.sharedMaterials()[0], skin);
  EXPECT_EQ(r.sharedMaterials()[1], lie) << "set as given: still the shared one";

  // Unlike sharedMaterials(), this call makes an own instance for each slot, so neither entry is
  // the shared pointer any more.
  const auto& all = r.materials();
  EXPECT_NE(all[0], skin);
  EXPECT_NE(all[1], lie);
  EXPECT_EQ(all[1]->name(), "Lie");
  EXPECT_EQ(log.CountErrors(), 0u);

  // The valid slots are 0 and 1, and these are the nearest indices outside them. Two reads and one
  // write per index log one error each, giving the six counted at the end.
  for (int bad : {-1, 2}) {
    EXPECT_EQ(r.material(bad), nullptr);
    EXPECT_EQ(r.GetSharedMaterial(bad), nullptr);
    r.SetMaterial(bad, glow);
    EXPECT_TRUE(log.Contains("the renderer on 'Head' has no material " + std::to_string(bad) + " (it has 2)."));
  }
  EXPECT_EQ(r.materialCount(), 2);
  EXPECT_EQ(log.CountErrors(), 6u);
}

TEST(MaterialTweens, AColourTweenLandsExactlyOnItsEndAtTheFrameItsDurationIsUp) {
  Engine engine;
  Material lamp("LieLamp");
  lamp.SetColor(Material::kEmissionColor, Color::White());
  constexpr float kSeconds = 0.2f;
  constexpr std::int64_t kDurationUs = 200'000;
  Tween tween = Tweens::Color(lamp, kHdrRed, Material::kEmissionColor, kSeconds);
  int completedAt = -1;
  tween.OnComplete([&] { completedAt = static_cast<int>(Time::frameCount()); });

  // 200,000 us needs 12 frames of 16,667 us (200,004), and FinishFrame gives (200,000 + 16,666) /
  // 16,667 = 12. After 11 frames, 183,337 us have passed and the colour is still on its way.
  engine.RunFrames(FinishFrame(kDurationUs) - 1, kDefaultDelta);
  const Color before = lamp.GetColor(Material::kEmissionColor);
  EXPECT_GT(before.r, 1.0f);
  EXPECT_LT(before.r, 255.0f);
  engine.Step(kDefaultDelta);
  // The number of frames equals the absolute frame count because the tween is made before the
  // engine's first step.
  EXPECT_EQ(completedAt, FinishFrame(kDurationUs));
  EXPECT_EQ(lamp.GetColor(Material::kEmissionColor), kHdrRed);
}

TEST(MaterialTweens, ZeroLengthTweensLandAtTheNextTweenStageAndKillByMaterialStopsThem) {
  Engine engine;
  Material head("Head");
  const int emission = Shader::PropertyToID(Material::kEmissionColor);
  Tweens::Color(head, Color{255, 255, 255, 1}, emission, 0.0f);
  EXPECT_FALSE(head.HasProperty(emission)) << "nothing lands before a tween stage";
  engine.Step(kDefaultDelta);
  EXPECT_EQ(head.GetColor(emission), (Color{255, 255, 255, 1}));

  Tweens::Float(head, 1.0f, "progress", 1.0f);
  // Without a property argument the main colour is tweened, so the material now carries two tweens
  // and Kill reports 2.
  Tweens::Color(head, Color::Black(), 1.0f);
  engine.RunFrames(3, kDefaultDelta);
  EXPECT_TRUE(Tweens::IsTweening(head));
  // Saved partway through. Kill leaves the value where it stands, neither finishing the tween nor
  // going back to the start.
  const float progress = head.GetFloat("progress");
  EXPECT_EQ(Tweens::Kill(head), 2);
  engine.RunFrames(3, kDefaultDelta);
  EXPECT_EQ(head.GetFloat("progress"), progress);
}

TEST(MaterialTweens, ATweenEndsSilentlyWithItsMaterialOrTheRendererOwningIt) {
  Engine engine;
  // Held by a shared_ptr so that the test can end the material's life while the tween still runs.
  auto loose = std::make_shared<Material>("Loose");
  Tween ofLoose = Tweens::Float(*loose, 1.0f, "progress", 1.0f);
  engine.Step(kDefaultDelta);
  loose.reset();  // a tween must never touch a material that is gone
  engine.RunFrames(2, kDefaultDelta);
  EXPECT_FALSE(ofLoose.IsActive());

  auto& ring = GameObject::Create("Ring");
  auto& r = ring.AddComponent<MeshRenderer>();
  r.SetSharedMaterial(std::make_shared<Material>("RingMat"));
  Material* own = r.material();
  // This extra owner keeps the material alive past its renderer. The tween must therefore end
  // because the renderer is gone, not because the material is, and the value can still be read
  // afterwards.
  std::shared_ptr<Material> held = r.sharedMaterial();  // game code may keep its instance alive
  ASSERT_EQ(held.get(), own);
  Tween ofOwn = Tweens::Float(*own, 1.0f, "progress", 1.0f);
  engine.RunFrames(2, kDefaultDelta);
  EXPECT_GT(held->GetFloat("progress"), 0.0f);
  Destroy(ring);
  engine.Step(kDefaultDelta);  // the tween stage comes before the destroy stage
  // Read after the step, since the tween may move the value once more in the frame that destroys
  // the ring. From here on it must stand still.
  const float progress = held->GetFloat("progress");
  engine.RunFrames(3, kDefaultDelta);
  EXPECT_FALSE(ofOwn.IsActive());
  EXPECT_EQ(held->GetFloat("progress"), progress);
}

TEST(LightTweens, IntensityLandsExactlyAndEndsWithTheLight) {
  Engine engine;
  auto& room = GameObject::Create("Room").AddComponent<Light>();
  EXPECT_EQ(room.intensity, 1.0f);
  room.intensity = 2.0f;
  constexpr std::int64_t kDurationUs = 1'000'000;
  Tweens::Intensity(room, 0.5f, 1.0f);
  // One second needs 60 frames of 16,667 us (1,000,020), so 59 frames stop just short of the end.
  engine.RunFrames(FinishFrame(kDurationUs) - 1, kDefaultDelta);
  EXPECT_GT(room.intensity, 0.5f);
  engine.Step(kDefaultDelta);
  EXPECT_EQ(room.intensity, 0.5f);

  Tween again = Tweens::Intensity(room, 2.0f, 1.0f);
  engine.Step(kDefaultDelta);
  Destroy(room.gameObject());
  // After this the light is gone and room dangles, so only the tween handle is checked.
  engine.RunFrames(2, kDefaultDelta);
  EXPECT_FALSE(again.IsActive());
}

TEST(GlobalShaderState, KeywordsAndVectorsAreTheEnginesOwn) {
  {
    // The inner scope destroys this engine before the next one is built, so that state left behind
    // by the first would show up in the second.
    Engine engine;
    Shader::EnableKeyword("LOCALFOG_ON");
    Shader::EnableKeyword("LOCALFOG_ENABLED");
    Shader::EnableKeyword("LOCALFOG_ON");
    // Keywords are listed in the order first enabled, and the repeated LOCALFOG_ON adds no second
    // entry.
    EXPECT_EQ(Shader::EnabledGlobalKeywords(), (std::vector<std::string>{"LOCALFOG_ON", "LOCALFOG_ENABLED"}));
    Shader::DisableKeyword("LOCALFOG_ON");
    EXPECT_FALSE(Shader::IsKeywordEnabled("LOCALFOG_ON"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("LOCALFOG_ENABLED"));
    Shader::SetGlobalVector("_LocalFogParams", {1, 2, 3, 4});
    EXPECT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_LocalFogParams")), glm::vec4(1, 2, 3, 4));
  }
  Engine next;
  EXPECT_TRUE(Shader::EnabledGlobalKeywords().empty());
  EXPECT_EQ(Shader::GetGlobalVector("_LocalFogParams"), glm::vec4(0.0f));
}

}  // namespace
}  // namespace engine
