#pragma once
// A shop set as authored (a JSON asset): the free default variant, the variants bought with
// coins and those unlocked by a rewarded ad. A level works on its own copy; the mini-games follow
// the copy's OnDataChanged to swap their models.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/JsonRecord.h"
#include "template/ui/shop/UpgradeableObject.h"

namespace Corvane {

struct InGameShopData {
  std::string dataID;
  UpgradeableObject defaultObject;
  /// The shop shows only the first of each list.
  std::vector<UpgradeableObject> buyableObjects;
  std::vector<UpgradeableObject> rewardedObjects;

  /// A variant other than the one last selected in the shop strip was selected. Its argument
  /// lives as long as this set.
  engine::Event<UpgradeableObject&> OnDataChanged;

  const std::string& DataID() const { return dataID; }
  UpgradeableObject& DefaultObject() { return defaultObject; }
  std::vector<UpgradeableObject>& BuyableObjects() { return buyableObjects; }
  std::vector<UpgradeableObject>& RewardedObjects() { return rewardedObjects; }

  /// What keeps the set out of a shop strip, one line each ("no buyable variant", ...); empty
  /// when it can be shown.
  std::vector<std::string> AuthoringErrors() const;

  /// A new copy of the asset `name`; null (and the resource log line) when missing or unreadable.
  static std::shared_ptr<InGameShopData> Load(std::string_view name);

  static constexpr auto JsonMembers() {
    using D = InGameShopData;
    return std::tuple{engine::JsonMember("dataID", &D::dataID), engine::JsonMember("defaultObject", &D::defaultObject),
                      engine::JsonMember("buyableObjects", &D::buyableObjects),
                      engine::JsonMember("rewardedObjects", &D::rewardedObjects)};
  }
};

}  // namespace Corvane
