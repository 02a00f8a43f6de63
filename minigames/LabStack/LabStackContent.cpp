// The test-tube level: its registration, its scene (the handler, the finger picker, the fridge,
// its cameras and display, the resting places) and the racks' and tubes' prefabs.
#include "minigames/LabStack/LabStackContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/input/WorldDrag.h"
#include "engine/input/SelectByFinger.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UiObject.h"
#include "minigames/LabStack/LabStackMiniGameHandler.h"
#include "minigames/LabStack/LabStackRacks.h"
#include "template/ui/shaders/Wobble.h"

namespace Corvane::MiniGames::LabStack {

namespace {

using engine::GameObject;

constexpr int kCanvasOrder = 8;
constexpr glm::vec2 kDegreeAt{330.0f, 620.0f};
constexpr glm::vec2 kDegreeSize{400.0f, 120.0f};
constexpr float kDegreeTextSize = 72.0f;
// The overview looks at the fridge from the front; the fridge cameras down onto the racks.
constexpr glm::vec3 kOverviewAt{0.0f, 1.5f, -2.6f};
constexpr glm::vec3 kOverviewLook{10.0f, 0.0f, 0.0f};
constexpr glm::vec3 kFridgeCamAt{0.0f, 1.6f, -0.35f};
constexpr glm::vec3 kFridgeCamLook{50.0f, 0.0f, 0.0f};
constexpr int kOverviewPriority = 10;
// Above the overview's priority. Both fridge cameras start inactive, which leaves the overview as
// this scene's only active camera at the start.
constexpr int kFridgeCamPriority = 20;
// The door swings open this far about y, and the closing turns it back.
constexpr float kDoorOpenDegrees = -130.0f;
constexpr float kDoorOpenSeconds = 0.8f;
// The door's hinge, panel and height are all worked out from this size, so the door keeps fitting
// when it changes.
constexpr glm::vec3 kFridgeBody{0.5f, 0.6f, 0.6f};
constexpr glm::vec3 kRackBox{0.34f, 0.03f, 0.05f};
// The rack's shape is centred this far to the right of its root: with a width of 0.34 it reaches
// from −0.04 to 0.30, so the root lies near the left end.
constexpr float kRackLeft = 0.13f;

// Gives the object a renderer with its own new material and bounds set by hand, in the object's
// local space. The caller gets the renderer back to hand it on to other components.
engine::MeshRenderer& Shape(GameObject& object, const std::string& material, glm::vec3 center, glm::vec3 size) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  renderer.localBounds = engine::Bounds{center, size};
  return renderer;
}

engine::VirtualCamera& Camera(GameObject& object, glm::vec3 at, glm::vec3 look, int priority) {
  object.transform().SetPosition(at);
  object.transform().SetEulerAngles(look);
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.priority = priority;
  return camera;
}

std::vector<engine::Ref<engine::Transform>> RestingPlaces(GameObject& root, const std::string& name, int count) {
  std::vector<engine::Ref<engine::Transform>> places;
  // Centres the row on x = 0: five places run from −2 to 2 spacings, four from −1.5 to 1.5. The
  // places are returned from left to right.
  const float left = -0.5f * kLabStackRestSpacing * static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) {
    auto& place = GameObject::CreateChild(name + std::to_string(i + 1), root);
    place.transform().SetPosition({left + kLabStackRestSpacing * static_cast<float>(i), kLabStackRestY, kLabStackRestZ});
    places.emplace_back(place.transform());
  }
  return places;
}

// Builds everything under one root and adds the handler at the end, once the parts it refers to
// exist. The two layouts share the fridge and the display but have their own camera, resting
// places and fridge position.
void BuildLabStackScene() {
  auto& root = GameObject::Create("LabStack");
  root.AddComponent<engine::SelectByFinger>();
  Camera(GameObject::CreateChild("OverviewCamera", root), kOverviewAt, kOverviewLook, kOverviewPriority);
  auto& fiveCam = GameObject::CreateChild("FiveRackCamera", root);
  auto& fourCam = GameObject::CreateChild("FourRackCamera", root);
  auto& fiveCamera = Camera(fiveCam, kFridgeCamAt, kFridgeCamLook, kFridgeCamPriority);
  auto& fourCamera = Camera(fourCam, kFridgeCamAt, kFridgeCamLook, kFridgeCamPriority);
  fiveCam.SetActive(false);
  fourCam.SetActive(false);

  auto& fridge = GameObject::CreateChild("Fridge", root);
  // The shift in x equals the rack shape's offset from its root, so the fridge is centred on a
  // rack standing unturned at kLabStackFridgeAt.
  fridge.transform().SetPosition(kLabStackFridgeAt + glm::vec3(kRackLeft, 0.0f, 2.1f));
  Shape(fridge, "FridgeBody", glm::vec3(0.0f), kFridgeBody);
  auto& door = GameObject::CreateChild("Door", fridge);
  // The door's origin is the left front edge of the body, at x = −0.25 and z = −0.3. Its shape is
  // drawn half a width to the right, so it covers the front and a turn about y swings it on that
  // edge like a hinge.
  door.transform().SetLocalPosition({-0.5f * kFridgeBody.x, 0.0f, -0.5f * kFridgeBody.z});
  Shape(door, "FridgeDoor", {0.5f * kFridgeBody.x, 0.0f, 0.0f}, {kFridgeBody.x, kFridgeBody.y, 0.02f});
  auto& open = door.AddComponent<engine::TweenAnimation>();
  open.kind = engine::TweenAnimation::Kind::LocalRotate;
  open.to = {0.0f, kDoorOpenDegrees, 0.0f};
  open.duration = kDoorOpenSeconds;
  // The door must stay shut until the handler, which gets this animation below, starts it.
  open.autoPlay = false;

  auto fivePlaces = RestingPlaces(root, "FiveRest", 5);
  auto fourPlaces = RestingPlaces(root, "FourRest", 4);
  auto& fiveIn = GameObject::CreateChild("FiveRackFridgePos", root);
  auto& fourIn = GameObject::CreateChild("FourRackFridgePos", root);
  // Both layouts use the same spot; there are two objects because the handler has a reference for
  // each.
  fiveIn.transform().SetPosition(kLabStackFridgeAt);
  fourIn.transform().SetPosition(kLabStackFridgeAt);

  const engine::UiObject canvas("LabStackCanvas", root);
  canvas.object().AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvas.object().AddComponent<engine::GraphicRaycaster>();
  auto& degree = engine::UiObject("Degree", canvas).At(kDegreeAt).Size(kDegreeSize).AddText("-8", kDegreeTextSize).Get<engine::Text>();
  // The canvas has a raycaster, and the display is only to be read, so it must not take touches
  // meant for the tubes.
  degree.raycastTarget = false;

  // Last, so everything it reaches is in place when it registers as it is enabled.
  auto& handler = root.AddComponent<LabStackMiniGameHandler>();
  handler.fiveRackPositions = std::move(fivePlaces);
  handler.fourRackPositions = std::move(fourPlaces);
  handler.fiveRackFrigdePos = engine::Ref<engine::Transform>(fiveIn.transform());
  handler.fourRackFrigdePos = engine::Ref<engine::Transform>(fourIn.transform());
  handler.fridgeDegree = engine::Ref<engine::Text>(degree);
  // The order matters: five first, then four, the same as the enum's values 0 and 1.
  // CheckLabStackScene asks for at least these two.
  handler.fridgeCams = {engine::Ref<engine::VirtualCamera>(fiveCamera), engine::Ref<engine::VirtualCamera>(fourCamera)};
  handler.moveZAmount = kLabStackMoveZ;
  // This is the door, not the fridge's body: the part that turns about its hinge.
  handler.fridge = engine::Ref<engine::Transform>(door.transform());
  handler.fridgeAnimation = {engine::Ref<engine::TweenAnimation>(open)};
}

void Particle(GameObject& parent, const std::string& name) {
  auto& particle = GameObject::CreateChild(name, parent).AddComponent<engine::ParticleSystem>();
  // Neither starting by itself nor looping, the effect runs once each time other code plays it.
  particle.playOnAwake = false;
  particle.loop = false;
}

// The tube's origin is at its bottom: the glass is centred at half its height, so it stands on the
// root. The liquid is a child with its own renderer, so it can be changed without touching the
// glass.
void BuildTube(GameObject& root) {
  Shape(root, "Glass", {0.0f, 0.5f * kLabStackTubeHeight, 0.0f}, {0.02f, kLabStackTubeHeight, 0.02f});
  auto& liquid = GameObject::CreateChild("Liquid", root);
  // A centre at 0.3 and a height of 0.6 of the tube make the liquid reach from the bottom to 60%
  // of the glass.
  auto& renderer = Shape(liquid, "Liquid", {0.0f, 0.3f * kLabStackTubeHeight, 0.0f}, {0.016f, 0.6f * kLabStackTubeHeight, 0.016f});
  auto& wobble = liquid.AddComponent<Wobble>();
  wobble.renderer = engine::Ref<engine::Renderer>(renderer);
  auto& handler = root.AddComponent<LiquidHandler>();
  // The wobble and the liquid handler are given the same renderer, so both act on this one liquid.
  handler.meshRenderer = engine::Ref<engine::Renderer>(renderer);
  handler.wobble = engine::Ref<Wobble>(wobble);
  Particle(root, "FitParticle");
}

void BuildGap(GameObject& root) {
  auto& box = root.AddComponent<engine::BoxCollider>();
  // A trigger reports a tube entering the gap without pushing it away; CheckRackRow refuses a gap
  // whose collider is not one.
  box.isTrigger = true;
  // Half the box's height puts its lower face at the root, as with the tube that is to stand
  // there.
  box.center = {0.0f, 0.5f * kLabStackGapBox.y, 0.0f};
  box.size = kLabStackGapBox;
  root.AddComponent<EmptyTubeColliderChecker>();
  Particle(root, "PlaceParticle");
}

// Holds only the wood and the rack component; the tubes and the gap come from prefabs named in the
// rack's tube asset.
void BuildRack(GameObject& root) {
  Shape(root, "RackWood", {kRackLeft, 0.0f, 0.0f}, kRackBox);
  root.AddComponent<Rack>();
}

void BuildLooseTube(GameObject& root, const std::string& asset) {
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.center = {0.0f, 0.5f * kLabStackTubeBox.y, 0.0f};
  box.size = kLabStackTubeBox;
  auto& body = root.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the tube stays where the drag or a tween puts it instead of
  // falling.
  body.SetKinematic(true);
  body.useGravity = false;
  root.AddComponent<engine::SelectableObject>().deselectOnUp = true;
  root.AddComponent<engine::WorldDrag>();
  // Only the asset's name is stored here. CheckRackRow loads the asset by this name to find the
  // tube prefab to show.
  root.AddComponent<PlayableTube>().scriptable = asset;
}

// Registers builders under their names; the scene's objects are made when its builder runs. This
// has to come before the level check, which looks the prefabs up in the registry.
void RegisterContent() {
  engine::SceneManager::AddScene(LabStackScenePath, [](engine::Scene) { BuildLabStackScene(); });
  engine::PrefabRegistry::Register(LabStackGeneratorPrefab, [](GameObject& root) {
    root.AddComponent<RackTubesGenerator>().rackScriptables = "LabStack/Racks";
  });
  engine::PrefabRegistry::Register(LabStackTubePrefab, BuildTube);
  engine::PrefabRegistry::Register(LabStackGapPrefab, BuildGap);
  // Counts from 1 up to and including the limit, as the prefab names end in these numbers. All
  // racks share one builder, and what sets them apart comes from the assets.
  for (int i = 1; i <= kLabStackMaxRacks; ++i) {
    engine::PrefabRegistry::Register(std::string(LabStackRackPrefix) + std::to_string(i), BuildRack);
    const std::string loose = std::string(LabStackLoosePrefix) + std::to_string(i);
    // The name is captured by value, because the builder runs long after this turn of the loop has
    // ended. It serves both as the prefab's name and as the name of its asset.
    engine::PrefabRegistry::Register(loose, [loose](GameObject& root) { BuildLooseTube(root, loose); });
  }
}

}  // namespace

LevelSystem::MiniGame Registration() {
  // Ties the level asset, the content and the check together for the game's list. Each touch
  // script names the result and reports it expects: four fits for the win, a single one for the
  // unfinished run.
  return LevelSystem::RegisterMiniGame<LabStackMiniGame>({
      .name = "LabStack",
      .defaultLevel = LabStackLevelAsset,
      .registerContent = RegisterContent,
      .shopSets = {},
      .checkLevel = CheckLabStackLevel,
      .scripts = {{.file = "LabStackWin.touch", .result = "won", .reports = {"lab fit 1", "lab fit 2", "lab fit 3", "lab fit 4"}},
                  {.file = "LabStackUnfinished.touch", .result = "unfinished", .reports = {"lab fit 1"}}},
  });
}

}  // namespace Corvane::MiniGames::LabStack
