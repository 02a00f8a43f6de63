// The line-up level: its registration, its scene (the handler, the finger selector, the anchors
// and the canvas of objectives and buttons) and the three suspect templates.
#include "minigames/PoliceLineup/PoliceLineupContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/input/SelectByFinger.h"
#include "engine/physics/Collider.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/TransformClips.h"
#include "engine/ui/UiObject.h"
#include "minigames/PoliceLineup/PoliceLineupCameraHandler.h"
#include "minigames/PoliceLineup/PoliceLineupCharacterHandler.h"
#include "minigames/PoliceLineup/PoliceLineupMiniGame.h"
#include "minigames/PoliceLineup/PoliceLineupMiniGameHandler.h"
#include "minigames/PoliceLineup/PoliceLineupUIHandler.h"
#include "template/ui/StandardPrefabs.h"

namespace Corvane::MiniGames::PoliceLineup {

namespace {

constexpr int kCanvasOrder = 8;
constexpr glm::vec2 kButtonSize{300.0f, 140.0f};
constexpr glm::vec2 kObjectiveSize{900.0f, 80.0f};
constexpr float kButtonTextSize = 48.0f;
constexpr float kObjectiveTextSize = 40.0f;
// The buttons form two rows of two, turning at y -700 and deciding at y -480. The rows are 220
// units apart and a button is 140 high, so 80 units stay clear and both rows can show at once
// without overlapping.
constexpr glm::vec2 kTurnLeftAt{-300.0f, -700.0f};
constexpr glm::vec2 kTurnRightAt{300.0f, -700.0f};
constexpr glm::vec2 kGoBackAt{-300.0f, -480.0f};
constexpr glm::vec2 kGuiltyAt{300.0f, -480.0f};
constexpr glm::vec2 kFirstObjectiveAt{0.0f, 800.0f};
// Must stay above the 80 units of a line's height: the lines at y 800 and 710 keep 10 units
// between them.
constexpr float kObjectiveSpacing = 90.0f;
constexpr engine::Color kInk{0.12f, 0.13f, 0.17f, 1.0f};
constexpr engine::Color kSkin{0.86f, 0.68f, 0.56f};
constexpr engine::Color kClueInk{0.25f, 0.25f, 0.3f};
// The body and its box: a standing figure, its back the model's local -z.
constexpr glm::vec3 kBoxCenter{0.0f, 1.0f, 0.0f};
// Centred at height 1, the box runs from the feet at y 0 up to y 2, and its back face lies at z
// -0.2.
constexpr glm::vec3 kBoxSize{0.6f, 2.0f, 0.4f};
// The clue sits inside the box, on the back of the neck, so the box is hit first from afar.
constexpr glm::vec3 kClueAt{0.0f, 1.5f, -0.15f};
// Keeps the sphere within the box: centred at z -0.15 it reaches -0.19, just 0.01 short of the
// back face. A larger radius, or a clue set further back, would poke out and be hit before the
// box.
constexpr float kClueRadius = 0.04f;
// The zoom cameras, from the suspect's anchor, looking along +z at the suspect.
constexpr glm::vec3 kUpperZoom{0.0f, 1.5f, -1.2f};
// Both offsets are relative to the suspect's root, which the turn clips don't move, so a zoom
// frames whichever side the model shows at that moment.
constexpr glm::vec3 kLowerZoom{0.0f, 0.8f, -1.2f};
constexpr float kZoomFieldOfView = 40.0f;
// The suspects' tuning assets: suspect 2 is the guilty one.
const char* const kCharacterAssets[] = {"PoliceLineup/Character1", "PoliceLineup/Character2",
                                        "PoliceLineup/Character3"};
// Suspect 2 has its clue on the back; suspect 3 a misleading one seen from its left.
const std::vector<CurrentRotation> kClueRotations[] = {
    {}, {CurrentRotation::Backward}, {CurrentRotation::Left}};
// The end faces' shapes in index order; 2 happy, 3 sad.
const std::vector<std::string> kFaceShapes = {"Blink", "Talk", "Happy", "Sad"};

// The text is no raycast target, so a touch on a button's label goes to the button, and an
// objective line doesn't catch touches meant for what lies behind it.
engine::Text& Label(engine::GameObject& parent, float fontSize, const std::string& text = "") {
  auto& label = engine::UiObject("Text", parent).AddText(text, fontSize).Get<engine::Text>();
  label.raycastTarget = false;
  label.color = kInk;
  return label;
}

// Returns the ButtonHandler because both the UI handler's button lists and Bind work from it. The
// engine::Button is added here too, and Bind relies on finding it on the same object.
ButtonHandler& ButtonAt(const std::string& name, engine::GameObject& parent, glm::vec2 at, const std::string& label,
                        const char* tuning) {
  engine::UiObject button = engine::UiObject(name, parent).At(at).Size(kButtonSize).AddImage();
  button.Get<engine::Image>().sprite = {name, kButtonSize, {0.5f, 0.5f}};
  Label(button, kButtonTextSize, label);
  button.AddButton();
  // Scale zero keeps the button out of sight while its object stays active; the UI handler's
  // appear calls bring it in.
  button.object().transform().SetLocalScale(glm::vec3(0.0f));
  auto& handler = button.object().AddComponent<ButtonHandler>();
  handler.scriptable = engine::Resources::Load<ButtonBaseScriptable>(tuning);
  return handler;
}

// Connects a click to a handler method named at compile time, so one template serves all four
// buttons. The listener holds a Ref and looks it up at each click: once the handler is gone, a
// click does nothing instead of calling into a dead object. The button's object must carry an
// engine::Button, as the result of GetComponent is used unchecked.
template <void (PoliceLineupMiniGameHandler::*Call)()>
void Bind(ButtonHandler& button, PoliceLineupMiniGameHandler& handler) {
  const engine::Ref<PoliceLineupMiniGameHandler> target(handler);
  button.GetComponent<engine::Button>()->onClick += [target] {
    if (PoliceLineupMiniGameHandler* h = target.Get()) (h->*Call)();
  };
}

// Builds from the bottom up, because each step needs the one before: the anchors, the canvas, the
// UI handler with its lines and buttons, and then the level handler that refers to them all.
void BuildPoliceLineupScene() {
  auto& root = engine::GameObject::Create("PoliceLineup");
  root.AddComponent<engine::SelectByFinger>();
  std::vector<engine::Ref<engine::Transform>> anchors;
  for (int i = 0; i < kPoliceLineupSuspects; ++i) {
    auto& anchor = engine::GameObject::CreateChild("Anchor" + std::to_string(i + 1), root);
    // The anchors stand at x -1.2, 0 and 1.2. With boxes 0.6 wide that leaves 0.6 between
    // neighbours, so a tap straight at one suspect doesn't also strike the next.
    anchor.transform().SetPosition({kPoliceLineupAnchorX[i], 0.0f, 0.0f});
    anchors.emplace_back(anchor.transform());
  }

  const engine::UiObject canvas("PoliceLineupCanvas", root);
  canvas.object().AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvas.object().AddComponent<engine::GraphicRaycaster>();
  auto& ui = root.AddComponent<PoliceLineupUIHandler>();
  for (int i = 0; i < kPoliceLineupObjectiveLines; ++i) {
    const glm::vec2 at = kFirstObjectiveAt - glm::vec2(0.0f, kObjectiveSpacing * static_cast<float>(i));
    engine::GameObject& line = engine::UiObject("Objective" + std::to_string(i + 1), canvas).At(at).Size(kObjectiveSize).object();
    engine::Text& text = Label(line, kObjectiveTextSize);
    // Lines start hidden; the level handler's Init passes the level's objectiveCount to the UI
    // handler.
    line.SetActive(false);
    // These three lists run in parallel: entry i of each belongs to the same line, and the asset's
    // number is i + 1. Add to all of them or to none.
    ui.objectives.emplace_back(line);
    ui.objectiveTexts.emplace_back(text);
    ui.objectiveScriptables.push_back(engine::Resources::Load<ObjectiveScriptable>(
        std::string(PoliceLineupObjectivePrefix) + std::to_string(i + 1)));
  }
  auto& turnLeft = ButtonAt("TurnLeftButton", canvas, kTurnLeftAt, "Turn left", PoliceLineupButtonAsset);
  auto& turnRight = ButtonAt("TurnRightButton", canvas, kTurnRightAt, "Turn right", PoliceLineupButtonAsset);
  auto& goBack = ButtonAt("GoBackButton", canvas, kGoBackAt, "Go back", PoliceLineupButtonAsset);
  auto& guilty = ButtonAt("GuiltyButton", canvas, kGuiltyAt, "Guilty", PoliceLineupGuiltyButtonAsset);
  // One list for each phase, so that a whole row appears or disappears together: turning while the
  // line-up is in view, deciding while zoomed in.
  ui.turnButtons = {engine::Ref<ButtonHandler>(turnLeft), engine::Ref<ButtonHandler>(turnRight)};
  ui.decideButtons = {engine::Ref<ButtonHandler>(goBack), engine::Ref<ButtonHandler>(guilty)};

  // Last, so everything it reaches is in place when it registers as it is enabled.
  auto& handler = root.AddComponent<PoliceLineupMiniGameHandler>();
  handler.uiHandler = engine::Ref<PoliceLineupUIHandler>(ui);
  // The anchors are moved out here, so the local list must not be read after this line. Their
  // order decides which suspect stands where.
  handler.characterTransforms = std::move(anchors);
  Bind<&PoliceLineupMiniGameHandler::TurnLeft>(turnLeft, handler);
  Bind<&PoliceLineupMiniGameHandler::TurnRight>(turnRight, handler);
  // Go back is bound to CheckInnocent, which only leaves the zoom. Guilty is the one button that
  // ends the level.
  Bind<&PoliceLineupMiniGameHandler::CheckInnocent>(goBack, handler);
  Bind<&PoliceLineupMiniGameHandler::CheckGuilty>(guilty, handler);
}

// Nothing is built here: the scene and the suspects come into being when the registered builders
// run.
void RegisterContent() {
  engine::SceneManager::AddScene(PoliceLineupScenePath, [](engine::Scene) { BuildPoliceLineupScene(); });
  for (int i = 0; i < kPoliceLineupSuspects; ++i) {
    const std::string asset = kCharacterAssets[i];
    // The lambda takes its own copies of the asset name and the facings, since it can run long
    // after this loop has ended. For i = 1 it registers "PoliceLineup/Suspect2" with Character2
    // and a clue for Backward.
    const std::vector<CurrentRotation> rotations = kClueRotations[i];
    engine::PrefabRegistry::Register(std::string(PoliceLineupSuspectPrefix) + std::to_string(i + 1),
                                     [asset, rotations](engine::GameObject& root) {
                                       BuildSuspect(root, asset, rotations);
                                     });
  }
}

engine::VirtualCamera& ZoomCamera(const std::string& name, engine::GameObject& root, glm::vec3 at) {
  auto& object = engine::GameObject::CreateChild(name, root);
  object.transform().SetLocalPosition(at);
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.lens.fieldOfView = kZoomFieldOfView;
  // Disabled from the start, so that a freshly spawned suspect doesn't pull the view to itself
  // before it is tapped.
  camera.SetEnabled(false);
  return camera;
}

}  // namespace

// Splits the suspect in two: the root keeps the anchor's pose and carries the handlers and zoom
// cameras, while the "Visual" child carries what turns, namely the body, the box and the clue.
// Parenting the clue to the root would leave it hanging in place as the model turns.
void BuildSuspect(engine::GameObject& root, const std::string& characterAsset,
                  const std::vector<CurrentRotation>& clueRotations) {
  auto& visual = engine::GameObject::CreateChild("Visual", root);
  // At 175 the model's front looks back along -z, towards the zoom cameras. One left turn makes it
  // 265, one right turn 85, and two left turns 355, which shows the back.
  visual.transform().SetLocalEulerAngles({0.0f, kPoliceLineupModelYaw, 0.0f});
  auto& animator = visual.AddComponent<engine::Animator>();
  for (const char* trigger : {PoliceLineupCharacterHandler::kTurnLeft, PoliceLineupCharacterHandler::kTurnRight,
                              PoliceLineupCharacterHandler::kVictory, PoliceLineupCharacterHandler::kDefeat}) {
    // The triggers use the constants of the character handler, and the turn clips below take the
    // same names. A trigger and its clip must keep matching strings.
    animator.parameters.push_back({trigger, engine::AnimatorParameterType::Trigger, 0.0f});
  }
  auto& clips = visual.AddComponent<engine::TransformClips>();
  clips.clips = {{PoliceLineupCharacterHandler::kTurnLeft, {}, kPoliceLineupTurnClipSeconds, {0.0f, 90.0f, 0.0f}, {}},
                 {PoliceLineupCharacterHandler::kTurnRight, {}, kPoliceLineupTurnClipSeconds, {0.0f, -90.0f, 0.0f}, {}}};
  auto& body = visual.AddComponent<engine::SkinnedMeshRenderer>();
  body.SetBlendShapes(kFaceShapes);
  body.SetSharedMaterial(std::make_shared<engine::Material>("SuspectSkin"));
  // The same box as the collider's, so the space the renderer claims and the space a tap can hit
  // agree.
  body.localBounds = engine::Bounds{kBoxCenter, kBoxSize};
  // The material was made for this suspect alone, so colouring it leaves the others as they are.
  if (const auto material = body.sharedMaterial()) material->SetColor(kSkin);
  auto& box = visual.AddComponent<engine::BoxCollider>();
  box.center = kBoxCenter;
  box.size = kBoxSize;

  auto& character = root.AddComponent<PoliceLineupCharacterHandler>();
  character.scriptable = engine::Resources::Load<PoliceLineupCharacterScriptable>(characterAsset);
  character.visual = engine::Ref<engine::Transform>(visual.transform());
  character.baseBodyRenderer = engine::Ref<engine::SkinnedMeshRenderer>(body);
  // Must share the object with the character and camera handlers: OnSelectGlobal looks for both on
  // the object of the tapped selectable.
  root.AddComponent<engine::SelectableObject>();
  // Suspect 1 passes an empty list and gets no clue object at all, so its handler's clues stay
  // empty.
  if (!clueRotations.empty()) {
    auto& clueObject = engine::GameObject::CreateChild("Clue", visual);
    clueObject.transform().SetLocalPosition(kClueAt);
    clueObject.AddComponent<engine::SphereCollider>().radius = kClueRadius;
    // The collider, the selectable and the Clue share one object, because CheckClueInList asks the
    // collider that was hit for its Clue.
    clueObject.AddComponent<engine::SelectableObject>();
    auto& mark = clueObject.AddComponent<engine::SkinnedMeshRenderer>();
    mark.SetSharedMaterial(std::make_shared<engine::Material>("ClueInk"));
    // Bounds take a full size, not a half: twice the radius, 0.08 on each side.
    mark.localBounds = engine::Bounds{glm::vec3(0.0f), glm::vec3(2.0f * kClueRadius)};
    if (const auto material = mark.sharedMaterial()) material->SetColor(kClueInk);
    auto& clue = clueObject.AddComponent<Clue>();
    // Clue and character refer to each other: the clue leads to the suspect it accuses, and the
    // character lists its clues.
    clue.characterHandler = engine::Ref<PoliceLineupCharacterHandler>(character);
    clue.clueScriptable = engine::Resources::Load<ClueScriptable>(PoliceLineupClueAsset);
    clue.skinned = engine::Ref<engine::SkinnedMeshRenderer>(mark);
    clue.selectableRotations = clueRotations;
    character.clues.emplace_back(clue);
  }
  // Sits beside the character handler, because the accusation finds the suspect through the camera
  // handler in focus.
  auto& cameras = root.AddComponent<PoliceLineupCameraHandler>();
  cameras.scriptable = engine::Resources::Load<PoliceLineupCameraHandlerScriptable>(PoliceLineupCameraAsset);
  // The upper camera comes first and the lower second; keep that order, as the list carries no
  // names.
  cameras.characterZoomCameras = {engine::Ref<engine::VirtualCamera>(ZoomCamera("UpperZoomCamera", root, kUpperZoom)),
                                  engine::Ref<engine::VirtualCamera>(ZoomCamera("LowerZoomCamera", root, kLowerZoom))};
}

LevelSystem::MiniGame Registration() {
  // Each script pairs a result with the reports the level handler sends under the kind "lineup".
  // The clue comes before the zoom because OnSelectGlobal checks clues first, so a single tap can
  // send both. Accusing suspect 3 over its misleading clue reports "innocent" and fails the level.
  return LevelSystem::RegisterMiniGame<PoliceLineupMiniGame>({
      .name = "PoliceLineup",
      .defaultLevel = PoliceLineupLevelAsset,
      .registerContent = RegisterContent,
      .shopSets = {},
      .checkLevel = CheckPoliceLineupLevel,
      .scripts = {{.file = "PoliceLineupWin.touch",
                   .result = "won",
                   .reports = {"lineup clue 2", "lineup zoom 2", "lineup accuse 2 guilty"}},
                  {.file = "PoliceLineupFail.touch",
                   .result = "failed",
                   .reports = {"lineup clue 3", "lineup zoom 3", "lineup accuse 3 innocent"}}},
  });
}

}  // namespace Corvane::MiniGames::PoliceLineup
