/*
 * Keeps typed preferences in memory and writes them to one JSON file on Save, pause and quit.
 * Reads and changes of entries go through EnsureLoaded first, which tries the file again until a
 * load succeeds. Until then, sets and deletes gather in entries_, deleted_ and cleared_, and Load
 * lays them over what the file holds. dirty_ marks changes still to be written, and Save refuses
 * to write them before the file has been loaded.
 */
#include "engine/storage/Preferences.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/errors.h"

namespace engine {
namespace {

std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars adds no terminating zero, so the length comes from written.ptr; 0.1f gives "0.1".
  return std::string(buffer, written.ptr);
}

}  // namespace

PreferenceStore::PreferenceStore(Engine& engine)
    : engine_(engine), file_(engine.PersistentDataPathToRead() / kFileName), fs_(RealFileSystem()) {
  // Both callbacks capture this, so the destructor has to unsubscribe them.
  pauseSub_ = engine_.AfterPauseChanged += [this](bool paused) {
    if (paused) SaveLogged("on pause");
  };
  quitSub_ = engine_.AfterQuitting += [this] { SaveLogged("on quit"); };
}

PreferenceStore::~PreferenceStore() {
  engine_.AfterPauseChanged -= pauseSub_;
  engine_.AfterQuitting -= quitSub_;
}

bool PreferenceStore::EnsureLoaded() {
  if (loaded_) return true;
  try {
    Load();
  } catch (const Exception& e) {
    // Every access retries; a failure that stays the same is reported once.
    if (e.Message() != readError_) {
      readError_ = e.Message();
      Debug::LogError("Preferences: " + readError_ + "; the file is left as it is and read again at the next access.");
    }
    // Getters and setters ignore this result and work on what was set since; DeleteKey, DeleteAll
    // and Save act on it.
    return false;
  }
  readError_.clear();
  return true;
}

void PreferenceStore::Load() {
  auto text = fs_->ReadFile(file_);
  PreferenceMap found;
  if (text) {
    auto parsed = ParsePreferences(*text);
    if (parsed.ok) {
      found = std::move(parsed.entries);
    } else {
      SetAside(parsed.error);
    }
  }
  // Set only after the read and the set-aside, which can throw: a failure there leaves entries_,
  // deleted_ and cleared_ untouched for the next attempt.
  loaded_ = true;
  RemoveStaleTemp();
  // Removals come before sets, so a key set after a delete survives. With a=1 and b=2 in the file,
  // and a deleted and b set to 5 before loading, only b=5 remains.
  if (cleared_) found.clear();
  for (const auto& key : deleted_) {
    if (auto it = found.find(key); it != found.end()) found.erase(it);
  }
  for (auto& [key, value] : entries_) found.insert_or_assign(key, std::move(value));
  entries_ = std::move(found);
  deleted_.clear();
  cleared_ = false;
}

void PreferenceStore::RemoveStaleTemp() {
  // Left by a save that was killed before its rename; the next save would truncate it anyway.
  try {
    fs_->Remove(TempFileFor(file_));
  } catch (const Exception& e) {
    Debug::LogWarning("Preferences: cannot remove a stale temp file: " + e.Message());
  }
}

void PreferenceStore::SetAside(const std::string& reason) {
  std::string kept;
  try {
    kept = KeepUnreadableFile(*fs_, file_, kKeptUnreadableFiles, "Preferences: ");
  } catch (const Exception& e) {
    // Throwing keeps loaded_ false, so Save refuses to write and the unreadable file is not
    // overwritten.
    throw IOException("'" + file_.filename().string() + "' is unreadable (" + reason + ") and cannot be kept aside (" +
                      e.Message() + ")");
  }
  Debug::LogError("Preferences: '" + file_.filename().string() + "' is unreadable (" + reason + "); kept as '" +
                  kept + "', starting empty.");
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  EnsureLoaded();
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  EnsureLoaded();
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  // Large ints can round here: 16777217 comes back as 16777216.
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  EnsureLoaded();
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(defaultValue);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
  // Float is the one type left in the variant at this point.
  return FloatText(std::get<float>(it->second));
}

void PreferenceStore::Changed(std::string_view key) {
  if (auto it = deleted_.find(key); it != deleted_.end()) deleted_.erase(it);
  // Marked even when the value is the same as before; if the text comes out identical, Save finds
  // it in the file and skips the write.
  dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  EnsureLoaded();
  entries_.insert_or_assign(std::string(key), value);
  Changed(key);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  EnsureLoaded();
  entries_.insert_or_assign(std::string(key), value);
  Changed(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  EnsureLoaded();
  entries_.insert_or_assign(std::string(key), std::string(value));
  Changed(key);
}

bool PreferenceStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return entries_.find(key) != entries_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (!EnsureLoaded()) {
    // The unread file may hold the key.
    if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
    deleted_.emplace(key);
    dirty_ = true;
    return;
  }
  auto it = entries_.find(key);
  // Nothing changed, so dirty_ keeps its value and this call causes no write.
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (!EnsureLoaded()) {
    entries_.clear();
    deleted_.clear();
    // Stands for every key in the unread file, so the single deletions above can be dropped. Sets
    // made after this land in entries_ and survive the load.
    cleared_ = true;
    dirty_ = true;
    return;
  }
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

const PreferenceMap& PreferenceStore::Entries() {
  EnsureLoaded();
  // This is the live map, so later sets, deletes and a late load show through the reference.
  return entries_;
}

void PreferenceStore::Save() {
  // Loading is tried even with nothing to write, but an unread file is an error only when changes
  // are waiting.
  const bool loaded = EnsureLoaded();
  if (!dirty_) return;
  if (!loaded) {
    throw IOException("not saved: '" + file_.filename().string() +
                      "' could not be read and would be replaced (" + readError_ + ")");
  }
  engine_.PersistentDataPath();  // a temporary folder is made for its first write
  WriteFileAtomicallyIfChanged(*fs_, file_, SerializePreferences(entries_));
  // Reached only when the write did not throw, so a failed save stays pending for the next one.
  dirty_ = false;
}

void PreferenceStore::SaveLogged(const char* when) {
  try {
    Save();
  } catch (const Exception& e) {
    Debug::LogError(std::string("Preferences: saving ") + when + " failed: " + e.Message());
  }
}

namespace {
// Looked up on each call, so the static functions hold no reference to a store between calls.
PreferenceStore& Store() { return Engine::Current().Get<PreferenceStore>(); }
}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void Preferences::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
void Preferences::Save() { Store().Save(); }

}  // namespace engine
