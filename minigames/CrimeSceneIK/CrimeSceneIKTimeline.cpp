/*
 * Lets the player scrub an animation with a slider and notices when the scrubbing stops close
 * enough to an authored time. The slider's value is a fraction of the director's duration: a
 * change sets and evaluates the director, and a lifted finger checks the time reached and raises
 * OnReachedTargetDuration. Init comes first, since it remembers the update mode that
 * ReleaseControl restores after TakeControl has made it manual; OpenUI and Play then reuse the
 * slider as a progress bar. The routines at the end step a director by hand, forwards or
 * backwards.
 */
#include "minigames/CrimeSceneIK/CrimeSceneIKTimeline.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/menus/MenuService.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::CrimeSceneIK {

const char* TimelineIconName(TimelineIconType type) {
  switch (type) {
    case TimelineIconType::Play: return "Play";
    case TimelineIconType::Pause: return "Pause";
    case TimelineIconType::Forward: return "Forward";
    case TimelineIconType::Backward: return "Backward";
  }
  return "";
}

// --- the slider's view ---------------------------------------------------------------------------

void TimelineUIHandler::SetIcon(TimelineIconType iconType) {
  Icon entry;
  const auto found = std::find_if(icons.begin(), icons.end(), [iconType](const Icon& i) { return i.iconType == iconType; });
  if (found != icons.end()) entry = *found;
  // Dragging asks for the same icon at each change, so the holder is touched only when the type
  // differs from the last one set.
  if (entry.iconType == preIcon.iconType) return;
  if (engine::Image* holder = iconHolder.Get()) holder->sprite.name = entry.sprite;
  preIcon = entry;
}

void TimelineUIHandler::Open(bool includeIcon) {
  if (includeIcon) {
    if (engine::Image* holder = iconHolder.Get()) {
      engine::Tweens::Scale(holder->transform(), 1.0f, kScaleSeconds).SetEase(engine::Ease::OutBack);
    }
    if (engine::TweenAnimation* anim = tweenAnim.Get()) anim->Play();
  }
  if (engine::Slider* slider = timelineSlider.Get()) {
    engine::Tweens::Scale(slider->transform(), 1.0f, kScaleSeconds).SetEase(engine::Ease::OutBack);
  }
}

void TimelineUIHandler::OpenFixedSlider() {
  if (engine::GameObject* frame = fixedFrame.Get()) frame->SetActive(true);
  Open(false);
}

void TimelineUIHandler::Close(bool includeIcon) {
  if (includeIcon) {
    if (engine::Image* holder = iconHolder.Get()) {
      // Closing only scales to zero and leaves the objects active, which is why ReleaseControl
      // makes the slider non-interactable separately.
      engine::Tweens::Scale(holder->transform(), 0.0f, kScaleSeconds).SetEase(engine::Ease::InBack);
    }
    if (engine::TweenAnimation* anim = tweenAnim.Get()) anim->Kill();
  }
  if (engine::Slider* slider = timelineSlider.Get()) {
    engine::Tweens::Scale(slider->transform(), 0.0f, kScaleSeconds).SetEase(engine::Ease::InBack);
  }
}

// --- the controller ------------------------------------------------------------------------------

double TimelineController::Duration() const {
  const engine::PlayableDirector* director = playableDirector.Get();
  return director ? director->duration : 0.0;
}

// The slider position of the start time, startDuration divided by the duration: 8.3 s of 10 s
// gives a quotient of about 1.205 and a value of 0.83.
float TimelineController::StartValue() const {
  // Divides as authored: the content check refuses a timeline of no duration.
  const auto quotient = static_cast<float>(Duration() / static_cast<double>(authored.startDuration));
  return 1.0f / quotient;
}

void TimelineController::Init(TimelineUIHandler* uiHandler) {
  if (const engine::PlayableDirector* director = playableDirector.Get()) defaultUpdateMode = director->timeUpdateMode;
  timelineUIHandler = uiHandler ? engine::Ref<TimelineUIHandler>(*uiHandler) : engine::Ref<TimelineUIHandler>();
  if (engine::Slider* slider = uiHandler ? uiHandler->TimelineSlider() : nullptr) {
    // Locked until TakeControl, which unlocks it once its listeners are in place.
    slider->interactable = false;
    slider->SetValue(StartValue());
  }
}

void TimelineController::TakeControl() {
  ShowTutorial();
  if (engine::PlayableDirector* director = playableDirector.Get()) {
    // In manual mode the director's time no longer runs by itself; the pose changes only through
    // SetTime followed by Evaluate.
    director->timeUpdateMode = engine::DirectorUpdateMode::Manual;
    director->SetTime(authored.startDuration);
    director->Evaluate();
  }
  TimelineUIHandler* ui = timelineUIHandler.Get();
  engine::Slider* slider = ui ? ui->TimelineSlider() : nullptr;
  if (!slider) return;
  // The value is set before the listener is connected, so placing the slider doesn't count as a
  // drag. preSliderValue is read back from the slider, so the first comparison uses what it really
  // holds.
  slider->SetValue(StartValue());
  preSliderValue = slider->value();
  connections_.push_back(engine::Connect(slider->onValueChanged, [this](float v) { OnValueChanged(v); }));
  auto& gestures = engine::TouchGestures::Current();
  // The finger events come from the touch gestures and not from the slider; neither callback looks
  // at which finger it was.
  connections_.push_back(engine::Connect(gestures.OnFingerDown, [this](engine::Finger& f) { OnSelect(f); }));
  connections_.push_back(engine::Connect(gestures.OnFingerUp, [this](engine::Finger& f) { OnDeselect(f); }));
  slider->interactable = true;
}

void TimelineController::StopListening() {
  for (auto& connection : connections_) connection.Reset();
  connections_.clear();
}

void TimelineController::ReleaseControl() {
  if (engine::PlayableDirector* director = playableDirector.Get()) {
    // Snaps to the exact moment: with a target of 5 s, letting go at 5.1 s still leaves the pose
    // of 5 s evaluated. The old update mode is put back so that a later Play can run in it.
    director->SetTime(authored.targetDuration);
    director->Evaluate();
    director->timeUpdateMode = defaultUpdateMode;
    director->Stop();
  }
  TimelineUIHandler* ui = timelineUIHandler.Get();
  if (engine::Slider* slider = ui ? ui->TimelineSlider() : nullptr) slider->interactable = false;
}

void TimelineController::OpenUI(bool isInteractable) {
  (void)isInteractable;
  TimelineUIHandler* ui = timelineUIHandler.Get();
  if (!ui) return;
  // OnDeselect has dropped the slider's listener before the target event, so after a successful
  // scrub this reset doesn't move the director.
  if (engine::Slider* slider = ui->TimelineSlider()) slider->SetValue(0.0f);
  ui->SetIcon(TimelineIconType::Play);
  ui->OpenFixedSlider();
}

void TimelineController::CloseUI() {
  if (TimelineUIHandler* ui = timelineUIHandler.Get()) ui->Close(true);
}

void TimelineController::Play() {
  engine::PlayableDirector* director = playableDirector.Get();
  if (!director) return;
  director->Play();
  TimelineUIHandler* ui = timelineUIHandler.Get();
  engine::Slider* slider = ui ? ui->TimelineSlider() : nullptr;
  if (!slider) return;
  // The tween runs on after this call, so it holds a Ref and checks it at each step; a bare
  // pointer could outlive the slider.
  const engine::Ref<engine::Slider> ref(*slider);
  // The director doesn't feed the slider here. The slider goes from its present value to 1 in a
  // tween of the director's duration, so that both finish together.
  engine::Tweens::To(
      [ref] { return ref ? ref.Get()->value() : 0.0f; },
      [ref](float v) {
        if (engine::Slider* s = ref.Get()) s->SetValue(v);
      },
      1.0f, static_cast<float>(director->duration))
      .SetId(slider->transform());
}

void TimelineController::ShowTutorial() {
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  TutorialSystem::SlideHandTutorial* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  tutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  auto* menus = Tesk::GetService<MenuSystem::MenuService>();
  const engine::Canvas* canvas = menus ? menus->Canvas() : nullptr;
  // The hint's points are authored in canvas units and multiplied by the canvas scale: at a factor
  // of 1.5, 100 units become 150. Without a canvas they are used as they are.
  const float s = canvas ? canvas->scaleFactor() : 1.0f;
  hint->SetAppearPosition(kHintFrom * s);
  hint->SetTo(kHintTo * s);
  hint->SetRotation(kHintRotation);
  hint->SetScale(kHintScale);
  hint->SetDuration(kHintSeconds);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->SetHasTapAnimation(true);
  hint->Appear();
}

void TimelineController::OnValueChanged(float sliderValue) {
  if (sliderValue == preSliderValue) return;
  TimelineUIHandler* ui = timelineUIHandler.Get();
  // The direction comes from the previous value, so preSliderValue may be updated only after this
  // comparison.
  if (ui) ui->SetIcon(sliderValue > preSliderValue ? TimelineIconType::Forward : TimelineIconType::Backward);
  if (engine::ParticleSystem* effect = rewindEffect.Get()) effect->Play();
  preSliderValue = sliderValue;
  if (engine::PlayableDirector* director = playableDirector.Get()) {
    // With a duration of 10 s, a slider value of 0.5 puts the director at 5 s.
    director->SetTime(director->duration * static_cast<double>(sliderValue));
    director->Evaluate();
  }
}

void TimelineController::OnSelect(engine::Finger& finger) {
  (void)finger;
  engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  if (TutorialSystem::SlideHandTutorial* hint = tutorial.Get()) hint->Disappear();
}

void TimelineController::OnDeselect(engine::Finger& finger) {
  (void)finger;
  if (engine::ParticleSystem* effect = rewindEffect.Get()) {
    effect->Stop();
    effect->Clear();
  }
  if (TimelineUIHandler* ui = timelineUIHandler.Get()) ui->SetIcon(TimelineIconType::Pause);
  const engine::PlayableDirector* director = playableDirector.Get();
  if (!director) return;
  const auto time = static_cast<float>(director->time());
  // With a target of 5 s and an offset of 0.15 s, 5.1 s is accepted, while 5.2 s returns with the
  // listeners still connected, so the player can go on scrubbing.
  if (time < authored.targetDuration - authored.acceptableOffset || time > authored.targetDuration + authored.acceptableOffset) {
    return;
  }
  // Listening ends before the event is raised, so another lifted finger can't report the moment
  // twice.
  StopListening();
  OnReachedTargetDuration.Invoke();
}

}  // namespace Corvane::MiniGames::CrimeSceneIK

// Plays from targetDuration to the director's end, so the argument is the starting time and not a
// length. The routine runs on the director itself.
void TimelineExtensions::Play(engine::PlayableDirector& director, float targetDuration) {
  director.StartRoutine(PlayAsync(engine::Ref<engine::PlayableDirector>(director), targetDuration));
}

void TimelineExtensions::ReversePlay(engine::PlayableDirector& director, float speed) {
  director.StartRoutine(ReverseAsync(engine::Ref<engine::PlayableDirector>(director), speed));
}

engine::Routine TimelineExtensions::PlayAsync(engine::Ref<engine::PlayableDirector> director, float targetDuration) {
  engine::PlayableDirector* d = director.Get();
  if (!d) co_return;
  const engine::DirectorUpdateMode mode = d->timeUpdateMode;
  d->timeUpdateMode = engine::DirectorUpdateMode::Manual;
  d->SetTime(targetDuration);
  co_await engine::routine::EndOfFrame();
  // The director may be destroyed during any wait, so the Ref is tested again after each one.
  double t = director ? director.Get()->time() : 0.0;
  while (director && t < director.Get()->duration) {
    t += static_cast<double>(engine::Time::deltaTime());
    director.Get()->SetTime(t);
    director.Get()->Evaluate();
    co_await engine::routine::EndOfFrame();
  }
  if (engine::PlayableDirector* end = director.Get()) {
    // The last step can overshoot the end by part of a frame; this settles on the exact final pose
    // before the update mode is restored and the director stopped.
    end->SetTime(end->duration);
    end->Evaluate();
    end->timeUpdateMode = mode;
    end->Stop();
  }
}

// Runs from the end back to zero, with speed scaling the frame time: at speed 2, a 10 s timeline
// takes about 5 s. Speed must be positive, or t never falls to zero and the loop goes on as long
// as the director lives.
engine::Routine TimelineExtensions::ReverseAsync(engine::Ref<engine::PlayableDirector> director, float speed) {
  engine::PlayableDirector* d = director.Get();
  if (!d) co_return;
  const engine::DirectorUpdateMode mode = d->timeUpdateMode;
  d->timeUpdateMode = engine::DirectorUpdateMode::Manual;
  d->SetTime(d->duration);
  d->Evaluate();
  co_await engine::routine::EndOfFrame();
  double t = director ? director.Get()->time() : 0.0;
  while (t > 0.0 && director) {
    t -= static_cast<double>(engine::Time::deltaTime() * speed);
    // The last step can go below zero, as when 0.01 s is left and a frame takes off 0.03 s, so the
    // time handed over is held at 0.
    director.Get()->SetTime(std::max(t, 0.0));
    director.Get()->Evaluate();
    co_await engine::routine::EndOfFrame();
  }
  if (engine::PlayableDirector* end = director.Get()) {
    end->SetTime(0.0);
    end->Evaluate();
    end->timeUpdateMode = mode;
    end->Stop();
  }
}
