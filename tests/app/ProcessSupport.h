#pragma once
// The dunmere executable run as a process, for what only a process shows: main's exit codes,
// signals, the environment. Its output goes to files in a folder of the test's.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Corvane::App::testing {

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DunmereProcess {
 public:
  /// Starts dunmere (or `program`) with `args` in `cwd`, without the environment variables named
  /// in `unset` and with the NAME=VALUE entries of `extra`; stdout and stderr go to files in
  /// `outputFolder`.
  DunmereProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFolder,
                 const std::set<std::string>& unset = {}, const std::vector<std::string>& extra = {},
                 const std::filesystem::path& cwd = DUNMERE_SOURCE_DIR,
                 const std::filesystem::path& program = DUNMERE_BINARY)
      : outFile_(outputFolder / "stdout.txt"), errFile_(outputFolder / "stderr.txt") {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (!unset.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> argp;
    for (auto& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    const int spawned = posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error(std::string("cannot start dunmere: ") + std::strerror(spawned));
  }
  ~DunmereProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  DunmereProcess(const DunmereProcess&) = delete;
  DunmereProcess& operator=(const DunmereProcess&) = delete;

  /// True once stdout holds `text`; false when the process ended first or a minute went by.
  bool WaitForOutput(const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < until) {
      if (ReadFile(outFile_).find(text) != std::string::npos) return true;
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        status_ = status;
        return ReadFile(outFile_).find(text) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  void Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
  }

  struct Result {
    /// The exit code; minus the signal when one ended the process.
    int exitCode;
    std::string out;
    std::string err;
  };
  Result Wait() {
    if (pid_ > 0) {
      ::waitpid(pid_, &status_, 0);
      pid_ = -1;
    }
    const int code = WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
    return {code, ReadFile(outFile_), ReadFile(errFile_)};
  }

 private:
  std::filesystem::path outFile_;
  std::filesystem::path errFile_;
  pid_t pid_ = -1;
  int status_ = 0;
};

/// Runs dunmere to its end.
inline DunmereProcess::Result RunDunmereProcess(const std::vector<std::string>& args,
                                                const std::filesystem::path& outputFolder,
                                                const std::set<std::string>& unset = {},
                                                const std::vector<std::string>& extra = {}) {
  DunmereProcess process(args, outputFolder, unset, extra);
  return process.Wait();
}

}  // namespace Corvane::App::testing
