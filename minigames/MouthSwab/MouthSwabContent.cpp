// The mouth swab level: its scene (the character with the swab's place at its lips, the dish and
// its path, the mouth interior with the wall, tongue and uvula the swab slides on, the swab with
// its tip, the cameras, the level canvas with the progress bar) and the zone templates, built from
// the authored zone asset.
#include "minigames/MouthSwab/MouthSwabContent.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "minigames/MouthSwab/MouthSwabMiniGame.h"
#include "minigames/MouthSwab/MouthSwabMiniGameHandler.h"
#include "minigames/MouthSwab/MouthSwabParts.h"

namespace Corvane::MiniGames::MouthSwab {

namespace {

using engine::GameObject;
using engine::UiObject;

// The mouth's wall faces the cameras (−z); patches lie just in front of it.
constexpr glm::vec3 kWallCenter{0.0f, 0.0f, 5.0f};
// Only the depth of 0.2 matters to the swab: the wall's front face lies at z = 5.0 - 0.1 = 4.9, so
// a patch has to be authored at a smaller z than that to be in front of it.
constexpr glm::vec3 kWallSize{8.0f, 8.0f, 0.2f};
// Depth of a patch's drawn bounds only; its collider is a flat quad.
constexpr float kPatchDepth = 0.01f;
// The tongue fills the mouth's floor up to the opening and the uvula hangs from its roof, both off
// the centre where the zones' patches lie. The zone cameras look at the swab, so a steering point
// held low drives the swab on down: the tongue reaching forward catches it.
constexpr glm::vec3 kTongueCenter{0.0f, -3.15f, 3.45f};
// Spans y from -5.0 to -1.3 and z from 2.0 to 4.9, so the back touches the wall's front face and
// the front reaches the depth where the swab rests. Moving the wall or the rest position means
// refitting these numbers.
constexpr glm::vec3 kTongueSize{3.0f, 3.7f, 2.9f};
constexpr glm::vec3 kUvulaCenter{0.0f, 2.6f, 4.6f};
// Spans y from 2.15 to 3.05 and z from 4.4 to 4.8, which leaves a gap of 0.1 to the wall's front
// face.
constexpr glm::vec3 kUvulaSize{0.4f, 0.9f, 0.4f};
// Their states carry no motion headless; the lengths only pace each pass.
constexpr float kTongueActionSeconds = 0.6f;
constexpr float kIdleStateSeconds = 1.0f;
constexpr glm::vec3 kMouthCamera{0.0f, 0.0f, -3.0f};
constexpr float kMouthCameraBlend = 1.0f;
constexpr float kZoneCameraBlend = 0.5f;
// The swab rests at the mouth opening, in front of the wall.
constexpr glm::vec3 kProxyMouthPosition{0.0f, 0.0f, 2.0f};
constexpr float kTipRadius = 0.15f;
// The long side is z, the axis the swab points along; BuildSwab shifts the stick by half of it.
constexpr glm::vec3 kStickSize{0.05f, 0.05f, 1.2f};
// The outside view, well away from the mouth.
constexpr glm::vec3 kCharacter{0.0f, -20.0f, 10.0f};
constexpr glm::vec3 kCharacterSize{2.0f, 3.0f, 1.0f};
// The body's front face is at z = 9.5, so the lips' point floats 0.2 in front of it and the swab
// held there is not buried in the body.
constexpr glm::vec3 kCharacterMouth{0.0f, -19.0f, 9.3f};
constexpr glm::vec3 kCharacterCamera{0.0f, -19.0f, 4.0f};
constexpr glm::vec3 kDish{2.5f, -20.0f, 8.0f};
constexpr glm::vec3 kDishSize{1.0f, 0.1f, 1.0f};
// Measured from the dish's centre: the dish is 0.1 thick, so its top is at 0.05 and the place sits
// 0.05 above that.
constexpr glm::vec3 kSwabOnDish{0.0f, 0.1f, 0.0f};
constexpr float kSwabOnDishScale = 0.6f;
// The end differs from kDish in x alone, so the glide is a straight 3.5 units. BuildDish uses this
// point both for the path's last point and for the inspection place, which keeps the two together.
constexpr glm::vec3 kDishPathEnd{6.0f, -20.0f, 8.0f};
constexpr float kDishSpeed = 2.0f;
constexpr glm::vec3 kFollowCamera{3.0f, -17.0f, 3.0f};
constexpr float kFollowCameraBlend = 1.0f;
constexpr glm::vec2 kProgressSize{600.0f, 40.0f};
constexpr glm::vec2 kProgressAt{0.0f, 800.0f};

// Bounds are centred on the object's own origin and `size` is the full edge length, not half of
// it. Each call makes a new Material, so objects given the same material name still hold separate
// instances.
engine::Renderer& Drawn(engine::Renderer& renderer, const std::string& material, glm::vec3 size) {
  renderer.localBounds = engine::Bounds{glm::vec3(0.0f), size};
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  return renderer;
}

// One `size` feeds both the drawn bounds and the collider, so what is seen and what is touched
// stay the same shape. The position is set with SetPosition, not as a local offset, which lets the
// constants above share one frame.
GameObject& Box(const std::string& name, GameObject& parent, glm::vec3 at, glm::vec3 size, const std::string& material) {
  auto& object = GameObject::CreateChild(name, parent);
  object.transform().SetPosition(at);
  Drawn(object.AddComponent<engine::MeshRenderer>(), material, size);
  object.AddComponent<engine::BoxCollider>().size = size;
  return object;
}

// The camera is returned so that callers can add what differs between them, such as a priority or
// a look-at target. Cameras built with `enabled` false wait for play to bring them in.
engine::VirtualCamera& VirtualCameraAt(const std::string& name, GameObject& parent, glm::vec3 at, float blend, bool enabled) {
  auto& object = GameObject::CreateChild(name, parent);
  object.transform().SetPosition(at);
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.blendInTime = blend;
  camera.SetEnabled(enabled);
  return camera;
}

// Expects the authored centre in the same frame as the wall. The index only makes the object's
// name, Saliva0, Saliva1 and so on.
void BuildPatch(GameObject& zoneRoot, const SalivaPatch& authored, int index) {
  auto& object = GameObject::CreateChild("Saliva" + std::to_string(index), zoneRoot);
  object.transform().SetPosition(authored.center);
  // Drawing and touch are authored separately, so a patch may have either one without the other;
  // the saliva handler is added in both cases.
  if (authored.renderer) {
    auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
    Drawn(renderer, "Saliva", {authored.size.x, authored.size.y, kPatchDepth});
    // The shapes must be listed before a weight is set, and their order counts because the weight
    // is addressed by index: index 2 is "Wiped", the one the authored start weight belongs to.
    renderer.SetBlendShapes({"Gloss", "Drip", "Wiped"});
    renderer.SetBlendShapeWeight(MouthSalivaHandler::kWipeBlendShape, authored.startWeight);
  }
  if (authored.collider) {
    auto& collider = object.AddComponent<engine::MeshCollider>();
    // Half extents around the patch's centre: a size of 2 by 1 gives corners at x = -1 and 1, y =
    // -0.5 and 0.5.
    const glm::vec2 h = authored.size / 2.0f;
    collider.vertices = {{-h.x, -h.y, 0.0f}, {h.x, -h.y, 0.0f}, {h.x, h.y, 0.0f}, {-h.x, h.y, 0.0f}};
    // Both faces, so the tip meets it from either side.
    collider.triangles = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    // A trigger lets the tip pass through the patch and register being inside it, where a solid
    // quad would be an obstacle in front of the wall.
    collider.isTrigger = true;
  }
  auto& patch = object.AddComponent<MouthSalivaHandler>();
  patch.targetSalivaRatio = authored.targetSalivaRatio;
  patch.salivaChangeSpeed = authored.salivaChangeSpeed;
  // The point is a child of the patch but is placed by its authored position, not as an offset
  // from the patch. Without one the patch simply has no LookAtTarget beneath it.
  if (authored.lookAt) {
    auto& point = GameObject::CreateChild("LookAt", object);
    point.transform().SetPosition(*authored.lookAt);
    point.AddComponent<LookAtTarget>();
  }
}

engine::Animator& StatesOn(GameObject& object, std::vector<engine::Animator::State> states) {
  auto& animator = object.AddComponent<engine::Animator>();
  animator.states = std::move(states);
  return animator;
}

// Both are solid boxes from Box with a behaviour and an animator on the same object. The state
// names come from the constants of Tongue and Uvula, so a renamed state stays in step with the
// code that plays it.
void BuildTongueAndUvula(GameObject& mouth) {
  auto& tongueObject = Box("Tongue", mouth, kTongueCenter, kTongueSize, "MouthInside");
  auto& tongue = tongueObject.AddComponent<Tongue>();
  tongue.animator = engine::Ref<engine::Animator>(StatesOn(
      tongueObject, {{Tongue::kEmptyState, kIdleStateSeconds, {}},
                     {Tongue::kIdleState, kIdleStateSeconds, {}},
                     {Tongue::kActionState, kTongueActionSeconds, {}}}));
  auto& uvulaObject = Box("Uvula", mouth, kUvulaCenter, kUvulaSize, "MouthInside");
  auto& uvula = uvulaObject.AddComponent<Uvula>();
  uvula.animator = engine::Ref<engine::Animator>(StatesOn(uvulaObject, {{Uvula::kIdleState, kIdleStateSeconds, {}}}));
}

// The swab object's origin is the centre of the tip, and the stick trails behind it towards the
// camera. Moving the object to a point therefore puts the cotton there, which is what the resting
// place, the lips and the dish place rely on.
MouthSwabController& BuildSwab(GameObject& root) {
  auto& swabObject = GameObject::CreateChild("MouthSwab", root);
  swabObject.transform().SetPosition(kProxyMouthPosition);
  auto& stick = GameObject::CreateChild("Stick", swabObject);
  // Half the length back: the 1.2 long stick then runs from z = -1.2 to 0 and ends at the tip's
  // centre.
  stick.transform().SetLocalPosition({0.0f, 0.0f, -kStickSize.z / 2.0f});
  Drawn(stick.AddComponent<engine::MeshRenderer>(), "SwabStick", kStickSize);
  auto& tipObject = GameObject::CreateChild("Tip", swabObject);
  auto& tipRenderer = tipObject.AddComponent<engine::SkinnedMeshRenderer>();
  Drawn(tipRenderer, "SwabStick", glm::vec3(kTipRadius * 2.0f));
  // Replaces the single material Drawn has just set, so it must come after that call. Slot 0 is
  // the stick and slot 1 the cotton; code that tints by slot depends on this order.
  tipRenderer.SetMaterials({std::make_shared<engine::Material>("SwabStick"), std::make_shared<engine::Material>("SwabCotton")});
  tipRenderer.SetBlendShapes({"Soaked"});
  tipObject.AddComponent<engine::SphereCollider>().radius = kTipRadius;
  // Kinematic, so the tip follows the swab's transform and is not pulled away by gravity or
  // contacts.
  tipObject.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& tip = tipObject.AddComponent<SwabControllerTip>();
  auto& saliva = GameObject::CreateChild("SalivaDrops", tipObject);
  auto& drops = saliva.AddComponent<engine::ParticleSystem>();
  // Stays silent at load; the drops are switched on and off during play.
  drops.playOnAwake = false;
  tip.salivaParticleSystem = engine::Ref<engine::ParticleSystem>(drops);
  auto& appear = GameObject::CreateChild("AppearSparkle", swabObject);
  auto& sparkle = appear.AddComponent<engine::ParticleSystem>();
  sparkle.playOnAwake = false;
  // A single burst: emission stops after 0.3 seconds and the last particle is gone by 0.6.
  sparkle.loop = false;
  sparkle.duration = 0.3f;
  sparkle.startLifetime = 0.3f;

  auto& swab = swabObject.AddComponent<MouthSwabController>();
  swab.mouthSwabTipMeshRenderer = engine::Ref<engine::SkinnedMeshRenderer>(tipRenderer);
  swab.appearParticle = engine::Ref<engine::ParticleSystem>(sparkle);
  swab.targetSalivaColor = engine::Color(0.95f, 0.9f, 0.6f, 1.0f);
  return swab;
}

// Builds the dish with the swab's place as a child, so the place travels with it, while the path
// and the inspection point hang from the scene root and stay put.
PetriDishController& BuildDish(GameObject& root) {
  auto& dishObject = GameObject::CreateChild("PetriDish", root);
  dishObject.transform().SetPosition(kDish);
  auto& visual = GameObject::CreateChild("Visual", dishObject);
  Drawn(visual.AddComponent<engine::MeshRenderer>(), "PetriDish", kDishSize);
  auto& onDish = GameObject::CreateChild("SwabPlace", dishObject);
  onDish.transform().SetLocalPosition(kSwabOnDish);
  // The quarter turn about y lays the stick, which points along z, across the dish along x.
  onDish.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  onDish.transform().SetLocalScale(glm::vec3(kSwabOnDishScale));
  auto& inspection = GameObject::CreateChild("Inspection", root);
  inspection.transform().SetPosition(kDishPathEnd);
  // The path lies outside the dish so the dish does not carry it along.
  auto& pathObject = GameObject::CreateChild("DishPath", root);
  auto& path = pathObject.AddComponent<engine::Spline>();
  // Start, midpoint and end lie on one line, here with the midpoint at x = 4.25. The first point
  // equals the dish's position, so the dish does not jump when it begins to follow.
  path.points = {kDish, (kDish + kDishPathEnd) / 2.0f, kDishPathEnd};
  auto& follower = dishObject.AddComponent<engine::SplineFollower>();
  follower.spline = engine::Ref<engine::Spline>(path);
  follower.followSpeed = kDishSpeed;
  // Keeps the dish's own orientation along the path, and with it that of the swab lying on it.
  follower.applyRotation = false;
  // Following is off and the component disabled as well, so the dish waits in place until the
  // closing sends it off.
  follower.follow = false;
  follower.SetEnabled(false);

  auto& dish = dishObject.AddComponent<PetriDishController>();
  dish.visualTransform = engine::Ref<engine::Transform>(visual.transform());
  dish.splineFollower = engine::Ref<engine::SplineFollower>(follower);
  dish.mouthSwabPosition = engine::Ref<engine::Transform>(onDish.transform());
  dish.inspectionPosition = engine::Ref<engine::Transform>(inspection.transform());
  return dish;
}

MouthSwabUIController& BuildUi(GameObject& root) {
  auto& canvasObject = GameObject::CreateChild("MouthSwabCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kMouthSwabCanvasOrder;
  UiObject background("ProgressBackground", canvasObject);
  background.Size(kProgressSize).At(kProgressAt).AddImage(false);
  // The fill is a child of the background and has its full size, so it moves with the bar and
  // covers it completely when unclipped.
  UiObject fill("ProgressFill", background.object());
  fill.Size(kProgressSize).AddImage(false);
  auto& bar = background.object().AddComponent<MouthSwabProgressionHandler>();
  bar.progressBackground = engine::Ref<engine::Image>(background.Get<engine::Image>());
  bar.progressFill = engine::Ref<engine::Image>(fill.Get<engine::Image>());
  auto& ui = canvasObject.AddComponent<MouthSwabUIController>();
  ui.progressionHandler = engine::Ref<MouthSwabProgressionHandler>(bar);
  return ui;
}

// Builds two separate sets under one root, the outside view around y = -20 and the mouth around y
// = 0, and then wires them into the handler. The parts are built first because the handler's
// references need existing objects.
void BuildMouthSwabScene() {
  auto& root = GameObject::Create("MouthSwab");
  auto& character = GameObject::CreateChild("Character", root);
  Box("Body", character, kCharacter, kCharacterSize, "Corpse");
  auto& lips = GameObject::CreateChild("CharacterMouthPosition", character);
  lips.transform().SetPosition(kCharacterMouth);
  // The outside view: live until the mouth camera takes over.
  VirtualCameraAt("CharacterCamera", character, kCharacterCamera, 0.0f, true).priority = 5;
  PetriDishController& dish = BuildDish(root);

  auto& mouth = GameObject::CreateChild("Mouth", root);
  Box("MouthWall", mouth, kWallCenter, kWallSize, "MouthInside").AddComponent<MouthPart>();
  BuildTongueAndUvula(mouth);
  // The proxy and the swab hang from the root, not from the mouth: the handler deactivates the
  // mouth for the opening and the closing, and the swab must still be able to fly to the dish
  // then.
  auto& proxy = GameObject::CreateChild("ProxyMouthPosition", root);
  proxy.transform().SetPosition(kProxyMouthPosition);
  MouthSwabController& swab = BuildSwab(root);
  // This camera and the follow camera start disabled; the handler hands each to the camera service
  // when its turn comes.
  engine::VirtualCamera& mouthCamera = VirtualCameraAt("MouthCamera", root, kMouthCamera, kMouthCameraBlend, false);
  engine::VirtualCamera& followCamera = VirtualCameraAt("FollowCamera", root, kFollowCamera, kFollowCameraBlend, false);
  followCamera.lookAt = engine::Ref<engine::Transform>(swab.transform());

  auto& handler = root.AddComponent<MouthSwabMiniGameHandler>();
  handler.character = engine::Ref<GameObject>(character);
  handler.mouth = engine::Ref<GameObject>(mouth);
  handler.mouthSwabController = engine::Ref<MouthSwabController>(swab);
  handler.mouthSwabUIController = engine::Ref<MouthSwabUIController>(BuildUi(root));
  handler.petriDishController = engine::Ref<PetriDishController>(dish);
  handler.characterMouthPosition = engine::Ref<engine::Transform>(lips.transform());
  handler.proxyMouthPosition = engine::Ref<engine::Transform>(proxy.transform());
  handler.mouthCamera = engine::Ref<engine::VirtualCamera>(mouthCamera);
  handler.followCamera = engine::Ref<engine::VirtualCamera>(followCamera);
}

}  // namespace

std::shared_ptr<SalivaZones> LoadZones() { return engine::Resources::Load<SalivaZones>(MouthSwabZonesAsset); }

// The handler finds a zone by the MouthSalivaController on `root` itself, so that component must
// sit there and not on a child. It is added last, when the look-at point, camera and patches
// already exist below it.
void BuildZone(GameObject& root, const SalivaZone& zone) {
  auto& point = GameObject::CreateChild("LookAt", root);
  point.transform().SetPosition(zone.lookAt);
  auto& target = point.AddComponent<LookAtTarget>();
  // The camera is optional and starts disabled. Its default priority of 10 ranks above the 5 of
  // the character camera.
  if (zone.camera) {
    VirtualCameraAt("ZoneCamera", root, zone.camera->position, kZoneCameraBlend, false).priority = zone.camera->priority;
  }
  for (std::size_t i = 0; i < zone.patches.size(); ++i) BuildPatch(root, zone.patches[i], static_cast<int>(i));
  root.AddComponent<MouthSalivaController>().lookAtTarget = engine::Ref<LookAtTarget>(target);
}

// The scene is registered before the zones are loaded, so a missing zone asset still leaves a
// scene that opens; the handler then logs an error for each zone name it cannot find.
void RegisterMouthSwabContent() {
  engine::SceneManager::AddScene(MouthSwabScenePath, [](engine::Scene) { BuildMouthSwabScene(); });
  auto zones = LoadZones();
  if (!zones) return;
  for (const SalivaZone& zone : zones->zones) {
    // The key must match the level's entries exactly: a zone named "Cheek" is listed as
    // "MouthSwab/Zone/Cheek". The zone is captured by value because the loaded asset may be
    // released when this function returns, while the template is built later.
    engine::PrefabRegistry::Register(std::string(MouthSwabZonePrefix) + zone.name,
                                     [zone](GameObject& root) { BuildZone(root, zone); });
  }
}

// The expected reports in the scripts repeat the handler's Report calls word for word and in
// order, so changing a report there means changing it here. The winning script expects two zones
// to be cleaned.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<MouthSwabMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = MouthSwabLevelAsset,
      .registerContent = RegisterMouthSwabContent,
      .shopSets = {},
      .checkLevel = CheckMouthSwabLevel,
      .scripts = {{.file = "MouthSwabWin.touch", .result = "won", .reports = {"zone clean", "zone clean", "swab on dish"}},
                  {.file = "MouthSwabUnfinished.touch", .result = "unfinished", .reports = {}}},
  });
}

}  // namespace Corvane::MiniGames::MouthSwab
