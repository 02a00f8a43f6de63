// The morgue level: its scene (handler, room light and camera, the table with the body, the UV
// lamp, the level canvas with the in-game panel and its counter bar) and the templates of the
// marks, of a middle bar piece and of the lamp models, built from the authored room data.
#include "content/scenes/CauseOfDeath.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/CauseOfDeathData.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "minigames/CauseOfDeath/BlackLightSource.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGameHandler.h"
#include "minigames/CauseOfDeath/HintProgress.h"
#include "minigames/CauseOfDeath/InvestigationProgressBar.h"
#include "minigames/CauseOfDeath/Panels.h"
#include "minigames/CauseOfDeath/RotationalInertia.h"
#include "template/core/levels/BaseLevel.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::Content {

using namespace MiniGames::CauseOfDeath;

namespace CauseOfDeathData {
// Builds the morgue level from one authored room asset. RegisterCauseOfDeath is the way in: it
// registers the level class, the scene builder and the named templates for marks, middle bar
// pieces and lamp models. The scene builder loads the room again, creates the light, table, body,
// camera, lamp and canvas, and adds the handler last, because the handler holds references to the
// parts made before it. Marks, middle pieces and lamp models are not placed in the scene; they
// exist as templates only. Authored vectors are checked where they are used, and a wrong length
// throws.
std::shared_ptr<MorgueData> LoadRoom() { return engine::Resources::Load<MorgueData>(CauseOfDeathRoomAsset); }
}  // namespace CauseOfDeathData

namespace {

constexpr glm::vec2 kPieceSize{80.0f, 80.0f};
constexpr float kPiecePadding = 12.0f;
// The bar's top-anchored pieces: the top one, and under it the place of the highest middle one.
constexpr float kTopPieceY = -kPieceSize.y / 2;
// With the values above this is -40 - 80 - 12 = -132: one piece height and one gap below the top
// piece. It follows the piece size and padding, so changing either keeps the pieces evenly spaced.
constexpr float kMiddlePieceY = kTopPieceY - kPieceSize.y - kPiecePadding;
constexpr glm::vec2 kBarAt{-440.0f, 300.0f};
constexpr glm::vec2 kShopAt{0.0f, -700.0f};
// The mark's own view, from above and in front of it.
constexpr glm::vec3 kMarkCameraOffset{0.0f, 0.8f, -0.5f};
constexpr int kMarkCameraPriority = 20;
constexpr const char* kLampModels[] = {"Violet", "Steel", "Gold"};

// Turns an authored list into a vector, or throws with the name in `what`, so that a bad asset can
// be traced to its field. Lists that are too long are refused as well as short ones.
glm::vec3 Vec3(const std::vector<float>& v, const std::string& what) {
  if (v.size() != 3) throw std::invalid_argument(what + " needs three numbers");
  return {v[0], v[1], v[2]};
}

engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
  return engine::GameObject::Create(name, &parent.transform());
}

// The centre moves the object itself and the collider only gets a size, so the object's transform
// is the middle of its box. The position is local to the parent.
engine::BoxCollider& Box(engine::GameObject& object, const MorgueBoxData& data, const std::string& what) {
  object.transform().SetLocalPosition(Vec3(data.center, what + " centre"));
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = Vec3(data.size, what + " size");
  return box;
}

// Makes a new material on each call, so two objects drawn with the same material name still hold
// separate material objects.
engine::MeshRenderer& Drawn(engine::GameObject& object, const std::string& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  return renderer;
}

engine::RectTransform& UiRect(const std::string& name, engine::GameObject& parent, glm::vec2 size) {
  auto& rect = Child(name, parent).AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  return rect;
}

// A panel's own canvas, switched off while it is hidden.
void PanelCanvas(engine::GameObject& object) {
  // The canvas starts disabled but the object stays active, so components on it and its children
  // exist and can be referenced while nothing is drawn.
  object.AddComponent<engine::Canvas>().SetEnabled(false);
  object.AddComponent<engine::CanvasGroup>();
  object.AddComponent<engine::GraphicRaycaster>();
}

// Builds the whole template for one mark: the root carries the collider, the mark's picture and
// the hint, with a progress ring and a close-up camera as children. The hint goes on last because
// it refers to the renderer, the ring and the camera.
void BuildMark(engine::GameObject& root, const MorgueMarkData& data) {
  // The lamp's ray is tested against this layer. The collider sits on the root as well, because a
  // hit on a child's collider would report the child and not the mark.
  root.SetLayer(engine::LayerMask::NameToLayer(BlackLightSource::kBlackLightLayer));
  root.transform().SetPosition(Vec3(data.position, data.name + " position"));
  root.AddComponent<engine::BoxCollider>().size = Vec3(data.size, data.name + " size");
  auto& renderer = Drawn(root, "BlackLightMark");
  auto& ring = Child("Ring", root);
  auto& progress = ring.AddComponent<HintProgress>();
  progress._renderer = engine::Ref<engine::Renderer>(Drawn(ring, "HintRing"));
  auto& view = Child("MarkCamera", root);
  view.transform().SetLocalPosition(kMarkCameraOffset);
  auto& cam = view.AddComponent<engine::VirtualCamera>();
  cam.priority = kMarkCameraPriority;
  cam.lookAt = engine::Ref<engine::Transform>(root.transform());
  // Off at first, so that making a mark does not by itself put its close-up in competition with
  // the room camera.
  cam.SetEnabled(false);
  auto& hint = root.AddComponent<BlackLightHint>();
  hint.meshRenderer = engine::Ref<engine::Renderer>(renderer);
  hint.image = engine::Texture2D{data.image, 256, 256};
  hint.cam = engine::Ref<engine::VirtualCamera>(cam);
  hint.hintProgress = engine::Ref<HintProgress>(progress);
  hint.shortDescription = data.shortDescription;
  hint.correctChoice = data.correctChoice;
}

// Used for the bottom, top and middle pieces alike; they differ only in the edge of the bar they
// hang from and their distance to it.
void BuildPiece(engine::GameObject& root, glm::vec2 anchor, float y) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  // Both anchors are the same point, so the piece keeps its 80 by 80 size when the bar's height
  // changes and only moves with the edge it is anchored to.
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(kPieceSize);
  rect.SetAnchoredPosition({0.0f, y});
  auto& image = root.AddComponent<engine::Image>();
  // The picture and the label both ignore raycasts, so the counter never takes a tap meant for
  // something else.
  image.raycastTarget = false;
  auto& label = UiRect("Label", root, kPieceSize).gameObject().AddComponent<engine::Text>();
  label.raycastTarget = false;
  label.fontSize = 28;
  auto& piece = root.AddComponent<InvestigationProgressBarPiece>();
  piece.rt = engine::Ref<engine::RectTransform>(rect);
  piece.image = engine::Ref<engine::Image>(image);
  piece.label = engine::Ref<engine::Text>(label);
  piece.onSprite = {"CounterPieceOn", kPieceSize, {0.5f, 0.5f}};
  piece.offSprite = {"CounterPieceOff", kPieceSize, {0.5f, 0.5f}};
}

void BuildLampModel(engine::GameObject& root, const std::string& variant) {
  Drawn(root, "UVLamp" + variant);
}

void BuildCauseOfDeathScene() {
  auto data = CauseOfDeathData::LoadRoom();
  // The scene cannot be built without its data, so a missing room stops here with the asset's
  // name. Registration, by contrast, goes on without the marks.
  if (!data) throw std::invalid_argument(std::string("no room data '") + CauseOfDeathRoomAsset + "'");
  auto& root = engine::GameObject::Create("CauseOfDeath");

  auto& lightObject = Child("RoomLight", root);
  lightObject.transform().SetPosition(Vec3(data->roomLight, "room light"));
  auto& roomLight = lightObject.AddComponent<engine::Light>();
  roomLight.intensity = data->roomLightIntensity;

  auto& table = Child("Table", root);
  Box(table, data->table, "table");
  auto& body = Child("Body", root);
  Box(body, data->body, "body");
  Drawn(body, "Corpse");

  auto& view = Child("RoomCamera", root);
  view.transform().SetPosition(Vec3(data->camera, "camera"));
  // Needs the body to exist already, because the camera aims at the body's transform and not at a
  // fixed point.
  view.AddComponent<engine::VirtualCamera>().lookAt = engine::Ref<engine::Transform>(body.transform());

  auto& lampObject = Child("UVLamp", root);
  lampObject.transform().SetPosition(Vec3(data->lamp.position, "lamp position"));
  auto& lampLight = Child("Light", lampObject);
  // The light and the aim point are children of the lamp, so both follow when the lamp moves and
  // the beam keeps its direction.
  lampLight.transform().SetLocalPosition(Vec3(data->lamp.light, "lamp light"));
  auto& light = lampLight.AddComponent<engine::Light>();
  light.type = engine::LightType::Spot;
  light.color = engine::Color(0.45f, 0.1f, 1.0f);
  auto& aim = Child("Target", lampObject);
  aim.transform().SetLocalPosition(Vec3(data->lamp.target, "lamp target"));
  // Left empty here; the handler receives it further down as the container for the upgradable
  // model.
  auto& container = Child("Model", lampObject);
  container.AddComponent<RotationalInertia>();
  auto& lamp = lampObject.AddComponent<BlackLightSource>();
  // Bounds are a pair, so Vec3 cannot check them; the length has to be tested before the two
  // elements are read.
  if (data->lamp.bounds.size() != 2) throw std::invalid_argument("lamp bounds need two numbers");
  lamp.bounds = {data->lamp.bounds[0], data->lamp.bounds[1]};
  lamp.moveSpeed = data->lamp.moveSpeed;
  lamp.target = engine::Ref<engine::Transform>(aim.transform());
  lamp.lightSource = engine::Ref<engine::Light>(light);

  auto& canvasObject = Child("CauseOfDeathCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCauseOfDeathCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  auto& gameUI = UiRect("GameUI", canvasObject, {kScreenWidth, kScreenHeight});
  // The lamp strip of the shop, above the bottom edge.
  auto& shopPlace = UiRect("InGameShopPosition", canvasObject, {700.0f, 240.0f});
  shopPlace.SetAnchoredPosition(kShopAt);
  shopPlace.gameObject().AddComponent<InGameShopPosition>();

  auto& panelRect = UiRect("InGamePanel", canvasObject, {kScreenWidth, kScreenHeight});
  PanelCanvas(panelRect.gameObject());
  // Room for two pieces and one gap: 2 * 80 + 12 = 172 high. The bottom piece is then centred 172
  // - 40 = 132 below the top edge, exactly where a middle piece would go, so each middle piece
  // needs the bar 80 + 12 = 92 taller.
  auto& barRect = UiRect("ProgressBar", panelRect.gameObject(), {kPieceSize.x + 20.0f, 2 * kPieceSize.y + kPiecePadding});
  // With the pivot on the top edge a change of height moves only the bottom edge; the top piece
  // stays where it is on the screen.
  barRect.SetPivot({0.5f, 1.0f});
  barRect.SetAnchoredPosition(kBarAt);
  auto& bottom = Child("BottomPiece", barRect.gameObject());
  BuildPiece(bottom, {0.5f, 0.0f}, kPieceSize.y / 2);
  auto& top = Child("TopPiece", barRect.gameObject());
  BuildPiece(top, {0.5f, 1.0f}, kTopPieceY);
  auto& bar = barRect.gameObject().AddComponent<InvestigationProgressBar>();
  bar.rt = engine::Ref<engine::RectTransform>(barRect);
  // BuildPiece has just added this component to both objects, so the lookups cannot come back
  // null.
  bar.bottomPiece = engine::Ref<InvestigationProgressBarPiece>(*bottom.GetComponent<InvestigationProgressBarPiece>());
  bar.topPiece = engine::Ref<InvestigationProgressBarPiece>(*top.GetComponent<InvestigationProgressBarPiece>());
  bar.middlePiecePF = CauseOfDeathBarPiecePrefab;
  bar.padding = kPiecePadding;
  // The start panel shows with the in-game panel: the objective under the bar.
  auto& startRect = UiRect("StartGamePanel", panelRect.gameObject(), {600.0f, 100.0f});
  startRect.SetAnchoredPosition({0.0f, 700.0f});
  PanelCanvas(startRect.gameObject());
  auto& objective = UiRect("Label", startRect.gameObject(), {600.0f, 100.0f}).gameObject().AddComponent<engine::Text>();
  objective.text = "Find the marks with the UV lamp";
  objective.raycastTarget = false;
  auto& startPanel = startRect.gameObject().AddComponent<StartGamePanel>();
  auto& inGame = panelRect.gameObject().AddComponent<InGamePanel>();
  inGame.panels = {engine::Ref<PanelSystem::BasePanel>(startPanel)};

  auto& handler = root.AddComponent<CauseOfDeathMiniGameHandler>();
  handler.progressBar = engine::Ref<InvestigationProgressBar>(bar);
  handler.lightSource = engine::Ref<BlackLightSource>(lamp);
  handler.roomLight = engine::Ref<engine::Light>(roomLight);
  // The same number the room light was given above, so the handler knows the full brightness even
  // after the light's own intensity has been changed.
  handler.fullIntensity = data->roomLightIntensity;
  handler.gameUIContainer = engine::Ref<engine::RectTransform>(gameUI);
  handler.inGamePanel = engine::Ref<PanelSystem::BasePanel>(inGame);
  handler.textNotificationPF = TextNotificationPrefab;
  handler.multiChoicePanelPf = MultiChoicePanelPrefab;
  handler.upgradableContainer = engine::Ref<engine::Transform>(container.transform());
}

}  // namespace

// Has to run before the level's scene or any of its templates is asked for by name.
void RegisterCauseOfDeath() {
  LevelSystem::LevelAssets::RegisterClass<CauseOfDeathMiniGame>();
  engine::SceneManager::AddScene(CauseOfDeathScenePath, [](engine::Scene) { BuildCauseOfDeathScene(); });
  engine::PrefabRegistry::Register(CauseOfDeathBarPiecePrefab, [](engine::GameObject& root) {
    BuildPiece(root, {0.5f, 1.0f}, kMiddlePieceY);
  });
  // Each entry gives both the template's name and its material: "Steel" is registered under the
  // lamp prefix plus "Steel" and drawn with "UVLampSteel". A new variant needs a new entry here.
  for (const char* variant : kLampModels) {
    const std::string name = variant;
    engine::PrefabRegistry::Register(std::string(CauseOfDeathLampPrefix) + name,
                                     [name](engine::GameObject& root) { BuildLampModel(root, name); });
  }
  auto data = CauseOfDeathData::LoadRoom();
  // Without the room asset only the marks are left out; the level class, the scene, the bar piece
  // and the lamp models are already registered by now.
  if (!data) return;
  for (const auto& mark : data->marks) {
    // The mark is captured by value, because the loaded room is a local that may be gone by the
    // time the template is built.
    engine::PrefabRegistry::Register(std::string(CauseOfDeathMarkPrefix) + mark.name,
                                     [mark](engine::GameObject& root) { BuildMark(root, mark); });
  }
}

}  // namespace Corvane::Content
