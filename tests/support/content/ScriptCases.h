#pragma once
// A mini-game's shipped scripts as the cases of a parameterised test, each named by its file
// ("PhotofitWin").
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "template/ui/minigame/MiniGame.h"

namespace Corvane::Content::Testing {

struct ScriptCase {
  LevelSystem::MiniGameScript script;
  friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.script.file; }
};

inline std::vector<ScriptCase> ScriptCases(const LevelSystem::MiniGame& game) {
  std::vector<ScriptCase> cases;
  for (const LevelSystem::MiniGameScript& script : game.scripts) cases.push_back({script});
  return cases;
}

inline std::string ScriptCaseName(const ::testing::TestParamInfo<ScriptCase>& info) {
  const std::string& file = info.param.script.file;
  return file.substr(0, file.find('.'));
}

}  // namespace Corvane::Content::Testing
