/*
 * Turns a variant's id into save keys, reads and writes its two switches under them, and checks
 * its price against the player's balance. No switch is cached in the object.
 */
#include "template/ui/shop/UpgradeableObject.h"

#include "template/core/currency/CurrencyService.h"
#include "template/core/extensions/StringExtensions.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"

namespace Corvane {
namespace {

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

// Ids that differ only in ASCII case or white space share their switches: "Red Hat" and "redhat"
// both end the key in "redhat".
std::string UpgradeableObject::SafeSaveKeyPrefix() const {
  return kSaveKeyRoot + AsciiLower(StringExtensions::EscapeURL(StringExtensions::RemoveAllWhiteSpaces(objectID)));
}

bool UpgradeableObject::IsActive() const {
  return SaveSystem::SaveService::GetBool(SafeSaveKeyPrefix() + ".isactive", false);
}
void UpgradeableObject::SetIsActive(bool value) const {
  SaveSystem::SaveService::SetBool(SafeSaveKeyPrefix() + ".isactive", value);
}
bool UpgradeableObject::IsUnlocked() const {
  return SaveSystem::SaveService::GetBool(SafeSaveKeyPrefix() + ".isunlocked", false);
}
void UpgradeableObject::SetIsUnlocked(bool value) const {
  SaveSystem::SaveService::SetBool(SafeSaveKeyPrefix() + ".isunlocked", value);
}

bool UpgradeableObject::CanAfford() const {
  auto* currencies = Tesk::GetService<CurrencyService>();
  const TeskCurrency* coins = currencies ? currencies->GetCurrency(0) : nullptr;
  // A balance equal to Price is enough, so 0 coins buy a variant priced 0, but without currency 0
  // even that one is refused.
  return coins && coins->Currency() >= Price;
}

}  // namespace Corvane
