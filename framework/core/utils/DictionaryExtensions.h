#pragma once
// Merging two maps into a new one.
#include <map>
#include <unordered_map>

namespace Corvane::Framework {

class DictionaryExtensions {
 public:
  /// A copy of `dict1` with every entry of `dict2` stored over it (a key in both takes
  /// `dict2`'s value); neither argument changes.
  template <class Map>
  static Map Merge(const Map& dict1, const Map& dict2) {
    Map merged = dict1;
    for (const auto& [key, value] : dict2) merged.insert_or_assign(key, value);
    return merged;
  }
};

}  // namespace Corvane::Framework
