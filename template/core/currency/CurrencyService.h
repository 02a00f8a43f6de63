#pragma once
// Creates one live currency per definition named in the template settings, in that order,
// and finds them by position, key or definition. Index 0 is the coin currency ("Money").
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "template/core/currency/TeskCurrency.h"
#include "template/core/locator/BaseService.h"

namespace Corvane {

class CurrencyService : public BaseService<CurrencyService> {
 public:
  ENGINE_AUTHORED(CurrencyService, levelCompleteCurrency)
  /// Paid by AddLevelCompleteCurrency.
  std::int32_t levelCompleteCurrency = 0;

  std::string SaveKeyPrefix() const override { return "Tesk.CurrencyService"; }
  std::int32_t LevelCompleteCurrency() const { return levelCompleteCurrency; }

  /// A new list: one currency per settings entry, duplicates included. A definition asset
  /// that cannot be read is left out, with a warning.
  void Initialize() override;

  /// None for an index outside the list.
  TeskCurrency* GetCurrency(int index) const;
  /// The first currency whose definition has exactly this key.
  TeskCurrency* GetCurrency(std::string_view key) const;
  TeskCurrency* GetCurrency(const char* key) const { return GetCurrency(std::string_view(key)); }
  /// The first currency over this very definition.
  TeskCurrency* GetCurrency(const CurrencyScriptable* scriptable) const;
  const std::vector<std::unique_ptr<TeskCurrency>>& Currencies() const { return currencies_; }

  /// Adds levelCompleteCurrency to currency 0, counted up on its panels.
  void AddLevelCompleteCurrency();

 private:
  std::vector<std::unique_ptr<TeskCurrency>> currencies_;
};

}  // namespace Corvane
