#pragma once
// Spawns, shows and hides the shop strip for a level's shop set. It keeps one current strip; a
// hidden strip is inert at once and destroyed when its fade-out ends.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "template/core/locator/BaseService.h"
#include "template/ui/shop/InGameShopData.h"
#include "template/ui/shop/InGameShopHandler.h"

namespace Corvane {

/// Marks where a level's shop strip goes; the level handler looks for one among its children.
class InGameShopPosition final : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(InGameShopPosition)
  InGameShopPosition() = default;
  InGameShopPosition(const InGameShopPosition&) = default;
};

class InGameShopService : public BaseService<InGameShopService> {
 public:
  /// Seconds of scaled time of the strip's fade in and out.
  static constexpr float kFadeDuration = 0.2f;

  ENGINE_AUTHORED(InGameShopService, inGameShopHandler, defaultParent)
  /// The strip template.
  engine::Ref<InGameShopHandler> inGameShopHandler;
  engine::Ref<engine::RectTransform> defaultParent;

  /// Where the next strip goes: `rect`, or defaultParent when `rect` is null.
  void SetParent(engine::RectTransform* rect);
  /// Spawns a new strip for `data` under the parent (the scene root without one); an earlier
  /// strip stays until it is hidden.
  void Init(std::shared_ptr<InGameShopData> data);
  /// Fades the current strip in from 0 to the alpha it was made with, after `delay` seconds.
  void Appear(float delay = 0.0f);
  /// Makes the current strip inert, fades it out and destroys that strip when the fade ends.
  void Disappear();

  InGameShopHandler* SpawnedInGameShopHandler() const { return spawnedInGameShopHandler.Get(); }
  engine::RectTransform* Parent() const { return parent.Get(); }
  const std::shared_ptr<InGameShopData>& InGameShop() const { return inGameShop; }

 private:
  engine::Ref<InGameShopHandler> spawnedInGameShopHandler;
  engine::Ref<engine::RectTransform> parent;
  std::shared_ptr<InGameShopData> inGameShop;
  // Read before Appear zeroes it, so a strip is never left at the alpha of its own fade.
  float spawnedAlpha_ = 1.0f;
};

}  // namespace Corvane
