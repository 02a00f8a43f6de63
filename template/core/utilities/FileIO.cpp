/*
 * Reads, writes and deletes whole files, and checks and creates folders. Each file operation has a
 * short form that passes the real file system to the form taking a layer, where the work is done.
 * The line methods build on WriteFile and ReadFile, so they share their closing and byte-order
 * mark handling. Folder calls use std::filesystem directly.
 */
#include "template/core/utilities/FileIO.h"

#include <filesystem>
#include <system_error>

#include "engine/core/errors.h"
#include "engine/storage/FileSystem.h"

namespace Corvane::Utilities {

namespace fs = std::filesystem;

namespace {

fs::path PlatformPath(std::string_view path) { return fs::path(FileIO::SlashesToPlatformSeparator(path)); }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string FileIO::SlashesToPlatformSeparator(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    // The separator is a wide character on Windows, hence the cast; on POSIX systems it is "/" and
    // the path stays as it was.
    if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
  }
  return out;
}

bool FileIO::FolderExists(std::string_view path) {
  std::error_code error;
  // With an error code the check does not throw on a file system error; a folder that cannot be
  // examined counts as absent.
  return fs::is_directory(PlatformPath(path), error);
}

void FileIO::CreateFolder(std::string_view path) {
  std::error_code error;
  fs::create_directories(PlatformPath(path), error);
  // The error code decides, not the return value, which is also false when the folder was already
  // there.
  if (error) throw engine::IOException("Cannot create the folder '" + std::string(path) + "': " + error.message());
}

void FileIO::EnsureFolderExists(std::string_view path) {
  if (!FolderExists(path)) CreateFolder(path);
}

bool FileIO::FileExists(std::string_view path) { return FileExists(*engine::RealFileSystem(), path); }

// The parameter hides the namespace alias of the same name, but a name before "::" is looked up
// only among namespaces and types, so fs::path still compiles.
bool FileIO::FileExists(engine::FileSystem& fs, std::string_view path) {
  const fs::path p = PlatformPath(path);
  std::error_code error;
  return fs.Exists(p) && !fs::is_directory(p, error);
}

void FileIO::WriteFile(std::string_view path, std::string_view body) { WriteFile(*engine::RealFileSystem(), path, body); }

void FileIO::WriteFile(engine::FileSystem& fs, std::string_view path, std::string_view body) {
  // Opened outside the try: if this throws there is no handle to close. The normal Close is
  // outside too, so a failure in it does not lead to a second Close.
  const engine::FileSystem::Handle file = fs.OpenForWrite(PlatformPath(path));
  try {
    fs.Write(file, body);
  } catch (...) {
    fs.Close(file);
    throw;
  }
  fs.Close(file);
}

void FileIO::WriteAllLines(std::string_view path, const std::vector<std::string>& lines) {
  WriteAllLines(*engine::RealFileSystem(), path, lines);
}

// An empty list still writes the file, with no content.
void FileIO::WriteAllLines(engine::FileSystem& fs, std::string_view path, const std::vector<std::string>& lines) {
  std::string body;
  for (const std::string& line : lines) {
    body += line;
    body += kNewLine;
  }
  WriteFile(fs, path, body);
}

std::optional<std::string> FileIO::ReadFile(std::string_view path) { return ReadFile(*engine::RealFileSystem(), path); }

std::optional<std::string> FileIO::ReadFile(engine::FileSystem& fs, std::string_view path) {
  std::optional<std::string> text = fs.ReadFile(PlatformPath(path));
  if (text && std::string_view(*text).starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
  return text;
}

std::vector<std::string> FileIO::ReadAllLines(std::string_view path) {
  return ReadAllLines(*engine::RealFileSystem(), path);
}

std::vector<std::string> FileIO::ReadAllLines(engine::FileSystem& fs, std::string_view path) {
  const std::optional<std::string> text = ReadFile(fs, path);
  std::vector<std::string> lines;
  if (!text) return lines;
  std::string line;
  for (std::size_t i = 0; i < text->size(); ++i) {
    const char c = (*text)[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(std::move(line));
      line.clear();
      // Takes "\r\n" as one break; without the skip, each such break would add an empty line.
      if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Only an unfinished last line is left here: "a\n\nb" gives "a", "" and "b", while "a\n" gives
  // just "a".
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void FileIO::Deletefile(std::string_view path) { Deletefile(*engine::RealFileSystem(), path); }

void FileIO::Deletefile(engine::FileSystem& fs, std::string_view path) {
  // The check also keeps a folder of that name from being removed.
  if (FileExists(fs, path)) fs.Remove(PlatformPath(path));
}

}  // namespace Corvane::Utilities
