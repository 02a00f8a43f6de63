// The dusting level: its scene (the handler, the cameras, the spawn point, the brush with its
// rest points, marker and dust, the bag on its path, the slot row and the shop strip), the gun
// built from the scene data (its sides and latent prints, its path into the bag), the slot and
// the brush models.
#include "minigames/WeaponFingerprint/WeaponFingerprintContent.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/painting/Painting.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiObject.h"
#include "minigames/WeaponFingerprint/Brush.h"
#include "minigames/WeaponFingerprint/Weapon.h"
#include "minigames/WeaponFingerprint/WeaponFingerprintMiniGame.h"
#include "minigames/WeaponFingerprint/WeaponFingerprintMiniGameHandler.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::MiniGames::WeaponFingerprint {

namespace {

using engine::GameObject;
using engine::UiObject;

// Places and sizes on the level's own canvas; the slot size and spacing also set the height of the
// slot row.
constexpr glm::vec2 kShopAt{0.0f, -700.0f};
constexpr glm::vec2 kSlotRowAt{440.0f, 300.0f};
constexpr glm::vec2 kSlotSize{140.0f, 140.0f};
constexpr float kSlotSpacing = 20.0f;
// Over the shell's own cameras.
constexpr int kCameraPriority = 20;
// Prints are flat, but they get a thin box so that they have a volume to collide with and to draw.
constexpr float kPrintThickness = 0.01f;
constexpr glm::vec3 kBrushSize{0.06f, 0.3f, 0.06f};
constexpr glm::vec3 kBagSize{1.2f, 0.1f, 0.8f};
// Each name serves twice: "Wood" gives the material and mesh "BrushWood" and the prefab
// "WeaponFingerprint/Brush/Wood". The first entry is the model the scene starts with, so
// reordering the list changes the starting brush.
constexpr const char* kBrushModels[] = {"Wood", "Steel", "Gold"};
constexpr const char* kCleaning = BrushController::kCleaningParameter;

// Makes a new material on each call, so two objects drawn with the same material name still hold
// separate instances.
engine::MeshRenderer& Drawn(GameObject& object, const std::string& material, glm::vec3 size) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  renderer.localBounds = {glm::vec3(0.0f), size};
  return renderer;
}

// A closed box of `size` as a triangle mesh, each face's triangles turned outward; every
// vertex's UV is its place across x and z, as a quad paintable of that size maps it, so a ray
// meeting either broad face paints the texel under it.
engine::MeshCollider& BoxMesh(GameObject& object, glm::vec3 size) {
  // The box is centred on the object's origin, so its corners lie at plus and minus half of
  // `size`. The UV division needs a width and depth above zero.
  auto& mesh = object.AddComponent<engine::MeshCollider>();
  const glm::vec3 h = size / 2.0f;
  const glm::vec3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
  // Per face: its centre and two axes whose cross product points out of the box.
  const glm::vec3 faces[][3] = {{y, z, x}, {-y, x, z}, {x, y, z}, {-x, z, y}, {z, x, y}, {-z, y, x}};
  // Corners are not shared between faces: six faces of four corners give 24 vertices and 36
  // indices.
  std::vector<glm::vec3>& vertices = mesh.vertices.Edit();
  std::vector<int>& triangles = mesh.triangles.Edit();
  for (const auto& face : faces) {
    // Has to be read before the four corners are added. For the second face it is 4, which gives
    // the triangles 4, 5, 6 and 4, 6, 7.
    const int first = static_cast<int>(vertices.size());
    const glm::vec3 c = face[0], a = face[1], b = face[2];
    // The corners go round the face from one axis to the other, so both triangles take the
    // direction of a cross b. Swapping two corners, or the two axes in the table, would turn that
    // face inward.
    for (const glm::vec3& corner : {c - a - b, c + a - b, c + a + b, c - a + b}) {
      vertices.push_back(corner);
      // Shifts the corner from -h..h to 0..size and divides by the size: at width 0.2, x = -0.1
      // gives 0 and x = 0.1 gives 1. Height plays no part, so the top and bottom faces share their
      // UVs and the narrow faces fall on the texture's border.
      mesh.uv.emplace_back((corner.x + h.x) / size.x, (corner.z + h.z) / size.z);
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  return mesh;
}

// Shared by the scene's starting brush and the registered brush prefabs, so a model comes out the
// same whichever way it is made.
void BuildBrushModel(GameObject& root, const std::string& variant) {
  auto& skin = root.AddComponent<engine::SkinnedMeshRenderer>();
  skin.SetSharedMaterial(std::make_shared<engine::Material>("Brush" + variant));
  skin.localBounds = {glm::vec3(0.0f), kBrushSize};
  root.AddComponent<engine::MeshFilter>().sharedMesh = std::make_shared<engine::Mesh>("Brush" + variant);
}

// Loads the scene data on its own, apart from the scene builder, because the gun is a prefab of
// its own. Missing data throws before anything is added to `root`.
void BuildGun(GameObject& root) {
  auto data = LoadScene();
  if (!data) throw std::invalid_argument(std::string("no scene data '") + WeaponFingerprintSceneAsset + "'");
  auto& model = GameObject::CreateChild("Root", root);
  auto& body = GameObject::CreateChild("Body", model);
  Drawn(body, "Gun", data->weaponSize);
  BoxMesh(body, data->weaponSize);
  // The sides hang beside the turning model, not under it. As children of the model they would
  // turn along with it, and a target would move away as the weapon approached it.
  auto& sides = GameObject::CreateChild("Sides", root);
  auto& gun = root.AddComponent<GunController>();
  gun.root = engine::Ref<engine::Transform>(model.transform());
  // The order of the sides in the data is the order in which the weapon offers them, since the
  // controller looks for the first incomplete one. The entries start without prints, and the loop
  // below needs them all in place to file prints by index.
  for (std::size_t s = 0; s < data->sides.size(); ++s) {
    auto& target = GameObject::CreateChild("Side" + std::to_string(s + 1), sides);
    target.transform().SetLocalEulerAngles(data->sides[s]);
    gun.rotationDatas.push_back({.targetRotation = engine::Ref<engine::Transform>(target.transform()), .fingerPrintHandlers = {}});
  }
  for (const PrintData& print : data->prints) {
    // Prints are children of the model, so they turn with the weapon, and their position and
    // angles are relative to it.
    auto& object = GameObject::CreateChild(print.name, model);
    object.transform().SetLocalPosition(print.position);
    object.transform().SetLocalEulerAngles(print.turn);
    auto& paint = object.AddComponent<engine::PaintableTexture>();
    paint.surface = engine::PaintSurface::Quad(print.size);
    // The texture is square whatever the print's proportions: 16 texels give 16 by 16, stretched
    // over an oblong print.
    paint.width = paint.height = print.texels;
    paint.baseColor = engine::Color::White();
    paint.color = engine::Color(0.2f, 0.2f, 0.2f);
    // Each print has its own texture and its own counter on it, so powder on one print does not
    // count for another.
    object.AddComponent<engine::ChangeCounter>().texture = engine::Ref<engine::PaintableTexture>(paint);
    // The print's second dimension runs along z, with the thickness on y: a print of 0.2 by 0.3
    // becomes a box of 0.2 by 0.01 by 0.3. This matches the UVs, which are taken across x and z.
    BoxMesh(object, {print.size.x, kPrintThickness, print.size.y});
    Drawn(object, "LatentPrint", {print.size.x, kPrintThickness, print.size.y});
    auto& handler = object.AddComponent<FingerPrintHandler>();
    handler.targetRatio = print.targetRatio;
    // A print with a side out of range is still built and visible but is filed under no side, so
    // no side waits for it. With two sides, index 2 ends up here.
    if (print.side >= 0 && static_cast<std::size_t>(print.side) < gun.rotationDatas.size()) {
      gun.rotationDatas[static_cast<std::size_t>(print.side)].fingerPrintHandlers.emplace_back(handler);
    }
  }
  auto& animator = root.AddComponent<engine::Animator>();
  animator.states.push_back({.name = WeaponControllerBase::kIntroState, .length = 1.0f, .path = {}});
  gun.animator = engine::Ref<engine::Animator>(animator);
  auto& path = GameObject::CreateChild("OutroPath", root);
  auto& spline = path.AddComponent<engine::Spline>();
  spline.points = data->outroPath;
  auto& follower = root.AddComponent<engine::SplineFollower>();
  follower.spline = engine::Ref<engine::Spline>(spline);
  follower.followSpeed = data->outroSpeed;
  // Only the position follows the path; the weapon keeps the rotation it was turned to.
  follower.applyRotation = false;
  // Both switches start off, the follow flag and the component itself, so the gun stays where it
  // is put until the outro.
  follower.follow = false;
  follower.SetEnabled(false);
  gun.splineFollower = engine::Ref<engine::SplineFollower>(follower);
}

void BuildSlot(GameObject& root) {
  // The background image sits on the slot's root and must be added before the slot component is
  // wired, because the wiring below dereferences the image it looks up there.
  root.AddComponent<engine::RectTransform>().SetSizeDelta(kSlotSize);
  root.AddComponent<engine::Image>().sprite = {"PrintSlotBack", kSlotSize, kSlotSize / 2.0f};
  UiObject print("Print", root);
  print.Size(kSlotSize).AddImage(false);
  print.Get<engine::Image>().sprite = {"PrintSlotPrint", kSlotSize, kSlotSize / 2.0f};
  UiObject tick("Tick", root);
  // The tick is a quarter of the slot's area, 70 by 70, and starts hidden because a new slot has
  // no print found yet.
  tick.Size(kSlotSize / 2.0f).AddImage(false).Active(false);
  auto& slot = root.AddComponent<FingerPrintUIHandler>();
  slot.backgroundImage = engine::Ref<engine::Image>(*root.GetComponent<engine::Image>());
  slot.fingerPrintImage = engine::Ref<engine::Image>(print.Get<engine::Image>());
  slot.fingerPrintTick = engine::Ref<engine::Image>(tick.Get<engine::Image>());
}

// Returns the controller so the caller can wire it into the handler; the object itself belongs to
// the hierarchy under `root`.
BrushController& BuildBrush(GameObject& root, const WeaponSceneData& data) {
  auto& marker = GameObject::CreateChild("BrushSphere", root);
  marker.transform().SetPosition(data.markerCenter);
  marker.AddComponent<engine::SphereCollider>().radius = data.markerRadius;
  auto& sphere = marker.AddComponent<BrushSphere>();

  auto& brushObject = GameObject::CreateChild("Brush", root);
  auto& model = GameObject::CreateChild("Model", brushObject);
  // The model is a child of its own, so the painter, the controller and the dust stay on or under
  // the brush object, independent of which model is drawn.
  BuildBrushModel(model, kBrushModels[0]);
  auto& animator = model.AddComponent<engine::Animator>();
  // The parameter name comes from the controller's constant, and the value 0 starts this Bool as
  // false.
  animator.parameters.push_back({kCleaning, engine::AnimatorParameterType::Bool, 0.0f});
  auto& painter = brushObject.AddComponent<engine::DecalPainter>();
  painter.radius = data.strokeRadius;
  auto& brush = brushObject.AddComponent<BrushController>();
  brush.painter = engine::Ref<engine::DecalPainter>(painter);
  for (std::size_t i = 0; i < data.idlePositions.size(); ++i) {
    auto& rest = GameObject::CreateChild("IdlePosition" + std::to_string(i + 1), root);
    rest.transform().SetPosition(data.idlePositions[i]);
    // All rest points refer to the same marker sphere, so it has to exist before this loop.
    rest.AddComponent<IdlePosition>().brushSphere = engine::Ref<BrushSphere>(sphere);
    // Keeps the order of the data, so the first entry is also the point where the brush starts.
    brush.idlePositions.emplace_back(rest.transform());
  }
  // Taking the front of an empty list is undefined, hence the test; without rest points the brush
  // stays at its default place.
  if (!data.idlePositions.empty()) brushObject.transform().SetPosition(data.idlePositions.front());
  // An empty name leaves the controller's dust reference unset. The content check reports such
  // data, but the scene still builds.
  if (!data.dustParticles.empty()) {
    auto& dust = GameObject::CreateChild(data.dustParticles, brushObject);
    auto& system = dust.AddComponent<engine::ParticleSystem>();
    // The dust neither plays on waking nor is active, so none shows before the brush is put to
    // work. As a child of the brush object it moves along with it.
    system.playOnAwake = false;
    dust.SetActive(false);
    brush.dustParticleSystem = engine::Ref<engine::ParticleSystem>(system);
  }
  return brush;
}

void BuildWeaponFingerprintScene() {
  auto data = LoadScene();
  // Thrown before the root is created, so a failed load leaves no half-built scene behind.
  if (!data) throw std::invalid_argument(std::string("no scene data '") + WeaponFingerprintSceneAsset + "'");
  auto& root = GameObject::Create("WeaponFingerprint");

  auto& spawn = GameObject::CreateChild("WeaponSpawnPosition", root);
  spawn.transform().SetPosition(data->weaponSpawn);
  auto& playing = GameObject::CreateChild("GamePlayingCamera", root);
  playing.transform().SetPosition(data->playingCamera);
  auto& playingView = playing.AddComponent<engine::VirtualCamera>();
  // Both cameras look at the spawn point, not at the weapon, so they hold still on that place
  // while the weapon turns or moves off.
  playingView.lookAt = engine::Ref<engine::Transform>(spawn.transform());
  playingView.priority = kCameraPriority;
  auto& preWon = GameObject::CreateChild("GamePreWonCamera", root);
  preWon.transform().SetPosition(data->preWonCamera);
  auto& preWonView = preWon.AddComponent<engine::VirtualCamera>();
  preWonView.lookAt = engine::Ref<engine::Transform>(spawn.transform());
  preWonView.priority = kCameraPriority;
  // Live only once the handler sets it, at the closing.
  preWonView.SetEnabled(false);

  BrushController& brush = BuildBrush(root, *data);

  auto& bagPathObject = GameObject::CreateChild("BagPath", root);
  auto& bagPath = bagPathObject.AddComponent<engine::Spline>();
  bagPath.points = data->bagPath;
  auto& bag = GameObject::CreateChild("EvidenceBag", root);
  // The bag waits at the start of its path, so it does not jump when it begins to follow; an empty
  // path has no first point to take.
  if (!data->bagPath.empty()) bag.transform().SetPosition(data->bagPath.front());
  auto& bagSkin = bag.AddComponent<engine::SkinnedMeshRenderer>();
  bagSkin.SetSharedMaterial(std::make_shared<engine::Material>("EvidenceBag"));
  bagSkin.localBounds = {glm::vec3(0.0f), kBagSize};
  // The shape must be declared before its weight is set: kClosureShape is index 0, the only entry
  // of this list. The bag starts at weight 100, closed, and opens by blending to 0.
  bagSkin.SetBlendShapes({"Closure"});
  bagSkin.SetBlendShapeWeight(EvidenceBagController::kClosureShape, EvidenceBagController::kClosed);
  auto& bagFollower = bag.AddComponent<engine::SplineFollower>();
  bagFollower.spline = engine::Ref<engine::Spline>(bagPath);
  bagFollower.followSpeed = data->bagSpeed;
  bagFollower.applyRotation = false;
  // Held still in the same way as the gun's follower, with both the flag and the component off
  // until the bag is sent on its way.
  bagFollower.follow = false;
  bagFollower.SetEnabled(false);
  auto& bagController = bag.AddComponent<EvidenceBagController>();
  bagController.skinnedMeshRenderer = engine::Ref<engine::SkinnedMeshRenderer>(bagSkin);
  bagController.splineFollower = engine::Ref<engine::SplineFollower>(bagFollower);

  auto& canvasObject = GameObject::CreateChild("WeaponFingerprintCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kWeaponFingerprintCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  UiObject("InGameShopPosition", canvasObject).Size({700.0f, 240.0f}).At(kShopAt).With<InGameShopPosition>();
  UiObject row("PrintSlots", canvasObject);
  // The height is worked out for three slots with two gaps, 3 * 140 + 2 * 20 = 460. It does not
  // follow the number of prints in the scene data.
  row.At(kSlotRowAt).Size({kSlotSize.x, 3 * kSlotSize.y + 2 * kSlotSpacing});
  row.object().AddComponent<engine::VerticalLayoutGroup>().spacing = kSlotSpacing;
  auto& ui = canvasObject.AddComponent<UIController>();
  ui.fingerPrintUIHandlersParent = engine::Ref<engine::Transform>(row.object().transform());
  // The slots are named here, not built; the name must be registered as a prefab by the time the
  // controller creates them.
  ui.fingerPrintUIHandlerPrefab = WeaponFingerprintSlotPrefab;

  // Comes last because it only ties together parts made above. The weapon is not among them: the
  // scene gives the handler just the place to spawn it.
  auto& handler = root.AddComponent<WeaponFingerprintMiniGameHandler>();
  handler.weaponSpawnPosition = engine::Ref<engine::Transform>(spawn.transform());
  handler.uiController = engine::Ref<UIController>(ui);
  handler.brushController = engine::Ref<BrushController>(brush);
  handler.evidenceBagController = engine::Ref<EvidenceBagController>(bagController);
  handler.gamePlayingCamera = engine::Ref<engine::VirtualCamera>(playingView);
  handler.gamePreWonCamera = engine::Ref<engine::VirtualCamera>(preWonView);
  // The renderer sits on the model child, so it is searched for below the brush object. The result
  // is dereferenced without a test, which holds as long as BuildBrush gives the model its skinned
  // renderer.
  handler.brushSkinnedMeshRenderer =
      engine::Ref<engine::SkinnedMeshRenderer>(*brush.gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>());
}

}  // namespace

std::shared_ptr<WeaponSceneData> LoadScene() {
  // Both builders turn a null from here into an exception.
  return engine::Resources::Load<WeaponSceneData>(WeaponFingerprintSceneAsset);
}

void RegisterWeaponFingerprintContent() {
  // Only the builder is handed over here; the scene data is read when the builder runs, so
  // registering does not need the asset.
  engine::SceneManager::AddScene(WeaponFingerprintScenePath, [](engine::Scene) { BuildWeaponFingerprintScene(); });
  engine::PrefabRegistry::Register(WeaponFingerprintGunPrefab, BuildGun);
  engine::PrefabRegistry::Register(WeaponFingerprintSlotPrefab, BuildSlot);
  for (const char* variant : kBrushModels) {
    const std::string name = variant;
    // The lambda holds its own copy of the name, since it is called after the loop's string is
    // gone.
    engine::PrefabRegistry::Register(std::string(WeaponFingerprintBrushPrefix) + name,
                                     [name](GameObject& root) { BuildBrushModel(root, name); });
  }
}

LevelSystem::MiniGame Registration() {
  // The scripts expect reports that count to three, so they fit scene data with three prints;
  // changing the number of prints means changing these texts and the touch files with them. The
  // unfinished run stops after the second print and so expects no closing of the bag.
  return LevelSystem::RegisterMiniGame<WeaponFingerprintMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = WeaponFingerprintLevelAsset,
      .registerContent = RegisterWeaponFingerprintContent,
      .shopSets = {WeaponFingerprintShopSet},
      .checkLevel = CheckWeaponFingerprintLevel,
      .scripts = {{.file = "WeaponFingerprintWin.touch",
                   .result = "won",
                   .reports = {"print found 1 of 3", "print found 2 of 3", "print found 3 of 3", "bag closed"}},
                  {.file = "WeaponFingerprintUnfinished.touch",
                   .result = "unfinished",
                   .reports = {"print found 1 of 3", "print found 2 of 3"}}},
  });
}

}  // namespace Corvane::MiniGames::WeaponFingerprint
