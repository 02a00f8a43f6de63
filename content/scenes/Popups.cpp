// The popup canvas of the game scene: a canvas above the panels with the popup service and its
// list of popup templates, and the six template popups themselves. It lives in the game scene so
// that a reload removes every open popup.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/buttons/BaseButton.h"
#include "template/ui/popups/GiftBoxRenderer.h"
#include "template/ui/popups/GiftPopup.h"
#include "template/ui/popups/LoadingPopup.h"
#include "template/ui/popups/NoInternetPopup.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/RewardedLevelPopup.h"
#include "template/ui/popups/SettingsPopup.h"
#include "template/ui/popups/TransitionPopup.h"

namespace Corvane::Content {
namespace {

using namespace PopupSystem;

// Half sizes matter for the positions below, which count from the centre: the window reaches 430
// to each side and 550 up and down, and leaves 110 of the screen at its sides and 410 above and
// below.
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};
constexpr glm::vec2 kWindow{860.0f, 1100.0f};
constexpr glm::vec2 kButton{420.0f, 140.0f};
// Behind the window: the screen dimmed.
const engine::Color kDim(0.0f, 0.0f, 0.0f, 0.7f);
// The window a dark card, its buttons warm, so the white texts read on both.
const engine::Color kWindowColour(0.16f, 0.19f, 0.26f, 1.0f);
const engine::Color kButtonColour(0.85f, 0.62f, 0.22f, 1.0f);
const engine::Color kGiftColour(0.78f, 0.30f, 0.34f, 1.0f);

// The size comes before the position and both are vec2, so swapped arguments still compile. The
// position is relative to the parent's centre.
engine::GameObject& UiChild(const char* name, engine::Transform& parent, glm::vec2 size, glm::vec2 at = {}) {
  auto& object = engine::GameObject::Create(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return object;
}

// The text's rect gets no size, only the point it sits at. It lets taps through, since in
// TextButton it lies over the face of the button.
engine::Text& Label(const char* name, engine::Transform& parent, std::string text, glm::vec2 at, float fontSize) {
  auto& label = UiChild(name, parent, {}, at).AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.raycastTarget = false;
  return label;
}

// No click handler is attached here: the builders store the returned button in a field of their
// popup. The image is what gives the button a face to tap.
engine::Button& TextButton(const char* name, engine::Transform& parent, const char* text, glm::vec2 at) {
  auto& object = UiChild(name, parent, kButton, at);
  object.AddComponent<engine::Image>().color = kButtonColour;
  Label("Label", object.transform(), text, {}, 48.0f);
  auto& button = object.AddComponent<engine::Button>();
  // The template's tap sound and pulse.
  object.AddComponent<DefaultButton>().description = name;
  return button;
}

// The popup's own canvas (off while hidden), its dimmed background and the window its content
// sits in. A background that closes the popup has a button.
engine::Transform& Frame(engine::GameObject& root, BasePopup& popup, bool backgroundCloses) {
  // Frame writes into the popup, so every builder adds the popup component to the root first and
  // calls this second. The builders add no RectTransform to the root themselves, as it is added
  // here.
  root.AddComponent<engine::RectTransform>().SetSizeDelta(kScreen);
  root.AddComponent<engine::Canvas>().SetEnabled(false);
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<engine::GraphicRaycaster>();
  auto& background = UiChild("Background", root.transform(), kScreen);
  auto& image = background.AddComponent<engine::Image>();
  image.color = kDim;
  popup.background = engine::Ref<engine::Image>(image);
  // Without a closing background the popup's backgroundButton keeps its default and the dimmed
  // image has no button at all.
  if (backgroundCloses) popup.backgroundButton = engine::Ref<engine::Button>(background.AddComponent<engine::Button>());
  // Created after the background, so that the window is drawn over the dimmed screen and not under
  // it.
  auto& window = UiChild("Window", root.transform(), kWindow);
  window.AddComponent<engine::Image>().color = kWindowColour;
  return window.transform();
}

void BuildGiftPopup(engine::GameObject& root) {
  auto& popup = root.AddComponent<GiftPopup>();
  // The background does not close this popup; its two buttons are the choices on offer.
  engine::Transform& window = Frame(root, popup, false);
  Label("Header", window, "Your gift", {0.0f, 420.0f}, 72.0f);
  auto& box = UiChild("Box", window, {360.0f, 360.0f}, {0.0f, 80.0f});
  auto& boxImage = box.AddComponent<engine::Image>();
  boxImage.sprite = engine::Sprite{"GiftBox", {360.0f, 360.0f}, {180.0f, 180.0f}};
  boxImage.raycastTarget = false;
  boxImage.color = kGiftColour;
  auto& animator = box.AddComponent<engine::Animator>();
  // The trigger is declared under the popup's own constant, so the name that is fired and the name
  // the animator knows cannot drift apart.
  animator.parameters = {{GiftPopup::kOpenTrigger, engine::AnimatorParameterType::Trigger, 0.0f}};
  // The closed box breathes until the ad has paid.
  auto& idle = box.AddComponent<engine::TweenAnimation>();
  // Each swing lasts 0.6 s and Yoyo plays it backwards next, so one breath takes 1.2 s. The loop
  // count of -1 repeats it without end, which is why the popup is given the tween below: something
  // has to stop it.
  idle.to = glm::vec3(1.06f);
  idle.duration = 0.6f;
  idle.ease = engine::Ease::InOutSine;
  idle.loops = -1;
  idle.loopType = engine::LoopType::Yoyo;
  // The renderer is given the same image the box already shows, not a second one, so what it draws
  // appears in the box's place and size.
  box.AddComponent<GiftBoxRenderer>().rawImage = engine::Ref<engine::Image>(boxImage);
  popup.boxAnimator = engine::Ref<engine::Animator>(animator);
  popup.boxTween = engine::Ref<engine::TweenAnimation>(idle);
  // Empty as built; the popup holds the label so that the amount can be written later. The header
  // above is fixed text and is not kept.
  popup.moneyLabel = engine::Ref<engine::Text>(Label("MoneyLabel", window, "", {0.0f, -150.0f}, 64.0f));
  popup.playButton = engine::Ref<engine::Button>(TextButton("PlayButton", window, "Open", {0.0f, -330.0f}));
  // At 140 high this button covers -550 to -410, flush with the window's lower edge. The play
  // button covers -400 to -260, so the gap between them is 10, and neither can move towards the
  // other by more than that.
  popup.skipButton = engine::Ref<engine::Button>(TextButton("SkipButton", window, "No, thanks", {0.0f, -480.0f}));
}

void BuildRewardedLevelPopup(engine::GameObject& root) {
  auto& popup = root.AddComponent<RewardedLevelPopup>();
  engine::Transform& window = Frame(root, popup, false);
  auto& banner = UiChild("Banner", window, {760.0f, 400.0f}, {0.0f, 260.0f}).AddComponent<engine::Image>();
  banner.raycastTarget = false;
  // Banner, header and text are all kept as references on the popup, so their content can be set
  // for the level on offer. The popups with fixed wording keep none of theirs.
  popup.bannerImage = engine::Ref<engine::Image>(banner);
  popup.popupHeader = engine::Ref<engine::Text>(Label("Header", window, "Title", {0.0f, 480.0f}, 72.0f));
  popup.popupText =
      engine::Ref<engine::Text>(Label("Text", window, "Lorem Ipsum Dolor Sit Amet", {0.0f, -20.0f}, 44.0f));
  popup.playButton = engine::Ref<engine::Button>(TextButton("PlayButton", window, "Play", {0.0f, -300.0f}));
  popup.skipButton = engine::Ref<engine::Button>(TextButton("SkipButton", window, "Skip", {0.0f, -460.0f}));
}

void BuildNoInternetPopup(engine::GameObject& root) {
  auto& popup = root.AddComponent<NoInternetPopup>();
  engine::Transform& window = Frame(root, popup, false);
  Label("Header", window, "No internet", {0.0f, 300.0f}, 72.0f);
  Label("Text", window, "Please check your connection.", {0.0f, 60.0f}, 44.0f);
  // The single way out by a tap, because the background is built without a button.
  popup.closeButton = engine::Ref<engine::Button>(TextButton("CloseButton", window, "Close", {0.0f, -360.0f}));
}

void BuildSettingsPopup(engine::GameObject& root) {
  auto& popup = root.AddComponent<SettingsPopup>();
  // The window has no close button, so the background must close this popup. Passing false here
  // would leave the player nothing to tap to leave it.
  engine::Transform& window = Frame(root, popup, true);
  Label("Header", window, "Settings", {0.0f, 440.0f}, 72.0f);
  popup.tcfButton = engine::Ref<engine::Button>(TextButton("PrivacyButton", window, "Privacy", {0.0f, -380.0f}));
}

// For popups that are just a line of text. T must derive from BasePopup, since Frame fills in its
// background. There is no button of any kind, so a tap cannot close such a popup.
template <class T>
void BuildPlainPopup(engine::GameObject& root, const char* text) {
  auto& popup = root.AddComponent<T>();
  engine::Transform& window = Frame(root, popup, false);
  Label("Text", window, text, {}, 56.0f);
}

}  // namespace

// BuildPopupCanvas fills the service's list in this order. A new popup needs its name here as well
// as a builder in RegisterPopups: with the builder alone it never reaches the service.
std::vector<const char*> PopupTemplates() {
  return {GiftPopupPrefab,    RewardedLevelPopupPrefab, NoInternetPopupPrefab,
          SettingsPopupPrefab, LoadingPopupPrefab,      TransitionPopupPrefab};
}

// Must run before BuildPopupCanvas, which looks the prototypes up by these names.
void RegisterPopups() {
  engine::PrefabRegistry::Register(GiftPopupPrefab, BuildGiftPopup);
  engine::PrefabRegistry::Register(RewardedLevelPopupPrefab, BuildRewardedLevelPopup);
  engine::PrefabRegistry::Register(NoInternetPopupPrefab, BuildNoInternetPopup);
  engine::PrefabRegistry::Register(SettingsPopupPrefab, BuildSettingsPopup);
  // The registered builder receives only the root, so the lambda supplies the popup type and its
  // text.
  engine::PrefabRegistry::Register(LoadingPopupPrefab,
                                   [](engine::GameObject& root) { BuildPlainPopup<LoadingPopup>(root, "Loading..."); });
  engine::PrefabRegistry::Register(TransitionPopupPrefab,
                                   [](engine::GameObject& root) { BuildPlainPopup<TransitionPopup>(root, ""); });
}

void BuildPopupCanvas() {
  auto& root = engine::GameObject::Create("PopupCanvas");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kPopupCanvasOrder;
  root.AddComponent<engine::GraphicRaycaster>();
  auto& service = root.AddComponent<PopupService>();
  service.canvas = engine::Ref<engine::Canvas>(canvas);
  for (const char* name : PopupTemplates()) {
    // The service is given the registry's prototypes, not copies made under this canvas, so this
    // step adds no popup to the scene.
    engine::GameObject* prototype = engine::PrefabRegistry::Prototype(name);
    auto* popup = prototype ? prototype->GetComponent<BasePopup>() : nullptr;
    // A name with no prototype, or whose prototype has no BasePopup, still adds an entry, made
    // from a null pointer. The list therefore keeps the length and order of PopupTemplates, but
    // its readers must expect empty entries.
    service.popupPrefabs.emplace_back(popup);
  }
}

}  // namespace Corvane::Content
