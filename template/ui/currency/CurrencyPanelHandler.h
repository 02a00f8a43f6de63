#pragma once
// Shows one currency: counts the number to each change over a second, or jumps at once when
// asked, and, while it is up and its currency tracks the coin flow, spawns the flow for
// payouts and adds each landed coin to the number. It listens to its currency only between
// PreAppear and PreDisappear (or disable); a hidden panel shows the stored amount when it next
// appears.
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/core/currency/CurrencyService.h"
#include "template/ui/coinflow/TeskFlowHandler.h"
#include "template/ui/panels/BasePanel.h"

namespace Corvane {

class CurrencyPanelHandler : public PanelSystem::BasePanel {
 public:
  ENGINE_AUTHORED(CurrencyPanelHandler, CORVANE_BASE_PANEL_FIELDS, currencyScriptable, currencyText, currencyIcon,
                  backgroundRect, backgroundWidthModifier)

  /// Seconds of scaled time a counted change takes.
  static constexpr float kCountDuration = 1.0f;
  /// Added by the developer key in debug builds.
  static constexpr double kDeveloperAmount = 500;

  // --- authored ---------------------------------------------------------------------------
  std::shared_ptr<const CurrencyScriptable> currencyScriptable;
  engine::Ref<engine::Text> currencyText;
  /// Also where the coins fly to.
  engine::Ref<engine::Image> currencyIcon;
  /// Stretched to the text's width plus backgroundWidthModifier.
  engine::Ref<engine::RectTransform> backgroundRect;
  float backgroundWidthModifier = 0;

  /// The currency shown; none until resolved, or when no currency has this definition.
  TeskCurrency* Currency() const;
  double ShownCurrency() const { return shownCurrency_; }
  bool IsCounting() const { return currentRoutine_.IsRunning(); }

  /// The display step: the text for `value` in the definition's format, and the background
  /// resized at the end of the frame.
  void OnCurrencyUpdate(double value);
  /// The text for `value` in `scriptable`'s format.
  static std::string FormatCurrency(double value, const CurrencyScriptable& scriptable);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void PreAppear() override;
  void PreDisappear() override;

 private:
  void Detach();
  void OnVisibleCurrencyUpdate(double delta, bool isInstant);
  void OnTeskReach(double amount);
  void OnCurrencyUpdateTeskFlow(double delta, glm::vec2 from, std::function<void()> onComplete,
                                std::uint32_t teskAmountOverride);
  void StopCount();
  TeskFlow::TeskFlowHandler* FlowHandler();
  engine::Routine CRCount(double delta);
  engine::Routine CRFitBackground();

  engine::Ref<TeskFlow::TeskFlowHandler> flowHandler_;
  engine::RoutineHandle currentRoutine_;
  double shownCurrency_ = 0;
  double animatingCurrency_ = 0;
  // The currency lives as long as its service, which is checked before every use.
  engine::Ref<CurrencyService> service_;
  TeskCurrency* currency_ = nullptr;
  bool isInitialized_ = false;
  engine::SubscriptionId visibleSubscription_ = 0;
  engine::SubscriptionId reachSubscription_ = 0;
};

}  // namespace Corvane
