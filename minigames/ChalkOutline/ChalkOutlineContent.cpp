// The chalk-outline level: its scene (handler and touch input, the room light and camera, the
// body on the floor, the paintable floor, the outline path with the chalk on it, the photo
// camera, the fog, the level canvas with the bar, the win button and the photo card) and the
// templates of the chalk models, built from the authored scene data.
#include "minigames/ChalkOutline/ChalkOutlineContent.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/painting/Painting.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "minigames/ChalkOutline/ChalkController.h"
#include "minigames/ChalkOutline/ChalkOutlineMiniGame.h"
#include "minigames/ChalkOutline/ChalkOutlineMiniGameHandler.h"
#include "minigames/ChalkOutline/OutlineParts.h"
#include "minigames/ChalkOutline/UIController.h"
#include "template/ui/StandardPrefabs.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::MiniGames::ChalkOutline {

namespace {

using engine::GameObject;
using engine::UiObject;

// Builds the level's scene in code from the loaded scene data and registers it together with the
// chalk model prefabs. The room, floor, path and chalk come first, then the canvas, then the input
// and the handler, because the later parts hold references to the earlier ones. One paintable
// texture on the floor is shared by the chalk's painter, the outline controller and the handler.
// The registration at the end ties the content, the check and the scripted runs to the level's
// name.
constexpr glm::vec2 kShopAt{0.0f, -700.0f};
constexpr glm::vec2 kSliderAt{0.0f, 760.0f};
constexpr float kSliderPadding = 20.0f;
constexpr glm::vec2 kWinButtonAt{0.0f, -150.0f};
constexpr glm::vec2 kWinButtonSize{300.0f, 110.0f};
constexpr glm::vec2 kPhotoAt{0.0f, 150.0f};
constexpr glm::vec2 kPhotoSize{720.0f, 820.0f};
constexpr float kPhotoMargin = 50.0f;
// The chalk rides this high over the floor; its painter looks down from there.
constexpr float kChalkHeight = 0.05f;
constexpr float kFloorThickness = 0.02f;
constexpr glm::vec3 kChalkModelSize{0.04f, 0.04f, 0.16f};
// Each name makes both a prefab name and a material name: "Green" gives "ChalkOutline/Chalk/Green"
// and "ChalkGreen". The first entry is the model the scene starts with.
constexpr const char* kChalkModels[] = {"White", "Green", "Gold"};

engine::MeshRenderer& Drawn(GameObject& object, const std::string& material, glm::vec3 size) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  renderer.localBounds = {glm::vec3(0.0f), size};
  return renderer;
}

// Used for the scene's first model and for the registered prefabs alike, so a chalk looks the same
// whichever way it was made.
void BuildChalkModel(GameObject& root, const std::string& variant) { Drawn(root, "Chalk" + variant, kChalkModelSize); }

// Returns the controller without its photoController and handler, which do not exist yet; the
// scene builder sets both afterwards.
UIController& BuildScreen(GameObject& root, const ChalkSceneData& data) {
  auto& canvasObject = GameObject::CreateChild("ChalkOutlineCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kChalkOutlineCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  UiObject("InGameShopPosition", canvasObject).Size({700.0f, 240.0f}).At(kShopAt).With<InGameShopPosition>();

  // The padding counts on both sides: a full fill of 600 units gives a bar 640 wide.
  const glm::vec2 barSize{data.sliderFillMaxWidth + 2 * kSliderPadding, UIController::kFillHeight + 2 * kSliderPadding};
  UiObject slider("Slider", canvasObject);
  slider.Size(barSize).At(kSliderAt).AddImage(false);
  slider.Get<engine::Image>().sprite = {"ProgressBarBack", barSize, barSize / 2.0f};
  UiObject fill("Fill", slider);
  // Anchored and pivoted at its left edge, so a growing width extends the fill to the right while
  // its left end stays at the padding. It starts with width 0.
  fill.Anchors({0.0f, 0.5f}, {0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({kSliderPadding, 0.0f});
  fill.Size({0.0f, UIController::kFillHeight}).AddImage(false);
  fill.Get<engine::Image>().color = engine::Color::White();
  // A child of the bar, so its offset is counted from the bar and it moves along with it.
  UiObject win("WinButton", slider);
  win.At(kWinButtonAt).Size(kWinButtonSize).AddImage();
  UiObject("Text", win).Size(kWinButtonSize).AddText("Skip", 48.0f).Get<engine::Text>().raycastTarget = false;
  auto& winButton = win.AddButton().Get<engine::Button>();

  UiObject photo("Photo", canvasObject);
  photo.At(kPhotoAt).Size(kPhotoSize).AddImage(false);
  photo.Get<engine::Image>().sprite = {"PolaroidFrame", kPhotoSize, kPhotoSize / 2.0f};
  const float side = kPhotoSize.x - 2 * kPhotoMargin;
  UiObject image("PhotoImage", photo);
  // The picture is a square of 720 - 2 * 50 = 620 units. Its centre sits (820 - 620) / 2 - 50 = 50
  // above the card's centre, which leaves the 50 unit margin at the top and sides and 150 units
  // below, as on an instant photo.
  image.At({0.0f, (kPhotoSize.y - side) / 2 - kPhotoMargin}).Size({side, side});
  auto& raw = image.object().AddComponent<engine::RawImage>();
  raw.raycastTarget = false;

  auto& hintAt = GameObject::CreateChild("HandTutorialPosition", canvasObject);
  hintAt.transform().SetLocalPosition({data.hintPosition.x, data.hintPosition.y, 0.0f});

  auto& ui = canvasObject.AddComponent<UIController>();
  ui.slider = engine::Ref<engine::RectTransform>(slider.rect());
  ui.sliderFill = engine::Ref<engine::RectTransform>(fill.rect());
  ui.sliderFillMaxWidth = data.sliderFillMaxWidth;
  ui.photo = engine::Ref<engine::RectTransform>(photo.rect());
  ui.photoImage = engine::Ref<engine::RawImage>(raw);
  ui.handTutorialPosition = engine::Ref<engine::Transform>(hintAt.transform());
  // The click handler keeps a Ref and looks the controller up on each click, so a click after the
  // controller is gone does nothing.
  const engine::Ref<UIController> self(ui);
  winButton.onClick += [self] {
    if (UIController* controller = self.Get()) controller->WinGame();
  };
  return ui;
}

void BuildChalkOutlineScene() {
  auto data = LoadScene();
  // Thrown before the first object is created, so a failed load leaves no half-built scene behind.
  if (!data) throw std::invalid_argument(std::string("no scene data '") + ChalkOutlineSceneAsset + "'");
  auto& root = GameObject::Create("ChalkOutline");

  auto& lightObject = GameObject::CreateChild("RoomLight", root);
  lightObject.transform().SetPosition(data->lightPosition);
  auto& roomLight = lightObject.AddComponent<engine::Light>();
  roomLight.intensity = data->lightIntensity;

  auto& floor = GameObject::CreateChild("Floor", root);
  auto& line = floor.AddComponent<engine::PaintableTexture>();
  line.surface = engine::PaintSurface::Quad(data->floorSize);
  // The same number of texels runs along both sides, whatever the floor's shape, so on a floor
  // that is not square a texel covers different lengths in x and z.
  line.width = line.height = data->floorTexels;
  line.baseColor = engine::Color(0.35f, 0.33f, 0.3f);
  auto& floorBox = floor.AddComponent<engine::BoxCollider>();
  floorBox.size = {data->floorSize.x, kFloorThickness, data->floorSize.y};
  // Lowered by half its thickness so that the top face lies at height 0, level with the painted
  // quad.
  floorBox.center = {0.0f, -kFloorThickness / 2, 0.0f};
  floor.AddComponent<OutlineController>().outlineTexture = engine::Ref<engine::PaintableTexture>(line);

  auto& body = GameObject::CreateChild("Body", root);
  body.transform().SetPosition(data->bodyCenter);
  body.AddComponent<engine::BoxCollider>().size = data->bodySize;
  Drawn(body, "Corpse", data->bodySize);

  auto& view = GameObject::CreateChild("RoomCamera", root);
  view.transform().SetPosition(data->camera);
  view.AddComponent<engine::VirtualCamera>().lookAt = engine::Ref<engine::Transform>(body.transform());

  auto& path = GameObject::CreateChild("OutlinePath", root);
  auto& spline = path.AddComponent<engine::Spline>();
  spline.points = data->outline;
  // Raises the spline's own points; the loaded outline keeps its floor heights.
  for (auto& point : spline.points) point.y += kChalkHeight;

  auto& chalkObject = GameObject::CreateChild("Chalk", root);
  auto& follower = chalkObject.AddComponent<engine::SplineFollower>();
  follower.spline = engine::Ref<engine::Spline>(spline);
  // Following is on from the start, but at speed 0 the chalk waits at its place until
  // ChalkController writes a speed.
  follower.follow = true;
  follower.followSpeed = 0.0f;
  auto& painter = chalkObject.AddComponent<engine::DecalPainter>();
  painter.target = engine::Ref<engine::PaintableTexture>(line);
  painter.radius = data->strokeRadius;
  painter.paintEveryFrame = true;
  // Twice the riding height, so the ray passes the floor: from 0.05 above it reaches 0.05 below.
  painter.rayLength = 2 * kChalkHeight;
  // The holder stays for the whole level while the model under it is swapped. The handler gets the
  // holder, to parent new models and to shrink the chalk at the end, and finds the first model
  // through ChalkController.
  auto& holder = GameObject::CreateChild("ChalkHolder", chalkObject);
  auto& visual = GameObject::CreateChild("Visual", holder);
  BuildChalkModel(visual, kChalkModels[0]);
  auto& chalk = chalkObject.AddComponent<ChalkController>();
  chalk.follower = engine::Ref<engine::SplineFollower>(follower);
  chalk.visual = engine::Ref<engine::Transform>(visual.transform());
  chalk.chalkMoveSpeed = data->chalkMoveSpeed;

  auto& photoCameraObject = GameObject::CreateChild("PhotoCamera", root);
  photoCameraObject.transform().SetPosition(data->photoCamera);
  photoCameraObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto& photoCamera = photoCameraObject.AddComponent<engine::Camera>();
  // Built switched off and handed to Photo below, so it does not draw alongside the room's view.
  photoCamera.SetEnabled(false);

  auto& fog = GameObject::CreateChild("LocalFog", root);
  fog.AddComponent<LocalFogManager>([&](LocalFogManager& f) {
    f.fogStart = data->fogStart;
    f.fogEnd = data->fogEnd;
    f.localFogEnabled = data->localFogEnabled;
  });

  UIController& ui = BuildScreen(root, *data);
  auto& photo = ui.gameObject().AddComponent<Photo>();
  photo.uIController = engine::Ref<UIController>(ui);
  photo.photoCamera = engine::Ref<engine::Camera>(photoCamera);
  photo.width = data->photoWidth;
  photo.height = data->photoHeight;
  ui.photoController = engine::Ref<Photo>(photo);

  auto& input = root.AddComponent<ChalkTouchInput>();
  input.chalk = engine::Ref<ChalkController>(chalk);
  input.uiController = engine::Ref<UIController>(ui);

  auto& handler = root.AddComponent<ChalkOutlineMiniGameHandler>();
  handler.uIController = engine::Ref<UIController>(ui);
  handler.chalk = engine::Ref<engine::Transform>(holder.transform());
  handler.chalkController = engine::Ref<ChalkController>(chalk);
  handler.texture = engine::Ref<engine::PaintableTexture>(line);
  handler.gameStartDelay = data->gameStartDelay;
  handler.light = engine::Ref<engine::Light>(roomLight);
  handler.lightCloseDuration = data->lightCloseDuration;
  // Closes the circle between the two: the handler drives the controller's screen, and the
  // controller needs the handler to pass a win on.
  ui.handler = engine::Ref<LevelSystem::SceneLevelHandlerBase>(handler);
}

}  // namespace

std::shared_ptr<ChalkSceneData> LoadScene() { return engine::Resources::Load<ChalkSceneData>(ChalkOutlineSceneAsset); }

void RegisterChalkOutlineContent() {
  engine::SceneManager::AddScene(ChalkOutlineScenePath, [](engine::Scene) { BuildChalkOutlineScene(); });
  for (const char* variant : kChalkModels) {
    // The builder runs later, after this loop has ended, so it captures its own copy of the name.
    const std::string name = variant;
    engine::PrefabRegistry::Register(std::string(ChalkOutlineChalkPrefix) + name,
                                     [name](GameObject& root) { BuildChalkModel(root, name); });
  }
}

LevelSystem::MiniGame Registration() {
  // These texts must match what the handler reports, subject first: changing the wording or the
  // number of steps there means changing it here. The winning run expects all four before the
  // photo.
  const std::vector<std::string> quarters{"outline drawn 25%", "outline drawn 50%", "outline drawn 75%",
                                          "outline drawn 100%"};
  std::vector<std::string> won = quarters;
  won.push_back("photo shown");
  return LevelSystem::RegisterMiniGame<ChalkOutlineMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = ChalkOutlineLevelAsset,
      .registerContent = RegisterChalkOutlineContent,
      .shopSets = {ChalkOutlineShopSet},
      .checkLevel = CheckChalkOutlineLevel,
      .scripts = {{.file = "ChalkOutlineWin.touch", .result = "won", .reports = std::move(won)},
                  {.file = "ChalkOutlineUnfinished.touch", .result = "unfinished", .reports = {"outline drawn 25%"}}},
  });
}

}  // namespace Corvane::MiniGames::ChalkOutline
