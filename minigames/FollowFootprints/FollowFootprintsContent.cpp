// The footprints level: its scene (handler, floor, the detective, the footprints, the obstacles,
// the hidden objects with their rings, the overhead camera, and the level canvas with the two
// counters and the joystick knob), built from the authored scene data, and its registration.
#include "minigames/FollowFootprints/FollowFootprintsContent.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "minigames/FollowFootprints/DetectionProgress.h"
#include "minigames/FollowFootprints/Footprint.h"
#include "minigames/FollowFootprints/FollowFootprintsMiniGame.h"
#include "minigames/FollowFootprints/FollowFootprintsMiniGameHandler.h"
#include "minigames/FollowFootprints/RemainingUI.h"
#include "minigames/FollowFootprints/Target.h"
#include "minigames/FollowFootprints/Walker.h"
#include "template/ui/StandardPrefabs.h"

namespace Corvane::MiniGames::FollowFootprints {

namespace {

using engine::GameObject;
using engine::UiObject;

// The camera looks straight down: +Z turned onto −Y, with +Y (screen up) onto +Z.
constexpr glm::vec3 kLookDown{90.0f, 0.0f, 0.0f};
constexpr glm::vec3 kFloorSize{9.0f, 0.1f, 9.0f};
constexpr glm::vec3 kWalkerSize{0.4f, 1.0f, 0.4f};
// The sight rays run at the walker's feet, just over the floor, through the footprints.
constexpr float kFloorBelowRays = 0.03f;
constexpr float kRingSide = 0.6f;
constexpr glm::vec2 kCounterSize{300.0f, 90.0f};
constexpr float kCounterFontSize = 56.0f;
// The two counters mirror each other around x 0: their centres are 500 apart, which leaves 200
// between boxes 300 wide.
constexpr glm::vec2 kHintCounterAt{-250.0f, 760.0f};
constexpr glm::vec2 kBodyCounterAt{250.0f, 760.0f};
constexpr glm::vec2 kJoystickAt{0.0f, -600.0f};
constexpr float kJoystickSide = 360.0f;
constexpr float kKnobSide = 140.0f;

// Gives the object a renderer whose bounds are centred on its origin. The renderer is returned so
// that callers can shift that centre, as the floor and the detective do, or hand it to the
// component that changes the look.
engine::MeshRenderer& Drawn(GameObject& object, const std::string& material, glm::vec3 size, engine::Color color) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.localBounds = engine::Bounds{glm::vec3(0.0f), size};
  // Each call makes its own material, even for footprints that share one material name, so
  // colouring one object leaves the others alone.
  auto shared = std::make_shared<engine::Material>(material);
  shared->SetColor(color);
  renderer.SetSharedMaterial(std::move(shared));
  return renderer;
}

// The authored position goes in through SetPosition, not as an offset from the parent. Targets,
// footprints and the walker are all placed this way, which is what lets the content check compare
// their heights directly.
GameObject& Placed(const std::string& name, GameObject& parent, glm::vec3 at, const char* layer) {
  auto& object = GameObject::CreateChild(name, parent);
  object.transform().SetPosition(at);
  object.SetLayer(engine::LayerMask::NameToLayer(layer));
  return object;
}

}  // namespace

// Assembles the object from the inside out: collider and look first, then the ring on a child of
// its own, and the Target component last, because it takes references to the look, the ring and
// the walker. The walker must therefore exist before the first target is built.
Target& BuildTarget(GameObject& parent, const TargetData& data, Walker& walker) {
  auto& object = Placed(data.name, parent, data.position, "BlackLight");
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = data.size;
  box.isTrigger = true;
  auto& look = Drawn(object, "Target" + data.name, data.size, {0.8f, 0.2f, 0.2f, 1.0f});
  auto& ringObject = GameObject::CreateChild("Ring", object);
  // Half the height down puts the ring at the bottom of the box: local y -0.15 for a target 0.3
  // high.
  ringObject.transform().SetLocalPosition({0.0f, -data.size.y / 2, 0.0f});
  auto& ring = ringObject.AddComponent<DetectionProgress>();
  ring.ring = engine::Ref<engine::Renderer>(Drawn(ringObject, "TargetRing", {kRingSide, 0.01f, kRingSide}, engine::Color::White()));
  auto& target = object.AddComponent<Target>();
  // Any text other than the exact "Body" becomes a hint, so "body" would too; the content check is
  // what reports such a type.
  target.type = data.type == "Body" ? Target::Type::Body : Target::Type::Hint;
  target.progress = engine::Ref<DetectionProgress>(ring);
  target.targetRenderer = engine::Ref<engine::Renderer>(look);
  target.visibilityCutoff = data.visibilityCutoff;
  target.highlight = data.highlight;
  target.walker = engine::Ref<Walker>(walker);
  return target;
}

namespace {

RemainingUI& BuildCounter(GameObject& canvas, const std::string& name, glm::vec2 at) {
  UiObject counter(name, canvas);
  counter.Size(kCounterSize).At(at).AddText("0 / 0", kCounterFontSize);
  auto& text = counter.Get<engine::Text>();
  // Touches pass through the text to whatever lies beneath it.
  text.raycastTarget = false;
  auto& remaining = counter.object().AddComponent<RemainingUI>();
  remaining.label = engine::Ref<engine::Text>(text);
  return remaining;
}

// Builds the whole level in dependency order. The walker comes before the targets, the joystick
// and the handler, which each keep a reference to it, and the counters come before the handler
// that is given both.
void BuildScene() {
  auto data = LoadFootprintsScene();
  // Tested before the first object is created, so missing data leaves no half-built scene behind.
  if (!data) throw std::invalid_argument(std::string("no scene data '") + SceneAsset + "'");
  auto& root = GameObject::Create("FollowFootprints");
  // The bounds are lowered by half the thickness plus the gap, 0.05 + 0.03 = 0.08, so the floor's
  // top ends up 0.03 below its origin and its underside at -0.13.
  Drawn(GameObject::CreateChild("Floor", root), "FootprintsFloor", kFloorSize, {0.3f, 0.3f, 0.32f, 1.0f})
      .localBounds.center = {0.0f, -kFloorSize.y / 2 - kFloorBelowRays, 0.0f};

  auto& cameraObject = GameObject::CreateChild("OverheadCamera", root);
  cameraObject.transform().SetPosition(data->cameraPosition);
  cameraObject.transform().SetEulerAngles(kLookDown);
  auto& camera = cameraObject.AddComponent<engine::VirtualCamera>();
  camera.priority = data->cameraPriority;
  camera.lens.fieldOfView = data->cameraFieldOfView;

  auto& walkerObject = GameObject::CreateChild("Detective", root);
  walkerObject.transform().SetPosition(data->walker.position);
  // Its position is at its feet, the height its sight rays run at.
  Drawn(walkerObject, "Detective", kWalkerSize, {0.2f, 0.4f, 0.9f, 1.0f}).localBounds.center = {0.0f, kWalkerSize.y / 2, 0.0f};
  auto& animator = walkerObject.AddComponent<engine::Animator>();
  // The names come from Walker's own constants, so a rename there carries over to the animator.
  animator.parameters = {{Walker::kWalkSpeedParameter, engine::AnimatorParameterType::Float, 0.0f},
                         {Walker::kWaitingTrigger, engine::AnimatorParameterType::Trigger, 0.0f}};
  auto& walker = walkerObject.AddComponent<Walker>();
  walker.animator = engine::Ref<engine::Animator>(animator);
  walker.walkSpeedMultiplier = data->walker.walkSpeedMultiplier;
  walker.fov = data->walker.fov;
  walker.rayCount = data->walker.rayCount;
  walker.footprintGaze = data->walker.footprintGaze;
  walker.waitingAnimationTime = data->walker.waitingAnimationTime;

  auto& prints = GameObject::CreateChild("Footprints", root);
  prints.AddComponent<FootprintGenerator>();
  for (const BoxData& print : data->footprints) {
    auto& object = Placed(print.name, prints, print.position, "BlackLight");
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = print.size;
    box.isTrigger = true;
    // The alpha of 0 sets prints apart from the other looks, which start opaque; Footprint
    // receives this renderer to work on.
    auto& look = Drawn(object, "Footprint", print.size, {1.0f, 1.0f, 1.0f, 0.0f});
    object.AddComponent<Footprint>().footprintRenderer = engine::Ref<engine::Renderer>(look);
  }
  auto& obstacles = GameObject::CreateChild("Obstacles", root);
  for (const BoxData& obstacle : data->obstacles) {
    auto& object = Placed(obstacle.name, obstacles, obstacle.position, "Obstacle");
    // Unlike the boxes of prints and targets, this one is not made a trigger, so it stays a solid
    // collider.
    object.AddComponent<engine::BoxCollider>().size = obstacle.size;
    Drawn(object, "Obstacle", obstacle.size, {0.45f, 0.35f, 0.25f, 1.0f});
  }
  auto& hidden = GameObject::CreateChild("Targets", root);
  for (const TargetData& target : data->targets) BuildTarget(hidden, target, walker);

  auto& canvasObject = GameObject::CreateChild("FollowFootprintsCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  RemainingUI& hints = BuildCounter(canvasObject, "RemainingHints", kHintCounterAt);
  RemainingUI& bodies = BuildCounter(canvasObject, "RemainingBodies", kBodyCounterAt);
  UiObject stick("Joystick", canvasObject);
  stick.Size({kJoystickSide, kJoystickSide}).At(kJoystickAt).AddImage(false);
  // The knob is a child of the stick, so its position is relative to the stick, and the view on
  // the stick moves it through knobRT.
  UiObject knob("Knob", stick);
  knob.Size({kKnobSide, kKnobSide}).AddImage(false);
  auto& view = stick.object().AddComponent<WalkerUIView>();
  view.knobRT = engine::Ref<engine::RectTransform>(knob.Get<engine::RectTransform>());
  view.range = data->knobRange;
  view.walker = engine::Ref<Walker>(walker);

  // Hints and bodies have separate counters of the same type, so swapping these two references
  // would compile and show each count in the wrong place.
  auto& handler = root.AddComponent<FollowFootprintsMiniGameHandler>();
  handler.walker = engine::Ref<Walker>(walker);
  handler.remainingHintUI = engine::Ref<RemainingUI>(hints);
  handler.remainingBodyUI = engine::Ref<RemainingUI>(bodies);
}

}  // namespace

// Null stands for both a missing and an unreadable asset, so callers have to test it; BuildScene
// throws on it, while the content check reads the JSON itself to tell the two apart.
std::shared_ptr<FootprintsSceneData> LoadFootprintsScene() {
  return engine::Resources::Load<FootprintsSceneData>(SceneAsset);
}

// Hands over a builder under ScenePath and reads no scene data itself; that happens inside
// BuildScene. The content check requires a level to name this same path.
void RegisterFollowFootprintsContent() {
  engine::SceneManager::AddScene(ScenePath, [](engine::Scene) { BuildScene(); });
}

// Ties the level class, its content, its check and two scripted runs together. The expected
// reports count two hints and one body, so changing the number of targets in the default scene, or
// the order in which the winning script finds them, means changing these lines as well. The
// unfinished run expects just the first hint.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<FollowFootprintsMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = LevelAsset,
      .registerContent = RegisterFollowFootprintsContent,
      .checkLevel = CheckFollowFootprintsLevel,
      .scripts = {{.file = "FollowFootprintsWin.touch",
                   .result = "won",
                   .reports = {"hint found 1 of 2", "body found 1 of 1", "hint found 2 of 2"}},
                  {.file = "FollowFootprintsUnfinished.touch",
                   .result = "unfinished",
                   .reports = {"hint found 1 of 2"}}},
  });
}

}  // namespace Corvane::MiniGames::FollowFootprints
