// The corpse make-up level: its scene (handler and touch input, the camera, the head on the
// table with its face and lip textures and their counters, the two tools and their painter, the
// paint camera, the level canvas with the item panel and the slider) and the templates of the
// tool models, built from the authored scene data.
#include "minigames/CorpseMakeup/CorpseMakeupContent.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/painting/Painting.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "minigames/CorpseMakeup/CorpseMakeupMiniGame.h"
#include "minigames/CorpseMakeup/CorpseMakeupMiniGameHandler.h"
#include "minigames/CorpseMakeup/MakeupTools.h"
#include "minigames/CorpseMakeup/UIController.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::MiniGames::CorpseMakeup {

namespace {

using engine::GameObject;
using engine::UiObject;

constexpr glm::vec2 kShopAt{0.0f, -700.0f};
constexpr glm::vec2 kSliderAt{0.0f, 760.0f};
constexpr float kSliderPadding = 20.0f;
constexpr glm::vec2 kPanelAt{0.0f, -300.0f};
constexpr glm::vec2 kItemButtonSize{260.0f, 260.0f};
// Measured from centre to centre: with buttons 260 wide, 80 stay clear between them.
constexpr float kItemButtonGap = 340.0f;
constexpr glm::vec3 kLipstickModelSize{0.02f, 0.08f, 0.02f};
constexpr glm::vec3 kSpongeModelSize{0.06f, 0.04f, 0.06f};
// Each suffix is joined to both template prefixes at registration and also ends the name of the
// model's material.
constexpr const char* kVariants[] = {"Default", "Unlockable", "Rewarded"};
// Matched by position with the weights in the scene data's faceShapes, so reordering the names
// would put the weights on other shapes.
constexpr const char* kFaceShapeNames[] = {"EyeLeft", "EyeRight", "Jaw", "Frown", "Cheeks"};
// A particle's burst: seconds of emission, seconds its particles live.
constexpr float kBurstSeconds = 0.3f;
// The last particle is born at 0.3 s and lives 0.5 s, so a burst has faded 0.8 s after it starts.
constexpr float kBurstLifetime = 0.5f;
constexpr engine::Color kLipColor = engine::Color::FromBytes(178, 34, 52);
constexpr engine::Color kFaceColor = engine::Color::FromBytes(233, 196, 165);

void BuildLipstickModel(GameObject& root, const std::string& variant) {
  auto& renderer = root.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>("Lipstick" + variant));
  renderer.localBounds = {glm::vec3(0.0f), kLipstickModelSize};
}

// Unlike the lipstick, the sponge needs a skinned renderer, because it has a blend shape to deform
// it.
void BuildSpongeModel(GameObject& root, const std::string& variant) {
  auto& renderer = root.AddComponent<engine::SkinnedMeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>("Sponge" + variant));
  renderer.SetBlendShapes({"Squash"});
  renderer.localBounds = {glm::vec3(0.0f), kSpongeModelSize};
}

// Makes an idle burst that plays once each time it is started. The position is local to the
// parent; callers that pass the root give world positions, which agree because the root is left at
// its default transform.
engine::ParticleSystem& Burst(GameObject& parent, const std::string& name, glm::vec3 at) {
  auto& object = GameObject::CreateChild(name, parent);
  object.transform().SetLocalPosition(at);
  return object.AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
    p.playOnAwake = false;
    p.loop = false;
    p.duration = kBurstSeconds;
    p.startLifetime = kBurstLifetime;
  });
}

engine::PaintableTexture& Paintable(GameObject& object, glm::vec2 size, int texels, engine::Color color) {
  auto& texture = object.AddComponent<engine::PaintableTexture>();
  texture.surface = engine::PaintSurface::Quad(size);
  texture.width = texture.height = texels;
  texture.baseColor = engine::Color::White();
  texture.color = color;
  return texture;
}

engine::ChangeCounter& Counter(GameObject& object, engine::PaintableTexture& texture, float threshold) {
  auto& counter = object.AddComponent<engine::ChangeCounter>();
  counter.texture = engine::Ref<engine::PaintableTexture>(texture);
  counter.threshold = threshold;
  return counter;
}

// Builds either tool from the same tuning, so a Tool type must have all the members set below. The
// ratios are not handed on here: they go to the handler.
template <class Tool>
Tool& BuildTool(GameObject& root, const std::string& name, const CorpseMakeupSceneData& data,
                const MakeupToolData& tuning, MakeupItemController& controller, PainterController& painter) {
  // The tool hovers toolHeight above the top of the head: a centre at 1.0, a height of 0.4 and a
  // toolHeight of 0.1 give a top of 1.2 and a tool at 1.3. The start's y becomes the world's z.
  const float top = data.headCenter.y + data.headSize.y / 2;
  auto& object = GameObject::CreateChild(name, root);
  object.transform().SetPosition({tuning.start.x, top + data.toolHeight, tuning.start.y});
  auto& visual = GameObject::CreateChild("Visual", object);
  // The burst is a child of the root and not of the tool, so it does not follow the tool by
  // itself.
  auto& particle = Burst(root, name + "Particle", object.transform().position());
  auto& tool = object.AddComponent<Tool>();
  tool.particle = engine::Ref<engine::ParticleSystem>(particle);
  tool.makeupItemController = engine::Ref<MakeupItemController>(controller);
  tool.painter = engine::Ref<PainterController>(painter);
  tool.Visual = engine::Ref<engine::Transform>(visual.transform());
  tool.moveSpeedX = tuning.moveSpeedX;
  tool.moveSpeedY = tuning.moveSpeedY;
  tool.rotationSpeed = tuning.rotationSpeed;
  tool.radius = tuning.radius;
  return tool;
}

// Builds the canvas and returns its controller, with miniGameHandler still unset: the handler does
// not exist yet, and the caller fills it in at the end.
UIController& BuildScreen(GameObject& root, const CorpseMakeupSceneData& data) {
  auto& canvasObject = GameObject::CreateChild("CorpseMakeupCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kCorpseMakeupCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  UiObject("InGameShopPosition", canvasObject).Size({700.0f, 240.0f}).At(kShopAt).With<InGameShopPosition>();

  // The bar is the full fill plus padding on both sides: a fill of at most 600 gives a bar 640
  // wide, and the full fill ends 20 short of the right edge.
  const glm::vec2 barSize{data.sliderFillMaxWidth + 2 * kSliderPadding, UIController::kFillHeight + 2 * kSliderPadding};
  UiObject slider("Slider", canvasObject);
  slider.Size(barSize).At(kSliderAt).AddImage(false);
  slider.Get<engine::Image>().sprite = {"ProgressBarBack", barSize, barSize / 2.0f};
  UiObject fill("Fill", slider);
  // Anchor and pivot both sit at the left middle, so a change of width moves only the right end.
  // The fill starts with a width of 0.
  fill.Anchors({0.0f, 0.5f}, {0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({kSliderPadding, 0.0f});
  fill.Size({0.0f, UIController::kFillHeight}).AddImage(false);
  fill.Get<engine::Image>().color = engine::Color::White();

  UiObject panel("ItemPanel", canvasObject);
  // 680 wide, with the buttons' centres at -170 and 170; their outer edges reach 300 to either
  // side, inside the panel's 340.
  panel.At(kPanelAt).Size({2 * kItemButtonGap, kItemButtonSize.y});
  engine::Button* buttons[2] = {};
  const char* labels[2] = {"Lipstick", "Foundation"};
  for (int i = 0; i < 2; ++i) {
    UiObject item(std::string("Item") + std::to_string(i) + "Button", panel);
    item.At({(i == 0 ? -0.5f : 0.5f) * kItemButtonGap, 0.0f}).Size(kItemButtonSize).AddImage();
    // The label is as large as the button and lies over it, so it must not take the touches meant
    // for the button.
    UiObject("Text", item).Size(kItemButtonSize).AddText(labels[i], 40.0f).Get<engine::Text>().raycastTarget = false;
    buttons[i] = &item.AddButton().Get<engine::Button>();
  }

  auto& ui = canvasObject.AddComponent<UIController>();
  ui.chooseItemPanel = engine::Ref<GameObject>(panel.object());
  ui.item0Button = engine::Ref<engine::Button>(*buttons[0]);
  ui.item1Button = engine::Ref<engine::Button>(*buttons[1]);
  ui.slider = engine::Ref<engine::RectTransform>(slider.rect());
  ui.sliderFill = engine::Ref<engine::RectTransform>(fill.rect());
  ui.sliderFillMaxWidth = data.sliderFillMaxWidth;
  // The click handlers hold a Ref and not a pointer or the local ui, so a click after the
  // controller is gone does nothing. The index is captured by value because the loop variable ends
  // with its pass.
  const engine::Ref<UIController> self(ui);
  for (int i = 0; i < 2; ++i) {
    buttons[i]->onClick += [self, i] {
      if (UIController* controller = self.Get()) controller->SelectItem(i);
    };
  }
  return ui;
}

// Builds from the parts that depend on nothing up to the handler, which refers to nearly all of
// them. The controller, the painter and the UI need the handler in turn, so those links are closed
// last.
void BuildCorpseMakeupScene() {
  auto data = LoadScene();
  // Thrown before the root is created, so a failed load leaves no half-built scene behind.
  if (!data) throw std::invalid_argument(std::string("no scene data '") + CorpseMakeupSceneAsset + "'");
  auto& root = GameObject::Create("CorpseMakeup");
  // The height of the plane on which the face and lip quads lie.
  const float top = data->headCenter.y + data->headSize.y / 2;

  auto& head = GameObject::CreateChild("Head", root);
  head.transform().SetPosition(data->headCenter);
  head.SetLayer(engine::LayerMask::kCorpse);
  head.AddComponent<engine::BoxCollider>().size = data->headSize;
  auto& skin = head.AddComponent<engine::SkinnedMeshRenderer>();
  skin.SetMaterials({std::make_shared<engine::Material>("CorpseSkin"), std::make_shared<engine::Material>("CorpseFace"),
                     std::make_shared<engine::Material>("CorpseLips")});
  skin.localBounds = {glm::vec3(0.0f), data->headSize};
  std::vector<std::string> shapes;
  // Stops at the shorter of the two lists: three weights give EyeLeft, EyeRight and Jaw, and
  // weights past the fifth are ignored.
  for (std::size_t i = 0; i < data->faceShapes.size() && i < std::size(kFaceShapeNames); ++i) {
    shapes.emplace_back(kFaceShapeNames[i]);
  }
  skin.SetBlendShapes(shapes);
  // The shapes have to be set first, as the weights address them by index. There are never more
  // shapes than weights, so the index fits both lists.
  for (std::size_t i = 0; i < shapes.size(); ++i) skin.SetBlendShapeWeight(static_cast<int>(i), data->faceShapes[i]);
  auto& animator = head.AddComponent<engine::Animator>();

  auto& face = GameObject::CreateChild("Face", root);
  face.transform().SetPosition({data->headCenter.x, top, data->headCenter.z});
  auto& faceTexture = Paintable(face, data->faceSize, data->faceTexels, kFaceColor);
  auto& lips = GameObject::CreateChild("Lips", root);
  // lipCenter is an offset from the head's centre, its y running along the world's z.
  // LipFractionUnder computes the same centre, so the two must change together.
  lips.transform().SetPosition({data->headCenter.x + data->lipCenter.x, top, data->headCenter.z + data->lipCenter.y});
  auto& lipTexture = Paintable(lips, data->lipSize, data->lipTexels, kLipColor);

  auto& corpseObject = GameObject::CreateChild("Corpse", root);
  auto& corpse = corpseObject.AddComponent<CorpseController>();
  corpse.visualRenderer = engine::Ref<engine::SkinnedMeshRenderer>(skin);
  corpse.visualAnimator = engine::Ref<engine::Animator>(animator);
  corpse.puffParticle = engine::Ref<engine::ParticleSystem>(Burst(root, "CorpsePuff", {data->headCenter.x, top, data->headCenter.z}));
  corpse.paintableTextureLip = engine::Ref<engine::PaintableTexture>(lipTexture);
  corpse.paintableTextureFace = engine::Ref<engine::PaintableTexture>(faceTexture);
  corpse.fullMakeupMaterial = std::make_shared<engine::Material>("CorpseFullMakeup");

  auto& view = GameObject::CreateChild("MakeupCamera", root);
  view.transform().SetPosition(data->camera);
  // Aims at the face object, which is the middle of the head's top and not the centre of the head.
  view.AddComponent<engine::VirtualCamera>().lookAt = engine::Ref<engine::Transform>(face.transform());

  auto& paintCameraObject = GameObject::CreateChild("PaintCamera", root);
  paintCameraObject.transform().SetPosition(data->paintCamera);
  // A pitch of 90 degrees turns the camera straight down on the quads.
  paintCameraObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto& paintCamera = paintCameraObject.AddComponent<engine::Camera>();
  // Disabled, the camera draws nothing to the screen; it is there for the painter, which keeps a
  // reference to it.
  paintCamera.SetEnabled(false);

  auto& painterObject = GameObject::CreateChild("Painter", root);
  auto& decal = painterObject.AddComponent<engine::DecalPainter>();
  // The decal starts on the lips; nothing here points it at the face. The painter and the handler
  // share this one decal, so a new target set through either holds for both.
  decal.target = engine::Ref<engine::PaintableTexture>(lipTexture);
  auto& painter = painterObject.AddComponent<PainterController>();
  painter.paintCamera = engine::Ref<engine::Camera>(paintCamera);
  painter.decal = engine::Ref<engine::DecalPainter>(decal);

  // Added before the tools, because BuildTool links each of them to it.
  auto& controller = root.AddComponent<MakeupItemController>();
  auto& lipstick = BuildTool<Lipstick>(root, "Lipstick", *data, data->lipstick, controller, painter);
  auto& sponge = BuildTool<BeautyBlender>(root, "Foundation", *data, data->foundation, controller, painter);
  // A child of the sponge at its origin, so this puff moves along with it, unlike the burst
  // BuildTool makes.
  sponge.puffParticle = engine::Ref<engine::ParticleSystem>(Burst(sponge.gameObject(), "PuffParticle", glm::vec3(0.0f)));
  sponge.puffFrequency = data->puffFrequency;

  UIController& ui = BuildScreen(root, *data);

  auto& input = root.AddComponent<MakeupTouchInput>();
  input.controller = engine::Ref<MakeupItemController>(controller);
  input.blender = engine::Ref<BeautyBlender>(sponge);
  input.uiController = engine::Ref<engine::Behaviour>(ui);

  auto& handler = root.AddComponent<CorpseMakeupMiniGameHandler>();
  handler.uIController = engine::Ref<UIController>(ui);
  handler.painter = engine::Ref<engine::DecalPainter>(decal);
  // The counters are created in passing, each on the object that holds its texture, and both use
  // the same threshold.
  handler.lipCounter = engine::Ref<engine::ChangeCounter>(Counter(lips, lipTexture, data->counterThreshold));
  handler.faceCounter = engine::Ref<engine::ChangeCounter>(Counter(face, faceTexture, data->counterThreshold));
  handler.corpse = engine::Ref<CorpseController>(corpse);
  handler.lipstick = engine::Ref<Lipstick>(lipstick);
  handler.foundation = engine::Ref<BeautyBlender>(sponge);
  handler.gamePlayingCamera = engine::Ref<engine::VirtualCamera>(view.GetComponent<engine::VirtualCamera>());
  // The ratios of both tools are kept by the handler, so the tools themselves know only how to
  // move and paint.
  handler.lipstickLowerRatio = data->lipstick.lowerRatio;
  handler.lipstickHigherRatio = data->lipstick.higherRatio;
  handler.foundationLowerRatio = data->foundation.lowerRatio;
  handler.foundationHigherRatio = data->foundation.higherRatio;
  handler.lipstickMaterial = std::make_shared<engine::Material>("CorpseLipstick");
  handler.makeupMaterial = std::make_shared<engine::Material>("CorpseFoundation");
  // Typed as the base class, since all three members below take the handler as a
  // SceneLevelHandlerBase.
  const engine::Ref<LevelSystem::SceneLevelHandlerBase> self(handler);
  controller.miniGameHandler = self;
  painter.corpseMakeupMiniGameHandler = self;
  ui.miniGameHandler = self;
}

}  // namespace

std::shared_ptr<CorpseMakeupSceneData> LoadScene() {
  return engine::Resources::Load<CorpseMakeupSceneData>(CorpseMakeupSceneAsset);
}

// Gives the share of lip texels whose centres lie within the radius of a point, without painting
// anything. With 2 by 2 texels on lips of 0.2 by 0.1, the centres lie 0.05 and 0.025 off the
// middle. A point 0.05 to the right with a radius of 0.05 covers the two right texels, so the
// result is 0.5.
float LipFractionUnder(const CorpseMakeupSceneData& scene, glm::vec2 at, float radius) {
  // Without texels the division at the end would be by zero.
  if (scene.lipTexels <= 0) return 0.0f;
  const glm::vec2 centre = glm::vec2(scene.headCenter.x, scene.headCenter.z) + scene.lipCenter;
  int painted = 0;
  for (int y = 0; y < scene.lipTexels; ++y) {
    for (int x = 0; x < scene.lipTexels; ++x) {
      // The half picks the texel's centre and keeps the samples symmetric: four texels give 0.125,
      // 0.375, 0.625 and 0.875.
      const glm::vec2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(scene.lipTexels),
                         (static_cast<float>(y) + 0.5f) / static_cast<float>(scene.lipTexels)};
      const glm::vec2 texel = centre + (uv - 0.5f) * scene.lipSize - at;
      // The comparison adds 1 or 0. Squares on both sides spare the root, and a centre exactly on
      // the rim counts as covered.
      painted += texel.x * texel.x + texel.y * texel.y <= radius * radius;
    }
  }
  return static_cast<float>(painted) / static_cast<float>(scene.lipTexels * scene.lipTexels);
}

// Only hands over builders: the scene data is read when the scene is built, so a missing asset
// does not show here. The loop registers six templates, three variants for each of the two tools.
void RegisterCorpseMakeupContent() {
  engine::SceneManager::AddScene(CorpseMakeupScenePath, [](engine::Scene) { BuildCorpseMakeupScene(); });
  for (const char* variant : kVariants) {
    // A string of its own, which the builders copy, as they may run long after this loop has
    // ended.
    const std::string name = variant;
    engine::PrefabRegistry::Register(std::string(CorpseMakeupLipstickPrefix) + name,
                                     [name](GameObject& root) { BuildLipstickModel(root, name); });
    engine::PrefabRegistry::Register(std::string(CorpseMakeupFoundationPrefix) + name,
                                     [name](GameObject& root) { BuildSpongeModel(root, name); });
  }
}

// Ties the level's parts together under one name: the content, the shop sets with the lipstick's
// first, the data check, and two touch scripts with the result and reports each should give.
LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<CorpseMakeupMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = CorpseMakeupLevelAsset,
      .registerContent = RegisterCorpseMakeupContent,
      .shopSets = {CorpseMakeupLipstickShop, CorpseMakeupFoundationShop},
      .checkLevel = CheckCorpseMakeupLevel,
      .scripts = {{.file = "CorpseMakeupWin.touch", .result = "won", .reports = {"stage lips done", "stage face done"}},
                  {.file = "CorpseMakeupUnfinished.touch", .result = "unfinished", .reports = {}}},
  });
}

}  // namespace Corvane::MiniGames::CorpseMakeup
