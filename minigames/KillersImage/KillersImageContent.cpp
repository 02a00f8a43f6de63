// The eye level: its scene (handler, the intro head, the cameras, the laser tool, the eye's
// inside with its surfaces, target and floaters, and the level canvas with the blackout, the
// picture and the gauge), built from the authored scene data, and its registration.
#include "minigames/KillersImage/KillersImageContent.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "minigames/KillersImage/EyeParts.h"
#include "minigames/KillersImage/EyeTarget.h"
#include "minigames/KillersImage/KillersImageMiniGame.h"
#include "minigames/KillersImage/KillersImageMiniGameHandler.h"
#include "minigames/KillersImage/Laser.h"
#include "template/ui/StandardPrefabs.h"

namespace Corvane::MiniGames::KillersImage {

namespace {

using engine::GameObject;
using engine::UiObject;

// Cameras look along −z at the eye, which lies around the origin inside the intro's head.
constexpr glm::vec3 kLookIn{0.0f, 180.0f, 0.0f};
// Both points lie in front of the intro's head, whose depth runs from -1.0 to 0.2 in z (-0.4 give
// or take half of 1.2).
constexpr glm::vec3 kCameraStart{0.0f, 0.6f, 6.0f};
constexpr glm::vec3 kCameraFinal{0.0f, 0.35f, 1.7f};
constexpr glm::vec3 kEyeCamAt{0.0f, 0.1f, 0.9f};
/// Outranks the game scene's state cameras; the zoom outranks the intro's camera.
constexpr int kCameraPriority = 20;
constexpr int kEyeCamPriority = 30;
constexpr glm::vec3 kHeadAt{0.0f, 0.0f, -0.4f};
constexpr glm::vec3 kHeadSize{1.2f, 1.4f, 1.2f};
constexpr glm::vec3 kToolSize{0.03f, 0.03f, 0.2f};
constexpr float kRingSide = 0.14f;
constexpr glm::vec2 kPictureSize{360.0f, 360.0f};
constexpr glm::vec2 kPictureAt{-300.0f, 700.0f};
constexpr glm::vec2 kGaugeSize{40.0f, 260.0f};
constexpr glm::vec2 kGaugeAt{420.0f, 0.0f};

// Gives the object a renderer with a material made for it alone, so recolouring one part, as a lit
// mirror does, leaves the others as they are. The bounds are set by hand, centred on the object;
// callers pass the size that matches the collider where there is one.
engine::MeshRenderer& Drawn(GameObject& object, const std::string& material, glm::vec3 size,
                            engine::Color color = engine::Color::White()) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.localBounds = engine::Bounds{glm::vec3(0.0f), size};
  auto shared = std::make_shared<engine::Material>(material);
  shared->SetColor(color);
  renderer.SetSharedMaterial(std::move(shared));
  return renderer;
}

// Both ends get the same width, and the line gets its own material, so its colour is independent
// of other lines.
engine::LineRenderer& Line(GameObject& object, const std::string& material, float width, engine::Color color) {
  auto& line = object.AddComponent<engine::LineRenderer>();
  line.startWidth = line.endWidth = width;
  auto shared = std::make_shared<engine::Material>(material);
  shared->SetColor(color);
  line.SetSharedMaterial(std::move(shared));
  return line;
}

engine::VirtualCamera& Camera(GameObject& object, glm::vec3 at, int priority) {
  object.transform().SetPosition(at);
  object.transform().SetEulerAngles(kLookIn);
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.priority = priority;
  return camera;
}

// The eye's inside, on the beam's layer.
LaserTarget& BuildHead(GameObject& head, const EyeData& data) {
  // Surfaces, target and floaters all go on this layer; a new part that should meet the beam has
  // to join them.
  const int layer = engine::LayerMask::NameToLayer(Laser::kLayer);
  for (const SurfaceData& surface : data.surfaces) {
    auto& object = GameObject::CreateChild(surface.name, head);
    object.SetLayer(layer);
    // The level check rebuilds this box from the same position and size, so a change to the
    // collider's placement here needs the same change there, or the check traces a different eye.
    object.transform().SetPosition(surface.position);
    object.AddComponent<engine::BoxCollider>().size = surface.size;
    auto& drawn = Drawn(object, "EyeSurface", surface.size, {0.55f, 0.2f, 0.25f, 1.0f});
    // A surface that is not a mirror keeps its collider and its look and lacks only the highlight;
    // the level check reflects the beam off both kinds.
    if (!surface.mirror) continue;
    auto& mirror = object.AddComponent<ReflectiveSurface>();
    mirror.renderer = engine::Ref<engine::Renderer>(drawn);
  }
  auto& targetObject = GameObject::CreateChild("LaserTarget", head);
  targetObject.SetLayer(layer);
  targetObject.transform().SetPosition(data.target.position);
  targetObject.AddComponent<engine::BoxCollider>().size = data.target.size;
  Drawn(targetObject, "EyeTarget", data.target.size, {0.9f, 0.85f, 0.3f, 1.0f});
  auto& ringObject = GameObject::CreateChild("Ring", targetObject);
  // Puts the ring on the face turned towards the cameras: a target 0.1 deep has its ring 0.05 in
  // front of its centre.
  ringObject.transform().SetLocalPosition({0.0f, 0.0f, data.target.size.z / 2});
  auto& ring = ringObject.AddComponent<EyeTargetProgress>();
  ring.completionTime = data.target.completionTime;
  ring.ring = engine::Ref<engine::Renderer>(Drawn(ringObject, "EyeTargetRing", {kRingSide, kRingSide, 0.01f}));
  auto& target = targetObject.AddComponent<LaserTarget>();
  // LaserTarget connects to the ring in Awake, so this reference has to be in place by then;
  // without it a full ring would raise no hit.
  target.progress = engine::Ref<EyeTargetProgress>(ring);

  int index = 0;
  for (const FloaterData& floater : data.floaters) {
    auto& object = GameObject::CreateChild("Floater" + std::to_string(++index), head);
    object.SetLayer(layer);
    // The tag is what tells floaters from the surfaces and the target, which share their layer.
    object.SetTag(Laser::kFloaterTag);
    object.transform().SetPosition(floater.position);
    object.AddComponent<engine::SphereCollider>().radius = floater.radius;
    // The bounds take the diameter: a radius of 0.05 gives a cube 0.1 wide.
    Drawn(object, "EyeFloater", glm::vec3(floater.radius * 2), {0.8f, 0.8f, 0.9f, 1.0f});
    auto& sway = object.AddComponent<Floater>();
    // The floater moves the object that also carries the collider, so what stops the beam sways
    // together with what is drawn.
    sway.meshTransform = engine::Ref<engine::Transform>(object.transform());
    sway.range = floater.range;
  }
  return target;
}

// Builds the tool as a small tree: the beam's origin hangs under the tool, and both lines hang
// under the origin, so moving the tool carries them along. The Laser component sits on the origin,
// not on the tool.
Laser& BuildTool(GameObject& tool, const EyeData& data) {
  tool.transform().SetPosition(data.toolStart);
  Drawn(tool, "LaserTool", kToolSize, {0.3f, 0.3f, 0.35f, 1.0f});
  auto& origin = GameObject::CreateChild("BeamOrigin", tool);
  auto& segment = GameObject::CreateChild("LaserSegment", origin);
  auto& pattern = Line(segment, "LaserBeam", data.laser.segmentWidth, {1.0f, 0.1f, 0.1f, 1.0f});
  // This line is only the pattern handed to Laser, so it is not drawn itself.
  pattern.SetEnabled(false);
  auto& retinaObject = GameObject::CreateChild("ToolToRetinaRay", origin);
  auto& retina = Line(retinaObject, "LaserGuide", data.laser.segmentWidth / 2, {1.0f, 0.4f, 0.4f, 1.0f});
  // Local points make the guide follow the tool; in world space it would stay where it was first
  // laid. It runs 0.2, the tool's own length, towards negative z.
  retina.useWorldSpace = false;
  retina.SetPositions({glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -kToolSize.z)});
  auto& laser = origin.AddComponent<Laser>();
  laser.laserPF = engine::Ref<engine::LineRenderer>(pattern);
  laser.toolToRetinaRay = engine::Ref<engine::LineRenderer>(retina);
  laser.bounceCount = data.laser.bounceCount;
  laser.lastRayLength = data.laser.lastRayLength;
  laser.aimRange = data.laser.aimRange;
  return laser;
}

// Creates the objects first and the handler last, because the handler's references need parts that
// already exist. References between parts are set here in code, so a part added to the handler has
// to be hooked up here as well.
void BuildScene() {
  auto data = LoadEye();
  // Thrown before the first object is created, so absent data leaves no half-built scene behind.
  if (!data) throw std::invalid_argument(std::string("no scene data '") + SceneAsset + "'");
  auto& root = GameObject::Create("KillersImage");

  // The intro's props hang under one object, which the handler receives as a whole.
  auto& intro = GameObject::CreateChild("IntroScene", root);
  auto& headModel = GameObject::CreateChild("Head", intro);
  headModel.transform().SetPosition(kHeadAt);
  Drawn(headModel, "VictimHead", kHeadSize, {0.85f, 0.7f, 0.6f, 1.0f});
  auto& ingame = Camera(GameObject::CreateChild("IngameCamera", root), kCameraStart, kCameraPriority);
  auto& finalPosition = GameObject::CreateChild("IngameFinalPosition", root);
  finalPosition.transform().SetPosition(kCameraFinal);
  auto& eyeCam = Camera(GameObject::CreateChild("EyeCam", root), kEyeCamAt, kEyeCamPriority);
  // Starts inactive because its priority of 30 beats the in-game camera's 20; left active, it
  // would outrank that camera from the start.
  eyeCam.gameObject().SetActive(false);

  auto& head = GameObject::CreateChild("GameHead", root);
  LaserTarget& target = BuildHead(head, *data);
  auto& tool = GameObject::CreateChild("EyeLaser", root);
  Laser& laser = BuildTool(tool, *data);
  // Carries nothing but a position. The level check starts its beam from the same toolInPlay
  // value, so moving this point changes which aims can win.
  auto& inPlay = GameObject::CreateChild("LaserIngamePosition", root);
  inPlay.transform().SetPosition(data->toolInPlay);

  auto& canvasObject = GameObject::CreateChild("KillersImageCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  const glm::vec2 screen{PanelSystem::kScreenWidth, PanelSystem::kScreenHeight};
  UiObject picture("KillersPicture", canvasObject);
  picture.Size(kPictureSize).At(kPictureAt).AddImage(false);
  auto& pictureImage = picture.Get<engine::Image>();
  // The picture needs a material of its own here: KillersImage writes the reveal into it, and
  // without one the writes are skipped and the reveal reads 0.
  pictureImage.material = std::make_shared<engine::Material>("KillersPicture");
  auto& reveal = picture.object().AddComponent<KillersImage>();
  // The same ring that completes the target, so the picture's reveal and the hit cannot drift
  // apart.
  reveal.progress = target.progress;
  reveal.image = engine::Ref<engine::Image>(pictureImage);
  UiObject gauge("UILaser", canvasObject);
  gauge.Size(kGaugeSize).At(kGaugeAt).AddImage(false);
  gauge.Get<engine::Image>().color = {1.0f, 0.3f, 0.3f, 1.0f};
  auto& gaugeTurn = gauge.object().AddComponent<UILaser>();
  gaugeTurn.ease = data->gauge.ease;
  gaugeTurn.zRange = data->gauge.zRange;
  UiObject blackout("EyeZoomBlackout", canvasObject);
  blackout.Size(screen).AddImage(false);
  blackout.Get<engine::Image>().color = {0.0f, 0.0f, 0.0f, 1.0f};
  auto& group = blackout.object().AddComponent<engine::CanvasGroup>();
  // The image itself is opaque black, so the group's alpha alone decides how dark the screen gets;
  // at 0 the blackout is there but not seen.
  group.alpha = 0.0f;
  // The panel covers the whole screen, and would otherwise catch touches meant for the game even
  // while transparent.
  group.blocksRaycasts = false;

  // Sits on the root, above all the parts it refers to; the two limits come straight from the
  // scene data.
  auto& handler = root.AddComponent<KillersImageMiniGameHandler>();
  handler.eyeCam = engine::Ref<engine::VirtualCamera>(eyeCam);
  handler.eyeZoomBlackout = engine::Ref<engine::CanvasGroup>(group);
  handler.ingameCamera = engine::Ref<engine::VirtualCamera>(ingame);
  handler.ingameFinalPosition = engine::Ref<engine::Transform>(finalPosition.transform());
  handler.introScene = engine::Ref<GameObject>(intro);
  handler.gameHead = engine::Ref<GameObject>(head);
  handler.eyeLaser = engine::Ref<engine::Transform>(tool.transform());
  handler.laserIngamePosition = engine::Ref<engine::Transform>(inPlay.transform());
  handler.maxLaserAngle = data->maxLaserAngle;
  // The level check insists that this is above zero, since otherwise no slide would reach full
  // aim.
  handler.maxSlideDelta = data->maxSlideDelta;
  handler.laserRay = engine::Ref<Laser>(laser);
  handler.laserTarget = engine::Ref<LaserTarget>(target);
  handler.UILaserContainer = engine::Ref<UILaser>(gaugeTurn);
}

void RegisterContent() {
  // The scene is passed as a callback, so its data is read when the callback runs and not at
  // registration; a failure to load it surfaces there.
  engine::SceneManager::AddScene(ScenePath, [](engine::Scene) { BuildScene(); });
}

}  // namespace

// May return null, which BuildScene turns into an exception.
std::shared_ptr<EyeData> LoadEye() { return engine::Resources::Load<EyeData>(SceneAsset); }

// Ties the level's name, default asset, scene and content check together for the level system. The
// winning script expects the report that the image was revealed, the unfinished one expects no
// report, so changing that report's text means changing it here too.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<KillersImageMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = LevelAsset,
      .registerContent = RegisterContent,
      .checkLevel = CheckKillersImageLevel,
      .scripts = {{.file = "KillersImageWin.touch", .result = "won", .reports = {"image revealed"}},
                  {.file = "KillersImageUnfinished.touch", .result = "unfinished", .reports = {}}},
  });
}

}  // namespace Corvane::MiniGames::KillersImage
