// The interrogation level: its scene (the handler and conversation on one object, the canvas of
// bubbles and buttons, the suspect's seat and the machine) and the suspect and machine-model
// templates, the tuning read from the authored assets.
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/LieDetectorContent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/LieDetector/Bubbles.h"
#include "minigames/LieDetector/GamePlayUIElements.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "template/core/levels/BaseLevel.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::Content {

using namespace MiniGames::LieDetector;

namespace {

constexpr int kCanvasOrder = 8;
// Bubbles are stacked 270 units apart in the scene, so this height of 220 leaves a gap of 50
// between question and answer.
constexpr glm::vec2 kBubbleSize{900.0f, 220.0f};
// With button centres at x = -250 and 250, a width of 400 leaves 100 units between the left and
// right button.
constexpr glm::vec2 kButtonSize{400.0f, 160.0f};
constexpr glm::vec2 kShopPlace{0.0f, 260.0f};
constexpr glm::vec2 kShopPlaceSize{700.0f, 240.0f};
constexpr float kBubbleTextSize = 44.0f;
constexpr float kButtonTextSize = 56.0f;
// The suspect animator's layers; the upper-body mask is layer 2.
const std::vector<std::string> kSuspectLayers = {"Base", "Face", "UpperBody"};

engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
  return engine::GameObject::Create(name, &parent.transform());
}

// The position is relative to the rect's anchors, so changing the anchors afterwards, as the shop
// place does, changes what the same numbers mean.
engine::RectTransform& UiRect(const std::string& name, engine::GameObject& parent, glm::vec2 at, glm::vec2 size) {
  auto& rect = Child(name, parent).AddComponent<engine::RectTransform>();
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  return rect;
}

// The text sits on a child object of its own and ignores raycasts, so a tap on a button's label
// reaches the button's image below it.
engine::Text& Label(engine::GameObject& parent, float fontSize) {
  auto& text = Child("Text", parent).AddComponent<engine::RectTransform>().gameObject().AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.raycastTarget = false;
  return text;
}

// The text is reached later by searching the bubble's children, so the bubble should hold just
// this one label. The image ignores raycasts, which keeps a bubble from swallowing taps.
engine::GameObject& Bubble(const std::string& name, engine::GameObject& parent, glm::vec2 at) {
  engine::GameObject& bubble = UiRect(name, parent, at, kBubbleSize).gameObject();
  auto& image = bubble.AddComponent<engine::Image>();
  image.sprite = {"SpeechBubble", kBubbleSize, {0.5f, 0.5f}};
  image.raycastTarget = false;
  Label(bubble, kBubbleTextSize);
  return bubble;
}

// The name serves both as object name and as sprite name, so renaming a button also changes the
// picture it asks for. Unlike a bubble, the image keeps its default raycast setting, since the
// button needs it to be hit.
engine::Button& ButtonAt(const std::string& name, engine::GameObject& parent, glm::vec2 at, const std::string& label) {
  engine::GameObject& object = UiRect(name, parent, at, kButtonSize).gameObject();
  object.AddComponent<engine::Image>().sprite = {name, kButtonSize, {0.5f, 0.5f}};
  Label(object, kButtonTextSize).text = label;
  return object.AddComponent<engine::Button>();
}

// Each call makes a separate material, so changing the emission of one glow leaves the others as
// they are.
std::shared_ptr<engine::Material> Glow(const std::string& name) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(engine::Material::kEmissionColor, engine::Color::White());
  return material;
}

// Effects stay silent when their object appears and run only when something plays them.
engine::ParticleSystem& Particle(const std::string& name, engine::GameObject& parent) {
  auto& particle = Child(name, parent).AddComponent<engine::ParticleSystem>();
  particle.playOnAwake = false;
  return particle;
}

// Template builder for the suspect. The trigger names come from the character asset, so the
// animator and the handler work from the same names. If the asset does not load, the animator gets
// no triggers and the handler an empty scriptable, which CheckSuspect reports.
void BuildSuspect(engine::GameObject& root) {
  auto& animator = root.AddComponent<engine::Animator>();
  auto scriptable = engine::Resources::Load<SuspectCharacterScriptable>(LieDetectorSuspectAsset);
  if (scriptable) {
    for (const std::string* name : {&scriptable->idleAnimation, &scriptable->angryAnimation, &scriptable->relaxAnimation,
                                    &scriptable->panicAnimation, &scriptable->cryAnimation,
                                    &scriptable->panicShortAnimation, &scriptable->relaxShortAnimation,
                                    &scriptable->panicFaceAnimation, &scriptable->idleFaceAnimation,
                                    &scriptable->relaxFaceAnimation}) {
      // Two moods may use the same animation name; the test keeps such a name from being added
      // twice.
      if (!animator.HasParameter(*name)) animator.parameters.push_back({*name, engine::AnimatorParameterType::Trigger, 0.0f});
    }
  }
  // Layers are counted from zero, so the handler's mask layer index must stay below 3 with this
  // list.
  animator.layers = kSuspectLayers;
  auto& head = Child("Head", root);
  head.transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
  auto& headRenderer = head.AddComponent<engine::MeshRenderer>();
  // The order matters: skin in slot 0, glow in slot 1. HasGlowSlot tests slot 1, so a single
  // material or a swapped order would break that arrangement.
  headRenderer.SetMaterials({std::make_shared<engine::Material>("SuspectSkin"), Glow("SuspectHeadGlow")});
  auto& character = root.AddComponent<LieDetectorCharacterHandler>();
  // The pointer is moved away here, so any further reading of the asset in this function has to
  // come before this line.
  character.scriptable = std::move(scriptable);
  character.headMeshRenderer = engine::Ref<engine::MeshRenderer>(headRenderer);
  // Both particles are children of the head, so they follow it when it moves.
  character.headTruthParticle = engine::Ref<engine::ParticleSystem>(Particle("HeadTruthParticle", head));
  character.headLieParticle = engine::Ref<engine::ParticleSystem>(Particle("HeadLieParticle", head));
  character.truthMat = Glow("SuspectTruthGlow");
  character.lieMat = Glow("SuspectLieGlow");
}

// A machine model: its body, the graph animator and the two lamps, each lamp's glass in slot 1.
void BuildMachineModel(engine::GameObject& root, const std::string& finish) {
  auto& graph = Child("Graph", root).AddComponent<engine::Animator>();
  // The parameter name is the machine handler's own constant, which keeps model and handler in
  // step. The value starts at zero.
  graph.parameters = {{LieDetectorMachineHandler::kGraphSpeed, engine::AnimatorParameterType::Float, 0.0f}};
  // Builds the part both lamps share. The finish goes in slot 0 and the glass in slot 1, with a
  // glass material for each lamp, such as "TruthLampGlass", so one can light up without the other.
  const auto lamp = [&](const std::string& name, glm::vec3 at) -> engine::GameObject& {
    auto& object = Child(name, root);
    object.transform().SetLocalPosition(at);
    object.AddComponent<engine::MeshRenderer>().SetMaterials(
        {std::make_shared<engine::Material>(finish), Glow(name + "Glass")});
    return object;
  };
  // The lamps mirror each other about the model's middle, truth at x = -0.3 and lie at x = 0.3.
  auto& truthObject = lamp("TruthLamp", {-0.3f, 0.6f, 0.0f});
  auto& truth = truthObject.AddComponent<TruthLamp>();
  truth.truthMeshRenderer = engine::Ref<engine::MeshRenderer>(truthObject.GetComponent<engine::MeshRenderer>());
  truth.truthParticle = engine::Ref<engine::ParticleSystem>(Particle("TruthParticle", truthObject));
  auto& lieObject = lamp("LieLamp", {0.3f, 0.6f, 0.0f});
  auto& lie = lieObject.AddComponent<LieLamp>();
  lie.lieMeshRenderer = engine::Ref<engine::MeshRenderer>(lieObject.GetComponent<engine::MeshRenderer>());
  lie.lieParticle = engine::Ref<engine::ParticleSystem>(Particle("LieParticle", lieObject));
}

// Builds the level from the bottom up: seat and machine, then canvas and bubbles, then the
// conversation, and the mini-game handler at the end. Later steps take references to earlier
// objects, so the order cannot be shuffled freely.
void BuildLieDetectorScene() {
  auto& root = engine::GameObject::Create("LieDetector");
  auto& seat = Child("SuspectSeat", root);
  seat.transform().SetPosition({0.0f, 0.0f, 3.0f});
  auto& machineObject = Child("Machine", root);
  machineObject.transform().SetPosition({1.5f, 0.8f, 1.5f});
  auto& machine = machineObject.AddComponent<LieDetectorMachineHandler>();
  // Only the tuning is attached here. The machine's visible model is a separate template, named by
  // the variants of the level's shop set.
  machine.scriptable = engine::Resources::Load<Corvane::LieDetectorMachineHandlerScriptable>(LieDetectorMachineAsset);

  auto& canvasObject = Child("LieDetectorCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  // Without a raycaster on the canvas the buttons below would get no taps.
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  // The shop strip's place, above the bottom edge and clear of the buttons.
  auto& shopPlace = UiRect("ShopPosition", canvasObject, kShopPlace, kShopPlaceSize);
  // Both anchors sit at the middle of the bottom edge, so the y of 260 counts up from that edge
  // and not from the screen's centre.
  shopPlace.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  shopPlace.gameObject().AddComponent<InGameShopPosition>();
  // Parent of the bubbles and buttons. The shop place stays outside it, so hiding or scaling these
  // elements leaves the shop strip alone.
  engine::GameObject& elements = UiRect("GameplayElements", canvasObject, {0.0f, 0.0f}, {kScreenWidth, kScreenHeight}).gameObject();
  auto& questionBubble = Bubble("QuestionBubble", elements, {0.0f, 600.0f});
  auto& answerBubble = Bubble("AnswerBubble", elements, {0.0f, 330.0f});
  // Takes the same place as the question bubble, so the two are meant to be seen in turn, not
  // together.
  auto& interrogateBubble = Bubble("InterrogateBubble", elements, {0.0f, 600.0f});
  auto& lie = ButtonAt("LieButton", elements, kLieDetectorLeftButton, "Lie");
  auto& truth = ButtonAt("TruthButton", elements, kLieDetectorRightButton, "Truth");
  // Guilty and Innocent lie exactly over Lie and Truth, so only one pair can be usable at a time.
  // Their labels start empty, but the text objects must exist because the conversation check asks
  // for them.
  auto& guilty = ButtonAt("GuiltyButton", elements, kLieDetectorLeftButton, "");
  auto& innocent = ButtonAt("InnocentButton", elements, kLieDetectorRightButton, "");

  auto& question = questionBubble.AddComponent<Question>();
  question.interrogateBubble = engine::Ref<engine::GameObject>(interrogateBubble);
  question.interrogateText = engine::Ref<engine::Text>(interrogateBubble.GetComponentInChildren<engine::Text>());
  auto& answer = answerBubble.AddComponent<Answer>();
  // Loaded once and shared: the conversation gets a copy of the pointer, and the gameplay elements
  // take over this one further down.
  auto tuning = engine::Resources::Load<UIHandlerScriptable>(LieDetectorConversationAsset);

  auto& ui = root.AddComponent<LieDetectorUIHandler>();
  ui.scriptable = tuning;
  ui.gameplayElements = engine::Ref<engine::GameObject>(elements);
  ui.question = engine::Ref<Question>(question);
  ui.answer = engine::Ref<Answer>(answer);
  // Holds the first pair of buttons and the question and answer bubbles; the verdict buttons and
  // the interrogation bubble are left out.
  ui.scaleDownButtons = {engine::Ref<engine::GameObject>(lie.gameObject()), engine::Ref<engine::GameObject>(truth.gameObject()),
                         engine::Ref<engine::GameObject>(questionBubble), engine::Ref<engine::GameObject>(answerBubble)};
  ui.lieButton = engine::Ref<engine::Button>(lie);
  ui.truthButton = engine::Ref<engine::Button>(truth);
  ui.guiltyButton = engine::Ref<engine::Button>(guilty);
  ui.innocentButton = engine::Ref<engine::Button>(innocent);
  // The click callbacks outlive this function, so they capture this reference by value instead of
  // the local ui. Each tests it first, so a tap after the conversation is gone does nothing.
  const engine::Ref<LieDetectorUIHandler> conversation(ui);
  lie.onClick += [conversation] { if (conversation) conversation->LieButton(); };
  truth.onClick += [conversation] { if (conversation) conversation->TruthButton(); };
  guilty.onClick += [conversation] { if (conversation) conversation->GuiltyButton(); };
  innocent.onClick += [conversation] { if (conversation) conversation->InnocentButton(); };

  auto& gamePlay = elements.AddComponent<GamePlayUIElements>();
  gamePlay.uiHandlerScriptable = std::move(tuning);

  // Last, so everything it reaches is in place when it registers as it is enabled.
  auto& handler = root.AddComponent<LieDetectorMiniGameHandler>();
  handler.uiHandler = engine::Ref<LieDetectorUIHandler>(ui);
  handler.instantiateCharacterTransform = engine::Ref<engine::Transform>(seat.transform());
  handler.machineHandler = engine::Ref<LieDetectorMachineHandler>(machine);
  // The gameplay elements were made before the handler existed, so this link can only be closed
  // here.
  gamePlay.miniGameHandler = engine::Ref<LieDetectorMiniGameHandler>(handler);
}

}  // namespace

// Registers the level class, scene and templates under the names the level data uses.
// CheckLieDetectorLevel loads through these registrations, so it reports false problems if it runs
// first.
void RegisterLieDetector() {
  LevelSystem::LevelAssets::RegisterClass<LieDetectorMiniGame>();
  engine::SceneManager::AddScene(LieDetectorScenePath, [](engine::Scene) { BuildLieDetectorScene(); });
  engine::PrefabRegistry::Register(LieDetectorSuspectPrefab, BuildSuspect);
  for (const char* finish : {"Classic", "Chrome", "Gold"}) {
    // The builder runs after this loop has ended, so it captures its own copy of the name. For
    // "Chrome" the template is registered as "LieDetector/Machine/Chrome", and the same word names
    // the body material of its lamps.
    const std::string name = finish;
    engine::PrefabRegistry::Register(std::string(LieDetectorMachinePrefix) + name,
                                     [name](engine::GameObject& root) { BuildMachineModel(root, name); });
  }
}

}  // namespace Corvane::Content
