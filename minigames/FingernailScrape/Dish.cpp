/*
 * Runs the dropper from its slide-in to the third drop, and the dish's reaction to each drop that
 * lands. Init opens the touch input, a press readies a droplet, and holding advances timer until
 * the drop is let go. Released then books the drop and spawns the next one, or ends the sequence
 * by invoking OnLiquidDone. Lifting the finger early relaxes everything to the state before the
 * squeeze. timer is the shared state: 0 to about 1 while squeezing, kReleasing while a drop is
 * being let go.
 */
#include "minigames/FingernailScrape/Dish.h"

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "minigames/FingernailScrape/Nails.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/menus/MenuService.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::FingernailScrape {

namespace {

// The duration is far longer than a squeeze, so the buzz lasts until StopAllHaptics is called;
// every path that ends a squeeze has to do that.
void StartSqueezeHaptic() {
  engine::Haptics::PlayConstant(DropperController::kHapticAmplitude, DropperController::kHapticFrequency,
                                DropperController::kHapticSeconds);
}

// A blend-shape weight tween from its current weight.
void TweenWeight(engine::SkinnedMeshRenderer& mesh, float to, float seconds, std::function<void()> done = {}) {
  // The callbacks hold a Ref and check it on each use, because the mesh may be destroyed before
  // the tween ends.
  const engine::Ref<engine::SkinnedMeshRenderer> target(mesh);
  auto tween = engine::Tweens::To(
      [target] { return target ? target->GetBlendShapeWeight(0) : 0.0f; },
      [target](float w) {
        if (engine::SkinnedMeshRenderer* m = target.Get()) m->SetBlendShapeWeight(0, w);
      },
      to, seconds);
  tween.SetLink(target);
  if (done) tween.OnComplete(std::move(done));
}

}  // namespace

void PetriDishController::PlayInitialTween() {
  engine::GameObject* dish = visual.Get();
  if (!dish) return;
  engine::Transform& t = dish->transform();
  // Read before the dish is shifted to kSlideFromX, as this is where the slide has to end.
  const float authored = t.localPosition().x;
  glm::vec3 from = t.localPosition();
  from.x = kSlideFromX;
  t.SetLocalPosition(from);
  engine::Tweens::LocalMoveX(t, authored, kSlideSeconds);
}

void PetriDishController::SetPetriLiquid() {
  if (engine::SkinnedMeshRenderer* mesh = liquidMesh.Get()) {
    // Starting from a weight of 100, three landed drops aim for 67, 34 and 1.
    TweenWeight(*mesh, mesh->GetBlendShapeWeight(0) - kLiquidStep, kLiquidSeconds);
  }
}

void PetriDishController::PlayBoilingParticle() {
  if (engine::ParticleSystem* p = boilingParticle.Get()) p->Play();
}

void PetriDishController::PlaySplashParticle() {
  if (engine::ParticleSystem* p = splashParticle.Get()) p->Play();
}

void PetriDishController::Move(glm::vec3 targetPos, float time) { engine::Tweens::Move(transform(), targetPos, time); }

engine::Rigidbody* Droplet::Body() {
  if (!body_) body_ = engine::Ref<engine::Rigidbody>(gameObject().GetComponent<engine::Rigidbody>());
  return body_.Get();
}

engine::SkinnedMeshRenderer* Droplet::Mesh() {
  if (!mesh_) mesh_ = engine::Ref<engine::SkinnedMeshRenderer>(gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>());
  return mesh_.Get();
}

void Droplet::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kDirtHolderTag)) return;
  // The tagged collider may sit on a child of the dish, so the controller is looked up through the
  // parents.
  PetriDishController* dish = other.gameObject().GetComponentInParent<PetriDishController>();
  if (!dish) return;
  dish->PlayBoilingParticle();
  dish->PlaySplashParticle();
  dish->SetPetriLiquid();
}

void DropperController::Init() {
  currentLiquidOffset = kFullOffset;
  LiquidOffset();
  engine::Transform* body = dropper.Get();
  if (!body) {
    // With no dropper to slide in, there is no tween to wait for and input opens at once;
    // otherwise it opens only when the slide completes.
    OpenInput();
    return;
  }
  const float authored = body->localPosition().y;
  glm::vec3 from = body->localPosition();
  from.y = kSlideFromY;
  body->SetLocalPosition(from);
  const engine::Ref<DropperController> self(*this);
  engine::Tweens::LocalMoveY(*body, authored, kSlideSeconds).OnComplete([self] {
    if (DropperController* d = self.Get()) d->OpenInput();
  });
}

void DropperController::OpenInput() {
  // Holding has a binding of its own so that Released can stop it after the last drop while press
  // and release stay bound, which is also what TakingTouches reports.
  fingers_.Bind([this](engine::Finger& f) { PrepareLiquid(f); }, {}, [this](engine::Finger& f) { ResetDropper(f); });
  updates_.Bind({}, [this](engine::Finger& f) { DropLiquid(f); }, {});
}

void DropperController::OnDisable() {
  fingers_.Unbind();
  updates_.Unbind();
  engine::Haptics::StopAllHaptics();
}

void DropperController::ShowDropperTutorial() {
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = service ? service->Create<TutorialSystem::TapAndHoldHandTutorial>() : nullptr;
  if (!hint) return;
  dropperTutorial = engine::Ref<TutorialSystem::TapAndHoldHandTutorial>(*hint);
  auto* menus = Tesk::GetService<MenuSystem::MenuService>();
  engine::Canvas* canvas = menus ? menus->Canvas() : nullptr;
  // The hint's height scales with the canvas: at a scale factor of 2 it appears at y -100. Without
  // a canvas the factor is 1.
  const float s = canvas ? canvas->scaleFactor() : 1.0f;
  hint->SetAppearPosition({0.0f, kHintY * s});
  hint->SetRotation(kHintRotation);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->Appear();
}

void DropperController::HideScrapperTutorial() {
  if (isTutorialDisappear) return;
  isTutorialDisappear = true;
  if (TutorialSystem::TapAndHoldHandTutorial* hint = dropperTutorial.Get()) hint->Disappear();
}

void DropperController::SpawnDroplet() {
  engine::GameObject* drop = engine::Object::Instantiate(droplet, &transform());
  spawnedDroplet = engine::Ref<Droplet>(drop ? drop->GetComponent<Droplet>() : nullptr);
}

float DropperController::LiquidOffset() {
  engine::Material* mat = liquid ? liquid->material() : nullptr;
  return mat ? mat->GetFloat(kLiquidOffsetProperty) : 0.0f;
}

void DropperController::SetLiquidOffset(float value) {
  if (engine::Material* mat = liquid ? liquid->material() : nullptr) mat->SetFloat(kLiquidOffsetProperty, value);
}

void DropperController::PrepareLiquid(engine::Finger& finger) {
  (void)finger;
  isTouchEnd = false;
  isSelected = true;
  HideScrapperTutorial();
  StartSqueezeHaptic();
  // A droplet left from an aborted squeeze, or spawned after the last release, is used again.
  if (!spawnedDroplet) SpawnDroplet();
}

void DropperController::DropLiquid(engine::Finger& finger) {
  if (!isSelected || finger.IsOverGui()) return;
  // The squeeze is complete. The upper bound keeps out the kReleasing mark, so while a drop is
  // being let go neither branch runs, however long the finger stays down.
  if (timer >= kSqueezeSeconds && timer < kReleasing - 1.0f) {
    timer = kReleasing;
    engine::Haptics::StopAllHaptics();
    const engine::Ref<DropperController> self(*this);
    auto done = [self] {
      if (DropperController* d = self.Get()) d->Released();
    };
    if (engine::SkinnedMeshRenderer* mesh = skinnedMesh.Get()) {
      TweenWeight(*mesh, 0.0f, kReleaseSeconds, done);
    } else {
      // Without a mesh there is no tween to report completion, so a routine waits the same time
      // before calling Released.
      StartRoutine(ReleaseAfterDelay());
    }
  } else if (timer < kSqueezeSeconds) {
    timer += engine::Time::deltaTime();
    if (Droplet* drop = spawnedDroplet.Get()) {
      // The two weights run in opposite directions: at timer 0.5 both are 50, and at 1 the
      // droplet's is 0 and the dropper's 100.
      if (engine::SkinnedMeshRenderer* m = drop->Mesh()) m->SetBlendShapeWeight(0, 100.0f - timer * 100.0f);
    }
    if (engine::SkinnedMeshRenderer* mesh = skinnedMesh.Get()) mesh->SetBlendShapeWeight(0, timer * 100.0f);
    // Computed from the level before this squeeze, which stays unchanged until the drop is
    // released. For the first drop, timer 0.5 gives 0.06 - 0.02 * 0.5 = 0.05.
    SetLiquidOffset(currentLiquidOffset - kOffsetPerDrop * timer);
  }
}

engine::Routine DropperController::ReleaseAfterDelay() {
  co_await engine::routine::Seconds(kReleaseSeconds);
  Released();
}

void DropperController::Released() {
  dropCount += 1;
  // Makes the squeeze's fall in level permanent: 0.06 goes to 0.04, 0.02 and then about 0 over
  // three drops.
  currentLiquidOffset -= kOffsetPerDrop;
  if (Droplet* drop = spawnedDroplet.Get()) {
    // From here physics moves the drop. SpawnDroplet below then points spawnedDroplet at a new
    // one, so later squeezes leave this drop alone.
    if (engine::Rigidbody* body = drop->Body()) body->SetKinematic(false);
  }
  timer = 0.0f;
  // The buzz was stopped when the release began. A finger still down flows straight into the next
  // squeeze without a new press, so it is restarted here.
  if (!isTouchEnd) StartSqueezeHaptic();
  if (dropCount >= kDropsToFinish) {
    updates_.Unbind();
    OnLiquidDone.Invoke();
    engine::Haptics::StopAllHaptics();
    return;
  }
  SpawnDroplet();
}

void DropperController::ResetDropper(engine::Finger& finger) {
  (void)finger;
  isTouchEnd = true;
  isSelected = false;
  engine::Haptics::StopAllHaptics();
  // A drop already on its way is not called back: Released is still due and will clear timer
  // itself. The exact comparison works because kReleasing is assigned, never computed.
  if (timer == kReleasing) return;
  if (Droplet* drop = spawnedDroplet.Get()) {
    if (engine::SkinnedMeshRenderer* m = drop->Mesh()) TweenWeight(*m, 100.0f, kRelaxSeconds);
  }
  if (liquid) {
    const engine::Ref<engine::Renderer> target(*liquid);
    engine::Tweens::To(
        [target] {
          engine::Material* mat = target ? target->material() : nullptr;
          return mat ? mat->GetFloat(kLiquidOffsetProperty) : 0.0f;
        },
        [target](float v) {
          if (engine::Material* mat = target ? target->material() : nullptr) mat->SetFloat(kLiquidOffsetProperty, v);
        },
        currentLiquidOffset, kRelaxSeconds)
        .SetLink(target);
  }
  if (engine::SkinnedMeshRenderer* mesh = skinnedMesh.Get()) TweenWeight(*mesh, 0.0f, kRelaxSeconds);
  timer = 0.0f;
}

}  // namespace Corvane::MiniGames::FingernailScrape
