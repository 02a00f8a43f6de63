// The carousel level: its registration, its scene (the handler with the three suspect positions,
// the clipboard with the witness portrait, the canvas of the background shade, the wrong-person
// mark and the three buttons) and the suspect templates read from the carousel asset.
#include "minigames/Photofit/PhotofitContent.h"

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
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiRaycaster.h"
#include "minigames/Photofit/PhotoFitCharacterHandler.h"
#include "minigames/Photofit/PhotofitMiniGame.h"
#include "minigames/Photofit/PhotofitMiniGameHandler.h"
#include "minigames/Photofit/PhotofitUIHandler.h"
#include "template/ui/StandardPrefabs.h"

namespace Corvane::MiniGames::Photofit {

namespace {

constexpr int kCanvasOrder = 8;
constexpr glm::vec2 kButtonSize{300.0f, 160.0f};
constexpr glm::vec2 kMarkSize{600.0f, 600.0f};
constexpr float kButtonTextSize = 56.0f;
constexpr engine::Color kInk{0.12f, 0.13f, 0.17f, 1.0f};
// Alpha is zero, so the shade spans the screen without showing until something raises it.
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kMarkRed{0.85f, 0.15f, 0.12f, 1.0f};
constexpr engine::Color kSkin{0.86f, 0.68f, 0.56f};
constexpr engine::Color kBoard{0.55f, 0.40f, 0.25f};
constexpr engine::Bounds kHeadBounds{glm::vec3(0.0f, 1.7f, 0.0f), glm::vec3(0.34f, 0.42f, 0.34f)};
constexpr engine::Bounds kBodyBounds{glm::vec3(0.0f, 0.85f, 0.0f), glm::vec3(0.56f, 1.3f, 0.34f)};
constexpr engine::Bounds kBoardBounds{glm::vec3(0.0f), glm::vec3(0.6f, 0.8f, 0.04f)};
// Where the clipboard stands, beside the carousel and nearer the camera.
constexpr glm::vec3 kClipboardAt{-1.1f, 1.9f, 1.5f};

// Gives a renderer its bounds, tint and a mesh known by name. The renderer must already have its
// material: without one the colour is silently dropped.
void Shape(engine::GameObject& object, engine::MeshRenderer& renderer, const char* mesh, engine::Bounds bounds,
           engine::Color colour) {
  renderer.localBounds = bounds;
  if (const auto material = renderer.sharedMaterial()) material->SetColor(colour);
  object.AddComponent<engine::MeshFilter>().sharedMesh = std::make_shared<engine::Mesh>(mesh);
}

// Builds the image first, then the label as its child, then the button on the same object as the
// image. The returned reference is to a component of that object, so callers keep it in a Ref
// rather than own it.
engine::Button& ButtonAt(const std::string& name, engine::GameObject& parent, glm::vec2 at, const std::string& label) {
  engine::UiObject button = engine::UiObject(name, parent).At(at).Size(kButtonSize).AddImage();
  button.Get<engine::Image>().sprite = {name, kButtonSize, {0.5f, 0.5f}};
  auto& text = engine::UiObject("Text", button).AddText(label, kButtonTextSize).Get<engine::Text>();
  // The label lies over the button's image, so it must let a tap through to the image beneath.
  text.raycastTarget = false;
  text.color = kInk;
  return button.AddButton().Get<engine::Button>();
}

// Null when the asset cannot be loaded; both callers test for it.
std::shared_ptr<const PhotofitCarouselScriptable> Carousel() {
  return engine::Resources::Load<PhotofitCarouselScriptable>(PhotofitCarouselAsset);
}

// Builds everything under one root, in order of dependence: the places and the clipboard, then the
// canvas and its buttons, then the two handlers that hold references to them.
void BuildPhotofitScene() {
  auto& root = engine::GameObject::Create("Photofit");
  auto& positions = engine::GameObject::CreateChild("CharacterPositions", root);
  const auto tuning = engine::Resources::Load<PhotoFitGameSettingsScriptable>(PhotofitSettingsAsset);
  // The handler's Tuning() falls back to the same default values, so the entry places and the
  // slide distance still agree when the asset is missing.
  const float move = tuning ? tuning->moveAmount : PhotoFitGameSettingsScriptable{}.moveAmount;
  // Next's suspect slides in by +moveAmount onto the centre, Prev's by -moveAmount.
  std::vector<engine::Ref<engine::Transform>> places;
  // The handler finds these places by index, so their order is fixed: 0 for Next's entry, 1 for
  // the centre, 2 for Prev's entry. With a moveAmount of 4 they stand at x -4, 0 and 4: Next's
  // suspect starts at -4 and slides by 4 to 0, while the one it replaces ends at 4.
  for (const auto& [name, x] :
       {std::pair{"NextEntry", -move}, std::pair{"Centre", 0.0f}, std::pair{"PrevEntry", move}}) {
    auto& place = engine::GameObject::CreateChild(name, positions);
    place.transform().SetPosition(kPhotofitCentre + glm::vec3(x, 0.0f, 0.0f));
    places.emplace_back(place.transform());
  }

  auto& board = engine::GameObject::CreateChild("Clipboard", root);
  board.transform().SetPosition(kClipboardAt);
  auto& boardRenderer = board.AddComponent<engine::MeshRenderer>();
  // Set before Shape is called, since Shape tints the material it finds on the renderer.
  boardRenderer.SetMaterials({std::make_shared<engine::Material>("ClipboardWood"),
                              std::make_shared<engine::Material>("WitnessPortrait")});
  Shape(board, boardRenderer, "Cube", kBoardBounds, kBoard);

  const engine::UiObject canvas("PhotofitCanvas", root);
  canvas.object().AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvas.object().AddComponent<engine::GraphicRaycaster>();
  // First, so it shades what is behind the mark and never takes a tap.
  auto& shade = engine::UiObject("FadeBackground", canvas)
                    .Size({PanelSystem::kScreenWidth, PanelSystem::kScreenHeight})
                    .AddImage(false)
                    .Get<engine::Image>();
  shade.color = kShade;
  auto& mark =
      engine::UiObject("WrongPerson", canvas).At({0.0f, 200.0f}).Size(kMarkSize).AddImage(false).Get<engine::Image>();
  mark.sprite = {"WrongPerson", kMarkSize, {0.5f, 0.5f}};
  mark.color = kMarkRed;
  auto& prev = ButtonAt("PrevButton", canvas.object(), kPhotofitPrevButton, "Prev");
  auto& guilty = ButtonAt("GuiltyButton", canvas.object(), kPhotofitGuiltyButton, "Guilty");
  auto& next = ButtonAt("NextButton", canvas.object(), kPhotofitNextButton, "Next");

  auto& ui = root.AddComponent<PhotofitUIHandler>();
  ui.uIScriptable = engine::Resources::Load<PhotofitUIScriptable>(PhotofitUIAsset);
  ui.buttons = {engine::Ref<engine::Button>(next), engine::Ref<engine::Button>(prev),
                engine::Ref<engine::Button>(guilty)};
  ui.fadeBackground = engine::Ref<engine::Image>(shade);
  ui.wrongPerson = engine::Ref<engine::Image>(mark);
  ui.portraitMeshRenderer = engine::Ref<engine::MeshRenderer>(boardRenderer);
  ui.guiltyButton = engine::Ref<engine::Button>(guilty);
  ui.clippad = engine::Ref<engine::GameObject>(board);

  // Last, so everything it reaches is in place when it registers as it is enabled.
  auto& handler = root.AddComponent<PhotofitMiniGameHandler>();
  // May be null; the handler then works from default tuning.
  handler.settingsScriptable = tuning;
  handler.uiHandler = engine::Ref<PhotofitUIHandler>(ui);
  // Without the carousel asset the list stays empty, and the handler starts with no suspect in the
  // centre.
  if (const auto carousel = Carousel()) handler.characters = carousel->characters;
  handler.characterPositions = std::move(places);
  // The click handlers capture a Ref, not a bare reference, and test it at each tap, so a tap that
  // comes after the handler is gone does nothing.
  const engine::Ref<PhotofitMiniGameHandler> carouselHandler(handler);
  next.onClick += [carouselHandler] { if (carouselHandler) carouselHandler->Next(); };
  prev.onClick += [carouselHandler] { if (carouselHandler) carouselHandler->Prev(); };
  guilty.onClick += [carouselHandler] { if (carouselHandler) carouselHandler->Guilty(); };
}

// The scene is registered before the carousel is tested, so it can be loaded even when the
// carousel is missing. Its builder runs when the scene is loaded, not here.
void RegisterContent() {
  engine::SceneManager::AddScene(PhotofitScenePath, [](engine::Scene) { BuildPhotofitScene(); });
  const auto carousel = Carousel();
  if (!carousel) return;
  for (const PhotofitSuspect& suspect : carousel->suspects) {
    // The suspect is captured by copy: the builder can run long after this function has returned
    // and let go of its `carousel` pointer, when a reference into the list might dangle.
    engine::PrefabRegistry::Register(suspect.prefab,
                                     [suspect](engine::GameObject& root) { BuildSuspect(root, suspect); });
  }
}

}  // namespace

void BuildSuspect(engine::GameObject& root, const PhotofitSuspect& suspect) {
  auto character = engine::Resources::Load<PhotoFitCharacterScriptable>(suspect.character);
  auto& animator = root.AddComponent<engine::Animator>();
  // Having a controller is expressed purely by declared parameters. Leaving the list empty is what
  // makes the handler treat this suspect as having none, so its triggers are not set.
  if (suspect.hasAnimatorController) {
    std::vector<std::string> triggers = {PhotoFitCharacterHandler::kSadTrigger,
                                         PhotoFitCharacterHandler::kAngryTrigger};
    // The idle trigger is added only when the character asset loaded and names one. An idle name
    // of "Wave" gives three parameters, an empty name just the two reactions.
    if (character && !character->idleAnimationName.empty()) triggers.push_back(character->idleAnimationName);
    for (const std::string& name : triggers) {
      animator.parameters.push_back({name, engine::AnimatorParameterType::Trigger, 0.0f});
    }
  }
  auto& body = engine::GameObject::CreateChild("Body", root);
  auto& bodyRenderer = body.AddComponent<engine::MeshRenderer>();
  // A new material for each build, so tinting this suspect's clothes does not recolour another's.
  // It has to be in place before Shape applies the colour.
  bodyRenderer.SetSharedMaterial(std::make_shared<engine::Material>("SuspectClothes"));
  Shape(body, bodyRenderer, "Capsule", kBodyBounds,
        engine::Color{suspect.colour.r, suspect.colour.g, suspect.colour.b, 1.0f});
  auto& head = engine::GameObject::CreateChild("Head", root);
  auto& headRenderer = head.AddComponent<engine::MeshRenderer>();
  headRenderer.SetSharedMaterial(std::make_shared<engine::Material>("SuspectSkin"));
  Shape(head, headRenderer, "Sphere", kHeadBounds, kSkin);
  auto& particle = engine::GameObject::CreateChild("CreateParticle", root).AddComponent<engine::ParticleSystem>();
  // The particle belongs to the end of the grow, so it must not start by itself when the suspect
  // is made.
  particle.playOnAwake = false;

  auto& handler = root.AddComponent<PhotoFitCharacterHandler>();
  // Moved only here because the idle name was read from it above; `character` is empty from this
  // point on.
  handler.characterScriptable = std::move(character);
  handler.nextCharacter = suspect.nextCharacter;
  handler.previousCharacter = suspect.previousCharacter;
  handler.createParticle = engine::Ref<engine::ParticleSystem>(particle);
}

// The expected reports repeat the texts the handler sends: Spawn gives "suspect <short name>
// shown" and Guilty gives the verdict. Rewording either there, or renaming a suspect's prefab,
// means changing these lists as well. In each script the first report is the opening suspect, the
// second comes from a step and the last from the decision.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<PhotofitMiniGame>({
      .name = "Photofit",
      .defaultLevel = PhotofitLevelAsset,
      .registerContent = RegisterContent,
      .shopSets = {},
      .checkLevel = CheckPhotofitLevel,
      .scripts = {{.file = "PhotofitWin.touch",
                   .result = "won",
                   .reports = {"photofit suspect Brook shown", "photofit suspect Cole shown",
                               "photofit verdict right"}},
                  {.file = "PhotofitFail.touch",
                   .result = "failed",
                   .reports = {"photofit suspect Brook shown", "photofit suspect Alder shown",
                               "photofit verdict wrong"}}},
  });
}

}  // namespace Corvane::MiniGames::Photofit
