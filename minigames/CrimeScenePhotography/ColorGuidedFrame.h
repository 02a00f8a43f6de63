#pragma once
// The frame over the view: it turns from its start colour to its targeting colour as its
// reference point comes within reach of a piece of evidence.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

class CrimeSceneTarget;

class ColorGuidedFrame : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ColorGuidedFrame, reference, startColor, targetingColor, maxDistance, cg, image)

  engine::Ref<engine::Transform> reference;
  engine::Color startColor = engine::Color::White();
  engine::Color targetingColor{0.0f, 1.0f, 0.0f, 1.0f};
  /// Metres; squared when the frame starts.
  float maxDistance = 1.0f;
  engine::Ref<engine::CanvasGroup> cg;
  engine::Ref<engine::Image> image;

  float Alpha() const;
  void SetAlpha(float alpha);

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<CrimeSceneTarget>> targets;
};

}  // namespace Corvane::MiniGames::CrimeScenePhotography
