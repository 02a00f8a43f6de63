// dunmere: the game, headless. Starts on the loading scene, composes the framework and runs its
// start-up against the stand-ins, loads the main scene and fades the loading screen out,
// printing every framework log line and analytics event with its frame and game time.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  Corvane::App::GameOptions options;
  std::string error;
  switch (Corvane::App::ParseArguments(args, options, error)) {
    case Corvane::App::ParseResult::Help:
      std::fputs(Corvane::App::Usage(), stdout);
      return Corvane::App::kExitOk;
    case Corvane::App::ParseResult::Error:
      std::fprintf(stderr, "dunmere: %s\n(dunmere --help lists the options)\n", error.c_str());
      return Corvane::App::kExitUsage;
    case Corvane::App::ParseResult::Run:
      break;
  }
  // Each line as it happens, also into a file or a pipe (tail -f, tee, a test waiting for a line).
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Corvane::App::StopOnSignals();
  return Corvane::App::RunGame(options, stdout, stderr);
}
