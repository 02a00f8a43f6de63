/*
 * Turns currency changes into label text by two routes. A change raised on the currency reaches
 * OnVisibleCurrencyUpdate, which jumps the number or starts CRCount. A payout sent to the flow
 * listener spawns coins, and each landed coin comes back through OnTeskReach as an instant change.
 * Both routes end in OnCurrencyUpdate, which writes the text and refits the background.
 * shownCurrency_ is the settled number and animatingCurrency_ the part still being counted.
 */
#include "template/ui/currency/CurrencyPanelHandler.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "template/core/extensions/NumberExtensions.h"
#include "template/core/locator/Tesk.h"

namespace Corvane {
namespace {

// Empty text counts as blank, since all_of holds on an empty range. The lambda takes unsigned char
// because std::isspace is undefined for the negative values a plain char may hold.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

TeskCurrency* CurrencyPanelHandler::Currency() const { return service_ ? currency_ : nullptr; }

void CurrencyPanelHandler::OnEnable() {
  BasePanel::OnEnable();
  if (isInitialized_) return;
  // Without the service the panel tries again at its next enable.
  CurrencyService* service = Tesk::GetService<CurrencyService>();
  if (!service) return;
  service_ = engine::Ref<CurrencyService>(*service);
  currency_ = service->GetCurrency(currencyScriptable.get());
  // Set even when GetCurrency found nothing, so a successful service lookup is the last one;
  // Currency() then stays null.
  isInitialized_ = true;
}

void CurrencyPanelHandler::OnDisable() {
  Detach();
  BasePanel::OnDisable();
}

void CurrencyPanelHandler::PreAppear() {
  BasePanel::PreAppear();
  TeskCurrency* currency = Currency();
  if (!currency) return;
  if (TeskFlow::TeskFlowHandler* flow = FlowHandler()) {
    // Dropping the old id first keeps a repeated PreAppear from subscribing twice, which would add
    // each coin two times.
    flow->OnTeskReach -= reachSubscription_;
    reachSubscription_ = flow->OnTeskReach += [this](double amount) { OnTeskReach(amount); };
    if (const auto& definition = currency->currencyScriptable()) flow->SetTeskPiece(definition->teskPiece);
  }
  const double stored = currency->Currency();
  OnCurrencyUpdate(stored);
  shownCurrency_ = stored;
  currency->OnVisibleCurrencyUpdate -= visibleSubscription_;
  visibleSubscription_ = currency->OnVisibleCurrencyUpdate += [this](double delta, bool isInstant) {
    OnVisibleCurrencyUpdate(delta, isInstant);
  };
  if (const auto& definition = currency->currencyScriptable(); definition && !definition->icon.IsNone()) {
    if (engine::Image* icon = currencyIcon.Get()) {
      icon->sprite = definition->icon;
      icon->SetNativeSize();
    }
  }
  if (currencyScriptable && currencyScriptable->willTrackTeskFlow) {
    currency->SetFlowListener(this, [this](double delta, glm::vec2 from, std::function<void()> onComplete,
                                           std::uint32_t teskAmountOverride) {
      OnCurrencyUpdateTeskFlow(delta, from, std::move(onComplete), teskAmountOverride);
    });
  }
}

void CurrencyPanelHandler::PreDisappear() {
  BasePanel::PreDisappear();
  Detach();
}

void CurrencyPanelHandler::Detach() {
  TeskCurrency* currency = Currency();
  if (!currency) return;
  currency->OnVisibleCurrencyUpdate -= visibleSubscription_;
  visibleSubscription_ = 0;
  if (currencyScriptable && currencyScriptable->willTrackTeskFlow) currency->RemoveFlowListener(this);
  if (TeskFlow::TeskFlowHandler* flow = flowHandler_.Get()) flow->OnTeskReach -= reachSubscription_;
  reachSubscription_ = 0;
  if (currentRoutine_.IsRunning()) StopCount();
}

// Ends a count early by settling its whole delta: with 100 shown and +50 half counted, the label
// reads about 125 but shownCurrency_ becomes 150. The label is not redrawn here; the next change
// or PreAppear does that.
void CurrencyPanelHandler::StopCount() {
  StopRoutine(currentRoutine_);
  shownCurrency_ += animatingCurrency_;
  animatingCurrency_ = 0;
  currentRoutine_ = {};
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double delta, bool isInstant) {
  const bool isActive = gameObject().activeInHierarchy();
  if (currentRoutine_.IsRunning()) StopCount();
  // Must follow StopCount, which adds the old animatingCurrency_ to the shown number and clears
  // it. A +20 arriving during a count from 100 to 150 therefore starts at 150 and ends at 170.
  animatingCurrency_ = delta;
  if (isInstant || !isActive) {
    OnCurrencyUpdate(shownCurrency_ + delta);
    shownCurrency_ += animatingCurrency_;
    animatingCurrency_ = 0;
    return;
  }
  currentRoutine_ = StartRoutine(CRCount(delta));
}

// shownCurrency_ keeps the start value while the text moves and takes the delta only after the
// loop. The fraction is clamped because the last frame can overshoot: with frames of 0.3 s the
// timer reaches 1.2 and the fraction stops at 1.
engine::Routine CurrencyPanelHandler::CRCount(double delta) {
  const double from = shownCurrency_;
  const double to = shownCurrency_ + delta;
  float timer = 0;
  while (timer < kCountDuration) {
    timer += engine::Time::deltaTime();
    const double fraction = std::clamp(timer / kCountDuration, 0.0f, 1.0f);
    OnCurrencyUpdate(from + (to - from) * fraction);
    co_await engine::routine::NextFrame();
  }
  shownCurrency_ += animatingCurrency_;
  OnCurrencyUpdate(shownCurrency_);
  animatingCurrency_ = 0;
  currentRoutine_ = {};
}

// Raised on the currency instead of applied directly, so other subscribers of
// OnVisibleCurrencyUpdate hear of the landed coin too; this panel gets it through its own
// subscription.
void CurrencyPanelHandler::OnTeskReach(double amount) {
  if (TeskCurrency* currency = Currency()) currency->OnVisibleCurrencyUpdate.Invoke(amount, true);
}

void CurrencyPanelHandler::OnCurrencyUpdateTeskFlow(double delta, glm::vec2 from, std::function<void()> onComplete,
                                                    std::uint32_t teskAmountOverride) {
  TeskFlow::TeskFlowHandler* flow = FlowHandler();
  if (!flow) {
    // Nothing can fly: the change shows at once and the payout completes.
    OnVisibleCurrencyUpdate(delta, true);
    if (onComplete) onComplete();
    return;
  }
  const engine::Transform& target = currencyIcon ? currencyIcon->transform() : transform();
  // A nonzero override is passed on as the coin amount; zero leaves it to the definition's
  // teskPerPoint and maxTeskAmount.
  if (teskAmountOverride != 0) {
    flow->SpawnTeskFlow(delta, teskAmountOverride, from, target, std::move(onComplete));
  } else if (currencyScriptable) {
    flow->SpawnTeskFlow(delta, currencyScriptable->teskPerPoint, currencyScriptable->maxTeskAmount, from, target,
                        std::move(onComplete));
  }
}

TeskFlow::TeskFlowHandler* CurrencyPanelHandler::FlowHandler() {
  if (!flowHandler_) {
    if (auto* flow = GetComponent<TeskFlow::TeskFlowHandler>()) flowHandler_ = engine::Ref<TeskFlow::TeskFlowHandler>(*flow);
  }
  return flowHandler_.Get();
}

std::string CurrencyPanelHandler::FormatCurrency(double value, const CurrencyScriptable& scriptable) {
  std::string text;
  if (scriptable.willAbbrivate) {
    text = DoubleExtensions::AbbrivateNum(value);
  } else {
    text = engine::FormatNumber(value, scriptable.willFormat ? "N0" : "#");
  }
  // The "#" pattern writes nothing for zero in .NET-style formatting, so blank text becomes "0"
  // before specialFormat wraps it.
  if (IsBlank(text)) text = "0";
  if (!IsBlank(scriptable.specialFormat)) text = engine::Format(scriptable.specialFormat, text);
  return text;
}

void CurrencyPanelHandler::OnCurrencyUpdate(double value) {
  if (!currencyScriptable) return;
  if (engine::Text* label = currencyText.Get()) label->text = FormatCurrency(value, *currencyScriptable);
  if (gameObject().activeInHierarchy()) StartRoutine(CRFitBackground());
}

// Both refs are read after the wait, so a label or background destroyed meanwhile ends the
// routine. A text rect 80 wide with a modifier of 20 gives a width of 100; the height is kept.
engine::Routine CurrencyPanelHandler::CRFitBackground() {
  co_await engine::routine::EndOfFrame();
  engine::RectTransform* background = backgroundRect.Get();
  const engine::Text* label = currencyText.Get();
  if (!background || !label) co_return;
  const auto* textRect = dynamic_cast<const engine::RectTransform*>(&label->transform());
  if (!textRect) co_return;
  background->SetSizeDelta({textRect->rect().width + backgroundWidthModifier, background->sizeDelta().y});
}

void CurrencyPanelHandler::Update() {
#ifndef NDEBUG
  // A developer's shortcut; release builds leave it out, where it would hand out coins.
  if (engine::Keyboard::GetKeyDown(engine::KeyCode::A) && IsVisible()) {
    if (TeskCurrency* currency = Currency()) {
      currency->SetCurrency(currency->Currency() + kDeveloperAmount, glm::vec2(0.0f), nullptr, 0);
    }
  }
#endif
}

}  // namespace Corvane
