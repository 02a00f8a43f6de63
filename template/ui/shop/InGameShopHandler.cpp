/*
 * Fills the strip's buttons from a shop set and turns a selection into a data-changed event.
 * SetButtons shares ownership of the set, gives each button its variant and then connects to the
 * buttons' OnSelected. SetButtonsToDefault answers that signal: it resets the buttons and raises
 * the event on the set. The connections live in selections_.
 */
#include "template/ui/shop/InGameShopHandler.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

void InGameShopHandler::SetButtons(std::shared_ptr<InGameShopData> data) {
  inGameShop = std::move(data);
  if (!inGameShop) return;
  // A wrong count is logged but does not stop the setup: with two buttons the loop below ends
  // after index 1 and the rewarded variant gets no button.
  if (buttons.size() != kButtonCount) {
    engine::Debug::LogError("InGameShop: the strip '" + gameObject().name() + "' needs " +
                            std::to_string(kButtonCount) + " buttons, it has " + std::to_string(buttons.size()) + ".");
  }
  // The variants are kept by pointer into the shown set, which they keep alive.
  std::shared_ptr<UpgradeableObject> variants[kButtonCount] = {
      std::shared_ptr<UpgradeableObject>(inGameShop, &inGameShop->defaultObject),
      inGameShop->buyableObjects.empty() ? nullptr
                                         : std::shared_ptr<UpgradeableObject>(inGameShop, &inGameShop->buyableObjects[0]),
      inGameShop->rewardedObjects.empty() ? nullptr
                                          : std::shared_ptr<UpgradeableObject>(inGameShop, &inGameShop->rewardedObjects[0])};
  for (const std::string& error : inGameShop->AuthoringErrors()) {
    engine::Debug::LogError("InGameShop: the set '" + inGameShop->dataID + "' has " + error + ".");
  }
  for (std::size_t i = 0; i < kButtonCount && i < buttons.size(); ++i) {
    InGameShopButtonBase* button = buttons[i].Get();
    if (!button) continue;
    // An empty list gave a null variant, so a set without rewardedObjects hides the third button.
    if (!variants[i]) {
      button->gameObject().SetActive(false);
      continue;
    }
    button->Init(variants[i]);
  }
  // Drops the connections of an earlier call, so that a button does not report twice.
  selections_.clear();
  for (const auto& ref : buttons) {
    if (InGameShopButtonBase* button = ref.Get()) {
      selections_.push_back(
          engine::Connect(button->OnSelected, [this](InGameShopButtonBase& selected) { SetButtonsToDefault(selected); }));
    }
  }
}

void InGameShopHandler::SetButtonsToDefault(InGameShopButtonBase& button) {
  for (const auto& ref : buttons) {
    if (InGameShopButtonBase* b = ref.Get()) b->SetDefault();
  }
  UpgradeableObject* selected = button.GetUpgradeableObject();
  // Compares addresses, so picking the same variant again raises nothing.
  if (selected == upgradeableObject) return;
  // Stored before the event, so a listener that reads LastSelected sees the new variant.
  upgradeableObject = selected;
  if (inGameShop && selected && !inGameShop->OnDataChanged.Empty()) inGameShop->OnDataChanged(*selected);
}

void InGameShopHandler::Inactivete() {
  for (const auto& ref : buttons) {
    if (InGameShopButtonBase* b = ref.Get()) {
      if (engine::Button* button = b->Button()) button->SetEnabled(false);
    }
  }
}

// Only SetButtons connects the buttons, so it must run again after a disable for selections to be
// heard.
void InGameShopHandler::OnDisable() { selections_.clear(); }

}  // namespace Corvane
