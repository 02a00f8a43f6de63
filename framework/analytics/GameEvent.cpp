#include "framework/analytics/GameEvent.h"

namespace Corvane::Framework::Common {

std::string_view ToString(StartType type) {
  switch (type) {
    case StartType::First: return "First";
    case StartType::Retry: return "Retry";
    case StartType::Continue: return "Continue";
  }
  return {};
}

std::string_view ToString(EndType type) {
  switch (type) {
    case EndType::Success: return "Success";
    case EndType::Fail: return "Fail";
    case EndType::Quit: return "Quit";
    case EndType::Skip: return "Skip";
  }
  return {};
}

}  // namespace Corvane::Framework::Common
