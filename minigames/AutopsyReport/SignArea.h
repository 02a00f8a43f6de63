#pragma once
// The signature on the report: the layer the finger paints over the signature to trace, its
// background layer, and the counter whose ratio of traced signature decides when the done button
// shows. Painting happens only while the brush object is active; SignBrush paints where a finger
// on the screen meets the sign area.
#include "engine/input/Touch.h"
#include "engine/painting/Painting.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "minigames/AutopsyReport/AutopsyReportMiniGame.h"

namespace Corvane::MiniGames::AutopsyReport {

class SignArea : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(SignArea, signTexture, backgroundTexture, changeCounter, bgTextureColor, signBrush, desiredRatio,
                  signImageHolder)

  /// What the finger paints with.
  static constexpr engine::Color kInk{0.0f, 0.0f, 0.0f, 1.0f};

  engine::Ref<engine::PaintableTexture> signTexture;
  engine::Ref<engine::PaintableTexture> backgroundTexture;
  /// Counts the traced part of the signature: its reference and mask are the signature.
  engine::Ref<engine::ChangeCounter> changeCounter;
  engine::Color bgTextureColor = engine::Color::White();
  engine::Ref<engine::GameObject> signBrush;
  /// 0 to 1: the traced fraction that completes the signature.
  float desiredRatio = 0.6f;
  engine::Ref<engine::Image> signImageHolder;

  engine::PaintableTexture* SignTexture() const { return signTexture.Get(); }
  engine::PaintableTexture* BackgroundTexture() const { return backgroundTexture.Get(); }
  engine::ChangeCounter* ChangeCounter() const { return changeCounter.Get(); }
  engine::Color BgTextureColor() const { return bgTextureColor; }
  engine::GameObject* SignBrush() const { return signBrush.Get(); }
  float DesiredRatio() const { return desiredRatio; }

  /// The guide, the signature to trace and the counter's reference and mask; the renderer's
  /// second material.
  void Init(const AutopsyReportMiniGame::MiniGameSettings& settings);
  void EnableSignBrush(bool on);
  /// Next frame: the ink and the background's colour.
  void ColorizeTexture();

 private:
  engine::Routine ColorizeNextFrame();
};

/// Stamps the sign area's paintable along the path of a finger on the screen, as seen through
/// the main camera. Lives on the sign area's brush object, so it paints only while that is active.
class SignBrush : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(SignBrush, painter, rayLength)

  /// The stamp; its target is the sign area's paintable.
  engine::Ref<engine::DecalPainter> painter;
  float rayLength = 100.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Stroke(engine::Finger& finger);
  void Lift(engine::Finger& finger);

  engine::FingerBinding fingers_;
  bool hasLast_ = false;
  glm::vec3 last_{0.0f};
};

}  // namespace Corvane::MiniGames::AutopsyReport
