// The interrogation level: its registration, its scene (the handler and conversation on one
// object, the canvas of bubbles and buttons, the suspect's seat and the machine) and the suspect
// and machine-model templates, the tuning read from the authored assets.
#include "minigames/LieDetector/LieDetectorContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiObject.h"
#include "minigames/LieDetector/Bubbles.h"
#include "minigames/LieDetector/GamePlayUIElements.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorMiniGame.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "template/ui/StandardPrefabs.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::MiniGames::LieDetector {

namespace {

constexpr int kCanvasOrder = 8;
// Used for the rectangle and for the sprite, so the two keep the same proportions.
constexpr glm::vec2 kBubbleSize{900.0f, 220.0f};
constexpr glm::vec2 kButtonSize{400.0f, 160.0f};
// Measured from the middle of the canvas's bottom edge, to which the strip is anchored, so it
// keeps its height above that edge on a taller canvas.
constexpr glm::vec2 kShopPlace{0.0f, 260.0f};
constexpr glm::vec2 kShopPlaceSize{700.0f, 240.0f};
constexpr float kBubbleTextSize = 44.0f;
constexpr float kButtonTextSize = 56.0f;
constexpr engine::Color kInk{0.12f, 0.13f, 0.17f, 1.0f};
// The suspect animator's layers; the upper-body mask is layer 2.
const std::vector<std::string> kSuspectLayers = {"Base", "Face", "UpperBody"};

// Dark on the bubbles' and buttons' white.
engine::Text& Label(engine::GameObject& parent, float fontSize, const std::string& text = "") {
  auto& label = engine::UiObject("Text", parent).AddText(text, fontSize).Get<engine::Text>();
  // The text takes no taps itself, so a tap on a button's words is left to the button's image
  // behind them.
  label.raycastTarget = false;
  label.color = kInk;
  return label;
}

// Makes a bubble with one text child. That child is what Bubble::BubbleText later finds as the
// first text, so another text added before it would be filled instead.
engine::GameObject& Bubble(const std::string& name, engine::GameObject& parent, glm::vec2 at) {
  const engine::UiObject bubble = engine::UiObject(name, parent).At(at).Size(kBubbleSize).AddImage(false);
  bubble.Get<engine::Image>().sprite = {"SpeechBubble", kBubbleSize, {0.5f, 0.5f}};
  Label(bubble, kBubbleTextSize);
  return bubble;
}

// The name serves both the object and its sprite. The label's text object is made even for an
// empty string, so words can be put in later.
engine::Button& ButtonAt(const std::string& name, engine::GameObject& parent, glm::vec2 at, const std::string& label) {
  engine::UiObject button = engine::UiObject(name, parent).At(at).Size(kButtonSize).AddImage();
  button.Get<engine::Image>().sprite = {name, kButtonSize, {0.5f, 0.5f}};
  Label(button, kButtonTextSize, label);
  return button.AddButton().Get<engine::Button>();
}

// A renderer's simple shape, filling `bounds` (local units), and its main material's colour.
void Shape(engine::GameObject& object, engine::MeshRenderer& renderer, const char* mesh, engine::Bounds bounds,
           engine::Color colour) {
  // The materials have to be on the renderer before this is called, since without a main material
  // the colour is skipped. Only the main material is tinted; a glow in slot 1 keeps its own
  // colour.
  renderer.localBounds = bounds;
  if (const auto material = renderer.sharedMaterial()) material->SetColor(colour);
  object.AddComponent<engine::MeshFilter>().sharedMesh = std::make_shared<engine::Mesh>(mesh);
}

constexpr engine::Color kSkin{0.86f, 0.68f, 0.56f};
constexpr engine::Color kShirt{0.30f, 0.36f, 0.46f};
constexpr engine::Color kCasing{0.34f, 0.34f, 0.36f};
constexpr engine::Color kTruthGlass{0.20f, 0.70f, 0.30f};
constexpr engine::Color kLieGlass{0.80f, 0.22f, 0.18f};
// The head and the lamps have objects of their own at the right place, so their bounds are centred
// on zero. The torso and the casing stay at the model's origin and carry their height in the
// bounds instead.
constexpr engine::Bounds kHeadBounds{glm::vec3(0.0f), glm::vec3(0.34f, 0.42f, 0.34f)};
constexpr engine::Bounds kTorsoBounds{glm::vec3(0.0f, 1.05f, 0.0f), glm::vec3(0.56f, 1.1f, 0.34f)};
constexpr engine::Bounds kCaseBounds{glm::vec3(0.0f, 0.25f, 0.0f), glm::vec3(0.9f, 0.5f, 0.5f)};
constexpr engine::Bounds kLampBounds{glm::vec3(0.0f), glm::vec3(0.16f)};

// Every call makes a new material, so a tween on one glow does not colour another. The emission
// starts white.
std::shared_ptr<engine::Material> Glow(const std::string& name) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(engine::Material::kEmissionColor, engine::Color::White());
  return material;
}

engine::ParticleSystem& Particle(const std::string& name, engine::GameObject& parent) {
  auto& particle = engine::GameObject::CreateChild(name, parent).AddComponent<engine::ParticleSystem>();
  // Silent until code plays it; otherwise the effects would start as soon as the model appears.
  particle.playOnAwake = false;
  return particle;
}

// Builds from the bottom up: objects first, then the components that refer to them, with the
// handler at the end. The suspect is not made here; the scene holds its seat, whose transform is
// handed to the handler.
void BuildLieDetectorScene() {
  auto& root = engine::GameObject::Create("LieDetector");
  auto& seat = engine::GameObject::CreateChild("SuspectSeat", root);
  seat.transform().SetPosition({0.0f, 0.0f, 3.0f});
  auto& machineObject = engine::GameObject::CreateChild("Machine", root);
  machineObject.transform().SetPosition({1.5f, 0.8f, 1.5f});
  auto& machine = machineObject.AddComponent<LieDetectorMachineHandler>();
  machine.scriptable = engine::Resources::Load<Corvane::LieDetectorMachineHandlerScriptable>(LieDetectorMachineAsset);

  const engine::UiObject canvas("LieDetectorCanvas", root);
  canvas.object().AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvas.object().AddComponent<engine::GraphicRaycaster>();
  // The shop strip's place, above the bottom edge and clear of the buttons.
  engine::UiObject("ShopPosition", canvas)
      .At(kShopPlace)
      .Size(kShopPlaceSize)
      .Anchors({0.5f, 0.0f}, {0.5f, 0.0f})
      .With<InGameShopPosition>();
  // The common parent of bubbles and buttons. GamePlayUIElements is put on this object below, and
  // the bubbles find it by searching upwards, so a bubble moved out from under it would lose the
  // level's data and tuning.
  engine::GameObject& elements = engine::UiObject("GameplayElements", canvas)
                                     .At({0.0f, 0.0f})
                                     .Size({PanelSystem::kScreenWidth, PanelSystem::kScreenHeight})
                                     .object();
  auto& questionBubble = Bubble("QuestionBubble", elements, {0.0f, 600.0f});
  auto& answerBubble = Bubble("AnswerBubble", elements, {0.0f, 330.0f});
  // Stands exactly where the question bubble does, just as Guilty shares its place with Lie and
  // Innocent with Truth. The two of a pair have to take turns on screen.
  auto& interrogateBubble = Bubble("InterrogateBubble", elements, {0.0f, 600.0f});
  auto& lie = ButtonAt("LieButton", elements, kLieDetectorLeftButton, "Lie");
  auto& truth = ButtonAt("TruthButton", elements, kLieDetectorRightButton, "Truth");
  // The verdict buttons start without words, but their text objects exist, as
  // CheckLieDetectorConversation demands through guiltyText() and innocentText().
  auto& guilty = ButtonAt("GuiltyButton", elements, kLieDetectorLeftButton, "");
  auto& innocent = ButtonAt("InnocentButton", elements, kLieDetectorRightButton, "");

  auto& question = questionBubble.AddComponent<Question>();
  question.interrogateBubble = engine::Ref<engine::GameObject>(interrogateBubble);
  question.interrogateText = engine::Ref<engine::Text>(interrogateBubble.GetComponentInChildren<engine::Text>());
  auto& answer = answerBubble.AddComponent<Answer>();
  // One asset for both users: the conversation gets a copy of the pointer here and the gameplay
  // elements take over the local one further down, so `tuning` is empty after that.
  auto tuning = engine::Resources::Load<UIHandlerScriptable>(LieDetectorConversationAsset);

  auto& ui = root.AddComponent<LieDetectorUIHandler>();
  ui.scriptable = tuning;
  ui.gameplayElements = engine::Ref<engine::GameObject>(elements);
  ui.question = engine::Ref<Question>(question);
  ui.answer = engine::Ref<Answer>(answer);
  // Lie, Truth and both bubbles, but not the verdict buttons. At least one entry must be filled,
  // because the end of a shrink is what lets the next tap count.
  ui.scaleDownButtons = {engine::Ref<engine::GameObject>(lie.gameObject()), engine::Ref<engine::GameObject>(truth.gameObject()),
                         engine::Ref<engine::GameObject>(questionBubble), engine::Ref<engine::GameObject>(answerBubble)};
  ui.lieButton = engine::Ref<engine::Button>(lie);
  ui.truthButton = engine::Ref<engine::Button>(truth);
  ui.guiltyButton = engine::Ref<engine::Button>(guilty);
  ui.innocentButton = engine::Ref<engine::Button>(innocent);
  // The click handlers capture this reference and test it, so a click that comes after the
  // conversation is gone does nothing.
  const engine::Ref<LieDetectorUIHandler> conversation(ui);
  lie.onClick += [conversation] { if (conversation) conversation->LieButton(); };
  truth.onClick += [conversation] { if (conversation) conversation->TruthButton(); };
  guilty.onClick += [conversation] { if (conversation) conversation->GuiltyButton(); };
  innocent.onClick += [conversation] { if (conversation) conversation->InnocentButton(); };

  // Added after the bubbles, which works because they look for it on first use and not when they
  // are made.
  auto& gamePlay = elements.AddComponent<GamePlayUIElements>();
  gamePlay.uiHandlerScriptable = std::move(tuning);

  // Last, so everything it reaches is in place when it registers as it is enabled.
  auto& handler = root.AddComponent<LieDetectorMiniGameHandler>();
  handler.uiHandler = engine::Ref<LieDetectorUIHandler>(ui);
  handler.instantiateCharacterTransform = engine::Ref<engine::Transform>(seat.transform());
  handler.machineHandler = engine::Ref<LieDetectorMachineHandler>(machine);
  // The way back from the bubbles to the handler, which can be filled only now that the handler
  // exists. Until then MiniGameHandler() returns null and the bubbles find no question or answer.
  gamePlay.miniGameHandler = engine::Ref<LieDetectorMiniGameHandler>(handler);
}

// Hands over builders and builds nothing itself. The suspect's asset is loaded inside its builder,
// not at registration.
void RegisterContent() {
  engine::SceneManager::AddScene(LieDetectorScenePath, [](engine::Scene) { BuildLieDetectorScene(); });
  engine::PrefabRegistry::Register(LieDetectorSuspectPrefab, [](engine::GameObject& root) {
    BuildSuspect(root, engine::Resources::Load<SuspectCharacterScriptable>(LieDetectorSuspectAsset));
  });
  for (const char* finish : kLieDetectorMachineFinishes) {
    // Copied into a string that the builder captures by value, because the builder is kept after
    // the loop has moved on to the next finish.
    const std::string name = finish;
    engine::PrefabRegistry::Register(std::string(LieDetectorMachinePrefix) + name,
                                     [name](engine::GameObject& root) { BuildMachineModel(root, name); });
  }
}

}  // namespace

// `tuning` may be null: the body is still built, but without triggers and with no asset on the
// character, which CheckSuspect reports.
void BuildSuspect(engine::GameObject& root, std::shared_ptr<const SuspectCharacterScriptable> tuning) {
  auto& animator = root.AddComponent<engine::Animator>();
  if (tuning) {
    for (const std::string* name : {&tuning->idleAnimation, &tuning->angryAnimation, &tuning->relaxAnimation,
                                    &tuning->panicAnimation, &tuning->cryAnimation, &tuning->panicShortAnimation,
                                    &tuning->relaxShortAnimation, &tuning->panicFaceAnimation,
                                    &tuning->idleFaceAnimation, &tuning->relaxFaceAnimation}) {
      // Two fields of the asset may name the same trigger. If the idle and the relaxed animation
      // were both "Calm", the second would find the parameter present and the list would keep one
      // entry.
      if (!animator.HasParameter(*name)) animator.parameters.push_back({*name, engine::AnimatorParameterType::Trigger, 0.0f});
    }
  }
  // The position in this list is the layer's index: "UpperBody" is entry 2, the default of
  // topMaskLayerIndex. A layer put in front of it would shift the weight changes to the wrong one.
  animator.layers = kSuspectLayers;
  auto& head = engine::GameObject::CreateChild("Head", root);
  head.transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
  auto& headRenderer = head.AddComponent<engine::MeshRenderer>();
  // The order matters: skin in slot 0, glow in slot 1. The character handler tweens slot 1 and
  // keeps slot 0 when it swaps the glow.
  headRenderer.SetMaterials({std::make_shared<engine::Material>("SuspectSkin"), Glow("SuspectHeadGlow")});
  Shape(head, headRenderer, "Sphere", kHeadBounds, kSkin);
  auto& torso = engine::GameObject::CreateChild("Torso", root);
  auto& torsoRenderer = torso.AddComponent<engine::MeshRenderer>();
  torsoRenderer.SetSharedMaterial(std::make_shared<engine::Material>("SuspectShirt"));
  Shape(torso, torsoRenderer, "Capsule", kTorsoBounds, kShirt);
  auto& character = root.AddComponent<LieDetectorCharacterHandler>();
  character.scriptable = std::move(tuning);
  character.headMeshRenderer = engine::Ref<engine::MeshRenderer>(headRenderer);
  // Both particles are children of the head, so they move with it.
  character.headTruthParticle = engine::Ref<engine::ParticleSystem>(Particle("HeadTruthParticle", head));
  character.headLieParticle = engine::Ref<engine::ParticleSystem>(Particle("HeadLieParticle", head));
  // Neither of these is on a renderer yet. ChangEmission puts one of them into the head's slot 1
  // and tweens it from the colour it has at that moment, white the first time.
  character.truthMat = Glow("SuspectTruthGlow");
  character.lieMat = Glow("SuspectLieGlow");
}

// Makes the parts that CheckMachineModel asks for: an animator with the graph's speed parameter,
// and a truth and a lie lamp, each with a material in slot 1 and a particle. `finish` names the
// casing's material.
void BuildMachineModel(engine::GameObject& root, const std::string& finish) {
  auto& graph = engine::GameObject::CreateChild("Graph", root).AddComponent<engine::Animator>();
  // Starts at 0. The name comes from the machine handler's constant, which the content check uses
  // too, so the three cannot drift apart.
  graph.parameters = {{LieDetectorMachineHandler::kGraphSpeed, engine::AnimatorParameterType::Float, 0.0f}};
  auto& casing = engine::GameObject::CreateChild("Casing", root);
  auto& casingRenderer = casing.AddComponent<engine::MeshRenderer>();
  casingRenderer.SetSharedMaterial(std::make_shared<engine::Material>(finish));
  Shape(casing, casingRenderer, "Cube", kCaseBounds, kCasing);
  // The return type is spelled out because a plain lambda would deduce a value and try to copy the
  // object. Capturing by reference is enough, as the lambda is not kept beyond this call.
  const auto lamp = [&](const std::string& name, glm::vec3 at, engine::Color glass) -> engine::GameObject& {
    auto& object = engine::GameObject::CreateChild(name, root);
    object.transform().SetLocalPosition(at);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // A new material under the casing's name, not the casing's own, because Shape tints slot 0:
    // sharing it would give the casing the colour of the glass.
    renderer.SetMaterials({std::make_shared<engine::Material>(finish), Glow(name + "Glass")});
    Shape(object, renderer, "Sphere", kLampBounds, glass);
    return object;
  };
  // The lamps mirror each other, 0.3 to either side of the middle at the same height.
  auto& truthObject = lamp("TruthLamp", {-0.3f, 0.6f, 0.0f}, kTruthGlass);
  auto& truth = truthObject.AddComponent<TruthLamp>();
  truth.truthMeshRenderer = engine::Ref<engine::MeshRenderer>(truthObject.GetComponent<engine::MeshRenderer>());
  // Hung below the lamp's object, so the effect appears at the lamp and not at the model's origin.
  truth.truthParticle = engine::Ref<engine::ParticleSystem>(Particle("TruthParticle", truthObject));
  auto& lieObject = lamp("LieLamp", {0.3f, 0.6f, 0.0f}, kLieGlass);
  auto& lie = lieObject.AddComponent<LieLamp>();
  lie.lieMeshRenderer = engine::Ref<engine::MeshRenderer>(lieObject.GetComponent<engine::MeshRenderer>());
  lie.lieParticle = engine::Ref<engine::ParticleSystem>(Particle("LieParticle", lieObject));
}

// Describes the level to the level system: its default asset, the function that registers its
// content, its check and two scripted runs with the reports expected of them. RegisterContent and
// the check are passed as functions, not called here.
LevelSystem::MiniGame Registration() {
  // The winning run taps lie, lie, truth against the answers lie, truth, lie, so just the first
  // tap matches its answer, and it ends with the guilty verdict. The failing run taps truth three
  // times and ends with innocent. A change to the wording of a report or to the order of the
  // answers has to be made in these lists as well.
  return LevelSystem::RegisterMiniGame<LieDetectorMiniGame>({
      .name = "LieDetector",
      .defaultLevel = LieDetectorLevelAsset,
      .registerContent = RegisterContent,
      .shopSets = {LieDetectorShopSet},
      .checkLevel = CheckLieDetectorLevel,
      .scripts = {{.file = "LieDetectorWin.touch",
                   .result = "won",
                   .reports = {"interrogation machine Classic", "interrogation question 1 asked",
                               "interrogation answer 1 lie", "interrogation tap lie", "interrogation question 2 asked",
                               "interrogation answer 2 truth", "interrogation tap lie",
                               "interrogation question 3 asked", "interrogation answer 3 lie", "interrogation tap truth",
                               "interrogation verdict guilty"}},
                  {.file = "LieDetectorFail.touch",
                   .result = "failed",
                   .reports = {"interrogation machine Classic", "interrogation question 1 asked",
                               "interrogation answer 1 lie", "interrogation tap truth",
                               "interrogation question 2 asked", "interrogation answer 2 truth",
                               "interrogation tap truth", "interrogation question 3 asked",
                               "interrogation answer 3 lie", "interrogation tap truth",
                               "interrogation verdict innocent"}}},
  });
}

}  // namespace Corvane::MiniGames::LieDetector
