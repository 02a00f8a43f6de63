#pragma once
// The loading panel's fixed animation of its two pictures and its background. It ignores the
// delay and duration it is given: appearing ends 0.55 s after the call, disappearing 0.9 s.
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "template/ui/panels/BasePanelExtension.h"

namespace Corvane::PanelSystem {

class MaskFadePanelExtension final : public BasePanelExtension {
 public:
  ENGINE_AUTHORED(MaskFadePanelExtension, loadingImage, coloredLoadingImage, backgroundImage, appearDelay,
                  disappearDelay, appearDuration, disappearDuration)
  engine::Ref<engine::Image> loadingImage;
  engine::Ref<engine::Image> coloredLoadingImage;
  engine::Ref<engine::Image> backgroundImage;
  MaskFadePanelExtension() : BasePanelExtension(0.0f, 0.3f, 0.75f, 1.0f) {}

  /// Seconds from the call.
  static constexpr float kAppearEnd = 0.55f;
  static constexpr float kDisappearEnd = 0.9f;
  /// The uniform scale the pictures grow to while disappearing.
  static constexpr float kDisappearScale = 40.0f;

 protected:
  void ApplyInitialState() override;
  void BuildAppear(engine::Sequence& sequence, float delay, float duration) override;
  void BuildDisappear(engine::Sequence& sequence, float delay, float duration) override;
};

}  // namespace Corvane::PanelSystem
