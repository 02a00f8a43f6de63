/*
 * Spawns a strip from the template and runs its fades. Init sets the current strip that Appear and
 * Disappear work on, so it must come first; without a strip both return at once. SetParent affects
 * only an Init that follows it.
 */
#include "template/ui/shop/InGameShopService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace Corvane {

void InGameShopService::SetParent(engine::RectTransform* rect) {
  parent = rect ? engine::Ref<engine::RectTransform>(*rect) : defaultParent;
}

void InGameShopService::Init(std::shared_ptr<InGameShopData> data) {
  inGameShop = std::move(data);
  const InGameShopHandler* source = inGameShopHandler.Get();
  if (!source) {
    engine::Debug::LogError("InGameShop: the service has no strip template.");
    return;
  }
  engine::RectTransform* under = parent.Get();
  InGameShopHandler* spawned = engine::Object::Instantiate(*source, under);
  spawnedInGameShopHandler = spawned;
  if (!spawned) return;
  const auto* group = spawned->GetComponent<engine::CanvasGroup>();
  spawnedAlpha_ = group ? group->alpha : 1.0f;
  spawned->SetButtons(inGameShop);
}

void InGameShopService::Appear(float delay) {
  InGameShopHandler* spawned = spawnedInGameShopHandler.Get();
  if (!spawned) return;
  auto* group = spawned->GetComponent<engine::CanvasGroup>();
  if (!group) return;
  // An earlier fade must end before alpha is set, or it would go on writing its own values. With a
  // delay of 1 the strip stays at alpha 0 for one second and is fully shown after 1.2.
  engine::Tweens::Kill(group);
  group->alpha = 0.0f;
  engine::Tweens::Fade(*group, spawnedAlpha_, kFadeDuration).SetDelay(delay);
}

void InGameShopService::Disappear() {
  InGameShopHandler* spawned = spawnedInGameShopHandler.Get();
  if (!spawned) return;
  spawned->Inactivete();
  // The callback holds a reference and asks it again, because the object may be destroyed by
  // something else before the fade ends.
  engine::Ref<engine::GameObject> fading(spawned->gameObject());
  auto* group = spawned->GetComponent<engine::CanvasGroup>();
  if (!group) {
    // With no group to fade, the strip stays visible for the same time and then goes.
    engine::Object::Destroy(spawned->gameObject(), kFadeDuration);
    return;
  }
  engine::Tweens::Kill(group);
  engine::Tweens::Fade(*group, 0.0f, kFadeDuration).OnComplete([fading] {
    if (engine::GameObject* object = fading.Get()) engine::Object::Destroy(*object);
  });
}

}  // namespace Corvane
