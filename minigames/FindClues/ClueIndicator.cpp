/*
 * Fills one slot with its clue's icon, places the point the clue flies to, and plays the slot's
 * completion once the clue reports itself found. Clue reads Tartget when it is tapped, so
 * PlaceTarget has to have finished by then for the flight to head for the slot.
 */
#include "minigames/FindClues/ClueIndicator.h"

#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Corvane::MiniGames::FindClues {

namespace {
constexpr float kPunchScale = 1.15f;
constexpr float kPunchSeconds = 0.3f;
constexpr float kCompleteDelay = 0.4f;
constexpr float kTintSeconds = 0.2f;
constexpr float kIconFromScale = 1.5f;
constexpr float kIconScaleSeconds = 0.4f;
}  // namespace

void ClueIndicator::Init(ClueType type, const engine::Sprite& sprite) {
  clueType = type;
  if (engine::Image* image = icon.Get()) image->sprite = sprite;
}

// The parent comes as a Ref by value because the routine is suspended for many frames before using
// it. If nothing is instantiated, Tartget stays empty.
engine::Routine ClueIndicator::PlaceTarget(engine::Ref<engine::Transform> parent) {
  for (int i = 0; i < kPlaceTargetFrames; ++i) co_await engine::routine::NextFrame();
  engine::GameObject* placed = engine::Instantiate(target, parent.Get());
  if (placed) Tartget = engine::Ref<engine::RectTransform>(placed->GetComponent<engine::RectTransform>());
}

void ClueIndicator::Complete() {
  // Two yoyo loops: up to 1.15 in 0.3 s and back in another 0.3 s.
  engine::Tweens::Scale(transform(), kPunchScale, kPunchSeconds).SetLoops(2, engine::LoopType::Yoyo);
  auto tint = engine::Tweens::Sequence();
  if (engine::Image* image = border.Get()) tint.Insert(kCompleteDelay, engine::Tweens::Color(*image, completeColor, kTintSeconds));
  if (engine::Image* image = completeIcon.Get()) {
    // The fade runs from 0.4 to 0.6 s, while the icon keeps shrinking until 0.8 s.
    tint.Insert(kCompleteDelay, engine::Tweens::Fade(*image, 1.0f, kTintSeconds));
    // From 1.5 times its own scale down to it.
    const glm::vec3 own = image->transform().localScale();
    engine::Ref<engine::Transform> iconRef(image->transform());
    // Shared by the getter and the setter, since both outlive this call.
    auto factor = std::make_shared<float>(kIconFromScale);
    auto shrink = engine::Tweens::To(
        std::function<float()>([factor] { return *factor; }),
        std::function<void(float)>([factor, iconRef, own](float f) {
          *factor = f;
          if (engine::Transform* t = iconRef.Get()) t->SetLocalScale(own * f);
        }),
        1.0f, kIconScaleSeconds);
    shrink.SetLink(iconRef);
    tint.Insert(kCompleteDelay, shrink);
  }
}

}  // namespace Corvane::MiniGames::FindClues
