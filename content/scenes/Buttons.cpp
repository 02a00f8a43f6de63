// The settings strip of the home menu: an arrow button at the top left that opens the strip
// downwards over the sound, music and haptic toggles and the button of the settings popup, and
// folds it again (by itself after a while). Closed, only the arrow shows.
#include <glm/vec2.hpp>

#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/buttons/BaseButton.h"
#include "template/ui/buttons/ServiceToggleButtons.h"
#include "template/ui/buttons/StandardUiComponents.h"
#include "template/ui/buttons/ToggleSettingsButton.h"

namespace Corvane::Content {
namespace {

// Top centre as a fraction of a rectangle: halfway across, at full height. As a pivot it keeps the
// top edge in place while the height changes, so growth goes downwards.
constexpr glm::vec2 kTop{0.5f, 1.0f};
// Rows below the arrow. It must match the rows BuildSettingsStrip fills, 0 to 3, because the open
// height is worked out from it.
constexpr int kStripItems = 4;

// A rectangle hung from its parent's top edge, `down` units below it.
engine::RectTransform& TopRect(const char* name, engine::Transform& parent, glm::vec2 size, float down) {
  auto& rect = engine::GameObject::Create(name, &parent).AddComponent<engine::RectTransform>();
  rect.SetAnchors(kTop, kTop);
  rect.SetPivot(kTop);
  rect.SetSizeDelta(size);
  // Up is positive, so the distance down is negated: row 2 of the strip, 256 units down, lands at
  // y = -256.
  rect.SetAnchoredPosition({0.0f, -down});
  return rect;
}

engine::Image& Icon(engine::Transform& parent, const char* sprite) {
  auto& rect = engine::GameObject::Create("Icon", &parent).AddComponent<engine::RectTransform>();
  // With 128-unit items the icon is 76.8 units square, which leaves a margin of the button image
  // around it.
  rect.SetSizeDelta({kSettingsItemSize * 0.6f, kSettingsItemSize * 0.6f});
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.sprite = engine::Sprite{sprite, {64.0f, 64.0f}, {32.0f, 32.0f}};
  // The icon lies over its button, so it is kept out of raycasts and the press reaches the
  // button's own image.
  image.raycastTarget = false;
  return image;
}

// One square item of the strip: a button image with an icon on it.
engine::GameObject& Item(const char* name, engine::Transform& parent, int row) {
  const glm::vec2 size{kSettingsItemSize, kSettingsItemSize};
  auto& object = TopRect(name, parent, size, static_cast<float>(row) * kSettingsItemSize).gameObject();
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::Button>();
  return object;
}

// T must offer description, buttonIcon, useIcon, enabledIcon and disabledIcon. The icon is created
// with the on sprite, and the same sprite is kept as enabledIcon.
template <class T>
void ServiceToggle(const char* name, engine::Transform& items, int row, const char* onSprite, const char* offSprite) {
  auto& object = Item(name, items, row);
  auto& icon = Icon(object.transform(), onSprite);
  auto& toggle = object.AddComponent<T>();
  toggle.description = name;
  toggle.buttonIcon = engine::Ref<engine::Image>(icon);
  toggle.useIcon = true;
  toggle.enabledIcon = icon.sprite;
  toggle.disabledIcon = engine::Sprite{offSprite, {64.0f, 64.0f}, {32.0f, 32.0f}};
}

}  // namespace

void BuildSettingsStrip(engine::Transform& parent, glm::vec2 topCentre) {
  const glm::vec2 closed{kSettingsItemSize, kSettingsItemSize};
  // One extra row for the arrow: 128 * (4 + 1) = 640 units high when open, against 128 when
  // closed.
  const glm::vec2 open{kSettingsItemSize, kSettingsItemSize * (kStripItems + 1)};
  auto& strip = engine::GameObject::Create(SettingsStripName, &parent).AddComponent<engine::RectTransform>();
  strip.SetPivot(kTop);
  strip.SetSizeDelta(closed);
  strip.SetAnchoredPosition(topCentre);
  // The background takes no raycasts, so only the items on it react to a press.
  strip.gameObject().AddComponent<engine::Image>().raycastTarget = false;

  // Under the arrow; shown only while the strip is open.
  auto& items = TopRect("Items", strip.transform(), {kSettingsItemSize, kSettingsItemSize * kStripItems},
                        kSettingsItemSize);
  ServiceToggle<ToggleSoundButton>("SoundToggle", items.transform(), 0, "IconSoundOn", "IconSoundOff");
  ServiceToggle<ToggleMusicButton>("MusicToggle", items.transform(), 1, "IconMusicOn", "IconMusicOff");
  ServiceToggle<ToggleHapticButton>("HapticToggle", items.transform(), 2, "IconHapticOn", "IconHapticOff");
  auto& settings = Item("SettingsButton", items.transform(), 3);
  Icon(settings.transform(), "IconSettings");
  auto& handler = settings.AddComponent<StandardUiComponents::SettingsButtonHandler>();
  auto& settingsButton = settings.AddComponent<DefaultButton>();
  settingsButton.description = "SettingsButton";
  // The callback captures a Ref rather than a plain reference and tests it at each click, so a
  // click with no handler behind it does nothing.
  const engine::Ref<StandardUiComponents::SettingsButtonHandler> opens(handler);
  settingsButton.onPointerClickEvent += [opens] {
    if (auto* h = opens.Get()) h->OnSettingsButtonClick();
  };
  // Starts hidden to agree with the strip's closed size set above.
  items.gameObject().SetActive(false);
  // An empty object for the arrow's disabled state: the toggle is given an object for both states,
  // and this one draws nothing.
  auto& folded = engine::GameObject::Create("Folded", &strip.transform());
  folded.AddComponent<engine::RectTransform>();

  // A child of the strip, not of the items, so hiding the items leaves the arrow on show. It takes
  // the strip's first 128 units, and the items start right below it.
  auto& arrowObject = Item("SettingsArrow", strip.transform(), 0);
  auto& arrowIcon = Icon(arrowObject.transform(), "IconArrowDown");
  auto& arrow = arrowObject.AddComponent<ToggleSettingsButton>();
  arrow.description = "SettingsArrow";
  arrow.iconTransform = engine::Ref<engine::RectTransform>(*arrowIcon.rectTransform());
  arrow.parentTransform = engine::Ref<engine::RectTransform>(strip);
  // The closed size is also the strip's starting size, so the arrow's smaller state matches what
  // was built.
  arrow.minSize = closed;
  arrow.maxSize = open;
  arrow.useSceneObject = true;
  arrow.enabledSceneObject = engine::Ref<engine::GameObject>(items.gameObject());
  arrow.disabledSceneObject = engine::Ref<engine::GameObject>(folded);
}

}  // namespace Corvane::Content
