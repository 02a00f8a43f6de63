// The body-fitting level: its scene (the cameras, the floor, the table and the transporter, the
// chamber door, the limp body with its limbs, joints, puppet and start poses, the fitting area and
// the area around it, the particles, the level canvas and the handler) and the indicator
// template, built from the authored scene data.
#include "minigames/IKMorgue/IKMorgueContent.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimatorPoses.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/SelectByFinger.h"
#include "engine/input/Touch.h"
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
#include "minigames/IKMorgue/IKMorgueMiniGame.h"
#include "minigames/IKMorgue/IKMorgueMiniGameHandler.h"
#include "minigames/IKMorgue/IKMorgueParts.h"

namespace Corvane::MiniGames::IKMorgue {

namespace {

using engine::GameObject;
using engine::UiObject;

// Over the game scene's own cameras; the play camera over the intro, the finish over both.
constexpr int kIntroPriority = 20;
constexpr int kPlayPriority = 21;
constexpr int kFinishPriority = 22;
constexpr glm::vec2 kIndicatorSize{70.0f, 70.0f};
constexpr float kFloorSize = 30.0f;
constexpr glm::vec3 kTransporterSize{1.2f, 0.3f, 1.2f};
constexpr glm::vec3 kDoorSize{1.6f, 1.6f, 0.05f};
constexpr float kBurstSeconds = 0.5f;

// One box of the body. The first entry must be the torso, because BuildBody joins the others to it
// by index; the name also makes the names of the part, its pivot, its bone and its material.
struct Limb {
  const char* name;
  glm::vec3 size;
  float mass;
  /// From the torso's centre: where it joins the torso, and its centre when laid out straight.
  glm::vec3 joint;
  // For arms and legs the two points lie half a limb apart: the left arm's centre is 0.25 - 0.55 /
  // 2 = -0.025, the left leg's -0.32 - 0.75 / 2 = -0.695. A changed length needs a changed centre,
  // or the joint leaves the limb's end.
  glm::vec3 centre;
};

// The body lies along x, head to +x; arms beside the torso, legs on from its far end.
constexpr Limb kLimbs[] = {
    {"Torso", {0.6f, 0.2f, 0.4f}, 4.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {"Head", {0.24f, 0.22f, 0.24f}, 1.0f, {0.32f, 0.0f, 0.0f}, {0.46f, 0.0f, 0.0f}},
    {"LeftArm", {0.55f, 0.12f, 0.12f}, 0.8f, {0.25f, 0.0f, 0.28f}, {-0.025f, 0.0f, 0.28f}},
    {"RightArm", {0.55f, 0.12f, 0.12f}, 0.8f, {0.25f, 0.0f, -0.28f}, {-0.025f, 0.0f, -0.28f}},
    {"LeftLeg", {0.75f, 0.15f, 0.15f}, 1.5f, {-0.32f, 0.0f, 0.1f}, {-0.695f, 0.0f, 0.1f}},
    {"RightLeg", {0.75f, 0.15f, 0.15f}, 1.5f, {-0.32f, 0.0f, -0.1f}, {-0.695f, 0.0f, -0.1f}},
};

// Gives the object its looks alone; a caller that wants it solid adds a collider of the same size.
// Each call makes its own Material, so recolouring one box leaves the others as they are.
void Box(GameObject& object, glm::vec3 size, const std::string& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  renderer.localBounds = {glm::vec3(0.0f), size};
}

engine::VirtualCamera& View(GameObject& root, const char* name, glm::vec3 at, GameObject& look, int priority, bool on) {
  auto& view = GameObject::CreateChild(name, root);
  view.transform().SetPosition(at);
  auto& camera = view.AddComponent<engine::VirtualCamera>();
  camera.lookAt = engine::Ref<engine::Transform>(look.transform());
  camera.priority = priority;
  camera.SetEnabled(on);
  return camera;
}

// A trigger reports what enters it without pushing it, so limbs pass freely through the volume.
ConditionChecker& Volume(GameObject& root, const std::string& name, glm::vec3 centre, glm::vec3 size, bool inner) {
  auto& volume = GameObject::CreateChild(name, root);
  volume.transform().SetPosition(centre);
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  auto& checker = volume.AddComponent<ConditionChecker>();
  checker.isInner = inner;
  return checker;
}

// Builds the body twice over: physical parts held together by joints, and a skeleton of bones that
// the poses turn. The puppet's muscles pair each part with its bone. kLimbs, parts and muscles
// share one order with the torso at index 0, so a new limb belongs at the end or has to keep that
// order, and the pose data needs a turn for it as well.
CharacterController& BuildBody(GameObject& root, const IKMorgueSceneData& data) {
  auto& body = GameObject::CreateChild("Body", root);
  body.transform().SetPosition(data.body);
  std::vector<engine::Rigidbody*> parts;
  for (const Limb& limb : kLimbs) {
    auto& part = GameObject::CreateChild(limb.name, body);
    // SetPosition takes world coordinates, so the body's own position is added even though the
    // part is its child.
    part.transform().SetPosition(data.body + limb.centre);
    // The finger picker built below looks at this layer alone, so a part on another layer could
    // not be grabbed.
    part.SetLayer(engine::LayerMask::kCorpse);
    part.AddComponent<engine::BoxCollider>().size = limb.size;
    Box(part, limb.size, std::string("Corpse") + limb.name);
    auto& rb = part.AddComponent<engine::Rigidbody>();
    rb.mass = limb.mass;
    rb.angularDrag = 0.5f;
    parts.push_back(&rb);
    part.AddComponent<engine::SelectableObject>().deselectOnUp = true;
    auto& selector = part.AddComponent<LimbSelector>();
    selector.force = data.force;
    selector.damping = data.damping;
    selector.targetY = data.targetY;
  }
  // Starts after the torso, which the other parts are joined to and which has no joint of its own.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const Limb& limb = kLimbs[i];
    parts[i]->gameObject().AddComponent<engine::ConfigurableJoint>([&](engine::ConfigurableJoint& j) {
      // The anchor is in the limb's own space, hence the difference: for the left arm 0.25 -
      // (-0.025) = 0.275, half its length, which is the end nearest the head.
      j.anchor = limb.joint - limb.centre;
      j.connectedBody = engine::Ref<engine::Rigidbody>(*parts[0]);
      // Locked on all three axes, the limb can turn about its joint but not be pulled off the
      // torso.
      j.xMotion = j.yMotion = j.zMotion = engine::ConfigurableJointMotion::Locked;
    });
  }

  // The animated pose: each limb's bone hangs under a pivot at its joint, which the poses turn.
  auto& pose = GameObject::CreateChild("Pose", body);
  auto& torsoBone = GameObject::CreateChild("TorsoBone", pose);
  torsoBone.transform().SetPosition(data.body);
  // The torso's muscle goes in first, so the loop below can start at 1 and still keep the muscles
  // in the order of the parts.
  std::vector<engine::PuppetMuscle> muscles{
      {engine::Ref<engine::Rigidbody>(*parts[0]), engine::Ref<engine::Transform>(torsoBone.transform())}};
  std::vector<engine::Ref<engine::Transform>> pivots;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const Limb& limb = kLimbs[i];
    auto& pivot = GameObject::CreateChild(std::string(limb.name) + "Pivot", torsoBone);
    pivot.transform().SetPosition(data.body + limb.joint);
    auto& bone = GameObject::CreateChild(std::string(limb.name) + "Bone", pivot);
    // The bone sits at the limb's centre, away from the pivot, so a turn swings it around the
    // joint: 180 degrees carry the left arm's bone from 0.275 on one side of the shoulder to 0.275
    // on the other.
    bone.transform().SetPosition(data.body + limb.centre);
    // The torso has no pivot, so this list is one shorter than the muscles and begins with the
    // head: head, left arm, right arm, left leg, right leg.
    pivots.emplace_back(pivot.transform());
    muscles.push_back({engine::Ref<engine::Rigidbody>(*parts[i]), engine::Ref<engine::Transform>(bone.transform())});
  }
  auto& puppet = body.AddComponent<engine::RagdollPuppet>([&](engine::RagdollPuppet& p) {
    p.muscles = muscles;
    p.muscleSpring = data.muscleSpring;
    p.state = engine::PuppetState::Dead;
  });
  auto& animator = body.AddComponent<engine::Animator>([](engine::Animator& a) {
    // The parameter's name has to be the one given to AnimatorPoses below, which picks the pose by
    // it.
    a.parameters = {{CharacterController::kPoseParameter, engine::AnimatorParameterType::Int, 0.0f}};
  });
  std::vector<std::vector<glm::vec3>> poses;
  for (const auto& turns : data.poses) {
    std::vector<glm::vec3> bones;
    // Each turn is an angle in degrees about the vertical axis, so a start pose spreads the limbs
    // level with the table and never lifts them.
    for (float turn : turns) bones.emplace_back(0.0f, turn, 0.0f);
    poses.push_back(std::move(bones));
  }
  body.AddComponent<engine::AnimatorPoses>([&](engine::AnimatorPoses& p) {
    p.animator = engine::Ref<engine::Animator>(animator);
    p.parameter = CharacterController::kPoseParameter;
    p.bones = pivots;
    p.poses = poses;
  });
  auto& character = body.AddComponent<CharacterController>();
  character.puppet = engine::Ref<engine::RagdollPuppet>(puppet);
  character.animator = engine::Ref<engine::Animator>(animator);
  // Comes last, when every limb carries its LimbSelector and the puppet and animator are set.
  character.SetSelectors();
  return character;
}

engine::ParticleSystem& Particles(GameObject& root, const char* name, glm::vec3 at, bool loop) {
  auto& object = GameObject::CreateChild(name, root);
  object.transform().SetPosition(at);
  // One flag decides both looping and starting by itself: the looping sparkle runs from the start,
  // while the completion burst waits to be played.
  return object.AddComponent<engine::ParticleSystem>([loop](engine::ParticleSystem& p) {
    p.playOnAwake = loop;
    p.loop = loop;
    p.duration = kBurstSeconds;
    p.startLifetime = kBurstSeconds;
  });
}

void BuildIndicator(GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(kIndicatorSize);
  // The indicator lies over the play area and must not take the touches meant for the limbs
  // beneath it.
  root.AddComponent<engine::Image>().raycastTarget = false;
  root.AddComponent<IndicatorHandler>();
}

void BuildIKMorgueScene() {
  auto data = LoadScene();
  // Thrown before the root is created, so missing data leaves no half-built scene behind.
  if (!data) throw std::invalid_argument(std::string("no scene data '") + IKMorgueSceneAsset + "'");
  auto& root = GameObject::Create("IKMorgue");

  auto& floor = GameObject::CreateChild("Floor", root);
  // The collider is 1 thick and centred at -0.5, which puts the floor's surface at y = 0.
  floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<engine::BoxCollider>().size = {kFloorSize, 1.0f, kFloorSize};
  auto& table = GameObject::CreateChild("MorgueTable", root);
  table.transform().SetPosition(data->tableCenter);
  table.AddComponent<engine::BoxCollider>().size = data->tableSize;
  Box(table, data->tableSize, "MorgueTable");
  auto& transporter = GameObject::CreateChild("MorgueTransporter", root);
  transporter.transform().SetPosition(data->transporter);
  Box(transporter, kTransporterSize, "MorgueTransporter");
  auto& door = GameObject::CreateChild("MorgueDoor", root);
  door.transform().SetPosition(data->door);
  // The door object stands at the hinge and carries the angle; turning it swings the board, which
  // hangs from it as a child.
  door.transform().SetEulerAngles({0.0f, data->doorOpenDegrees, 0.0f});
  auto& board = GameObject::CreateChild("Board", door);
  // Half the width, 1.6 / 2 = 0.8, puts the board's edge on the hinge, so it turns about that edge
  // and not about its middle.
  board.transform().SetLocalPosition({kDoorSize.x / 2, 0.0f, 0.0f});
  Box(board, kDoorSize, "MorgueDoor");

  auto& look = GameObject::CreateChild("CameraLook", root);
  look.transform().SetPosition(data->cameraLook);
  auto& finishLook = GameObject::CreateChild("FinishLook", root);
  finishLook.transform().SetPosition(data->finishLook);
  // Only the intro camera starts enabled. The other two have higher priorities, so each takes over
  // once it is enabled, without the one before having to be switched off.
  View(root, "IntroCamera", data->introCamera, look, kIntroPriority, true);
  auto& play = View(root, "PlayCamera", data->playCamera, look, kPlayPriority, false);
  auto& finish = View(root, "FinishCamera", data->finishCamera, finishLook, kFinishPriority, false);

  CharacterController& character = BuildBody(root, *data);
  std::vector<engine::Ref<ConditionChecker>> checkers;
  // The one inner volume; the four bands that follow pass false, which is how the checkers tell
  // the two areas apart.
  checkers.emplace_back(Volume(root, "FitArea", data->innerCenter, data->innerSize, true));
  // The area around: a band on each side of the fitting area, from the floor up to its top.
  const glm::vec3 half = data->innerSize / 2.0f;
  const float top = data->innerCenter.y + half.y;
  // The extra 0.5 carries the bands below the floor's surface, so a limb lying on the floor is
  // well inside. With the area centred at y = 1 and 0.4 high, top is 1.2, height 1.7 and centreY
  // 0.35, a span from -0.5 to 1.2.
  const float height = top + 0.5f;
  const float centreY = top - height / 2.0f;
  const float a = data->around;
  const glm::vec3 c = data->innerCenter;
  // The left and right bands are longer by the band's thickness at both ends and so cover the
  // corners; the head and feet bands are only as deep as the area itself. The four then surround
  // it without gaps or overlaps. For an area 2 by 0.8 and a thickness of 0.5, the side bands are 3
  // by 0.5 and the end bands 0.5 by 0.8.
  checkers.emplace_back(Volume(root, "AroundLeft", {c.x, centreY, c.z + half.z + a / 2}, {data->innerSize.x + 2 * a, height, a}, false));
  checkers.emplace_back(Volume(root, "AroundRight", {c.x, centreY, c.z - half.z - a / 2}, {data->innerSize.x + 2 * a, height, a}, false));
  checkers.emplace_back(Volume(root, "AroundHead", {c.x + half.x + a / 2, centreY, c.z}, {a, height, data->innerSize.z}, false));
  checkers.emplace_back(Volume(root, "AroundFeet", {c.x - half.x - a / 2, centreY, c.z}, {a, height, data->innerSize.z}, false));

  auto& complete = Particles(root, "CompleteParticle", data->body, false);
  auto& sparkle = Particles(root, "IndicatorParticle", data->body, true);

  auto& canvasObject = GameObject::CreateChild("IKMorgueCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kIKMorgueCanvasOrder;
  auto& indicators = UiObject("Indicators", canvasObject).object();
  // Anchored to all four corners, the indicators' parent stretches over the whole canvas whatever
  // its size.
  engine::RectOf(indicators).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});

  auto& picker = root.AddComponent<engine::SelectByFinger>();
  picker.layerMask = 1 << engine::LayerMask::kCorpse;

  // The handler is added last because it is handed references to the objects built above.
  auto& handler = root.AddComponent<IKMorgueMiniGameHandler>();
  handler.indicatorParent = engine::Ref<engine::Transform>(indicators.transform());
  handler.gameCanvas = engine::Ref<engine::Canvas>(canvas);
  handler.characterController = engine::Ref<CharacterController>(character);
  handler.conditionCheckers = checkers;
  handler.gamePlayCamera = engine::Ref<engine::VirtualCamera>(play);
  handler.finishCamera = engine::Ref<engine::VirtualCamera>(finish);
  handler.morgueDoor = engine::Ref<engine::Transform>(door.transform());
  handler.morgueTable = engine::Ref<engine::Transform>(table.transform());
  handler.morgueTransporter = engine::Ref<engine::Transform>(transporter.transform());
  handler.completeParticle = engine::Ref<engine::ParticleSystem>(complete);
  handler.indicatorParticle = engine::Ref<engine::ParticleSystem>(sparkle);
}

}  // namespace

std::shared_ptr<IKMorgueSceneData> LoadScene() { return engine::Resources::Load<IKMorgueSceneData>(IKMorgueSceneAsset); }

// Only hands over the two builders: the scene is built when it is loaded. It has to run before the
// level is loaded or checked, as the check looks for the indicator template.
void RegisterIKMorgueContent() {
  engine::SceneManager::AddScene(IKMorgueScenePath, [](engine::Scene) { BuildIKMorgueScene(); });
  engine::PrefabRegistry::Register(IKMorgueMiniGameHandler::kIndicatorPrefab, BuildIndicator);
}

// The winning script expects the report "limbs 6 fitting", which goes with the six entries of
// kLimbs; a limb added or removed there means changing the script's report here too.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<IKMorgueMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = IKMorgueLevelAsset,
      .registerContent = RegisterIKMorgueContent,
      .checkLevel = CheckIKMorgueLevel,
      .scripts = {{.file = "IKMorgueWin.touch", .result = "won", .reports = {"limbs 6 fitting"}},
                  {.file = "IKMorgueUnfinished.touch", .result = "unfinished", .reports = {}}},
  });
}

}  // namespace Corvane::MiniGames::IKMorgue
