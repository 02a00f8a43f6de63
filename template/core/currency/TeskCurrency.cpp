/*
 * Reads and writes one amount in the save store and announces each accepted change. Both
 * SetCurrency overloads read the old amount first, store through Store, and then notify, so a
 * listener that reads Currency sees the new value.
 */
#include "template/core/currency/TeskCurrency.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "template/core/save/SaveService.h"

namespace Corvane {

using SaveSystem::SaveService;

TeskCurrency::TeskCurrency(std::shared_ptr<const CurrencyScriptable> scriptable) : scriptable_(std::move(scriptable)) {}

void TeskCurrency::SetCurrencyScriptable(std::shared_ptr<const CurrencyScriptable> scriptable) {
  // The save key comes from the definition, so a different key makes later reads and writes use
  // another stored amount.
  scriptable_ = std::move(scriptable);
}

std::string TeskCurrency::SaveKey() const {
  return fmt::format("{0}{1}", kSaveKeyPrefix, scriptable_ ? scriptable_->key : std::string());
}

double TeskCurrency::Currency() const { return SaveService::GetDouble(SaveKey(), 0.0); }

bool TeskCurrency::Store(double amount) {
  if (!std::isfinite(amount)) {
    engine::Debug::LogWarning(fmt::format("Currency {0} refused the amount {1}: it is not a finite number.",
                                          scriptable_ ? scriptable_->key : std::string(), amount));
    return false;
  }
  SaveService::SetDouble(SaveKey(), amount < 0 ? 0.0 : amount);
  return true;
}

double TeskCurrency::SetCurrency(double amount, bool isAnimated) {
  const double old = Currency();
  if (!Store(amount)) return old;
  // The delta uses the requested amount, not the stored one: from 30, a request for -20 stores 0,
  // announces -50 and returns 0.
  OnVisibleCurrencyUpdate.Invoke(amount - old, isAnimated);
  return Currency();
}

double TeskCurrency::SetCurrency(double amount, glm::vec2 senderPos, std::function<void()> onComplete,
                                 std::uint32_t teskFlowOverride) {
  const double old = Currency();
  if (!Store(amount)) return old;
  if (flowListener_) {
    // A copy: the listener may replace itself while it runs.
    FlowListener listener = flowListener_;
    listener(amount - old, senderPos, std::move(onComplete), teskFlowOverride);
  }
  return Currency();
}

void TeskCurrency::SetFlowListener(const void* owner, FlowListener listener) {
  flowListener_ = std::move(listener);
  // Tests the member because the parameter has been moved from; an empty listener leaves no owner.
  flowOwner_ = flowListener_ ? owner : nullptr;
}

void TeskCurrency::RemoveFlowListener(const void* owner) {
  // An owner whose listener was already replaced must not remove its successor's.
  if (flowOwner_ != owner) return;
  flowListener_ = nullptr;
  flowOwner_ = nullptr;
}

}  // namespace Corvane
