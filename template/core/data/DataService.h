#pragma once
// Three small player values of the template: the haptic switch, the won levels counted towards
// the gift popup, and whether the player has not started a level yet. They live only in the
// template save file: every read and write goes to the save store at the moment of the call.
// Separate from the framework's own new-user flag; the two are never synchronised.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "template/core/locator/BaseService.h"

namespace Corvane {

class DataService : public BaseService<DataService> {
 public:
  std::string SaveKeyPrefix() const override { return "Tesk.DataService"; }

  /// Switches the haptics library on to the saved setting.
  void Initialize() override;
  void DeInitialize() override;

  /// True when never saved.
  bool IsHapticEnabled() const;
  /// On every write, also an unchanged one: stores it, sets the haptics library's switch,
  /// tells the listeners, and when off stops whatever still plays.
  void SetIsHapticEnabled(bool value);

  /// 0 when never saved.
  std::int32_t GiftPopupCounter() const;
  void SetGiftPopupCounter(std::int32_t value);

  /// True when never saved.
  bool IsNewUser() const;
  void SetIsNewUser(bool value);

  /// Raised with the new haptic state.
  engine::Event<bool> OnHapticStatusChanged;

 private:
  std::string Key(const char* suffix) const { return SaveKeyPrefix() + suffix; }
};

}  // namespace Corvane
