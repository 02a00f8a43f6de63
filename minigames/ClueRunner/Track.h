/*
 * Declares the counter bar and the objects that change it. Gate sets and column groups deal values
 * and places to their children at Start, after which RunnerContacts calls Collision on whatever
 * the runner touches. Pickups, obstacles and gates leave the counter to that caller, whereas a
 * column reaches it through the Levels it is handed. Columns of one group share a single
 * breakControl flag, so breaking one opens them all.
 */
#pragma once
// The counter and the track: the counter bar and its two change operations, the gates with their
// arithmetic and random presets, the column groups that drain the counter and free the clues,
// and the pickups and obstacles.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/json/JsonRecord.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/ClueRunner/Runner.h"

namespace Corvane::MiniGames::ClueRunner {

// Keeps the counter's value apart from its display: the value changes immediately, while the fill,
// text and colour follow by tween.
class ProgressBarController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ProgressBarController, maxProgressBarValue, countText, progressBarImage,
                  defaultColorForProgressBarFill, addColorForProgressBarFill, subtractColorForProgressBarFill)

  static constexpr float kColorSeconds = 0.15f;

  // Upper limit of the counter and the divisor for the bar's fill.
  float maxProgressBarValue = 100.0f;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::Image> progressBarImage;
  engine::Color defaultColorForProgressBarFill = engine::Color::White();
  engine::Color addColorForProgressBarFill = engine::Color(0.0f, 1.0f, 0.0f);
  engine::Color subtractColorForProgressBarFill = engine::Color(1.0f, 0.0f, 0.0f);

  float currentProgressBarValue = 0.0f;
  // The value before the latest change, from which the text starts counting.
  float oldCurrentProgressBarValue = 0.0f;

  float CurrentProgressBarValue() const { return currentProgressBarValue; }
  // Clamps to the range from 0 to maxProgressBarValue and leaves the display alone.
  void SetCurrentProgressBarValue(float value);
  float ProgressBarEndValueCalculate() const;

  // Both operations expect a magnitude; Subtract negates it itself, so passing a negative amount
  // would reverse the effect.
  void AddProgressBarValue(float impactValue, float duration);
  void SubtractProgressBarValue(float impactValue, float duration);
  void ProgressBarFillColorChange(engine::Color color);

 protected:
  void OnEnable() override;

 private:
  void Change(float amount, float duration, engine::Color flash);
  engine::Tween progressBarValueSequence_;
  engine::Tween progressBarColorSequence_;
};

// Presets store these as plain numbers that Gate::SetValues casts, so renumbering would change the
// meaning of existing data.
enum class MathOperations : int { Addition = 0, ExtractionProcess = 1, Multiplication = 2, Division = 3 };
enum class DegreeOfDifficultType : int { Easy = 0, Middle = 1, Difficult = 2 };
const char* ToString(MathOperations operation);

// Changes the counter by one arithmetic operation, either authored or drawn from a preset. It
// computes the change but does not apply it.
class Gate : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Gate, degreeOfDifficultType, mathOperations, numberForMathOperations, text, skin, collisionParticle)

  DegreeOfDifficultType degreeOfDifficultType = DegreeOfDifficultType::Middle;
  MathOperations mathOperations = MathOperations::Addition;
  int numberForMathOperations = 0;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> skin;
  engine::Ref<engine::ParticleSystem> collisionParticle;

  /// The counter's change for a counter of `currentProgressBarValue`; ArgumentOutOfRangeException
  /// for an operation outside the enumeration.
  float GetCalculateImpactValue(float currentProgressBarValue) const;
  void Collision();
  // Takes the label separately from the number, so the two have to agree in the preset itself.
  void SetValues(int operation, int number, const std::string& label);
};

/// A gate preset.
struct GatePreset {
  /// A `MathOperations` value; the content check refuses any other.
  int mathOperations = 0;
  int impactValue = 0;
  std::string text;
  ENGINE_JSON_MEMBERS(GatePreset, mathOperations, impactValue, text)
};
using Easy = GatePreset;
using Difficult = GatePreset;

// One list per drawn difficulty. There is none for Middle, whose gates keep their authored values.
struct Evaluations {
  std::vector<Easy> easyList;
  std::vector<Difficult> difficultList;
  ENGINE_JSON_MEMBERS(Evaluations, easyList, difficultList)
};

/// The presets a gate set draws from.
struct DegreeofDifficult {
  Evaluations evaluations;
  ENGINE_JSON_MEMBERS(DegreeofDifficult, evaluations)
};

class GateSetManager : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(GateSetManager, degreeOfDifficult)

  DegreeofDifficult degreeOfDifficult;
  // Runs parallel to allGateListForRandomPos: the same index gives a gate and the place it
  // receives.
  std::vector<engine::Ref<Gate>> allGateList;
  std::vector<glm::vec3> allGateListForRandomPos;

 protected:
  void Start() override;
};

struct ColumnInfo {
  /// The liquid's colour, red, green, blue and alpha.
  glm::vec4 wallColor{1.0f};
  int impactValue = 0;
  ENGINE_JSON_MEMBERS(ColumnInfo, wallColor, impactValue)
};

struct SetColumnWall {
  std::vector<ColumnInfo> columnInfos;
  ENGINE_JSON_MEMBERS(SetColumnWall, columnInfos)
};

class DegreeofDifficultyForColumn;

class Column : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Column, impactValue, countText, liquidMesh, liquidParent, glassParent, clueSpawnPoint)

  static constexpr float fillAmountNullValue = 5.25f;
  // Units drained per second of contact, taken from the column and the counter alike.
  static constexpr float extractionSpeed = 20.0f;
  // Kept short because a new tween starts on each physics step of the drain.
  static constexpr float kDrainTweenSeconds = 0.1f;
  static constexpr float kGlassSeconds = 0.2f;
  static constexpr float kClueDelaySeconds = 0.4f;
  static constexpr float kClueFlightSeconds = 0.5f;
  // Time the runner takes to regain full speed, both after a break and after steering clear of a
  // column.
  static constexpr float kResumeSeconds = 0.5f;
  static constexpr int kUiLayer = 5;
  static constexpr const char* kFillAmount = "_FillAmount";

  int impactValue = 0;
  // The amount left, with its fraction; the text shows only the whole part. Exactly 0 means the
  // column is ready to break.
  float remainingValue = 0.0f;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::Renderer> liquidMesh;
  engine::Ref<engine::GameObject> liquidParent;
  engine::Ref<engine::GameObject> glassParent;
  engine::Ref<engine::Transform> clueSpawnPoint;
  // Empty until the first contact spawns the clue, which also prevents a second one on later
  // steps.
  engine::Ref<Clue> currentClue;
  /// The bar entry the clue came from; -1 before the first contact.
  int currentClueInfo = -1;
  // Set by the group's Start. Without a group, GroupBroken returns false.
  engine::Ref<DegreeofDifficultyForColumn> degreeOfDifficultyForColumn;

  void Init(DegreeofDifficultyForColumn& group) { degreeOfDifficultyForColumn = engine::Ref<DegreeofDifficultyForColumn>(group); }
  void SetValues(int amount, engine::Color color);
  void SetText(int value);
  void Collision(Levels& level);
  bool GroupBroken() const;

 private:
  engine::Routine Glass();
  void FlyClue(Levels& level, ClueButton& button, const ClueInfo& info);
};

class DegreeofDifficultyForColumn : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(DegreeofDifficultyForColumn, setColumnWall)

  SetColumnWall setColumnWall;
  // Holds the direct children that carry a Column, in child order, matching the order of
  // columnInfos.
  std::vector<engine::Ref<Column>> allColumn;
  std::vector<glm::vec3> columnPositions;
  // Set by the first column to run empty; from then on the whole group ignores contact.
  bool breakControl = false;

 protected:
  void Start() override;
};

/// A pickup or an obstacle: what it adds to (or takes from) the counter, and its look.
class TrackItem : public engine::Behaviour {
 public:
  // Written as a positive amount for both kinds; the base class, CollectableBase or ObstacleBase,
  // decides whether it is added or subtracted.
  float impactValueForProgressBar = 0.0f;
  engine::Ref<engine::GameObject> skin;
  engine::Ref<engine::GameObject> ring;
  engine::Ref<engine::ParticleSystem> collisionParticle;

 protected:
  // Hides the model and the ring and plays the effect, leaving the counter to the caller.
  void Hide();
};

// A separate base from ObstacleBase so that RunnerContacts can tell the two apart by component
// lookup.
class CollectableBase : public TrackItem {
 public:
  virtual void Collision() = 0;
};

class ObstacleBase : public TrackItem {
 public:
  virtual void Collision() = 0;
};

class MagnifyingGlassCollectable : public CollectableBase {
 public:
  ENGINE_AUTHORED(MagnifyingGlassCollectable, impactValueForProgressBar, skin, ring, collisionParticle)
  void Collision() override { Hide(); }
};

class FakeReportFileObstacle : public ObstacleBase {
 public:
  ENGINE_AUTHORED(FakeReportFileObstacle, impactValueForProgressBar, skin, ring, collisionParticle)
  void Collision() override { Hide(); }
};

}  // namespace Corvane::MiniGames::ClueRunner
