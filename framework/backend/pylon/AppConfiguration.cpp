/*
 * Fetches one configuration document and turns the HTTP result into a success or error callback.
 * FetchDetailed checks its arguments and the session, then starts FetchAsync, which builds the
 * request, waits for the answer and hands it to ReadAnswer. ReadAnswer and RequestBody are static
 * and keep no state; everything learned from an answer travels in the Outcome. Within ReadAnswer
 * the order matters: transport, status, signature, and only then decoding and rules.
 */
#include "framework/backend/pylon/AppConfiguration.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/crypto/Base64.h"
#include "engine/json/JsonValue.h"
#include "engine/text/Format.h"
#include "framework/backend/pylon/DateTimeLimits.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/Session.h"

namespace Pylon {
namespace {

// A missing or null member reads as 0, while a value of another type throws, which ReadAnswer
// reports as a parse error.
std::int64_t ClampedTime(const engine::ordered_json& object, const char* member) {
  auto it = object.find(member);
  if (it == object.end() || it->is_null()) return 0;
  if (!it->is_number_integer()) throw std::runtime_error(std::string("'") + member + "' is not an integer");
  std::int64_t ms = 0;
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    // Compared while still unsigned, because a value above the signed 64-bit maximum would turn
    // negative in the cast and then be clamped to the wrong end of the range.
    ms = value > static_cast<std::uint64_t>(kMaxDateTimeUnixMs) ? kMaxDateTimeUnixMs : static_cast<std::int64_t>(value);
  } else {
    ms = it->get<std::int64_t>();
  }
  return std::clamp(ms, kMinDateTimeUnixMs, kMaxDateTimeUnixMs);
}

// Missing and null both give an empty text; another type throws.
std::string TextMember(const engine::ordered_json& object, const char* member) {
  auto it = object.find(member);
  if (it == object.end() || it->is_null()) return "";
  if (!it->is_string()) throw std::runtime_error(std::string("'") + member + "' is not a text");
  return it->get<std::string>();
}

// Any throw in here fails the whole answer, so a caller gets either the full rule list or none of
// it.
ManageRule ReadRule(const engine::ordered_json& json) {
  if (!json.is_object()) throw std::runtime_error("a rule is not an object");
  ManageRule rule;
  // A missing type reads as an empty text and becomes Unknown, so a new kind of rule does not
  // break the fetch.
  rule.Type = ManageRule::TypeFromWire(TextMember(json, "type"));
  rule.Id = TextMember(json, "id");
  rule.EventFinishTime = ClampedTime(json, "eventFinishTime");
  rule.RecommendationId = TextMember(json, "recommendationId");
  if (auto it = json.find("labels"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw std::runtime_error("'labels' is not an array");
    for (const auto& label : *it) {
      if (!label.is_string()) throw std::runtime_error("a label is not a text");
      rule.RuleLabels.push_back(label.get<std::string>());
    }
  }
  if (auto it = json.find("schedule"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) throw std::runtime_error("'schedule' is not an object");
    rule.Schedule.Start = ClampedTime(*it, "start");
    rule.Schedule.End = ClampedTime(*it, "end");
  }
  return rule;
}

}  // namespace

// The comparison is exact, including letter case.
ManageRule::RuleType ManageRule::TypeFromWire(std::string_view text) {
  if (text == "Rule") return RuleType::Simple;
  if (text == "VariantRule") return RuleType::Variant;
  if (text == "EventRule") return RuleType::Event;
  if (text == "VariantEventRule") return RuleType::VariantEvent;
  return RuleType::Unknown;
}

const char* PylonErrorName(AppConfiguration::ErrorCode code) {
  switch (code) {
    case AppConfiguration::ErrorCode::ErrorSignatureMismatch: return "ErrorSignatureMismatch";
    case AppConfiguration::ErrorCode::ErrorOther: return "ErrorOther";
    case AppConfiguration::ErrorCode::ErrorInvalidParameters: return "ErrorInvalidParameters";
    case AppConfiguration::ErrorCode::ErrorNetwork: return "ErrorNetwork";
  }
  // Reached only by a number cast to the enum that names none of its values.
  return "ErrorOther";
}

AppConfiguration::AppConfiguration(std::shared_ptr<Session> session)
    : ServiceBase(Tag, session ? session : throw engine::ArgumentNullException("session")) {}

std::string AppConfiguration::RequestBody(std::string_view profileFieldsJson) {
  engine::ordered_json app = engine::ordered_json::object();
  engine::ordered_json parsed;
  // Text that does not parse, or is not an object, leaves "app" as an empty object, so the request
  // keeps its shape.
  if (engine::TryParseJson(profileFieldsJson, parsed) && parsed.is_object()) app = std::move(parsed);
  engine::ordered_json body = {{"request", {{"variables", {{"app", std::move(app)}}}}}};
  return body.dump();
}

AppConfiguration::Outcome AppConfiguration::ReadAnswer(const engine::net::HttpResult& result,
                                                       std::string_view clientSecret) {
  Outcome outcome;
  if (!result.answered) {
    outcome.code = ErrorCode::ErrorNetwork;
    outcome.message = result.error;
    return outcome;
  }
  const int status = result.response.status;
  if (status != 200) {
    // Client errors other than 401 count as invalid parameters. So 404 gives
    // ErrorInvalidParameters, while 401, 500 and even 204 give ErrorOther. The response body
    // becomes the message.
    outcome.code = (status >= 400 && status <= 499 && status != 401) ? ErrorCode::ErrorInvalidParameters
                                                                      : ErrorCode::ErrorOther;
    outcome.message = result.response.body;
    return outcome;
  }
  try {
    engine::ordered_json json;
    std::string error;
    if (!engine::TryParseJson(result.response.body, json, &error)) throw std::runtime_error(error);
    if (!json.is_object()) throw std::runtime_error("the answer is not a JSON object");
    // Kept in its encoded form, because the signature is checked over the text as received and not
    // over the decoded bytes.
    const std::string configuration = TextMember(json, "configuration");
    std::string signature;
    bool signatureValid = false;
    // The inner try gives a signature of the wrong type the mismatch code; without it the outer
    // handler would report a parse error. A wrong type for "configuration" is read outside it and
    // does become a parse error.
    try {
      signature = TextMember(json, "signature");
      signatureValid = VerifySignature(clientSecret, configuration, signature);
    } catch (...) {
      signatureValid = false;  // any failure while checking is a mismatch
    }
    if (!signatureValid) {
      outcome.code = ErrorCode::ErrorSignatureMismatch;
      outcome.message = "Signature didn't match";
      return outcome;
    }
    std::optional<std::string> decoded = engine::crypto::Base64UrlDecode(configuration);
    if (!decoded) throw std::runtime_error("'configuration' is not Base64url");
    outcome.details.Configuration = std::move(*decoded);
    outcome.details.Signature = signature;
    if (auto it = json.find("ruleMatchDetails"); it != json.end() && !it->is_null()) {
      if (!it->is_array()) throw std::runtime_error("'ruleMatchDetails' is not an array");
      for (const auto& rule : *it) outcome.details.ManageRules.push_back(ReadRule(rule));
    }
    // Set last, after every step that can throw.
    outcome.ok = true;
  } catch (const std::exception& e) {
    // Starting from a fresh Outcome discards details filled in before the failure, such as a
    // decoded configuration followed by a broken rule.
    outcome = Outcome{};
    outcome.code = ErrorCode::ErrorOther;
    outcome.message = "Parse error";
    outcome.parseError = e.what();
  }
  return outcome;
}

void AppConfiguration::FetchDetailed(FetchDetailedSuccessCallback onSuccess, ErrorCallback onError) {
  // Misuse throws straight out of this call; from here on, failures go to the error callback.
  ThrowIfDisposed();
  if (!onSuccess) throw engine::ArgumentNullException("onSuccess");
  if (!onError) throw engine::ArgumentNullException("onError");
  if (!GetSession()->IsAlive()) {
    engine::Debug::Log(engine::Format("[{0}] Can't perform request - session was disposed!", Tag));
    // Posted to the queue so that the callback does not run inside the caller's own call.
    MainThreadQueue::Post([onError] { onError(ErrorCode::ErrorOther, "Session was disposed"); });
    return;
  }
  FetchAsync(std::move(onSuccess), std::move(onError)).Forget();
}

engine::Task<> AppConfiguration::FetchAsync(FetchDetailedSuccessCallback onSuccess, ErrorCallback onError) {
  // The local pointer keeps the session alive while the coroutine is suspended.
  std::shared_ptr<Session> session = GetSession();
  SdkRequest request;
  request.Service = "configmaster";
  request.Version = "1";
  request.Endpoint = "config";
  engine::ordered_json body;
  // RequestBody returns text, and the request takes a JSON value, so the text is parsed back.
  engine::TryParseJson(RequestBody(session->GetProfileFieldsAsJsonString()), body);
  request.Body = std::move(body);
  // Copied before the request is sent, so the answer is checked against the secret that was set at
  // that time.
  const std::string clientSecret = session->GetParams().ClientSecret;
  engine::Task<engine::net::HttpResult> send = session->SendAuthenticatedAsync(std::move(request), CancellationToken());
  engine::net::HttpResult result;
  try {
    result = co_await send;
  } catch (const engine::OperationCanceledException&) {
    co_return;  // disposed meanwhile: nobody is told
  }
  // The service may have been disposed while the request was waiting, even though it was not
  // cancelled.
  if (IsDisposed()) co_return;
  Outcome outcome = ReadAnswer(result, clientSecret);
  if (outcome.ok) {
    onSuccess(outcome.details);
    co_return;
  }
  if (!outcome.parseError.empty()) {
    // The detailed reason goes to the log only; the callback receives the short "Parse error".
    engine::Debug::Log(engine::Format("[{0}] Parsing configuration failed: {1}", Tag, outcome.parseError));
  }
  onError(outcome.code, outcome.message);
}

}  // namespace Pylon
