/*
 * Builds the error messages and turns caught errors back into text. Each constructor finishes its
 * message while the base is built, so what(), Message() and ToString() agree. The free functions
 * take an exception_ptr, rethrow it and let the catch clauses find its type; nothing they rethrow
 * reaches the caller.
 */
#include "engine/core/errors.h"

namespace engine {

Exception::Exception(std::string message, std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}

std::string Exception::ToString() const {
  std::string text = Kind() + ": " + message_;
  // ExceptionToString calls ToString again for an inner Exception, so a whole chain unrolls here:
  // "A: x ---> B: y".
  if (inner_) text += " ---> " + ExceptionToString(inner_);
  return text;
}

// The message is built before objectName is moved into its member, because bases are initialized
// first.
ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message,
                                                 std::exception_ptr inner)
    : InvalidOperationException(message.empty() ? "Cannot access a disposed object.\nObject name: '" + objectName + "'."
                                                : std::move(message),
                                inner),
      objectName_(std::move(objectName)) {}

// With a name the text grows: "Bad." and "key" give "Bad. (Parameter 'key')".
ArgumentException::ArgumentException(std::string message, std::string paramName, std::exception_ptr inner)
    : SystemException(paramName.empty() ? message : message + " (Parameter '" + paramName + "')", inner),
      paramName_(std::move(paramName)) {}

ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string actualValue,
                                                         std::string message)
    : ArgumentException(std::move(message), std::move(paramName)), actualValue_(std::move(actualValue)) {
  // Runs after the base has added the parameter suffix, so the value comes last, on its own line.
  if (!actualValue_.empty()) AppendToMessage("\nActual value was " + actualValue_ + ".");
}

std::string ExceptionToString(const std::exception_ptr& error) {
  if (!error) return "";
  try {
    // Exception must be caught before std::exception, its base, or the kind and inner errors would
    // be lost.
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.ToString();
  } catch (const std::exception& e) {
    return std::string("std::exception: ") + e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string ExceptionMessage(const std::exception_ptr& error) {
  if (!error) return "";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Looks at the outer error only: a cancellation wrapped inside another error gives false.
bool IsCancellation(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace engine
