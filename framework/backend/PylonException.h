#pragma once
// A failed backend call, carrying the SDK's error code. The message is the code's name unless
// one is given; each SDK code enumeration has a PylonErrorName next to it (found by lookup in
// the code's namespace).
#include <string>
#include <utility>

#include "engine/core/errors.h"

namespace Corvane::Framework::TeskPylon {

template <class TErrorCode>
class PylonException : public engine::Exception {
 public:
  explicit PylonException(TErrorCode code) : engine::Exception(std::string(PylonErrorName(code))), errorCode_(code) {}
  PylonException(TErrorCode code, std::string message) : engine::Exception(std::move(message)), errorCode_(code) {}
  TErrorCode ErrorCode() const { return errorCode_; }
  std::string Kind() const override { return "PylonException"; }

 private:
  TErrorCode errorCode_;
};

}  // namespace Corvane::Framework::TeskPylon
