#pragma once
// The framework's key-value store for game code: typed values kept as their JSON text in the
// preference store under keys the caller chooses (a text with its quotes, a number as a JSON
// number, a record as an object). Every write goes to the store at once.
#include <functional>
#include <optional>
#include <string>

#include "engine/di/Container.h"
#include "engine/json/JsonValue.h"

namespace Corvane::Framework {

class IUserPrefs {
 public:
  /// None and "" are refused by every operation.
  using Key = std::optional<std::string>;

  virtual ~IUserPrefs() = default;

  template <class T>
  void Set(const Key& key, const T& value) {
    SetJson(key, [&value] { return ToJsonText(value); });
  }
  /// The stored value; `defaultValue` when the key is refused or the text cannot be read as a T.
  /// A missing value is first stored as `defaultValue`.
  template <class T>
  T Get(const Key& key, const T& defaultValue) {
    T result = defaultValue;
    auto read = [&result](const std::string& text) { return FromJsonText(text, result); };
    if (!GetJson(key, read, [&defaultValue] { return ToJsonText(defaultValue); })) return defaultValue;
    return result;
  }
  /// Whether the store holds the key, whatever its type there.
  template <class T>
  bool Has(const Key& key) {
    return HasKey(key);
  }
  template <class T>
  void Delete(const Key& key) {
    DeleteKey(key);
  }
  /// Deletes every key of the preference store and flushes it.
  virtual void DeleteSave() = 0;

 protected:
  /// Gives the value's JSON text; throws when the value has none.
  using Writer = std::function<std::string()>;
  /// Reads a stored text into the caller's value; false when it is not a T.
  using Reader = std::function<bool(const std::string&)>;

  virtual void SetJson(const Key& key, const Writer& write) = 0;
  /// True when a stored text was read; false means the caller's default.
  virtual bool GetJson(const Key& key, const Reader& read, const Writer& writeDefault) = 0;
  virtual bool HasKey(const Key& key) = 0;
  virtual void DeleteKey(const Key& key) = 0;

  template <class T>
  static std::string ToJsonText(const T& value) {
    return engine::ToJson(value).dump();
  }
  template <class T>
  static bool FromJsonText(const std::string& text, T& out) {
    engine::ordered_json json;
    T value{};
    if (!engine::TryParseJson(text, json) || !engine::TryFromJson(json, value)) return false;
    out = std::move(value);
    return true;
  }
};

namespace Save {

class SaveService : public IUserPrefs {
 public:
  static constexpr const char* Tag = "SaveService";

  void DeleteSave() override;

 protected:
  void SetJson(const Key& key, const Writer& write) override;
  bool GetJson(const Key& key, const Reader& read, const Writer& writeDefault) override;
  bool HasKey(const Key& key) override;
  void DeleteKey(const Key& key) override;
};

}  // namespace Save

/// Binds IUserPrefs to the framework save store, single instance.
class SaveInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework
