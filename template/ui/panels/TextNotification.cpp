/*
 * Shows a message in a box fitted to its text. Setup writes the text, hides the box and starts a
 * routine that waits for the end of the frame, sizes and reveals the box, and calls Appear. A
 * touch or the optional timer then reaches DestroyOnTap, which calls Disappear, and the last hook
 * destroys the object.
 */
#include "template/ui/panels/TextNotification.h"

#include <algorithm>

#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Corvane::PanelSystem {

void TextNotification::InitializeNotification(const std::string& content, engine::RectTransform& parent,
                                              std::optional<glm::vec2> position) {
  if (engine::Text* t = label.Get()) t->text = content;
  engine::RectTransform* box = popupContainer.Get();
  engine::CanvasGroup* boxGroup = box ? box->GetComponent<engine::CanvasGroup>() : nullptr;
  // Hidden until ResizePopup has fitted it, so the box is not seen at its old size.
  if (boxGroup) boxGroup->alpha = 0.0f;
  transform().SetParent(&parent, false);
  transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  if (box) box->SetLocalPosition(position ? glm::vec3(position->x, position->y, 0.0f) : glm::vec3(0.0f));
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  StartRoutine(ResizePopup());
}

engine::Routine TextNotification::ResizePopup() {
  co_await engine::routine::EndOfFrame();
  if (engine::RectTransform* box = popupContainer.Get()) {
    glm::vec2 text{0.0f};
    if (const engine::Text* t = label.Get()) {
      if (const auto* rect = t->GetComponent<engine::RectTransform>()) text = rect->rect().size();
    }
    // Padding counts on both sides. With the defaults a text of 200 by 40 gives max(128, 250) by
    // max(128, 90), a box of 250 by 128.
    box->SetSizeDelta({std::max(minimumSize.x, text.x + 2.0f * padding.x), std::max(minimumSize.y, text.y + 2.0f * padding.y)});
    if (auto* group = box->GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
  }
  Appear();
}

void TextNotification::PreAppear() {
  fingerDown_ = engine::Connect(engine::TouchGestures::Current().OnFingerDown,
                                [this](engine::Finger& finger) { DestroyOnTap(&finger); });
}

void TextNotification::PostAppear() {
  if (autoDismiss) InvokeDelayed([this] { DestroyOnTap(nullptr); }, autoDismissTime);
}

void TextNotification::DestroyOnTap(engine::Finger*) {
  // A tap and the timer may both come: the notification goes, and buzzes, once.
  if (dismissed_) return;
  dismissed_ = true;
  // When a touch came first, the pending timer is no longer needed.
  CancelInvoke();
  engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  fingerDown_.Reset();
  Disappear();
}

void TextNotification::PostDisappear() { engine::Destroy(gameObject()); }

void TextNotification::OnDestroy() {
  BasePanel::OnDestroy();
  // The handler captures `this`, so the connection must also end when the object is destroyed
  // without having been dismissed.
  fingerDown_.Reset();
}

}  // namespace Corvane::PanelSystem
