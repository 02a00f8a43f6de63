#pragma once
// The preference store: typed entries by key, in memory at once, written to one file in the
// persistent-data folder on Save, on pause and on quit (atomically, never on each Set).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PreferenceFile.h"

namespace engine {

class PreferenceStore : public Facility {
 public:
  static constexpr const char* kFileName = "prefs.json";

  /// Binds to the engine's persistent-data folder as it is now; the file is read on first use.
  explicit PreferenceStore(Engine& engine);
  ~PreferenceStore() override;

  /// The stored int; defaultValue when missing or stored as another type.
  int GetInt(std::string_view key, int defaultValue = 0);
  /// The stored float, or an int entry's value; defaultValue when missing or a text.
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  /// The stored text, or a number entry's text (ints in decimal, floats in shortest form).
  std::string GetString(std::string_view key, std::string_view defaultValue = "");
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  /// True when the key holds an entry of any type.
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Writes the file when anything changed since the last write; throws IOException when it
  /// cannot (the entries stay in memory and the next Save tries again).
  void Save();

  /// Swaps the file layer (tests inject failures); used from the next read or write.
  void SetFileSystem(std::shared_ptr<FileSystem> fs) { fs_ = std::move(fs); }
  const std::filesystem::path& FilePath() const { return file_; }
  /// The entries as they are in memory.
  const PreferenceMap& Entries();

 private:
  void EnsureLoaded();
  void SetAside(const std::string& reason);
  /// Save for the pause and quit hooks: errors are logged, never thrown into the host.
  void SaveLogged(const char* when);

  Engine& engine_;
  std::filesystem::path file_;
  std::shared_ptr<FileSystem> fs_;
  PreferenceMap entries_;
  bool loaded_ = false;
  bool dirty_ = false;
  SubscriptionId pauseSub_ = 0;
  SubscriptionId quitSub_ = 0;
};

/// Static access to the current engine's preference store.
class Preferences {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Throws IOException when the file cannot be written.
  static void Save();
};

}  // namespace engine
