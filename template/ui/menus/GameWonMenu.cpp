/*
 * Runs the win menu from its appearance to the next level, and holds the offline gate and the
 * scene reload that menus share. PreAppear may open a gift popup; the appear routine waits for
 * that popup to close and pays the level reward, and the end of the payout leads through
 * OnPlayButtonClick to the reload. The callbacks given to popups and to the currency hold an
 * engine::Ref to the menu, so one that fires after the menu is gone does nothing.
 */
#include "template/ui/menus/GameWonMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "template/core/data/DataService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/menus/MenuFlow.h"
#include "template/core/application/ApplicationService.h"
#include "template/ui/popups/NoInternetPopup.h"
#include "template/ui/popups/PopupService.h"
// After the scene headers: the tween headers' detail names would shadow theirs.
#include "engine/tween/Tweens.h"

namespace Corvane::MenuSystem {

using PopupSystem::GiftPopup;
using PopupSystem::NoInternetPopup;
using PopupSystem::PopupService;

namespace {

// Without a level service this is 0, which is below the level 2 that the gift popup asks for.
std::int32_t CurrentLevelNumber() {
  const auto* levels = Tesk::GetService<LevelSystem::LevelService>();
  return levels ? levels->CurrentLevelNumber() : 0;
}

}  // namespace

void LoadNextGameScene(const char* who) {
  auto* scenes = Tesk::GetService<SceneService>();
  if (!scenes) {
    engine::Debug::LogError(std::string(who) + ": no SceneService to load the game scene.");
    return;
  }
  scenes->LoadGameScene(true).Forget();
}

bool NoInternetGateCloses(const StandardSetupConfigs* configs) {
  // Declared before the pointer because data may point at it; it has to live until the return
  // expression is evaluated.
  const auto defaults = StandardSetupConfigs::StandardSetupConfigData{};
  const auto* data = configs && configs->Data() ? configs->Data().get() : &defaults;
  // All three conditions must hold, and the level bound is inclusive: with a configured level of 5
  // the gate stays open on level 4 and can close from level 5 on.
  return !data->canPlayWithNoInternet && !ApplicationService::HasInternetReachability() &&
         CurrentLevelNumber() >= data->levelsBeforeNoInternetPopup;
}

NoInternetPopup* ShowNoInternetPopup(const char* who) {
  auto* popups = Tesk::GetService<PopupService>();
  NoInternetPopup* popup = popups ? popups->Create<NoInternetPopup>() : nullptr;
  // Going on beats a player stuck on a menu that waits for a popup that cannot come.
  if (!popup) engine::Debug::LogError(std::string(who) + ": no NoInternetPopup to show while offline; going on.");
  return popup;
}

void GameWonMenu::Inject(engine::di::Container& container) { Construct(container.TryResolve<StandardSetupConfigs>()); }

// The service is looked up again whenever the cached reference is empty, so a failed first lookup
// is not final.
CurrencyService* GameWonMenu::Currencies() {
  if (!_currencyService) _currencyService = Tesk::GetService<CurrencyService>();
  return _currencyService.Get();
}

void GameWonMenu::PreAppear() {
  BaseMenu::PreAppear();
  auto* data = Tesk::GetService<DataService>();
  const std::int32_t level = CurrentLevelNumber();
  // With no data service the level number stands in for the win counter, and nothing is saved at
  // the end.
  const std::int32_t counter = data ? data->GiftPopupCounter() : level;
  const std::int32_t frequency =
      _configs && _configs->Data() ? _configs->Data()->giftPopupFrequency : StandardSetupConfigs::StandardSetupConfigData{}.giftPopupFrequency;
  // -1 turns the gift off; 0 (no valid frequency) does too rather than divide by zero.
  if (frequency <= 0) return;
  engine::Debug::Log(std::to_string(frequency));
  // With a frequency of 3, a counter of 3 offers the gift and is saved as 4; 4 and 5 pass without
  // one, and 6 offers it again. A counter of 0 also divides evenly, so the level check is what
  // keeps the gift off level 1.
  if (counter % frequency == 0 && level >= 2) {
    auto* popups = Tesk::GetService<PopupService>();
    if (GiftPopup* popup = popups ? popups->Create<GiftPopup>() : nullptr) {
      giftPopup = popup;
      popup->Appear();
      const engine::Ref<GameWonMenu> self(this);
      popup->OnPostDisappear() += [self] {
        if (GameWonMenu* menu = self.Get()) menu->PlayConfettis();
      };
      // This flag is what CRAppearProgress polls before it lets the payout begin.
      popup->OnPostDisappear() += [self] {
        if (GameWonMenu* menu = self.Get()) menu->giftPopupDisappeared = true;
      };
    }
  }
  // The counter moves on whether or not a popup could be made, but stays put when the frequency
  // has turned gifts off.
  if (data) data->SetGiftPopupCounter(counter + 1);
}

engine::Routine GameWonMenu::CRAppearProgress() {
  // Relies on PreAppear having run, since that is where giftPopup is set. Without a gift the
  // payout follows after kPayoutDelay alone.
  if (giftPopup) {
    // A popup destroyed without disappearing would hold the menu for ever.
    std::function<bool()> closed = [this] { return giftPopupDisappeared || !giftPopup; };
    co_await engine::routine::Until(std::move(closed));
  }
  co_await engine::routine::Seconds(kPayoutDelay);
  PayReward();
}

// Each path ends in OnPlayButtonClick, at once when no coins can fly and otherwise from the coin
// callback, so a missing currency or panel does not strand the player here.
void GameWonMenu::PayReward() {
  CurrencyService* currencies = Currencies();
  TeskCurrency* money = currencies ? currencies->GetCurrency(kRewardCurrency) : nullptr;
  if (!money) {
    engine::Debug::LogError("GameWonMenu: no \"Money\" currency to pay the level reward into; going on to the next level.");
    OnPlayButtonClick();
    return;
  }
  // SetCurrency takes the new balance, not the amount to add: 100 held and 50 for the level gives
  // 150.
  const double reward = money->Currency() + currencies->LevelCompleteCurrency();
  if (!money->HasFlowListener()) {
    // No coins would ever land to say the payout is over.
    engine::Debug::LogError("GameWonMenu: no panel tracks the coin flow of \"Money\"; the reward is paid at once.");
    money->SetCurrency(reward, true);
    OnPlayButtonClick();
    return;
  }
  const engine::Ref<GameWonMenu> self(this);
  money->SetCurrency(
      reward, kCoinSenderPosition,
      [self] {
        if (GameWonMenu* menu = self.Get()) menu->OnPlayButtonClick();
      },
      0);
}

void GameWonMenu::OnPlayButtonClick() {
  if (NoInternetGateCloses(_configs.get())) {
    if (NoInternetPopup* popup = ShowNoInternetPopup("GameWonMenu")) {
      const engine::Ref<GameWonMenu> self(this);
      // Closing the popup runs the whole gate again: still offline brings up another popup, back
      // online loads the level.
      popup->OnPostDisappear() += [self] {
        if (GameWonMenu* menu = self.Get()) menu->OnPlayButtonClick();
      };
      popup->Appear();
      return;
    }
  }
  LoadNextGameScene("GameWonMenu");
}

void GameWonMenu::PlayConfettis() {
  for (const auto& confetti : conffeties) {
    if (engine::ParticleSystem* particles = confetti.Get()) particles->Play();
  }
}

void GameWonMenu::PlayEmoji() {
  engine::Image* image = emojiImage.Get();
  if (!image) return;
  engine::Transform& t = image->transform();
  engine::Tweens::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
  engine::Tweens::LocalRotate(t, {0.0f, 0.0f, -15.0f}, 1.0f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  engine::Tweens::LocalMoveY(t, 25.0f, 0.5f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Corvane::MenuSystem
