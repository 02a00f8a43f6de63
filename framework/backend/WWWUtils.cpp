/*
 * Builds HTTP requests and offers a blocking send and a JSON reader for the answer. The builders
 * all go through Make, and the JSON ones then add their content type in Json.
 */
#include "framework/backend/WWWUtils.h"

#include <chrono>
#include <thread>

namespace Corvane::Framework {
namespace {

// `body` is only a view, so its text is copied into the request, which may be sent after the
// caller's buffer is gone.
engine::net::HttpRequest Make(const char* method, std::string url, std::string_view body) {
  engine::net::HttpRequest request;
  request.method = method;
  request.url = std::move(url);
  request.body = std::string(body);
  return request;
}

}  // namespace

engine::net::HttpRequest WWWUtils::Get(std::string url) { return Make("GET", std::move(url), {}); }
engine::net::HttpRequest WWWUtils::Post(std::string url, std::string_view data) {
  return Make("POST", std::move(url), data);
}
engine::net::HttpRequest WWWUtils::Put(std::string url, std::string_view data) {
  return Make("PUT", std::move(url), data);
}
engine::net::HttpRequest WWWUtils::Delete(std::string url, std::string_view data) {
  return Make("DELETE", std::move(url), data);
}

engine::net::HttpRequest WWWUtils::Json(const char* method, std::string url, std::string body) {
  engine::net::HttpRequest request = Make(method, std::move(url), body);
  request.headers.emplace_back("Content-Type", "application/json");
  return request;
}

engine::net::HttpResult WWWUtils::SendSync(engine::net::IHttpTransport& transport, engine::net::HttpRequest request) {
  // An empty optional means no answer yet. A failure also arrives as an HttpResult, so it ends the
  // wait too, and the caller has to inspect the result.
  auto outcome = std::make_shared<std::optional<engine::net::HttpResult>>();
  transport.Send(std::move(request), [outcome](const engine::net::HttpResult& result) { *outcome = result; });
  // Callbacks run only inside Poll; a transport whose answer is not ready yet gets a short pause.
  while (!*outcome) {
    transport.Poll();
    // Checked again after Poll so that an answer delivered by this very Poll returns without the 1
    // ms pause.
    if (!*outcome) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::move(**outcome);
}

engine::ordered_json WWWUtils::DeserializeJsonResponse(const engine::net::HttpResult& result) {
  engine::ordered_json json;
  std::string error;
  // Only the body is examined, not the status, so a JSON body sent with an error status is parsed
  // like any other. The parser's message becomes the exception text.
  if (!engine::TryParseJson(result.response.body, json, &error)) throw engine::FormatException(error);
  return json;
}

}  // namespace Corvane::Framework
