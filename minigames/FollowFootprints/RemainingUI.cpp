/*
 * Writes the found count from what remains, and places the joystick's knob from the Walker's
 * state.
 */
#include "minigames/FollowFootprints/RemainingUI.h"

#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "minigames/FollowFootprints/Walker.h"

namespace Corvane::MiniGames::FollowFootprints {

void RemainingUI::UpdateLabel(int remaining) {
  // With a total of 5 and 3 remaining it reads "2 / 5".
  if (engine::Text* text = label.Get()) text->text = engine::Format("{0} / {1}", totalTargetCount - remaining, totalTargetCount);
  engine::Tweens::PunchScale(transform(), glm::vec3(kPunch), kPunchSeconds, 0, 0.0f);
}

void WalkerUIView::Update() {
  engine::RectTransform* knob = knobRT.Get();
  const Walker* w = walker.Get();
  if (!knob || !w) return;
  // At half deflection and a settled speed of 0.5 this gives 0.5 * 150 * 0.5 = 37.5.
  knob->SetAnchoredPosition(w->WalkSpeed() * range * w->Direction());
}

}  // namespace Corvane::MiniGames::FollowFootprints
