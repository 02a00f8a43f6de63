#pragma once
// One soft currency at run time: the amount, kept in the template save file (every read goes
// to the store), and the two ways a change is announced: a visible update for the panels
// that show the number, and a coin-flow request for the one panel that spawns the coins.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "template/core/currency/CurrencyScriptable.h"

namespace Corvane {

class TeskCurrency {
 public:
  /// (delta, sender position in root-canvas units from its centre, completion or none, forced
  /// piece count or 0 for none).
  using FlowListener = std::function<void(double, glm::vec2, std::function<void()>, std::uint32_t)>;

  static constexpr const char* kSaveKeyPrefix = "Tesk.CurrencyService.Currencies.";

  explicit TeskCurrency(std::shared_ptr<const CurrencyScriptable> scriptable);

  const std::shared_ptr<const CurrencyScriptable>& currencyScriptable() const { return scriptable_; }
  void SetCurrencyScriptable(std::shared_ptr<const CurrencyScriptable> scriptable);
  std::string SaveKey() const;

  /// The stored amount; 0 when never stored.
  double Currency() const;

  /// Stores `amount` (below 0 stored as 0) and raises OnVisibleCurrencyUpdate with the delta
  /// from the old amount to the requested one and `isAnimated` as given. Returns the stored
  /// amount. A NaN or infinite amount is refused with a warning: nothing changes.
  double SetCurrency(double amount, bool isAnimated);
  /// The same store, then the flow listener (when set) gets the delta instead; the visible
  /// update is left to the landing coins.
  double SetCurrency(double amount, glm::vec2 senderPos, std::function<void()> onComplete,
                     std::uint32_t teskFlowOverride);
  double AddCurrency(double amount, bool isAnimated) { return SetCurrency(Currency() + amount, isAnimated); }
  double AddCurrency(double amount, glm::vec2 senderPos, std::function<void()> onComplete,
                     std::uint32_t teskFlowOverride) {
    return SetCurrency(Currency() + amount, senderPos, std::move(onComplete), teskFlowOverride);
  }

  /// (delta, isInstant): panels add and remove themselves.
  engine::Event<double, bool> OnVisibleCurrencyUpdate;

  /// The one flow listener; a new one replaces whatever was there. `owner` tells whose it is.
  void SetFlowListener(const void* owner, FlowListener listener);
  /// Clears the listener only when `owner` set it.
  void RemoveFlowListener(const void* owner);
  bool HasFlowListener() const { return static_cast<bool>(flowListener_); }

 private:
  bool Store(double amount);

  std::shared_ptr<const CurrencyScriptable> scriptable_;
  FlowListener flowListener_;
  const void* flowOwner_ = nullptr;
};

}  // namespace Corvane
