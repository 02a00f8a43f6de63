/*
 * Keeps player flags and a counter in the save store, and mirrors the haptics flag into the engine
 * at start-up and at each change.
 */
#include "template/core/data/DataService.h"

#include "engine/haptics/Haptics.h"
#include "template/core/save/SaveService.h"

namespace Corvane {

using SaveSystem::SaveService;

void DataService::Initialize() {
  BaseService::Initialize();
  // The engine does not read the saved flag itself, so it is passed on here; a player without one
  // gets haptics on.
  engine::Haptics::SetHapticsActive(IsHapticEnabled());
}

void DataService::DeInitialize() { BaseService::DeInitialize(); }

bool DataService::IsHapticEnabled() const { return SaveService::GetBool(Key(".IsHapticEnabled"), true); }

void DataService::SetIsHapticEnabled(bool value) {
  SaveService::SetBool(Key(".IsHapticEnabled"), value);
  engine::Haptics::SetHapticsActive(value);
  OnHapticStatusChanged.Invoke(value);
  // Comes after the listeners, so an effect one of them started is stopped too.
  if (!value) engine::Haptics::StopAllHaptics();
}

std::int32_t DataService::GiftPopupCounter() const { return SaveService::GetInt(Key(".GiftPopupCounter"), 0); }
void DataService::SetGiftPopupCounter(std::int32_t value) { SaveService::SetInt(Key(".GiftPopupCounter"), value); }

bool DataService::IsNewUser() const { return SaveService::GetBool(Key(".IsNewUser"), true); }
void DataService::SetIsNewUser(bool value) { SaveService::SetBool(Key(".IsNewUser"), value); }

}  // namespace Corvane
