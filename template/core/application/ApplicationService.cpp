/*
 * Applies the frame rate, tween capacities and sleep time-out in Initialize, and its DeInitialize
 * resets none of them itself.
 */
#include "template/core/application/ApplicationService.h"

#include "engine/core/Application.h"
#include "engine/input/Screen.h"
#include "engine/tween/Tween.h"

namespace Corvane {

void ApplicationService::Initialize() {
  BaseService::Initialize();
  SetFrameRate();
  engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
  engine::Screen::SetSleepTimeout(kNeverSleep);
}

void ApplicationService::DeInitialize() { BaseService::DeInitialize(); }

void ApplicationService::SetFrameRate() {
  // Both conditions must hold: one processor with a width of 600 gets 30 frames per second, while
  // a width of 601 or a second processor gets 60.
  const bool lowEnd = engine::Application::processorCount() == 1 && engine::Screen::width() <= kLowEndMaxWidth;
  engine::Application::SetTargetFrameRate(lowEnd ? kLowEndFrameRate : kFrameRate);
}

void ApplicationService::CollectGarbage() { engine::Application::UnloadUnusedAssets(); }

bool ApplicationService::Android() { return true; }
bool ApplicationService::iOS() { return false; }

bool ApplicationService::HasInternetReachability() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace Corvane
