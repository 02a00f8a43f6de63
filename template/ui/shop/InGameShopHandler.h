#pragma once
// The root of the shop strip: three buttons (default, first buyable, first rewarded variant).
// Selecting one resets all three and, for a variant other than the last one selected here,
// raises the set's OnDataChanged.
#include <memory>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "template/ui/shop/InGameShopButtonBase.h"
#include "template/ui/shop/InGameShopData.h"

namespace Corvane {

class InGameShopHandler : public engine::Behaviour {
 public:
  static constexpr std::size_t kButtonCount = 3;

  ENGINE_AUTHORED(InGameShopHandler, buttons)
  /// Exactly three, in this order: default, buyable, rewarded.
  std::vector<engine::Ref<InGameShopButtonBase>> buttons;

  /// Shows `data`. A variant selected while the buttons are set up raises no data-changed event.
  /// A missing button or variant is logged and its button hidden.
  void SetButtons(std::shared_ptr<InGameShopData> data);
  /// The OnSelected handler of every button.
  void SetButtonsToDefault(InGameShopButtonBase& button);
  /// No button can be clicked any more.
  void Inactivete();

  const std::shared_ptr<InGameShopData>& InGameShop() const { return inGameShop; }
  /// The variant last selected through this strip; null at first.
  const UpgradeableObject* LastSelected() const { return upgradeableObject; }

 protected:
  void OnDisable() override;

 private:
  std::shared_ptr<InGameShopData> inGameShop;
  const UpgradeableObject* upgradeableObject = nullptr;
  std::vector<engine::ScopedConnection> selections_;
};

}  // namespace Corvane
