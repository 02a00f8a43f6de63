// The search level: its scene (handler, touch router, gameplay camera with pinch zoom, the row of
// found-clue slots) and the room and clue templates, built from the authored room data.
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/Content.h"
#include "content/scenes/FindCluesData.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "minigames/FindClues/AnimationBasedSelectable.h"
#include "minigames/FindClues/Clue.h"
#include "minigames/FindClues/ClueIndicator.h"
#include "minigames/FindClues/FindCluesMiniGameHandler.h"
#include "minigames/FindClues/InputHandler.h"
#include "minigames/FindClues/InteractableTweenHandler.h"
#include "minigames/FindClues/Interactables.h"
#include "minigames/FindClues/Room.h"
#include "minigames/FindClues/VirtualCameraZoomInOut.h"
#include "template/core/levels/BaseLevel.h"

namespace Corvane::Content {

using namespace MiniGames::FindClues;

namespace FindCluesData {

// Builds the search level's game objects from authored records, in functions that run when the
// scene manager or the prefab registry calls them. RegisterFindClues is the way in: it ties the
// scene, the room, the slot and the clue templates to their builders, which add components and
// then link them by Ref, so a component has to exist before the line that refers to it. Lists from
// the data pass through Vec3, which stops a build with std::invalid_argument when the length is
// not three. The sprite table serves both the scene's handler and FindCluesSpriteOf.
glm::vec3 Vec3(const std::vector<float>& v, const std::string& what) {
  if (v.size() != 3) throw std::invalid_argument(what + " needs three numbers");
  return {v[0], v[1], v[2]};
}

std::shared_ptr<RoomData> LoadRoom(std::string_view name) { return engine::Resources::Load<RoomData>(name); }

}  // namespace FindCluesData

namespace {

using FindCluesData::Vec3;

// These names are both the registry keys in RegisterFindClues and the strings handed to the
// components: the handler gets the indicator's, a slot the target's and breakable furniture the
// burst's. Key and use have to stay the same constant.
constexpr const char* kIndicatorPrefab = "FindClues/ClueIndicator";
constexpr const char* kTargetPrefab = "FindClues/ClueTarget";
constexpr const char* kBurstPrefab = "FindClues/Burst";
// Side of a square slot. The other sizes follow from it: the icon is 112, the complete icon 70 and
// the column 140 by 560.
constexpr float kSlotSize = 140.0f;
constexpr int kCanvasOrder = 8;
// The gameplay camera looks along +z at the room from kFollowOffset before its target.
constexpr glm::vec3 kCameraTarget{0.0f, 2.5f, 2.0f};
// Added to kCameraTarget this puts the camera at (0, 2.5, -8). The camera's start position,
// CameraFollow and the zoom's initial offset all use it, so that they agree from the first frame.
constexpr glm::vec3 kFollowOffset{0.0f, 0.0f, -10.0f};
constexpr float kZoomMultiplier = 1.0f;

// A list of the wrong length throws with the object's name in the message. For doors and drawers
// that is the child's name, as in "Door size needs three numbers", not the name of the furniture.
engine::BoxCollider& Box(engine::GameObject& object, const std::vector<float>& center, const std::vector<float>& size) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.center = Vec3(center, object.name() + " centre");
  box.size = Vec3(size, object.name() + " size");
  return box;
}

// The object is created under its parent, so a SetLocalPosition that follows is relative to that
// parent.
engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
  return engine::GameObject::Create(name, &parent.transform());
}

// Position and tween handler are common to all furniture; `kind`, compared exactly, then picks the
// colliders and the selectable. The closed box is needed for each kind and has no default, so a
// record without it throws, while the open box is read only for Animation and ShapeKey. An
// exception here also ends BuildRoom before it adds the Room component.
void BuildFurniture(const FurnitureData& data, engine::GameObject& room) {
  auto& object = Child(data.name, room);
  object.transform().SetLocalPosition(Vec3(data.position, data.name + " position"));
  object.AddComponent<InteractableTweenHandler>();
  if (data.kind == "Animation") {
    // The closed and the opened state each get a child with its own box, so the place to tap can
    // move with the door. The furniture object itself carries no collider.
    auto& door = Child("Door", object);
    auto& swung = Child("OpenDoor", object);
    auto& animator = object.AddComponent<engine::Animator>();
    // The parameter names come from AnimationBasedSelectable, so the animator and the component
    // that refers to it cannot differ in spelling.
    animator.parameters = {{AnimationBasedSelectable::kMotionTime, engine::AnimatorParameterType::Float, 0.0f},
                           {AnimationBasedSelectable::kPlay, engine::AnimatorParameterType::Trigger, 0.0f}};
    auto& selectable = object.AddComponent<AnimationBasedSelectable>();
    selectable.animator = engine::Ref<engine::Animator>(animator);
    // The field names tell what a tap does, not the state: openCollider is the box of the closed
    // item, closeCollider the box of the opened one.
    selectable.openCollider = engine::Ref<engine::Collider>(Box(door, data.closedCenter, data.closedSize));
    auto& open = Box(swung, data.openCenter, data.openSize);
    // The item starts closed. Were both boxes enabled, the opened one could take taps before there
    // is anything to close.
    open.SetEnabled(false);
    selectable.closeCollider = engine::Ref<engine::Collider>(open);
    selectable.animationSpeed = data.seconds;
  } else if (data.kind == "ShapeKey") {
    auto& front = Child("Front", object);
    auto& pulled = Child("PulledOut", object);
    std::vector<std::string> shapes;
    // A count of 3 gives Slide0, Slide1 and Slide2; zero or less gives an empty list.
    for (int i = 0; i < data.shapes; ++i) shapes.push_back("Slide" + std::to_string(i));
    object.AddComponent<engine::SkinnedMeshRenderer>().SetBlendShapes(std::move(shapes));
    auto& selectable = object.AddComponent<ShapeKeyBasedSelectable>();
    // Must equal the number of blend shapes named above, hence the same data field for both.
    selectable.totalShapeIndex = data.shapes;
    selectable.durationPerOne = data.seconds;
    selectable.openCollider = engine::Ref<engine::Collider>(Box(front, data.closedCenter, data.closedSize));
    auto& open = Box(pulled, data.openCenter, data.openSize);
    open.SetEnabled(false);
    selectable.closeCollider = engine::Ref<engine::Collider>(open);
  } else if (data.kind == "Breakable") {
    // The box sits on the furniture object rather than on a model, so it does not depend on which
    // of the two models is active.
    Box(object, data.closedCenter, data.closedSize);
    auto& normal = Child("Whole", object);
    auto& broken = Child("Shards", object);
    broken.SetActive(false);
    auto& selectable = object.AddComponent<Breakable>();
    selectable.normalModel = engine::Ref<engine::GameObject>(normal);
    selectable.brokenModel = engine::Ref<engine::GameObject>(broken);
    selectable.particle = kBurstPrefab;
  } else if (data.kind == "Draggable") {
    Box(object, data.closedCenter, data.closedSize);
    object.AddComponent<engine::Rigidbody>();
    auto& selectable = object.AddComponent<PhysicsDraggable>();
    // FurnitureData starts `offset` as three zeros, so a record that leaves it untouched passes
    // the length check.
    selectable.offset = Vec3(data.offset, data.name + " offset");
  } else if (data.kind == "Tween") {
    // The box and both tweens sit on this child, so the tilt turns the collider along with the
    // frame while the furniture object keeps its own rotation.
    auto& frame = Child("Frame", object);
    Box(frame, data.closedCenter, data.closedSize);
    auto& tilt = frame.AddComponent<engine::TweenAnimation>();
    tilt.kind = engine::TweenAnimation::Kind::LocalRotate;
    tilt.to = Vec3(data.tilt, data.name + " tilt");
    tilt.duration = data.seconds;
    // Neither tween may start by itself, or the frame would move as soon as the room appears.
    tilt.autoPlay = false;
    auto& back = frame.AddComponent<engine::TweenAnimation>();
    back.kind = engine::TweenAnimation::Kind::LocalRotate;
    back.to = glm::vec3(0.0f);
    back.duration = data.seconds;
    back.autoPlay = false;
    auto& selectable = object.AddComponent<TweenBasedSelectable>();
    // Takes no arguments, so the frame and both of its tweens have to be in place by now, the tilt
    // first and the way back second.
    selectable.SetTweenAnimations();
  } else {
    throw std::invalid_argument("furniture '" + data.name + "' has an unknown kind '" + data.kind + "'");
  }
}

// Builds floor and wall, then furniture, then holders. The clue records of the same asset are not
// used here; they become templates of their own in RegisterFindClues. Missing data throws, whereas
// RegisterFindClues just returns.
void BuildRoom(engine::GameObject& root, const std::string& asset) {
  auto data = FindCluesData::LoadRoom(asset);
  if (!data) throw std::invalid_argument("no room data '" + asset + "'");
  // The room component goes on last, so a room whose data does not build has none.
  auto& floor = Child("Floor", root);
  // With the size as full extent the box spans y from -1 to 0, so the walking surface lies at y =
  // 0 of the room; z runs from -3 to 7.
  Box(floor, {0.0f, -0.5f, 2.0f}, {10.0f, 1.0f, 10.0f});
  auto& wall = Child("BackWall", root);
  // Stands on the floor from y = 0 to 6, with its front face at z = 4.
  Box(wall, {0.0f, 3.0f, 4.5f}, {10.0f, 6.0f, 1.0f});
  for (const auto& furniture : data->furniture) BuildFurniture(furniture, root);
  for (const auto& holderData : data->holders) {
    auto& object = Child(holderData.name, root);
    object.transform().SetLocalPosition(Vec3(holderData.position, holderData.name + " position"));
    auto& holder = object.AddComponent<ClueHolder>();
    // The data holds the enumerator's number and the cast does not check it, so the values of
    // ClueHolderType must stay in step with the authored rooms.
    holder.holderType = static_cast<ClueHolderType>(holderData.holderType);
    for (const auto& pose : holderData.positionData) {
      // Each pose belongs to a clue type, so one holder can place a knife and a duck differently.
      // Errors from here name the field but not the holder.
      holder.positionData.push_back({static_cast<ClueType>(pose.clueType), Vec3(pose.localPosition, "localPosition"),
                                     Vec3(pose.localRotation, "localRotation"), Vec3(pose.localScale, "localScale")});
    }
  }
  auto& room = root.AddComponent<Room>();
  // These three calls take no arguments, so the holders and the furniture must already hang below
  // the root. CheckFindCluesLevel later reads clueHolders and interactables from the built room.
  room.SetClueHolders();
  room.SetInteractables();
  room.SetInteractableTweens();
}

// The collider goes on the root beside the Clue component, where CheckFindCluesLevel looks for it.
void BuildClue(engine::GameObject& root, const ClueData& data) {
  auto& sphere = root.AddComponent<engine::SphereCollider>();
  sphere.radius = data.radius;
  auto& clue = root.AddComponent<Clue>();
  clue.clueType = static_cast<ClueType>(data.clueType);
  auto& sparkle = Child("Sparkle", root).AddComponent<engine::ParticleSystem>();
  // Otherwise the sparkle would give the clue's place away as soon as it appears.
  sparkle.playOnAwake = false;
  clue.indicatorParticle = engine::Ref<engine::ParticleSystem>(sparkle);
  auto& hanger = Child("Hanger", root);
  // Slightly above the clue's origin, just beyond the default radius of 0.25.
  hanger.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
  clue.hanger = engine::Ref<engine::GameObject>(hanger);
  int n = 0;
  for (const auto& point : data.points) {
    // Points are numbered from Point0 in data order. A record without points builds without an
    // error; CheckFindCluesLevel is what reports it.
    auto& sample = Child("Point" + std::to_string(n++), root);
    sample.transform().SetLocalPosition(Vec3(point, data.name + " point"));
    clue.points.emplace_back(sample.transform());
  }
}

engine::RectTransform& UiRect(const std::string& name, engine::GameObject& parent, glm::vec2 size) {
  auto& rect = Child(name, parent).AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  return rect;
}

// All three images switch raycastTarget off, so a slot does not swallow taps meant for the room
// behind it.
void BuildIndicator(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta({kSlotSize, kSlotSize});
  auto& indicator = root.AddComponent<ClueIndicator>();
  auto& border = root.AddComponent<engine::Image>();
  border.raycastTarget = false;
  indicator.border = engine::Ref<engine::Image>(border);
  auto& icon = UiRect("Icon", root, {kSlotSize * 0.8f, kSlotSize * 0.8f}).gameObject().AddComponent<engine::Image>();
  icon.raycastTarget = false;
  indicator.icon = engine::Ref<engine::Image>(icon);
  auto& done = UiRect("CompleteIcon", root, {kSlotSize * 0.5f, kSlotSize * 0.5f}).gameObject().AddComponent<engine::Image>();
  done.raycastTarget = false;
  // Only the alpha is cleared: the image stays active and keeps its place, unseen until its colour
  // changes.
  done.color.a = 0.0f;
  indicator.completeIcon = engine::Ref<engine::Image>(done);
  indicator.target = kTargetPrefab;
}

// Built on the first call and kept until the program ends, so pointers into it stay valid. A new
// clue type needs an entry here, or CheckFindCluesLevel reports its clues as having no sprite.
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

// Returns a pointer into the static table, which the caller must not delete, or null for a type
// without an entry.
const engine::Sprite* FindCluesSpriteOf(int clueType) {
  for (const auto& def : ClueSprites()) {
    if (static_cast<int>(def.type) == clueType) return &def.sprite;
  }
  return nullptr;
}

namespace {

// Input, camera and canvas come first because the handler, added to the root at the end, takes a
// Ref to each.
void BuildFindCluesScene() {
  auto& root = engine::GameObject::Create("FindClues");
  auto& input = Child("InputHandler", root).AddComponent<InputHandler>();

  auto& target = Child("CameraTarget", root);
  target.transform().SetPosition(kCameraTarget);
  auto& cameraObject = Child("GamePlayCamera", root);
  cameraObject.transform().SetPosition(kCameraTarget + kFollowOffset);
  auto& camera = cameraObject.AddComponent<engine::VirtualCamera>();
  camera.follow = engine::Ref<engine::Transform>(target.transform());
  cameraObject.AddComponent<engine::CameraFollow>().followOffset = kFollowOffset;
  auto& zoom = cameraObject.AddComponent<VirtualCameraZoomInOut>();
  zoom.followTarget = engine::Ref<engine::Transform>(target.transform());
  zoom.initialFollowOffset = kFollowOffset;
  zoom.zoomMultiplier = kZoomMultiplier;
  // The gameplay camera starts switched off; the handler receives a Ref to it below.
  camera.SetEnabled(false);

  auto& canvasObject = Child("FindCluesCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  const glm::vec2 column{kSlotSize, kSlotSize * 4};
  // Measured from the canvas centre, for a centred column: its right edge ends 70 short of the
  // screen's edge and its top 140 below the upper one.
  const glm::vec2 columnAt{kScreenWidth / 2 - kSlotSize, kScreenHeight / 2 - kSlotSize * 3};
  auto& indicators = UiRect("Indicators", canvasObject, column);
  indicators.SetAnchoredPosition(columnAt);
  indicators.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  // Lies exactly over the indicators with the same layout, and a target is as large as a slot, so
  // the nth target matches the nth slot while both columns hold equally many.
  auto& targets = UiRect("Targets", canvasObject, column);
  targets.SetAnchoredPosition(columnAt);
  targets.gameObject().AddComponent<engine::VerticalLayoutGroup>();

  auto& handler = root.AddComponent<FindCluesMiniGameHandler>();
  handler.gamePlayCamera = engine::Ref<engine::VirtualCamera>(camera);
  handler.inputHandler = engine::Ref<InputHandler>(input);
  handler.indicatorParent = engine::Ref<engine::Transform>(indicators);
  handler.targetParent = engine::Ref<engine::Transform>(targets);
  handler.clueIndicator = kIndicatorPrefab;
  handler.spriteDefs = ClueSprites();
}

}  // namespace

// The fixed templates are registered before the room data is read. If that data is missing, only
// the clue templates are left out, and BuildRoom throws once the room is built.
void RegisterFindClues() {
  LevelSystem::LevelAssets::RegisterClass<FindCluesMiniGame>();
  engine::SceneManager::AddScene(FindCluesScenePath, [](engine::Scene) { BuildFindCluesScene(); });
  engine::PrefabRegistry::Register(FindCluesRoomPrefab, [](engine::GameObject& root) { BuildRoom(root, FindCluesRoomAsset); });
  engine::PrefabRegistry::Register(kIndicatorPrefab, BuildIndicator);
  // An empty rect of slot size: it takes up a place in the layout and draws nothing.
  engine::PrefabRegistry::Register(kTargetPrefab, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({kSlotSize, kSlotSize});
  });
  engine::PrefabRegistry::Register(kBurstPrefab, [](engine::GameObject& root) {
    auto& burst = root.AddComponent<engine::ParticleSystem>();
    burst.loop = false;
  });
  auto data = FindCluesData::LoadRoom(FindCluesRoomAsset);
  if (!data) return;
  for (const auto& clue : data->clues) {
    // Prefix plus name is the string a level lists among its clues. The record is captured by
    // value because the builder can run long after `data` has gone out of scope.
    engine::PrefabRegistry::Register(std::string(FindCluesCluePrefix) + clue.name,
                                     [clue](engine::GameObject& root) { BuildClue(root, clue); });
  }
}

}  // namespace Corvane::Content
