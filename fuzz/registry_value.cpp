// Any stored registry value: it opens to a JSON object or to nothing, never worse, and what
// opens seals and opens again to the same document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/backend/pylon/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string key(32, '\x5a');
  const std::string_view stored(reinterpret_cast<const char*>(data), size);
  auto document = Pylon::Registry::Open(key, stored);
  if (!document) return 0;
  if (!document->is_object()) std::abort();
  if (Pylon::Registry::Open(key, Pylon::Registry::Seal(key, *document)) != document) std::abort();
  return 0;
}
