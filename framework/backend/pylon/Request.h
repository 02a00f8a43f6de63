#pragma once
// One SDK request: service, version and endpoint under the backend address, optional query
// parameters and a JSON body.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonValue.h"
#include "framework/backend/pylon/IdentitySessionParameters.h"
#include "engine/net/IHttpTransport.h"

namespace Pylon {

struct SdkRequest {
  std::string Method = "POST";
  std::string Service;
  std::string Version;
  /// May hold several path segments; ids spliced into it go through UrlEncode.
  std::string Endpoint;
  /// Leaves "/apps/" + client id out of the address.
  bool WithoutApp = false;
  std::vector<std::pair<std::string, std::string>> Query;
  std::optional<engine::ordered_json> Body;
  /// Sent as "application/x-www-form-urlencoded" in place of a JSON body, every name and value
  /// percent-encoded.
  std::optional<std::vector<std::pair<std::string, std::string>>> Form;
  std::vector<std::pair<std::string, std::string>> Headers;

  /// ServerUrl/service/version[/apps/clientId]/endpoint[?query]; an empty service, version or
  /// endpoint is an ArgumentException ("Service name should be set", ...).
  std::string Url(const IdentitySessionParameters& parameters) const;
  /// The transport's form, with "Content-Type: application/json" when there is a body (the form's
  /// type for a form).
  engine::net::HttpRequest Build(const IdentitySessionParameters& parameters) const;
};

/// Percent-encodes everything but unreserved characters (RFC 3986).
std::string UrlEncode(std::string_view text);
/// name=value pairs joined by '&', each side through UrlEncode ('=' and '&' inside escaped).
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

/// The engine's signing rule (engine/crypto/Signature.h), shared with the backend: Base64url
/// without padding of HMAC-SHA256 over `text`, keyed with the client secret right-padded with '0'
/// to 32 characters.
std::string Sign(std::string_view clientSecret, std::string_view text);
/// Constant-time check of a signature against Sign(clientSecret, text).
bool VerifySignature(std::string_view clientSecret, std::string_view text, std::string_view signature);

}  // namespace Pylon
