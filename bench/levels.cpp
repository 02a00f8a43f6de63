// One frame of each shipped level mid-play, one row per level (BM_LevelFrame/<MiniGame>), against
// an empty scene's frame (BM_EmptySceneFrame). Mid-play is half-way through the level's winning
// script: its touches so far played, a held finger still down. "vs_empty" divides the level's
// mean frame by an empty frame timed in the same run; the frames include the whole game scene
// (menus, shop strip, services). "frame_us" is the level's mean frame; the goal is at most
// kMaxFrameUs, and the program exits 1 when a level's frame is above it.
// "draw_ms" is the desktop front-end drawing one of those frames
// at the window's default size (540 x 960), and "draw_share" that over a third of the 16.7 ms
// of a frame at 60 frames a second, the part drawing may take (below 1 keeps within it).
// BM_CoffinRagdollBodies/awake and /asleep are a frame of the coffin level with its first coffin
// standing and every ragdoll body woken before each frame, or put to sleep once before the frames
// ("asleep_share" is the share of the bodies still asleep at the end), against the same empty frame.
// BM_IKMorgueBody/awake and /asleep are the same for the body-fitting level's body, once its
// indicators are up.
// BM_KillersImageBeam is the eye level's beam alone (its casts and segments), at the same point
// of the same level; it must stay under kMaxBeamShare of that level's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/Bounds.h"
#include "bench/LevelBench.h"
#include "desktop/FramePainter.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Object.h"
#include "engine/testing/TouchScript.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGame.h"
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGameHandler.h"
#include "minigames/IKMorgue/IKMorgueMiniGame.h"
#include "minigames/IKMorgue/IKMorgueMiniGameHandler.h"
#include "minigames/KillersImage/KillersImageMiniGame.h"
#include "minigames/KillersImage/Laser.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kMaxFrameUs = 25.0;
// Each level's frame as its last run measured it: the library runs a benchmark a few times, the
// first ones only to pick an iteration count, so only the last run is held to the bound.
std::map<std::string, double> g_lastFrameUs;
constexpr int kEmptyFrames = 2000;
// A script's result can follow its last touch by this much; mid-play is well before.
constexpr long long kMaxScriptFrames = 60 * 120;
// Frames drawn after the timed steps, each after one more step.
constexpr int kDrawFrames = 120;
constexpr double kDrawBudgetMs = 1000.0 / 60.0 / 3.0;
constexpr double kMaxBeamShare = 0.05;

using Clock = std::chrono::steady_clock;

double EmptyFrameSeconds() {
  engine::Engine empty;
  empty.Step(kDt);
  const auto start = Clock::now();
  for (int i = 0; i < kEmptyFrames; ++i) empty.Step(kDt);
  return std::chrono::duration<double>(Clock::now() - start).count() / kEmptyFrames;
}

bool Playing() {
  using Corvane::GameSystem::GameService;
  return Corvane::Tesk::HasService<GameService>() && Corvane::Tesk::GetService<GameService>()->IsGamePlaying();
}

void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Step(kDt);
}
BENCHMARK(BM_EmptySceneFrame);

// Plays the game's winning script half-way into its level, or with `until` until that holds
// while the level is played; false (the benchmark skipped) when it cannot.
bool PlayToMidPlay(benchmark::State& state, engine::Engine& engine, const Corvane::LevelSystem::MiniGame& game,
                   const std::function<bool()>& until = {}) {
  const auto win = std::find_if(game.scripts.begin(), game.scripts.end(), [](const auto& s) { return s.result == "won"; });
  if (win == game.scripts.end()) {
    state.SkipWithError("the mini-game ships no winning script");
    return false;
  }
  bench::PlayOnlyTheLevel(game.defaultLevel.c_str());
  Corvane::Content::RegisterContent(engine);
  engine::SceneManager::Boot();
  auto script = engine::testing::TouchScript::Load(std::string(DUNMERE_CONTENT_DIR) + "/scripts/" + win->file);
  const int lastLine = script.commands.empty() ? 0 : script.commands.back().line;
  engine::testing::TouchScriptPlayer player(engine, std::move(script));
  // Half-way through the script's lines, the level being played.
  for (long long frame = 0; frame < kMaxScriptFrames; ++frame) {
    if (!player.BeforeFrame()) break;
    if (Playing() && (until ? until() : player.CurrentLine() * 2 >= lastLine)) break;
    engine.Step(kDt);
  }
  if (!Playing()) {
    state.SkipWithError("the level is not being played half-way through its winning script");
    return false;
  }
  return true;
}

void LevelFrame(benchmark::State& state, const Corvane::LevelSystem::MiniGame& game) {
  const double empty = EmptyFrameSeconds();
  engine::Engine engine;
  if (!PlayToMidPlay(state, engine, game)) return;
  const double frameUs = bench::TimeFrames(state, engine, kDt, empty) * 1e6;
  state.counters["frame_us"] = frameUs;
  state.counters["bound_us"] = kMaxFrameUs;
  g_lastFrameUs[game.name] = frameUs;

  desktop::FramePainter painter(desktop::Font::Load(desktop::Font::kDefaultFile));
  const glm::ivec2 size = desktop::FramePainter::PictureSize(1.0f);
  desktop::Framebuffer picture(size.x, size.y);
  Clock::duration drawing{};
  for (int i = 0; i < kDrawFrames; ++i) {
    engine.Step(kDt);
    const auto start = Clock::now();
    painter.Paint(picture);
    drawing += Clock::now() - start;
    benchmark::DoNotOptimize(picture.bytes().data());
  }
  const double drawMs = std::chrono::duration<double, std::milli>(drawing).count() / kDrawFrames;
  state.counters["draw_ms"] = drawMs;
  state.counters["draw_share"] = drawMs / kDrawBudgetMs;
}

// Frames of a level with its ragdoll bodies woken before each frame, or put to sleep once before.
void TimeBodies(benchmark::State& state, engine::Engine& engine, const std::vector<engine::Rigidbody*>& bodies,
                bool awake, double empty) {
  if (!awake) {
    for (engine::Rigidbody* body : bodies) body->Sleep();
  }
  Clock::duration total{};
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (awake) {
      for (engine::Rigidbody* body : bodies) body->WakeUp();
    }
    const auto start = Clock::now();
    engine.Step(kDt);
    total += Clock::now() - start;
    ++frames;
  }
  const double mean = frames > 0 ? std::chrono::duration<double>(total).count() / static_cast<double>(frames) : 0.0;
  state.counters["frame_us"] = mean * 1e6;
  if (empty > 0.0) state.counters["vs_empty"] = mean / empty;
  int asleep = 0;
  for (engine::Rigidbody* body : bodies) asleep += body->IsSleeping() ? 1 : 0;
  state.counters["bodies"] = static_cast<double>(bodies.size());
  state.counters["asleep_share"] = bodies.empty() ? 0.0 : static_cast<double>(asleep) / static_cast<double>(bodies.size());
}

// One row per shipped mini-game, registered before the run.
[[maybe_unused]] const bool kRegistered = [] {
  for (const auto& game : Corvane::Content::MiniGames()) {
    benchmark::RegisterBenchmark(("BM_LevelFrame/" + game.name).c_str(),
                                 [&game](benchmark::State& state) { LevelFrame(state, game); });
  }
  for (const auto& game : Corvane::Content::MiniGames()) {
    if (game.name != Corvane::MiniGames::CoffinRagdoll::kMiniGameName) continue;
    for (const bool awake : {true, false}) {
      benchmark::RegisterBenchmark(awake ? "BM_CoffinRagdollBodies/awake" : "BM_CoffinRagdollBodies/asleep",
                                   [&game, awake](benchmark::State& state) {
        using Corvane::MiniGames::CoffinRagdoll::CoffinRagdollMiniGameHandler;
        const double empty = EmptyFrameSeconds();
        engine::Engine engine;
        CoffinRagdollMiniGameHandler* handler = nullptr;
        // Before the first flick: the coffin stands and every body lies ready.
        const auto ready = [&handler] {
          if (!handler) handler = engine::Object::FindFirstObjectByType<CoffinRagdollMiniGameHandler>();
          return handler && handler->CoffinReady();
        };
        if (!PlayToMidPlay(state, engine, game, ready)) return;
        std::vector<engine::Rigidbody*> bodies;
        for (const auto& ragdoll : handler->ragdolls) {
          for (const auto& body : ragdoll->Rigidbodies()) bodies.push_back(body.Get());
        }
        TimeBodies(state, engine, bodies, awake, empty);
      });
    }
  }
  for (const auto& game : Corvane::Content::MiniGames()) {
    if (game.name != Corvane::MiniGames::IKMorgue::kMiniGameName) continue;
    for (const bool awake : {true, false}) {
      benchmark::RegisterBenchmark(awake ? "BM_IKMorgueBody/awake" : "BM_IKMorgueBody/asleep",
                                   [&game, awake](benchmark::State& state) {
        using Corvane::MiniGames::IKMorgue::IKMorgueMiniGameHandler;
        const double empty = EmptyFrameSeconds();
        engine::Engine engine;
        IKMorgueMiniGameHandler* handler = nullptr;
        // The indicators are up and the body lies limp in its start pose.
        const auto ready = [&handler] {
          if (!handler) handler = engine::Object::FindFirstObjectByType<IKMorgueMiniGameHandler>();
          return handler && !handler->SpawnedIndicators().empty();
        };
        if (!PlayToMidPlay(state, engine, game, ready)) return;
        std::vector<engine::Rigidbody*> bodies;
        for (const auto& muscle : handler->characterController->puppet->muscles) bodies.push_back(muscle.body.Get());
        TimeBodies(state, engine, bodies, awake, empty);
      });
    }
  }
  for (const auto& game : Corvane::Content::MiniGames()) {
    if (game.name != Corvane::MiniGames::KillersImage::kMiniGameName) continue;
    benchmark::RegisterBenchmark("BM_KillersImageBeam", [&game](benchmark::State& state) {
      using Corvane::MiniGames::KillersImage::Laser;
      engine::Engine engine;
      // Its longest: played on until the slide has the beam bouncing as often as it may.
      Laser* laser = nullptr;
      const auto longest = [&laser] {
        if (!laser) laser = engine::Object::FindFirstObjectByType<Laser>();
        return laser && laser->Points().size() == static_cast<std::size_t>(laser->bounceCount) + 1;
      };
      if (!PlayToMidPlay(state, engine, game, longest)) return;
      if (!longest()) {
        state.SkipWithError("the winning script never has the beam bounce its most");
        return;
      }
      for (auto _ : state) laser->CastBeam();
      state.counters["points"] = static_cast<double>(laser->Points().size());
    });
  }
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  const std::string eyeFrame = std::string("BM_LevelFrame/") + Corvane::MiniGames::KillersImage::kMiniGameName;
  int code = bench::RunWithBounds(argc, argv, {{"eye beam / eye level frame", "BM_KillersImageBeam", eyeFrame, kMaxBeamShare}});
  for (const auto& [level, frameUs] : g_lastFrameUs) {
    if (frameUs <= kMaxFrameUs) continue;
    std::fprintf(stderr, "bench_levels: a frame of %s took %.1f us, more than %.0f us\n", level.c_str(), frameUs,
                 kMaxFrameUs);
    code = 1;
  }
  return code;
}
