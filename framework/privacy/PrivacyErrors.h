#pragma once
// The message and full text of a caught failure, as the privacy steps log them.
#include <exception>
#include <string>

namespace Corvane::Framework::Privacy {

std::string MessageOf(const std::exception_ptr& error);
std::string FullTextOf(const std::exception_ptr& error);

}  // namespace Corvane::Framework::Privacy
