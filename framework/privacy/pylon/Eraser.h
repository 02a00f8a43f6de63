#pragma once
// The SDK's erasure client on one session (service "erasure", version 1): asks the backend to
// schedule the erasure of the player's data, reads its state and cancels it. Every callback runs
// later, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "engine/net/IHttpTransport.h"
#include "framework/backend/pylon/ServiceBase.h"

namespace Pylon {

class Session;

class Eraser : public ServiceBase {
 public:
  static constexpr const char* Tag = "Eraser";

  enum class ErrorCode : std::int32_t { NetworkError = 0, OtherError = 1 };

  struct Erasure {
    enum class ErasureState : std::int32_t {
      StateNotScheduled = 0,
      StateScheduled = 1,
      StateInProgress = 2,
      StateSucceeded = 3,
      StateFailed = 4,
    };
    ErasureState State = ErasureState::StateNotScheduled;
    /// Unix seconds.
    std::int64_t Created = 0;
    std::int64_t LastModified = 0;
    std::int64_t ScheduledErasure = 0;

    static ErasureState StateFromString(std::string_view text);
    /// Throws FormatException "Malformed payload" without a text "state" and the three
    /// millisecond times.
    static Erasure Parse(const engine::ordered_json& document);
  };

  using SuccessCallback = std::function<void(const Erasure&)>;
  using CancelSuccessCallback = std::function<void()>;
  using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;

  /// ArgumentNullException("session") without a session.
  explicit Eraser(std::shared_ptr<Session> session);
  ~Eraser() override;

  /// Exactly one callback runs, later. Throws when disposed or a callback is missing.
  void RequestErasure(SuccessCallback onSuccess, ErrorCallback onError);
  void GetErasureState(SuccessCallback onSuccess, ErrorCallback onError);
  void CancelErasure(CancelSuccessCallback onSuccess, ErrorCallback onError);

  using ServiceBase::Dispose;

 private:
  enum class Kind { Request, State, Cancel };
  engine::Task<> SendAsync(Kind kind, SuccessCallback onSuccess, CancelSuccessCallback onCancelled,
                           ErrorCallback onError);
  /// False (the error posted) when the session is gone.
  bool Check(bool hasSuccess, const ErrorCallback& onError) const;
};

const char* PylonErrorName(Eraser::ErrorCode code);
const char* ToString(Eraser::Erasure::ErasureState state);

}  // namespace Pylon
