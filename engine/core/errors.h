/*
 * Defines a tree of exception types rooted in one class that carries a message and an optional
 * inner error. Plain kinds are generated by a macro, while those that keep extra data are written
 * out by hand. Everything below the root derives from SystemException, so catching that type takes
 * in the whole family except a bare Exception. Kind() is virtual, so text built through a base
 * reference still names the actual type.
 */
#pragma once
// The error family every layer throws and catches. ToString() gives "Kind: message"
// followed by the inner errors, one per line.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace engine {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message = "Exception of type 'Exception' was thrown.",
                     std::exception_ptr inner = nullptr);
  // The pointer refers to message_, so it is good only while this exception lives and its message
  // is not appended to.
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  /// The error this one wraps, or null.
  std::exception_ptr InnerException() const { return inner_; }
  /// The kind's name, e.g. "InvalidOperationException".
  virtual std::string Kind() const { return "Exception"; }
  /// "Kind: message", then " ---> " and each inner error's text.
  std::string ToString() const;

 protected:
  // For derived constructors that add text once the base has composed its part; what() then shows
  // the longer message.
  void AppendToMessage(const std::string& text) { message_ += text; }

 private:
  std::string message_;
  // Shares ownership of the wrapped error, so it outlives the catch block it came from.
  std::exception_ptr inner_;
};

// Kind() is the class name turned into a string, so the two cannot drift apart. Base must have a
// constructor taking (message, inner), which rules out ArgumentException, whose second parameter
// is a string.
#define ENGINE_DECLARE_ERROR(Name, Base, DefaultMessage)                                   \
  class Name : public Base {                                                               \
   public:                                                                                 \
    explicit Name(std::string message = DefaultMessage, std::exception_ptr inner = nullptr) \
        : Base(std::move(message), inner) {}                                               \
    std::string Kind() const override { return #Name; }                                    \
  };

// Comes first because the declarations below use it as their base.
ENGINE_DECLARE_ERROR(SystemException, Exception, "System error.")
ENGINE_DECLARE_ERROR(OperationCanceledException, SystemException, "The operation was canceled.")
ENGINE_DECLARE_ERROR(InvalidOperationException, SystemException,
                     "Operation is not valid due to the current state of the object.")
ENGINE_DECLARE_ERROR(FormatException, SystemException, "One of the identified items was in an invalid format.")
ENGINE_DECLARE_ERROR(OverflowException, SystemException, "Arithmetic operation resulted in an overflow.")
ENGINE_DECLARE_ERROR(InvalidCastException, SystemException, "Specified cast is not valid.")
ENGINE_DECLARE_ERROR(NotImplementedException, SystemException, "The method or operation is not implemented.")
ENGINE_DECLARE_ERROR(TimeoutException, SystemException, "The operation has timed out.")
ENGINE_DECLARE_ERROR(KeyNotFoundException, SystemException, "The given key was not present in the dictionary.")
ENGINE_DECLARE_ERROR(IOException, SystemException, "I/O error occurred.")

class ObjectDisposedException : public InvalidOperationException {
 public:
  // An empty message selects the default text, which includes the object's name.
  explicit ObjectDisposedException(std::string objectName, std::string message = "",
                                   std::exception_ptr inner = nullptr);
  const std::string& ObjectName() const { return objectName_; }
  std::string Kind() const override { return "ObjectDisposedException"; }

 private:
  std::string objectName_;
};

// Keeps the parameter name twice: inside the message for readers and on its own for code that asks
// ParamName().
class ArgumentException : public SystemException {
 public:
  // The inner error is the third argument here, not the second as in the macro's classes.
  explicit ArgumentException(std::string message = "Value does not fall within the expected range.",
                             std::string paramName = "", std::exception_ptr inner = nullptr);
  const std::string& ParamName() const { return paramName_; }
  std::string Kind() const override { return "ArgumentException"; }

 private:
  std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
 public:
  // The name comes first, unlike in the base, so a single string argument is the parameter, not
  // the message. No inner error can be given.
  explicit ArgumentNullException(std::string paramName, std::string message = "Value cannot be null.");
  std::string Kind() const override { return "ArgumentNullException"; }
};

// The message grows in two steps: for "index" and "7" it reads as the base text, then " (Parameter
// 'index')", then "Actual value was 7." on a new line.
class ArgumentOutOfRangeException : public ArgumentException {
 public:
  /// actualValue is the offending value as text ("" when not given).
  explicit ArgumentOutOfRangeException(std::string paramName, std::string actualValue = "",
                                       std::string message = "Specified argument was out of the range of valid values.");
  const std::string& ActualValue() const { return actualValue_; }
  std::string Kind() const override { return "ArgumentOutOfRangeException"; }

 private:
  // Text rather than a number, so one class serves values of every type; the thrower does the
  // formatting.
  std::string actualValue_;
};

/// Text form of any caught error: ToString() for ours, "std::exception: what" otherwise.
std::string ExceptionToString(const std::exception_ptr& error);
/// The message of any caught error.
std::string ExceptionMessage(const std::exception_ptr& error);
/// True when the error is (or derives from) OperationCanceledException.
bool IsCancellation(const std::exception_ptr& error);

}  // namespace engine
