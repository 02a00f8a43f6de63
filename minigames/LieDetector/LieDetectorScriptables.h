#pragma once
// The interrogation's authored data objects: a question, an answer with its lie flag, the
// conversation's tuning, the suspect's animation names and guilt, and the graph's tuning. Each is
// a JSON asset under resources, read by name.
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "engine/tween/Ease.h"

namespace Corvane::MiniGames::LieDetector {

struct LieDetectorQuestionScriptable {
  std::string question;

  ENGINE_JSON_MEMBERS(LieDetectorQuestionScriptable, question)
};

struct LieDetectorAnswerScriptable {
  std::string answer;
  /// The answer is a lie.
  bool isLie = false;

  ENGINE_JSON_MEMBERS(LieDetectorAnswerScriptable, answer, isLie)
};

/// An ease as authored by its name ("OutBack"); an unknown name logs an error and gives the
/// tween library's default ease.
engine::Ease EaseNamed(std::string_view name);

/// The conversation's timing and its show and hide tweens. Delays and durations are seconds of
/// scaled time.
struct UIHandlerScriptable {
  float startQuestionDelay = 0.5f;
  float startAnswerDelay = 0.5f;
  float appearButtonDelay = 0.5f;
  float returnIdleDelay = 1.0f;
  /// Type the answer out, else show it at once.
  bool enableDynamicText = true;
  /// Characters per second of the typed answer.
  float dynamicTextSpeed = 30.0f;
  float buttonScaleUpAmount = 1.0f;
  float buttonScaleUpDuration = 0.25f;
  float buttonScaleUpDelay = 0.0f;
  std::string buttonScaleUpEase = "OutBack";
  float buttonScaleDownAmount = 0.0f;
  float buttonScaleDownDuration = 0.2f;
  std::string buttonScaleDownEase = "InBack";

  engine::Ease ScaleUpEase() const { return EaseNamed(buttonScaleUpEase); }
  engine::Ease ScaleDownEase() const { return EaseNamed(buttonScaleDownEase); }

  ENGINE_JSON_MEMBERS(UIHandlerScriptable, startQuestionDelay, startAnswerDelay, appearButtonDelay, returnIdleDelay,
                      enableDynamicText, dynamicTextSpeed, buttonScaleUpAmount, buttonScaleUpDuration,
                      buttonScaleUpDelay, buttonScaleUpEase, buttonScaleDownAmount, buttonScaleDownDuration,
                      buttonScaleDownEase)
};

/// One suspect: the verdict's truth and the animator trigger names of its body and faces.
struct SuspectCharacterScriptable {
  bool isGuilty = false;
  std::string idleAnimation;
  std::string angryAnimation;
  std::string relaxAnimation;
  std::string panicAnimation;
  std::string cryAnimation;
  std::string panicShortAnimation;
  std::string relaxShortAnimation;
  std::string panicFaceAnimation;
  std::string idleFaceAnimation;
  std::string relaxFaceAnimation;
  /// Seconds of every upper-body layer weight tween.
  float layerWeightDuration = 0.5f;
  /// Upper-body weight of the angry and short-panic reactions, 0 to 1.
  float angryLayerWeight = 1.0f;

  ENGINE_JSON_MEMBERS(SuspectCharacterScriptable, isGuilty, idleAnimation, angryAnimation, relaxAnimation,
                      panicAnimation, cryAnimation, panicShortAnimation, relaxShortAnimation, panicFaceAnimation,
                      idleFaceAnimation, relaxFaceAnimation, layerWeightDuration, angryLayerWeight)
};

}  // namespace Corvane::MiniGames::LieDetector

namespace Corvane {

/// The polygraph graph's speeds: the rest speed, the random ranges of a lie's and a truth's
/// speed, and the durations and eases of their tweens (seconds).
struct LieDetectorMachineHandlerScriptable {
  float defaultSpeed = 1.0f;
  float returnDelay = 0.5f;
  float increaseRandomSpeedMin = 2.0f;
  float increaseRandomSpeedMax = 3.0f;
  float increaseDuration = 0.5f;
  std::string increaseEase = "OutQuad";
  float decreaseRandomSpeedMin = 0.2f;
  float decreaseRandomSpeedMax = 0.5f;
  float decreaseDuration = 0.5f;
  std::string decreaseEase = "OutQuad";

  ENGINE_JSON_MEMBERS(LieDetectorMachineHandlerScriptable, defaultSpeed, returnDelay, increaseRandomSpeedMin,
                      increaseRandomSpeedMax, increaseDuration, increaseEase, decreaseRandomSpeedMin,
                      decreaseRandomSpeedMax, decreaseDuration, decreaseEase)
};

}  // namespace Corvane
