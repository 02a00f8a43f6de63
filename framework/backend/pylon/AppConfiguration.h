#pragma once
// The SDK's remote-configuration client on one session: one signed configuration document per
// fetch ("configmaster", version 1, endpoint "config"). The answer's signature is checked against
// the client secret before anything of it is used.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "framework/backend/pylon/ServiceBase.h"
#include "engine/net/IHttpTransport.h"

namespace Pylon {

class Session;

/// One backend rule that matched this player.
struct ManageRule {
  enum class RuleType : std::int32_t { Simple = 0, Variant = 1, Event = 2, VariantEvent = 3, Unknown = 4 };
  struct TimeRange {
    /// Unix milliseconds, clamped into the date-time range.
    std::int64_t Start = 0;
    std::int64_t End = 0;
  };
  RuleType Type = RuleType::Unknown;
  std::string Id;
  /// Unix milliseconds, clamped into the date-time range.
  std::int64_t EventFinishTime = 0;
  std::string RecommendationId;
  std::vector<std::string> RuleLabels;
  TimeRange Schedule;

  /// "Rule", "VariantRule", "EventRule", "VariantEventRule"; Unknown for any other text.
  static RuleType TypeFromWire(std::string_view text);
};

class AppConfiguration : public ServiceBase {
 public:
  static constexpr const char* Tag = "AppConfiguration";

  struct ConfigurationDetails {
    /// The configuration JSON text, decoded.
    std::string Configuration;
    /// The signature received with it.
    std::string Signature;
    std::vector<ManageRule> ManageRules;
  };
  enum class ErrorCode : std::int32_t {
    ErrorSignatureMismatch = 0,
    ErrorOther = 1,
    ErrorInvalidParameters = 2,
    ErrorNetwork = 3,
  };
  using FetchDetailedSuccessCallback = std::function<void(const ConfigurationDetails&)>;
  using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;

  /// What one answer means: details, or an error code with its message.
  struct Outcome {
    bool ok = false;
    ConfigurationDetails details;
    ErrorCode code = ErrorCode::ErrorOther;
    std::string message;
    /// Why the body could not be read (for the SDK's log line); empty otherwise.
    std::string parseError;
  };

  /// ArgumentNullException("session") without a session.
  explicit AppConfiguration(std::shared_ptr<Session> session);

  /// One fetch; exactly one callback runs, later, on the main thread. Throws when disposed or a
  /// callback is missing.
  void FetchDetailed(FetchDetailedSuccessCallback onSuccess, ErrorCallback onError);

  /// Reads one transport result: the status table, the signature check (constant time) and the
  /// body. Never throws.
  static Outcome ReadAnswer(const engine::net::HttpResult& result, std::string_view clientSecret);
  /// The request body: {"request": {"variables": {"app": <profile fields>}}}.
  static std::string RequestBody(std::string_view profileFieldsJson);

 private:
  engine::Task<> FetchAsync(FetchDetailedSuccessCallback onSuccess, ErrorCallback onError);
};

const char* PylonErrorName(AppConfiguration::ErrorCode code);

}  // namespace Pylon
