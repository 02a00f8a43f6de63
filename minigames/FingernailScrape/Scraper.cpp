/*
 * Turns leftward swipes into travel along a nail and reports the end of the run. SetDollyPath puts
 * the cart at the start of a path; GetScraper enables the dirt's trigger and slides the tool into
 * view, and swipes are bound only once that slide ends. From then on each leftward step moves the
 * cart, whose position in turn places the trigger. Reaching position 1 releases the input and
 * fires OnScrapeDone, so another run has to go through GetScraper again.
 */
#include "minigames/FingernailScrape/Scraper.h"

#include "engine/haptics/Haptics.h"
#include "engine/input/Screen.h"
#include "engine/tween/Tweens.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/menus/MenuService.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::FingernailScrape {

namespace {

float MenuScale() {
  auto* menus = Tesk::GetService<MenuSystem::MenuService>();
  engine::Canvas* canvas = menus ? menus->Canvas() : nullptr;
  return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

void NailScraperController::Awake() {
  // GetScraper puts the pivot back here before each slide-in, and also uses it as the end when no
  // end point is set.
  if (engine::GameObject* pivot = visualPivot.Get()) intialPos = pivot->transform().localPosition();
  dollyCart();
}

engine::DollyCart* NailScraperController::dollyCart() {
  if (!cart_) cart_ = engine::Ref<engine::DollyCart>(gameObject().GetComponent<engine::DollyCart>());
  return cart_.Get();
}

void NailScraperController::OnDisable() { fingers_.Unbind(); }

void NailScraperController::ShowScrapperTutorial() {
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  scrapperTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  const float s = MenuScale();
  hint->SetAppearPosition({kHintReach * s, 0.0f});
  hint->SetTo({-kHintReach * s, 0.0f});
  hint->SetRotation(kHintRotation);
  hint->SetRepeatType(TutorialSystem::RepeatType::Restart);
  hint->SetHasTapAnimation(true);
  hint->Appear();
}

void NailScraperController::HideScrapperTutorial() {
  // The flag lets the hint be dismissed once, although swipe updates keep calling this.
  if (isTutorialDisappear) return;
  isTutorialDisappear = true;
  if (TutorialSystem::SlideHandTutorial* hint = scrapperTutorial.Get()) hint->Disappear();
}

void NailScraperController::GetScraper(DirtController* dirtController) {
  selectedDirtController = engine::Ref<DirtController>(dirtController);
  if (dirtController) dirtController->StartTrigger();
  engine::GameObject* pivot = visualPivot.Get();
  if (!pivot) return;
  pivot->transform().SetLocalPosition(intialPos);
  pivot->SetActive(true);
  const glm::vec3 end = visualEndPoint ? visualEndPoint->localPosition() : intialPos;
  // The slide may outlive the scraper, so the callback holds a Ref and checks it before binding.
  const engine::Ref<NailScraperController> self(*this);
  engine::Tweens::LocalMove(pivot->transform(), end, kSlideInSeconds).OnComplete([self] {
    if (NailScraperController* scraper = self.Get()) {
      scraper->fingers_.Bind({}, [scraper](engine::Finger& f) { scraper->MoveWithDollyCart(f); }, {});
    }
  });
}

void NailScraperController::MoveWithDollyCart(engine::Finger& finger) {
  if (finger.IsOverGui()) return;
  // This comes before the direction test, so a swipe to the right dismisses the hint too.
  HideScrapperTutorial();
  // The factor is -6: on a screen 1080 wide, a scaled step of -18 gives -18 / 1080 * -6 = 0.1, so
  // 180 units in total cover the nail.
  const float advance = finger.ScaledDelta().x / static_cast<float>(engine::Screen::width()) * (-1.0f / kSwipeScreens);
  if (advance <= 0.0f) return;
  engine::DollyCart* cart = dollyCart();
  if (!cart) return;
  cart->SetPosition(cart->Position() + advance);
  if (engine::ParticleSystem* dust = dustParticle.Get()) dust->Play();
  PlayHapticAsync();
  if (DirtController* dirt = selectedDirtController.Get()) dirt->MoveTrigger(cart->Position());
  if (cart->Position() >= 1.0f) {
    // Unbinding first means that listeners already find Scraping() false when the event reaches
    // them.
    fingers_.Unbind();
    OnScrapeDone.Invoke();
  }
}

void NailScraperController::SetDollyPath(engine::Spline* path) {
  if (engine::DollyCart* cart = dollyCart()) {
    cart->SetPath(path);
    cart->SetPosition(0.0f);
  }
}

void NailScraperController::ResetScraper() {
  if (engine::DollyCart* cart = dollyCart()) cart->SetPosition(0.0f);
}

void NailScraperController::PlayHapticAsync() { engine::Haptics::PlayEmphasis(kHapticAmplitude, kHapticFrequency); }

}  // namespace Corvane::MiniGames::FingernailScrape
