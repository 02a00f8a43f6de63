/*
 * Gives static access to the current engine's ScreenProfile: getters read it, setters write it,
 * and it is looked up on each call, so nothing is cached here.
 */
#include "engine/input/Screen.h"

#include "engine/core/errors.h"

namespace engine {

ScreenProfile& Screen::Profile() { return Engine::Current().Get<ScreenProfile>(); }

int Screen::width() { return Profile().width; }
int Screen::height() { return Profile().height; }
float Screen::dpi() { return Profile().dpi; }
Rect Screen::safeArea() {
  const auto& p = Profile();
  // An area without positive width and height means the whole screen, computed here so that it
  // follows a later SetResolution.
  if (p.safeArea.width <= 0 || p.safeArea.height <= 0) {
    return Rect(0, 0, static_cast<float>(p.width), static_cast<float>(p.height));
  }
  return p.safeArea;
}
ScreenOrientation Screen::orientation() { return Profile().orientation; }
RuntimePlatform Screen::platform() { return Profile().platform; }
int Screen::sleepTimeout() { return Profile().sleepTimeout; }

void Screen::SetResolution(int width, int height) {
  // Both sizes are checked before either is written, so a refused call leaves the old resolution
  // whole.
  if (width < 1) {
    throw ArgumentOutOfRangeException("width", std::to_string(width), "The screen needs at least one pixel.");
  }
  if (height < 1) {
    throw ArgumentOutOfRangeException("height", std::to_string(height), "The screen needs at least one pixel.");
  }
  Profile().width = width;
  Profile().height = height;
}
void Screen::SetDpi(float dpi) {
  // The negated test also refuses NaN, which dpi <= 0 would let through.
  if (!(dpi > 0)) throw ArgumentOutOfRangeException("dpi", std::to_string(dpi), "The dpi must be positive.");
  Profile().dpi = dpi;
}
void Screen::SetSafeArea(const Rect& area) { Profile().safeArea = area; }
void Screen::SetOrientation(ScreenOrientation orientation) { Profile().orientation = orientation; }
void Screen::SetPlatform(RuntimePlatform platform) { Profile().platform = platform; }
void Screen::SetSleepTimeout(int timeout) { Profile().sleepTimeout = timeout; }

}  // namespace engine
