#pragma once
// A counter of one kind of hidden object: "found / total", punching its scale at each change.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Corvane::MiniGames::FollowFootprints {

class Walker;

class RemainingUI : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(RemainingUI, label, totalTargetCount)

  static constexpr float kPunch = 0.3f;
  static constexpr float kPunchSeconds = 0.3f;

  engine::Ref<engine::Text> label;
  int totalTargetCount = 0;

  void SetTotal(int total) { totalTargetCount = total; }
  /// `remaining` still to find.
  void UpdateLabel(int remaining);
};

/// The joystick's knob, placed by the detective's walk speed and direction every frame.
class WalkerUIView : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(WalkerUIView, knobRT, range, walker)

  engine::Ref<engine::RectTransform> knobRT;
  /// Canvas units of the knob's travel at full speed.
  float range = 150.0f;
  engine::Ref<Walker> walker;

 protected:
  void Update() override;
};

}  // namespace Corvane::MiniGames::FollowFootprints
