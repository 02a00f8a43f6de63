/*
 * Wraps the POSIX file calls behind a replaceable interface and builds atomic saving on top. A
 * failed call ends in Fail, which throws IOException with the path and the system's message, but a
 * file missing on read or removal is an ordinary result. The free functions reach the disk only
 * through the FileSystem they are given. A conditional write compares through Holds first, then
 * goes through temp file, sync, rename and folder sync in that order.
 */
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/errors.h"

namespace engine {
namespace {

// The error code is a parameter so that callers can save errno before a cleanup call such as close
// overwrites it.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error) {
  throw IOException(std::string(what) + " '" + path.string() + "': " + std::strerror(error));
}

class PosixFileSystem final : public FileSystem {
 public:
  std::optional<std::string> ReadFile(const std::filesystem::path& path) override {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return std::nullopt;
      Fail("cannot open", path, errno);
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        int error = errno;
        ::close(fd);
        Fail("cannot read", path, error);
      }
      if (n == 0) break;
      contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return contents;
  }

  bool Exists(const std::filesystem::path& path) override {
    struct stat st;
    // lstat does not follow links, so a dangling symlink exists here although ReadFile gives
    // nullopt for it. Any failure, even denied access, reads as absent.
    return ::lstat(path.c_str(), &st) == 0;
  }

  std::vector<std::string> ListFolder(const std::filesystem::path& folder) override {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) Fail("cannot list folder", folder, errno);
    std::vector<std::string> names;
    for (;;) {
      // readdir returns null both at the end and on error; only an errno cleared beforehand tells
      // them apart.
      errno = 0;
      const dirent* entry = ::readdir(dir);
      if (entry == nullptr) break;
      std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) Fail("cannot list folder", folder, error);
    return names;
  }

  Handle OpenForWrite(const std::filesystem::path& path) override {
    int fd;
    do {
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) Fail("cannot create", path, errno);
    return fd;
  }

  void Write(Handle file, std::string_view data) override {
    while (!data.empty()) {
      ssize_t n = ::write(file, data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail("cannot write", "fd " + std::to_string(file), errno);
      }
      // After a short write only the rest is sent: if 4 of 10 bytes were taken, the next pass
      // offers 6.
      data.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  void Sync(Handle file) override {
    if (::fsync(file) != 0) Fail("cannot sync", "fd " + std::to_string(file), errno);
  }

  void Close(Handle file) override {
    // Linux releases the descriptor even when close reports an error; never retry it.
    if (::close(file) != 0 && errno != EINTR) Fail("cannot close", "fd " + std::to_string(file), errno);
  }

  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot rename to", to, errno);
  }

  void SyncFolder(const std::filesystem::path& folder) override {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open folder", folder, errno);
    if (::fsync(fd) != 0) {
      int error = errno;
      ::close(fd);
      Fail("cannot sync folder", folder, error);
    }
    ::close(fd);
  }

  void Remove(const std::filesystem::path& path) override {
    // A file that is already gone counts as removed, so cleanup code can call this without
    // checking first.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("cannot remove", path, errno);
  }
};

}  // namespace

bool FileSystem::Holds(const std::filesystem::path& path, std::string_view contents) {
  try {
    // A missing file gives nullopt, which equals no contents, not even empty ones.
    return ReadFile(path) == contents;
  } catch (const Exception&) {
    // A write after this says what is wrong, if anything is.
    return false;
  }
}

std::shared_ptr<FileSystem> RealFileSystem() {
  static const auto instance = std::make_shared<PosixFileSystem>();
  return instance;
}

std::filesystem::path TempFileFor(const std::filesystem::path& file) {
  auto temp = file;
  // += extends the name without a separator, so "prefs.json" becomes "prefs.json.tmp" in the same
  // folder; a rename cannot cross file systems.
  temp += ".tmp";
  return temp;
}

void WriteFileAtomically(FileSystem& fs, const std::filesystem::path& file, std::string_view contents) {
  const auto temp = TempFileFor(file);
  auto folder = file.parent_path();
  if (folder.empty()) folder = ".";

  auto handle = fs.OpenForWrite(temp);
  bool open = true;
  try {
    fs.Write(handle, contents);
    // The data must reach the device before the rename does, or a power loss could leave the final
    // name on an empty or partial file.
    fs.Sync(handle);
    open = false;  // a failed close is not retried
    fs.Close(handle);
    fs.Rename(temp, file);
  } catch (...) {
    // Leave no temp file behind; the error that stopped the write is the one reported.
    if (open) {
      try {
        fs.Close(handle);
      } catch (...) {
      }
    }
    try {
      fs.Remove(temp);
    } catch (...) {
    }
    throw;
  }
  // Outside the try because the rename has already used up the temp file. A failure here throws
  // although `file` has its new contents.
  fs.SyncFolder(folder);
}

bool WriteFileAtomicallyIfChanged(FileSystem& fs, const std::filesystem::path& file, std::string_view contents) {
  if (fs.Holds(file, contents)) return false;
  WriteFileAtomically(fs, file, contents);
  return true;
}

std::string KeepUnreadableFile(FileSystem& fs, const std::filesystem::path& file, int keep, std::string_view logTag) {
  const auto folder = file.parent_path();
  const std::string prefix = file.filename().string() + ".corrupt-";
  std::vector<int> numbers;
  for (const auto& name : fs.ListFolder(folder)) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    int n = 0;
    auto [end, error] = std::from_chars(first, last, n);
    // Only a whole positive number counts: endings such as "2x" or "0" are passed over, and so is
    // the largest int, so that adding one below cannot overflow.
    if (error != std::errc() || end != last || n <= 0 || n == std::numeric_limits<int>::max()) continue;
    numbers.push_back(n);
  }
  const int next = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
  const std::string kept = prefix + std::to_string(next);
  fs.Rename(file, folder / kept);

  // The one just made counts among those kept.
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  const std::size_t older = keep > 0 ? static_cast<std::size_t>(keep - 1) : 0;
  // With keep 3 and files 1, 2 and 3 present, the new one is 4 and older is 2; the descending list
  // 3, 2, 1 loses index 2, so 4, 3 and 2 remain. A keep of zero or less still leaves the new file.
  for (std::size_t i = older; i < numbers.size(); ++i) {
    try {
      fs.Remove(folder / (prefix + std::to_string(numbers[i])));
    } catch (const Exception& e) {
      Debug::LogWarning(std::string(logTag) + "cannot remove an old unreadable file: " + e.Message());
    }
  }
  return kept;
}

}  // namespace engine
