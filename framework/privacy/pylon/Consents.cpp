/*
 * Reads consent documents from the backend, keeps the latest list in one cache per engine and
 * answers questions from it. GetConsents and both UpdateAnswer overloads end in SendAsync, which
 * hands the reply to ReadAnswer; a 200 goes through Process, which refills the cache and the
 * registry copy before the callback sees the records. Queries that look up records go through
 * GetCache, which tries the registry copy the first time it is needed. The cache belongs to one
 * player, so constructing a Consents, or its session initialising later, compares the stored
 * player id and drops everything on a mismatch.
 */
#include "framework/privacy/pylon/Consents.h"

#include <array>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/text/Format.h"
#include "framework/backend/pylon/AnalyticsClient.h"
#include "framework/backend/pylon/DeviceInfo.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/Registry.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/Session.h"

namespace Pylon {
namespace {

// Indexed by the numeric value of Consents::Fev, so the order here must follow that enum:
// Fev::TextChat is 8 and entry 8 is "agecheck-text-chat". Adding a feature means extending both
// together.
constexpr std::array<const char*, 11> kFevKeyNames = {
    "agecheck-account-marketing", "agecheck-account-readable", "agecheck-att",        "agecheck-login-3rd-party",
    "agecheck-push-messages",     "agecheck-ml-experiments",   "agecheck-social-sharing", "agecheck-surveys",
    "agecheck-text-chat",         "agecheck-text-input",       "gdpr.personalised-offers"};

// One cache per engine: every Consents object of a run shares it, as one process would.
struct ConsentCache : engine::Facility {
  explicit ConsentCache(engine::Engine&) {}
  std::map<std::string, Consents::Consent> records;
  Consents::LocalCacheState state = Consents::LocalCacheState::NotChecked;
};

ConsentCache& Cache() { return engine::Engine::Current().Get<ConsentCache>(); }

// Reads a member leniently: absent or null gives an empty string, and a non-string is kept as its
// JSON text, so a version sent as the number 2 becomes "2".
std::string TextOf(const engine::ordered_json& object, const char* member) {
  const auto it = object.find(member);
  if (it == object.end() || it->is_null()) return "";
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

// Flattens an object into text values, so a JSON true and the string "true" both end up as "true".
// A missing member or one that is not an object gives an empty map rather than an error.
std::map<std::string, std::string> PropertiesOf(const engine::ordered_json& object, const char* member) {
  std::map<std::string, std::string> properties;
  const auto it = object.find(member);
  if (it == object.end() || !it->is_object()) return properties;
  for (const auto& [key, value] : it->items()) properties[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return properties;
}

// Steps 1-3 and 5 of reading a document; `save` keeps it in the registry for the player too.
std::vector<Consents::Consent> Process(const engine::ordered_json& document, bool save, const std::string& playerId) {
  // Parsing runs first because it throws on a bad document; at that point neither the cache nor
  // the registry has been touched, so the previous records survive.
  std::vector<Consents::Consent> records = Consents::ParseDocument(document);
  auto& cache = Cache();
  cache.records.clear();
  // The new list replaces the old one entirely. If a document repeats an id, the later record wins
  // in the cache, while the returned vector still holds both.
  for (const auto& record : records) cache.records[record.Id] = record;
  if (save) {
    // Load, change two keys, store: the other registry entries are kept. The player id is written
    // with the document because InvalidateCacheIfPlayerChanged compares it later to decide whether
    // the copy still applies.
    engine::ordered_json registry = Registry::Load();
    registry[Consents::RegistryCacheKey] = document.dump();
    registry[Consents::RegistryPlayerKey] = playerId;
    Registry::Store(registry);
  }
  cache.state = Consents::LocalCacheState::Loaded;
  return records;
}

// The fallback: true when the records could be served from the cache.
bool LoadFromLocalCache(std::vector<Consents::Consent>& served) {
  auto& cache = Cache();
  switch (cache.state) {
    case Consents::LocalCacheState::Loaded:
      served.clear();
      // The map yields records in id order, not document order: a document listing "tcf" then
      // "agecheck" is served from here as "agecheck", "tcf".
      for (const auto& [id, record] : cache.records) served.push_back(record);
      return true;
    case Consents::LocalCacheState::NotPresent: return false;
    case Consents::LocalCacheState::NotChecked: break;
  }
  // Set before the attempt, so a missing, empty or unparsable copy is not looked up again on each
  // query. Process raises the state to Loaded on success, and InvalidateCacheIfPlayerChanged
  // returns it to NotChecked.
  cache.state = Consents::LocalCacheState::NotPresent;
  try {
    const engine::ordered_json registry = Registry::Load();
    const auto it = registry.find(Consents::RegistryCacheKey);
    if (it == registry.end() || !it->is_string() || it->get<std::string>().empty()) return false;
    engine::ordered_json document;
    std::string error;
    if (!engine::TryParseJson(it->get<std::string>(), document, &error)) throw engine::FormatException(error);
    // The document has just come from the registry, so it is not saved again, and the empty player
    // id goes unused.
    served = Process(document, false, "");
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Format("Exception while trying to load consents from local cache: {0}", e.what()));
    return false;
  }
}

// Null means there is no cache at all, which differs from a loaded cache with no records: that one
// gives a pointer to an empty map. The pointer refers to the shared map, whose contents change
// with the next Process or invalidation.
const std::map<std::string, Consents::Consent>* GetCache() {
  std::vector<Consents::Consent> ignored;
  LoadFromLocalCache(ignored);
  const auto& cache = Cache();
  return cache.state == Consents::LocalCacheState::Loaded ? &cache.records : nullptr;
}

// The returned pointer aims into the shared cache and dangles once the records are cleared, so use
// it at once or copy the record, as GetTcfConsent does.
const Consents::Consent* Cached(const std::string& id) {
  const auto* cache = GetCache();
  if (!cache) return nullptr;
  const auto it = cache->find(id);
  return it == cache->end() ? nullptr : &it->second;
}

// Falls back to the device language for an empty locale and turns underscores into hyphens, so
// "en_US" is sent as "en-US".
std::string RequestLocale(const std::string& locale) {
  std::string text = locale.empty() ? DeviceInfoProvider::Get().Language : locale;
  for (char& c : text) {
    if (c == '_') c = '-';
  }
  return text;
}

}  // namespace

const char* PylonErrorName(Consents::ErrorCode code) {
  switch (code) {
    case Consents::ErrorCode::NetworkError: return "NetworkError";
    case Consents::ErrorCode::InvalidParameters: return "InvalidParameters";
    case Consents::ErrorCode::OtherError: return "OtherError";
  }
  return "OtherError";
}

const char* ToString(Consents::Answer answer) {
  switch (answer) {
    case Consents::Answer::NotAnswered: return "NotAnswered";
    case Consents::Answer::Obsolete: return "Obsolete";
    case Consents::Answer::Yes: return "Yes";
    case Consents::Answer::No: return "No";
  }
  return "Unknown";
}

std::string Consents::AnswerToString(Answer answer) {
  switch (answer) {
    case Answer::NotAnswered: return "NOT_ANSWERED";
    case Answer::Obsolete: return "OBSOLETE";
    case Answer::Yes: return "YES";
    case Answer::No: return "NO";
  }
  return "UNKNOWN";
}

// The match is exact and case-sensitive. Text it does not know, including an empty string from a
// missing "answer", counts as NotAnswered.
Consents::Answer Consents::AnswerFromString(std::string_view text) {
  if (text == "YES") return Answer::Yes;
  if (text == "NO") return Answer::No;
  if (text == "OBSOLETE") return Answer::Obsolete;
  return Answer::NotAnswered;
}

// A value outside the enum gives an empty string instead of reading past the table; a negative one
// turns into a huge unsigned index and fails the same test.
const char* Consents::FevKeyName(Fev fev) {
  const auto index = static_cast<std::size_t>(fev);
  return index < kFevKeyNames.size() ? kFevKeyNames[index] : "";
}

Consents::Consent Consents::Consent::Parse(const engine::ordered_json& element) {
  if (!element.is_object()) throw engine::FormatException("Malformed payload");
  const auto consent = element.find("consent");
  // "consentId" only has to be present, since TextOf accepts other types, but "consent" must be an
  // object because sections and properties are read from it.
  if (!element.contains("consentId") || consent == element.end() || !consent->is_object()) {
    throw engine::FormatException("Malformed payload");
  }
  Consent record;
  record.Id = TextOf(element, "consentId");
  record.Version = TextOf(element, "version");
  record.Answer = AnswerFromString(TextOf(element, "answer"));
  if (const auto sections = consent->find("sections"); sections != consent->end() && sections->is_array()) {
    for (const auto& section : *sections) {
      if (!section.is_object()) throw engine::FormatException("Malformed payload");
      record.Sections.push_back(
          {TextOf(section, "id"), TextOf(section, "text"), TextOf(section, "locale"), TextOf(section, "url")});
    }
  }
  // Two different "properties" objects are read: the one inside "consent" describes the record,
  // the one beside it belongs to the player's answer.
  record.Properties = PropertiesOf(*consent, "properties");
  record.AnswerProperties = PropertiesOf(element, "properties");
  if (const auto grants = element.find("grants"); grants != element.end() && grants->is_array()) {
    for (const auto& grant : *grants) record.Grants.push_back(grant.is_string() ? grant.get<std::string>() : grant.dump());
  }
  if (const auto modified = element.find("modified"); modified != element.end() && modified->is_number_integer()) {
    record.Modified = modified->get<std::int64_t>();
  }
  const auto enabled = record.Properties.find("answer-enabled");
  // Looks at the flattened text, so "answer-enabled" may be sent as a boolean or as the string
  // "true"; other values, or none, leave it false.
  record.AnswerEnabled = enabled != record.Properties.end() && enabled->second == "true";
  return record;
}

std::vector<Consents::Consent> Consents::ParseDocument(const engine::ordered_json& document) {
  if (!document.is_object() || !document.contains("consents")) throw engine::FormatException("Malformed payload");
  const auto& list = document["consents"];
  if (!list.is_array()) throw engine::FormatException("Malformed payload");
  std::vector<Consent> records;
  // One malformed element throws and rejects the whole list, so a partly read document never
  // reaches the cache.
  for (const auto& element : list) records.push_back(Consent::Parse(element));
  return records;
}

Consents::Outcome Consents::ReadAnswer(const engine::net::HttpResult& result, bool withCacheFallback,
                                       const std::string& playerId) {
  Outcome outcome;
  // A 200 that cannot be parsed returns an error from inside this block without trying the cache,
  // even when fallback is allowed.
  if (result.answered && result.response.status == 200) {
    try {
      engine::ordered_json document;
      std::string error;
      if (!engine::TryParseJson(result.response.body, document, &error)) throw engine::FormatException(error);
      outcome.records = Process(document, true, playerId);
      outcome.ok = true;
    } catch (const engine::Exception& e) {
      outcome.code = ErrorCode::OtherError;
      outcome.message = "Parse error: " + e.Message();
    }
    return outcome;
  }
  // Reached for an unanswered request or a status other than 200. A cached list then counts as
  // success, so the caller cannot tell it from a fresh one; UpdateAnswer passes false, so a failed
  // write is reported as failed.
  if (withCacheFallback && LoadFromLocalCache(outcome.records)) {
    outcome.ok = true;
    return outcome;
  }
  if (!result.answered) {
    outcome.code = ErrorCode::NetworkError;
    outcome.message = result.error;
  } else {
    // Status 400 maps to InvalidParameters and a 500, for example, to OtherError; the response
    // body becomes the message in both cases.
    outcome.code = result.response.status == 400 ? ErrorCode::InvalidParameters : ErrorCode::OtherError;
    outcome.message = result.response.body;
  }
  return outcome;
}

Consents::Consents(std::shared_ptr<Session> session)
    : ServiceBase(Tag, session ? session : throw engine::ArgumentNullException("session")) {
  // An already initialised session is checked at once; otherwise the check waits for the event,
  // because the account id is compared with the stored one.
  if (GetSession()->Status() == Session::InitializationStatus::Initialized) {
    InvalidateCacheIfPlayerChanged();
  } else {
    initializedHandler_ = GetSession()->OnInitialized().Add([this] { InvalidateCacheIfPlayerChanged(); });
  }
}

Consents::~Consents() { Dispose(); }

// The handler captures this, so it must be unsubscribed before the object goes away. Resetting the
// id makes a repeated call skip the removal.
void Consents::Dispose(bool disposing) {
  if (initializedHandler_) {
    GetSession()->OnInitialized().Remove(*initializedHandler_);
    initializedHandler_.reset();
  }
  ServiceBase::Dispose(disposing);
}

void Consents::InvalidateCacheIfPlayerChanged() {
  const std::string current = GetSession()->GetAccountId().value_or("");
  engine::ordered_json registry = Registry::Load();
  const auto it = registry.find(RegistryPlayerKey);
  // Returns early only when a stored id exists and matches. With no stored id the cache is dropped
  // too, even if the current account id is empty.
  if (it != registry.end() && it->is_string() && it->get<std::string>() == current) return;
  auto& cache = Cache();
  cache.state = LocalCacheState::NotChecked;
  cache.records.clear();
  registry.erase(RegistryCacheKey);
  registry.erase(RegistryPlayerKey);
  Registry::Store(registry);
}

// The pointers are only tested for null and never dereferenced. Disposal is tested first, then
// onSuccess, then onError; a false result means the session is gone and the caller has to post the
// error itself.
bool Consents::Check(const void* onSuccess, const void* onError) const {
  ThrowIfDisposed();
  if (onSuccess == nullptr) throw engine::ArgumentNullException("onSuccess");
  if (onError == nullptr) throw engine::ArgumentNullException("onError");
  return GetSession()->IsAlive();
}

void Consents::GetConsents(const std::string& locale, ConsentsSuccessCallback onSuccess, ErrorCallback onError) {
  if (!Check(onSuccess ? &onSuccess : nullptr, onError ? &onError : nullptr)) {
    engine::Debug::Log(engine::Format("[{0}] Can't perform request - session was disposed!", Tag));
    // Posted instead of called directly, so the callback does not run inside GetConsents. The
    // lambda copies onError because the parameter is gone by then.
    MainThreadQueue::Post([onError] { onError(ErrorCode::OtherError, "Session was disposed"); });
    return;
  }
  SendAsync("GET", "1", "player/consents", locale, std::nullopt, true, std::move(onSuccess), std::move(onError))
      .Forget();
}

void Consents::UpdateAnswer(const std::string& id, const std::string& version, Answer answer,
                            ConsentsSuccessCallback onSuccess, ErrorCallback onError) {
  UpdateAnswer(id, version, answer, std::nullopt, std::move(onSuccess), std::move(onError));
}

void Consents::UpdateAnswer(const std::string& id, const std::string& version, Answer answer,
                            std::optional<std::map<std::string, std::string>> properties,
                            ConsentsSuccessCallback onSuccess, ErrorCallback onError) {
  if (!Check(onSuccess ? &onSuccess : nullptr, onError ? &onError : nullptr)) {
    engine::Debug::Log(engine::Format("[{0}] Can't perform request - session was disposed!", Tag));
    MainThreadQueue::Post([onError] { onError(ErrorCode::OtherError, "Session was disposed"); });
    return;
  }
  engine::ordered_json body = engine::ordered_json::object();
  body["id"] = id;
  body["version"] = version;
  body["answer"] = AnswerToString(answer);
  // An absent map is sent as an explicit null, while an empty map is sent as an empty object.
  if (properties) {
    engine::ordered_json object = engine::ordered_json::object();
    for (const auto& [key, value] : *properties) object[key] = value;
    body["properties"] = std::move(object);
  } else {
    body["properties"] = nullptr;
  }
  // Logged before the request goes out, so the event records the attempt and not the backend's
  // acceptance.
  AnalyticsClient::LogStatic("gdpr_api", engine::ordered_json{{"gdpr_event", "consent_answer_updated"},
                                                              {"id", id},
                                                              {"version", version},
                                                              {"answer", AnswerToString(answer)}});
  const std::string playerId = GetSession()->GetAccountId().value_or("");
  SendAsync("POST", "2", "players/" + UrlEncode(playerId) + "/consents", "", std::move(body), false,
            std::move(onSuccess), std::move(onError))
      .Forget();
}

void Consents::SetPlayerAge(int age, ConsentsSuccessCallback onSuccess, ErrorCallback onError) {
  // Sends the version of the cached age-check record, or "1.0" when none is cached. An age of 15
  // travels as the text "15".
  UpdateAnswer(AgeCheckId, GetConsentVersion(AgeCheckId), Answer::Yes,
               std::map<std::string, std::string>{{"age", std::to_string(age)}}, std::move(onSuccess),
               std::move(onError));
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings would dangle after the first suspension.
engine::Task<> Consents::SendAsync(std::string method, std::string version, std::string endpoint, std::string locale,
                                   std::optional<engine::ordered_json> body, bool withCacheFallback,
                                   ConsentsSuccessCallback onSuccess, ErrorCallback onError) {
  // This local shared pointer keeps the session alive while the request is pending, and it is used
  // again afterwards for the account id.
  std::shared_ptr<Session> session = GetSession();
  SdkRequest request;
  request.Method = std::move(method);
  request.Service = "consent";
  request.Version = std::move(version);
  request.Endpoint = std::move(endpoint);
  request.Query.emplace_back("locale", RequestLocale(locale));
  request.Body = std::move(body);
  engine::Task<engine::net::HttpResult> send = session->SendAuthenticatedAsync(std::move(request), CancellationToken());
  engine::net::HttpResult result;
  try {
    result = co_await send;
  } catch (const engine::OperationCanceledException&) {
    co_return;  // disposed meanwhile: nobody is told
  }
  // A disposed client drops the reply before ReadAnswer, so neither the cache nor the registry is
  // changed and no callback runs.
  if (IsDisposed()) co_return;
  Outcome outcome = ReadAnswer(result, withCacheFallback, session->GetAccountId().value_or(""));
  if (outcome.ok) {
    onSuccess(outcome.records);
  } else {
    onError(outcome.code, outcome.message);
  }
}

// No cache means not eligible, while a cache without an "agecheck" record means every feature is
// eligible. Otherwise the feature's own record decides: missing or No gives false, Yes gives true,
// and NotAnswered or Obsolete falls to its "default-answer" property, which must be "answer-yes".
// For example, an unanswered "agecheck-surveys" without that property gives false.
bool Consents::IsFeatureEligible(Fev fev) {
  const std::string id = FevKeyName(fev);
  const auto* cache = GetCache();
  if (!cache) return false;
  if (!cache->contains(AgeCheckId)) return true;
  const auto it = cache->find(id);
  if (it == cache->end()) return false;
  if (it->second.Answer == Answer::No) return false;
  if (it->second.Answer == Answer::Yes) return true;
  const auto fallback = it->second.Properties.find("default-answer");
  return fallback != it->second.Properties.end() && fallback->second == "answer-yes";
}

bool Consents::ShouldPromptForAgeCheck() {
  const auto* record = Cached(AgeCheckId);
  return record != nullptr && record->Answer == Answer::NotAnswered;
}

bool Consents::IsPaymentServicesActApplicable() { return Cached(PaymentServicesActId) != nullptr; }

// Tests only the state and does not trigger a registry load, so it stays false until another query
// or a reply has filled the cache.
bool Consents::IsTcfConsentReady() { return CacheState() == LocalCacheState::Loaded; }

std::optional<Consents::Consent> Consents::GetTcfConsent() {
  const auto* record = Cached(TcfId);
  return record ? std::optional<Consent>(*record) : std::nullopt;
}

Consents::Answer Consents::GetConsentAnswerFromCache(const std::string& id, Answer defaultAnswer) {
  const auto* record = Cached(id);
  return record ? record->Answer : defaultAnswer;
}

std::string Consents::GetConsentVersion(const std::string& id) {
  const auto* record = Cached(id);
  return record ? record->Version : "1.0";
}

engine::ordered_json Consents::GetAllAnswers() {
  engine::ordered_json answers = engine::ordered_json::object();
  if (const auto* cache = GetCache()) {
    for (const auto& [id, record] : *cache) answers[id] = AnswerToString(record.Answer);
  }
  return answers;
}

Consents::LocalCacheState Consents::CacheState() { return Cache().state; }

}  // namespace Pylon
