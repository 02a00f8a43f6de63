// The in-game shop as authored: the strip template of three buttons (default, buyable with its
// price or ad offer, rewarded with its ad offer) under a canvas group, and in the game scene the
// shop service on a canvas of its own, whose default place for the strip is above the bottom edge.
#include <vector>

#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/shop/InGameShopService.h"

namespace Corvane::Content {
namespace {

// Three buttons 210 wide at -230, 0 and 230 leave gaps of 20 and span -335 to 335, which is 670 of
// the strip's 700. A wider button or step needs a wider strip.
constexpr glm::vec2 kStripSize{700, 240};
constexpr glm::vec2 kButtonSize{210, 210};
constexpr float kButtonSpacing = 230;
constexpr glm::vec2 kIconSize{140, 140};
constexpr glm::vec2 kBadgeSize{150, 56};
// The badge covers -118 to -62. It hangs 13 below the button's edge at -105, stays inside the
// strip's edge at -120, and clears the icon, whose lower edge is at -60.
constexpr float kBadgeY = -90;

// Here the position comes before the size. Both are vec2, so swapped arguments compile and only
// show up as a misplaced rect.
engine::RectTransform& Rect(const char* name, engine::Transform& parent, glm::vec2 at, glm::vec2 size) {
  auto& rect = engine::GameObject::Create(name, &parent).AddComponent<engine::RectTransform>();
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  return rect;
}

engine::Sprite Sprite(const char* name, glm::vec2 size) { return {name, size, {0.5f, 0.5f}}; }

// A button face: its background takes the taps; the icon and badges let them through.
template <class T>
T& BuildButton(const char* name, engine::Transform& strip, float x) {
  auto& rect = Rect(name, strip, {x, 0}, kButtonSize);
  engine::GameObject& object = rect.gameObject();
  auto& background = object.AddComponent<engine::Image>();
  background.sprite = Sprite("ShopButtonDefault", kButtonSize);
  // The Image and Button are on the object before the shop button T is added, so T joins an object
  // that already has both.
  object.AddComponent<engine::Button>();
  auto& icon = Rect("Icon", object.transform(), {0, 10}, kIconSize).gameObject().AddComponent<engine::Image>();
  icon.raycastTarget = false;
  auto& button = object.AddComponent<T>();
  button.backGround = engine::Ref<engine::Image>(background);
  button.icon = engine::Ref<engine::Image>(icon);
  // The same sprite the background starts with. The button holds both faces, so that changing
  // between normal and selected is a swap of sprites on one image.
  button.defaultBg = Sprite("ShopButtonDefault", kButtonSize);
  button.selectedBg = Sprite("ShopButtonSelected", kButtonSize);
  return button;
}

engine::GameObject& AdBadge(engine::Transform& button) {
  auto& badge = Rect("WatchAd", button, {0, kBadgeY}, kBadgeSize);
  auto& image = badge.gameObject().AddComponent<engine::Image>();
  image.sprite = Sprite("ShopWatchAdBadge", kBadgeSize);
  image.raycastTarget = false;
  return badge.gameObject();
}

engine::Image& Lock(engine::Transform& button) {
  // The lock covers 42 to 98 on both axes, so it sits in the upper right corner, 7 inside the
  // button's edges. It overlaps the icon's corner and is drawn over it because it is added later.
  auto& image = Rect("Lock", button, {70, 70}, {56, 56}).gameObject().AddComponent<engine::Image>();
  image.sprite = Sprite("ShopLock", {56, 56});
  image.raycastTarget = false;
  return image;
}

void BuildShopStrip(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(kStripSize);
  root.AddComponent<engine::CanvasGroup>();
  auto& strip = root.transform();

  auto& standard = BuildButton<InGameShopDefaultButton>("DefaultButton", strip, -kButtonSpacing);

  auto& buyable = BuildButton<InGameShopBuyableButton>("BuyableButton", strip, 0);
  // The price and the ad badge below share one position and size, so they cover each other when
  // both are active. Each is handed to the button as a whole object, so either can be switched on
  // or off with its content.
  auto& price = Rect("Price", buyable.transform(), {0, kBadgeY}, kBadgeSize);
  auto& priceText = price.gameObject().AddComponent<engine::Text>();
  priceText.fontSize = 40;
  priceText.raycastTarget = false;
  buyable.normalButton = engine::Ref<engine::GameObject>(price.gameObject());
  buyable.purchaseText = engine::Ref<engine::Text>(priceText);
  buyable.rewardedButton = engine::Ref<engine::GameObject>(AdBadge(buyable.transform()));
  buyable.lockIcon = engine::Ref<engine::Image>(Lock(buyable.transform()));

  auto& rewarded = BuildButton<InGameShopRewardedButton>("RewardedButton", strip, kButtonSpacing);
  rewarded.rewardedButton = engine::Ref<engine::GameObject>(AdBadge(rewarded.transform()));
  rewarded.lockIcon = engine::Ref<engine::Image>(Lock(rewarded.transform()));

  // The handler comes last because it needs the three finished buttons. They are held by their
  // common base, in order from left to right.
  root.AddComponent<InGameShopHandler>().buttons = {engine::Ref<InGameShopButtonBase>(standard),
                                                    engine::Ref<InGameShopButtonBase>(buyable),
                                                    engine::Ref<InGameShopButtonBase>(rewarded)};
}

}  // namespace

// The first set belongs to no mini-game and is present even when there are none. The mini-games'
// sets follow in the order of MiniGames. Nothing removes duplicates: a set named by two games
// appears twice.
std::vector<std::string> ShopSets() {
  std::vector<std::string> sets{"Shop/DetectiveCoats"};
  for (const auto& game : MiniGames()) sets.insert(sets.end(), game.shopSets.begin(), game.shopSets.end());
  return sets;
}

// Must run before BuildShop, which asks the registry for the strip by this name.
void RegisterShop() { engine::PrefabRegistry::Register(ShopStripPrefab, BuildShopStrip); }

void BuildShop() {
  auto& canvasRect = engine::GameObject::Create("ShopCanvas").AddComponent<engine::RectTransform>();
  engine::GameObject& root = canvasRect.gameObject();
  root.AddComponent<engine::Canvas>().sortingOrder = kShopCanvasOrder;
  root.AddComponent<engine::GraphicRaycaster>();
  auto& place = Rect("ShopPlace", root.transform(), {0, 260}, kStripSize);
  // Moves the anchor to the middle of the bottom edge, so the 260 is measured from there and not
  // from the screen's centre. With the strip 240 high, it covers 140 to 380 above the edge on any
  // screen height.
  place.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  auto& service = root.AddComponent<InGameShopService>();
  engine::GameObject* strip = engine::PrefabRegistry::Prototype(ShopStripPrefab);
  // The handler belongs to the registry's prototype, not to an object under this canvas. Without a
  // prototype it is null, and the shop is still built, but with no strip to show.
  service.inGameShopHandler = strip ? strip->GetComponent<InGameShopHandler>() : nullptr;
  service.defaultParent = engine::Ref<engine::RectTransform>(place);
}

}  // namespace Corvane::Content
