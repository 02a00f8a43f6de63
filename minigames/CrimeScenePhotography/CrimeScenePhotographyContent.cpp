// The photography level: its scene (handler, floor, the search camera with its detection sphere,
// the evidence, and the level canvas with the vignette, the colour frame, the icon list and the
// card), built from the authored scene data, and its registration.
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyContent.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiObject.h"
#include "minigames/CrimeScenePhotography/ColorGuidedFrame.h"
#include "minigames/CrimeScenePhotography/CrimeSceneTarget.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyMiniGame.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyMiniGameHandler.h"
#include "minigames/CrimeScenePhotography/DetectionSphere.h"
#include "minigames/CrimeScenePhotography/EvidencePieces.h"
#include "minigames/CrimeScenePhotography/Polaroid.h"
#include "template/ui/StandardPrefabs.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

namespace {

using engine::GameObject;
using engine::UiObject;

// Cameras looking straight down: +Z turned onto −Y, with +Y (screen up) onto +Z.
constexpr glm::vec3 kLookDown{90.0f, 0.0f, 0.0f};
constexpr float kPhotoFieldOfView = 40.0f;
constexpr glm::vec3 kFloorSize{4.0f, 0.1f, 3.5f};
constexpr float kRingSide = 0.6f;
constexpr glm::vec3 kMarkerSize{0.12f, 0.2f, 0.12f};
constexpr float kMarkerFontSize = 0.2f;
constexpr glm::vec2 kIconsAt{0.0f, 760.0f};
constexpr float kIconGap = 24.0f;
constexpr engine::Color kVignette{0.0f, 0.0f, 0.0f, 0.2f};

engine::Color ToColor(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }

// Gives the object a material of its own, so tinting one object leaves the others alone. The
// bounds are centred on the object; the renderer is returned so a caller can shift them, as the
// floor does.
engine::MeshRenderer& Drawn(GameObject& object, const std::string& material, glm::vec3 size,
                            engine::Color color = engine::Color::White()) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.localBounds = engine::Bounds{glm::vec3(0.0f), size};
  auto shared = std::make_shared<engine::Material>(material);
  shared->SetColor(color);
  renderer.SetSharedMaterial(std::move(shared));
  return renderer;
}

// The tick is a child of the icon, so it moves with it. It is half the icon's side and sits a
// third of that side off centre on both axes, about 47 units for an icon of 140. TargetIcon keeps
// references to the image and to the whole tick object.
TargetIcon& BuildIcon(GameObject& row, const std::string& name, float x) {
  UiObject icon("Icon" + name, row);
  icon.Size({kIconSize, kIconSize}).At({x, 0.0f}).AddImage(false);
  auto& image = icon.Get<engine::Image>();
  image.sprite = {"Evidence" + name, {kIconSize, kIconSize}, {kIconSize / 2, kIconSize / 2}};
  UiObject tick("Tick", icon);
  tick.Size({kIconSize / 2, kIconSize / 2}).At({kIconSize / 3, -kIconSize / 3}).AddImage(false);
  tick.Get<engine::Image>().sprite = {"Tick", {kIconSize / 2, kIconSize / 2}, {kIconSize / 4, kIconSize / 4}};
  auto& listed = icon.object().AddComponent<TargetIcon>();
  listed.image = engine::Ref<engine::Image>(image);
  listed.tick = engine::Ref<GameObject>(tick.object());
  return listed;
}

Polaroid& BuildPolaroid(GameObject& canvas) {
  UiObject card("Polaroid", canvas);
  card.Size(kPolaroidSize).AddImage(true);
  UiObject photo("Photo", card);
  // The offset is (760 - 580) / 2 - 30 = 60. That leaves a border of 30 on one edge, equal to the
  // (640 - 580) / 2 at the sides, and a wider strip of 150 on the opposite edge.
  photo.Size({kPhotoSide, kPhotoSide}).At({0.0f, (kPolaroidSize.y - kPhotoSide) / 2 - 30.0f});
  auto& raw = photo.object().AddComponent<engine::RawImage>();
  raw.raycastTarget = false;
  auto& polaroid = card.object().AddComponent<Polaroid>();
  polaroid.renderContainer = engine::Ref<engine::RawImage>(raw);
  return polaroid;
}

// Builds the objects first and wires the handler last, once everything it refers to exists.
// Missing data throws before any object is created, so no half-built scene is left behind.
void BuildScene() {
  auto data = LoadCrimeScene();
  if (!data) throw std::invalid_argument(std::string("no scene data '") + SceneAsset + "'");
  auto& root = GameObject::Create("CrimeScenePhotography");
  // The bounds are lowered by half the thickness so that the floor's top face lies at y = 0: a
  // slab 0.1 thick spans -0.1 to 0.
  Drawn(GameObject::CreateChild("Floor", root), "CrimeSceneFloor", kFloorSize, {0.35f, 0.3f, 0.27f, 1.0f})
      .localBounds.center = {0.0f, -kFloorSize.y / 2, 0.0f};

  auto& cameraObject = GameObject::CreateChild("SearchCamera", root);
  cameraObject.transform().SetPosition(data->camera.position);
  cameraObject.transform().SetEulerAngles(kLookDown);
  auto& searchCam = cameraObject.AddComponent<engine::VirtualCamera>();
  searchCam.priority = data->camera.priority;
  searchCam.lens.fieldOfView = data->camera.fieldOfView;
  // On the ground under the camera: its forward is straight down.
  auto& sphereObject = GameObject::CreateChild("DetectionSphere", cameraObject);
  // A camera at height 4 gives a local z of 4, which ends at world y = 0. Being a child of the
  // camera, the sphere follows each pan without code of its own.
  sphereObject.transform().SetLocalPosition({0.0f, 0.0f, data->camera.position.y});
  auto& ball = sphereObject.AddComponent<engine::SphereCollider>();
  ball.radius = data->camera.sphereRadius;
  ball.isTrigger = true;
  // Kinematic, so the sphere is moved by its parent's transform and not by forces.
  sphereObject.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& sphere = sphereObject.AddComponent<DetectionSphere>();

  auto& canvasObject = GameObject::CreateChild("CrimeScenePhotographyCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  const glm::vec2 screen{PanelSystem::kScreenWidth, PanelSystem::kScreenHeight};
  UiObject vignette("Vignette", canvasObject);
  vignette.Size(screen).AddImage(false);
  auto& vignetteImage = vignette.Get<engine::Image>();
  vignetteImage.color = kVignette;
  // The handler takes this material from the image in Init and fades the vignette through its
  // overall alpha, so it must be set before the level starts.
  vignetteImage.material = std::make_shared<engine::Material>("Vignette");
  UiObject frameObject("ColorGuidedFrame", canvasObject);
  frameObject.Size(screen).AddImage(false);
  auto& group = frameObject.object().AddComponent<engine::CanvasGroup>();
  // The frame covers the whole screen, and BeginTap ignores a finger that is over the GUI, so the
  // group must let touches through.
  group.blocksRaycasts = false;
  auto& frame = frameObject.object().AddComponent<ColorGuidedFrame>();
  // Measured from the sphere and not the camera, so the colour answers to the point on the ground
  // that the view is centred on.
  frame.reference = engine::Ref<engine::Transform>(sphereObject.transform());
  frame.startColor = ToColor(data->frameStartColor);
  frame.targetingColor = ToColor(data->frameTargetingColor);
  frame.maxDistance = data->frameMaxDistance;
  frame.cg = engine::Ref<engine::CanvasGroup>(group);
  frame.image = engine::Ref<engine::Image>(frameObject.Get<engine::Image>());
  UiObject icons("TargetIcons", canvasObject);
  icons.Size({screen.x, kIconSize}).At(kIconsAt);
  int listed = 0;
  // Counted ahead of the building loop because centring the row needs the total before the first
  // icon is placed.
  for (const EvidenceData& piece : data->evidence) listed += piece.listed ? 1 : 0;
  int placed = 0;

  auto& handler = root.AddComponent<CrimeScenePhotographyMiniGameHandler>();
  auto& evidence = GameObject::CreateChild("Evidence", root);
  for (const EvidenceData& piece : data->evidence) {
    CrimeSceneTarget& target = BuildEvidence(GameObject::CreateChild(piece.name, evidence), piece);
    // An unlisted piece is fully built but gets no icon and never enters the handler's targets, so
    // it has no part in the win count.
    if (!piece.listed) continue;
    // Centres the row on x = 0 with a step of 140 + 24 = 164. Three icons land at -164, 0 and 164;
    // two land at -82 and 82.
    const float x = (static_cast<float>(placed++) - static_cast<float>(listed - 1) / 2.0f) * (kIconSize + kIconGap);
    target.icon = engine::Ref<TargetIcon>(BuildIcon(icons, piece.name, x));
    handler.targets.emplace_back(target);
  }
  Polaroid& polaroid = BuildPolaroid(canvasObject);

  handler.searchCam = engine::Ref<engine::VirtualCamera>(searchCam);
  handler.dragScale = data->camera.dragScale;
  handler.camDragLimit = data->camera.camDragLimit;
  handler.colorGuidedFrame = engine::Ref<ColorGuidedFrame>(frame);
  handler.detectionSphere = engine::Ref<DetectionSphere>(sphere);
  handler.vignetteRenderer = engine::Ref<engine::Image>(vignetteImage);
  handler.polaroid = engine::Ref<Polaroid>(polaroid);
}

// Only the builder is registered here; the scene data is read when the scene is built, so each
// build starts from the asset.
void RegisterContent() {
  engine::SceneManager::AddScene(ScenePath, [](engine::Scene) { BuildScene(); });
}

}  // namespace

std::shared_ptr<CrimeSceneData> LoadCrimeScene() { return engine::Resources::Load<CrimeSceneData>(SceneAsset); }

// Assembles the parts from the outside in and adds CrimeSceneTarget last, when the body, collider,
// ring, marker and camera it refers to are in place. The caller still has to set the icon of a
// listed piece.
CrimeSceneTarget& BuildEvidence(GameObject& root, const EvidenceData& data) {
  root.transform().SetPosition(data.position);
  root.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.size = data.size;
  Drawn(root, "Evidence" + data.name, data.size, ToColor(data.color));

  auto& ringObject = GameObject::CreateChild("Ring", root);
  // The piece's position is the centre of its box, so half the height down puts the ring at its
  // base: -0.05 for a piece 0.1 high.
  ringObject.transform().SetLocalPosition({0.0f, -data.size.y / 2, 0.0f});
  auto& ring = ringObject.AddComponent<CrimeSceneTargetProgress>();
  ring.ring = engine::Ref<engine::Renderer>(Drawn(ringObject, "EvidenceRing", {kRingSide, 0.01f, kRingSide}));

  auto& markerObject = GameObject::CreateChild("Marker", root);
  // Stands beside the piece with its foot level with the piece's base. For a piece 0.3 wide and
  // 0.1 high, x is 0.15 + 0.12 = 0.27, leaving a gap of 0.06, and y is 0.1 - 0.05 = 0.05.
  markerObject.transform().SetLocalPosition({data.size.x / 2 + kMarkerSize.x, kMarkerSize.y / 2 - data.size.y / 2, 0.0f});
  Drawn(markerObject, "EvidenceMarker", kMarkerSize, {1.0f, 0.8f, 0.1f, 1.0f});
  auto& label = markerObject.AddComponent<engine::Text>();
  label.fontSize = kMarkerFontSize;
  label.raycastTarget = false;
  auto& particles = GameObject::CreateChild("Particles", markerObject).AddComponent<engine::ParticleSystem>();
  // Neither starts by itself nor repeats; the marker holds the reference through which the burst
  // can be played.
  particles.playOnAwake = false;
  particles.loop = false;
  auto& marker = markerObject.AddComponent<EvidenceMarker>();
  marker.spawnParticles = engine::Ref<engine::ParticleSystem>(particles);
  marker.markerText = engine::Ref<engine::Text>(label);

  auto& cameraObject = GameObject::CreateChild("PhotoCamera", root);
  cameraObject.transform().SetLocalPosition({0.0f, data.photoHeight, 0.0f});
  cameraObject.transform().SetEulerAngles(kLookDown);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = kPhotoFieldOfView;
  // Each piece has its own square texture, so taking one photo does not overwrite another.
  camera.targetTexture = std::make_shared<engine::RenderTexture>("Photo" + data.name, data.photoSize, data.photoSize);
  // Starts disabled so that the photo cameras do not all render from the moment the scene loads;
  // the target reaches its own through renderCam.
  camera.SetEnabled(false);

  auto& target = root.AddComponent<CrimeSceneTarget>();
  target.rb = engine::Ref<engine::Rigidbody>(*root.GetComponent<engine::Rigidbody>());
  target.collider = engine::Ref<engine::Collider>(box);
  target.marker = engine::Ref<EvidenceMarker>(marker);
  target.progress = engine::Ref<CrimeSceneTargetProgress>(ring);
  target.renderCam = engine::Ref<engine::Camera>(camera);
  return target;
}

// The expected reports repeat the text that CheckGameComplete puts together, and their 3 is the
// number of listed pieces. Changing that wording, or how many pieces the default scene lists,
// means changing these lines too.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<CrimeScenePhotographyMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = LevelAsset,
      .registerContent = RegisterContent,
      .checkLevel = CheckCrimeScenePhotographyLevel,
      .scripts = {{.file = "CrimeScenePhotographyWin.touch",
                   .result = "won",
                   .reports = {"evidence photographed 1 of 3", "evidence photographed 2 of 3",
                               "evidence photographed 3 of 3"}},
                  {.file = "CrimeScenePhotographyUnfinished.touch",
                   .result = "unfinished",
                   .reports = {"evidence photographed 1 of 3"}}},
  });
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography
