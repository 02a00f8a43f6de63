/*
 * Drives a run from the first touch to its win or fail. Levels::StartGame subscribes the level's
 * parts to its events and fires startGame, whose handlers connect the runner, the input and the
 * clue bar. Finger updates then reach the runner through InputManager, while RunnerContacts turns
 * trigger contacts into counter changes, column stops and the finish. PlayerState and the level's
 * two result flags decide what may still happen: input is dropped for a dead or successful runner,
 * and the resume after a column checks the flags. Parts look each other up through engine::Ref at
 * each use, so an absent part skips its own step.
 */
#include "minigames/ClueRunner/Runner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "minigames/ClueRunner/ClueRunnerMiniGame.h"
#include "minigames/ClueRunner/Track.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::ClueRunner {

const char* ToString(PlayerState state) {
  switch (state) {
    case PlayerState::Idle: return "Idle";
    case PlayerState::Move: return "Move";
    case PlayerState::Dead: return "Dead";
    case PlayerState::Success: return "Success";
  }
  return "?";
}

void Levels::StartGame() {
  // The handlers capture Refs instead of raw pointers, so one that fires after its target is gone
  // finds null and does nothing.
  const engine::Ref<Levels> self(*this);
  setInit_ = startGame += [self] {
    if (Levels* level = self.Get()) level->SetInit();
  };
  const engine::Ref<InputManager> input = inputManager;
  inputSetup_ = startGame += [input] {
    if (InputManager* i = input.Get()) i->Setup();
  };
  const engine::Ref<ClueManager> clues = clueManager;
  clueSetup_ = startGame += [clues] {
    if (ClueManager* c = clues.Get()) c->Setup();
  };
  const engine::Ref<CharacterBase> runner = character;
  runnerWin_ = successGame += [runner] {
    if (CharacterBase* r = runner.Get()) r->SuccessGame();
  };
  runnerFail_ = failGame += [runner] {
    if (CharacterBase* r = runner.Get()) r->FailGame();
  };
  // Fired last, because the setup handlers above have to be subscribed before the event runs.
  startGame.Invoke();
}

// Passes the level to the clue bar and the runner, and the runner to the input. The input is
// linked only when both it and the runner exist, since Init takes a reference.
void Levels::SetInit() {
  if (ClueManager* clues = GetClueManager()) clues->Init(*this);
  CharacterBase* runner = character.Get();
  if (InputManager* input = inputManager.Get(); input && runner) input->Init(*runner);
  if (runner) runner->Init(*this);
}

void Levels::OnDisable() {
  startGame -= setInit_;
  startGame -= inputSetup_;
  successGame -= runnerWin_;
  failGame -= runnerFail_;
}

std::vector<ClueInfo>* ClueManager::List() const {
  Levels* owner = level.Get();
  return owner ? &owner->allTaskClue : nullptr;
}

// Spawns one button per entry of the level's own list and then reverses that list in place. It is
// meant to run once: a second call would spawn another set of buttons and flip the order back.
void ClueManager::Setup() {
  std::vector<ClueInfo>* list = List();
  if (!list) return;
  for (ClueInfo& info : *list) {
    engine::GameObject* made = engine::Object::Instantiate(info.clueButtonPrefab, &transform());
    ClueButton* button = made ? made->GetComponent<ClueButton>() : nullptr;
    if (!button) {
      engine::Debug::LogError(std::string(kMiniGameName) + ": the clue button '" + info.clueButtonPrefab + "' is not there");
      continue;
    }
    info.spawnedClueButton = engine::Ref<ClueButton>(*button);
    // The clue model is not spawned here. Its sprite is read from the registered prefab, so the
    // button has its picture ready before any column creates the clue.
    const engine::GameObject* model = engine::PrefabRegistry::Prototype(info.clueGO);
    if (const Clue* clue = model ? model->GetComponent<Clue>() : nullptr) button->clueGOSprite = clue->clueGOSprite;
  }
  // Reversed only after the loop, so the buttons are created in authored order while index 0
  // yields the last clue. Authored A, B, C becomes C, B, A, and the first column touched gives C.
  std::reverse(list->begin(), list->end());
}

// The result points into the level's vector, so it must not be kept across a change to that
// vector's size.
ClueInfo* ClueManager::GetClueInfo() {
  std::vector<ClueInfo>* list = List();
  if (!list || list->empty()) return nullptr;
  return &list->at(static_cast<std::size_t>(std::clamp(currentClueIndex_, 0, static_cast<int>(list->size()) - 1)));
}

void ClueManager::SetCurrentClueIndex(int value) {
  const std::vector<ClueInfo>* list = List();
  // Stepping past the end leaves the index alone: with three entries, a move from 2 to 3 is
  // ignored and the last clue stays current.
  if (list && value >= 0 && value < static_cast<int>(list->size())) currentClueIndex_ = value;
}

// Swaps the locked look for the unlocked one. The sprite comes from ClueManager::Setup, and the
// native size is set after it because it depends on the sprite.
void ClueButton::ShowClue() {
  if (engine::GameObject* locked = lockedButton.Get()) locked->SetActive(false);
  if (engine::GameObject* unlocked = unlockedButton.Get()) unlocked->SetActive(true);
  if (engine::Image* image = clueImage.Get()) {
    image->sprite = clueGOSprite;
    image->SetNativeSize();
  }
}

void Clue::ShowParticlePlay() {
  if (engine::ParticleSystem* particle = showParticle.Get()) particle->Play();
}

void Clue::HideSkin() {
  if (engine::GameObject* model = skin.Get()) model->SetActive(false);
}

// Holds both followers at zero speed until the first touch calls Move.
void Character::Init(Levels& level) {
  currentLevel = engine::Ref<Levels>(level);
  SetSpeed(0.0f);
}

// The single place that writes followSpeed. Both followers change together, otherwise the camera
// rig would drift away from the runner.
void Character::SetSpeed(float speed) {
  if (engine::SplineFollower* own = follower.Get()) own->followSpeed = speed;
  if (engine::SplineFollower* twin = cameraSplineFollower.Get()) twin->followSpeed = speed;
}

// Tweens the yaw from its present value to the target. Pitch and roll are captured once and
// written back unchanged on each step.
void Character::Turn(float toDegrees) {
  engine::SplineFollower* own = follower.Get();
  if (!own) return;
  const glm::vec3 taken = own->MotionRotationOffset();
  // A drag calls this again on each finger update, so the earlier turn is ended first; two tweens
  // would otherwise write the same angle.
  rotSequence_.Kill();
  const engine::Ref<engine::SplineFollower> ref(*own);
  rotSequence_ = engine::Tweens::To(
                     [ref] {
                       const engine::SplineFollower* f = ref.Get();
                       return f ? f->MotionRotationOffset().y : 0.0f;
                     },
                     [ref, taken](float y) {
                       if (engine::SplineFollower* f = ref.Get()) f->SetMotionRotationOffset({taken.x, y, taken.z});
                     },
                     toDegrees, kTurnSeconds)
                     .SetEase(engine::Ease::OutSine);
}

// Starts or resumes the run. A changeTime of 0 gives full speed at once, as at the first touch; a
// positive one eases up from the follower's present speed, such as 0 to 5 over half a second after
// a column. Does nothing while already moving.
void Character::Move(float changeTime) {
  if (state == PlayerState::Move) return;
  Turn(0.0f);
  if (engine::Animator* animator = anim.Get()) {
    animator->SetBool("Run", true);
    animator->SetBool("Idle", false);
  }
  // Clears the column stop, so FixedUpdate does not try to resume a run that is already under way.
  stoppedAtColumn_ = false;
  speedTween_.Kill();
  engine::SplineFollower* own = follower.Get();
  if (changeTime <= 0.0f || !own) {
    SetSpeed(moveVerticalSpeed);
  } else {
    const engine::Ref<Character> self(*this);
    speedTween_ = engine::Tweens::To(
                      [self] {
                        const Character* c = self.Get();
                        const engine::SplineFollower* f = c ? c->follower.Get() : nullptr;
                        return f ? f->followSpeed : 0.0f;
                      },
                      [self](float speed) {
                        if (Character* c = self.Get()) c->SetSpeed(speed);
                      },
                      moveVerticalSpeed, changeTime)
                      .SetEase(engine::Ease::OutSine);
  }
  state = PlayerState::Move;
}

void Character::HorizontalMovement(float screenDeltaX) {
  const float width = static_cast<float>(engine::Screen::width());
  if (width > 0.0f) {
    // Dividing by the screen width makes a drag count the same on every resolution. With a speed
    // of 3, a drag of 108 pixels on a 1080 pixel wide screen adds 0.3 to the offset, which is then
    // held within the bounds.
    currentHorizontalValue = std::clamp(currentHorizontalValue + moveHorizontalSpeed * screenDeltaX / width,
                                        limitedBoundsX.x, limitedBoundsX.y);
  }
  if (engine::SplineFollower* own = follower.Get()) {
    own->SetMotionOffset({currentHorizontalValue, own->MotionOffset().y});
  }
  // Both comparisons are strict, so a delta of exactly 1 or -1 still straightens the runner
  // instead of tilting it.
  float target = 0.0f;
  if (screenDeltaX > kTurnThreshold) target = kTurnDegrees;
  if (screenDeltaX < -kTurnThreshold) target = -kTurnDegrees;
  Turn(target);
}

void Character::RotateReset() { Turn(0.0f); }

void Character::Stop() {
  if (state == PlayerState::Idle) return;
  if (engine::Animator* animator = anim.Get()) {
    animator->SetBool("Run", false);
    animator->SetBool("Idle", true);
  }
  // A stop ends the speed-up of a resume too, so a finish or a column just after a break holds.
  speedTween_.Kill();
  SetSpeed(0.0f);
  state = PlayerState::Idle;
}

// The flag marks this stop as one that FixedUpdate may undo; a plain Stop leaves it unchanged.
void Character::ColumnCollision() {
  Stop();
  stoppedAtColumn_ = true;
}

void Character::FixedUpdate() {
  // Steered out of every column of a group before one broke: nothing else would restart the run.
  const Levels* level = currentLevel.Get();
  if (stoppedAtColumn_ && !columnContact_ && state == PlayerState::Idle && level && !level->failControl &&
      !level->successControl) {
    Move(Column::kResumeSeconds);
  }
  // Cleared at the end of each step, so a column has to report its contact again before the next
  // check to hold the runner.
  columnContact_ = false;
}

void Character::FailGame() {
  if (state == PlayerState::Dead) return;
  Stop();
  // Set after Stop, which would otherwise overwrite it with Idle.
  state = PlayerState::Dead;
  if (Levels* level = currentLevel.Get()) level->failControl = true;
}

// Stops the runner, switches on the winning camera and plays the finishing tweens. The state is
// assigned after Stop for the same reason as in FailGame.
void Character::SuccessGame() {
  if (state == PlayerState::Success) return;
  Stop();
  if (Tesk::HasService<CameraService>()) {
    if (engine::VirtualCamera* won = Tesk::GetService<CameraService>()->GameWonVirtualCamera()) won->SetEnabled(true);
  }
  Levels* level = currentLevel.Get();
  if (level) {
    for (const auto& tween : level->finishTweens) {
      if (engine::TweenAnimation* finishing = tween.Get()) finishing->Play();
    }
  }
  state = PlayerState::Success;
  if (level) level->successControl = true;
}

void InputManager::Setup() {
  // The callback holds a raw this, so OnDisable has to unbind it before the object goes away.
  fingers_.Bind({}, [this](engine::Finger& finger) { DragControl(finger); }, {});
}

void InputManager::OnDisable() { fingers_.Unbind(); }

void InputManager::DragControl(engine::Finger& finger) {
  CharacterBase* runner = currentCharacter.Get();
  if (!runner || runner->state == PlayerState::Dead || runner->state == PlayerState::Success) return;
  runner->HorizontalMovement(finger.ScaledDelta().x);
  // Comes after HorizontalMovement, so the tilt from the last delta is replaced by a turn back to
  // straight when the finger lifts.
  if (finger.up) runner->RotateReset();
  // Only the first touch starts the run. The flag stays set, so touching again at a column cannot
  // push the runner through it.
  if (!characterMoveStart && finger.down) {
    runner->Move(0.0f);
    characterMoveStart = true;
  }
}

void FinishPlatform::Collision(Levels& level) {
  // The platform fires successGame once, however many times it is entered.
  if (collisionControl) return;
  collisionControl = true;
  engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  level.successGame.Invoke();
}

void RunnerContacts::OnTriggerEnter(engine::Collider& other) {
  Character* self = runner.Get();
  if (!self) return;
  engine::GameObject& object = other.gameObject();
  ProgressBarController* bar = self->progressBarController.Get();
  // The checks are independent, so an object carrying several of these components triggers each of
  // them. Without a counter bar, the object's own reaction and the haptics still run.
  if (auto* pickup = object.GetComponent<CollectableBase>()) {
    if (bar) bar->AddProgressBarValue(pickup->impactValueForProgressBar, kChangeSeconds);
    pickup->Collision();
    engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  }
  if (auto* obstacle = object.GetComponent<ObstacleBase>()) {
    if (bar) bar->SubtractProgressBarValue(obstacle->impactValueForProgressBar, kChangeSeconds);
    obstacle->Collision();
    engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  }
  if (auto* gate = object.GetComponent<Gate>()) {
    // The gate returns a signed change and the sign picks the operation, which takes a magnitude:
    // -13 becomes a subtraction of 13. A change of 0 goes the subtracting way.
    const float change = bar ? gate->GetCalculateImpactValue(bar->CurrentProgressBarValue()) : 0.0f;
    if (bar && change > 0.0f) bar->AddProgressBarValue(std::abs(change), kChangeSeconds);
    if (bar && change <= 0.0f) bar->SubtractProgressBarValue(std::abs(change), kChangeSeconds);
    gate->Collision();
    engine::Haptics::PlayPreset(engine::HapticPreset::SoftImpact);
  }
  if (auto* finish = object.GetComponent<FinishPlatform>()) {
    Levels* level = self->currentLevel.Get();
    if (level && !level->successControl) finish->Collision(*level);
  }
}

void RunnerContacts::OnTriggerStay(engine::Collider& other) {
  Character* self = runner.Get();
  Column* column = self ? other.gameObject().GetComponent<Column>() : nullptr;
  if (!column || column->GroupBroken()) return;
  self->NoteColumnContact();
  // The stop has to come before the column's own handling, because a column that breaks calls
  // Move. In the reverse order the resumed runner would be halted again in the same step.
  self->ColumnCollision();
  if (Levels* level = self->currentLevel.Get()) column->Collision(*level);
}

}  // namespace Corvane::MiniGames::ClueRunner
