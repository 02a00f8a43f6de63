#pragma once
// Keeps a data folder to one user: an exclusive advisory lock on a file inside it, held for the
// object's lifetime. The lock belongs to the open file, so a second lock on the same folder
// collides whether it is taken by another process or by this one.
#include <filesystem>

namespace engine {

class DataFolderLock {
 public:
  /// The lock file made inside the folder; left there when the lock is released.
  static constexpr const char* kFileName = "folder.lock";

  /// Takes the lock without waiting; throws IOException "... is in use by another process"
  /// when someone holds it, or naming the error when the lock file cannot be opened.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  /// The moved-from lock holds nothing.
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  int fd_ = -1;
};

}  // namespace engine
