#pragma once
// The DNA level's screen: the fade into the microscope view, then the scanner that sweeps the
// stacked samples while its gauge fills, lighting one arrow per quarter, and the end one second
// after the gauge is full.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Color.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Corvane::MiniGames::DnaMatch {

/// Marks a scanner child that keeps its own colour.
class ScanFade : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ScanFade)
};

class DnaMatchUIHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(DnaMatchUIHandler, scanner, outerTween, innerTween, fillerImage, fadeImage, scanText,
                  dnaMatchedText, blendableFillerColor, completeColor, defaultColor, arrows)

  static constexpr float kColorizeSeconds = 0.1f;
  /// The fade: a wait, then to opaque, then back.
  static constexpr float kFadeWaitSeconds = 1.7f;
  static constexpr float kFadeInSeconds = 0.4f;
  static constexpr float kFadeOutSeconds = 0.2f;
  static constexpr float kScannerScale = 2.0f;
  static constexpr float kScannerPopSeconds = 0.25f;
  /// The sweep goes to this anchored y and back, each way in kSweepSeconds.
  static constexpr float kSweepY = -150.0f;
  static constexpr float kSweepSeconds = 1.5f;
  static constexpr float kFillSeconds = 3.0f;
  static constexpr float kFillAmplitude = 0.34f;
  static constexpr float kFillFrequency = 0.16f;
  static constexpr float kMatchedScale = 1.3f;
  static constexpr float kMatchedSeconds = 0.2f;
  static constexpr float kArrowSeconds = 0.1f;
  static constexpr float kCompleteDelaySeconds = 1.0f;
  static constexpr int kArrowCount = 4;
  static constexpr const char* kScanning = "Scanning";
  static constexpr const char* kScanned = "Scanned";

  engine::Ref<engine::RectTransform> scanner;
  engine::Ref<engine::TweenAnimation> outerTween;
  engine::Ref<engine::TweenAnimation> innerTween;
  engine::Ref<engine::Image> fillerImage;
  engine::Ref<engine::Image> fadeImage;
  engine::Ref<engine::Text> scanText;
  engine::Ref<engine::Text> dnaMatchedText;
  engine::Gradient blendableFillerColor;
  engine::Color completeColor{};
  engine::Color defaultColor{};
  /// Lit one per quarter of the gauge.
  std::vector<engine::Ref<engine::Image>> arrows;

  /// Raised one second after the gauge is full.
  engine::Event<> OnCompleted;

  void Init();
  void Fade(engine::GameObject* microscopeCamera, std::function<void()> action);
  /// Once the samples are stacked.
  void AppearScanner();
  void Colorize(engine::Color color);

  int ArrowPassed() const { return arrowPassed; }
  const std::vector<engine::Ref<engine::Image>>& Images() const { return images; }

 private:
  void FindAll();
  void PlayAnimations();
  void Fill(float duration);
  void ActivateArrow();
  engine::Routine CompleteDelay();

  std::vector<engine::Ref<engine::Image>> images;
  int arrowPassed = -1;
};

}  // namespace Corvane::MiniGames::DnaMatch
