// The crime reconstruction: its registration, its scene (the handler, the touch router, the
// canvas with the indicators' layer, the slider and its icon), the scenario template built from
// the authored timeline, and the target, destination and indicator templates.
#include "minigames/CrimeSceneIK/CrimeSceneIKContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKCharacters.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKMiniGame.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKMiniGameHandler.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKScenario.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKTimeline.h"

namespace Corvane::MiniGames::CrimeSceneIK {

namespace {

using engine::GameObject;

constexpr int kCanvasOrder = 8;
constexpr glm::vec2 kSliderSize{kCrimeSceneIKSliderWidth, 80.0f};
// 40 wider and 30 taller than the slider, which is placed at the same point of the canvas.
constexpr glm::vec2 kFrameSize{kCrimeSceneIKSliderWidth + 40.0f, 110.0f};
constexpr glm::vec2 kIconAt{0.0f, -560.0f};
constexpr glm::vec2 kIconSize{120.0f, 120.0f};
constexpr glm::vec2 kIndicatorSize{90.0f, 90.0f};
constexpr float kIconPulse = 1.15f;
constexpr float kIconPulseSeconds = 0.6f;
constexpr float kFieldOfView = 60.0f;
constexpr float kTargetRadius = 0.08f;
// Where the characters stand at the crime moment, and the overall cameras.
constexpr glm::vec3 kKillerAt{-0.6f, 0.0f, 0.0f};
// The two stand 1.2 apart on x. Pose destinations are relative to each character, so moving one of
// them here also moves where its hands end up against the other.
constexpr glm::vec3 kVictimAt{0.6f, 0.0f, 0.0f};
constexpr glm::vec3 kStartCameraAt{0.0f, 1.2f, -4.5f};
constexpr glm::vec3 kCompleteCameraAt{0.0f, 1.2f, -4.8f};
// The figure's joints, each local to its parent.
constexpr glm::vec3 kBodyAt{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kBodySize{0.45f, 0.8f, 0.25f};
constexpr glm::vec3 kHeadAt{0.0f, 0.55f, 0.0f};
constexpr float kHeadSize = 0.25f;
constexpr float kShoulderX = 0.28f;
constexpr float kShoulderY = 0.35f;
constexpr float kThighX = 0.12f;
constexpr float kThighY = -0.4f;
// Two of these make a limb. The thigh sits at 1.0 - 0.4 = 0.6 above the character's root, so the
// foot ends at 0.6 - 2 * 0.3 = 0, level with the root. The hands hang at 1.0 + 0.35 - 0.6 = 0.75.
// A change here alone lifts the feet or sinks them.
constexpr float kBoneLength = 0.3f;
constexpr float kJointSize = 0.1f;
constexpr engine::Color kSkin{0.86f, 0.68f, 0.56f};
constexpr engine::Color kDefaultIndicator{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kCompleteIndicator{0.2f, 0.9f, 0.3f, 1.0f};
// The first entry also gives the icon its starting sprite in BuildCrimeSceneIKScene, so a new
// order changes what is shown at first.
const std::vector<Icon> kIcons = {{"TimelinePlay", TimelineIconType::Play},
                                  {"TimelinePause", TimelineIconType::Pause},
                                  {"TimelineForward", TimelineIconType::Forward},
                                  {"TimelineBackward", TimelineIconType::Backward}};

// The killer reaches for the victim with both hands; the victim raises both to fend it off.
const std::vector<PoseTarget> kKillerPose = {
    {engine::EffectorKind::RightHand, {0.78f, 1.45f, -0.05f}, "RightHandReach", {0.25f, 0.35f, 0.0f}, {1.2f, 1.2f, 1.0f}},
    {engine::EffectorKind::LeftHand, {0.17f, 1.6f, -0.15f}, "LeftHandReach", {}, {}}};
// Destinations are in the character's own space and should stay within the 0.6 that two bones can
// reach from the shoulder. The left shoulder is at (-0.28, 1.35, 0), so this left hand's mark is
// about 0.51 away. An empty box size means the target is not confined.
const std::vector<PoseTarget> kVictimPose = {
    {engine::EffectorKind::LeftHand, {-0.58f, 1.75f, -0.1f}, "LeftHandGuard", {}, {}},
    {engine::EffectorKind::RightHand, {0.38f, 1.85f, 0.0f}, "RightHandGuard", {}, {}}};

// Each call makes its own material and mesh, so recolouring one part leaves the others alone. The
// size goes into the renderer's bounds and does not scale the transform.
void Drawn(GameObject& object, glm::vec3 size, const char* mesh) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>("CrimeSceneIKSkin"));
  renderer.localBounds = {glm::vec3(0.0f), size};
  if (const auto material = renderer.sharedMaterial()) material->SetColor(kSkin);
  object.AddComponent<engine::MeshFilter>().sharedMesh = std::make_shared<engine::Mesh>(mesh);
}

GameObject& Joint(const std::string& name, GameObject& parent, glm::vec3 at) {
  auto& joint = GameObject::CreateChild(name, parent);
  joint.transform().SetLocalPosition(at);
  Drawn(joint, glm::vec3(kJointSize), "Sphere");
  return joint;
}

// A limb of three joints from `at` straight down; gives its end.
GameObject& Limb(GameObject& parent, const std::string& side, const char* rootName, const char* midName,
                 const char* endName, glm::vec3 at) {
  // Each joint is a child of the one before, so turning the upper one carries the rest along. The
  // names join side and part, as in "LeftShoulder", and timeline tracks find joints by these
  // names; renaming one unbinds its tracks.
  auto& root = Joint(side + rootName, parent, at);
  auto& mid = Joint(side + midName, root, {0.0f, -kBoneLength, 0.0f});
  return Joint(side + endName, mid, {0.0f, -kBoneLength, 0.0f});
}

// The position is set in world space even though the camera has a parent, unlike the joints, which
// are placed locally. The camera starts disabled and stays so until something enables it.
engine::VirtualCamera& CameraAt(const std::string& name, GameObject& parent, glm::vec3 at) {
  auto& object = GameObject::CreateChild(name, parent);
  object.transform().SetPosition(at);
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.blendInTime = kCrimeSceneIKBlendSeconds;
  camera.lens.fieldOfView = kFieldOfView;
  camera.SetEnabled(false);
  return camera;
}

// Follows a slash-separated path of child names down from `root`, which is itself not part of the
// path. Gives null as soon as a name is not found. Among siblings of the same name the first one
// is taken, and the search does not go back to try another.
engine::Transform* FindBelow(engine::Transform& root, const std::string& path) {
  engine::Transform* at = &root;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    // For "Killer/Body" the first pass finds the slash at 6, takes "Killer" and moves `start` to
    // 7; the second finds no slash, takes "Body" to the end and leaves the loop.
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    engine::Transform* next = nullptr;
    for (int i = 0; i < at->childCount(); ++i) {
      if (at->GetChild(i).gameObject().name() == name) {
        next = &at->GetChild(i);
        break;
      }
    }
    // Null when no child matched, which ends the loop and becomes the result.
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

// Serves as the prefab's builder and is also called directly by BuildCharacter, so both routes
// give the same target. The collider is what a finger's ray can hit. The indicator is stored by
// prefab name and is not created here.
void BuildIKTarget(GameObject& root) {
  root.AddComponent<engine::SphereCollider>().radius = kTargetRadius;
  auto& target = root.AddComponent<IKTarget>();
  target.authored.targetIndicator = CrimeSceneIKIndicatorPrefab;
}

void BuildDestination(GameObject& root) { root.AddComponent<IKTargetDestination>(); }

void BuildIndicator(GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(kIndicatorSize);
  auto& indicator = root.AddComponent<TargetIndicator>();
  auto& visual = engine::UiObject("Visual", root).Size(kIndicatorSize).AddImage(false).Get<engine::Image>();
  visual.sprite = {"TargetIndicator", kIndicatorSize, kIndicatorSize * 0.5f};
  indicator.visual = engine::Ref<engine::Image>(visual);
  indicator.defaultColor = kDefaultIndicator;
  indicator.completeColor = kCompleteIndicator;
}

// Builds the cameras and characters before the timeline, because the tracks are bound by searching
// the finished hierarchy for their targets. A track bound before its character existed would stay
// empty.
void BuildScenario(GameObject& root) {
  auto& scenario = root.AddComponent<Scenario>();
  scenario.startCamera = engine::Ref<engine::VirtualCamera>(CameraAt("StartCamera", root, kStartCameraAt));
  scenario.completeCamera = engine::Ref<engine::VirtualCamera>(CameraAt("CompleteCamera", root, kCompleteCameraAt));

  const std::pair<const char*, glm::vec3> placed[] = {{"Killer", kKillerAt}, {"Victim", kVictimAt}};
  const std::vector<PoseTarget>* poses[] = {&kKillerPose, &kVictimPose};
  // `i` picks the name, place and pose and also becomes the character's index, which gives the
  // unbroken run from 0 that CheckCrimeSceneIKScenario asks for. The three must stay in step: the
  // killer is 0 and the victim 1.
  for (int i = 0; i < 2; ++i) {
    auto& character = GameObject::CreateChild(placed[i].first, root);
    // Done before BuildCharacter, so the bones are already at their final place when the targets
    // are set up from them.
    character.transform().SetPosition(placed[i].second);
    BuildCharacter(character, *poses[i]);
    // Hangs from the scenario root and not from the character, so a track that moves the character
    // does not carry its camera along.
    auto& camera = CameraAt(std::string(placed[i].first) + "Camera", root, placed[i].second + kCrimeSceneIKCharacterCamera);
    scenario.characters.push_back({i, engine::Ref<CharacterHandler>(*character.GetComponent<CharacterHandler>()),
                                   engine::Ref<engine::VirtualCamera>(camera)});
  }

  auto& timelineObject = GameObject::CreateChild("Timeline", root);
  auto& director = timelineObject.AddComponent<engine::PlayableDirector>();
  auto& timeline = timelineObject.AddComponent<TimelineController>();
  timeline.playableDirector = engine::Ref<engine::PlayableDirector>(director);
  auto& rewind = GameObject::CreateChild("RewindEffect", timelineObject).AddComponent<engine::ParticleSystem>();
  rewind.playOnAwake = false;
  timeline.rewindEffect = engine::Ref<engine::ParticleSystem>(rewind);
  scenario.timelineController = engine::Ref<TimelineController>(timeline);
  // Without the asset the scenario is still built, but the director keeps its default duration and
  // has no tracks.
  if (const auto authored = engine::Resources::Load<CrimeTimeline>(CrimeSceneIKTimelineAsset)) {
    director.duration = authored->duration;
    timeline.authored = {authored->startDuration, authored->targetDuration, authored->acceptableOffset};
    for (const CrimeTrack& track : authored->tracks) {
      engine::TransformTrack bound;
      // A path that is not found still adds its track, with its keys but no target. That keeps the
      // track numbers equal to those of the asset, so the content check can name the one at fault.
      if (engine::Transform* target = FindBelow(root.transform(), track.target)) bound.target = engine::Ref<engine::Transform>(*target);
      for (const CrimeKey& key : track.keys) bound.keys.push_back({key.time, key.position, key.rotation});
      director.tracks.push_back(std::move(bound));
    }
  }
}

// Creates the root object itself, with the touch router, the canvas and its widgets below it. The
// components are linked by references set here, not by name, so each is made before the one that
// points to it.
void BuildCrimeSceneIKScene() {
  auto& root = GameObject::Create("CrimeSceneIK");
  auto& input = root.AddComponent<InputHandler>();

  const engine::UiObject canvas("CrimeSceneIKCanvas", root);
  auto& canvasComponent = canvas.object().AddComponent<engine::Canvas>();
  canvasComponent.sortingOrder = kCanvasOrder;
  canvas.object().AddComponent<engine::GraphicRaycaster>();
  // Anchored to the canvas's opposite corners, so the layer covers all of it.
  engine::UiObject("Indicators", canvas).Anchors({0.0f, 0.0f}, {1.0f, 1.0f});

  auto& ui = root.AddComponent<TimelineUIHandler>();
  ui.icons = kIcons;
  engine::UiObject frame = engine::UiObject("FixedFrame", canvas).At({0.0f, kCrimeSceneIKSliderY}).Size(kFrameSize).AddImage(false);
  frame.Get<engine::Image>().sprite = {"TimelineFrame", kFrameSize, kFrameSize * 0.5f};
  // Hidden at the start; the UI handler keeps a reference through which it can be shown.
  frame.object().SetActive(false);
  ui.fixedFrame = engine::Ref<GameObject>(frame.object());
  engine::UiObject slider = engine::UiObject("TimelineSlider", canvas).At({0.0f, kCrimeSceneIKSliderY}).Size(kSliderSize).AddImage();
  slider.Get<engine::Image>().sprite = {"TimelineSlider", kSliderSize, kSliderSize * 0.5f};
  ui.timelineSlider = engine::Ref<engine::Slider>(slider.object().AddComponent<engine::Slider>());
  engine::UiObject icon = engine::UiObject("TimelineIcon", canvas).At(kIconAt).Size(kIconSize).AddImage(false);
  icon.Get<engine::Image>().sprite = {kIcons.front().sprite, kIconSize, kIconSize * 0.5f};
  ui.iconHolder = engine::Ref<engine::Image>(icon.Get<engine::Image>());
  auto& pulse = icon.object().AddComponent<engine::TweenAnimation>();
  pulse.to = glm::vec3(kIconPulse);
  pulse.duration = kIconPulseSeconds;
  pulse.loops = -1;
  pulse.loopType = engine::LoopType::Yoyo;
  // The pulse between the normal size and 1.15 waits until it is started through `tweenAnim`.
  pulse.autoPlay = false;
  ui.tweenAnim = engine::Ref<engine::TweenAnimation>(pulse);

  // Last, so everything it reaches is in place when it registers as it is enabled.
  auto& handler = root.AddComponent<CrimeSceneIKMiniGameHandler>();
  handler.miniGameCanvas = engine::Ref<engine::Canvas>(canvasComponent);
  handler.inputHandler = engine::Ref<InputHandler>(input);
  handler.iconController = engine::Ref<TimelineUIHandler>(ui);
}

// Ties the names to their builders, which run when a scene is loaded or a prefab is instantiated.
// These names are also what the level, the scenario check and BuildIKTarget refer to, so they have
// to be registered before any of them is looked up.
void RegisterContent() {
  engine::SceneManager::AddScene(CrimeSceneIKScenePath, [](engine::Scene) { BuildCrimeSceneIKScene(); });
  engine::PrefabRegistry::Register(CrimeSceneIKScenarioPrefab, BuildScenario);
  engine::PrefabRegistry::Register(CrimeSceneIKTargetPrefab, BuildIKTarget);
  engine::PrefabRegistry::Register(CrimeSceneIKDestinationPrefab, BuildDestination);
  engine::PrefabRegistry::Register(CrimeSceneIKIndicatorPrefab, BuildIndicator);
}

}  // namespace

// Builds the figure in an order the later steps rely on: the joints, then the solver whose
// effectors point at the limb ends, then the animator, and last the targets, which look up their
// bones through the solver. The handler gets the finished lists at the end.
void BuildCharacter(GameObject& root, const std::vector<PoseTarget>& targets) {
  auto& body = GameObject::CreateChild("Body", root);
  body.transform().SetLocalPosition(kBodyAt);
  Drawn(body, kBodySize, "Cube");
  auto& head = GameObject::CreateChild("Head", body);
  head.transform().SetLocalPosition(kHeadAt);
  Drawn(head, glm::vec3(kHeadSize), "Sphere");
  engine::GameObject& leftHand = Limb(body, "Left", "Shoulder", "Elbow", "Hand", {-kShoulderX, kShoulderY, 0.0f});
  engine::GameObject& rightHand = Limb(body, "Right", "Shoulder", "Elbow", "Hand", {kShoulderX, kShoulderY, 0.0f});
  engine::GameObject& leftFoot = Limb(body, "Left", "Thigh", "Knee", "Foot", {-kThighX, kThighY, 0.0f});
  engine::GameObject& rightFoot = Limb(body, "Right", "Thigh", "Knee", "Foot", {kThighX, kThighY, 0.0f});

  auto& solver = root.AddComponent<engine::FullBodyIK>();
  // Off from the start, so the targets tied to the effectors below pull on no limb until the
  // solver is enabled.
  solver.SetEnabled(false);
  const std::pair<engine::EffectorKind, engine::GameObject*> ends[] = {{engine::EffectorKind::LeftHand, &leftHand},
                                                                       {engine::EffectorKind::RightHand, &rightHand},
                                                                       {engine::EffectorKind::LeftFoot, &leftFoot},
                                                                       {engine::EffectorKind::RightFoot, &rightFoot}};
  // Just the four limb ends get an effector. A pose for another kind, such as the body, finds none
  // and is left out further down.
  for (const auto& [kind, bone] : ends) {
    engine::FullBodyIK::Effector effector;
    effector.kind = kind;
    effector.bone = engine::Ref<engine::Transform>(bone->transform());
    // All effectors are in the list before GetEffector is used below: it hands out pointers, and a
    // vector that grows may move its elements.
    solver.effectors.push_back(effector);
  }

  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = root.name() + "Controller";
  controller->states = {{"Idle", 1.0f, {}}};
  for (const PoseTarget& pose : targets) {
    // One float per pose, starting at 0. The target made from the same pose stores the same name,
    // which is how its movement can be matched to this parameter.
    controller->parameters.push_back({pose.blendTreeParameter, engine::AnimatorParameterType::Float, 0.0f});
  }
  root.AddComponent<engine::Animator>().SetController(controller);

  auto& character = root.AddComponent<CharacterHandler>();
  auto& particle = GameObject::CreateChild("CompleteParticle", root).AddComponent<engine::ParticleSystem>();
  particle.playOnAwake = false;
  // Plays once for each start, and not by itself when the character appears.
  particle.loop = false;
  character.completeParticle = engine::Ref<engine::ParticleSystem>(particle);

  // What the authoring tool makes: a target at each effector's bone, a destination at the pose.
  auto& targetsRoot = GameObject::CreateChild("IKTargets", root);
  // Left at the character's origin, so a pose's destination, set locally below, is measured from
  // the character's root.
  auto& destinationsRoot = GameObject::CreateChild("IKTarget_Destinations", root);
  std::vector<engine::Ref<IKTarget>> made;
  std::vector<engine::Ref<IKTargetDestination>> marks;
  for (const PoseTarget& pose : targets) {
    engine::FullBodyIK::Effector* effector = solver.GetEffector(pose.effector);
    engine::Transform* bone = effector ? effector->bone.Get() : nullptr;
    // A pose without an effector or a bone gets neither target nor destination, and no message.
    // Its animator parameter has already been added above and stays.
    if (!bone) continue;
    const std::string id = engine::EffectorName(pose.effector);
    auto& targetObject = GameObject::CreateChild("IKTarget_" + id, targetsRoot);
    BuildIKTarget(targetObject);
    auto& target = *targetObject.GetComponent<IKTarget>();
    target.authored.blendTreeParameter = pose.blendTreeParameter;
    // A box size of zero on all three axes means no constraint; one axis above zero is enough to
    // add it. Of the poses here only the killer's right hand has one.
    if (pose.boxSize != glm::vec3(0.0f)) {
      auto& box = targetObject.AddComponent<IKTargetConstraint>();
      box.offset = pose.boxOffset;
      box.size = pose.boxSize;
    }
    // Made without a drag plane, which the drag does not consult.
    target.Init(id, *bone, nullptr);
    // From here the solver steers the limb by this target: moving the target moves the hand once
    // the solver is on.
    effector->target = engine::Ref<engine::Transform>(target.transform());
    auto& destinationObject = GameObject::CreateChild("IKTarget_" + id + "_Destination", destinationsRoot);
    BuildDestination(destinationObject);
    auto& destination = *destinationObject.GetComponent<IKTargetDestination>();
    destination.transform().SetLocalPosition(pose.destination);
    target.SetTargetDestination(destination);
    // Both lists grow together, so entry k of one belongs to entry k of the other even when an
    // earlier pose was skipped.
    made.emplace_back(target);
    marks.emplace_back(destination);
  }
  character.SetIKTargets(std::move(made));
  character.SetIKTargetDestinations(std::move(marks));
}

// Hands the level system what it needs to run and check the game. RegisterContent is passed as a
// function, so nothing is built or registered by this file until it is called. The reports of the
// winning script count the two characters of BuildScenario, so a third character would need its
// own "posed" line and new totals.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<CrimeSceneIKMiniGame>({
      .name = "CrimeSceneIK",
      .defaultLevel = CrimeSceneIKLevelAsset,
      .registerContent = RegisterContent,
      .shopSets = {},
      .checkLevel = CheckCrimeSceneIKLevel,
      .scripts = {{.file = "CrimeSceneIKWin.touch",
                   .result = "won",
                   .reports = {"crime moment found", "crime character posed 1 of 2", "crime character posed 2 of 2",
                               "crime playback"}},
                  {.file = "CrimeSceneIKUnfinished.touch", .result = "unfinished", .reports = {}}},
  });
}

}  // namespace Corvane::MiniGames::CrimeSceneIK
