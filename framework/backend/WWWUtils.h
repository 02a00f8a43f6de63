#pragma once
// Builders of web requests over the engine's transport: each returns the request unsent, ready
// for IHttpTransport::Send, except SendSync, which sends and blocks until the answer is in.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/errors.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/IHttpTransport.h"

namespace Corvane::Framework {

class WWWUtils {
 public:
  static engine::net::HttpRequest Get(std::string url);
  /// Raw body, no content type of its own.
  static engine::net::HttpRequest Post(std::string url, std::string_view data);
  static engine::net::HttpRequest Put(std::string url, std::string_view data);
  static engine::net::HttpRequest Delete(std::string url, std::string_view data);

  /// The object written by the JSON writer, with "Content-Type: application/json".
  template <class T>
  static engine::net::HttpRequest PostJson(std::string url, const T& objectToSerialize) {
    return Json("POST", std::move(url), engine::ToJson(objectToSerialize).dump());
  }
  template <class T>
  static engine::net::HttpRequest PutJson(std::string url, const T& objectToSerialize) {
    return Json("PUT", std::move(url), engine::ToJson(objectToSerialize).dump());
  }
  template <class T>
  static engine::net::HttpRequest DeleteJson(std::string url, const T& objectToSerialize) {
    return Json("DELETE", std::move(url), engine::ToJson(objectToSerialize).dump());
  }

  /// Sends `request` and returns only when its answer (or its failure) is in, polling the
  /// transport meanwhile. Blocks the caller: never use it from the frame loop.
  static engine::net::HttpResult SendSync(engine::net::IHttpTransport& transport, engine::net::HttpRequest request);

  /// The response text as a JSON value. Text that is not JSON at all is a FormatException.
  static engine::ordered_json DeserializeJsonResponse(const engine::net::HttpResult& result);
  /// The response text read into a T over its defaults; T{} when the JSON does not fit a T.
  /// Text that is not JSON at all is a FormatException.
  template <class T>
  static T DeserializeJsonResponse(const engine::net::HttpResult& result) {
    engine::ordered_json json = DeserializeJsonResponse(result);
    T value{};
    if (!engine::TryFromJson(json, value)) return T{};
    return value;
  }

 private:
  static engine::net::HttpRequest Json(const char* method, std::string url, std::string body);
};

}  // namespace Corvane::Framework
