#pragma once
// The scrubbed timeline: the controller that hands the crime animation to the slider and accepts
// a release near the crime moment, and the slider's view with its icon.
#include <string>
#include <vector>

#include "engine/animation/PlayableDirector.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::CrimeSceneIK {

enum class TimelineIconType { Play = 0, Pause = 1, Forward = 2, Backward = 3 };
const char* TimelineIconName(TimelineIconType type);

struct Icon {
  std::string sprite;
  TimelineIconType iconType = TimelineIconType::Play;
};

class TimelineUIHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(TimelineUIHandler, icons, timelineSlider, iconHolder, tweenAnim, fixedFrame)
  static constexpr float kScaleSeconds = 0.3f;

  std::vector<Icon> icons;
  engine::Ref<engine::Slider> timelineSlider;
  engine::Ref<engine::Image> iconHolder;
  engine::Ref<engine::TweenAnimation> tweenAnim;
  engine::Ref<engine::GameObject> fixedFrame;

  engine::Slider* TimelineSlider() const { return timelineSlider.Get(); }
  /// The type last shown.
  TimelineIconType PreIcon() const { return preIcon.iconType; }
  void SetIcon(TimelineIconType iconType);
  void Open(bool includeIcon);
  void OpenFixedSlider();
  void Close(bool includeIcon);

 private:
  Icon preIcon;
};

class TimelineController : public engine::Behaviour {
 public:
  struct Authored {
    /// Seconds of the timeline shown as scrubbing begins.
    float startDuration = 8.3f;
    /// The crime moment, seconds.
    float targetDuration = 0.0f;
    /// Seconds either side of the crime moment that a release accepts.
    float acceptableOffset = 0.15f;
  };
  ENGINE_AUTHORED(TimelineController, authored, playableDirector, rewindEffect)
  /// The timeline hint: where it appears and where its slide ends, in menu canvas units.
  static constexpr glm::vec2 kHintFrom{400.0f, -895.0f};
  static constexpr glm::vec2 kHintTo{-450.0f, -895.0f};
  static constexpr float kHintRotation = 40.0f;
  static constexpr float kHintScale = 0.7f;
  static constexpr float kHintSeconds = 1.5f;

  Authored authored;
  engine::Ref<engine::PlayableDirector> playableDirector;
  engine::Ref<engine::ParticleSystem> rewindEffect;

  /// Seconds.
  double Duration() const;
  float PreSliderValue() const { return preSliderValue; }
  TutorialSystem::SlideHandTutorial* Tutorial() const { return tutorial.Get(); }
  bool Listening() const { return !connections_.empty(); }

  void Init(TimelineUIHandler* uiHandler);
  void TakeControl();
  void ReleaseControl();
  void OpenUI(bool isInteractable);
  void CloseUI();
  void Play();
  void ShowTutorial();

  void OnValueChanged(float sliderValue);
  void OnSelect(engine::Finger& finger);
  void OnDeselect(engine::Finger& finger);

  engine::Event<> OnReachedTargetDuration;

 protected:
  void OnDisable() override { StopListening(); }

 private:
  void StopListening();
  /// startDuration / duration, as the slider shows it.
  float StartValue() const;

  engine::DirectorUpdateMode defaultUpdateMode = engine::DirectorUpdateMode::GameTime;
  engine::Ref<TimelineUIHandler> timelineUIHandler;
  float preSliderValue = 0.0f;
  engine::Ref<TutorialSystem::SlideHandTutorial> tutorial;
  std::vector<engine::ScopedConnection> connections_;
};

}  // namespace Corvane::MiniGames::CrimeSceneIK

/// Timeline conveniences the mini-game's flow does not use: playing from a time to the end, and
/// playing backwards to the start, each a frame at a time by hand.
struct TimelineExtensions {
  static void Play(engine::PlayableDirector& director, float targetDuration);
  static void ReversePlay(engine::PlayableDirector& director, float speed);
  static engine::Routine PlayAsync(engine::Ref<engine::PlayableDirector> director, float targetDuration);
  static engine::Routine ReverseAsync(engine::Ref<engine::PlayableDirector> director, float speed);
};
