#pragma once
// The template's saved values: text keys to typed values, kept in the order they were first
// set (the order the file lists them in).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Corvane::SaveSystem {

/// The kinds a value can be stored as; a value reads back only as the kind it was stored as.
using SaveValue = std::variant<bool, std::int32_t, float, double>;

template <class T>
concept SaveKind = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
                   std::is_same_v<T, double>;

/// "bool", "int", "float" or "double".
const char* KindName(const SaveValue& value);

class SaveData {
 public:
  using Entry = std::pair<std::string, SaveValue>;

  /// Null when absent.
  const SaveValue* Find(std::string_view key) const;
  /// Replaces the value (whatever its kind) in place, or appends a new entry.
  void Set(std::string_view key, SaveValue value);
  /// False when absent.
  bool Remove(std::string_view key);
  void Clear();

  const std::vector<Entry>& Entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  friend bool operator==(const SaveData& a, const SaveData& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace Corvane::SaveSystem
