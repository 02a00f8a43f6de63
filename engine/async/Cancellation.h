#pragma once
// Cancellation sources and tokens. Cancel() runs the registrations synchronously, in
// registration order, over a snapshot: a callback may register (the new one runs at once) or
// dispose others (one disposed before its turn does not run). Cancel and Dispose are idempotent.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct CancellationState;
}

class CancellationRegistration;

/// A view of a source. A default token can never be cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;
  static CancellationToken None() { return {}; }
  bool IsCancellationRequested() const;
  bool CanBeCanceled() const { return state_ != nullptr; }
  /// Runs cb at once when already cancelled; otherwise on Cancel(). Dispose the handle to unregister.
  CancellationRegistration Register(std::function<void()> cb) const;
  /// Throws OperationCanceledException when cancelled.
  void ThrowIfCancellationRequested() const;
  bool operator==(const CancellationToken& other) const { return state_ == other.state_; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::CancellationState> state_;
};

/// Move-only handle; unregisters on Dispose() or destruction.
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(CancellationRegistration&& other) noexcept;
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration() { Dispose(); }
  // Inline: every wait disposes its registration, and most never had one.
  void Dispose() {
    if (id_ != 0) DisposeRegistered();
  }
  /// Keeps the callback registered for the life of the source.
  void Release() { state_.reset(); }

 private:
  friend class CancellationToken;
  CancellationRegistration(std::weak_ptr<detail::CancellationState> s, std::uint64_t id)
      : state_(std::move(s)), id_(id) {}
  void DisposeRegistered();
  std::weak_ptr<detail::CancellationState> state_;
  std::uint64_t id_ = 0;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource();
  ~CancellationTokenSource();
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

  /// A source cancelled when any of the given tokens is.
  static std::unique_ptr<CancellationTokenSource> CreateLinkedTokenSource(std::vector<CancellationToken> tokens);

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const;
  /// Cancels once; later calls do nothing.
  void Cancel();
  /// Unlinks from parents and drops the registrations without running them; idempotent.
  /// The token stays valid and keeps its cancelled state.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 private:
  std::shared_ptr<detail::CancellationState> state_;
  std::vector<CancellationRegistration> links_;
  bool disposed_ = false;
};

}  // namespace engine
