// The framework's popup canvas and its popups: each popup is its own prefab, and the canvas's
// handler lists their prototypes as its templates, so a popup is made only when first shown.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/popups/SignInPopups.h"
#include "framework/services/ForceUpdateService.h"
#include "framework/services/FrameworkPopups.h"
#include "framework/services/TeskPopup.h"

namespace Corvane::Content {
namespace {

using namespace Framework::Services;

// Assembles popups from plain rects, images, texts and buttons, and stores each widget in the
// field of the popup component that needs it. Shared helpers make the frame, the texts and the
// buttons; the templates above them differ only in which buttons they add. One table,
// PopupPrefabs, drives both the registration and the canvas's template list, so a popup entered
// there reaches both. RegisterFrameworkPopups has to run before the canvas is built, because the
// canvas takes its templates from the registry.
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};
constexpr glm::vec2 kWindow{1000.0f, 900.0f};
constexpr glm::vec2 kButton{360.0f, 130.0f};
constexpr glm::vec2 kCloseButton{100.0f, 100.0f};
// Positions are offsets from the window's centre with y upwards. The window's top edge is at 450,
// so the title sits 130 below it.
constexpr glm::vec2 kTitleAt{0.0f, 320.0f};
constexpr glm::vec2 kDescriptionAt{0.0f, 100.0f};
// The button is 100 wide and high, so it ends at 490 and 440, leaving 10 to the window's right and
// top edges.
constexpr glm::vec2 kCloseAt{440.0f, 390.0f};
constexpr float kButtonsY = -300.0f;
constexpr int kCanvasOrder = 1000;
constexpr float kButtonsX = 200.0f;
const engine::Color kDim(0.0f, 0.0f, 0.0f, 0.7f);
const engine::Color kWindowColour(0.13f, 0.16f, 0.22f, 1.0f);
const engine::Color kConfirmColour(0.30f, 0.62f, 0.38f, 1.0f);
const engine::Color kRejectColour(0.55f, 0.28f, 0.28f, 1.0f);
// The store page of the application on Android.
constexpr const char* kApplicationIdentifier = "com.corvane.dunmere";

// `build` is a plain function pointer, so a lambda in the table may not capture anything. The name
// is not copied and has to be a string that lives as long as the table, such as a literal.
struct PopupPrefab {
  const char* name;
  void (*build)(engine::GameObject&);
};

// Without `at` the child sits at offset zero, which is how a button's label is centred on it.
engine::GameObject& UiChild(const char* name, engine::Transform& parent, glm::vec2 size, glm::vec2 at = {}) {
  auto& object = engine::GameObject::Create(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return object;
}

engine::Text& Label(const char* name, engine::Transform& parent, std::string text, glm::vec2 at, float fontSize) {
  auto& label = UiChild(name, parent, {}, at).AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  // A label lies on top of its button and must not take the tap meant for it.
  label.raycastTarget = false;
  return label;
}

engine::Button& TextButton(const char* name, engine::Transform& parent, const char* text, glm::vec2 at,
                           engine::Color colour, glm::vec2 size = kButton) {
  auto& object = UiChild(name, parent, size, at);
  // The image makes the button visible and gives a tap something to hit, since the label takes
  // none.
  object.AddComponent<engine::Image>().color = colour;
  Label("Label", object.transform(), text, {}, 44.0f);
  return object.AddComponent<engine::Button>();
}

// The dimmed screen behind, and the window that scales open; returns the window.
engine::Transform& Frame(engine::GameObject& root, TeskPopup& popup) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(kScreen);
  auto& background = UiChild("Background", root.transform(), kScreen);
  auto& image = background.AddComponent<engine::Image>();
  image.color = kDim;
  popup.background = engine::Ref<engine::Image>(image);
  // A sibling of the background, not its child, so scaling the window leaves the dimmed screen at
  // full size; made second, it comes later in the sibling order.
  auto& window = UiChild("Window", root.transform(), kWindow);
  window.AddComponent<engine::Image>().color = kWindowColour;
  popup.popupContent = engine::Ref<engine::GameObject>(window);
  return window.transform();
}

// Writes through the concrete popup type, so a P without titleText, descriptionText or closeButton
// does not compile.
template <class P>
void TextsAndClose(P& popup, engine::Transform& window, const char* title, const char* description,
                   bool closeButton = true) {
  popup.titleText = engine::Ref<engine::Text>(Label("Title", window, title, kTitleAt, 64.0f));
  popup.descriptionText = engine::Ref<engine::Text>(Label("Description", window, description, kDescriptionAt, 28.0f));
  // The popup's closeButton reference is then left as it was constructed.
  if (!closeButton) return;
  popup.closeButton =
      engine::Ref<engine::Button>(TextButton("CloseButton", window, "X", kCloseAt, kRejectColour, kCloseButton));
}

// A notice with a single button. The description starts empty and can be filled through
// descriptionText.
template <class P>
void BuildInfo(engine::GameObject& root) {
  auto& popup = root.AddComponent<P>();
  engine::Transform& window = Frame(root, popup);
  TextsAndClose(popup, window, "Notice", "");
  popup.button = engine::Ref<engine::Button>(TextButton("Button", window, "OK", {0.0f, kButtonsY}, kConfirmColour));
}

// Confirm is on the right and reject on the left: at x = 200 and -200 with a width of 360 they
// leave a gap of 40. The popup is returned so that a caller can set fields only its own type has.
template <class P>
P& BuildConfirmation(engine::GameObject& root, const char* title, const char* description, const char* confirm,
                     const char* reject, bool closeButton = true) {
  auto& popup = root.AddComponent<P>();
  engine::Transform& window = Frame(root, popup);
  TextsAndClose(popup, window, title, description, closeButton);
  popup.confirmButton =
      engine::Ref<engine::Button>(TextButton("ConfirmButton", window, confirm, {kButtonsX, kButtonsY}, kConfirmColour));
  popup.rejectButton =
      engine::Ref<engine::Button>(TextButton("RejectButton", window, reject, {-kButtonsX, kButtonsY}, kRejectColour));
  return popup;
}

// Prepares three things for the sign-in choices: an empty container, a button to copy, and a
// provider button with a handler of its own.
template <class P>
void BuildAuthentication(engine::GameObject& root) {
  auto& popup = root.AddComponent<P>();
  engine::Transform& window = Frame(root, popup);
  TextsAndClose(popup, window, "Sign in", "Choose how to sign in.");
  // With a height of 300 around y = -300 the container reaches from -450, the window's bottom
  // edge, up to -150.
  auto& buttons = UiChild("Buttons", window, {kWindow.x, 300.0f}, {0.0f, kButtonsY});
  popup.buttonsContainer = engine::Ref<engine::Transform>(buttons.transform());
  // The copied button, kept inactive so only its copies show.
  auto& original = TextButton("ButtonTemplate", window, "", {0.0f, kButtonsY}, kConfirmColour);
  original.gameObject().SetActive(false);
  popup.buttonTemplate = engine::Ref<engine::Button>(original);
  auto& provider = UiChild("ProviderButton", window, kButton, {0.0f, -120.0f});
  auto& logo = provider.AddComponent<engine::Image>();
  auto& handler = provider.AddComponent<LoginButtonHandler>();
  handler.providerLogoImage = engine::Ref<engine::Image>(logo);
  handler.providerNameText = engine::Ref<engine::Text>(Label("Name", provider.transform(), "", {}, 40.0f));
  handler.actionButton = engine::Ref<engine::Button>(provider.AddComponent<engine::Button>());
  // Stored through the base type, so the popup depends on BaseProviderButtonHandler and not on
  // this particular handler.
  popup.providerButtonHandler = engine::Ref<BaseProviderButtonHandler>(handler);
}

// The identifier is set last, through the ForceUpdatePopup that BuildConfirmation returns, because
// the shared builder knows nothing of that field.
void BuildForceUpdate(engine::GameObject& root) {
  // No close button: a forced update offers no way on but the store.
  auto& popup = BuildConfirmation<ForceUpdatePopup>(root, "Update", "", "Update", "Later", false);
  popup.applicationIdentifier = kApplicationIdentifier;
}

// The order here is also the order of the handler's templates. Each popup type has to derive from
// TeskPopup: Frame takes one by reference, and the canvas looks the component up by that type.
const std::vector<PopupPrefab>& PopupPrefabs() {
  static const std::vector<PopupPrefab> prefabs = {
      {ForceUpdatePopupPrefab, BuildForceUpdate},
      {"TeskAuthenticationStatusPopup", BuildInfo<AuthenticationStatusPopup>},
      {"TeskConnectionLostPopup", BuildInfo<ConnectionLostPopup>},
      {"TeskAuthenticationPopup",
       [](engine::GameObject& root) {
         // Reject carries "Sign out" here, so it is a second action and not a mere dismissal. The
         // returned popup is dropped, as the table's builders return nothing.
         BuildConfirmation<AuthenticationPopup>(root, "Account", "Link another sign-in or sign out?", "Link",
                                                "Sign out");
       }},
      {"TeskLogoutPopup",
       [](engine::GameObject& root) {
         BuildConfirmation<LogoutPopup>(root, "Sign out", "Do you want to sign out?", "Sign out", "Cancel");
       }},
      {"TeskConflictPopup",
       [](engine::GameObject& root) { BuildConfirmation<ConflictPopup>(root, "", "", "Local", "Cloud"); }},
      {"TeskLinkingPopup", BuildAuthentication<LinkingPopup>},
      {"TeskLoginPopup", BuildAuthentication<LoginPopup>},
  };
  return prefabs;
}

}  // namespace

// The root carries the handler and is also the parent given to it for the popups.
void BuildFrameworkUICanvas(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(kScreen);
  // Above the loading screen, which is up while the update gate holds the start-up.
  root.AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  // Without a raycaster the buttons under this canvas would receive no taps.
  root.AddComponent<engine::GraphicRaycaster>();
  auto& handler = root.AddComponent<TeskPopupHandler>();
  handler.settings.parentTransform = engine::Ref<engine::Transform>(root.transform());
  for (const PopupPrefab& prefab : PopupPrefabs()) {
    // A name without a prototype is passed over in silence, so the list can be shorter than the
    // table; CheckFrameworkPopups looks for the one popup that must not be absent.
    if (engine::GameObject* prototype = engine::PrefabRegistry::Prototype(prefab.name)) {
      handler.settings.popupTemplates.emplace_back(prototype->GetComponent<TeskPopup>());
    }
  }
}

void RegisterFrameworkPopups() {
  // The prototypes are built now, before the composition injects what is built: a template
  // resolving the popup handler while the handler is being made would be a circle.
  for (const PopupPrefab& prefab : PopupPrefabs()) {
    engine::PrefabRegistry::Register(prefab.name, prefab.build);
    // Called only to have the prototype built; BuildFrameworkUICanvas fetches it later by the same
    // name. Registering comes first, since the registry needs the builder.
    engine::PrefabRegistry::Prototype(prefab.name);
  }
  // Only registered here, after the popups, because its builder asks for their prototypes.
  engine::PrefabRegistry::Register(FrameworkUICanvasPrefab, BuildFrameworkUICanvas);
}

// An empty list means the update popup is among the templates. A canvas that is missing and one
// without a handler give the same message.
std::vector<std::string> CheckFrameworkPopups(std::string_view canvasPrefab) {
  engine::GameObject* canvas = engine::PrefabRegistry::Prototype(canvasPrefab);
  const TeskPopupHandler* handler = canvas ? canvas->GetComponent<TeskPopupHandler>() : nullptr;
  if (!handler) return {"the framework's popup canvas '" + std::string(canvasPrefab) + "' has no popup handler"};
  for (const auto& popup : handler->settings.popupTemplates) {
    // One match is enough. The cast yields null for an empty reference as well as for another
    // popup type, so both are passed over.
    if (dynamic_cast<const ForceUpdatePopup*>(popup.Get())) return {};
  }
  // Without it the update gate would hold the start-up for ever once a newer version is out.
  return {"the framework's popup canvas lists no update popup template"};
}

}  // namespace Corvane::Content
