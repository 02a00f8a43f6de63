/*
 * Keeps one set of player values in memory for the run and moves it between the map and the save
 * file. Calls that need the values go through Map, which reads the file on first use, so no caller
 * has to read first. Setting and deleting touch only the map, and Write later puts the whole of it
 * on disk. When the file exists but reading it fails, the unread flag blocks replacement while
 * deletions and clears are noted. The next Write then merges file and memory in CatchUp before it
 * replaces anything.
 */
#include "template/core/save/SaveService.h"

#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "template/core/application/ApplicationTracker.h"
#include "template/core/locator/EngineStatics.h"
#include "template/core/save/SaveFile.h"

namespace Corvane::SaveSystem {
namespace {

struct SaveState {
  std::optional<SaveData> saveData;
  std::shared_ptr<engine::FileSystem> fs;
  // The file exists but could not be read: no write may replace it until it has been read.
  bool unread = false;
  // What happened to the unread file's entries meanwhile, laid over them once it is read.
  std::set<std::string, std::less<>> deletedWhileUnread;
  bool clearedWhileUnread = false;
  bool resetHooked = false;
};

SaveState& State() {
  static SaveState state;
  // The lambda needs no capture because state is a static local. It drops the map and the file
  // layer, so the next use starts again from disk.
  detail::ResetWithEngine(state.resetHooked, [] {
    state.saveData.reset();
    state.fs.reset();
    state.unread = false;
    state.deletedWhileUnread.clear();
    state.clearedWhileUnread = false;
  });
  return state;
}

engine::FileSystem& Files() {
  auto& state = State();
  // Created on first use, so a file system set earlier through SetFileSystem is kept, and setting
  // null brings the real one back here.
  if (!state.fs) state.fs = engine::RealFileSystem();
  return *state.fs;
}

SaveData& Map() {
  auto& state = State();
  // Read stores an empty map before it touches the disk, so the dereference below holds even when
  // reading fails.
  if (!state.saveData) SaveService::Read();
  return *state.saveData;
}

void RemoveStaleTemp() {
  // Left by a write killed before its rename.
  try {
    // A failure here is only a warning. Let out of Load, it would make Read mark a file as unread
    // whose values are already in the map.
    Files().Remove(engine::TempFileFor(SaveService::SaveFullPath()));
  } catch (const engine::Exception& e) {
    engine::Debug::LogWarning("Cannot remove a stale temp file: " + e.Message());
  }
}

// Reads the file's text into `out`. An unreadable text is kept aside (out stays empty); throws
// IOException when the file cannot be read or moved out of the way.
void Load(const std::string& text, SaveData& out) {
  auto parsed = ReadSaveFile(text);
  if (parsed.ok) {
    out = std::move(parsed.data);
    engine::Debug::Log("Reading save data from disk...");
  } else {
    const auto file = SaveService::SaveFullPath();
    std::string kept;
    try {
      kept = engine::KeepUnreadableFile(Files(), file, SaveService::kKeptUnreadableFiles, "");
    } catch (const engine::Exception& e) {
      // Thrown on so that Read sets unread, or CatchUp stops: the text is still in its place and
      // must not be overwritten.
      throw engine::IOException(parsed.error + "; the file cannot be kept aside (" + e.Message() + ")");
    }
    engine::Debug::LogError("Reading error: " + parsed.error + "; kept as '" + kept + "', starting empty.");
  }
  RemoveStaleTemp();
}

// A file left unread is read now; the changes made since start-up go over its entries.
void CatchUp() {
  auto& state = State();
  // Built apart from the live map. If reading throws, the map and the marks stay as they were and
  // the next Write can try again.
  SaveData fromFile;
  if (auto text = Files().ReadFile(SaveService::SaveFullPath())) Load(*text, fromFile);
  // The order matters: clear, then deletions, then the values in memory. With a file of a=1, b=2,
  // a deleted a and a new c=3 give b=2, c=3; after a clear only c=3 is left.
  if (state.clearedWhileUnread) fromFile.Clear();
  for (const auto& key : state.deletedWhileUnread) fromFile.Remove(key);
  for (const auto& [key, value] : state.saveData->Entries()) fromFile.Set(key, value);
  *state.saveData = std::move(fromFile);
  state.unread = false;
  state.deletedWhileUnread.clear();
  state.clearedWhileUnread = false;
}

}  // namespace

void SaveService::Initialize() {
  ApplicationTracker::OnPause() += [] { Write(); };
  ApplicationTracker::OnQuit() += [] { Write(); };
  Read();
}

void SaveService::Read() {
  auto& state = State();
  // Replaces the map at once, so values set but not yet written are dropped. It also lets the
  // Write below find a map instead of calling Read again.
  state.saveData = SaveData{};
  state.unread = false;
  state.deletedWhileUnread.clear();
  state.clearedWhileUnread = false;
  try {
    if (auto text = Files().ReadFile(SaveFullPath())) {
      Load(*text, *state.saveData);
    } else {
      engine::Debug::Log("App is running for the first time...");
      // Write catches its own engine exceptions, so a failed first write does not mark the file as
      // unread.
      Write();
    }
  } catch (const engine::Exception& e) {
    state.unread = true;
    engine::Debug::LogError("Reading error: " + e.Message() + "; the file is left as it is.");
  }
}

void SaveService::Write() {
  auto& state = State();
  // Called for its effect: it may run Read, which decides the unread flag tested next.
  Map();
  try {
    if (state.unread) {
      try {
        CatchUp();
      } catch (const engine::Exception& e) {
        // Leaves through the outer catch, which skips the replacement and logs the reason.
        throw engine::IOException("'" + SaveFullPath().filename().string() +
                                  "' could not be read and is not replaced (" + e.Message() + ")");
      }
    }
    engine::WriteFileAtomicallyIfChanged(Files(), SaveFullPath(), WriteSaveFile(*state.saveData));
    engine::Debug::Log("Writing save data to disk...");
  } catch (const engine::Exception& e) {
    engine::Debug::LogError("Writing error: " + e.Message());
  }
}

const SaveValue* SaveService::Lookup(std::string_view key) {
  const SaveData& map = Map();
  return key.empty() ? nullptr : map.Find(key);
}

void SaveService::Store(std::string_view key, const SaveValue& value) {
  SaveData& map = Map();
  if (key.empty()) {
    engine::Debug::LogError("Key is null or empty");
    return;
  }
  // Only float and double are tested; the other kinds take the constant true branch.
  const bool finite = std::visit(
      [](auto v) {
        if constexpr (std::is_floating_point_v<decltype(v)>) return std::isfinite(v);
        else return true;
      },
      value);
  if (!finite) {
    // It would make the whole file unreadable.
    engine::Debug::LogError("Value of '" + std::string(key) + "' is not a finite number; it is not stored.");
    return;
  }
  map.Set(key, value);
  auto& state = State();
  // A key set again is no longer a deleted one. The transparent comparer lets find take the
  // string_view without building a string.
  if (auto it = state.deletedWhileUnread.find(key); it != state.deletedWhileUnread.end()) {
    state.deletedWhileUnread.erase(it);
  }
}

// Only the kind of asked counts; Get passes a default T{} for it.
void SaveService::ThrowMismatch(std::string_view key, const SaveValue& stored, const SaveValue& asked) {
  throw engine::InvalidCastException("Type mismatch: '" + std::string(key) + "' holds a " + KindName(stored) +
                                     ", not a " + KindName(asked) + ".");
}

bool SaveService::Has(std::string_view key) {
  const SaveData& map = Map();
  return !key.empty() && map.Find(key) != nullptr;
}

void SaveService::Delete(std::string_view key) {
  SaveData& map = Map();
  if (key.empty()) return;
  map.Remove(key);
  // Noted even when the map lacks the key, since the unread file may still hold it.
  if (auto& state = State(); state.unread) state.deletedWhileUnread.emplace(key);
}

bool SaveService::HasSave() { return Files().Exists(SaveFullPath()); }

void SaveService::DeleteSave(bool loggingEnabled) {
  auto& state = State();
  Map().Clear();
  if (state.unread) {
    state.clearedWhileUnread = true;
    // The clear already covers single deletions made before it.
    state.deletedWhileUnread.clear();
  }
  const auto path = SaveFullPath();
  try {
    if (!Files().Exists(path)) {
      engine::Debug::Log("There is no save data to delete!");
      return;
    }
    try {
      Files().Remove(path);
    } catch (const engine::Exception& e) {
      engine::Debug::LogError("Deleting error: " + path.string() + " - " + e.Message());
    }
    // The file's absence decides, not the outcome of Remove, whose failure was only logged.
    if (!Files().Exists(path)) {
      // Nothing is left that a write could destroy.
      state.unread = false;
      if (loggingEnabled) engine::Debug::Log("Save deleted successfully: " + path.string());
    }
  } catch (const engine::Exception& e) {
    engine::Debug::LogError("Deleting error: " + path.string() + " - " + e.Message());
  }
}

std::filesystem::path SaveService::SaveLocation() { return engine::Engine::Current().PersistentDataPath(); }

std::filesystem::path SaveService::SaveFullPath() {
  return SaveLocation() / (std::string(SaveFileName) + SaveExtension);
}

const SaveData& SaveService::Data() { return Map(); }

void SaveService::SetFileSystem(std::shared_ptr<engine::FileSystem> fs) { State().fs = std::move(fs); }

}  // namespace Corvane::SaveSystem
