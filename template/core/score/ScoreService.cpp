/*
 * Final and best scores live in the save file under keys built from the prefix and a suffix, and
 * read as 0 when nothing is stored. Add copies the running score there, so they outlast the
 * object.
 */
#include "template/core/score/ScoreService.h"

#include "template/core/save/SaveService.h"

namespace Corvane {

using SaveSystem::SaveService;

double ScoreService::FinalScore() const { return SaveService::GetDouble(Key(".FinalScore"), 0); }
void ScoreService::SetFinalScore(double value) { SaveService::SetDouble(Key(".FinalScore"), value); }
double ScoreService::BestScore() const { return SaveService::GetDouble(Key(".BestScore"), 0); }
void ScoreService::SetBestScore(double value) { SaveService::SetDouble(Key(".BestScore"), value); }

bool ScoreService::HasNewBestScore() const { return FinalScore() > BestScore(); }

// With a current score of 3 and a best of 10, Add(-5) leaves previous 3, current and final 0, best
// 10.
void ScoreService::Add(int amount) {
  previousScore_ = currentScore_;
  SetCurrentScore(currentScore_ + amount);
  SetFinalScore(currentScore_);
  const double final = FinalScore();
  const double best = BestScore();
  SetBestScore(final > best ? final : best);
  OnScoreAdded();
}

void ScoreService::Reset() {
  currentScore_ = 0;
  previousScore_ = 0;
  SetFinalScore(0);
  SetBestScore(0);
  OnScoreReset();
}

}  // namespace Corvane
