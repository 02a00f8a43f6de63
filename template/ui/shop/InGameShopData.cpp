/*
 * Checks that a shop set has both kinds of paid variant and loads sets by asset name.
 */
#include "template/ui/shop/InGameShopData.h"

#include "engine/resources/Resources.h"

namespace Corvane {

std::vector<std::string> InGameShopData::AuthoringErrors() const {
  // Both lists are checked independently, so a set lacking both yields two lines.
  std::vector<std::string> errors;
  if (buyableObjects.empty()) errors.emplace_back("no buyable variant");
  if (rewardedObjects.empty()) errors.emplace_back("no rewarded variant");
  return errors;
}

std::shared_ptr<InGameShopData> InGameShopData::Load(std::string_view name) {
  return engine::Resources::Load<InGameShopData>(name);
}

}  // namespace Corvane
