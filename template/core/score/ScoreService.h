#pragma once
// Points for games that count them: a running score in memory, the score of the last addition,
// and the final and best scores in the template save file (read at every access).
#include <string>

#include "engine/core/Event.h"
#include "template/core/locator/BaseService.h"

namespace Corvane {

class ScoreService : public BaseService<ScoreService> {
 public:
  std::string SaveKeyPrefix() const override { return "Tesk.ScoreService"; }

  /// 0 whenever the service's object is made.
  double CurrentScore() const { return currentScore_; }
  /// A value below 0 is stored as 0.
  void SetCurrentScore(double value) { currentScore_ = value < 0 ? 0 : value; }
  /// The current score before the last Add.
  double PreviousScore() const { return previousScore_; }

  double FinalScore() const;
  void SetFinalScore(double value);
  double BestScore() const;
  void SetBestScore(double value);
  /// The stored final score is above the stored best score.
  bool HasNewBestScore() const;

  /// Adds `amount` (the sum stops at 0), stores it as the final score, raises the best score to
  /// it when higher, then raises OnScoreAdded.
  void Add(int amount);
  /// Every score to 0, the best one too, then OnScoreReset.
  void Reset();

  engine::Event<> OnScoreAdded;
  engine::Event<> OnScoreReset;

 private:
  std::string Key(const char* suffix) const { return SaveKeyPrefix() + suffix; }

  double currentScore_ = 0;
  double previousScore_ = 0;
};

}  // namespace Corvane
