/*
 * Keeps the entries in a vector for their order and a map from key to vector position for lookup.
 * Set, Remove and Clear must change both together.
 */
#include "template/core/save/SaveData.h"

namespace Corvane::SaveSystem {

const char* KindName(const SaveValue& value) {
  // Must follow the order of SaveValue's alternatives, as index() selects the name.
  static const char* const names[] = {"bool", "int", "float", "double"};
  return names[value.index()];
}

const SaveValue* SaveData::Find(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void SaveData::Set(std::string_view key, SaveValue value) {
  // The current size is the position a new entry gets when appended.
  auto [it, added] = index_.try_emplace(std::string(key), entries_.size());
  if (added) {
    entries_.emplace_back(std::string(key), value);
  } else {
    entries_[it->second].second = value;
  }
}

bool SaveData::Remove(std::string_view key) {
  auto it = index_.find(std::string(key));
  if (it == index_.end()) return false;
  const std::size_t at = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // Closes the gap: removing position 1 of three moves the entry at 2 down to 1.
  for (auto& [name, position] : index_) {
    if (position > at) --position;
  }
  return true;
}

void SaveData::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace Corvane::SaveSystem
