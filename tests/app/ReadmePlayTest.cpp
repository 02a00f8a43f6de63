// The README's "Playing a level" commands, run in order as written, each of its data folders a
// temporary one: every command ends well and prints what its comment names.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProcessSupport.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;
using testing::DunmereProcess;
using testing::ReadFile;
using testing::TempFolder;

constexpr const char* kSection = "### Playing a level";
constexpr const char* kCommand = "scripts/play";

struct ReadmeCommand {
  int line;
  std::vector<std::string> args;
  /// The quoted parts of its comment.
  std::vector<std::string> printed;
};

// The indented lines of the section, from its heading to the next.
std::vector<ReadmeCommand> SectionCommands(const std::string& readme) {
  std::vector<ReadmeCommand> commands;
  std::istringstream lines(readme);
  bool inSection = false;
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.rfind('#', 0) == 0) {
      inSection = line == kSection;
      continue;
    }
    if (!inSection || line.rfind("    ", 0) != 0) continue;
    ReadmeCommand command{number, {}, {}};
    const auto hash = line.find(" # ");
    std::istringstream words(line.substr(0, hash));
    for (std::string word; words >> word;) command.args.push_back(word);
    if (hash != std::string::npos) {
      const std::string comment = line.substr(hash);
      for (auto open = comment.find('"'); open != std::string::npos; open = comment.find('"', open + 1)) {
        const auto close = comment.find('"', open + 1);
        if (close == std::string::npos) break;
        command.printed.push_back(comment.substr(open + 1, close - open - 1));
        open = close;
      }
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

TEST(ReadmePlay, EveryCommandOfThePlaySectionGivesWhatItsCommentNames) {
  const auto commands = SectionCommands(ReadFile(fs::path(DUNMERE_SOURCE_DIR) / "README.md"));
  ASSERT_FALSE(commands.empty()) << "no commands under \"" << kSection << "\"";
  const TempFolder temp;
  std::map<std::string, fs::path> folders;
  for (const auto& command : commands) {
    SCOPED_TRACE("README.md:" + std::to_string(command.line));
    ASSERT_GE(command.args.size(), 2u);
    ASSERT_EQ(command.args.front(), kCommand);
    EXPECT_FALSE(command.printed.empty()) << "the comment names no result";
    std::vector<std::string> args(command.args.begin() + 1, command.args.end());
    bool ownFolder = false;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
      if (args[i] != "--data-dir") continue;
      // A README folder stands for one temporary folder, the same for every command naming it.
      auto [it, added] = folders.try_emplace(args[i + 1], temp.Path() / ("data" + std::to_string(folders.size())));
      args[i + 1] = it->second.string();
      ownFolder = true;
    }
    ASSERT_TRUE(ownFolder) << "a command that plays has a data folder of its own, not the user's";
    DunmereProcess run(args, temp.Path());
    const auto result = run.Wait();
    EXPECT_EQ(result.exitCode, kExitOk) << result.err;
    for (const auto& part : command.printed) {
      EXPECT_NE(result.out.find("] " + part), std::string::npos) << part << "\n" << result.out;
    }
  }
}

}  // namespace
}  // namespace Corvane::App
