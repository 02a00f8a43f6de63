// The autopsy report level: its scene (the handler; the framed area over where the body lies, the
// photo camera; the level canvas with the view finder, the frames it snaps to, what its trigger
// meets, the two buttons and the flash; the report desk with the report file, its signature and
// the polaroid; the gameplay and report cameras) and the body templates, built from the authored
// layout and timings.
#include "minigames/AutopsyReport/AutopsyReportContent.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/painting/Painting.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragTranslate.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiObject.h"
#include "minigames/AutopsyReport/AutopsyReportMiniGame.h"
#include "minigames/AutopsyReport/AutopsyReportMiniGameHandler.h"
#include "minigames/AutopsyReport/AutopsyReportUIHandler.h"
#include "minigames/AutopsyReport/SignArea.h"
#include "minigames/AutopsyReport/TakePhoto.h"
#include "minigames/AutopsyReport/ViewFinder.h"

namespace Corvane::MiniGames::AutopsyReport {

namespace {

using engine::GameObject;
using engine::UiObject;

// Canvas units. BuildViewFinder pulls each corner picture in by half of this, so a change here
// keeps the corners flush with the frame's edge.
constexpr glm::vec2 kCornerSize{60.0f, 60.0f};
constexpr glm::vec2 kPhotoButtonSize{220.0f, 220.0f};
constexpr glm::vec2 kDoneButtonSize{240.0f, 140.0f};
// Each entry is used twice: as the end of a body template's name and as the end of its corpse
// material's name. A new look therefore needs a material of that name too.
constexpr const char* kBodyLooks[] = {"Male", "Female"};
// The flash over the screen when the photo comes up: a quick grow and back.
constexpr float kFlashSeconds = 0.15f;
// The spotlight makes a single pass of this length and stays where it ends, unlike the flash.
constexpr float kSpotLightSeconds = 0.6f;

// Makes a new Material from the name on each call, so two objects drawn with the same name do not
// share one instance. The bounds are in the object's own space, which is why callers centre them
// on zero.
engine::MeshRenderer& Drawn(GameObject& object, const std::string& material, const engine::Bounds& bounds) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.localBounds = bounds;
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  return renderer;
}

// The authored centre goes into the local position, so the drawn bounds and the collider both sit
// around the object's origin and cover the same volume. The centre is thus relative to the parent,
// not to the world.
engine::BoxCollider& Box(GameObject& object, const ReportBox& box, const std::string& material) {
  object.transform().SetLocalPosition(box.center);
  Drawn(object, material, engine::Bounds{glm::vec3(0.0f), box.size});
  auto& collider = object.AddComponent<engine::BoxCollider>();
  collider.size = box.size;
  return collider;
}

// The sprite's pivot is its middle, so a picture is placed by its centre. Pass raycastTarget as
// true only for pictures that must catch touches; decoration with it set would block what lies
// below.
engine::Image& Picture(UiObject& object, const std::string& sprite, glm::vec2 size, bool raycastTarget) {
  object.AddImage(raycastTarget);
  auto& image = object.Get<engine::Image>();
  image.sprite = {sprite, size, {0.5f, 0.5f}};
  return image;
}

// A frame on the canvas whose collider stands out of the screen plane by its depth.
engine::BoxCollider& FrameCollider(GameObject& object, glm::vec3 size, bool trigger) {
  auto& collider = object.AddComponent<engine::BoxCollider>();
  collider.size = size;
  collider.isTrigger = trigger;
  return collider;
}

// Builds the draggable frame as one object that carries the picture, trigger, body, drag and
// ViewFinder, with the outline and corners as children so they travel with it. The view plane and
// the required frames are left empty here; the scene builder fills them in afterwards.
ViewFinder& BuildViewFinder(GameObject& canvas, const ReportLayout& layout) {
  UiObject frame("ViewFinder", canvas);
  frame.Size(layout.frame.size).At(layout.frame.at);
  auto& area = Picture(frame, "ViewFinderArea", layout.frame.size, true);
  // Nearly clear, so the body shows through, while the picture still covers the whole frame and
  // gives the drag something to catch.
  area.color = engine::Color(1.0f, 1.0f, 1.0f, 0.15f);
  UiObject outlineObject("Outline", frame);
  outlineObject.Size(layout.frame.size);
  engine::Image& outline = Picture(outlineObject, "ViewFinderOutline", layout.frame.size, false);
  auto& finder = frame.object().AddComponent<ViewFinder>();
  // Distance from the frame's centre to a corner picture's centre. For a frame 400 wide it is (400
  // - 60) / 2 = 170, so the picture spans 140 to 200 and ends exactly on the frame's edge.
  const glm::vec2 half = (layout.frame.size - kCornerSize) / 2.0f;
  const glm::vec2 cornerAt[] = {{-half.x, half.y}, {half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
  for (int i = 0; i < 4; ++i) {
    UiObject corner("Corner" + std::to_string(i), frame);
    corner.Size(kCornerSize).At(cornerAt[i]);
    finder.corners.emplace_back(Picture(corner, "ViewFinderCorner", kCornerSize, false));
  }
  finder.outline = engine::Ref<engine::Image>(outline);
  // The trigger has its own authored size, so how early the frame meets its target can be tuned
  // without changing how large it looks.
  finder.boxCollider = engine::Ref<engine::BoxCollider>(FrameCollider(frame, layout.frame.trigger, true));
  // The frame moves its trigger as it is dragged.
  frame.object().AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& drag = frame.object().AddComponent<engine::DragTranslate>();
  // Dragging starts switched off. The finder gets the component as a plain Behaviour, which is
  // enough to turn it on and off.
  drag.SetEnabled(false);
  finder.dragTranslate = engine::Ref<engine::Behaviour>(drag);
  return finder;
}

// The name serves both as the object's name and as its sprite's, so renaming a button also changes
// its picture. An empty label makes a button with no text child.
engine::Button& ButtonAt(const std::string& name, GameObject& canvas, glm::vec2 at, glm::vec2 size,
                         const std::string& label) {
  UiObject button(name, canvas);
  button.Size(size).At(at);
  Picture(button, name, size, true);
  if (!label.empty()) {
    // The label covers the whole button, so it must not catch touches itself; they have to land on
    // the button's picture.
    UiObject("Label", button).Size(size).AddText(label).Get<engine::Text>().raycastTarget = false;
  }
  return button.AddButton().Get<engine::Button>();
}

// Prepares a tween that waits to be played, since autoPlay is off. Because it is a yoyo, the loop
// count decides where it ends: one loop stops at `to`, two loops go there and come back to the
// start.
engine::TweenAnimation& Animation(GameObject& object, engine::TweenAnimation::Kind kind, glm::vec3 to, float seconds,
                                  int loops) {
  auto& animation = object.AddComponent<engine::TweenAnimation>();
  animation.kind = kind;
  animation.to = to;
  animation.duration = seconds;
  animation.loops = loops;
  animation.loopType = engine::LoopType::Yoyo;
  animation.ease = engine::Ease::Linear;
  animation.autoPlay = false;
  return animation;
}

// Builds the signature strip as a child of the report file, so it moves when the file slides in.
// It has two paintable layers of equal size, the signature and its background, plus a brush that
// paints on the first and a counter that measures it.
SignArea& BuildSignArea(GameObject& file, const ReportLayout& layout) {
  const ReportSignArea& authored = layout.signArea;
  auto& object = GameObject::CreateChild("SignArea", file);
  object.transform().SetLocalPosition(authored.offset);
  // The strip lies flat: the authored size is x by z, so its y goes into the z slot and the
  // thickness is only nominal.
  auto& renderer = Drawn(object, "ReportPaper", engine::Bounds{glm::vec3(0.0f), {authored.size.x, 0.001f, authored.size.y}});
  // Replaces the single material set by Drawn with two, the paper in slot 0 and the guide in slot
  // 1. Code that addresses a slot by index relies on this order.
  renderer.SetMaterials({std::make_shared<engine::Material>("ReportPaper"), std::make_shared<engine::Material>("SignGuide")});
  // A thin collider is enough for finger rays to hit. ManageHaptic in the handler looks for the
  // SignArea on the object that owns this collider, so both must stay on the same object.
  object.AddComponent<engine::BoxCollider>().size = {authored.size.x, 0.002f, authored.size.y};
  // Fractions are cut off by the cast, so the texel counts should be authored as whole numbers.
  // The layout's defaults give 64 by 20.
  const int width = static_cast<int>(authored.texels.x);
  const int height = static_cast<int>(authored.texels.y);
  auto& sign = object.AddComponent<engine::PaintableTexture>();
  sign.surface = engine::PaintSurface::Quad(authored.size);
  sign.width = width;
  sign.height = height;
  auto& backgroundObject = GameObject::CreateChild("SignBackground", object);
  auto& background = backgroundObject.AddComponent<engine::PaintableTexture>();
  // Same surface and texel counts as the signature layer, so one spot on the paper falls on the
  // same texel in both.
  background.surface = engine::PaintSurface::Quad(authored.size);
  background.width = width;
  background.height = height;
  auto& counter = object.AddComponent<engine::ChangeCounter>();
  // The counter watches the signature layer only, so colouring the background does not count as
  // signing.
  counter.texture = engine::Ref<engine::PaintableTexture>(sign);
  auto& brush = GameObject::CreateChild("SignBrush", object);
  auto& painter = brush.AddComponent<engine::DecalPainter>();
  painter.target = engine::Ref<engine::PaintableTexture>(sign);
  painter.radius = layout.brushRadius;
  // The brush is an object of its own and the area holds that object, so signing can be switched
  // off while the strip stays visible.
  brush.AddComponent<SignBrush>().painter = engine::Ref<engine::DecalPainter>(painter);
  auto& guide = GameObject::CreateChild("SignGuide", object);
  auto& guideImage = guide.AddComponent<engine::Image>();
  guideImage.raycastTarget = false;

  auto& area = object.AddComponent<SignArea>();
  area.signTexture = engine::Ref<engine::PaintableTexture>(sign);
  area.backgroundTexture = engine::Ref<engine::PaintableTexture>(background);
  area.changeCounter = engine::Ref<engine::ChangeCounter>(counter);
  area.bgTextureColor = ToColor(layout.bgTextureColor);
  area.signBrush = engine::Ref<GameObject>(brush);
  area.desiredRatio = layout.desiredRatio;
  area.signImageHolder = engine::Ref<engine::Image>(guideImage);
  return area;
}

// Builds the parts first and the two handlers last, because the handlers are given references to
// parts that must already exist. Both assets are loaded before the first object is made, so a
// missing one throws without leaving half a scene behind.
void BuildAutopsyReportScene() {
  auto layout = LoadLayout();
  if (!layout) throw std::invalid_argument(std::string("no layout '") + AutopsyReportLayoutAsset + "'");
  auto timings = LoadTimings();
  if (!timings) throw std::invalid_argument(std::string("no timings '") + AutopsyReportTimingsAsset + "'");
  auto& root = GameObject::Create("AutopsyReport");

  auto& plane = GameObject::CreateChild("ViewPlane", root);
  plane.transform().SetPosition(layout->viewPlane.center);
  plane.AddComponent<engine::BoxCollider>().size = layout->viewPlane.size;
  // Marks the collider that finger rays look for while framing. The plane has to lie over the
  // body, because the table and the body have colliders too and the haptic check looks at a single
  // hit.
  plane.AddComponent<ViewPlane>();

  auto& gameplayObject = GameObject::CreateChild("GameplayCamera", root);
  // Only the angles come from the layout. The position and field of view belong to the level and
  // are set by the handler's CameraMove.
  gameplayObject.transform().SetEulerAngles(layout->gameplayCameraEuler);
  auto& gameplay = gameplayObject.AddComponent<engine::VirtualCamera>();
  gameplay.SetEnabled(false);
  auto& reportObject = GameObject::CreateChild("ReportCamera", root);
  reportObject.transform().SetPosition(layout->reportCamera);
  reportObject.transform().SetEulerAngles(layout->reportCameraEuler);
  auto& report = reportObject.AddComponent<engine::VirtualCamera>();
  // Here the whole object is inactive, whereas the gameplay camera has only its component
  // disabled. The handler's EnableReportCamera activates the object, so the two must keep
  // matching.
  reportObject.SetActive(false);

  auto& photoObject = GameObject::CreateChild("PhotoCamera", root);
  photoObject.transform().SetEulerAngles(layout->photoCameraEuler);
  auto& photoCamera = photoObject.AddComponent<engine::Camera>();
  // Disabled, so that it does not draw to the screen beside the main camera.
  photoCamera.SetEnabled(false);
  auto& photo = photoObject.AddComponent<TakePhoto>();
  photo.width = static_cast<int>(layout->photoSize.x);
  photo.height = static_cast<int>(layout->photoSize.y);

  // The report desk, off to the side of the table.
  auto& file = GameObject::CreateChild("ReportFile", root);
  file.transform().SetPosition(layout->reportFile.center);
  // The file is drawn but has no collider, so a finger ray reaches the signature strip and is not
  // stopped by the paper around it.
  Drawn(file, "ReportFile", engine::Bounds{glm::vec3(0.0f), layout->reportFile.size});
  SignArea& signArea = BuildSignArea(file, *layout);
  auto& place = GameObject::CreateChild("PhotoPlace", root);
  place.transform().SetPosition(layout->photoPlace);
  auto& card = GameObject::CreateChild("Polaroid", root);
  card.transform().SetPosition(layout->polaroid.center);
  // Zero scale keeps the polaroid out of sight while its object stays active. The UI handler
  // receives this transform below.
  card.transform().SetLocalScale(glm::vec3(0.0f));
  Drawn(card, "Polaroid", engine::Bounds{glm::vec3(0.0f), layout->polaroid.size});
  auto& picture = card.AddComponent<engine::RawImage>();
  picture.raycastTarget = false;
  auto& spot = GameObject::CreateChild("SpotLight", root);
  spot.transform().SetPosition(layout->spotLight);
  spot.AddComponent<engine::Light>().type = engine::LightType::Spot;
  // The authored move is relative but the tween wants an end point, so the start is added: a light
  // at (1, 3, 0) with a move of (0.5, 0, 0) ends at (1.5, 3, 0). Using a world position as a local
  // target works because the root is left at the origin.
  auto& spotAnimation = Animation(spot, engine::TweenAnimation::Kind::LocalMove, layout->spotLight + layout->spotLightTo,
                                  kSpotLightSeconds, 1);

  auto& canvasObject = GameObject::CreateChild("AutopsyReportCanvas", root);
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kAutopsyReportCanvasOrder;
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  ViewFinder& finder = BuildViewFinder(canvasObject, *layout);
  finder.viewPlane = engine::Ref<GameObject>(plane);
  // The order carries meaning: entry 0 is the male frame and entry 1 the female, as the level's
  // isMale setting expects. Further entries are named by index, so the third is "RequiredFrame2".
  for (std::size_t i = 0; i < layout->requiredFrames.size(); ++i) {
    UiObject required(i == 0 ? "RequiredFrameMale" : (i == 1 ? "RequiredFrameFemale" : "RequiredFrame" + std::to_string(i)),
                      canvasObject);
    // These are bare rectangles without pictures. They take the view finder's own size, so only
    // their positions need authoring.
    required.Size(layout->frame.size).At(layout->requiredFrames[i]);
    finder.requiredRectList.emplace_back(required.rect());
  }
  UiObject target("FrameTarget", canvasObject);
  target.Size(layout->frameTarget.size).At(layout->frameTarget.at);
  // A solid collider, not a trigger: it is the fixed partner that the view finder's moving trigger
  // meets.
  FrameCollider(target, layout->frameTarget.trigger, false);
  // Hides the frame together with its outline and corners, which are its children.
  finder.gameObject().SetActive(false);

  engine::Button& photoButton = ButtonAt("PhotoButton", canvasObject, layout->photoButton, kPhotoButtonSize, "");
  engine::Button& doneButton = ButtonAt("DoneButton", canvasObject, layout->doneButton, kDoneButtonSize, "Done");
  UiObject flash("Flash", canvasObject);
  flash.Size({1080.0f, 1920.0f});
  // Covers the canvas and is created after the buttons, so it must let touches through for them to
  // keep working.
  Picture(flash, "Flash", {1080.0f, 1920.0f}, false);
  flash.object().transform().SetLocalScale(glm::vec3(0.0f));
  // Two yoyo loops take the scale from 0 to 1 and back to 0, so the flash hides itself again.
  auto& flashAnimation = Animation(flash, engine::TweenAnimation::Kind::Scale, glm::vec3(1.0f), kFlashSeconds, 2);

  auto& ui = root.AddComponent<AutopsyReportUIHandler>();
  ui.scriptable = *timings;
  ui.signArea = engine::Ref<SignArea>(signArea);
  ui.polaroid = engine::Ref<engine::Transform>(card.transform());
  ui.corpsePhoto = engine::Ref<engine::RawImage>(picture);
  ui.enablePhotoButton = engine::Ref<engine::Button>(photoButton);
  ui.doneSigningButton = engine::Ref<engine::Button>(doneButton);
  // Both button sprites share one size and pivot, so swapping them does not shift the picture. The
  // enabled one is the sprite the button was built with.
  ui.disablePhotoSprite = {"PhotoButtonGrey", kPhotoButtonSize, {0.5f, 0.5f}};
  ui.enablePhotoSprite = {"PhotoButton", kPhotoButtonSize, {0.5f, 0.5f}};
  ui.fadeAnimation = engine::Ref<engine::TweenAnimation>(flashAnimation);
  ui.spotLightAnimation = engine::Ref<engine::TweenAnimation>(spotAnimation);
  ui.reportFile = engine::Ref<GameObject>(file);
  ui.viewFinder = engine::Ref<ViewFinder>(finder);
  ui.photoPlace = engine::Ref<engine::Transform>(place.transform());
  // The photo camera was built before the UI handler existed, so this link can only be made here.
  photo.uiHandler = engine::Ref<AutopsyReportUIHandler>(ui);

  auto& handler = root.AddComponent<AutopsyReportMiniGameHandler>();
  handler.signArea = engine::Ref<SignArea>(signArea);
  handler.uiHandler = engine::Ref<AutopsyReportUIHandler>(ui);
  handler.photoCamera = engine::Ref<TakePhoto>(photo);
  handler.reportCamera = engine::Ref<engine::VirtualCamera>(report);
  handler.gameplayCamera = engine::Ref<engine::VirtualCamera>(gameplay);
  // The buttons hold a Ref and test it before calling, so a click that arrives after the handler
  // has gone does nothing.
  const engine::Ref<AutopsyReportMiniGameHandler> level(handler);
  photoButton.onClick += [level] {
    if (level) level->GetPhoto();
  };
  doneButton.onClick += [level] {
    if (level) level->CompleteGame();
  };
}

}  // namespace

std::shared_ptr<ReportLayout> LoadLayout() { return engine::Resources::Load<ReportLayout>(AutopsyReportLayoutAsset); }

std::shared_ptr<AutopsyUIHandlerScriptable> LoadTimings() {
  return engine::Resources::Load<AutopsyUIHandlerScriptable>(AutopsyReportTimingsAsset);
}

// The look only selects the corpse material, "Male" giving "CorpseMale"; the table and both boxes
// are the same for every body.
void BuildBody(GameObject& root, const ReportLayout& layout, const std::string& look) {
  Box(GameObject::CreateChild("Table", root), layout.table, "MorgueTable");
  Box(GameObject::CreateChild("Body", root), layout.body, "Corpse" + look);
}

// The scene is registered even when the layout is missing, and building it then throws with the
// asset's name. The body templates need the layout at once, so without it none are registered.
void RegisterAutopsyReportContent() {
  engine::SceneManager::AddScene(AutopsyReportScenePath, [](engine::Scene) { BuildAutopsyReportScene(); });
  auto layout = LoadLayout();
  if (!layout) return;
  for (const char* look : kBodyLooks) {
    const std::string name = look;
    // The captured shared pointer keeps the layout alive for as long as the template is
    // registered. A level's `character` must equal the full key, for example
    // "AutopsyReport/Body/Male".
    engine::PrefabRegistry::Register(std::string(AutopsyReportBodyPrefix) + name,
                                     [layout, name](GameObject& root) { BuildBody(root, *layout, name); });
  }
}

LevelSystem::MiniGame Registration() {
  // The expected reports repeat the word pairs the handler passes to Report, such as "frame" and
  // "snapped". Changing a pair there means changing it here. The unfinished script differs from
  // the winning one by stopping before the signature.
  return LevelSystem::RegisterMiniGame<AutopsyReportMiniGame>({
      .name = kMiniGameName,
      .defaultLevel = AutopsyReportLevelAsset,
      .registerContent = RegisterAutopsyReportContent,
      .shopSets = {},
      .checkLevel = CheckAutopsyReportLevel,
      .scripts = {{.file = "AutopsyReportWin.touch",
                   .result = "won",
                   .reports = {"frame snapped", "photo taken", "report signed"}},
                  {.file = "AutopsyReportUnfinished.touch",
                   .result = "unfinished",
                   .reports = {"frame snapped", "photo taken"}}},
  });
}

}  // namespace Corvane::MiniGames::AutopsyReport
