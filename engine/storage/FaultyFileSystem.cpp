#include "engine/storage/FaultyFileSystem.h"

#include "engine/core/errors.h"

namespace engine {

FaultyFileSystem::FaultyFileSystem(std::shared_ptr<FileSystem> inner) : inner_(std::move(inner)) {}

FaultyFileSystem::~FaultyFileSystem() {
  for (Handle h : open_) {
    try {
      inner_->Close(h);
    } catch (...) {
    }
  }
}

void FaultyFileSystem::FailAt(int step, bool crash) {
  steps_ = 0;
  failAt_ = step;
  crash_ = crash;
  failed_ = false;
}

bool FaultyFileSystem::Faults() {
  ++steps_;
  if (failed_ && crash_) return true;
  if (failAt_ > 0 && steps_ == failAt_) {
    failed_ = true;
    return true;
  }
  return false;
}

void FaultyFileSystem::Throw(const char* operation) {
  throw IOException(std::string("injected failure: ") + operation + " (step " + std::to_string(steps_) + ")");
}

std::optional<std::string> FaultyFileSystem::ReadFile(const std::filesystem::path& path) {
  if (Faults()) Throw("read");
  return inner_->ReadFile(path);
}

bool FaultyFileSystem::Exists(const std::filesystem::path& path) {
  if (Faults()) Throw("exists");
  return inner_->Exists(path);
}

FileSystem::Handle FaultyFileSystem::OpenForWrite(const std::filesystem::path& path) {
  if (Faults()) Throw("open");
  Handle h = inner_->OpenForWrite(path);
  open_.insert(h);
  return h;
}

void FaultyFileSystem::Write(Handle file, std::string_view data) {
  if (Faults()) {
    // A torn write: the first half reaches the file.
    if (!(crash_ && steps_ > failAt_)) inner_->Write(file, data.substr(0, data.size() / 2));
    Throw("write");
  }
  inner_->Write(file, data);
}

void FaultyFileSystem::Sync(Handle file) {
  if (Faults()) Throw("sync");
  inner_->Sync(file);
}

void FaultyFileSystem::Close(Handle file) {
  if (Faults()) {
    // After a crash the descriptor stays with us and the destructor releases it.
    if (!crash_) {
      open_.erase(file);
      inner_->Close(file);
    }
    Throw("close");
  }
  open_.erase(file);
  inner_->Close(file);
}

void FaultyFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (Faults()) Throw("rename");
  inner_->Rename(from, to);
}

void FaultyFileSystem::SyncFolder(const std::filesystem::path& folder) {
  if (Faults()) Throw("sync folder");
  inner_->SyncFolder(folder);
}

void FaultyFileSystem::Remove(const std::filesystem::path& path) {
  if (Faults()) Throw("remove");
  inner_->Remove(path);
}

}  // namespace engine
