// The coffin level: its scene (the camera, the floor and the table, the bodies with their parts,
// joints, anchors and puppets, the hold point, the marker of the coffin spot, the level canvas and
// the handler) and the templates of the coffin models, built from the authored scene data.
#include "minigames/CoffinRagdoll/CoffinRagdollContent.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RagdollPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGame.h"
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGameHandler.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::MiniGames::CoffinRagdoll {

namespace {

using engine::GameObject;
using engine::UiObject;

constexpr glm::vec2 kShopAt{0.0f, -700.0f};
// Width of the floor along x, and also the extra length it gets along z beyond the table-to-coffin
// distance.
constexpr float kFloorWidth = 4.0f;
// Over the game scene's own cameras, whichever was enabled last.
constexpr int kMorgueCameraPriority = 20;
constexpr const char* kVariants[] = {"Default", "Unlockable", "Rewarded"};
// The coffin: a box along x, its lids hinged at its long top edges, open to the sides.
constexpr glm::vec3 kCoffinSize{1.8f, 0.45f, 0.7f};
// Each lid is half the coffin's depth, 0.35 of 0.7, so two shut lids meet in the middle.
constexpr glm::vec3 kLidSize{1.8f, 0.05f, 0.35f};
// Past 90 degrees, so an open lid leans outwards and leaves the top clear.
constexpr float kLidOpenDegrees = 110.0f;
// Where a thrown body's torso is delivered: just over the coffin's floor.
constexpr glm::vec3 kCoffinAnchor{0.0f, 0.3f, 0.0f};
constexpr float kBurstSeconds = 0.3f;
constexpr float kBurstLifetime = 0.6f;
// The legs and head hang on ball joints at the torso's ends.
constexpr float kTorsoHalf = kTorsoSize.x / 2;

// Adds the look alone, with bounds centred on the object; a collider, where one is wanted, is
// added by the caller.
void Box(GameObject& object, glm::vec3 size, const std::string& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  renderer.localBounds = {glm::vec3(0.0f), size};
}

// Builds one coffin variant under root. The variant's name only ends the material names, so the
// shape and the wiring of lids, anchor and particles are the same for each.
void BuildCoffinModel(GameObject& root, const std::string& variant) {
  Box(root, {kCoffinSize.x, 0.02f, kCoffinSize.z}, "CoffinFloor" + variant);
  auto& coffin = root.AddComponent<Coffin>();
  // Runs for -1 and +1, which mirrors wall, hinge and board across z = 0.
  for (int side = -1; side <= 1; side += 2) {
    auto& wall = GameObject::CreateChild(side < 0 ? "WallFront" : "WallBack", root);
    wall.transform().SetLocalPosition({0.0f, kCoffinSize.y / 2, side * kCoffinSize.z / 2});
    Box(wall, {kCoffinSize.x, kCoffinSize.y, 0.04f}, "Coffin" + variant);
    // A lid turns about its hinge: the hinge object sits on the edge, the lid's board beside it.
    auto& hinge = GameObject::CreateChild(side < 0 ? "LidFront" : "LidBack", root);
    hinge.transform().SetLocalPosition({0.0f, kCoffinSize.y, side * kCoffinSize.z / 2});
    // The sign follows the side so both boards swing up and out. CoffinLid's target keeps its
    // default of zero angles, which lays the board flat across the top.
    hinge.transform().SetLocalEulerAngles({side * kLidOpenDegrees, 0.0f, 0.0f});
    auto& board = GameObject::CreateChild("Board", hinge);
    // Half a lid's depth back towards the middle: for side +1 the hinge is at z 0.35 and the
    // board's centre -0.175 from it, so when shut it covers z 0 to 0.35.
    board.transform().SetLocalPosition({0.0f, 0.0f, -side * kLidSize.z / 2});
    Box(board, kLidSize, "CoffinLid" + variant);
    auto& lid = hinge.AddComponent<CoffinLid>();
    // SignSealDeliver walks this list; a lid left out of it would stay open and not count in the
    // timing.
    coffin.lids.emplace_back(lid);
  }
  auto& anchor = GameObject::CreateChild("Anchor", root);
  anchor.transform().SetLocalPosition(kCoffinAnchor);
  coffin.anchor = engine::Ref<engine::Transform>(anchor.transform());
  auto& burst = GameObject::CreateChild("Seal", root);
  burst.transform().SetLocalPosition({0.0f, kCoffinSize.y, 0.0f});
  // Neither starts by itself nor repeats: SignSealDeliver plays it once the quickest lid has shut.
  coffin.PS = engine::Ref<engine::ParticleSystem>(burst.AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
    p.playOnAwake = false;
    p.loop = false;
    p.duration = kBurstSeconds;
    p.startLifetime = kBurstLifetime;
  }));
}

// Makes one physical piece of a body, with collider and drawn box of the same size. The position
// is in world space, and the returned rigidbody belongs to the new child object.
engine::Rigidbody& Part(GameObject& body, const char* name, glm::vec3 at, glm::vec3 size, float mass) {
  auto& part = GameObject::CreateChild(name, body);
  part.transform().SetPosition(at);
  part.SetLayer(engine::LayerMask::kCorpse);
  part.AddComponent<engine::BoxCollider>().size = size;
  Box(part, size, std::string("Corpse") + name);
  auto& rb = part.AddComponent<engine::Rigidbody>();
  rb.mass = mass;
  rb.angularDrag = 0.5f;
  return rb;
}

// Pins the part to the torso at anchor, a point in the part's own space. Locking the three linear
// axes keeps the two ends together, while the angular settings keep their defaults.
void Hinge(engine::Rigidbody& part, engine::Rigidbody& torso, glm::vec3 anchor) {
  part.gameObject().AddComponent<engine::ConfigurableJoint>([&](engine::ConfigurableJoint& j) {
    j.anchor = anchor;
    j.connectedBody = engine::Ref<engine::Rigidbody>(torso);
    j.xMotion = j.yMotion = j.zMotion = engine::ConfigurableJointMotion::Locked;
  });
}

// Assembles a body around its torso's position: three jointed parts, a pose for the muscles, an
// anchor for carrying, and the ThrowableRagdoll that refers to them. That component sits on the
// parent, which is why PickRagdoll searches upwards from the collider it hits.
ThrowableRagdoll& BuildBody(GameObject& root, int index, glm::vec3 at, const CoffinRagdollSceneData& data) {
  auto& body = GameObject::CreateChild("Body" + std::to_string(index), root);
  // Centre to centre, so the boxes touch: 0.25 + 0.11 puts the head 0.36 to one side, 0.25 + 0.35
  // the legs 0.6 to the other.
  const glm::vec3 headAt = at + glm::vec3(kTorsoHalf + kHeadSize.x / 2, 0.0f, 0.0f);
  const glm::vec3 legsAt = at - glm::vec3(kTorsoHalf + kLegsSize.x / 2, 0.0f, 0.0f);
  engine::Rigidbody& torso = Part(body, "Torso", at, kTorsoSize, kTorsoMass);
  engine::Rigidbody& head = Part(body, "Head", headAt, kHeadSize, kHeadMass);
  engine::Rigidbody& legs = Part(body, "Legs", legsAt, kLegsSize, kLegsMass);
  // The anchors are the ends facing the torso: -0.11 from the head's centre at +0.36 is +0.25, the
  // torso's own edge.
  Hinge(head, torso, {-kHeadSize.x / 2, 0.0f, 0.0f});
  Hinge(legs, torso, {kLegsSize.x / 2, 0.0f, 0.0f});

  // The pose the muscles keep: the body lying straight, as it was laid out.
  auto& pose = GameObject::CreateChild("Pose", body);
  // The three arrays are matched by index, so their order must agree; a mismatch would tie a
  // part's muscle to another part's place.
  engine::Rigidbody* parts[] = {&torso, &head, &legs};
  const glm::vec3 places[] = {at, headAt, legsAt};
  const char* names[] = {"TorsoBone", "HeadBone", "LegsBone"};
  std::vector<engine::PuppetMuscle> muscles;
  for (int i = 0; i < 3; ++i) {
    auto& bone = GameObject::CreateChild(names[i], pose);
    bone.transform().SetPosition(places[i]);
    muscles.push_back({engine::Ref<engine::Rigidbody>(*parts[i]), engine::Ref<engine::Transform>(bone.transform())});
  }
  auto& puppet = body.AddComponent<engine::RagdollPuppet>([&](engine::RagdollPuppet& p) {
    p.muscles = muscles;
    p.muscleSpring = data.muscleSpring;
  });

  auto& anchorObject = GameObject::CreateChild("Anchor", body);
  anchorObject.transform().SetPosition(at);
  // Kinematic, so gravity and the body's weight do not move it; the handler moves the carried body
  // through this anchor, and the joint links the torso to it.
  anchorObject.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& joint = anchorObject.AddComponent<engine::ConfigurableJoint>([&](engine::ConfigurableJoint& j) {
    j.connectedBody = engine::Ref<engine::Rigidbody>(torso);
    j.configuredInWorldSpace = true;
  });

  auto& throwable = body.AddComponent<ThrowableRagdoll>();
  throwable.anchor = engine::Ref<engine::ConfigurableJoint>(joint);
  throwable.anchoredTransform = engine::Ref<engine::Transform>(torso.transform());
  throwable.throwTimeTotal = data.throwTimeTotal;
  throwable.startFrozen = data.startFrozen;
  throwable.puppet = engine::Ref<engine::RagdollPuppet>(puppet);
  return throwable;
}

void BuildCoffinRagdollScene() {
  auto data = LoadScene();
  // The scene's layout comes from this record, so a missing one stops the build before an object
  // is created.
  if (!data) throw std::invalid_argument(std::string("no scene data '") + CoffinRagdollSceneAsset + "'");
  auto& root = GameObject::Create("CoffinRagdoll");

  auto& floor = GameObject::CreateChild("Floor", root);
  // Under the table and the coffin spot: what a body can fall onto.
  floor.transform().SetPosition({data->coffinSpot.x, -0.5f, (data->tableCenter.z + data->coffinSpot.z) / 2});
  // The box is 1 high and centred at -0.5, so its top is y = 0. With the table at z 0 and the
  // coffin at z 3 it is 7 long around 1.5, reaching 2 past each.
  floor.AddComponent<engine::BoxCollider>().size = {kFloorWidth, 1.0f, std::abs(data->coffinSpot.z - data->tableCenter.z) + kFloorWidth};
  auto& table = GameObject::CreateChild("Table", root);
  table.transform().SetPosition(data->tableCenter);
  table.AddComponent<engine::BoxCollider>().size = data->tableSize;
  Box(table, data->tableSize, "MorgueTable");

  auto& look = GameObject::CreateChild("CameraLook", root);
  look.transform().SetPosition(data->cameraLook);
  auto& view = GameObject::CreateChild("MorgueCamera", root);
  view.transform().SetPosition(data->camera);
  auto& camera = view.AddComponent<engine::VirtualCamera>();
  camera.lookAt = engine::Ref<engine::Transform>(look.transform());
  camera.priority = kMorgueCameraPriority;

  auto& hold = GameObject::CreateChild("StartingPoint", root);
  hold.transform().SetPosition(data->holdPoint);
  auto& marker = GameObject::CreateChild("CoffinSpot", root);
  marker.transform().SetPosition(data->coffinSpot);
  // A bare Coffin without lids or model: the handler's Awake reads its position and destroys it,
  // and the real coffins are placed there.
  auto& markerCoffin = marker.AddComponent<Coffin>();

  auto& canvasObject = GameObject::CreateChild("CoffinRagdollCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCoffinRagdollCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  UiObject("InGameShopPosition", canvasObject).Size({700.0f, 240.0f}).At(kShopAt).With<InGameShopPosition>();

  std::vector<engine::Ref<ThrowableRagdoll>> bodies;
  for (std::size_t i = 0; i < data->bodies.size(); ++i) {
    bodies.emplace_back(BuildBody(root, static_cast<int>(i), data->bodies[i], *data));
  }

  auto& handler = root.AddComponent<CoffinRagdollMiniGameHandler>();
  handler.coffin = engine::Ref<Coffin>(markerCoffin);
  handler.ragdolls = bodies;
  handler.startingPoint = engine::Ref<engine::Transform>(hold.transform());
  // While this reference is live, PickRagdoll returns that body wherever the finger lands; left
  // unset, the first touch already has to hit a body.
  if (data->firstBodyFirst && !bodies.empty()) handler.firstRagdoll = bodies.front();
  handler.dragMultiplier = data->dragMultiplier;
  handler.speedCutoff = data->speedCutoff;
  handler.divergenceCutoff = data->divergenceCutoff;
  handler.throwRange = data->throwRange;
  handler.deltaSmoothing = data->deltaSmoothing;
}

}  // namespace

std::shared_ptr<CoffinRagdollSceneData> LoadScene() {
  return engine::Resources::Load<CoffinRagdollSceneData>(CoffinRagdollSceneAsset);
}

void RegisterCoffinRagdollContent() {
  engine::SceneManager::AddScene(CoffinRagdollScenePath, [](engine::Scene) { BuildCoffinRagdollScene(); });
  for (const char* variant : kVariants) {
    const std::string name = variant;
    // The name is captured by value, since the builder outlives the loop's local string. Prefix
    // and variant give keys such as CoffinRagdoll/Coffin/Default, which a shop variant's template
    // has to match.
    engine::PrefabRegistry::Register(std::string(CoffinRagdollCoffinPrefix) + name,
                                     [name](GameObject& root) { BuildCoffinModel(root, name); });
  }
}

LevelSystem::MiniGame Registration() {
  // The expected reports spell out what the handler's Report calls produce, such as "coffined 1 of
  // 2", so the wording has to change in both places.
  return LevelSystem::RegisterMiniGame<CoffinRagdollMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = CoffinRagdollLevelAsset,
      .registerContent = RegisterCoffinRagdollContent,
      .shopSets = {CoffinRagdollCoffinShop},
      .checkLevel = CheckCoffinRagdollLevel,
      .scripts = {{.file = "CoffinRagdollWin.touch",
                   .result = "won",
                   .reports = {"body coffined 1 of 2", "body coffined 2 of 2"}},
                  {.file = "CoffinRagdollUnfinished.touch", .result = "unfinished", .reports = {"throw missed"}}},
  });
}

}  // namespace Corvane::MiniGames::CoffinRagdoll
