#pragma once
// Base of the panel extensions, the animation add-ons of panels. Each direction plays one
// sequence known by the extension's InstanceID: a start delay, the animation, and an end step
// that clears the direction's flag. A new call in either direction stops the running sequence
// first and clears its flag, so a panel waiting on it goes on and can appear and disappear again.
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "template/ui/panels/IPanel.h"

namespace Corvane::PanelSystem {

class BasePanelExtension : public engine::Behaviour, public IPanelExtension {
 public:
  IPanel* Panel() const final { return panel_.Get(); }
  engine::CanvasGroup* CanvasGroup() const final { return canvasGroup_.Get(); }
  engine::RectTransform* RectTransform() const final { return rectTransform_.Get(); }
  int InstanceID() const final { return static_cast<int>(GetInstanceID()); }
  bool IsInitialized() const final { return isInitialized_; }
  bool IsAppearing() const final { return isAppearing_; }
  bool IsDisappearing() const final { return isDisappearing_; }

  // Authored timings in seconds; each kind of extension gives its own defaults.
  float appearDelay = 0.0f;
  float disappearDelay = 0.0f;
  float appearDuration = 0.0f;
  float disappearDuration = 0.0f;

  float AppearDelay() const final { return appearDelay; }
  void SetAppearDelay(float value) { appearDelay = value; }
  float DisappearDelay() const final { return disappearDelay; }
  void SetDisappearDelay(float value) { disappearDelay = value; }
  float AppearDuration() const final { return appearDuration; }
  void SetAppearDuration(float value) { appearDuration = value; }
  float DisappearDuration() const final { return disappearDuration; }
  void SetDisappearDuration(float value) { disappearDuration = value; }

  /// Once: the panel (given, or the first one on this object or its parents), this object's
  /// canvas group and rectangle, then the initial state.
  void Initialize(IPanel* iPanel = nullptr) final;
  /// A missing delay or duration takes the extension's own.
  void Appear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) final;
  void Disappear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) final;

 protected:
  BasePanelExtension(float appearDelay, float disappearDelay, float appearDuration, float disappearDuration)
      : appearDelay(appearDelay),
        disappearDelay(disappearDelay),
        appearDuration(appearDuration),
        disappearDuration(disappearDuration) {}

  virtual void ApplyInitialState() = 0;
  /// Adds the direction's animation to `sequence` after its start delay.
  virtual void BuildAppear(engine::Sequence& sequence, float delay, float duration) = 0;
  virtual void BuildDisappear(engine::Sequence& sequence, float delay, float duration) = 0;

 private:
  void Play(bool appear, float delay, float duration);

  engine::Ref<IPanel> panel_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  engine::Ref<engine::RectTransform> rectTransform_;
  bool isInitialized_ = false;
  bool isAppearing_ = false;
  bool isDisappearing_ = false;
};

}  // namespace Corvane::PanelSystem
