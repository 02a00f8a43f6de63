/*
 * Passes file operations to an inner layer while counting them, and throws at the chosen step.
 * Beside the real files it keeps a model: nodes hold a file's current and last synced contents,
 * and two maps tell which node a name points to now and at its folder's last sync. Sync and
 * SyncFolder carry current state over to the synced side, and a power loss writes that side back
 * through the inner layer.
 */
#include "engine/storage/FaultyFileSystem.h"

#include "engine/core/errors.h"

namespace engine {

FaultyFileSystem::FaultyFileSystem(std::shared_ptr<FileSystem> inner) : inner_(std::move(inner)) {}

FaultyFileSystem::~FaultyFileSystem() {
  for (const auto& [h, node] : open_) {
    // An exception leaving a destructor would end the program, so a failed close is dropped.
    try {
      inner_->Close(h);
    } catch (...) {
    }
  }
}

void FaultyFileSystem::FailAt(int step, Fault fault) {
  steps_ = 0;
  failAt_ = step;
  fault_ = fault;
  // Arming again clears an earlier error or crash, but lost power stays lost.
  failed_ = powerLost_;
}

bool FaultyFileSystem::Faults() {
  ++steps_;
  if (powerLost_) return true;
  if (failed_ && fault_ != Fault::Error) return true;
  if (failAt_ > 0 && steps_ == failAt_) {
    failed_ = true;
    // The disk is rolled back before the operation does any of its work, so a write caught here
    // leaves no torn half.
    if (fault_ == Fault::PowerLoss) LosePower();
    return true;
  }
  return false;
}

void FaultyFileSystem::Throw(const char* operation) {
  throw IOException(std::string("injected failure: ") + operation + " (step " + std::to_string(steps_) + ")");
}

std::filesystem::path FaultyFileSystem::Track(const std::filesystem::path& path) {
  auto key = path.lexically_normal();
  if (current_.count(key) == 0) {
    std::optional<std::size_t> node;
    // Has to run before the operation changes the file, or the new contents would count as synced.
    // A missing file is recorded as nullopt, so a power loss removes it again.
    if (auto contents = inner_->ReadFile(key)) {
      node = nodes_.size();
      nodes_.push_back(Node{*contents, *contents});
    }
    current_[key] = node;
    synced_[key] = node;
  }
  return key;
}

void FaultyFileSystem::LosePower() {
  if (powerLost_) return;
  powerLost_ = true;
  failed_ = true;
  for (const auto& [h, node] : open_) {
    try {
      inner_->Close(h);
    } catch (...) {
    }
  }
  // Emptied so that the destructor does not close these handles a second time.
  open_.clear();
  for (const auto& [name, node] : synced_) {
    if (!node) {
      inner_->Remove(name);
      continue;
    }
    Handle h = inner_->OpenForWrite(name);
    try {
      inner_->Write(h, nodes_[*node].synced);
    } catch (...) {
      inner_->Close(h);
      throw;
    }
    inner_->Close(h);
  }
}

std::optional<std::string> FaultyFileSystem::ReadFile(const std::filesystem::path& path) {
  if (Faults()) Throw("read");
  return inner_->ReadFile(path);
}

bool FaultyFileSystem::Holds(const std::filesystem::path& path, std::string_view contents) {
  if (powerLost_ || (failed_ && fault_ != Fault::Error)) return false;
  return inner_->Holds(path, contents);
}

bool FaultyFileSystem::Exists(const std::filesystem::path& path) {
  if (Faults()) Throw("exists");
  return inner_->Exists(path);
}

std::vector<std::string> FaultyFileSystem::ListFolder(const std::filesystem::path& folder) {
  if (Faults()) Throw("list folder");
  return inner_->ListFolder(folder);
}

FileSystem::Handle FaultyFileSystem::OpenForWrite(const std::filesystem::path& path) {
  if (Faults()) Throw("open");
  const auto key = Track(path);
  Handle h = inner_->OpenForWrite(key);
  auto& node = current_[key];
  if (node) {
    // Truncated in place: what was synced stays until the next sync.
    nodes_[*node].current.clear();
  } else {
    // The new node is entered in current_ only: until its folder is synced, a power loss leaves
    // the name as it was.
    node = nodes_.size();
    nodes_.push_back(Node{});
  }
  // The handle keeps the node, not the name, so writes after a rename still reach the right
  // contents.
  open_[h] = *node;
  return h;
}

void FaultyFileSystem::Write(Handle file, std::string_view data) {
  if (Faults()) {
    // A torn write: the first half reaches the file.
    if (steps_ == failAt_ && !powerLost_) {
      const auto half = data.substr(0, data.size() / 2);
      inner_->Write(file, half);
      if (auto it = open_.find(file); it != open_.end()) nodes_[it->second].current.append(half);
    }
    Throw("write");
  }
  inner_->Write(file, data);
  if (auto it = open_.find(file); it != open_.end()) nodes_[it->second].current.append(data);
}

void FaultyFileSystem::Sync(Handle file) {
  if (Faults()) Throw("sync");
  inner_->Sync(file);
  // This makes the contents durable, not the name, which waits for SyncFolder.
  if (auto it = open_.find(file); it != open_.end()) nodes_[it->second].synced = nodes_[it->second].current;
}

void FaultyFileSystem::Close(Handle file) {
  if (Faults()) {
    // After a crash the descriptor stays with us and the destructor releases it; a power
    // loss has closed it already.
    if (fault_ == Fault::Error && !powerLost_) {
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
  const auto source = Track(from);
  const auto target = Track(to);
  inner_->Rename(source, target);
  // Only the current names move. A power loss before the folder is synced brings back both old
  // entries, the target with its former synced contents.
  current_[target] = current_[source];
  current_[source] = std::nullopt;
}

void FaultyFileSystem::SyncFolder(const std::filesystem::path& folder) {
  if (Faults()) Throw("sync folder");
  inner_->SyncFolder(folder);
  const auto key = folder.lexically_normal();
  for (const auto& [name, node] : current_) {
    // Names that were removed or renamed away are copied as absent, which makes their going
    // durable. Files in subfolders are not touched.
    if (name.parent_path() == key) synced_[name] = node;
  }
}

void FaultyFileSystem::Remove(const std::filesystem::path& path) {
  if (Faults()) Throw("remove");
  const auto key = Track(path);
  inner_->Remove(key);
  // The synced entry keeps its node, so a power loss before the next SyncFolder restores the file.
  current_[key] = std::nullopt;
}

}  // namespace engine
