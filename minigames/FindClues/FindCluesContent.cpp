// The search level's content: its scene (handler, touch router, gameplay camera with pinch zoom,
// the row of found-clue slots), the room and clue templates built from the authored room data,
// and its registration.
#include "minigames/FindClues/FindCluesContent.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiObject.h"
#include "minigames/FindClues/AnimationBasedSelectable.h"
#include "minigames/FindClues/Clue.h"
#include "minigames/FindClues/ClueIndicator.h"
#include "minigames/FindClues/FindCluesMiniGameHandler.h"
#include "minigames/FindClues/InputHandler.h"
#include "minigames/FindClues/InteractableTweenHandler.h"
#include "minigames/FindClues/Interactables.h"
#include "minigames/FindClues/Room.h"
#include "minigames/FindClues/VirtualCameraZoomInOut.h"
#include "template/ui/StandardPrefabs.h"

namespace Corvane::MiniGames::FindClues {

// Callers test the result for null: BuildRoom throws, while RegisterContent just leaves out the
// clue prefabs.
std::shared_ptr<RoomData> LoadRoom(std::string_view asset) { return engine::Resources::Load<RoomData>(asset); }

namespace {

using engine::GameObject;

constexpr int kCanvasOrder = 8;
// The gameplay camera looks along +z at the room from kFollowOffset before its target.
constexpr glm::vec3 kCameraTarget{0.0f, 2.5f, 2.0f};
// Puts the camera at (0, 2.5, -8). The starting position, the follow component and the zoom all
// take this one value, so they agree from the first frame.
constexpr glm::vec3 kFollowOffset{0.0f, 0.0f, -10.0f};
constexpr float kZoomMultiplier = 1.0f;

// Returns the new box so that the caller can disable it or keep a reference to it.
engine::BoxCollider& Box(engine::GameObject& object, glm::vec3 center, glm::vec3 size) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.center = center;
  box.size = size;
  return box;
}

// Built once and kept for the whole run, so the pointers SpriteOf hands out stay valid. A clue
// type without a row here has no sprite, which the level check reports.
const std::vector<SpriteDef>& ClueSprites() {
  static const std::vector<SpriteDef> sprites = {
      {ClueType::Pistol, {"CluePistol", {128.0f, 128.0f}, {64.0f, 64.0f}}},
      {ClueType::Duck, {"ClueDuck", {128.0f, 128.0f}, {64.0f, 64.0f}}},
      {ClueType::Glove, {"ClueGlove", {128.0f, 128.0f}, {64.0f, 64.0f}}},
      {ClueType::Knife, {"ClueKnife", {128.0f, 128.0f}, {64.0f, 64.0f}}},
  };
  return sprites;
}

}  // namespace

// Builds one piece as a child of the room. The kind picks the behaviour and where the colliders
// go; kinds with two states get one box for each, on separate children, and only the closed one
// starts enabled.
void BuildFurniture(const FurnitureData& data, engine::GameObject& room) {
  auto& object = GameObject::CreateChild(data.name, room);
  object.transform().SetLocalPosition(data.position);
  object.AddComponent<InteractableTweenHandler>();
  if (data.kind == "Animation") {
    auto& door = GameObject::CreateChild("Door", object);
    auto& swung = GameObject::CreateChild("OpenDoor", object);
    auto& animator = object.AddComponent<engine::Animator>();
    // The names come from the constants that AnimationBasedSelectable writes to, so the animator
    // and the behaviour cannot drift apart.
    animator.parameters = {{AnimationBasedSelectable::kMotionTime, engine::AnimatorParameterType::Float, 0.0f},
                           {AnimationBasedSelectable::kPlay, engine::AnimatorParameterType::Trigger, 0.0f}};
    auto& selectable = object.AddComponent<AnimationBasedSelectable>();
    selectable.animator = engine::Ref<engine::Animator>(animator);
    // openCollider is the box around the closed door, the one tapped to open it; closeCollider
    // below surrounds the open door.
    selectable.openCollider = engine::Ref<engine::Collider>(Box(door, data.closedCenter, data.closedSize));
    auto& open = Box(swung, data.openCenter, data.openSize);
    // Matches isSelected starting as false. Left enabled, the open door's box would take taps
    // while the door is still closed.
    open.SetEnabled(false);
    selectable.closeCollider = engine::Ref<engine::Collider>(open);
    selectable.animationSpeed = data.seconds;
  } else if (data.kind == "ShapeKey") {
    auto& front = GameObject::CreateChild("Front", object);
    auto& pulled = GameObject::CreateChild("PulledOut", object);
    std::vector<std::string> shapes;
    // A count of 3 gives Slide0, Slide1 and Slide2. The same count goes into totalShapeIndex, so
    // the mesh and the behaviour agree on the number of shapes.
    for (int i = 0; i < data.shapes; ++i) shapes.push_back("Slide" + std::to_string(i));
    object.AddComponent<engine::SkinnedMeshRenderer>().SetBlendShapes(std::move(shapes));
    auto& selectable = object.AddComponent<ShapeKeyBasedSelectable>();
    selectable.totalShapeIndex = data.shapes;
    selectable.durationPerOne = data.seconds;
    selectable.openCollider = engine::Ref<engine::Collider>(Box(front, data.closedCenter, data.closedSize));
    auto& open = Box(pulled, data.openCenter, data.openSize);
    open.SetEnabled(false);
    selectable.closeCollider = engine::Ref<engine::Collider>(open);
  } else if (data.kind == "Breakable") {
    // The box is on the piece itself, not on a model, so switching either model on or off leaves
    // it in place.
    Box(object, data.closedCenter, data.closedSize);
    auto& normal = GameObject::CreateChild("Whole", object);
    auto& broken = GameObject::CreateChild("Shards", object);
    broken.SetActive(false);
    auto& selectable = object.AddComponent<Breakable>();
    selectable.normalModel = engine::Ref<engine::GameObject>(normal);
    selectable.brokenModel = engine::Ref<engine::GameObject>(broken);
    selectable.particle = BurstPrefab;
  } else if (data.kind == "Draggable") {
    // The box and the rigidbody share one object, so the collider moves with the body.
    Box(object, data.closedCenter, data.closedSize);
    object.AddComponent<engine::Rigidbody>();
    object.AddComponent<PhysicsDraggable>().offset = data.offset;
  } else if (data.kind == "Tween") {
    // Both tweens turn this child, so the box tilts with the frame while the piece itself keeps
    // its pose.
    auto& frame = GameObject::CreateChild("Frame", object);
    Box(frame, data.closedCenter, data.closedSize);
    auto& tilt = frame.AddComponent<engine::TweenAnimation>();
    tilt.kind = engine::TweenAnimation::Kind::LocalRotate;
    tilt.to = data.tilt;
    tilt.duration = data.seconds;
    // The tweens wait to be played; with autoPlay the frame would start turning by itself.
    tilt.autoPlay = false;
    auto& back = frame.AddComponent<engine::TweenAnimation>();
    back.kind = engine::TweenAnimation::Kind::LocalRotate;
    back.to = glm::vec3(0.0f);
    back.duration = data.seconds;
    back.autoPlay = false;
    // Comes last, when both tweens are on the frame: the call is given no arguments and so depends
    // on what already exists.
    object.AddComponent<TweenBasedSelectable>().SetTweenAnimations();
  } else {
    // Kinds are compared exactly, so a misspelt or differently capitalised one stops the build
    // here instead of leaving a piece that does nothing.
    throw std::invalid_argument("furniture '" + data.name + "' has an unknown kind '" + data.kind + "'");
  }
}

// Children first, Room last: its three Set calls take no arguments, so the furniture and holders
// must already be under the root.
void BuildRoom(engine::GameObject& root, std::string_view asset) {
  auto data = LoadRoom(asset);
  if (!data) throw std::invalid_argument("no room data '" + std::string(asset) + "'");
  auto& floor = GameObject::CreateChild("Floor", root);
  // The box spans y from -1 to 0, so the floor's surface is at height 0. The back wall stands on
  // it, from z 4 to 5 and up to y 6.
  Box(floor, {0.0f, -0.5f, 2.0f}, {10.0f, 1.0f, 10.0f});
  auto& wall = GameObject::CreateChild("BackWall", root);
  Box(wall, {0.0f, 3.0f, 4.5f}, {10.0f, 6.0f, 1.0f});
  for (const auto& furniture : data->furniture) BuildFurniture(furniture, root);
  for (const auto& holderData : data->holders) {
    auto& object = GameObject::CreateChild(holderData.name, root);
    object.transform().SetLocalPosition(holderData.position);
    auto& holder = object.AddComponent<ClueHolder>();
    // The data stores the enum as a number and the cast checks no range, so reordering the
    // enumerators would change what existing room data means. The clue types below follow the same
    // rule.
    holder.holderType = static_cast<ClueHolderType>(holderData.holderType);
    for (const auto& pose : holderData.positionData) {
      holder.positionData.push_back(
          {static_cast<ClueType>(pose.clueType), pose.localPosition, pose.localRotation, pose.localScale});
    }
  }
  auto& room = root.AddComponent<Room>();
  room.SetClueHolders();
  room.SetInteractables();
  room.SetInteractableTweens();
}

void BuildClue(engine::GameObject& root, const ClueData& data) {
  // The collider belongs on the root beside Clue, because the visibility scan compares the object
  // hit with the clue's own.
  root.AddComponent<engine::SphereCollider>().radius = data.radius;
  auto& clue = root.AddComponent<Clue>();
  clue.clueType = static_cast<ClueType>(data.clueType);
  auto& sparkle = GameObject::CreateChild("Sparkle", root).AddComponent<engine::ParticleSystem>();
  // Clue starts as not visible and ignores a repeated value, so a sparkle that started by itself
  // would keep running on a hidden clue.
  sparkle.playOnAwake = false;
  clue.indicatorParticle = engine::Ref<engine::ParticleSystem>(sparkle);
  auto& hanger = GameObject::CreateChild("Hanger", root);
  hanger.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
  clue.hanger = engine::Ref<engine::GameObject>(hanger);
  int n = 0;
  for (const glm::vec3& point : data.points) {
    // Sample points are children, so they follow the clue into whatever pose PrepareClue gives it.
    auto& sample = GameObject::CreateChild("Point" + std::to_string(n++), root);
    sample.transform().SetLocalPosition(point);
    clue.points.emplace_back(sample.transform());
  }
}

// The border is on the root and fills the slot; the icon takes 0.8 of its size and the completion
// mark 0.5. Later children come after the icon, so the mark is created second.
void BuildIndicator(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta({kSlotSize, kSlotSize});
  auto& indicator = root.AddComponent<ClueIndicator>();
  auto& border = root.AddComponent<engine::Image>();
  border.raycastTarget = false;
  indicator.border = engine::Ref<engine::Image>(border);
  const engine::UiObject icon = engine::UiObject("Icon", root).Size({kSlotSize * 0.8f, kSlotSize * 0.8f}).AddImage(false);
  indicator.icon = engine::Ref<engine::Image>(icon.Get<engine::Image>());
  const engine::UiObject done = engine::UiObject("CompleteIcon", root).Size({kSlotSize * 0.5f, kSlotSize * 0.5f}).AddImage(false);
  // Only alpha is cleared, so the colour is kept and Complete has just to fade the mark in to 1.
  done.Get<engine::Image>().color.a = 0.0f;
  indicator.completeIcon = engine::Ref<engine::Image>(done.Get<engine::Image>());
  indicator.target = TargetPrefab;
}

const engine::Sprite* SpriteOf(ClueType type) {
  for (const auto& def : ClueSprites()) {
    if (def.type == type) return &def.sprite;
  }
  // Null means that the type has no row; callers have to test for it.
  return nullptr;
}

namespace {

// Creates the input, camera and canvas before the handler, which is then given references to them.
void BuildScene() {
  auto& root = engine::GameObject::Create("FindClues");
  auto& input = GameObject::CreateChild("InputHandler", root).AddComponent<InputHandler>();

  auto& target = GameObject::CreateChild("CameraTarget", root);
  target.transform().SetPosition(kCameraTarget);
  auto& cameraObject = GameObject::CreateChild("GamePlayCamera", root);
  // Already at the follow position, so the camera has no distance to catch up when it begins to
  // follow.
  cameraObject.transform().SetPosition(kCameraTarget + kFollowOffset);
  auto& camera = cameraObject.AddComponent<engine::VirtualCamera>();
  camera.follow = engine::Ref<engine::Transform>(target.transform());
  cameraObject.AddComponent<engine::CameraFollow>().followOffset = kFollowOffset;
  auto& zoom = cameraObject.AddComponent<VirtualCameraZoomInOut>();
  zoom.followTarget = engine::Ref<engine::Transform>(target.transform());
  zoom.initialFollowOffset = kFollowOffset;
  zoom.zoomMultiplier = kZoomMultiplier;
  // The camera is left switched off, and the handler receives the reference to it.
  camera.SetEnabled(false);

  const engine::UiObject canvas("FindCluesCanvas", root);
  canvas.object().AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  const glm::vec2 column{kSlotSize, kSlotSize * 4};
  // With a slot size s, the column's centre is s from the right edge and 3s from the top. Being s
  // wide and 4s high, it leaves s / 2 free beside it and s above.
  const glm::vec2 columnAt{PanelSystem::kScreenWidth / 2 - kSlotSize, PanelSystem::kScreenHeight / 2 - kSlotSize * 3};
  auto indicators = engine::UiObject("Indicators", canvas.object()).Size(column).At(columnAt);
  indicators.With<engine::VerticalLayoutGroup>();
  // Same size, place and layout as the indicators, so a target lines up with the slot at the same
  // position in its column. Changing one column means changing both.
  auto targets = engine::UiObject("Targets", canvas.object()).Size(column).At(columnAt);
  targets.With<engine::VerticalLayoutGroup>();

  auto& handler = root.AddComponent<FindCluesMiniGameHandler>();
  handler.gamePlayCamera = engine::Ref<engine::VirtualCamera>(camera);
  handler.inputHandler = engine::Ref<InputHandler>(input);
  handler.indicatorParent = engine::Ref<engine::Transform>(indicators.transform());
  handler.targetParent = engine::Ref<engine::Transform>(targets.transform());
  handler.clueIndicator = IndicatorPrefab;
  handler.spriteDefs = ClueSprites();
}

// The scene and prefab builders passed here run later, when something is loaded or instantiated.
// Only the room data is read at once, because the clue names are needed as prefab keys.
void RegisterContent() {
  engine::SceneManager::AddScene(ScenePath, [](engine::Scene) { BuildScene(); });
  // The room data is loaded again for each room built, so missing data shows up there as an
  // exception.
  engine::PrefabRegistry::Register(RoomPrefab, [](engine::GameObject& root) { BuildRoom(root, RoomAsset); });
  engine::PrefabRegistry::Register(IndicatorPrefab, BuildIndicator);
  // An empty rectangle of slot size, so the layout spaces the targets like the slots.
  engine::PrefabRegistry::Register(TargetPrefab, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({kSlotSize, kSlotSize});
  });
  engine::PrefabRegistry::Register(BurstPrefab,
                                   [](engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>().loop = false; });
  auto data = LoadRoom(RoomAsset);
  // The scene and the other prefabs are already registered by now; only the clues are left out.
  if (!data) return;
  for (const auto& clue : data->clues) {
    // The builder captures its clue by value, since the loaded data may be gone by the time the
    // prefab is instantiated.
    engine::PrefabRegistry::Register(std::string(CluePrefix) + clue.name,
                                     [clue](engine::GameObject& root) { BuildClue(root, clue); });
  }
}

}  // namespace

// The scripts' reports spell out the total, as in "2 of 3", so changing the number of clues in the
// level they play means changing these texts too.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<FindCluesMiniGame>({
      .name = "FindClues",
      .defaultLevel = LevelAsset,
      .registerContent = RegisterContent,
      .checkLevel = CheckFindCluesLevel,
      .scripts = {{.file = "FindCluesWin.touch",
                   .result = "won",
                   .reports = {"clue found 1 of 3", "clue found 2 of 3", "clue found 3 of 3"}},
                  {.file = "FindCluesUnfinished.touch", .result = "unfinished", .reports = {"clue found 1 of 3"}}},
  });
}

}  // namespace Corvane::MiniGames::FindClues
