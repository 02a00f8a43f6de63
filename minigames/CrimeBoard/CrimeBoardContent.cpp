// The evidence board level: its registration, its scene (the handler) and the board template with
// its items, pins and tasks, the rope template and the task list's row.
#include "minigames/CrimeBoard/CrimeBoardContent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Bounds.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiObject.h"
#include "minigames/CrimeBoard/CableComponent.h"
#include "minigames/CrimeBoard/CrimeBoardBoard.h"
#include "minigames/CrimeBoard/CrimeBoardMiniGame.h"
#include "minigames/CrimeBoard/CrimeBoardMiniGameHandler.h"
#include "minigames/CrimeBoard/Rope.h"

namespace Corvane::MiniGames::CrimeBoard {

namespace {

using engine::GameObject;

constexpr int kCanvasOrder = 8;
constexpr engine::Color kCorkColor{0.62f, 0.45f, 0.3f};
constexpr engine::Color kPhotoColor{0.92f, 0.9f, 0.84f};
constexpr engine::Color kPinColor{0.8f, 0.15f, 0.15f};
// The cork board right behind the items, and the wider surface behind it the string end slides
// on.
constexpr glm::vec3 kBoardBox{3.0f, 4.6f, 0.02f};
constexpr glm::vec3 kBoardAt{0.0f, 0.0f, 0.06f};
constexpr glm::vec3 kSurfaceBox{8.0f, 10.0f, 0.02f};
// Along z, with an item at 0, the item fills -0.05 to 0.05, the cork 0.05 to 0.07 and the surface
// 0.07 to 0.09, so the three touch without overlapping.
constexpr glm::vec3 kSurfaceAt{0.0f, 0.0f, 0.08f};
// An item's box, its pin above its centre (in front of it) and the pin's marker.
constexpr glm::vec3 kItemBox{0.7f, 0.8f, 0.1f};
constexpr glm::vec3 kPinAt{0.0f, 0.3f, -0.08f};
constexpr float kMarkerScale = 0.12f;
// The pins' models stand out before they are pushed in.
constexpr float kPinOut = -0.05f;
constexpr float kEndRadius = 0.02f;
constexpr float kLineWidth = 0.02f;
// The task list between the game menu's top bar and the won menu's title.
constexpr glm::vec2 kListAt{0.0f, 630.0f};
// Room for exactly three rows: 3 times 54 plus two gaps of 4 make 170. A board with more tasks
// needs a taller list or lower rows.
constexpr glm::vec2 kListSize{900.0f, 170.0f};
constexpr float kListSpacing = 4.0f;
constexpr glm::vec2 kRowSize{900.0f, 54.0f};
constexpr glm::vec2 kCheckAt{-410.0f, 0.0f};
constexpr glm::vec2 kCheckSize{44.0f, 44.0f};
// Offsets from the row's middle: the box covers -432 to -388 and the text -360 to 440, within the
// row's half width of 450.
constexpr glm::vec2 kRowTextAt{40.0f, 0.0f};
constexpr glm::vec2 kRowTextSize{800.0f, 54.0f};
constexpr float kRowTextSizePt = 32.0f;

// Gives the object a look but no collider; what must be hit by rays adds its own. Every call makes
// a new material, so colouring the returned renderer's material leaves the other shapes alone.
engine::MeshRenderer& Shape(GameObject& object, const std::string& material, glm::vec3 center, glm::vec3 size) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  renderer.localBounds = engine::Bounds{center, size};
  return renderer;
}

// The cast accepts any number; CheckItems reports the ones that are no kind.
std::vector<EvidenceType> Types(const std::vector<int>& numbers) {
  std::vector<EvidenceType> types;
  for (int n : numbers) types.push_back(static_cast<EvidenceType>(n));
  return types;
}

// The layer, the collider and the Evidence component belong on one object: the rays filter by that
// layer and then ask the hit collider's object for its Evidence.
Evidence& BuildItem(GameObject& parent, const BoardItemData& item) {
  auto& object = GameObject::CreateChild(item.name, parent);
  object.SetLayer(kCrimeBoardEvidenceLayer);
  object.transform().SetLocalPosition(item.position);
  Shape(object, std::string("Photo") + item.name, glm::vec3(0.0f), kItemBox).sharedMaterial()->SetColor(kPhotoColor);
  object.AddComponent<engine::BoxCollider>().size = kItemBox;
  auto& pin = GameObject::CreateChild("Pin", object);
  pin.transform().SetLocalPosition(kPinAt);
  // A child of the pin, so that its pulse and its shrinking to 0 leave the pin's scale alone;
  // strings are hung under the pin and would be scaled with it.
  auto& marker = GameObject::CreateChild("Marker", pin);
  marker.transform().SetLocalScale(glm::vec3(kMarkerScale));
  Shape(marker, "PinMarker", glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.1f)).sharedMaterial()->SetColor(kPinColor);
  auto& particle = GameObject::CreateChild("Matched", object).AddComponent<engine::ParticleSystem>();
  // Evidence::Matched starts it, so it must not play as the item appears.
  particle.playOnAwake = false;
  particle.loop = false;
  auto& evidence = object.AddComponent<Evidence>();
  evidence.evidenceTypes = Types(item.types);
  evidence.matchableTypes = Types(item.matchable);
  evidence.ropeTarget = engine::Ref<engine::Transform>(pin.transform());
  evidence.ropeTargetImage = engine::Ref<engine::Transform>(marker.transform());
  evidence.matchedParticle = engine::Ref<engine::ParticleSystem>(particle);
  return evidence;
}

// Items are built before the tasks, which find them by name, and the root component comes last
// because it refers to the three managers. Only the Board child slides; the task list hangs on the
// root and stays put.
void BuildBoard(GameObject& root) {
  auto& board = GameObject::CreateChild("Board", root);
  board.transform().SetLocalPosition({kCrimeBoardStartX, 0.0f, 0.0f});
  Shape(board, "Cork", kBoardAt, kBoardBox).sharedMaterial()->SetColor(kCorkColor);
  // A collider without a look, for the ray that drags the string. It is wider than the cork, so a
  // finger past the edge still hits it and ClampToBoard brings the end back inside.
  auto& surface = GameObject::CreateChild("Surface", board);
  surface.SetLayer(kCrimeBoardSurfaceLayer);
  auto& surfaceBox = surface.AddComponent<engine::BoxCollider>();
  surfaceBox.center = kSurfaceAt;
  surfaceBox.size = kSurfaceBox;
  auto& items = GameObject::CreateChild("Evidence", board);
  const auto layout = engine::Resources::Load<BoardLayoutData>(CrimeBoardLayoutAsset);
  std::map<std::string, Evidence*> evidence;
  if (layout) {
    // If two items share a name both are built, but tasks get the later one.
    for (const BoardItemData& item : layout->items) evidence[item.name] = &BuildItem(items, item);
  }

  const engine::UiObject canvas("BoardCanvas", root);
  canvas.object().AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  auto list = engine::UiObject("TaskList", canvas).At(kListAt).Size(kListSize);
  list.object().AddComponent<engine::VerticalLayoutGroup>().spacing = kListSpacing;

  auto& clues = root.AddComponent<ClueManager>();
  clues.clueButtonPrefab = CrimeBoardTaskRowPrefab;
  clues.clueParent = engine::Ref<engine::Transform>(list.transform());
  auto& input = root.AddComponent<InputManager>();
  input.ropePrefab = CrimeBoardRopePrefab;
  // The rays take bit masks and SetLayer an index, hence the shift: layer 3 would become 8.
  input.rayLayerForSelectEvidence = 1 << kCrimeBoardEvidenceLayer;
  input.rayLayerForRope = 1 << kCrimeBoardSurfaceLayer;
  input.offsetForMoveRope = kCrimeBoardRopeOffset;
  auto& manager = root.AddComponent<EvidenceManager>();
  manager.evidenceParent = engine::Ref<engine::Transform>(items.transform());
  // The conditional yields a temporary list, which the loop keeps alive until it ends. Without a
  // layout it is empty, and the level check reports the missing tasks.
  for (const BoardTaskData& task : layout ? layout->tasks : std::vector<BoardTaskData>{}) {
    EvidenceTask authored;
    authored.clueInfo.clueMessage = task.message;
    // An unknown name stays an empty entry, which the level check names.
    for (const std::string& name : task.items) {
      const auto found = evidence.find(name);
      authored.evidences.emplace_back(found == evidence.end() ? nullptr : found->second);
    }
    manager.allEvidenceTask.push_back(std::move(authored));
  }
  auto& levels = root.AddComponent<Levels>();
  levels.clueManager = engine::Ref<ClueManager>(clues);
  levels.inputManager = engine::Ref<InputManager>(input);
  levels.evidenceManager = engine::Ref<EvidenceManager>(manager);
  levels.board = engine::Ref<engine::Transform>(board.transform());
}

GameObject& Pin(GameObject& parent, const std::string& name) {
  auto& pin = GameObject::CreateChild(name, parent);
  pin.transform().SetLocalPosition({0.0f, 0.0f, kPinOut});
  Shape(pin, "PinHead", glm::vec3(0.0f), glm::vec3(0.04f));
  return pin;
}

// Kinematic because code places the string's end: gravity or a collision must not move it from
// where MoveEndRope put it. The layer keeps the small spheres out of ordinary raycasts.
engine::Rigidbody& KinematicBody(GameObject& object) {
  object.SetLayer(engine::LayerMask::kIgnoreRaycast);
  object.AddComponent<engine::SphereCollider>().radius = kEndRadius;
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  return body;
}

// The rope's end and the cable's endPoint are the same object, which is how the string follows the
// finger: the input moves that object and the cable ends at it. The cable shares the start object
// with the rigid body, where the level check looks for it.
void BuildRope(GameObject& root) {
  auto& start = GameObject::CreateChild("Start", root);
  KinematicBody(start);
  auto& line = start.AddComponent<engine::LineRenderer>();
  line.startWidth = kLineWidth;
  line.endWidth = kLineWidth;
  line.SetSharedMaterial(std::make_shared<engine::Material>("RopeLine"));
  line.SetEnabled(false);
  auto& startPin = Pin(start, "StartPin");
  auto& end = GameObject::CreateChild("End", root);
  KinematicBody(end);
  auto& endPin = Pin(end, "EndPin");
  end.AddComponent<RopeEnd>().pinGO = engine::Ref<engine::Transform>(endPin.transform());
  auto& cable = start.AddComponent<CableComponent>();
  cable.endPoint = engine::Ref<engine::Transform>(end.transform());
  cable.line = engine::Ref<engine::LineRenderer>(line);
  cable.pinGO = engine::Ref<engine::Transform>(startPin.transform());
  auto& rope = root.AddComponent<Rope>();
  rope.startRope = engine::Ref<CableComponent>(cable);
  rope.endRope = engine::Ref<engine::Transform>(end.transform());
}

void BuildTaskRow(GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  engine::UiObject::Of(root).Size(kRowSize);
  auto& check = engine::UiObject("Check", root).At(kCheckAt).Size(kCheckSize).AddImage(false).Get<engine::Image>();
  check.sprite.name = "TaskBox";
  auto& text = engine::UiObject("Text", root).At(kRowTextAt).Size(kRowTextSize).AddText("", kRowTextSizePt).Get<engine::Text>();
  text.raycastTarget = false;
  // The fixed box and the left alignment let messages of different lengths start at the same x.
  // The label is empty until ClueManager::Init fills it.
  text.sizeToContent = false;
  text.alignment = engine::TextAnchor::MiddleLeft;
  auto& row = root.AddComponent<ClueButton>();
  row.text = engine::Ref<engine::Text>(text);
  row.checkImage = engine::Ref<engine::Image>(check);
  // Kept aside until CompleteThisTask puts it in place of the box.
  row.tickSprite.name = "TaskTick";
}

// The names must stay the ones BuildBoard gives to the task list and the input, as both ask the
// registry for them before they instantiate; an unknown name yields no row or no string.
void RegisterContent() {
  engine::SceneManager::AddScene(CrimeBoardScenePath, [](engine::Scene) {
    GameObject::Create("CrimeBoard").AddComponent<CrimeBoardMiniGameHandler>();
  });
  engine::PrefabRegistry::Register(CrimeBoardBoardPrefab, BuildBoard);
  engine::PrefabRegistry::Register(CrimeBoardRopePrefab, BuildRope);
  engine::PrefabRegistry::Register(CrimeBoardTaskRowPrefab, BuildTaskRow);
}

}  // namespace

// The scripts expect three ticks, so a change to the number of tasks in the default level has to
// be made in their reports as well.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<CrimeBoardMiniGame>({
      .name = "CrimeBoard",
      .defaultLevel = CrimeBoardLevelAsset,
      .registerContent = RegisterContent,
      .shopSets = {},
      .checkLevel = CheckCrimeBoardLevel,
      .scripts = {{.file = "CrimeBoardWin.touch",
                   .result = "won",
                   .reports = {"board task ticked 1 of 3", "board task ticked 2 of 3", "board task ticked 3 of 3"}},
                  {.file = "CrimeBoardUnfinished.touch", .result = "unfinished", .reports = {"board task ticked 1 of 3"}}},
  });
}

}  // namespace Corvane::MiniGames::CrimeBoard
