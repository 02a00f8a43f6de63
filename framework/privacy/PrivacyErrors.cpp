/*
 * Extracts text from a stored exception by rethrowing it, either the short message or the fuller
 * ToString form.
 */
#include "framework/privacy/PrivacyErrors.h"

#include "engine/core/errors.h"

namespace Corvane::Framework::Privacy {

std::string MessageOf(const std::exception_ptr& error) {
  // The pointer must not be null, as std::rethrow_exception requires.
  try {
    std::rethrow_exception(error);
  } catch (const engine::Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string FullTextOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::Exception& e) {
    // Only engine exceptions have the fuller text; others give the same result as MessageOf.
    return e.ToString();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace Corvane::Framework::Privacy
