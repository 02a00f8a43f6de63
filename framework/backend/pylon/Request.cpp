#include "framework/backend/pylon/Request.h"

#include "engine/core/errors.h"
#include "engine/crypto/Signature.h"
#include "engine/net/Url.h"

namespace Pylon {

std::string UrlEncode(std::string_view text) { return engine::net::PercentEncode(text); }

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += UrlEncode(name) + "=" + UrlEncode(value);
  }
  return body;
}

std::string SdkRequest::Url(const IdentitySessionParameters& parameters) const {
  if (Service.empty()) throw engine::ArgumentException("Service name should be set");
  if (Version.empty()) throw engine::ArgumentException("Service version should be set");
  if (Endpoint.empty()) throw engine::ArgumentException("Endpoint name should be set");
  std::string url = parameters.ServerUrl + "/" + Service + "/" + Version;
  if (!WithoutApp) url += "/apps/" + UrlEncode(parameters.ClientId);
  url += "/" + Endpoint;
  for (std::size_t i = 0; i < Query.size(); ++i) {
    url += (i == 0 ? "?" : "&") + UrlEncode(Query[i].first) + "=" + UrlEncode(Query[i].second);
  }
  return url;
}

engine::net::HttpRequest SdkRequest::Build(const IdentitySessionParameters& parameters) const {
  engine::net::HttpRequest request;
  request.method = Method;
  request.url = Url(parameters);
  request.headers = Headers;
  if (Form) {
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = FormEncode(*Form);
  } else if (Body) {
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = Body->dump();
  }
  return request;
}

std::string Sign(std::string_view clientSecret, std::string_view text) {
  return engine::crypto::SignText(clientSecret, text);
}

bool VerifySignature(std::string_view clientSecret, std::string_view text, std::string_view signature) {
  return engine::crypto::SignatureMatches(clientSecret, text, signature);
}

}  // namespace Pylon
