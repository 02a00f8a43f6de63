#pragma once
// The SDK's consent-records client on one session ("consent": version 1 reads the player's
// records, version 2 writes one answer), and the process-wide cache of the last list received,
// with its copy in the SDK registry. The cache answers every static query (eligibility, the age
// check, the payment-services act) without a request. It belongs to one player: when another
// player's session initialises, the cache and its registry copy are dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/json/JsonValue.h"
#include "engine/net/IHttpTransport.h"
#include "framework/backend/pylon/ServiceBase.h"

namespace Pylon {

class Session;

class Consents : public ServiceBase {
 public:
  static constexpr const char* Tag = "Consents";
  static constexpr const char* RegistryCacheKey = "consents_local_cache";
  static constexpr const char* RegistryPlayerKey = "consent_cache_player_id";
  static constexpr const char* AgeCheckId = "agecheck";
  static constexpr const char* TcfId = "tcf";
  static constexpr const char* PaymentServicesActId = "payment-services-act";

  enum class Answer : std::int32_t { NotAnswered = 0, Obsolete = 1, Yes = 2, No = 3 };
  enum class ErrorCode : std::int32_t { NetworkError = 0, InvalidParameters = 1, OtherError = 2 };
  enum class LocalCacheState : std::int32_t { NotChecked = 0, NotPresent = 1, Loaded = 2 };
  enum class Fev : std::int32_t {
    AccountMarketing = 0,
    AccountReadable = 1,
    ATT = 2,
    Login3rdParty = 3,
    PushMessages = 4,
    MlExperiments = 5,
    SocialSharing = 6,
    Surveys = 7,
    TextChat = 8,
    TextInput = 9,
    PersonalizedOffers = 10,
  };

  struct Section {
    std::string Id;
    std::string Text;
    std::string Locale;
    std::string Url;
  };

  struct Consent {
    std::string Id;
    std::string Version;
    Consents::Answer Answer = Answer::NotAnswered;
    std::vector<Section> Sections;
    /// The record's own properties.
    std::map<std::string, std::string> Properties;
    /// The properties attached to the player's answer.
    std::map<std::string, std::string> AnswerProperties;
    std::vector<std::string> Grants;
    std::int64_t Modified = 0;
    bool AnswerEnabled = false;

    /// Throws FormatException "Malformed payload" without "consentId" or "consent".
    static Consent Parse(const engine::ordered_json& element);
  };

  using ConsentsSuccessCallback = std::function<void(const std::vector<Consent>&)>;
  using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;

  /// ArgumentNullException("session") without a session.
  explicit Consents(std::shared_ptr<Session> session);
  ~Consents() override;

  /// The player's records (served from the cache when the backend fails and a cache exists).
  /// Exactly one callback runs, later, on the main thread. Throws when disposed or a callback
  /// is missing.
  void GetConsents(const std::string& locale, ConsentsSuccessCallback onSuccess, ErrorCallback onError);
  void UpdateAnswer(const std::string& id, const std::string& version, Answer answer, ConsentsSuccessCallback onSuccess,
                    ErrorCallback onError);
  void UpdateAnswer(const std::string& id, const std::string& version, Answer answer,
                    std::optional<std::map<std::string, std::string>> properties, ConsentsSuccessCallback onSuccess,
                    ErrorCallback onError);
  /// Answers the "agecheck" record Yes with the answer property "age".
  void SetPlayerAge(int age, ConsentsSuccessCallback onSuccess, ErrorCallback onError);

  // --- the cache (no request) ----------------------------------------------------------------
  static bool IsFeatureEligible(Fev fev);
  static bool ShouldPromptForAgeCheck();
  static bool IsPaymentServicesActApplicable();
  static bool IsTcfConsentReady();
  static std::optional<Consent> GetTcfConsent();
  static Answer GetConsentAnswerFromCache(const std::string& id, Answer defaultAnswer);
  /// The cached record's version, or "1.0".
  static std::string GetConsentVersion(const std::string& id);
  /// {record id: answer text} of every cached record; {} without a cache.
  static engine::ordered_json GetAllAnswers();
  static LocalCacheState CacheState();

  static std::string AnswerToString(Answer answer);
  static Answer AnswerFromString(std::string_view text);
  /// The record id a feature is judged by.
  static const char* FevKeyName(Fev fev);
  /// Reads a consents document: its records in document order. Throws FormatException
  /// ("Malformed payload", or the JSON reader's message).
  static std::vector<Consent> ParseDocument(const engine::ordered_json& document);

  /// What one answer of either request means for its caller.
  struct Outcome {
    bool ok = false;
    std::vector<Consent> records;
    ErrorCode code = ErrorCode::OtherError;
    std::string message;
  };
  /// Applies one transport result: parses and caches a 200 (saving it to the registry), and for
  /// a read that failed falls back to the cache. Never throws.
  static Outcome ReadAnswer(const engine::net::HttpResult& result, bool withCacheFallback,
                            const std::string& playerId);

  using ServiceBase::Dispose;

 protected:
  void Dispose(bool disposing) override;

 private:
  engine::Task<> SendAsync(std::string method, std::string version, std::string endpoint, std::string locale,
                           std::optional<engine::ordered_json> body, bool withCacheFallback,
                           ConsentsSuccessCallback onSuccess, ErrorCallback onError);
  void InvalidateCacheIfPlayerChanged();
  bool Check(const void* onSuccess, const void* onError) const;

  std::optional<engine::SubscriptionId> initializedHandler_;
};

const char* PylonErrorName(Consents::ErrorCode code);
const char* ToString(Consents::Answer answer);

}  // namespace Pylon
