/*
 * Works out the counter's changes and carries out what gates, columns and track items do on
 * contact. Gate sets and column groups prepare themselves in Start by collecting their children,
 * shuffling the positions and handing out presets. A gate only reports a signed change, while a
 * column drains the counter itself, step by step, until the counter is empty and failGame fires,
 * or the column is empty and its group breaks. A break resumes the runner and sends the clue to
 * its button, whose arrival moves the clue bar on. Gains and losses pass through
 * ProgressBarController::Change, which sets the value at once and lets tweens catch up on screen.
 */
#include "minigames/ClueRunner/Track.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CounterTween.h"
#include "engine/ui/UiTweens.h"
#include "minigames/ClueRunner/ClueRunnerMiniGame.h"
#include "template/core/extensions/IEnumerableExtensions.h"

namespace Corvane::MiniGames::ClueRunner {

namespace {
// Covers the whole subtree, because a layer set on the parent alone would leave the child meshes
// on their old one.
void SetLayerRecursively(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  engine::Transform& at = object.transform();
  for (int i = 0; i < at.childCount(); ++i) SetLayerRecursively(at.GetChild(i).gameObject(), layer);
}
}  // namespace

const char* ToString(MathOperations operation) {
  switch (operation) {
    case MathOperations::Addition: return "Addition";
    case MathOperations::ExtractionProcess: return "ExtractionProcess";
    case MathOperations::Multiplication: return "Multiplication";
    case MathOperations::Division: return "Division";
  }
  return "?";
}

void ProgressBarController::OnEnable() {
  if (engine::Text* count = countText.Get()) count->text = "0";
}

void ProgressBarController::SetCurrentProgressBarValue(float value) {
  currentProgressBarValue = std::clamp(value, 0.0f, maxProgressBarValue);
}

float ProgressBarController::ProgressBarEndValueCalculate() const {
  // Returns the filled share between 0 and 1, such as 0.25 for 25 of 100. A maximum of 0 gives 0
  // instead of a division by zero.
  return maxProgressBarValue > 0.0f ? currentProgressBarValue / maxProgressBarValue : 0.0f;
}

void ProgressBarController::AddProgressBarValue(float impactValue, float duration) {
  Change(impactValue, duration, addColorForProgressBarFill);
}

void ProgressBarController::SubtractProgressBarValue(float impactValue, float duration) {
  Change(-impactValue, duration, subtractColorForProgressBarFill);
}

// Applies a signed change and restarts the display. The value is final before any tween runs, so a
// gate or column reading it in the same step sees the new amount. It is clamped: 90 plus 20 with a
// maximum of 100 ends at 100, and the text counts from 90 to 100.
void ProgressBarController::Change(float amount, float duration, engine::Color flash) {
  oldCurrentProgressBarValue = currentProgressBarValue;
  SetCurrentProgressBarValue(currentProgressBarValue + amount);
  // A draining column calls this on each physics step, so the previous sequence has to end before
  // a new one drives the same fill and text.
  progressBarValueSequence_.Kill();
  engine::Sequence sequence = engine::Tweens::Sequence();
  if (engine::Image* image = progressBarImage.Get()) {
    sequence.Append(engine::Tweens::FillAmount(*image, ProgressBarEndValueCalculate(), duration).SetEase(engine::Ease::OutCubic));
  }
  if (engine::Text* count = countText.Get()) {
    // The text shows whole numbers only, with the fraction cut off: 12.6 appears as 12.
    const auto from = static_cast<std::int64_t>(std::trunc(oldCurrentProgressBarValue));
    const auto to = static_cast<std::int64_t>(std::trunc(currentProgressBarValue));
    // Joined rather than appended, so the number counts while the bar fills.
    sequence.Join(engine::Tweens::Counter(*count, from, to, duration).SetEase(engine::Ease::OutCubic));
  }
  const engine::Ref<ProgressBarController> self(*this);
  sequence.AppendInterval(0.0f);
  sequence.OnStart([self, flash] {
    if (ProgressBarController* bar = self.Get()) bar->ProgressBarFillColorChange(flash);
  });
  sequence.OnComplete([self] {
    ProgressBarController* bar = self.Get();
    if (!bar) return;
    // Returns the bar to its resting colour and settles the value on a whole number once the
    // display has caught up, so 12.6 becomes 13 and 12.5 becomes 12.
    bar->ProgressBarFillColorChange(bar->defaultColorForProgressBarFill);
    // Round half to even, as the fractions a drain leaves settle.
    bar->SetCurrentProgressBarValue(std::nearbyint(bar->currentProgressBarValue));
  });
  progressBarValueSequence_ = sequence;
}

void ProgressBarController::ProgressBarFillColorChange(engine::Color color) {
  // The colour has a tween of its own, so a new flash replaces the one in progress without
  // disturbing the fill.
  progressBarColorSequence_.Kill();
  if (engine::Image* image = progressBarImage.Get()) {
    progressBarColorSequence_ = engine::Tweens::Color(*image, color, kColorSeconds).SetEase(engine::Ease::OutCubic);
  }
}

// Returns the difference to apply, not the resulting counter. Addition and ExtractionProcess use
// the number's magnitude, so its sign does not matter there. Multiplying 20 by 3 returns 40, which
// brings the counter to 60.
float Gate::GetCalculateImpactValue(float currentProgressBarValue) const {
  const float v = currentProgressBarValue;
  const int n = numberForMathOperations;
  switch (mathOperations) {
    case MathOperations::Addition: return static_cast<float>(std::abs(n));
    case MathOperations::ExtractionProcess: return -static_cast<float>(std::abs(n));
    case MathOperations::Multiplication: return static_cast<float>(n) * v - v;
    case MathOperations::Division: {
      const float q = v / static_cast<float>(n);
      // The quotient is rounded, with halves going to the even number. For 20 divided by 3, 6.67
      // becomes 7 and the change is -13; for 5 divided by 2, 2.5 becomes 2 and the change is -3.
      const double r = std::nearbyint(static_cast<double>(q));
      // No whole number stands for a quotient by 0 or one past the int range: the counter empties.
      if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<int>::min()) ||
          r > static_cast<double>(std::numeric_limits<int>::max())) {
        return -v;
      }
      return static_cast<float>(static_cast<int>(r)) - v;
    }
  }
  throw engine::ArgumentOutOfRangeException("mathOperations", std::to_string(static_cast<int>(mathOperations)));
}

void Gate::Collision() {
  if (engine::GameObject* model = skin.Get()) model->SetActive(false);
  if (engine::ParticleSystem* particle = collisionParticle.Get()) particle->Play();
}

void Gate::SetValues(int operation, int number, const std::string& label) {
  mathOperations = static_cast<MathOperations>(operation);
  numberForMathOperations = number;
  if (engine::Text* shown = text.Get()) shown->text = label;
}

// Two passes are needed: each position is recorded before any gate moves. Only the positions are
// shuffled, so gate i takes the place at index i of the shuffled list.
void GateSetManager::Start() {
  for (int c = 0; c < transform().childCount(); ++c) {
    engine::Transform& child = transform().GetChild(c);
    if (Gate* gate = child.gameObject().GetComponent<Gate>()) {
      allGateList.emplace_back(*gate);
      allGateListForRandomPos.push_back(child.position());
    }
  }
  IEnumerableExtensions::Shuffle(allGateListForRandomPos);
  const Evaluations& presets = degreeOfDifficult.evaluations;
  for (std::size_t i = 0; i < allGateList.size(); ++i) {
    Gate* gate = allGateList[i].Get();
    if (!gate) continue;
    // Stays null for a Middle gate, which keeps its authored operation, number and label but still
    // takes a shuffled place.
    const std::vector<GatePreset>* list = nullptr;
    if (gate->degreeOfDifficultType == DegreeOfDifficultType::Easy) list = &presets.easyList;
    if (gate->degreeOfDifficultType == DegreeOfDifficultType::Difficult) list = &presets.difficultList;
    // The content check refuses an empty list that a gate draws from.
    if (list && !list->empty()) {
      const GatePreset preset = IEnumerableExtensions::GetRandom(*list);
      gate->SetValues(preset.mathOperations, preset.impactValue, preset.text);
    }
    gate->transform().SetPosition(allGateListForRandomPos[i]);
  }
}

// Sets the authored amount and the amount left together, so the column starts full. The amount
// also serves as the divisor for the liquid's fill in Collision.
void Column::SetValues(int amount, engine::Color color) {
  impactValue = amount;
  SetText(amount);
  if (engine::Renderer* liquid = liquidMesh.Get()) {
    if (engine::Material* material = liquid->material()) material->SetColor(color);
  }
  remainingValue = static_cast<float>(amount);
}

void Column::SetText(int value) {
  if (engine::Text* count = countText.Get()) count->text = std::to_string(value);
}

bool Column::GroupBroken() const {
  const DegreeofDifficultyForColumn* group = degreeOfDifficultyForColumn.Get();
  return group && group->breakControl;
}

// Runs on each physics step the runner spends in the column. The first contact spawns the clue,
// later ones drain, and the step that reaches zero breaks the group. A column with an amount of 0
// skips the drain and breaks on first contact.
void Column::Collision(Levels& level) {
  if (GroupBroken()) return;
  ClueManager* clues = level.GetClueManager();
  if (!currentClue && clues) {
    if (const ClueInfo* info = clues->GetClueInfo()) {
      // The index is remembered because the clue bar may have moved on by the time this column
      // breaks.
      currentClueInfo = clues->CurrentClueIndex();
      engine::GameObject* made = engine::Object::Instantiate(info->clueGO, clueSpawnPoint.Get());
      if (Clue* clue = made ? made->GetComponent<Clue>() : nullptr) currentClue = engine::Ref<Clue>(*clue);
    }
  }
  if (level.failControl) return;
  CharacterBase* runner = level.character.Get();
  ProgressBarController* bar = runner ? runner->progressBarController.Get() : nullptr;
  if (remainingValue != 0.0f && bar) {
    // Checked before draining, so the run fails on the step after the counter runs out. If the
    // counter and the column reach zero in the same step, the column still breaks.
    if (bar->CurrentProgressBarValue() <= 0.0f && remainingValue > 0.0f) {
      if (engine::Animator* animator = runner->anim.Get()) animator->SetTrigger("Fall");
      level.failGame.Invoke();
    } else {
      engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
      // Scaling by the step length keeps the drain at 20 units a second whatever the physics rate,
      // so a column of 10 lasts about half a second.
      const float drained = extractionSpeed * engine::Time::fixedDeltaTime();
      remainingValue -= drained;
      SetText(static_cast<int>(std::trunc(remainingValue)));
      bar->SubtractProgressBarValue(drained, kDrainTweenSeconds);
      if (engine::Renderer* liquid = liquidMesh.Get(); liquid && impactValue != 0) {
        if (engine::Material* material = liquid->material()) {
          // Grows from 0 for a full column to fillAmountNullValue for an empty one. With 4 left of
          // 10 it is 5.25 - 5.25 * 0.4 = 3.15.
          const float fill = fillAmountNullValue - fillAmountNullValue * remainingValue / static_cast<float>(impactValue);
          engine::Tweens::Float(*material, fill, kFillAmount, kDrainTweenSeconds);
        }
      }
      // The last step usually overshoots, as 0.3 less 0.4 gives -0.1. Clamping brings that to
      // exactly 0, which the comparison below relies on.
      remainingValue = std::clamp(remainingValue, 0.0f, static_cast<float>(impactValue));
    }
  }
  if (GroupBroken() || remainingValue != 0.0f) return;

  if (engine::Text* count = countText.Get()) count->gameObject().SetActive(false);
  StartRoutine(Glass());
  const ClueInfo* info = nullptr;
  if (currentClueInfo >= 0 && currentClueInfo < static_cast<int>(level.allTaskClue.size())) {
    info = &level.allTaskClue.at(static_cast<std::size_t>(currentClueInfo));
  }
  ClueButton* button = info ? info->spawnedClueButton.Get() : nullptr;
  if (runner) {
    if (engine::Animator* animator = runner->anim.Get()) animator->SetTrigger("Punch");
    runner->Move(kResumeSeconds);
  }
  if (button && info) FlyClue(level, *button, *info);
  // Ends contact handling for each column of the group, so the resumed runner can pass through the
  // others as well.
  if (DegreeofDifficultyForColumn* group = degreeOfDifficultyForColumn.Get()) group->breakControl = true;
}

// Needs a level with a clue manager, which holds here because currentClue is set only when one was
// found.
void Column::FlyClue(Levels& level, ClueButton& button, const ClueInfo& info) {
  Clue* clue = currentClue.Get();
  if (!clue) return;
  // Reparented first, because clueUIButtonPosition is a local position and has to be read in the
  // button's space.
  clue->transform().SetParent(&button.transform(), true);
  const engine::Ref<Clue> flying(*clue);
  const engine::Ref<ClueButton> target(button);
  const engine::Ref<ClueManager> clues(*level.GetClueManager());
  // The clue waits 0.4 seconds and flies for 0.5, so it lands about 0.9 seconds after the break.
  // The callbacks hold Refs, as the clue, button or bar may be gone by then.
  engine::Tweens::LocalMove(clue->transform(), info.clueUIButtonPosition, kClueFlightSeconds)
      .SetDelay(kClueDelaySeconds)
      .SetEase(engine::Ease::OutCubic)
      .OnStart([flying] {
        Clue* c = flying.Get();
        if (!c) return;
        c->ShowParticlePlay();
        SetLayerRecursively(c->gameObject(), kUiLayer);
      })
      .OnComplete([flying, target, clues] {
        if (Clue* c = flying.Get()) {
          c->ShowParticlePlay();
          c->HideSkin();
        }
        if (ClueButton* b = target.Get()) b->ShowClue();
        // The bar advances on landing rather than at the break; until then GetClueInfo keeps
        // giving the same entry.
        if (ClueManager* m = clues.Get()) m->SetCurrentClueIndex(m->CurrentClueIndex() + 1);
      });
}

// Swaps the liquid for the glass model a fifth of a second after the punch is triggered, while the
// caller carries on at once.
engine::Routine Column::Glass() {
  co_await engine::routine::Seconds(kGlassSeconds);
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
  if (engine::GameObject* liquid = liquidParent.Get()) liquid->SetActive(false);
  if (engine::GameObject* glass = glassParent.Get()) glass->SetActive(true);
}

// Column i keeps entry i of the authored list, and only its place is random. As with the gates,
// the positions are gathered before any column moves.
void DegreeofDifficultyForColumn::Start() {
  for (int c = 0; c < transform().childCount(); ++c) {
    engine::Transform& child = transform().GetChild(c);
    if (Column* column = child.gameObject().GetComponent<Column>()) {
      allColumn.emplace_back(*column);
      columnPositions.push_back(child.position());
      column->Init(*this);
    }
  }
  IEnumerableExtensions::Shuffle(columnPositions);
  for (std::size_t i = 0; i < allColumn.size(); ++i) {
    Column* column = allColumn[i].Get();
    if (!column) continue;
    // Checked: the content check refuses a list shorter than the group.
    if (i < setColumnWall.columnInfos.size()) {
      const ColumnInfo& info = setColumnWall.columnInfos.at(i);
      column->SetValues(info.impactValue, engine::Color(info.wallColor.r, info.wallColor.g, info.wallColor.b, info.wallColor.a));
    } else {
      engine::Debug::LogError(std::string(kMiniGameName) + ": the column group '" + gameObject().name() +
                              "' has no entry for its column " + std::to_string(i));
    }
    column->transform().SetPosition(columnPositions[i]);
  }
}

void TrackItem::Hide() {
  if (engine::GameObject* model = skin.Get()) model->SetActive(false);
  if (engine::GameObject* circle = ring.Get()) circle->SetActive(false);
  if (engine::ParticleSystem* particle = collisionParticle.Get()) {
    // Detached before it plays, so the effect no longer depends on the item's own hierarchy.
    particle->transform().SetParent(nullptr, true);
    particle->Play();
  }
}

}  // namespace Corvane::MiniGames::ClueRunner
