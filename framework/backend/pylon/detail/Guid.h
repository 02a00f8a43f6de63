#pragma once
#include <string>

namespace Pylon::detail {

/// A new random GUID (version 4) in its 36-character hyphenated form, lower case.
std::string NewGuid();

}  // namespace Pylon::detail
