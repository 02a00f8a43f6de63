// Any file given to the "Save.dat" reader gives a map or an error; a map it accepts must
// survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "template/core/save/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Corvane::SaveSystem;
  auto parsed = ReadSaveFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.ok) {
    if (parsed.error.empty() || !parsed.data.empty()) std::abort();
    return 0;
  }
  auto again = ReadSaveFile(WriteSaveFile(parsed.data));
  if (!again.ok || !(again.data == parsed.data)) std::abort();
  return 0;
}
