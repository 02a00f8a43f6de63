#pragma once
// The preference store: typed entries by key, in memory at once, written to one file in the
// persistent-data folder on Save, on pause and on quit (atomically, never on each Set).
// Only a missing file starts empty. A file whose text cannot be read as entries is kept aside
// as "<file>.corrupt-<n>" (the newest few are kept) and the store starts empty. A file that
// cannot be read for an I/O reason is left as it is and read again at the next access; until
// then the store holds only what was set since, and no Save replaces the unread file.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PreferenceFile.h"

namespace engine {

class PreferenceStore : public Facility {
 public:
  static constexpr const char* kFileName = "prefs.json";
  /// How many set-aside unreadable files are kept; making another removes the oldest.
  static constexpr int kKeptUnreadableFiles = 3;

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
  /// Writes the file when anything changed since the last write and the file does not hold the
  /// same text already; throws IOException when it cannot, or when the file could still not be
  /// read (the entries stay in memory and the next Save tries again).
  void Save();

  /// Swaps the file layer (tests inject failures); used from the next read or write.
  void SetFileSystem(std::shared_ptr<FileSystem> fs) { fs_ = std::move(fs); }
  const std::filesystem::path& FilePath() const { return file_; }
  /// The entries as they are in memory.
  const PreferenceMap& Entries();
  /// True once the file has been read (or found missing, or kept aside).
  bool Loaded() const { return loaded_; }

 private:
  /// Reads the file unless that is done; false, the error reported, while it cannot be read.
  bool EnsureLoaded();
  /// Reads the file and lays the changes made before over it; throws IOException.
  void Load();
  /// Moves unreadable content out of the way; throws IOException when it cannot.
  void SetAside(const std::string& reason);
  void RemoveStaleTemp();
  /// Notes a Set of `key`, so loading the file later does not undo it.
  void Changed(std::string_view key);
  /// Save for the pause and quit hooks: errors are logged, never thrown into the host.
  void SaveLogged(const char* when);

  Engine& engine_;
  std::filesystem::path file_;
  std::shared_ptr<FileSystem> fs_;
  /// All entries once loaded; before that, those set since the store was made.
  PreferenceMap entries_;
  /// Before loading: keys deleted, and whether everything was, since the store was made.
  std::set<std::string, std::less<>> deleted_;
  bool cleared_ = false;
  /// The last read error reported, so retries on every access report it once.
  std::string readError_;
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
