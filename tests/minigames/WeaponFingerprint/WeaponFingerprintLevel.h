#pragma once
// The shipped dusting level played on its own, with its parts at hand.
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "minigames/WeaponFingerprint/WeaponFingerprintContent.h"
#include "minigames/WeaponFingerprint/WeaponFingerprintMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::WeaponFingerprint::Testing {

/// Enough for the opening (start delay, intro, hint, input).
inline constexpr double kOpeningSeconds = 5.0;
/// Enough for the closing sequence from the last print to the result.
inline constexpr double kClosingSeconds = 10.0;
/// World units from its virtual camera at which the main camera counts as arrived.
inline constexpr float kCameraSettled = 1e-3f;

struct WeaponFingerprintLevel {
  Content::Testing::LevelSession session{WeaponFingerprintLevelAsset};
  WeaponFingerprintMiniGameHandler* handler = nullptr;
  WeaponControllerBase* weapon = nullptr;
  BrushController* brush = nullptr;

  bool Start() {
    if (!session.RunUntilPlaying()) return false;
    handler = session.Handler<WeaponFingerprintMiniGameHandler>();
    weapon = handler ? handler->CurrentWeaponController() : nullptr;
    brush = handler ? handler->brushController.Get() : nullptr;
    return weapon && brush;
  }
  bool RunUntilInput() { return session.RunUntil([this] { return brush->IsInputEnabled; }, kOpeningSeconds); }
  /// Steps until the main camera stands where the playing camera is.
  bool RunUntilCameraSettled() {
    const glm::vec3 at = handler->gamePlayingCamera->transform().position();
    return session.RunUntil(
        [at] { return glm::distance(engine::Camera::main()->transform().position(), at) < kCameraSettled; },
        kOpeningSeconds);
  }
  std::vector<FingerPrintHandler*> Prints() const {
    std::vector<FingerPrintHandler*> prints;
    for (const auto& ref : weapon->GetFingerPrintHandlers()) prints.push_back(ref.Get());
    return prints;
  }
  /// Steers the brush's point onto `world` (one steering step, as a drag would).
  void SteerOnto(const glm::vec3& world) {
    const engine::Camera* camera = engine::Camera::main();
    const glm::vec3 at = camera->WorldToViewportPoint(world);
    const glm::vec2 now = brush->ViewportRayVector();
    const glm::vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    brush->Steer((glm::vec2(at.x, at.y) - now) * screen / BrushController::kInputMultiplier);
  }
  /// Dusts a print all over at once, as many strokes would.
  static void DustFully(FingerPrintHandler& print) {
    engine::PaintableTexture* paint = print.Paintable();
    paint->PaintAt(print.transform().position(), 10.0f);
  }
};

}  // namespace Corvane::MiniGames::WeaponFingerprint::Testing
