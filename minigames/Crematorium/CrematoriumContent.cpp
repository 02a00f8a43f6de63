// The crematorium level: its scene (the camera, the floor, the row of coffins, the hold point,
// the incinerator with its light, fire, lids and target, the level canvas and the handler) and
// the template of the coffin model, built from the authored scene data.
#include "minigames/Crematorium/CrematoriumContent.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "minigames/Crematorium/CrematoriumMiniGame.h"
#include "minigames/Crematorium/CrematoriumMiniGameHandler.h"

namespace Corvane::MiniGames::Crematorium {

namespace {

using engine::GameObject;

constexpr glm::vec3 kFloorSize{6.0f, 1.0f, 10.0f};
// Over the game scene's own cameras, whichever was enabled last.
constexpr int kFurnaceCameraPriority = 20;
// The incinerator: a box with a mouth towards the coffins, its lids hinged at the mouth's top
// and bottom, open.
constexpr glm::vec3 kFurnaceSize{1.6f, 1.4f, 2.2f};
// Width, thickness and length from the hinge. Two lengths of 0.7 make up the mouth's height of
// 1.4, so change this together with kFurnaceSize.y, or the shut lids gap or overlap.
constexpr glm::vec3 kLidSize{1.6f, 0.05f, 0.7f};
constexpr float kLidOpenDegrees = 80.0f;
constexpr float kFurnaceLightRange = 6.0f;
// The fire keeps burning; a burn only flares it.
constexpr float kCinderSeconds = 2.0f;
constexpr float kCinderLifetime = 1.0f;
// The flame's colours, from a deep red through orange to a pale yellow.
const engine::Gradient kFlameColor{{{0.0f, engine::Color(0.8f, 0.15f, 0.05f)},
                                    {0.5f, engine::Color(1.0f, 0.5f, 0.1f)},
                                    {1.0f, engine::Color(1.0f, 0.85f, 0.45f)}}};

// Gives the object a visible box, centred on its origin, with a material instance of its own. It
// adds no collider: callers that need one add it themselves, so the two sizes must be kept equal
// there.
void Box(GameObject& object, glm::vec3 size, const std::string& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  renderer.localBounds = {glm::vec3(0.0f), size};
}

// The coffin's root stands where it is placed; its body is the inner container, which is moved.
void BuildCoffin(GameObject& root, float throwTimeTotal, bool startFrozen) {
  auto& inner = GameObject::CreateChild(CombustibleCoffin::kInnerContainer, root);
  // Half the height, 0.175, up from the root, so that the root's position is the bottom's centre,
  // as the scene data gives it.
  inner.transform().SetLocalPosition({0.0f, kCoffinSize.y / 2, 0.0f});
  auto& shape = inner.AddComponent<engine::BoxCollider>();
  shape.size = kCoffinSize;
  Box(inner, kCoffinSize, "CrematoriumCoffin");
  auto& body = inner.AddComponent<engine::Rigidbody>();
  body.mass = kCoffinMass;
  body.angularDrag = 0.5f;
  // The component sits on the root while the collider and body sit on the child, so a ray that
  // hits the collider must look up through the parents to find the coffin, as PickCoffin does.
  auto& coffin = root.AddComponent<CombustibleCoffin>();
  coffin.rb = engine::Ref<engine::Rigidbody>(body);
  coffin.collider = engine::Ref<engine::Collider>(shape);
  coffin.throwTimeTotal = throwTimeTotal;
  coffin.startFrozen = startFrozen;
}

// Builds the furnace around a local origin at the mouth's bottom centre, its depth running along
// positive z. The light and the fire are made before the Incinerator component, which needs
// references to both, and the returned component is what the handler burns coffins with.
Incinerator& BuildIncinerator(GameObject& root, const CrematoriumSceneData& data) {
  auto& furnace = GameObject::CreateChild("Incinerator", root);
  furnace.transform().SetPosition(data.incinerator);
  const float back = kFurnaceSize.z;
  for (int side = -1; side <= 1; side += 2) {
    auto& wall = GameObject::CreateChild(side < 0 ? "WallLeft" : "WallRight", furnace);
    wall.transform().SetLocalPosition({side * kFurnaceSize.x / 2, kFurnaceSize.y / 2, back / 2});
    wall.AddComponent<engine::BoxCollider>().size = {0.1f, kFurnaceSize.y, back};
    Box(wall, {0.1f, kFurnaceSize.y, back}, "Incinerator");
  }
  auto& hearth = GameObject::CreateChild("Hearth", furnace);
  hearth.transform().SetLocalPosition({0.0f, 0.0f, back / 2});
  hearth.AddComponent<engine::BoxCollider>().size = {kFurnaceSize.x, 0.1f, back};
  Box(hearth, {kFurnaceSize.x, 0.1f, back}, "IncineratorHearth");

  auto& lightObject = GameObject::CreateChild("FurnaceLight", furnace);
  lightObject.transform().SetLocalPosition({0.0f, kFurnaceSize.y / 2, back / 2});
  auto& light = lightObject.AddComponent<engine::Light>([&](engine::Light& l) {
    l.type = engine::LightType::Point;
    // This authored value becomes the base of the flicker, because Incinerator::Awake copies it
    // from the light; Update then overwrites the light's intensity each frame.
    l.intensity = data.furnaceIntensity;
    l.range = kFurnaceLightRange;
    l.color = kFlameColor.Evaluate(0.5f);
  });
  auto& fireObject = GameObject::CreateChild("Cinder", furnace);
  fireObject.transform().SetLocalPosition({0.0f, 0.1f, back / 2});
  auto& fire = fireObject.AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
    p.playOnAwake = true;
    p.loop = true;
    p.duration = kCinderSeconds;
    p.startLifetime = kCinderLifetime;
  });
  // A lid at the mouth's top and one at its bottom, turned open; shut they meet across it.
  std::vector<engine::Ref<IncineratorLid>> lids;
  for (int side = -1; side <= 1; side += 2) {
    auto& hinge = GameObject::CreateChild(side < 0 ? "LidLow" : "LidHigh", furnace);
    hinge.transform().SetLocalPosition({0.0f, side < 0 ? 0.0f : kFurnaceSize.y, 0.0f});
    // The low lid (side -1) turns by +80 degrees and the high one by -80, so they open as mirror
    // images. A lid shuts to the angles in its target, left here at the default of zero.
    hinge.transform().SetLocalEulerAngles({-side * kLidOpenDegrees, 0.0f, 0.0f});
    auto& board = GameObject::CreateChild("Board", hinge);
    // The board reaches from its hinge by its own length, so its centre is 0.35 up from the low
    // hinge or 0.35 down from the high one. With both hinges at zero the boards cover heights 0 to
    // 0.7 and 0.7 to 1.4.
    board.transform().SetLocalPosition({0.0f, -side * kLidSize.z / 2, 0.0f});
    // Length and thickness swap places, since the unturned board stands upright, with its 0.7
    // along y.
    Box(board, {kLidSize.x, kLidSize.z, kLidSize.y}, "IncineratorLid");
    auto& lid = hinge.AddComponent<IncineratorLid>();
    lid.lidTransform = engine::Ref<engine::Transform>(hinge.transform());
    lids.emplace_back(lid);
  }
  // Its light's rest is read as it wakes.
  auto& incinerator = furnace.AddComponent<Incinerator>([&](Incinerator& i) {
    i.furnaceLights = engine::Ref<engine::Light>(light);
    i.cinder = engine::Ref<engine::ParticleSystem>(fire);
    i.flameColor = kFlameColor;
    i.lids = lids;
  });
  return incinerator;
}

void BuildCrematoriumScene() {
  auto data = LoadScene();
  if (!data) throw std::invalid_argument(std::string("no scene data '") + CrematoriumSceneAsset + "'");
  auto& root = GameObject::Create("Crematorium");

  auto& floor = GameObject::CreateChild("Floor", root);
  // Half its thickness down puts the floor's top at height 0. Along z it is centred midway between
  // the origin and the mouth: for a mouth at z 4 the floor runs from -3 to 7.
  floor.transform().SetPosition({0.0f, -kFloorSize.y / 2, data->incinerator.z / 2});
  floor.AddComponent<engine::BoxCollider>().size = kFloorSize;
  Box(floor, kFloorSize, "CrematoriumFloor");

  auto& look = GameObject::CreateChild("CameraLook", root);
  look.transform().SetPosition(data->cameraLook);
  auto& view = GameObject::CreateChild("FurnaceCamera", root);
  view.transform().SetPosition(data->camera);
  auto& camera = view.AddComponent<engine::VirtualCamera>();
  camera.lookAt = engine::Ref<engine::Transform>(look.transform());
  camera.priority = kFurnaceCameraPriority;

  auto& hold = GameObject::CreateChild("StartingPoint", root);
  hold.transform().SetPosition(data->holdPoint);
  Incinerator& incinerator = BuildIncinerator(root, *data);
  auto& target = GameObject::CreateChild("IncineratorAnchor", root);
  target.transform().SetPosition(data->incineratorTarget);

  auto& canvasObject = GameObject::CreateChild("CrematoriumCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCrematoriumCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();

  std::vector<engine::Ref<CombustibleCoffin>> coffins;
  // The data's order becomes the row's order: Init takes the front entry as the first coffin to be
  // picked.
  for (std::size_t i = 0; i < data->coffins.size(); ++i) {
    auto& coffin = GameObject::CreateChild("Coffin" + std::to_string(i), root);
    coffin.transform().SetPosition(data->coffins[i]);
    BuildCoffin(coffin, data->throwTimeTotal, data->startFrozen);
    // The dereference relies on BuildCoffin adding the component to the root it is given.
    coffins.emplace_back(*coffin.GetComponent<CombustibleCoffin>());
  }

  // Init records the coffins' positions and subscribes to their burns, so the references below
  // have to be set before it runs.
  auto& handler = root.AddComponent<CrematoriumMiniGameHandler>();
  handler.incinerator = engine::Ref<Incinerator>(incinerator);
  handler.coffins = coffins;
  handler.startingPoint = engine::Ref<engine::Transform>(hold.transform());
  handler.incineratorAnchor = engine::Ref<engine::Transform>(target.transform());
  handler.dragMultiplier = data->dragMultiplier;
  handler.speedCutoff = data->speedCutoff;
  handler.divergenceCutoff = data->divergenceCutoff;
  handler.throwRange = data->throwRange;
  handler.deltaSmoothing = data->deltaSmoothing;
}

}  // namespace

std::shared_ptr<CrematoriumSceneData> LoadScene() {
  return engine::Resources::Load<CrematoriumSceneData>(CrematoriumSceneAsset);
}

void RegisterCrematoriumContent() {
  engine::SceneManager::AddScene(CrematoriumScenePath, [](engine::Scene) { BuildCrematoriumScene(); });
  engine::PrefabRegistry::Register(CrematoriumCoffinModel, [](GameObject& root) {
    const auto data = LoadScene();
    // With no scene data the template falls back to a throw time of 1, where building the scene
    // would throw. It does not start frozen, since ReplaceCoffins freezes the new coffin itself
    // when that is wanted.
    BuildCoffin(root, data ? data->throwTimeTotal : 1.0f, false);
  });
}

// The reports are the texts CheckLevelCompletion builds, and they suit a level of two coffins:
// changing the report's wording or the number of coffins means changing the scripts too.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<CrematoriumMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = CrematoriumLevelAsset,
      .registerContent = RegisterCrematoriumContent,
      .checkLevel = CheckCrematoriumLevel,
      .scripts = {{.file = "CrematoriumWin.touch",
                   .result = "won",
                   .reports = {"coffin burnt 1 of 2", "coffin burnt 2 of 2"}},
                  {.file = "CrematoriumUnfinished.touch", .result = "unfinished", .reports = {"coffin burnt 1 of 2"}}},
  });
}

}  // namespace Corvane::MiniGames::Crematorium
