// The runner level: its scene (the handler and the camera's view), the level object built from
// the authored track data (the track spline, the runner with its camera rig, the pickups,
// obstacles, gate sets, column groups and finish, the counter bar and the clue bar), the clue
// button and the clue models.
#include "minigames/ClueRunner/ClueRunnerContent.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "minigames/ClueRunner/ClueRunnerMiniGame.h"
#include "minigames/ClueRunner/ClueRunnerMiniGameHandler.h"
#include "minigames/ClueRunner/Runner.h"
#include "minigames/ClueRunner/Track.h"

namespace Corvane::MiniGames::ClueRunner {

namespace {

using engine::GameObject;
using engine::UiObject;

// BuildLevel raises the runner's box and model by half this height, so the runner's origin is at
// its feet.
constexpr glm::vec3 kRunnerSize{0.5f, 1.8f, 0.5f};
constexpr float kTriggerHeight = 2.0f;
constexpr float kTriggerDepth = 0.4f;
constexpr float kColumnHeight = 2.5f;
constexpr float kColumnDepth = 0.6f;
// Under the shell's top strip (money and level number).
constexpr glm::vec2 kCounterAt{0.0f, 600.0f};
constexpr glm::vec2 kCounterSize{600.0f, 60.0f};
constexpr glm::vec2 kClueBarAt{440.0f, 300.0f};
constexpr glm::vec2 kClueButtonSize{160.0f, 160.0f};
constexpr float kClueBarSpacing = 20.0f;
constexpr glm::vec3 kClueModelSize{0.3f, 0.3f, 0.3f};
// BuildLevel adds the first list as Bool parameters and the second as Trigger parameters, so
// moving a name between them changes its type in the animator.
constexpr const char* kRunnerParameters[] = {"Run", "Idle"};
constexpr const char* kRunnerTriggers[] = {"Fall", "Punch"};

// The bounds are centred on the object's origin, so a caller that wants a mesh to stand on the
// ground lifts the object itself. Without a mesh name no MeshFilter is added. Each call makes its
// own material, so a change to one object's material does not reach the others.
engine::MeshRenderer& Drawn(GameObject& object, const std::string& material, glm::vec3 size, const char* mesh = nullptr) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  renderer.localBounds = {glm::vec3(0.0f), size};
  if (mesh) object.AddComponent<engine::MeshFilter>().sharedMesh = std::make_shared<engine::Mesh>(mesh);
  return renderer;
}

engine::BoxCollider& Trigger(GameObject& object, glm::vec3 size) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = size;
  // Lifts the box so that it stands on the object's origin: a height of 2 puts the centre at 1 and
  // the box spans 0 to 2.
  box.center = {0.0f, size.y / 2, 0.0f};
  box.isTrigger = true;
  return box;
}

/// `x` to the right of the track's point `at` along it, facing along it.
void PlaceOnTrack(GameObject& object, engine::Spline& track, float at, float x) {
  const glm::vec3 point = track.PointAtDistance(at);
  const glm::vec3 along = track.DirectionAtDistance(at);
  // The direction turned a quarter in the ground plane: along (0, 0, 1) gives right (1, 0, 0).
  // Leaving out y keeps the offset level on a slope, and normalizing keeps `x` in full world units
  // there. The track must not point straight up, where this vector has no length.
  const glm::vec3 right = glm::normalize(glm::vec3(along.z, 0.0f, -along.x));
  object.transform().SetPosition(point + right * x);
  object.transform().SetRotation(glm::quatLookAtLH(along, glm::vec3(0.0f, 1.0f, 0.0f)));
}

engine::Text& WorldText(GameObject& parent, const std::string& name, const std::string& text, float height) {
  auto& object = GameObject::CreateChild(name, parent);
  object.transform().SetLocalPosition({0.0f, height, 0.0f});
  auto& label = object.AddComponent<engine::Text>();
  label.text = text;
  return label;
}

// Pickups and obstacles differ only in the component and the look. `Item` must have the four
// members set at the end. The value is handed over with the sign it has in the data.
template <class Item>
void BuildItem(GameObject& root, engine::Spline& track, const TrackData& data, const TrackItemData& item,
               const std::string& name, const std::string& look) {
  auto& object = GameObject::CreateChild(name, root);
  PlaceOnTrack(object, track, item.at, item.x);
  Trigger(object, {data.itemWidth, kTriggerHeight, kTriggerDepth});
  auto& skin = GameObject::CreateChild("Skin", object);
  skin.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  // Drawn smaller than the trigger: an item width of 1 shows 0.6 across, so the runner can touch
  // the item without reaching the visible model.
  Drawn(skin, look, glm::vec3(data.itemWidth * 0.6f));
  auto& ring = GameObject::CreateChild("Ring", object);
  Drawn(ring, look + "Ring", {data.itemWidth, 0.05f, data.itemWidth}, "Cylinder");
  auto& particle = GameObject::CreateChild("Particle", object);
  auto& burst = particle.AddComponent<engine::ParticleSystem>();
  // The burst waits until it is played, and then runs through once.
  burst.playOnAwake = false;
  burst.loop = false;
  auto& component = object.AddComponent<Item>();
  component.impactValueForProgressBar = item.value;
  component.skin = engine::Ref<GameObject>(skin);
  component.ring = engine::Ref<GameObject>(ring);
  component.collisionParticle = engine::Ref<engine::ParticleSystem>(burst);
}

// The gates of a set share one distance and differ in `x`, so they stand side by side. The presets
// go to the manager on the parent, while each gate keeps its own authored numbers.
void BuildGateSet(GameObject& root, engine::Spline& track, const TrackData& data, const GateSetData& set, int index) {
  auto& object = GameObject::CreateChild("GateSet" + std::to_string(index + 1), root);
  PlaceOnTrack(object, track, set.at, 0.0f);
  object.AddComponent<GateSetManager>().degreeOfDifficult = set.presets;
  for (std::size_t g = 0; g < set.gates.size(); ++g) {
    const GateData& authored = set.gates[g];
    auto& gateObject = GameObject::CreateChild("Gate" + std::to_string(g + 1), object);
    // Worked out from the track again and not from the parent, so the set's distance is not
    // counted twice.
    PlaceOnTrack(gateObject, track, set.at, authored.x);
    Trigger(gateObject, {data.gateWidth, kTriggerHeight, kTriggerDepth});
    auto& skin = GameObject::CreateChild("Skin", gateObject);
    skin.transform().SetLocalPosition({0.0f, kTriggerHeight / 2, 0.0f});
    Drawn(skin, "Gate", {data.gateWidth, kTriggerHeight, 0.05f});
    auto& particle = GameObject::CreateChild("Particle", gateObject);
    particle.AddComponent<engine::ParticleSystem>().playOnAwake = false;
    auto& gate = gateObject.AddComponent<Gate>();
    // The cast takes whatever number is authored; refusing an unknown difficulty is the content
    // check's part.
    gate.degreeOfDifficultType = static_cast<DegreeOfDifficultType>(authored.difficulty);
    gate.mathOperations = static_cast<MathOperations>(authored.operation);
    gate.numberForMathOperations = authored.number;
    gate.text = engine::Ref<engine::Text>(WorldText(gateObject, "Text", authored.text, kTriggerHeight + 0.3f));
    gate.skin = engine::Ref<GameObject>(skin);
    gate.collisionParticle = engine::Ref<engine::ParticleSystem>(particle.GetComponent<engine::ParticleSystem>());
  }
}

// The children are made in the order of `group.columns`, while the amounts stay together in the
// wall on the group's component. The columns themselves start with the text "0".
void BuildColumnGroup(GameObject& root, engine::Spline& track, const TrackData& data, const ColumnGroupData& group,
                      int index) {
  auto& object = GameObject::CreateChild("ColumnGroup" + std::to_string(index + 1), root);
  PlaceOnTrack(object, track, group.at, 0.0f);
  object.AddComponent<DegreeofDifficultyForColumn>().setColumnWall = group.wall;
  for (std::size_t c = 0; c < group.columns.size(); ++c) {
    auto& columnObject = GameObject::CreateChild("Column" + std::to_string(c + 1), object);
    PlaceOnTrack(columnObject, track, group.at, group.columns[c]);
    Trigger(columnObject, {data.columnWidth, kColumnHeight, kColumnDepth});
    // The parent stays at the column's foot and the mesh hangs half a height above it. Scaling the
    // parent therefore keeps the bottom in place: at half height the liquid spans 0 to 1.25
    // instead of 0 to 2.5. Scaling the mesh itself would shrink it towards its middle.
    auto& liquidParent = GameObject::CreateChild("Liquid", columnObject);
    auto& liquid = GameObject::CreateChild("LiquidMesh", liquidParent);
    liquid.transform().SetLocalPosition({0.0f, kColumnHeight / 2, 0.0f});
    auto& liquidMesh = Drawn(liquid, "ColumnLiquid", {data.columnWidth * 0.9f, kColumnHeight, kColumnDepth * 0.9f});
    auto& glass = GameObject::CreateChild("Glass", columnObject);
    glass.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    Drawn(glass, "BrokenGlass", {data.columnWidth, 0.2f, kColumnDepth});
    // Starts hidden, so a new column shows only its liquid; the column reaches the glass through
    // `glassParent`.
    glass.SetActive(false);
    auto& spawn = GameObject::CreateChild("ClueSpawnPoint", columnObject);
    spawn.transform().SetLocalPosition({0.0f, kColumnHeight / 2, 0.0f});
    auto& column = columnObject.AddComponent<Column>();
    column.countText = engine::Ref<engine::Text>(WorldText(columnObject, "Count", "0", kColumnHeight + 0.3f));
    column.liquidMesh = engine::Ref<engine::Renderer>(liquidMesh);
    column.liquidParent = engine::Ref<GameObject>(liquidParent);
    column.glassParent = engine::Ref<GameObject>(glass);
    column.clueSpawnPoint = engine::Ref<engine::Transform>(spawn.transform());
  }
}

// Returns the controller because the runner, built later, needs a reference to it. The empty fill
// and the text "0" have to agree, as both show the starting count.
ProgressBarController& BuildCounterBar(GameObject& canvas, const TrackData& data) {
  UiObject bar("CounterBar", canvas);
  bar.Size(kCounterSize).At(kCounterAt).AddImage(false);
  bar.Get<engine::Image>().sprite = {"CounterBarBack", kCounterSize, kCounterSize / 2.0f};
  UiObject fill("Fill", bar);
  fill.Size(kCounterSize).AddImage(false);
  auto& fillImage = fill.Get<engine::Image>();
  fillImage.sprite = {"CounterBarFill", kCounterSize, kCounterSize / 2.0f};
  fillImage.fillAmount = 0.0f;
  UiObject count("Count", bar);
  count.Size(kCounterSize).AddText("0", 44.0f);
  auto& controller = bar.object().AddComponent<ProgressBarController>();
  controller.maxProgressBarValue = data.maxProgressBarValue;
  controller.countText = engine::Ref<engine::Text>(count.Get<engine::Text>());
  controller.progressBarImage = engine::Ref<engine::Image>(fillImage);
  controller.defaultColorForProgressBarFill = engine::Color::FromBytes(240, 200, 60);
  controller.addColorForProgressBarFill = engine::Color::FromBytes(80, 200, 90);
  controller.subtractColorForProgressBarFill = engine::Color::FromBytes(220, 70, 60);
  return controller;
}

// The order follows the references: the spline comes first because objects are placed along it,
// the counter and clue bar come before the runner and level that point to them, and `Levels` comes
// last. Missing track data throws before anything is made under the root.
void BuildLevel(GameObject& root) {
  auto data = LoadTrack();
  if (!data) throw std::invalid_argument(std::string("no track data '") + ClueRunnerTrackAsset + "'");
  auto& pathObject = GameObject::CreateChild("Track", root);
  auto& track = pathObject.AddComponent<engine::Spline>();
  // The points must be in place before the first PlaceOnTrack, which measures its distances along
  // them.
  track.points = data->track;

  auto& canvasObject = GameObject::CreateChild("LevelCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kClueRunnerCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  ProgressBarController& counter = BuildCounterBar(canvasObject, *data);
  UiObject clueBar("ClueBar", canvasObject);
  // Room for three buttons and the two gaps between them: 3 * 160 + 2 * 20 = 520 high. The number
  // of clues in the data does not change it.
  clueBar.At(kClueBarAt).Size({kClueButtonSize.x, 3 * kClueButtonSize.y + 2 * kClueBarSpacing});
  clueBar.object().AddComponent<engine::VerticalLayoutGroup>().spacing = kClueBarSpacing;
  auto& clues = clueBar.object().AddComponent<ClueManager>();

  auto& runnerObject = GameObject::CreateChild("Runner", root);
  auto& follower = runnerObject.AddComponent<engine::SplineFollower>();
  follower.spline = engine::Ref<engine::Spline>(track);
  // The runner and the camera rig follow the same spline and both start at speed 0, so neither
  // moves on creation. The runner's component gets both followers.
  follower.followSpeed = 0.0f;
  // Kinematic, so that the follower decides the position and not gravity or collision forces.
  runnerObject.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& body = runnerObject.AddComponent<engine::BoxCollider>();
  body.size = kRunnerSize;
  body.center = {0.0f, kRunnerSize.y / 2, 0.0f};
  auto& model = GameObject::CreateChild("Model", runnerObject);
  model.transform().SetLocalPosition({0.0f, kRunnerSize.y / 2, 0.0f});
  Drawn(model, "Detective", kRunnerSize, "Capsule");
  auto& animator = runnerObject.AddComponent<engine::Animator>();
  for (const char* name : kRunnerParameters) animator.parameters.push_back({name, engine::AnimatorParameterType::Bool, 0.0f});
  for (const char* name : kRunnerTriggers) animator.parameters.push_back({name, engine::AnimatorParameterType::Trigger, 0.0f});

  // The rig is a sibling of the runner and not its child, so a sideways move of the runner does
  // not carry the camera with it. The camera only gets the runner as the target to look at.
  auto& rig = GameObject::CreateChild("CameraRig", root);
  auto& rigFollower = rig.AddComponent<engine::SplineFollower>();
  rigFollower.spline = engine::Ref<engine::Spline>(track);
  rigFollower.followSpeed = 0.0f;
  auto& view = GameObject::CreateChild("RunnerCamera", rig);
  view.transform().SetLocalPosition(data->cameraOffset);
  view.AddComponent<engine::VirtualCamera>();
  auto& look = view.AddComponent<FollowCamera>();
  look.target = engine::Ref<engine::Transform>(runnerObject.transform());
  look.offset = data->lookOffset;
  look.speed = data->lookSpeed;

  auto& runner = runnerObject.AddComponent<Character>();
  runner.follower = engine::Ref<engine::SplineFollower>(follower);
  runner.cameraSplineFollower = engine::Ref<engine::SplineFollower>(rigFollower);
  runner.progressBarController = engine::Ref<ProgressBarController>(counter);
  runner.anim = engine::Ref<engine::Animator>(animator);
  runner.limitedBoundsX = data->limitedBoundsX;
  runner.moveVerticalSpeed = data->moveVerticalSpeed;
  runner.moveHorizontalSpeed = data->moveHorizontalSpeed;
  runnerObject.AddComponent<RunnerContacts>().runner = engine::Ref<Character>(runner);

  for (std::size_t i = 0; i < data->pickups.size(); ++i) {
    BuildItem<MagnifyingGlassCollectable>(root, track, *data, data->pickups[i], "Pickup" + std::to_string(i + 1),
                                          "MagnifyingGlass");
  }
  for (std::size_t i = 0; i < data->obstacles.size(); ++i) {
    BuildItem<FakeReportFileObstacle>(root, track, *data, data->obstacles[i], "Obstacle" + std::to_string(i + 1),
                                      "FakeReport");
  }
  for (std::size_t i = 0; i < data->gateSets.size(); ++i) BuildGateSet(root, track, *data, data->gateSets[i], static_cast<int>(i));
  for (std::size_t i = 0; i < data->columnGroups.size(); ++i) {
    BuildColumnGroup(root, track, *data, data->columnGroups[i], static_cast<int>(i));
  }
  auto& finish = GameObject::CreateChild("Finish", root);
  PlaceOnTrack(finish, track, data->finishAt, 0.0f);
  // The bounds limit the runner's middle, so its own width is added to cover half a body at either
  // edge: bounds of -1 to 1 give 2 + 0.5 = 2.5. The trigger is centred on the track, so this fits
  // bounds that are symmetrical about it.
  const float across = data->limitedBoundsX.y - data->limitedBoundsX.x + kRunnerSize.x;
  Trigger(finish, {across, kTriggerHeight, kTriggerDepth});
  auto& platform = GameObject::CreateChild("Platform", finish);
  Drawn(platform, "FinishPlatform", {across, 0.1f, 2.0f});
  finish.AddComponent<FinishPlatform>();
  auto& flag = GameObject::CreateChild(Levels::kFinishTweenId, finish);
  flag.transform().SetLocalPosition({0.0f, kTriggerHeight, 0.0f});
  Drawn(flag, "FinishFlag", {across, 0.4f, 0.05f});
  // Once started, the flag swells to 1.2 and shrinks back, half a second each way, without end.
  // With `autoPlay` off it rests until then; the level gets it through `finishTweens`.
  auto& cheer = flag.AddComponent<engine::TweenAnimation>();
  cheer.kind = engine::TweenAnimation::Kind::Scale;
  cheer.to = glm::vec3(1.2f);
  cheer.duration = 0.5f;
  cheer.loops = -1;
  cheer.loopType = engine::LoopType::Yoyo;
  cheer.autoPlay = false;

  auto& input = GameObject::CreateChild("Input", root).AddComponent<InputManager>();
  // Must sit on the root itself, because the handler looks for `Levels` on the instantiated object
  // and not on its children.
  auto& level = root.AddComponent<Levels>();
  level.character = engine::Ref<CharacterBase>(runner);
  level.inputManager = engine::Ref<InputManager>(input);
  level.clueManager = engine::Ref<ClueManager>(clues);
  level.finishTweens.emplace_back(cheer);
  // The entries name prefabs and hold no objects yet: a clue named Key gets "ClueRunner/Clue/Key",
  // the name it is registered under. The empty button reference counts as not freed in the
  // handler.
  for (const ClueData& clue : data->clues) {
    level.allTaskClue.push_back({.clueButtonPrefab = ClueRunnerButtonPrefab,
                                 .clueGO = std::string(ClueRunnerCluePrefix) + clue.name,
                                 .clueUIButtonPosition = clue.rest,
                                 .spawnedClueButton = {}});
  }
}

// The two faces lie on top of each other, and the unlocked one has to start inactive because the
// handler counts a clue as freed once it is active. The clue's image is a child of that face, so
// it is hidden along with it, and it has no sprite yet.
void BuildClueButton(GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(kClueButtonSize);
  UiObject locked("Locked", root);
  locked.Size(kClueButtonSize).AddImage(false);
  locked.Get<engine::Image>().sprite = {"ClueLocked", kClueButtonSize, kClueButtonSize / 2.0f};
  UiObject unlocked("Unlocked", root);
  unlocked.Size(kClueButtonSize).AddImage().Active(false);
  UiObject image("ClueImage", unlocked);
  image.Size(kClueButtonSize).AddImage(false);
  auto& button = root.AddComponent<ClueButton>();
  button.lockedButton = engine::Ref<GameObject>(locked.object());
  button.unlockedButton = engine::Ref<GameObject>(unlocked.object());
  button.clueImage = engine::Ref<engine::Image>(image.Get<engine::Image>());
}

void BuildClue(GameObject& root, const ClueData& data) {
  auto& skin = GameObject::CreateChild("Skin", root);
  Drawn(skin, "Clue" + data.name, kClueModelSize);
  auto& particle = GameObject::CreateChild("Particle", root);
  auto& sparkle = particle.AddComponent<engine::ParticleSystem>();
  sparkle.playOnAwake = false;
  sparkle.loop = false;
  auto& clue = root.AddComponent<Clue>();
  clue.skin = engine::Ref<GameObject>(skin);
  clue.showParticle = engine::Ref<engine::ParticleSystem>(sparkle);
  // Sized like the clue button and not like the model, as the picture is meant for the button's
  // image.
  clue.clueGOSprite = {data.sprite, kClueButtonSize, kClueButtonSize / 2.0f};
}

// The scene holds only the handler; the level object is made in the handler's Init from the prefab
// the asset names.
void BuildClueRunnerScene() {
  auto& root = GameObject::Create("ClueRunner");
  root.AddComponent<ClueRunnerMiniGameHandler>();
}

}  // namespace

// Called at registration for the clue prefabs and again whenever a level is built, so both have to
// see the same clue names.
std::shared_ptr<TrackData> LoadTrack() { return engine::Resources::Load<TrackData>(ClueRunnerTrackAsset); }

// Registers builders and builds nothing yet. Without track data the scene, the level object and
// the button are still registered and only the clue models are left out, so the content check can
// run and name the missing track.
void RegisterClueRunnerContent() {
  engine::SceneManager::AddScene(ClueRunnerScenePath, [](engine::Scene) { BuildClueRunnerScene(); });
  engine::PrefabRegistry::Register(ClueRunnerLevelPrefab, BuildLevel);
  engine::PrefabRegistry::Register(ClueRunnerButtonPrefab, BuildClueButton);
  if (auto data = LoadTrack()) {
    for (const ClueData& clue : data->clues) {
      // The builder runs long after `data` is gone, so it captures its own copy of the clue; a
      // reference would dangle.
      engine::PrefabRegistry::Register(std::string(ClueRunnerCluePrefix) + clue.name,
                                       [clue](GameObject& root) { BuildClue(root, clue); });
    }
  }
}

// The expected reports repeat the words of the handler's Report calls, as "clue freed 1" does for
// "clue" and "freed 1". A change of wording there has to be made here too, and the win script
// counts on three clues being freed.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<ClueRunnerMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = ClueRunnerLevelAsset,
      .registerContent = RegisterClueRunnerContent,
      .checkLevel = CheckClueRunnerLevel,
      .scripts = {{.file = "ClueRunnerWin.touch",
                   .result = "won",
                   .reports = {"clue freed 1", "clue freed 2", "clue freed 3", "run finished"}},
                  {.file = "ClueRunnerFail.touch", .result = "failed", .reports = {"run fell"}}},
  });
}

}  // namespace Corvane::MiniGames::ClueRunner
