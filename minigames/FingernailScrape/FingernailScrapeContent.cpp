// The fingernail level: its scene (handler, the hand with its three nails and their cameras, the
// dish's waypoints, the level canvas with the shop strip) and the templates of the scraper, the
// dish, the dropper, a drop, a nail, its dirt and the scraper models.
#include "minigames/FingernailScrape/FingernailScrapeContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/DollyCart.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "minigames/FingernailScrape/Dish.h"
#include "minigames/FingernailScrape/FingernailScrapeMiniGame.h"
#include "minigames/FingernailScrape/FingernailScrapeMiniGameHandler.h"
#include "minigames/FingernailScrape/Nails.h"
#include "minigames/FingernailScrape/Scraper.h"
#include "template/ui/StandardPrefabs.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::MiniGames::FingernailScrape {

namespace {

using engine::GameObject;
using engine::UiObject;

constexpr int kCanvasOrder = 8;
constexpr glm::vec2 kShopAt{0.0f, -700.0f};
// One nail of the hand: the finger it answers to, its object name and its local x on the hand.
struct NailPlace {
  Finger finger;
  const char* name;
  float x;
};
// The hand lies along x; its nails a little apart.
constexpr NailPlace kNails[] = {{Finger::Index, "IndexNail", -0.3f},
                                {Finger::Middle, "MiddleNail", -0.1f},
                                {Finger::Ring, "RingNail", 0.1f}};
constexpr float kHandY = 1.0f;
// Relative to the nail: the index nail at world (-0.3, 1, 0) gets its camera at (-0.3, 1.25,
// -0.35).
constexpr glm::vec3 kNailCameraOffset{0.0f, 0.25f, -0.35f};
constexpr int kNailCameraPriority = 20;
// The handler switches cameras on without switching earlier ones off, so the priorities climb with
// the stages: 20 for the nails, 30 for the dish on the move and 31 for the dish under the dropper.
// Keep that order when changing a number.
constexpr int kDishCameraPriority = 30;
// The scraper's path along a nail, leftward in its local space.
constexpr glm::vec3 kNailPathStart{-0.04f, 0.0f, 0.0f};
constexpr glm::vec3 kNailPathEnd{-0.07f, 0.0f, 0.0f};
// The dirt's trigger and its pieces, in the dirt's space.
constexpr float kTriggerRadius = 0.01f;
constexpr glm::vec3 kDirtPieces[] = {{-0.058f, 0.0f, 0.0f}, {-0.052f, 0.0f, 0.003f}, {-0.046f, 0.0f, -0.003f}};
constexpr glm::vec3 kDirtPieceSize{0.004f, 0.004f, 0.004f};
// The dish's catching floor lies just below the dirt: freed dirt lands before the dish moves on.
constexpr glm::vec3 kHolderAt{0.0f, -0.02f, 0.0f};
// With the dish at the dirt's position, the floor's top is at -0.02 + 0.01 = -0.01 and a piece's
// underside at -0.002. Falling that 0.008 from rest at the default gravity of 0.098 takes about
// 0.4 s, within the handler's 0.5 s pause before the next nail. A lower floor or a weaker gravity
// eats up that margin.
constexpr glm::vec3 kHolderSize{0.4f, 0.02f, 0.4f};
constexpr glm::vec3 kDropperAt{0.0f, 0.4f, 0.0f};
constexpr glm::vec3 kDropletAt{0.0f, -0.1f, 0.0f};
constexpr float kDropletRadius = 0.02f;
// World positions, visited in this order after the handler's own first trip to x 1.3, y 1.55; the
// first one therefore starts with a descent at the same x.
constexpr glm::vec3 kDishWaypoints[] = {{1.3f, 1.3f, 0.0f}, {1.0f, 1.1f, 0.2f}};
constexpr glm::vec3 kRoomCamera{0.0f, 1.6f, -1.2f};
// Each name is used twice: as the end of the prefab name, such as
// "FingernailScrape/ScraperModel/Steel", and in the material name, "ScraperSteel".
constexpr const char* kModels[] = {"Steel", "Bone", "Gold"};

// Makes a new Material on each call, so a property set through the returned reference touches this
// object alone. The renderer holds the shared pointer, so the reference is good only while the
// renderer keeps that material.
engine::Material& Drawn(GameObject& object, const std::string& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  return *renderer.sharedMaterial();
}

// The camera is a child of what it looks at and is placed in that parent's local space, so it
// travels along when the parent moves. Callers pass enabled as false for the cameras the handler
// turns on later.
engine::VirtualCamera& Camera(GameObject& parent, const char* name, glm::vec3 at, int priority, bool enabled) {
  auto& object = GameObject::CreateChild(name, parent);
  object.transform().SetLocalPosition(at);
  auto& cam = object.AddComponent<engine::VirtualCamera>();
  cam.priority = priority;
  cam.lookAt = engine::Ref<engine::Transform>(parent.transform());
  cam.SetEnabled(enabled);
  return cam;
}

// The drawn nail and the spline share one object, so the path is given in the nail model's own
// space.
void BuildNailModel(GameObject& root) {
  Drawn(root, "Fingernail");
  root.AddComponent<engine::Spline>().points = {kNailPathStart, kNailPathEnd};
}

// Builds two separate parts under the root: a trigger sphere, with a DirtTrigger that refers back
// to the DirtController, and a group of loose pieces that each have a body of their own.
void BuildDirt(GameObject& root) {
  auto& dirt = root.AddComponent<DirtController>();
  auto& triggerObject = GameObject::CreateChild("Trigger", root);
  triggerObject.transform().SetLocalPosition({DirtController::kSweepStart, 0.0f, 0.0f});
  auto& sphere = triggerObject.AddComponent<engine::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = kTriggerRadius;
  // The sphere starts switched off, so it can touch no piece before something enables it.
  sphere.SetEnabled(false);
  dirt.trigger = engine::Ref<engine::SphereCollider>(sphere);
  triggerObject.AddComponent<DirtTrigger>().dirt = engine::Ref<DirtController>(dirt);
  auto& group = GameObject::CreateChild("Pieces", root);
  int n = 0;
  for (const glm::vec3& at : kDirtPieces) {
    auto& piece = GameObject::CreateChild("Piece" + std::to_string(n++), group);
    piece.transform().SetLocalPosition(at);
    piece.AddComponent<engine::BoxCollider>().size = kDirtPieceSize;
    // A kinematic body ignores gravity, so the pieces stay on the nail until they are made
    // dynamic.
    piece.AddComponent<engine::Rigidbody>().SetKinematic(true);
    piece.AddComponent<DirtPiece>();
    Drawn(piece, "NailDirt");
  }
}

// The root carries the cart and the controller; what is seen hangs below it. Visual has no
// renderer here, because the handler parents the chosen shop model under the scraper's visual at
// run time.
void BuildScraper(GameObject& root) {
  root.AddComponent<engine::DollyCart>();
  auto& pivot = GameObject::CreateChild("VisualPivot", root);
  pivot.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
  auto& visual = GameObject::CreateChild("Visual", pivot);
  // The pivot is inactive in the template, which hides everything below it, including a model
  // attached later, until the pivot is activated.
  pivot.SetActive(false);
  auto& end = GameObject::CreateChild("VisualEndPoint", root);
  auto& scraper = root.AddComponent<NailScraperController>();
  scraper.visualPivot = engine::Ref<GameObject>(pivot);
  scraper.visual = engine::Ref<engine::Transform>(visual.transform());
  scraper.visualEndPoint = engine::Ref<engine::Transform>(end.transform());
}

void BuildScraperModel(GameObject& root, const std::string& variant) { Drawn(root, "Scraper" + variant); }

// The floor and the liquid are children of Visual and follow whatever moves it, while both cameras
// hang on the root and follow only the dish as a whole.
void BuildDish(GameObject& root) {
  auto& dish = root.AddComponent<PetriDishController>();
  auto& visual = GameObject::CreateChild("Visual", root);
  Drawn(visual, "PetriDish");
  auto& holder = GameObject::CreateChild("Holder", visual);
  holder.transform().SetLocalPosition(kHolderAt);
  holder.SetTag(kDirtHolderTag);
  // Not a trigger, so it is a solid floor that dirt can come to rest on.
  holder.AddComponent<engine::BoxCollider>().size = kHolderSize;
  auto& liquidObject = GameObject::CreateChild("Liquid", visual);
  auto& liquid = liquidObject.AddComponent<engine::SkinnedMeshRenderer>();
  liquid.SetBlendShapes({"Level"});
  liquid.SetBlendShapeWeight(0, 100.0f);
  dish.visual = engine::Ref<GameObject>(visual);
  dish.liquidMesh = engine::Ref<engine::SkinnedMeshRenderer>(liquid);
  dish.movementCamera = engine::Ref<engine::VirtualCamera>(
      Camera(root, "MovementCamera", {0.0f, 0.6f, -0.9f}, kDishCameraPriority, false));
  // One above the movement camera, which is still enabled when this one is turned on.
  dish.petriDishCamera = engine::Ref<engine::VirtualCamera>(
      Camera(root, "PetriDishCamera", {0.0f, 0.5f, -0.6f}, kDishCameraPriority + 1, false));
}

// The handler instantiates this under the dish, so the root's local position places the dropper
// 0.4 above it. The dish's turn is about the y axis and leaves that offset upright.
void BuildDropper(GameObject& root) {
  root.transform().SetLocalPosition(kDropperAt);
  auto& dropper = root.AddComponent<DropperController>();
  auto& body = GameObject::CreateChild("Body", root);
  auto& mesh = body.AddComponent<engine::SkinnedMeshRenderer>();
  mesh.SetBlendShapes({"Squeeze"});
  auto& liquidObject = GameObject::CreateChild("Liquid", body);
  // Uses the material that Drawn returns to start the liquid at its full offset. The property name
  // and the value come from DropperController, so template and controller cannot drift apart.
  Drawn(liquidObject, "DropperLiquid").SetFloat(DropperController::kLiquidOffsetProperty, DropperController::kFullOffset);
  dropper.dropper = engine::Ref<engine::Transform>(body.transform());
  dropper.skinnedMesh = engine::Ref<engine::SkinnedMeshRenderer>(mesh);
  // The dereference relies on Drawn having added the MeshRenderer to this object a few lines up.
  dropper.liquid = engine::Ref<engine::Renderer>(*liquidObject.GetComponent<engine::MeshRenderer>());
  dropper.droplet = FingernailScrapeDropletPrefab;
}

// Body and collider sit on the root and the deformable mesh on a child, so squeezing the shape
// leaves the collider's radius alone. Being kinematic, the drop hangs in place until its body is
// made dynamic.
void BuildDroplet(GameObject& root) {
  root.transform().SetLocalPosition(kDropletAt);
  root.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& sphere = root.AddComponent<engine::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = kDropletRadius;
  auto& shape = GameObject::CreateChild("Shape", root);
  auto& mesh = shape.AddComponent<engine::SkinnedMeshRenderer>();
  mesh.SetBlendShapes({"Squeeze"});
  mesh.SetBlendShapeWeight(0, 100.0f);
  root.AddComponent<Droplet>();
}

// Builds the objects first and the handler last, so the references and poses given to the handler
// point at things that already exist. The scraper, dish and dropper are not placed here; the
// handler gets only their prefab names and spawns them during play.
void BuildFingernailScrapeScene() {
  auto& root = GameObject::Create("FingernailScrape");
  auto& view = GameObject::CreateChild("RoomCamera", root);
  view.transform().SetPosition(kRoomCamera);
  auto& handObject = GameObject::CreateChild("Hand", root);
  handObject.transform().SetPosition({0.0f, kHandY, 0.0f});
  // This camera is left enabled, unlike the nail cameras, so it gives the view until the first
  // nail's camera is turned on.
  view.AddComponent<engine::VirtualCamera>().lookAt = engine::Ref<engine::Transform>(handObject.transform());
  auto& hand = handObject.AddComponent<CharacterController>();
  for (const NailPlace& place : kNails) {
    auto& nailObject = GameObject::CreateChild(place.name, handObject);
    nailObject.transform().SetLocalPosition({place.x, 0.0f, 0.0f});
    auto& nail = nailObject.AddComponent<NailController>();
    // The finger is the key the handler asks the hand for. Position in kNails does not matter, and
    // it differs from the enum's numbering: Index comes first here but has the value 1.
    nail.finger = place.finger;
    nail.nailCamera = engine::Ref<engine::VirtualCamera>(
        Camera(nailObject, "NailCamera", kNailCameraOffset, kNailCameraPriority, false));
    nail.holder = engine::Ref<engine::Transform>(GameObject::CreateChild("Holder", nailObject).transform());
    nail.test = FingernailScrapeNailPrefab;
    nail.dirtController = FingernailScrapeDirtPrefab;
    hand.nailControllers.emplace_back(nail);
  }
  auto& canvasObject = GameObject::CreateChild("FingernailScrapeCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  UiObject("InGameShopPosition", canvasObject).Size({700.0f, 240.0f}).At(kShopAt).With<InGameShopPosition>();

  auto& handler = root.AddComponent<FingernailScrapeMiniGameHandler>();
  handler.characterController = engine::Ref<CharacterController>(hand);
  handler.nailScraperController = FingernailScrapeScraperPrefab;
  handler.petriDishController = FingernailScrapeDishPrefab;
  handler.dropperController = FingernailScrapeDropperPrefab;
  int n = 0;
  for (const glm::vec3& at : kDishWaypoints) {
    auto& pose = GameObject::CreateChild("DishPose" + std::to_string(n++), root);
    pose.transform().SetPosition(at);
    // The handler walks these poses in the order they are added.
    handler.petriDishPoses.emplace_back(pose.transform());
  }
}

}  // namespace

// Only stores builders under their names; an object is made when its scene or prefab is asked for.
// That is why the dropper can name the drop's prefab before the drop is registered.
void RegisterFingernailScrapeContent() {
  engine::SceneManager::AddScene(FingernailScrapeScenePath, [](engine::Scene) { BuildFingernailScrapeScene(); });
  engine::PrefabRegistry::Register(FingernailScrapeScraperPrefab, BuildScraper);
  engine::PrefabRegistry::Register(FingernailScrapeDishPrefab, BuildDish);
  engine::PrefabRegistry::Register(FingernailScrapeDropperPrefab, BuildDropper);
  engine::PrefabRegistry::Register(FingernailScrapeDropletPrefab, BuildDroplet);
  engine::PrefabRegistry::Register(FingernailScrapeNailPrefab, BuildNailModel);
  engine::PrefabRegistry::Register(FingernailScrapeDirtPrefab, BuildDirt);
  for (const char* variant : kModels) {
    const std::string name = variant;
    // The lambda outlives this loop, so it captures the name by value; a reference would dangle
    // after the iteration.
    engine::PrefabRegistry::Register(std::string(FingernailScrapeModelPrefix) + name,
                                     [name](GameObject& root) { BuildScraperModel(root, name); });
  }
}

// The expected reports repeat the handler's wording, so they hold only while the default level
// lists two fingers and the dropper needs three drops. Changing either means changing these texts
// too. The unfinished script expects just the first nail's report.
LevelSystem::MiniGame Registration() {
  const std::vector<std::string> nails{"nail scraped 1 of 2", "nail scraped 2 of 2"};
  std::vector<std::string> won = nails;
  won.push_back("drop released 3 of 3");
  return LevelSystem::RegisterMiniGame<FingernailScrapeMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = FingernailScrapeLevelAsset,
      .registerContent = RegisterFingernailScrapeContent,
      .shopSets = {FingernailScrapeShopSet},
      .checkLevel = CheckFingernailScrapeLevel,
      .scripts = {{.file = "FingernailScrapeWin.touch", .result = "won", .reports = std::move(won)},
                  {.file = "FingernailScrapeUnfinished.touch", .result = "unfinished", .reports = {nails.front()}}},
  });
}

}  // namespace Corvane::MiniGames::FingernailScrape
