#pragma once
// The file operations persistence goes through, so tests can make any one of them fail.
// Every operation throws IOException on failure.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
 public:
  /// An open file; valid until passed to Close.
  using Handle = int;

  virtual ~FileSystem() = default;
  /// The whole file, or nullopt when it does not exist.
  virtual std::optional<std::string> ReadFile(const std::filesystem::path& path) = 0;
  virtual bool Exists(const std::filesystem::path& path) = 0;
  /// The names of a folder's entries, in no particular order.
  virtual std::vector<std::string> ListFolder(const std::filesystem::path& folder) = 0;
  /// Creates or truncates a file, readable and writable by the owner only.
  virtual Handle OpenForWrite(const std::filesystem::path& path) = 0;
  /// Writes all of data (retrying short writes).
  virtual void Write(Handle file, std::string_view data) = 0;
  /// Flushes the file's contents to the device.
  virtual void Sync(Handle file) = 0;
  /// Releases the handle, even when it reports an error.
  virtual void Close(Handle file) = 0;
  /// Replaces `to` with `from` in one step.
  virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  /// Flushes a folder's entries (a rename inside it) to the device.
  virtual void SyncFolder(const std::filesystem::path& folder) = 0;
  virtual void Remove(const std::filesystem::path& path) = 0;
  /// True when the file holds exactly `contents`; false when it differs, is missing or cannot be
  /// read. It changes nothing, so a layer that injects failures counts it as no operation.
  virtual bool Holds(const std::filesystem::path& path, std::string_view contents);
};

/// The process-wide POSIX file layer.
std::shared_ptr<FileSystem> RealFileSystem();

/// Replaces `file` so that a crash or power loss at any point leaves either its old or its new
/// contents, and the new ones once it returns: writes "<file>.tmp", syncs it, renames it over
/// `file`, syncs the folder. When it throws, the temp file has been removed where that could be done.
/// The temp file WriteFileAtomically writes beside `file`.
std::filesystem::path TempFileFor(const std::filesystem::path& file);

void WriteFileAtomically(FileSystem& fs, const std::filesystem::path& file, std::string_view contents);

/// WriteFileAtomically, unless the file already holds exactly `contents` (then nothing is written
/// or synced). A file that cannot be read is written. Returns true when it wrote.
bool WriteFileAtomicallyIfChanged(FileSystem& fs, const std::filesystem::path& file, std::string_view contents);

/// Moves a file whose content cannot be read out of the way, so that no later write destroys
/// what the player had: renames it "<file>.corrupt-<n>" (n one above the highest such number in
/// its folder, from 1), then removes all but the newest `keep` of them (a failed removal is
/// logged as a warning headed by `logTag`). Returns the new file's name. Throws IOException,
/// leaving the file where it is, when the folder cannot be listed or the rename fails.
std::string KeepUnreadableFile(FileSystem& fs, const std::filesystem::path& file, int keep, std::string_view logTag);

}  // namespace engine
