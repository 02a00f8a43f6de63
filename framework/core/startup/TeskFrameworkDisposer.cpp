#include "framework/core/startup/TeskFrameworkDisposer.h"

#include <exception>
#include <utility>

namespace Corvane::Framework {
namespace {

template <class Fn>
void Attempt(std::exception_ptr& firstError, Fn&& fn) {
  try {
    fn();
  } catch (...) {
    if (!firstError) firstError = std::current_exception();
  }
}

}  // namespace

TeskFrameworkDisposer::TeskFrameworkDisposer(
    std::vector<std::shared_ptr<ITeskFrameworkDisposable>> teskFrameworkDisposables,
    std::vector<std::shared_ptr<ITeskDisposable>> teskDisposables)
    : teskFrameworkDisposables_(std::move(teskFrameworkDisposables)), teskDisposables_(std::move(teskDisposables)) {}

void TeskFrameworkDisposer::BeforeDispose() {
  std::exception_ptr firstError;
  for (const auto& record : teskDisposables_) Attempt(firstError, [&] { record->BeforeDispose(); });
  if (firstError) std::rethrow_exception(firstError);
}

void TeskFrameworkDisposer::Dispose() {
  std::exception_ptr firstError;
  for (const auto& service : teskFrameworkDisposables_) Attempt(firstError, [&] { service->Dispose(); });
  for (const auto& record : teskDisposables_) Attempt(firstError, [&] { record->Dispose(); });
  if (firstError) std::rethrow_exception(firstError);
}

}  // namespace Corvane::Framework
