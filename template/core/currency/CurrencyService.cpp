/*
 * Builds the list of live currencies from the settings and answers lookups by linear search,
 * returning pointers that the service still owns.
 */
#include "template/core/currency/CurrencyService.h"

#include "engine/core/Log.h"

namespace Corvane {

void CurrencyService::Initialize() {
  BaseService::Initialize();
  // Destroys the earlier currencies, so pointers obtained from GetCurrency before this call, and
  // listeners registered on those objects, end here.
  currencies_.clear();
  const auto settings = Settings();
  if (!settings) return;
  for (const std::string& name : settings->currencyScriptables) {
    if (auto scriptable = CurrencyScriptable::Get(name)) {
      // Each currency has its own allocation, so its address holds while the vector grows.
      currencies_.push_back(std::make_unique<TeskCurrency>(std::move(scriptable)));
    } else {
      engine::Debug::LogWarning("CurrencyService: the currency definition '" + name + "' cannot be read; it is left out.");
    }
  }
}

TeskCurrency* CurrencyService::GetCurrency(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= currencies_.size()) return nullptr;
  return currencies_[static_cast<std::size_t>(index)].get();
}

TeskCurrency* CurrencyService::GetCurrency(std::string_view key) const {
  for (const auto& currency : currencies_) {
    if (currency->currencyScriptable() && currency->currencyScriptable()->key == key) return currency.get();
  }
  return nullptr;
}

TeskCurrency* CurrencyService::GetCurrency(const CurrencyScriptable* scriptable) const {
  if (!scriptable) return nullptr;
  for (const auto& currency : currencies_) {
    // Compares addresses, not keys: a separate copy of a definition with the same key does not
    // match.
    if (currency->currencyScriptable().get() == scriptable) return currency.get();
  }
  return nullptr;
}

void CurrencyService::AddLevelCompleteCurrency() {
  if (TeskCurrency* coins = GetCurrency(0)) coins->SetCurrency(coins->Currency() + levelCompleteCurrency, false);
}

}  // namespace Corvane
