#pragma once
// Whole-file text operations on paths written with "/" separators. Files go through an
// engine file layer (the process's real one unless a layer is given), so a failing disk
// reaches the caller as engine::IOException.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FileSystem;
}

namespace Corvane::Utilities {

class FileIO {
 public:
  /// Every "/" replaced by the platform's directory separator.
  static std::string SlashesToPlatformSeparator(std::string_view path);

  static bool FolderExists(std::string_view path);
  /// Creates the folder and any missing parents; nothing when it exists.
  static void CreateFolder(std::string_view path);
  static void EnsureFolderExists(std::string_view path);

  /// True for an existing file (a folder of that name is not one).
  static bool FileExists(std::string_view path);
  static bool FileExists(engine::FileSystem& fs, std::string_view path);
  /// Creates or overwrites the file with `body` (UTF-8, no byte-order mark). The file is
  /// closed also when writing fails, and the failure is thrown on.
  static void WriteFile(std::string_view path, std::string_view body);
  static void WriteFile(engine::FileSystem& fs, std::string_view path, std::string_view body);
  /// Each line followed by the platform's line break.
  static void WriteAllLines(std::string_view path, const std::vector<std::string>& lines);
  static void WriteAllLines(engine::FileSystem& fs, std::string_view path, const std::vector<std::string>& lines);
  /// The whole text (a leading UTF-8 byte-order mark is not text and is dropped); nullopt
  /// when the file does not exist.
  static std::optional<std::string> ReadFile(std::string_view path);
  static std::optional<std::string> ReadFile(engine::FileSystem& fs, std::string_view path);
  /// The lines without their breaks ("\n", "\r\n" or "\r"); empty when the file does not exist.
  static std::vector<std::string> ReadAllLines(std::string_view path);
  static std::vector<std::string> ReadAllLines(engine::FileSystem& fs, std::string_view path);
  /// Deletes the file when it exists.
  static void Deletefile(std::string_view path);
  static void Deletefile(engine::FileSystem& fs, std::string_view path);

  /// The platform's line break.
  static constexpr std::string_view kNewLine = "\n";
};

}  // namespace Corvane::Utilities
