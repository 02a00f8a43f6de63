#pragma once
// A file layer for tests that fails on demand: the k-th operation from now throws, after
// doing part of its work where that is what a real failure would leave (half a write).
// In crash mode every later operation fails too, as if the process had died there.
#include <set>

#include "engine/storage/FileSystem.h"

namespace engine {

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(std::shared_ptr<FileSystem> inner = RealFileSystem());
  /// Closes what a crash left open, so tests leak no descriptors.
  ~FaultyFileSystem() override;

  /// Fails operation number `step` (1-based, counted from this call); 0 never fails.
  void FailAt(int step, bool crash = false);
  /// Operations seen since the last FailAt (or since creation).
  int Steps() const { return steps_; }
  /// True once the chosen step has failed.
  bool Failed() const { return failed_; }

  std::optional<std::string> ReadFile(const std::filesystem::path& path) override;
  bool Exists(const std::filesystem::path& path) override;
  Handle OpenForWrite(const std::filesystem::path& path) override;
  void Write(Handle file, std::string_view data) override;
  void Sync(Handle file) override;
  void Close(Handle file) override;
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void SyncFolder(const std::filesystem::path& folder) override;
  void Remove(const std::filesystem::path& path) override;

 private:
  /// Counts one operation; true when it must fail.
  bool Faults();
  [[noreturn]] void Throw(const char* operation);

  std::shared_ptr<FileSystem> inner_;
  int steps_ = 0;
  int failAt_ = 0;
  bool crash_ = false;
  bool failed_ = false;
  std::set<Handle> open_;
};

}  // namespace engine
