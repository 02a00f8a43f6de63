#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/Game.h"

namespace Corvane::App {
namespace {

// The desktop program is looked for beside this one only, never on PATH.
int HandOverToDesktop(char** argv, std::FILE* err) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(err, "dunmere: --window and --screenshot run %s beside dunmere, which cannot be found (%s)\n",
                 kDesktopProgram, ec.message().c_str());
    return kExitFrontEnd;
  }
  const std::filesystem::path desktop = self.parent_path() / kDesktopProgram;
  ::execv(desktop.c_str(), argv);
  std::fprintf(err, "dunmere: --window and --screenshot run %s, which cannot start: %s\n", desktop.c_str(),
               std::strerror(errno));
  return kExitFrontEnd;
}

}  // namespace

int Main(int argc, char** argv, FrontEndMaker makeFrontEnd) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  GameOptions options;
  std::string error;
  switch (ParseArguments(args, options, error)) {
    case ParseResult::Help:
      std::fputs(Usage(), stdout);
      return kExitOk;
    case ParseResult::Error:
      std::fprintf(stderr, "dunmere: %s\n(dunmere --help lists the options)\n", error.c_str());
      return kExitUsage;
    case ParseResult::Run:
      break;
  }
  if (makeFrontEnd == nullptr && (options.window || !options.screenshotFile.empty())) {
    return HandOverToDesktop(argv, stderr);
  }
  // Each line as it happens, also into a file or a pipe (tail -f, tee, a test waiting for a line).
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  StopOnSignals();
  return RunGame(options, stdout, stderr, makeFrontEnd);
}

}  // namespace Corvane::App
