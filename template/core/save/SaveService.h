#pragma once
// The template's store of persistent player values: a map in memory for the whole run, written
// as one file, "Save.dat", in the persistent-data folder, at the first run, on every pause and
// once on quit (through the application tracker's events), and nowhere else.
//
// The file is replaced atomically, so a crash leaves the old or the new file whole. Only a
// missing file is a first run. A file whose content cannot be read is kept aside as
// "Save.dat.corrupt-<n>" (the newest few are kept) and the run starts empty. A file that cannot
// be read for an I/O reason is left as it is: no Write replaces it until a later Write has read
// it (the values set meanwhile are then laid over its entries).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/errors.h"
#include "engine/storage/FileSystem.h"
#include "template/core/save/SaveData.h"

namespace Corvane::SaveSystem {

class SaveService {
 public:
  static constexpr const char* SaveFileName = "Save";
  static constexpr const char* SaveExtension = ".dat";
  /// How many unreadable files are kept aside; making another removes the oldest.
  static constexpr int kKeptUnreadableFiles = 3;

  /// Start-up hook (before the splash screen): writes on the tracker's pause and quit, then reads.
  static void Initialize();
  /// Loads the file into a new map.
  static void Read();
  /// Writes the whole map to the file.
  static void Write();

  /// The stored value, which must be exactly a T; defaultValue (not stored) for an empty or
  /// absent key. Throws engine::InvalidCastException when the value is of another kind.
  template <SaveKind T>
  static T Get(std::string_view key, T defaultValue) {
    const SaveValue* value = Lookup(key);
    if (!value) return defaultValue;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    ThrowMismatch(key, *value, SaveValue(T{}));
  }
  static bool GetBool(std::string_view key, bool defaultValue) { return Get<bool>(key, defaultValue); }
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) { return Get<std::int32_t>(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
  static double GetDouble(std::string_view key, double defaultValue) { return Get<double>(key, defaultValue); }

  /// Replaces the key's value, whatever kind it held; in memory only. An empty key logs "Key is
  /// null or empty" and a non-finite number an error; neither stores anything.
  template <SaveKind T>
  static void Set(std::string_view key, T value) {
    Store(key, SaveValue(value));
  }
  static void SetBool(std::string_view key, bool value) { Set<bool>(key, value); }
  static void SetInt(std::string_view key, std::int32_t value) { Set<std::int32_t>(key, value); }
  static void SetFloat(std::string_view key, float value) { Set<float>(key, value); }
  static void SetDouble(std::string_view key, double value) { Set<double>(key, value); }

  /// The key is not empty and holds a value of any kind.
  static bool Has(std::string_view key);
  static void Delete(std::string_view key);

  /// The file exists.
  static bool HasSave();
  /// Clears the map and deletes the file; the next pause or quit writes it again.
  static void DeleteSave(bool loggingEnabled);

  static std::filesystem::path SaveLocation();
  static std::filesystem::path SaveFullPath();

  /// The map as it is in memory (read first when missing).
  static const SaveData& Data();
  /// Swaps the file layer (tests inject failures); used from the next read or write.
  static void SetFileSystem(std::shared_ptr<engine::FileSystem> fs);

 private:
  static const SaveValue* Lookup(std::string_view key);
  static void Store(std::string_view key, const SaveValue& value);
  [[noreturn]] static void ThrowMismatch(std::string_view key, const SaveValue& stored, const SaveValue& asked);
};

}  // namespace Corvane::SaveSystem
