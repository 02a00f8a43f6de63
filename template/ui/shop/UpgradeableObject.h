#pragma once
// One cosmetic variant of a shop set. Its unlocked and active switches live in the template save
// file under a key made from its id, so every level that offers the same id shares them.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/currency/CurrencyScriptable.h"

namespace Corvane {

struct UpgradeableObject {
  static constexpr const char* kSaveKeyRoot = "com.corvane.dunmere.ingameshopdata.upgradeableObjects.";

  std::string objectID;
  /// In currency 0; 0 is free.
  std::int32_t Price = 0;
  AuthoredSprite previewSprite;
  /// Prefab names of the models a mini-game makes for this variant (it uses the first).
  std::vector<std::string> objectTemplates;

  /// kSaveKeyRoot and the id without white space, URL-escaped, then lower-cased by ASCII rules
  /// only: the escape leaves nothing else, and a device locale must never change a key.
  std::string SafeSaveKeyPrefix() const;

  /// Read from and written to the save file on every call; false until saved.
  bool IsActive() const;
  void SetIsActive(bool value) const;
  bool IsUnlocked() const;
  void SetIsUnlocked(bool value) const;
  void Activate() const { SetIsActive(true); }
  void Deactivate() const { SetIsActive(false); }
  void Unlock() const { SetIsUnlocked(true); }
  void Lock() const { SetIsUnlocked(false); }

  /// Currency 0 holds at least Price; false when there is no currency 0.
  bool CanAfford() const;

  static constexpr auto JsonMembers() {
    using U = UpgradeableObject;
    return std::tuple{engine::JsonMember("objectID", &U::objectID), engine::JsonMember("Price", &U::Price),
                      engine::JsonMember("previewSprite", &U::previewSprite),
                      engine::JsonMember("objectTemplates", &U::objectTemplates)};
  }
};

}  // namespace Corvane
