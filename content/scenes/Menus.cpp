// The menu canvas of the game scene: the menu service and the five menus, each bound to its game
// state. The home menu starts the game on a tap only: the scene-level controller starts each level
// by itself, and one starter keeps a level from starting twice. The play menu, shown all through a
// level, carries the level's label and the settings strip. Every menu button answers a tap with
// the template's sound and pulse.
#include <string>

#include "content/Content.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/buttons/BaseButton.h"
#include "template/ui/buttons/RewardedAvailabilityChecker.h"
#include "template/ui/buttons/StandardUiComponents.h"
#include "template/ui/menus/GameFailMenu.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/GameWonMenu.h"
#include "template/ui/menus/MenuService.h"

namespace Corvane::Content {
namespace {

using GameSystem::GameState;

constexpr engine::Color kVeil{0.04f, 0.05f, 0.08f, 0.55f};
constexpr engine::Color kCard{0.16f, 0.19f, 0.26f, 1.0f};
constexpr engine::Color kAccent{0.85f, 0.62f, 0.22f, 1.0f};
constexpr float kLevelLabelDown = 205;
constexpr float kLevelLabelSize = 56;

engine::RectTransform& Rect(const char* name, engine::Transform& parent, glm::vec2 size, glm::vec2 position = {}) {
  auto& rect = engine::GameObject::Create(name, &parent).AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

/// A full-screen menu, hidden as authored: its canvas is off until it appears.
template <class T>
T& Menu(const char* name, engine::Transform& canvas, GameState state) {
  auto& rect = Rect(name, canvas, {kScreenWidth, kScreenHeight});
  engine::GameObject& root = rect.gameObject();
  root.AddComponent<engine::Canvas>().SetEnabled(false);
  root.AddComponent<engine::CanvasGroup>();
  auto& menu = root.AddComponent<T>();
  menu.gameState = state;
  return menu;
}

engine::Button& Button(const char* name, engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                       engine::Color colour = engine::Color::White()) {
  auto& rect = Rect(name, parent, size, position);
  rect.gameObject().AddComponent<engine::Image>().color = colour;
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  rect.gameObject().AddComponent<DefaultButton>().description = name;
  return button;
}

engine::Text& Label(const char* name, engine::Transform& parent, glm::vec2 position, const char* text, float size = 72) {
  auto& label = Rect(name, parent, {800, 120}, position).gameObject().AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  return label;
}

// The menus' emoji: there are no emoji pictures, so it is kept clear rather than a blank box.
engine::Image& Emoji(engine::Transform& menu) {
  auto& image = Rect("Emoji", menu, {240, 240}, {0, 100}).gameObject().AddComponent<engine::Image>();
  image.color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
  image.raycastTarget = false;
  return image;
}

void BuildHomeMenu(engine::Transform& canvas) {
  auto& home = Menu<MenuSystem::HomeMenu>("HomeMenu", canvas, GameState::Ready);
  home.autoStartGame = false;
  auto& background = Button("Background", home.transform(), {kScreenWidth, kScreenHeight}, {0, 0});
  // A veil over the level behind, so the white call to play reads.
  background.GetComponent<engine::Image>()->color = kVeil;
  home.backgroundButton = engine::Ref<engine::Button>(background);
  Label("TapToPlay", home.transform(), {0, -600}, "TAP TO PLAY");
}

void BuildPlayMenu(engine::Transform& canvas) {
  auto& play = Menu<MenuSystem::GamePlayMenu>("GamePlayMenu", canvas, GameState::Playing);
  // Under the money panel at the top of the screen.
  auto& level = Label("Level", play.transform(), {0, kScreenHeight / 2 - kLevelLabelDown}, "LEVEL", kLevelLabelSize);
  level.raycastTarget = false;
  play.gameObject().AddComponent<StandardUiComponents::LevelIndicatorHandler>().levelText =
      engine::Ref<engine::Text>(level);
  // Top left, clear of the screen's edges.
  BuildSettingsStrip(play.transform(), {-kScreenWidth / 2 + kSettingsItemSize, kScreenHeight / 2 - kSettingsItemSize / 4});
}

void BuildWonMenu(engine::Transform& canvas) {
  auto& won = Menu<MenuSystem::GameWonMenu>("GameWonMenu", canvas, GameState::Won);
  Label("Title", won.transform(), {0, 500}, "LEVEL COMPLETE");
  for (const char* side : {"ConfettiLeft", "ConfettiRight"}) {
    auto& confetti = Rect(side, won.transform(), {0, 0}, {side[8] == 'L' ? -400.0f : 400.0f, 800})
                         .gameObject()
                         .AddComponent<engine::ParticleSystem>();
    confetti.playOnAwake = false;
    confetti.loop = false;
    won.conffeties.emplace_back(confetti);
  }
  won.emojiImage = engine::Ref<engine::Image>(Emoji(won.transform()));
}

void BuildFailMenu(engine::Transform& canvas) {
  auto& fail = Menu<MenuSystem::GameFailMenu>("GameFailMenu", canvas, GameState::Failed);
  auto& veil = Rect("Veil", fail.transform(), {kScreenWidth, kScreenHeight}).gameObject().AddComponent<engine::Image>();
  veil.color = kVeil;
  veil.raycastTarget = false;
  fail.levelText = engine::Ref<engine::Text>(Label("Level", fail.transform(), {0, 420}, "LEVEL"));
  Label("Result", fail.transform(), {0, 300}, "CASE FAILED", 80).color = kAccent;
  fail.consolationText = engine::Ref<engine::Text>(Label("Consolation", fail.transform(), {0, 190}, "", 56));
  fail.consolationTexts = {"So close!", "Almost had it!", "Try again!"};
  fail.emojiImage = engine::Ref<engine::Image>(Emoji(fail.transform()));
  auto& ring = Rect("CountDown", fail.transform(), {360, 24}, {0, -300}).gameObject().AddComponent<engine::Image>();
  ring.fillAmount = 1.0f;
  ring.color = kAccent;
  fail.countDownImage = engine::Ref<engine::Image>(ring);

  const engine::Ref<MenuSystem::GameFailMenu> menu(fail);
  auto& retry = Button("Retry", fail.transform(), {560, 160}, {0, -500}, kAccent);
  Label("Label", retry.transform(), {}, "RETRY WITH AN AD", 44).raycastTarget = false;
  retry.onClick += [menu] {
    if (auto* m = menu.Get()) m->OnRetryButtonTap();
  };
  fail.rewardedButton = engine::Ref<engine::Button>(retry);
  // The retry plays an ad: its badge shows only while one is ready.
  auto& badge = Rect("AdBadge", retry.transform(), {64, 64}, {200, 40}).gameObject();
  badge.AddComponent<engine::Image>().raycastTarget = false;
  retry.gameObject().AddComponent<RewardedAvailabilityChecker>().onRewardedObjects = {engine::Ref<engine::GameObject>(badge)};
  auto& noThanks = Button("NoThanks", fail.transform(), {560, 100}, {0, -700}, kCard);
  Label("Label", noThanks.transform(), {}, "NO THANKS, NEXT LEVEL", 40).raycastTarget = false;
  // Grows in a few seconds into the countdown.
  noThanks.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  noThanks.onClick += [menu] {
    if (auto* m = menu.Get()) m->OnNoThanksButtonPressed();
  };
  fail.noThanksButton = engine::Ref<engine::Button>(noThanks);
}

}  // namespace

void BuildMenuCanvas() {
  auto& root = engine::GameObject::Create("MenuCanvas");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kMenuCanvasOrder;
  root.AddComponent<engine::GraphicRaycaster>();
  root.AddComponent<MenuSystem::MenuService>();
  BuildHomeMenu(root.transform());
  BuildPlayMenu(root.transform());
  auto& pause = Menu<MenuSystem::PauseMenu>("PauseMenu", root.transform(), GameState::Paused);
  auto& veil = Rect("Veil", pause.transform(), {kScreenWidth, kScreenHeight}).gameObject().AddComponent<engine::Image>();
  veil.color = kVeil;
  veil.raycastTarget = false;
  Label("Title", pause.transform(), {0, 0}, "PAUSED");
  BuildWonMenu(root.transform());
  BuildFailMenu(root.transform());
}

}  // namespace Corvane::Content
