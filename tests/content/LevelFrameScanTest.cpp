// A shipped level's frames search no scene: from the frame its level is played to the end of its
// winning script (touches, hit tests, camera moves and all), the world walks no whole scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/scene/detail/World.h"
#include "engine/testing/TouchScript.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::Content::Testing {
namespace {

TEST(LevelFrameScans, AShippedLevelsFramesWalkNoWholeScene) {
  for (const auto& game : MiniGames()) {
    SCOPED_TRACE(game.name);
    const auto win = std::find_if(game.scripts.begin(), game.scripts.end(), [](const auto& s) { return s.result == "won"; });
    ASSERT_NE(win, game.scripts.end()) << "no winning script";
    LevelSession session(game.defaultLevel);
    engine::testing::TouchScriptPlayer player(session.engine, engine::testing::TouchScript::Load(ShippedScript(win->file)));
    auto& world = engine::World::Current();
    std::int64_t playedFrames = 0;
    std::vector<std::string> scanned;  // "frame N: S scans, V objects"
    while (player.BeforeFrame()) {
      const bool playing = session.playingFrame >= 0;
      const auto scans = world.sceneScans();
      const auto visits = world.objectVisits();
      session.Step();
      if (!playing) continue;
      ++playedFrames;
      if (world.sceneScans() != scans) {
        scanned.push_back("frame " + std::to_string(session.Frame()) + ": " + std::to_string(world.sceneScans() - scans) +
                          " scans, " + std::to_string(world.objectVisits() - visits) + " objects");
      }
    }
    EXPECT_GT(playedFrames, 0) << "the level was never played";
    EXPECT_EQ(scanned, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace Corvane::Content::Testing
