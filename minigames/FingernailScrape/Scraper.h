#pragma once
// The scraper: it rides a nail's path on its dolly cart as the player swipes to the left, sweeping
// the nail's dirt trigger along with it, and says when it has reached the nail's end.
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/spline/DollyCart.h"
#include "minigames/FingernailScrape/Nails.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::FingernailScrape {

class NailScraperController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(NailScraperController, visualPivot, visual, visualEndPoint, dustParticle)

  /// Leftward scaled movement over this fraction of the screen's width takes the cart along a nail.
  static constexpr float kSwipeScreens = 1.0f / 6.0f;
  static constexpr float kSlideInSeconds = 0.2f;
  static constexpr float kHapticAmplitude = 1.0f;
  static constexpr float kHapticFrequency = 0.1f;
  /// The hint slides from here to its mirror, canvas units before the menu canvas's scale.
  static constexpr float kHintReach = 250.0f;
  static constexpr float kHintRotation = 40.0f;

  engine::Ref<engine::GameObject> visualPivot;
  engine::Ref<engine::Transform> visual;
  engine::Ref<engine::Transform> visualEndPoint;
  engine::Ref<engine::ParticleSystem> dustParticle;

  engine::Event<> OnScrapeDone;

  engine::Transform* Visual() const { return visual.Get(); }
  engine::DollyCart* dollyCart();
  /// Swipes are being taken.
  bool Scraping() const { return fingers_.Bound(); }

  void ShowScrapperTutorial();
  void HideScrapperTutorial();
  TutorialSystem::SlideHandTutorial* Tutorial() const { return scrapperTutorial.Get(); }
  void GetScraper(DirtController* dirtController);
  void MoveWithDollyCart(engine::Finger& finger);
  void SetDollyPath(engine::Spline* path);
  void ResetScraper();
  void PlayHapticAsync();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::DollyCart> cart_;
  engine::Ref<DirtController> selectedDirtController;
  glm::vec3 intialPos{0.0f};
  engine::Ref<TutorialSystem::SlideHandTutorial> scrapperTutorial;
  bool isTutorialDisappear = false;
  engine::FingerBinding fingers_;
};

}  // namespace Corvane::MiniGames::FingernailScrape
