// The morgue level: its scene (handler, room light and camera, the table with the body, the UV
// lamp, the level canvas with the in-game panel and its counter bar) and the templates of the
// marks, of a middle bar piece and of the lamp models, built from the authored room data.
#include "minigames/CauseOfDeath/CauseOfDeathContent.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Bounds.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "minigames/CauseOfDeath/BlackLightSource.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGame.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGameHandler.h"
#include "minigames/CauseOfDeath/HintProgress.h"
#include "minigames/CauseOfDeath/InvestigationProgressBar.h"
#include "minigames/CauseOfDeath/Panels.h"
#include "minigames/CauseOfDeath/RotationalInertia.h"
#include "template/ui/StandardPrefabs.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::MiniGames::CauseOfDeath {

namespace {

using engine::GameObject;
using engine::UiObject;

constexpr glm::vec2 kBarAt{-440.0f, 300.0f};
constexpr glm::vec2 kShopAt{0.0f, -700.0f};
// The mark's own view, from above and in front of it.
constexpr glm::vec3 kMarkCameraOffset{0.0f, 0.8f, -0.5f};
constexpr int kMarkCameraPriority = 20;
// Each name becomes a template in RegisterCauseOfDeathContent and needs an entry in kLampFinishes
// to get its colour; without one the model is drawn white.
constexpr const char* kLampModels[] = {"Violet", "Steel", "Gold"};

// Moves the object itself to the box's centre, so the collider needs no offset and a shape drawn
// around the object's origin lines up with it, as the body's does.
engine::BoxCollider& Box(GameObject& object, const MorgueBoxData& data) {
  object.transform().SetLocalPosition(data.center);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = data.size;
  return box;
}

// Makes a new material for every renderer, so the colour that Shaped sets on the shared material
// touches no other object.
engine::MeshRenderer& Drawn(GameObject& object, const std::string& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  return renderer;
}

// A renderer drawn as a simple shape of one colour, filling `bounds` (local units).
engine::MeshRenderer& Shaped(GameObject& object, const std::string& material, const char* mesh, engine::Bounds bounds,
                             engine::Color colour) {
  auto& renderer = Drawn(object, material);
  renderer.sharedMaterial()->SetColor(colour);
  renderer.localBounds = bounds;
  object.AddComponent<engine::MeshFilter>().sharedMesh = std::make_shared<engine::Mesh>(mesh);
  return renderer;
}

constexpr engine::Color kCorpseColour{0.80f, 0.74f, 0.70f};
// The lamp: a handle standing above the body.
constexpr glm::vec3 kLampSize{0.12f, 0.34f, 0.12f};
struct LampFinish {
  const char* variant;
  engine::Color colour;
};
constexpr LampFinish kLampFinishes[] = {
    {"Violet", {0.55f, 0.35f, 0.95f}}, {"Steel", {0.62f, 0.66f, 0.72f}}, {"Gold", {0.92f, 0.76f, 0.30f}}};

// A panel's own canvas, switched off while it is hidden.
void PanelCanvas(GameObject& object) {
  object.AddComponent<engine::Canvas>().SetEnabled(false);
  object.AddComponent<engine::CanvasGroup>();
  object.AddComponent<engine::GraphicRaycaster>();
}

void BuildLampModel(GameObject& root, const std::string& variant) {
  engine::Color colour = engine::Color::White();
  for (const auto& finish : kLampFinishes) {
    if (variant == finish.variant) colour = finish.colour;
  }
  Shaped(root, "UVLamp" + variant, "Cylinder", {glm::vec3(0.0f), kLampSize}, colour);
}

// Builds the parts before whatever refers to them: the body before the camera that looks at it,
// and the lamp, bar and panels before the handler, which is given references to them.
void BuildCauseOfDeathScene() {
  auto data = LoadRoom();
  // A missing room stops the scene here, while RegisterCauseOfDeathContent passes over it and
  // merely leaves the marks out.
  if (!data) throw std::invalid_argument(std::string("no room data '") + CauseOfDeathRoomAsset + "'");
  auto& root = GameObject::Create("CauseOfDeath");

  auto& lightObject = GameObject::CreateChild("RoomLight", root);
  lightObject.transform().SetPosition(data->roomLight);
  auto& roomLight = lightObject.AddComponent<engine::Light>();
  roomLight.intensity = data->roomLightIntensity;

  Box(GameObject::CreateChild("Table", root), data->table);
  auto& body = GameObject::CreateChild("Body", root);
  Box(body, data->body);
  Shaped(body, "Corpse", "Capsule", {glm::vec3(0.0f), data->body.size}, kCorpseColour);

  auto& view = GameObject::CreateChild("RoomCamera", root);
  view.transform().SetPosition(data->camera);
  view.AddComponent<engine::VirtualCamera>().lookAt = engine::Ref<engine::Transform>(body.transform());

  auto& lampObject = GameObject::CreateChild("UVLamp", root);
  BlackLightSource& lamp = BuildLamp(lampObject, data->lamp);

  auto& canvasObject = GameObject::CreateChild("CauseOfDeathCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCauseOfDeathCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  const glm::vec2 screen{PanelSystem::kScreenWidth, PanelSystem::kScreenHeight};
  UiObject gameUI("GameUI", canvasObject);
  gameUI.Size(screen);
  // The lamp strip of the shop, above the bottom edge.
  UiObject("InGameShopPosition", canvasObject).Size({700.0f, 240.0f}).At(kShopAt).With<InGameShopPosition>();

  UiObject panel("InGamePanel", canvasObject);
  panel.Size(screen);
  PanelCanvas(panel);
  InvestigationProgressBar& bar = BuildProgressBar(panel);
  // The start panel shows with the in-game panel: the objective under the bar.
  UiObject start("StartGamePanel", panel);
  start.Size({600.0f, 100.0f}).At({0.0f, 620.0f});
  PanelCanvas(start);
  // Text that catches raycasts could count as GUI under the finger, and the lamp's Pick ignores
  // such a touch.
  UiObject("Label", start).Size({600.0f, 100.0f}).AddText("Find the marks with the UV lamp").Get<engine::Text>().raycastTarget =
      false;
  auto& startPanel = start.object().AddComponent<StartGamePanel>();
  auto& inGame = panel.object().AddComponent<InGamePanel>();
  inGame.panels = {engine::Ref<PanelSystem::BasePanel>(startPanel)};

  auto& handler = root.AddComponent<CauseOfDeathMiniGameHandler>();
  handler.progressBar = engine::Ref<InvestigationProgressBar>(bar);
  handler.lightSource = engine::Ref<BlackLightSource>(lamp);
  handler.roomLight = engine::Ref<engine::Light>(roomLight);
  // The light's starting value, handed over separately from the light itself, whose intensity may
  // change.
  handler.fullIntensity = data->roomLightIntensity;
  handler.gameUIContainer = engine::Ref<engine::RectTransform>(gameUI.rect());
  handler.inGamePanel = engine::Ref<PanelSystem::BasePanel>(inGame);
  handler.textNotificationPF = PanelSystem::TextNotificationPrefab;
  handler.multiChoicePanelPf = PanelSystem::MultiChoicePanelPrefab;
  // Find goes by name, so this has to match the child that BuildLamp creates.
  handler.upgradableContainer = engine::Ref<engine::Transform>(lampObject.transform().Find("Model")->transform());
}

}  // namespace

// Gives null when the room cannot be loaded; the callers here test for it.
std::shared_ptr<MorgueData> LoadRoom() { return engine::Resources::Load<MorgueData>(CauseOfDeathRoomAsset); }

// Puts layer, collider and hint on the same root object. The lamp's ray sees only that layer and
// looks for the hint on the object whose collider it hits, so moving any of the three to a child
// would keep the mark from being found.
void BuildMark(GameObject& root, const MorgueMarkData& data) {
  root.SetLayer(engine::LayerMask::NameToLayer(BlackLightSource::kBlackLightLayer));
  root.transform().SetPosition(data.position);
  root.AddComponent<engine::BoxCollider>().size = data.size;
  auto& renderer = Drawn(root, "BlackLightMark");
  auto& ring = GameObject::CreateChild("Ring", root);
  auto& progress = ring.AddComponent<HintProgress>();
  progress.ring = engine::Ref<engine::Renderer>(Drawn(ring, "HintRing"));
  auto& view = GameObject::CreateChild("MarkCamera", root);
  // A local offset: for a mark at (0.2, 1.0, 0.1) the camera stands at (0.2, 1.8, -0.4), looking
  // back at the mark.
  view.transform().SetLocalPosition(kMarkCameraOffset);
  auto& cam = view.AddComponent<engine::VirtualCamera>();
  cam.priority = kMarkCameraPriority;
  cam.lookAt = engine::Ref<engine::Transform>(root.transform());
  // Starts off, since Reveal is what turns it on.
  cam.SetEnabled(false);
  auto& hint = root.AddComponent<BlackLightHint>();
  hint.meshRenderer = engine::Ref<engine::Renderer>(renderer);
  // Only stored here; the hint's Awake puts the image on the material.
  hint.image = engine::Texture2D{data.image, 256, 256};
  hint.cam = engine::Ref<engine::VirtualCamera>(cam);
  hint.hintProgress = engine::Ref<HintProgress>(progress);
  hint.shortDescription = data.shortDescription;
  hint.correctChoice = data.correctChoice;
}

// The light and the aim point are children at fixed offsets, so dragging the root carries both
// along and the ray keeps its direction. With the light at (0, -0.1, 0) and the target at (0,
// -0.5, 0.1), that direction is (0, -0.4, 0.1).
BlackLightSource& BuildLamp(GameObject& root, const MorgueLampData& data) {
  root.transform().SetPosition(data.position);
  auto& lampLight = GameObject::CreateChild("Light", root);
  lampLight.transform().SetLocalPosition(data.light);
  auto& light = lampLight.AddComponent<engine::Light>();
  // The spot's rotation, set below, takes +z as up because +y would be parallel to a beam pointing
  // straight down and leave the rotation undefined. The target must differ from the light, or
  // normalize divides by zero.
  light.type = engine::LightType::Spot;
  light.color = engine::Color(0.45f, 0.1f, 1.0f);
  // Its beam falls the way it aims.
  lampLight.transform().SetLocalRotation(glm::quatLookAtLH(glm::normalize(data.target - data.light), glm::vec3(0.0f, 0.0f, 1.0f)));
  auto& aim = GameObject::CreateChild("Target", root);
  aim.transform().SetLocalPosition(data.target);
  // Holds no mesh of its own; the handler gets it as its upgradableContainer.
  GameObject::CreateChild("Model", root).AddComponent<RotationalInertia>();
  auto& lamp = root.AddComponent<BlackLightSource>();
  lamp.bounds = data.bounds;
  lamp.moveSpeed = data.moveSpeed;
  lamp.target = engine::Ref<engine::Transform>(aim.transform());
  lamp.lightSource = engine::Ref<engine::Light>(light);
  return lamp;
}

// Places one piece of the counter bar by a point anchor: with both anchors equal, the size delta
// is the piece's real size, whatever the size of the bar. The y given is counted from that anchor,
// upward when positive.
void BuildBarPiece(GameObject& root, glm::vec2 anchor, float y) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(kBarPieceSize);
  rect.SetAnchoredPosition({0.0f, y});
  auto& image = root.AddComponent<engine::Image>();
  // Neither the image nor the label takes raycasts, so that the bar does not count as GUI under
  // the finger that picks up the lamp.
  image.raycastTarget = false;
  auto& label = UiObject("Label", root).Size(kBarPieceSize).AddText("", 28.0f).Get<engine::Text>();
  label.raycastTarget = false;
  auto& piece = root.AddComponent<InvestigationProgressBarPiece>();
  piece.rt = engine::Ref<engine::RectTransform>(rect);
  piece.image = engine::Ref<engine::Image>(image);
  piece.label = engine::Ref<engine::Text>(label);
  piece.onSprite = {"CounterPieceOn", kBarPieceSize, {0.5f, 0.5f}};
  piece.offSprite = {"CounterPieceOff", kBarPieceSize, {0.5f, 0.5f}};
}

// Hangs from the bar's top edge, like the top piece but at its own height.
void BuildMiddleBarPiece(GameObject& root) { BuildBarPiece(root, {0.5f, 1.0f}, kMiddleBarPieceY); }

InvestigationProgressBar& BuildProgressBar(GameObject& parent) {
  UiObject barObject("ProgressBar", parent);
  // With the pivot on the top edge, a change of height leaves the top where it is and moves the
  // bottom.
  barObject.Size(kBarSize).Pivot({0.5f, 1.0f}).At(kBarAt);
  auto& bottom = GameObject::CreateChild("BottomPiece", barObject);
  // Half a piece up from the bottom edge, so that a piece with its pivot in the middle rests on
  // that edge: one 60 high would go 30 up.
  BuildBarPiece(bottom, {0.5f, 0.0f}, kBarPieceSize.y / 2);
  auto& top = GameObject::CreateChild("TopPiece", barObject);
  BuildBarPiece(top, {0.5f, 1.0f}, kTopBarPieceY);
  auto& bar = barObject.object().AddComponent<InvestigationProgressBar>();
  bar.rt = engine::Ref<engine::RectTransform>(barObject.rect());
  bar.bottomPiece = engine::Ref<InvestigationProgressBarPiece>(*bottom.GetComponent<InvestigationProgressBarPiece>());
  bar.topPiece = engine::Ref<InvestigationProgressBarPiece>(*top.GetComponent<InvestigationProgressBarPiece>());
  bar.middlePiecePF = CauseOfDeathBarPiecePrefab;
  bar.padding = kBarPiecePadding;
  return bar;
}

// Registers builders and runs none of them itself. The scene, the bar piece and the lamp models go
// in even when the room data is missing; only the marks depend on it.
void RegisterCauseOfDeathContent() {
  engine::SceneManager::AddScene(CauseOfDeathScenePath, [](engine::Scene) { BuildCauseOfDeathScene(); });
  engine::PrefabRegistry::Register(CauseOfDeathBarPiecePrefab, BuildMiddleBarPiece);
  for (const char* variant : kLampModels) {
    const std::string name = variant;
    engine::PrefabRegistry::Register(std::string(CauseOfDeathLampPrefix) + name,
                                     [name](GameObject& root) { BuildLampModel(root, name); });
  }
  auto data = LoadRoom();
  if (!data) return;
  for (const auto& mark : data->marks) {
    // Each builder keeps its own copy of the mark, since the room data may be gone by the time the
    // template is built.
    engine::PrefabRegistry::Register(std::string(CauseOfDeathMarkPrefix) + mark.name,
                                     [mark](GameObject& root) { BuildMark(root, mark); });
  }
}

LevelSystem::MiniGame Registration() {
  // The count is written out, so it has to agree with the marks of the level that the two touch
  // scripts play.
  const std::vector<std::string> marks{"mark revealed 1 of 3", "mark revealed 2 of 3", "mark revealed 3 of 3"};
  // Both scripts reveal three marks and differ only in the last report: four lines each, ending in
  // the right or the wrong answer.
  std::vector<std::string> won = marks, failed = marks;
  won.push_back("answer correct");
  failed.push_back("answer wrong");
  return LevelSystem::RegisterMiniGame<CauseOfDeathMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = CauseOfDeathLevelAsset,
      .registerContent = RegisterCauseOfDeathContent,
      .shopSets = {CauseOfDeathLampShopSet},
      .checkLevel = CheckCauseOfDeathLevel,
      .scripts = {{.file = "CauseOfDeathWin.touch", .result = "won", .reports = std::move(won)},
                  {.file = "CauseOfDeathFail.touch", .result = "failed", .reports = std::move(failed)}},
  });
}

}  // namespace Corvane::MiniGames::CauseOfDeath
