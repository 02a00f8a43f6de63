/*
 * Passes tester settings straight to the recording hand and keeps no copy, so a read shows what
 * the hand holds at that moment. Getters and setters go through Hand(), which asks whether an
 * instance exists before fetching it, so using the options cannot create a hand.
 */
#include "template/core/debug/DebugOptionsFingerController.h"

#include <memory>

#include "template/core/finger/FingerController.h"
#include "template/core/locator/EngineStatics.h"

namespace Corvane {

// The constructor is private, so std::make_unique could not call it; this friend calls new and
// gives the object to its owner at once.
struct DebugOptionsFingerAccess {
  static std::unique_ptr<DebugOptionsFingerController> Make() {
    return std::unique_ptr<DebugOptionsFingerController>(new DebugOptionsFingerController());
  }
};

namespace {
// The live hand, never one made on demand.
FingerController* Hand() { return FingerController::HasInstance() ? FingerController::Instance() : nullptr; }
}  // namespace

DebugOptionsFingerController& DebugOptionsFingerController::Instance() {
  static std::unique_ptr<DebugOptionsFingerController> instance;
  static bool hooked = false;
  // Runs on each call, before the null test. The lambda empties the pointer and the next call then
  // makes a new object, so don't keep the returned reference across a reset.
  detail::ResetWithEngine(hooked, [] { instance.reset(); });
  if (!instance) instance = DebugOptionsFingerAccess::Make();
  return *instance;
}

bool DebugOptionsFingerController::IsHandActive() const { return Hand() ? Hand()->IsActive() : false; }
void DebugOptionsFingerController::SetIsHandActive(bool value) {
  if (auto* hand = Hand()) hand->SetIsActive(value);
}
bool DebugOptionsFingerController::IsHandAlwaysActive() const { return Hand() ? Hand()->IsAlwaysActive() : false; }
void DebugOptionsFingerController::SetIsHandAlwaysActive(bool value) {
  if (auto* hand = Hand()) hand->SetIsAlwaysActive(value);
}
float DebugOptionsFingerController::Scale() const { return Hand() ? Hand()->Scale() : 1.0f; }
void DebugOptionsFingerController::SetScale(float value) {
  if (auto* hand = Hand()) hand->SetScale(value);
}
std::int32_t DebugOptionsFingerController::ImageIndex() const { return Hand() ? Hand()->ImageIndex() : 0; }
void DebugOptionsFingerController::SetImageIndex(std::int32_t value) {
  if (auto* hand = Hand()) hand->SetImageIndex(value);
}
float DebugOptionsFingerController::HandRotation() const { return Hand() ? Hand()->Rotation() : 0.0f; }
void DebugOptionsFingerController::SetHandRotation(float value) {
  if (auto* hand = Hand()) hand->SetRotation(value);
}

}  // namespace Corvane
