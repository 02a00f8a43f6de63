#pragma once
// A file layer for tests that fails on demand: the k-th operation from now throws, after
// doing part of its work where that is what a real failure would leave (half a write).
// In crash mode every later operation fails too, as if the process had died there. A power
// loss goes further: the disk also drops what was never synced, as a real one may.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/FileSystem.h"

namespace engine {

class FaultyFileSystem final : public FileSystem {
 public:
  enum class Fault {
    /// The chosen operation throws; later ones work.
    Error,
    /// The chosen operation and every later one throw.
    Crash,
    /// As Crash, and at that point the disk loses what was not synced (see LosePower).
    PowerLoss,
  };

  explicit FaultyFileSystem(std::shared_ptr<FileSystem> inner = RealFileSystem());
  /// Closes what a crash left open, so tests leak no descriptors.
  ~FaultyFileSystem() override;

  /// Fails operation number `step` (1-based, counted from this call); 0 never fails.
  void FailAt(int step, Fault fault = Fault::Error);
  /// Cuts the power now. Of the files this layer touched, each name goes back to what its folder
  /// entry was at the folder's last sync (or before this layer touched it), holding the contents
  /// its file had at its last sync (a file created here and never synced is empty). Every later
  /// operation throws.
  void LosePower();
  /// Operations seen since the last FailAt (or since creation).
  int Steps() const { return steps_; }
  /// True once the chosen step has failed or the power was lost.
  bool Failed() const { return failed_; }

  std::optional<std::string> ReadFile(const std::filesystem::path& path) override;
  bool Exists(const std::filesystem::path& path) override;
  std::vector<std::string> ListFolder(const std::filesystem::path& folder) override;
  Handle OpenForWrite(const std::filesystem::path& path) override;
  void Write(Handle file, std::string_view data) override;
  void Sync(Handle file) override;
  void Close(Handle file) override;
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void SyncFolder(const std::filesystem::path& folder) override;
  void Remove(const std::filesystem::path& path) override;
  /// No step: false after a crash or a power loss, else the inner layer's answer.
  bool Holds(const std::filesystem::path& path, std::string_view contents) override;

 private:
  /// One file's contents as the disk holds them now and as a power loss would leave them.
  struct Node {
    std::string synced;
    std::string current;
  };
  /// Which node a name points to; nullopt when the name does not exist.
  using Entries = std::map<std::filesystem::path, std::optional<std::size_t>>;

  /// Counts one operation; true when it must fail.
  bool Faults();
  [[noreturn]] void Throw(const char* operation);
  /// Starts following a name, taking what the disk holds under it as synced.
  std::filesystem::path Track(const std::filesystem::path& path);

  std::shared_ptr<FileSystem> inner_;
  int steps_ = 0;
  int failAt_ = 0;
  Fault fault_ = Fault::Error;
  bool failed_ = false;
  bool powerLost_ = false;
  std::vector<Node> nodes_;
  Entries current_;
  Entries synced_;
  /// Open handles and the node each writes.
  std::map<Handle, std::size_t> open_;
};

}  // namespace engine
