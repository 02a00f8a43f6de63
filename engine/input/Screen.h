#pragma once
// The device screen as game code reads it: a phone profile by default (1080 x 1920 pixels,
// 440 dpi, portrait, Android, safe area the whole screen). Kept per engine, so every test
// starts from the default; tests set what they need. Screen pixels have their origin at the
// bottom-left corner, y up.
#include "engine/core/Engine.h"
#include "engine/input/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer, WebGLPlayer };

/// The current engine's screen settings.
class ScreenProfile : public Facility {
 public:
  explicit ScreenProfile(Engine&) {}
  int width = 1080;
  int height = 1920;
  float dpi = 440;
  /// Empty (zero size) means the whole screen.
  Rect safeArea;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  RuntimePlatform platform = RuntimePlatform::Android;
  /// -1: never dims.
  int sleepTimeout = -2;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  /// The whole screen unless set.
  static Rect safeArea();
  static ScreenOrientation orientation();
  static RuntimePlatform platform();
  static int sleepTimeout();

  /// Sizes below 1 are refused (callers divide by them).
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(const Rect& area);
  static void SetOrientation(ScreenOrientation orientation);
  static void SetPlatform(RuntimePlatform platform);
  static void SetSleepTimeout(int timeout);

 private:
  static ScreenProfile& Profile();
};

}  // namespace engine
