#pragma once
// Test helper: attaches to TeskLog's OnLog hook and keeps every line as it was handed over.
#include <optional>
#include <string>
#include <vector>

#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::testing {

struct CapturedLine {
  std::optional<std::string> tag;
  std::optional<std::string> message;
};

class TeskLogCapture {
 public:
  TeskLogCapture() {
    TeskLog::OnLog() = [this](const TeskLogValue& tag, const TeskLogValue& message) {
      lines.push_back({tag.Value(), message.Value()});
    };
  }
  ~TeskLogCapture() { TeskLog::OnLog() = nullptr; }
  TeskLogCapture(const TeskLogCapture&) = delete;
  TeskLogCapture& operator=(const TeskLogCapture&) = delete;

  /// The messages logged under one tag, in order.
  std::vector<std::string> MessagesTagged(const std::string& tag) const {
    std::vector<std::string> out;
    for (const auto& line : lines) {
      if (line.tag == tag) out.push_back(line.message.value_or(""));
    }
    return out;
  }

  std::vector<CapturedLine> lines;
};

}  // namespace Corvane::Framework::testing
