/*
 * Reads and changes one QualityLevels object, fetched from the current engine on every call, so a
 * change of engine changes the settings seen. The constructor and SetLevels leave at least one
 * level and the setters clamp the index, which lets the readers index the list without a check.
 * Code that writes the list or index through Levels() must keep that index in range itself.
 */
#include "engine/quality/QualitySettings.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace engine {

QualityLevels::QualityLevels(Engine&) { levels.push_back({"Default", nullptr}); }

QualityLevels& QualitySettings::Levels() { return Engine::Current().Get<QualityLevels>(); }

void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int current) {
  // Thrown before the state is touched, so the old list survives.
  if (levels.empty()) throw ArgumentException("a quality level list needs one level at least", "levels");
  QualityLevels& state = Levels();
  state.levels = std::move(levels);
  // Measured on the stored list, as the argument has been moved from: with 3 levels, 7 becomes 2
  // and -1 becomes 0.
  state.current = std::clamp(current, 0, static_cast<int>(state.levels.size()) - 1);
}

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> result;
  for (const QualityLevel& level : Levels().levels) result.push_back(level.name);
  return result;
}

int QualitySettings::count() { return static_cast<int>(Levels().levels.size()); }
int QualitySettings::GetQualityLevel() { return Levels().current; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  QualityLevels& state = Levels();
  state.current = std::clamp(index, 0, static_cast<int>(state.levels.size()) - 1);
  // Counts the request even when the clamped index equals the old one.
  if (applyExpensiveChanges) ++state.expensiveChanges;
}

void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
  const int current = GetQualityLevel();
  // Tested here rather than left to the clamp, so that a call at the top level doesn't raise the
  // counter.
  if (current + 1 < count()) SetQualityLevel(current + 1, applyExpensiveChanges);
}

void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
  const int current = GetQualityLevel();
  if (current > 0) SetQualityLevel(current - 1, applyExpensiveChanges);
}

std::string QualitySettings::currentName() {
  QualityLevels& state = Levels();
  return state.levels[static_cast<std::size_t>(state.current)].name;
}

std::shared_ptr<RenderPipelineAsset> QualitySettings::renderPipeline() {
  QualityLevels& state = Levels();
  return state.levels[static_cast<std::size_t>(state.current)].renderPipeline;
}

void QualitySettings::SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset) {
  QualityLevels& state = Levels();
  state.levels[static_cast<std::size_t>(state.current)].renderPipeline = std::move(asset);
  ++state.pipelineAssignments;
}

}  // namespace engine
