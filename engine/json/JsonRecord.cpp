/*
 * Logs the reason a JSON record could not be read.
 */
#include "engine/json/JsonRecord.h"

#include "engine/core/Log.h"

namespace engine::detail {

void ReportUnreadableRecord(const std::string& error) { Debug::LogError("Cannot read JSON record: " + error); }

}  // namespace engine::detail
