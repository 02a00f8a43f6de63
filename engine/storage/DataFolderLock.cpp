#include "engine/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/errors.h"

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : folder_(folder) {
  const auto file = folder / kFileName;
  do {
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    throw IOException("cannot lock the data folder '" + folder.string() + "': cannot open '" + file.string() +
                      "': " + std::strerror(errno));
  }
  // flock, not fcntl: its lock is the open file's, so it also collides within one process.
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      throw IOException("the data folder '" + folder.string() + "' is in use by another process");
    }
    throw IOException("cannot lock the data folder '" + folder.string() + "': " + std::strerror(error));
  }
}

DataFolderLock::~DataFolderLock() {
  // Closing the last descriptor of the open file releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folder_(std::move(other.folder_)), fd_(std::exchange(other.fd_, -1)) {}

}  // namespace engine
