// The layout of a 50-message chat (BM_ChatLayout): every bubble is given a new text in one frame,
// the text layer measures its wrapped lines in the Layout stage and each bubble fits its
// background at the end of the frame. "layout_ms" is that frame's mean; the goal is at most
// kMaxLayoutMs, and the program exits 1 above it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiObject.h"
#include "minigames/ChatMaster/ChatMasterContent.h"
#include "minigames/ChatMaster/ChatMasterMiniGameHandler.h"

namespace {

using Corvane::MiniGames::ChatMaster::MessageController;

constexpr double kDt = 1.0 / 60.0;
constexpr int kMessages = 50;
constexpr double kMaxLayoutMs = 1.0;
double g_layoutMs = 0.0;

// Texts of one to five lines, so the breaks differ from bubble to bubble.
const std::vector<std::string> kTexts = {
    "Hello?",
    "Where were you on Friday night after nine?",
    "At the cinema on Kell Street with my sister. The late show ended near midnight.",
    "I still have the card receipt for the tickets and the popcorn, stamped 20:48. I will send you a photo.",
    "Your story does not match the harbour cameras, the ferry log or the statement your sister gave us "
    "this morning. Think again before you answer.",
};

void BM_ChatLayout(benchmark::State& state) {
  engine::Engine engine;
  Corvane::Content::RegisterContent(engine);
  auto& canvas = engine::UiObject::MakeCanvas("Chat");
  std::vector<MessageController*> bubbles;
  for (int i = 0; i < kMessages; ++i) {
    const char* prefab = i % 2 == 0 ? Corvane::MiniGames::ChatMaster::ChatMasterVovudiPrefab
                                    : Corvane::MiniGames::ChatMaster::ChatMasterResponsePrefab;
    engine::GameObject* object = engine::Object::Instantiate(prefab, &canvas.transform());
    bubbles.push_back(object ? object->GetComponent<MessageController>() : nullptr);
    if (!bubbles.back()) {
      state.SkipWithError("no bubble template");
      return;
    }
  }
  engine.Step(kDt);
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  long long frames = 0;
  std::size_t round = 0;
  for (auto _ : state) {
    ++round;
    const auto start = Clock::now();
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
      bubbles[i]->InitializeMessage("Portrait", engine::Color::Black(), engine::Color::White(),
                                    kTexts[(i + round) % kTexts.size()]);
    }
    engine.Step(kDt);
    total += Clock::now() - start;
    ++frames;
  }
  g_layoutMs = frames > 0 ? std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(frames) : 0.0;
  state.counters["layout_ms"] = g_layoutMs;
  state.counters["bound_ms"] = kMaxLayoutMs;
}
BENCHMARK(BM_ChatLayout);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_layoutMs > kMaxLayoutMs) {
    std::fprintf(stderr, "bench_chatlayout: a 50-message chat's layout took %.3f ms, more than %.1f ms\n", g_layoutMs,
                 kMaxLayoutMs);
    return 1;
  }
  return 0;
}
