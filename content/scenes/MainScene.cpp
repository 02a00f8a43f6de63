// The persistent main scene: what lives beyond every reload of the game scene. The scene service
// (which loads the game scene), the framework wrapper, the one panel service with its canvas, and
// the loading panel, the sound and music services with their effects and tracks, the game's
// reminders scheduled when it pauses and the one-shot analytics of the ads seen.
#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/core/analytics/AnalyticsService.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/notifications/NotificationManager.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/panels/PanelService.h"

namespace Corvane::Content {

void BuildMainScene() {
  engine::GameObject::Create("MainRoot");
  // Published before the scene service loads the game scene, whose services read it.
  engine::GameObject::Create("TeskFrameworkWrapper").AddComponent<GameSystem::TeskFrameworkWrapper>();
  engine::GameObject::Create("SceneService").AddComponent<SceneService>();
  engine::GameObject::Create("NotificationManager").AddComponent<NotificationManager>([](NotificationManager& m) {
    m.notifications = {
        {"A case is waiting", "A new crime scene has been sealed off for you.", 24 * 60},
        {"The lab called", "The evidence from your last case is ready.", 3 * 24 * 60},
        {"Still at large", "A suspect is walking free. Come back and close the file.", 7 * 24 * 60},
    };
  });
  engine::GameObject::Create("AnalyticsService").AddComponent<AnalyticsService>([](AnalyticsService& a) {
    a.andDurationBasedImpressionEvent.eventName = "custom_ads_watched_4";
    a.andDurationBasedImpressionEvent.interstitialCount = 4;
    a.andDurationBasedImpressionEvent.rewardedCount = 0;
    a.andDurationBasedImpressionEvent.dayCount = 2;
  });

  auto& panels = engine::GameObject::Create("PanelCanvas");
  panels.AddComponent<engine::RectTransform>();
  auto& canvas = panels.AddComponent<engine::Canvas>();
  panels.AddComponent<engine::GraphicRaycaster>();
  panels.AddComponent<PanelSystem::PanelService>().canvas = engine::Ref<engine::Canvas>(canvas);
  BuildLoadingPanel(panels.transform());
  BuildAudio();
  BuildFingerController();
}

}  // namespace Corvane::Content
