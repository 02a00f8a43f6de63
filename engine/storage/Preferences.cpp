#include "engine/storage/Preferences.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/errors.h"

namespace engine {
namespace {

std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

}  // namespace

PreferenceStore::PreferenceStore(Engine& engine)
    : engine_(engine), file_(engine.PersistentDataPath() / kFileName), fs_(RealFileSystem()) {
  pauseSub_ = engine_.AfterPauseChanged += [this](bool paused) {
    if (paused) SaveLogged("on pause");
  };
  quitSub_ = engine_.AfterQuitting += [this] { SaveLogged("on quit"); };
}

PreferenceStore::~PreferenceStore() {
  engine_.AfterPauseChanged -= pauseSub_;
  engine_.AfterQuitting -= quitSub_;
}

void PreferenceStore::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  std::optional<std::string> text;
  try {
    text = fs_->ReadFile(file_);
  } catch (const Exception& e) {
    Debug::LogError("Preferences: cannot read '" + file_.string() + "', starting empty: " + e.Message());
    return;
  }
  if (!text) return;
  auto parsed = ParsePreferences(*text);
  if (parsed.ok) {
    entries_ = std::move(parsed.entries);
    return;
  }
  SetAside(parsed.error);
}

void PreferenceStore::SetAside(const std::string& reason) {
  // Kept beside the real file so nothing the player had is destroyed by our next Save.
  std::string kept;
  try {
    for (int n = 1;; ++n) {
      auto candidate = file_;
      candidate += ".corrupt-" + std::to_string(n);
      if (!fs_->Exists(candidate)) {
        fs_->Rename(file_, candidate);
        kept = candidate.filename().string();
        break;
      }
    }
  } catch (const Exception& e) {
    Debug::LogError("Preferences: '" + file_.filename().string() + "' is unreadable (" + reason +
                    ") and could not be set aside (" + e.Message() + "); starting empty.");
    return;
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
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  EnsureLoaded();
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(defaultValue);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
  return FloatText(std::get<float>(it->second));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  EnsureLoaded();
  entries_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  EnsureLoaded();
  entries_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  EnsureLoaded();
  entries_.insert_or_assign(std::string(key), std::string(value));
  dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return entries_.find(key) != entries_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  EnsureLoaded();
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

const PreferenceMap& PreferenceStore::Entries() {
  EnsureLoaded();
  return entries_;
}

void PreferenceStore::Save() {
  EnsureLoaded();
  if (!dirty_) return;
  WriteFileAtomically(*fs_, file_, SerializePreferences(entries_));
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
