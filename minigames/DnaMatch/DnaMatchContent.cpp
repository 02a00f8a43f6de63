// The DNA level: its registration, its scene (the handler, the finger selector, the cameras, the
// lab room, the spawn points and the scanner screen) and the fragment and slot templates.
#include "minigames/DnaMatch/DnaMatchContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/input/WorldDrag.h"
#include "engine/input/SelectByFinger.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiRaycaster.h"
#include "minigames/DnaMatch/DnaMatchDna.h"
#include "minigames/DnaMatch/DnaMatchMiniGameHandler.h"
#include "minigames/DnaMatch/DnaMatchUIHandler.h"

namespace Corvane::MiniGames::DnaMatch {

namespace {

using engine::GameObject;
using engine::UiObject;

constexpr int kCanvasOrder = 8;
constexpr glm::vec3 kGameplayCameraAt{0.0f, 0.0f, -10.0f};
constexpr glm::vec3 kMicroscopeCameraAt{0.0f, 0.0f, -4.0f};
constexpr glm::vec3 kStackCameraAt{0.0f, 1.4f, -8.0f};
// Above the game scene's own camera; the close-ups above the bench's view.
constexpr int kGameplayCameraPriority = 20;
constexpr int kCloseCameraPriority = 30;
constexpr glm::vec3 kLabAt{0.0f, 0.0f, 3.0f};
constexpr glm::vec3 kLabSize{8.0f, 8.0f, 0.5f};
constexpr glm::vec3 kFragmentSize{1.2f, 0.6f, 0.6f};
// Larger than a fragment on every axis: 0.1 to spare on each side in x, and 0.2 in y and z.
constexpr glm::vec3 kSlotSize{1.4f, 1.0f, 1.0f};
constexpr float kGhostAlpha = 0.4f;
constexpr glm::vec3 kSpinTo{0.0f, 45.0f, 0.0f};
constexpr float kSpinSeconds = 1.0f;
// One colour for each pair. BuildFragment and BuildSlot index this with the pair's number and no
// range check, so it needs at least kDnaMatchPairs entries.
const engine::Color kPairColors[] = {{0.85f, 0.3f, 0.3f}, {0.3f, 0.7f, 0.35f}, {0.3f, 0.45f, 0.9f}};
constexpr engine::Color kSlotColor{0.75f, 0.78f, 0.82f};
constexpr engine::Color kFadeColor{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec2 kScannerAt{0.0f, 150.0f};
constexpr glm::vec2 kScannerSize{300.0f, 300.0f};
// The inner ring is 40 smaller than the scanner, so 20 of the outer ring shows all round it.
constexpr glm::vec2 kRingSize{260.0f, 260.0f};
constexpr glm::vec3 kRingSpin{0.0f, 0.0f, 90.0f};
constexpr float kRingSeconds = 0.75f;
constexpr glm::vec2 kGaugeAt{0.0f, -650.0f};
constexpr glm::vec2 kGaugeSize{700.0f, 60.0f};
constexpr glm::vec2 kFirstArrowAt{-270.0f, -750.0f};
constexpr float kArrowSpacing = 180.0f;
constexpr glm::vec2 kArrowSize{80.0f, 80.0f};
constexpr glm::vec2 kScanTextAt{0.0f, 700.0f};
// Above the gauge, clear of the result menu's title.
constexpr glm::vec2 kMatchTextAt{0.0f, -540.0f};
constexpr glm::vec2 kTextSize{800.0f, 100.0f};
constexpr float kTextFontSize = 56.0f;
constexpr engine::Color kDefaultColor{0.6f, 0.65f, 0.7f};
constexpr engine::Color kCompleteColor{0.25f, 0.85f, 0.4f};
constexpr engine::Color kFrameColor{0.95f, 0.95f, 0.97f};

// Gives an object a renderer with a material of its own, so tinting one object leaves the others
// alone. The size sets only the bounds, centred on the object's origin. The renderer is returned
// for callers that have more to set, as BuildSlot does for its ghost.
engine::MeshRenderer& Drawn(GameObject& object, const std::string& material, glm::vec3 size, engine::Color color) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.localBounds = engine::Bounds{glm::vec3(0.0f), size};
  auto shared = std::make_shared<engine::Material>(material);
  shared->SetColor(color);
  renderer.SetSharedMaterial(std::move(shared));
  return renderer;
}

// The position is in world space and set after parenting, so it holds wherever the root stands.
// The caller sets the priority.
engine::VirtualCamera& Camera(const std::string& name, GameObject& root, glm::vec3 at) {
  auto& object = GameObject::CreateChild(name, root);
  object.transform().SetPosition(at);
  return object.AddComponent<engine::VirtualCamera>();
}

// Builds a fragment template, with index counted from 0. The collider, body and dragging sit on
// the root and the drawn part on a child, so the look can be moved or turned without its collider.
void BuildFragment(GameObject& root, int index) {
  root.AddComponent<engine::BoxCollider>().size = kFragmentSize;
  // Kinematic, so gravity and collisions do not move the fragment while it is dragged, yet it
  // still has the body that trigger contacts with the slots need.
  root.AddComponent<engine::Rigidbody>().SetKinematic(true);
  root.AddComponent<engine::SelectableObject>();
  root.AddComponent<engine::WorldDrag>().plane = engine::DragPlane::FacingCamera;
  auto& visible = GameObject::CreateChild("Visible", root);
  Drawn(visible, "DnaFragment" + std::to_string(index + 1), kFragmentSize, kPairColors[index]);
  root.AddComponent<PlayableDna>().child = engine::Ref<engine::Transform>(visible.transform());
}

// Builds the slot for the fragment of the same index: a trigger box, a ghost of that fragment, the
// two points and a spin that waits to be started.
void BuildSlot(GameObject& root, int index) {
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.size = kSlotSize;
  box.isTrigger = true;
  Drawn(root, "DnaSlot", kSlotSize, kSlotColor);
  auto& ghost = GameObject::CreateChild("Ghost", root);
  // The ghost takes its fragment's colour and size, made see-through, so the slot shows which
  // fragment belongs in it.
  engine::Color ghostColor = kPairColors[index];
  ghostColor.a = kGhostAlpha;
  // Drawn sets the material's main colour; the same colour is then also stored under the property
  // StaticDna names for its ghost.
  Drawn(ghost, "DnaGhost" + std::to_string(index + 1), kFragmentSize, ghostColor)
      .sharedMaterial()
      ->SetColor(StaticDna::kGhostColor, ghostColor);
  // The snap point stays at the slot's own origin; only the bottom point is given an offset, local
  // to the slot.
  auto& snap = GameObject::CreateChild("Snap", root);
  auto& bottom = GameObject::CreateChild("Bottom", root);
  bottom.transform().SetLocalPosition(kDnaMatchBottom);
  auto& spin = root.AddComponent<engine::TweenAnimation>();
  spin.kind = engine::TweenAnimation::Kind::LocalRotate;
  spin.to = kSpinTo;
  spin.duration = kSpinSeconds;
  // Repeats without end, swinging to 45 degrees about y and back, one second each way.
  spin.loops = -1;
  spin.loopType = engine::LoopType::Yoyo;
  spin.autoPlay = false;
  auto& slot = root.AddComponent<StaticDna>();
  slot.rotateAnim = engine::Ref<engine::TweenAnimation>(spin);
  slot.transparent = engine::Ref<GameObject>(ghost);
  slot.snapTransform = engine::Ref<engine::Transform>(snap.transform());
  slot.bottomTransform = engine::Ref<engine::Transform>(bottom.transform());
}

// The name serves both the object and its sprite, so renaming a picture here also changes the
// sprite it asks for.
engine::Image& Picture(const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                       engine::Color color) {
  UiObject object = UiObject(name, parent).At(at).Size(size).AddImage(false);
  auto& image = object.Get<engine::Image>();
  image.sprite = {name, size, {0.5f, 0.5f}};
  image.color = color;
  return image;
}

engine::Text& Label(const std::string& name, GameObject& parent, glm::vec2 at, const std::string& text) {
  auto& label = UiObject(name, parent).At(at).Size(kTextSize).AddText(text, kTextFontSize).Get<engine::Text>();
  // Text must not catch touches meant for what lies behind it.
  label.raycastTarget = false;
  return label;
}

// Gives a ring its endless swing. The direction is 1 or -1 and flips the sign of the turn, so the
// outer ring goes to 90 degrees while the inner goes to -90 and the two move against each other.
// Neither plays until it is told to.
engine::TweenAnimation& Ring(engine::Image& ring, float direction) {
  auto& spin = ring.gameObject().AddComponent<engine::TweenAnimation>();
  spin.kind = engine::TweenAnimation::Kind::LocalRotate;
  spin.to = kRingSpin * direction;
  spin.duration = kRingSeconds;
  spin.loops = -1;
  spin.loopType = engine::LoopType::Yoyo;
  spin.autoPlay = false;
  return spin;
}

// Builds the scanner screen and fills in the DnaMatchUIHandler that drives it. That component sits
// on the scene's root, not on the canvas, and is returned so that the level's handler can be given
// it.
DnaMatchUIHandler& BuildScreen(GameObject& root) {
  const UiObject canvas("DnaMatchCanvas", root);
  canvas.object().AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  canvas.object().AddComponent<engine::GraphicRaycaster>();
  auto& ui = root.AddComponent<DnaMatchUIHandler>();

  UiObject scanner = UiObject("Scanner", canvas).At(kScannerAt).Size(kScannerSize);
  // At zero scale the scanner is there but cannot be seen until something scales it up; the match
  // text below starts the same way.
  scanner.transform().SetLocalScale(glm::vec3(0.0f));
  engine::Image& outer = Picture("OuterRing", scanner, {}, kScannerSize, kDefaultColor);
  engine::Image& inner = Picture("InnerRing", scanner, {}, kRingSize, kDefaultColor);
  engine::Image& frame = Picture("Frame", scanner, {}, kScannerSize, kFrameColor);
  frame.gameObject().AddComponent<ScanFade>();
  ui.scanner = engine::Ref<engine::RectTransform>(scanner.rect());
  ui.outerTween = engine::Ref<engine::TweenAnimation>(Ring(outer, 1.0f));
  ui.innerTween = engine::Ref<engine::TweenAnimation>(Ring(inner, -1.0f));

  engine::Image& gauge = Picture("Gauge", canvas, kGaugeAt, kGaugeSize, kDefaultColor);
  // The gauge starts empty.
  gauge.fillAmount = 0.0f;
  ui.fillerImage = engine::Ref<engine::Image>(gauge);
  for (int i = 0; i < DnaMatchUIHandler::kArrowCount; ++i) {
    // Arrows run to the right from the first: x is -270, -90, 90 and so on. Each is 80 wide, which
    // leaves a gap of 100.
    const glm::vec2 at = kFirstArrowAt + glm::vec2(kArrowSpacing * static_cast<float>(i), 0.0f);
    ui.arrows.emplace_back(Picture("Arrow" + std::to_string(i + 1), canvas, at, kArrowSize, kDefaultColor));
  }
  ui.scanText = engine::Ref<engine::Text>(Label("ScanText", canvas, kScanTextAt, ""));
  engine::Text& matched = Label("DnaMatchedText", canvas, kMatchTextAt, "DNA matched");
  matched.transform().SetLocalScale(glm::vec3(0.0f));
  ui.dnaMatchedText = engine::Ref<engine::Text>(matched);

  // Anchored to the canvas's corners with no size added, so it covers the whole canvas whatever
  // its shape. Its colour starts with alpha 0, so nothing is darkened yet.
  UiObject fade = UiObject("FadeImage", canvas).Anchors({0.0f, 0.0f}, {1.0f, 1.0f}).Size({0.0f, 0.0f}).AddImage(false);
  fade.Get<engine::Image>().color = kFadeColor;
  ui.fadeImage = engine::Ref<engine::Image>(fade.Get<engine::Image>());
  // The first and last keys are the default and complete colours set below, so the gauge's ends
  // match the parts that use those colours directly. Change them together.
  ui.blendableFillerColor.keys = {{0.0f, kDefaultColor}, {0.5f, {0.95f, 0.8f, 0.3f}}, {1.0f, kCompleteColor}};
  ui.defaultColor = kDefaultColor;
  ui.completeColor = kCompleteColor;
  return ui;
}

// Builds the whole scene under one root: cameras, room, spawn points and screen first, then the
// handler, which is given references to them.
void BuildDnaMatchScene() {
  auto& root = GameObject::Create("DnaMatch");
  root.AddComponent<engine::SelectByFinger>();
  Camera("GameplayCamera", root, kGameplayCameraAt).priority = kGameplayCameraPriority;
  auto& microscope = Camera("MicroscopeCamera", root, kMicroscopeCameraAt);
  microscope.priority = kCloseCameraPriority;
  // Both close-up cameras start switched off. With priority 30 against the bench camera's 20, one
  // takes over the view when its object is switched on and gives it back when switched off.
  microscope.gameObject().SetActive(false);
  auto& stack = Camera("StackCamera", root, kStackCameraAt);
  stack.priority = kCloseCameraPriority;
  stack.gameObject().SetActive(false);
  auto& lab = GameObject::CreateChild("LabEnvironment", root);
  lab.transform().SetPosition(kLabAt);
  Drawn(lab, "LabRoom", kLabSize, {0.4f, 0.42f, 0.45f});
  // An empty object at the root's origin, there only as a parent for the stack.
  auto& stackParent = GameObject::CreateChild("StackParent", root);

  std::vector<engine::Ref<engine::Transform>> fragmentPoints;
  std::vector<engine::Ref<engine::Transform>> slotPoints;
  // Makes a fragment point and a slot point for each pair. The order of the lists matters: entry i
  // of each belongs to pair i, just as the templates are numbered.
  for (int i = 0; i < kDnaMatchPairs; ++i) {
    auto& fragment = GameObject::CreateChild("FragmentPoint" + std::to_string(i + 1), root);
    fragment.transform().SetPosition(kDnaMatchFragmentAt[i]);
    fragmentPoints.emplace_back(fragment.transform());
    auto& slot = GameObject::CreateChild("SlotPoint" + std::to_string(i + 1), root);
    slot.transform().SetPosition(kDnaMatchSlotAt[i]);
    slotPoints.emplace_back(slot.transform());
  }
  DnaMatchUIHandler& ui = BuildScreen(root);

  // Last, so everything it reaches is in place when it registers as it is enabled.
  auto& handler = GameObject::CreateChild("Handler", root).AddComponent<DnaMatchMiniGameHandler>();
  handler.uiHandler = engine::Ref<DnaMatchUIHandler>(ui);
  // The lists are moved into the handler, so the local ones must not be used after this.
  handler.dnaCreateTransform = std::move(fragmentPoints);
  handler.staticDnaCreateTransform = std::move(slotPoints);
  handler.microscopeCamera = engine::Ref<GameObject>(microscope.gameObject());
  handler.stackDnaCamera = engine::Ref<GameObject>(stack.gameObject());
  // CheckDnaMatchScene does not ask for the lab room, so leaving this unset would not be reported
  // there.
  handler.labEnvironment = engine::Ref<GameObject>(lab);
  handler.stackParent = engine::Ref<engine::Transform>(stackParent.transform());
}

// Hands over the builders for the scene and for the templates of each pair. The template names
// must agree with those a level's settings list, since CheckDnaMatchLevel looks them up by name.
void RegisterContent() {
  engine::SceneManager::AddScene(DnaMatchScenePath, [](engine::Scene) { BuildDnaMatchScene(); });
  for (int i = 0; i < kDnaMatchPairs; ++i) {
    // Names count from 1 and builders from 0: i = 0 registers the prefix followed by "1" and
    // builds with colour 0. The index is captured by value because the loop variable is gone by
    // the time the builder runs.
    engine::PrefabRegistry::Register(std::string(DnaMatchFragmentPrefix) + std::to_string(i + 1),
                                     [i](GameObject& root) { BuildFragment(root, i); });
    engine::PrefabRegistry::Register(std::string(DnaMatchSlotPrefix) + std::to_string(i + 1),
                                     [i](GameObject& root) { BuildSlot(root, i); });
  }
}

}  // namespace

// Ties the level together for the game's registry: its default level, content, check and two
// scripted plays, one that wins and one that stays unfinished.
LevelSystem::MiniGame Registration() {
  // The winning script expects three snap reports by number, so a change in the number of pairs
  // needs a change in that list too.
  return LevelSystem::RegisterMiniGame<DnaMatchMiniGame>({
      .name = "DnaMatch",
      .defaultLevel = DnaMatchLevelAsset,
      .registerContent = RegisterContent,
      .shopSets = {},
      .checkLevel = CheckDnaMatchLevel,
      .scripts = {{.file = "DnaMatchWin.touch",
                   .result = "won",
                   .reports = {"dna snap 1", "dna snap 2", "dna snap 3", "dna stack", "dna scanned"}},
                  {.file = "DnaMatchUnfinished.touch", .result = "unfinished", .reports = {"dna wrong 1 2"}}},
  });
}

}  // namespace Corvane::MiniGames::DnaMatch
