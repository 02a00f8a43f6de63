// Any text given to the preference-file reader gives entries or an error; entries it
// accepts must survive a write and a second read unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/storage/PreferenceFile.h"

namespace {
bool SameValue(const engine::PreferenceValue& a, const engine::PreferenceValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) {
    float g = std::get<float>(b);
    return (std::isnan(*f) && std::isnan(g)) || *f == g;
  }
  return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = engine::ParsePreferences(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.ok) {
    if (parsed.error.empty()) std::abort();
    return 0;
  }
  auto again = engine::ParsePreferences(engine::SerializePreferences(parsed.entries));
  if (!again.ok || again.entries.size() != parsed.entries.size()) std::abort();
  for (auto a = parsed.entries.begin(), b = again.entries.begin(); a != parsed.entries.end(); ++a, ++b) {
    if (a->first != b->first || !SameValue(a->second, b->second)) std::abort();
  }
  return 0;
}
