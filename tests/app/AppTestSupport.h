#pragma once
// What the dunmere run tests share: a temporary folder, and one run with its output read back.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/Game.h"

namespace Corvane::App::testing {

class TempFolder {
 public:
  explicit TempFolder(const char* prefix = "dunmere-app") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Everything written to a temporary file, which is closed.
inline std::string ReadBack(std::FILE* file) {
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

struct RunOutput {
  int exitCode;
  std::string out;
  std::string err;
  bool Printed(const std::string& part) const { return out.find(part) != std::string::npos; }
};

inline RunOutput RunWith(const GameOptions& options) {
  // Without one the run would use the user's own data folder.
  if (options.dataDir.empty()) throw std::logic_error("a test run needs a data folder of its own (--data-dir)");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int exitCode = RunGame(options, out, err);
  return {exitCode, ReadBack(out), ReadBack(err)};
}

}  // namespace Corvane::App::testing
