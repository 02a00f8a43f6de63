/*
 * Logs an error that quotes the text and the reason it failed.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"

namespace engine::detail {

void ReportFormatError(std::string_view text, const char* reason) {
  Debug::LogError("Format: cannot format \"" + std::string(text) + "\": " + reason);
}

}  // namespace engine::detail
