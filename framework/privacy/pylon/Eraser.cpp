/*
 * Sends the three erasure requests and turns each reply into one typed result. The public methods
 * validate through Check and then start the shared SendAsync, where the Kind picks the HTTP
 * method, the endpoint and the way the status is read. Request and State replies are parsed into
 * an Erasure, Cancel looks only at the status, and a Request answered without a body continues as
 * a State query.
 */
#include "framework/privacy/pylon/Eraser.h"

#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/text/Format.h"
#include "framework/backend/pylon/AnalyticsClient.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/Session.h"

namespace Pylon {
namespace {

using State = Eraser::Erasure::ErasureState;

// Converts a millisecond time to whole seconds, dropping the remainder: 1999 becomes 1.
// Floating-point numbers are accepted and truncated first; a missing or non-numeric member throws,
// which makes Parse reject the document.
std::int64_t SecondsOf(const engine::ordered_json& document, const char* member) {
  const auto it = document.find(member);
  if (it == document.end() || !it->is_number()) throw engine::FormatException("Malformed payload");
  const auto millis = it->is_number_float() ? static_cast<std::int64_t>(it->get<double>()) : it->get<std::int64_t>();
  return millis / 1000;
}

}  // namespace

const char* PylonErrorName(Eraser::ErrorCode code) {
  return code == Eraser::ErrorCode::NetworkError ? "NetworkError" : "OtherError";
}

const char* ToString(State state) {
  switch (state) {
    case State::StateNotScheduled: return "StateNotScheduled";
    case State::StateScheduled: return "StateScheduled";
    case State::StateInProgress: return "StateInProgress";
    case State::StateSucceeded: return "StateSucceeded";
    case State::StateFailed: return "StateFailed";
  }
  return "StateNotScheduled";
}

// Unknown text maps to StateNotScheduled instead of failing, so a state name added by the backend
// reads as not scheduled until it is listed here.
State Eraser::Erasure::StateFromString(std::string_view text) {
  if (text == "SCHEDULED") return State::StateScheduled;
  if (text == "IN_PROGRESS") return State::StateInProgress;
  if (text == "SUCCEEDED") return State::StateSucceeded;
  if (text == "FAILED") return State::StateFailed;
  return State::StateNotScheduled;
}

Eraser::Erasure Eraser::Erasure::Parse(const engine::ordered_json& document) {
  if (!document.is_object()) throw engine::FormatException("Malformed payload");
  const auto state = document.find("state");
  if (state == document.end() || !state->is_string()) throw engine::FormatException("Malformed payload");
  Erasure erasure;
  erasure.Created = SecondsOf(document, "created");
  erasure.LastModified = SecondsOf(document, "lastModified");
  erasure.ScheduledErasure = SecondsOf(document, "scheduledErasure");
  erasure.State = StateFromString(state->get<std::string>());
  return erasure;
}

Eraser::Eraser(std::shared_ptr<Session> session)
    : ServiceBase(Tag, session ? session : throw engine::ArgumentNullException("session")) {}

Eraser::~Eraser() { Dispose(); }

// Misuse throws at once, in the order disposed, onSuccess, onError, whereas a dead session is
// reported through a posted onError. Callers must simply return on false, or the error would be
// delivered twice.
bool Eraser::Check(bool hasSuccess, const ErrorCallback& onError) const {
  ThrowIfDisposed();
  if (!hasSuccess) throw engine::ArgumentNullException("onSuccess");
  if (!onError) throw engine::ArgumentNullException("onError");
  if (GetSession()->IsAlive()) return true;
  engine::Debug::Log(engine::Format("[{0}] Can't perform request - session was disposed!", Tag));
  MainThreadQueue::Post([onError] { onError(ErrorCode::OtherError, "Session was disposed"); });
  return false;
}

void Eraser::RequestErasure(SuccessCallback onSuccess, ErrorCallback onError) {
  if (!Check(static_cast<bool>(onSuccess), onError)) return;
  AnalyticsClient::LogStatic("gdpr_api", engine::ordered_json{{"gdpr_event", "erasure_requested"}});
  // Only the callback that fits the Kind is passed and the other is null, so SendAsync must call
  // onCancelled for Cancel alone and onSuccess for the other two.
  SendAsync(Kind::Request, std::move(onSuccess), nullptr, std::move(onError)).Forget();
}

void Eraser::GetErasureState(SuccessCallback onSuccess, ErrorCallback onError) {
  if (!Check(static_cast<bool>(onSuccess), onError)) return;
  SendAsync(Kind::State, std::move(onSuccess), nullptr, std::move(onError)).Forget();
}

void Eraser::CancelErasure(CancelSuccessCallback onSuccess, ErrorCallback onError) {
  if (!Check(static_cast<bool>(onSuccess), onError)) return;
  AnalyticsClient::LogStatic("gdpr_api", engine::ordered_json{{"gdpr_event", "erasure_canceled"}});
  SendAsync(Kind::Cancel, nullptr, std::move(onSuccess), std::move(onError)).Forget();
}

engine::Task<> Eraser::SendAsync(Kind kind, SuccessCallback onSuccess, CancelSuccessCallback onCancelled,
                                 ErrorCallback onError) {
  std::shared_ptr<Session> session = GetSession();
  SdkRequest request;
  request.Method = kind == Kind::State ? "GET" : "PUT";
  request.Service = "erasure";
  request.Version = "1";
  request.Endpoint = kind == Kind::Request ? "player/erase" : kind == Kind::State ? "player" : "player/cancel";
  engine::Task<engine::net::HttpResult> send = session->SendAuthenticatedAsync(std::move(request), CancellationToken());
  engine::net::HttpResult result;
  try {
    result = co_await send;
  } catch (const engine::OperationCanceledException&) {
    co_return;  // disposed meanwhile: nobody is told
  }
  if (IsDisposed()) co_return;
  if (!result.answered) {
    onError(ErrorCode::NetworkError, result.error);
    co_return;
  }
  const int status = result.response.status;
  // Handled before any parsing because a cancel reply carries no record that is used; 200 and 204
  // both count as success.
  if (kind == Kind::Cancel) {
    if (status == 200 || status == 204) {
      onCancelled();
    } else {
      onError(ErrorCode::OtherError, result.response.body);
    }
    co_return;
  }
  // For a state query, 404 means there is no erasure, so it succeeds with a default Erasure:
  // StateNotScheduled and all times 0. For a Request the same status is an error.
  if (kind == Kind::State && status == 404) {
    onSuccess(Erasure{});
    co_return;
  }
  // Lets 200 through for both remaining kinds and 204 for Request alone. A State query answered
  // with 204 therefore ends here as an error, which keeps the follow-up query below from repeating
  // itself.
  if (status != 200 && !(kind == Kind::Request && status == 204)) {
    onError(ErrorCode::OtherError, result.response.body);
    co_return;
  }
  if (status == 204) {
    // The backend scheduled it without a record in the answer: the state query brings it.
    SendAsync(Kind::State, std::move(onSuccess), nullptr, std::move(onError)).Forget();
    co_return;
  }
  // The outcome is carried out of the try block so that onSuccess runs outside it; an exception
  // thrown by the callback is then not mistaken for a parse error.
  bool parsed = false;
  Erasure erasure;
  std::string message;
  try {
    engine::ordered_json document;
    std::string error;
    if (!engine::TryParseJson(result.response.body, document, &error)) throw engine::FormatException(error);
    erasure = Erasure::Parse(document);
    parsed = true;
  } catch (const engine::Exception& e) {
    message = e.Message();
  }
  if (parsed) {
    onSuccess(erasure);
  } else {
    // Only Request adds the detail, for example "Parse error: Malformed payload"; a State query
    // reports the bare "Parse error".
    onError(ErrorCode::OtherError, kind == Kind::Request ? "Parse error: " + message : std::string("Parse error"));
  }
}

}  // namespace Pylon
