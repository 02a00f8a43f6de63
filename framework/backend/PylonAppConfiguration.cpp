/*
 * Loads the remote configuration at start-up and serves its entries as JSON. PreLoadInitAsync
 * creates the SDK client, waits a limited time for FetchFromServer and turns to GetFromLocal when
 * that fails; either way it ends by raising OnConfigSet. Each load goes through Replace, which
 * swaps the dictionary, its generation and the status together. The pending completion source ties
 * the SDK callbacks to the service: while pending_ holds it an answer can land, and Dispose or
 * destruction cuts it off.
 */
#include "framework/backend/PylonAppConfiguration.h"

#include <exception>
#include <limits>

#include "engine/async/Combinators.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Format.h"
#include "framework/analytics/ConfigurationSetEvent.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/pylon/AppConfiguration.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::TeskPylon {
namespace {

// Every load gets a new value, across instances, as an identity hash would; never 0. Counted
// per engine, so one run gives the same values every time it is played.
struct LoadGenerations : engine::Facility {
  explicit LoadGenerations(engine::Engine&) {}
  std::int32_t last = 0;
};

// Wraps from 2147483647 to 1 and so skips 0, the value GetConfigsHashcode keeps for "no
// dictionary".
std::int32_t NextGeneration() {
  auto& last = engine::Engine::Current().Get<LoadGenerations>().last;
  last = last == std::numeric_limits<std::int32_t>::max() ? 1 : last + 1;
  return last;
}

// The clock counts microseconds: 2500000 gives 2.5.
double UnscaledSeconds() { return static_cast<double>(engine::Engine::Current().GetClock().unscaledTimeUs) / 1e6; }

}  // namespace

PylonAppConfiguration::~PylonAppConfiguration() {
  if (pending_) pending_->TrySetCanceled();
}

void PylonAppConfiguration::Inject(engine::di::Container& container) {
  if (container.HasBinding<ISessionProvider>()) sessionProvider_ = container.Resolve<ISessionProvider>();
  // The check on analyticsConfigSet_ keeps a second Inject from subscribing again, which would
  // report each OnConfigSet twice.
  if (container.HasBinding<Analytics::ConfigurationSetEvent>() && !analyticsConfigSet_) {
    analyticsConfigSet_ = container.Resolve<Analytics::ConfigurationSetEvent>();
    onConfigSet_ += [this] { analyticsConfigSet_->Raised.Invoke(GetConfigsHashcode()); };
  }
}

void PylonAppConfiguration::LogLine(const std::string& message) const { TeskLog::Log(Tag, message); }

// Takes a new generation even for identical content, so readers comparing hash codes notice every
// load.
void PylonAppConfiguration::Replace(std::shared_ptr<const ConfigDictionary> dictionary, AppConfigStatus status) {
  dictionary_ = std::move(dictionary);
  generation_ = NextGeneration();
  status_ = status;
}

void PylonAppConfiguration::SetConfiguration(std::optional<engine::ordered_json> entries, AppConfigStatus status) {
  if (entries) {
    Replace(std::make_shared<const ConfigDictionary>(std::move(*entries)), status);
  } else {
    // The generation can stay as it is: GetConfigsHashcode answers 0 while no dictionary is held.
    dictionary_ = nullptr;
    status_ = status;
  }
}

engine::Task<> PylonAppConfiguration::PreLoadInitAsync() {
  // A status left at Cached or Fetched by an earlier run would make GetFromLocal return at once,
  // so it is cleared first. The old dictionary stays readable until a load replaces it.
  status_ = AppConfigStatus::None;
  std::exception_ptr unexpected;
  try {
    if (!sessionProvider_ || !sessionProvider_->IsReady()) {
      LogLine("Session service is not ready, falling back to local cache");
      GetFromLocal();
      ready_ = true;
    } else {
      // Tells a failed client creation, which has already used the cache, from a created client
      // whose fetch still has to run.
      bool created = false;
      try {
        auto adapter = sessionProvider_->Get();
        client_ = std::make_shared<Pylon::AppConfiguration>(adapter->GetAdapter());
        created = true;
      } catch (...) {
        LogLine("Failed to create AppConfiguration: " + MessageOf(std::current_exception()) +
                ". Falling back to local cache");
        GetFromLocal();
        ready_ = true;
      }
      if (created) {
        const double start = UnscaledSeconds();
        // The time-out ends this wait, not the request: pending_ still holds the source, so an
        // answer after 9 seconds still replaces the dictionary and the cache.
        engine::Task<> fetch = engine::Timeout(FetchFromServer(), FetchTimeoutSeconds);
        std::exception_ptr failure;
        try {
          co_await fetch;
        } catch (...) {
          failure = std::current_exception();
        }
        if (!failure) {
          const double elapsed = UnscaledSeconds() - start;
          LogLine(engine::Format("Fetch Duration: {0}", elapsed));
        } else {
          // Rethrown just to sort it by type; the type changes only the log line, and both cases
          // read the cache.
          bool timedOut = false;
          try {
            std::rethrow_exception(failure);
          } catch (const engine::TimeoutException&) {
            timedOut = true;
          } catch (...) {
          }
          if (timedOut) {
            LogLine("Pylon AppConfiguration fetch timed out, falling back to local cache");
          } else {
            LogLine("Pylon AppConfiguration Fetch Exception: " + MessageOf(failure) + ". Falling back to local cache");
          }
          GetFromLocal();
        }
        ready_ = true;
      }
    }
  } catch (...) {
    unexpected = std::current_exception();
  }
  if (unexpected) {
    LogLine(engine::Format("Unexpected error in PreLoadInitAsync: {0}", FullTextOf(unexpected)));
    GetFromLocal();
    ready_ = true;
  }
  // Raised on success and failure alike, after ready_ is set and the dictionary is in place, so
  // subscribers can read entries at once.
  onConfigSet_.Invoke();
}

engine::Task<> PylonAppConfiguration::FetchFromServer() {
  auto source = std::make_shared<engine::CompletionSource<>>();
  // Overwriting pending_ drops the source of an earlier run, so that run's late callbacks no
  // longer find theirs.
  pending_ = source;
  engine::Task<> done = source->Task();
  std::shared_ptr<ISessionAdapter> adapter;
  try {
    adapter = sessionProvider_ ? sessionProvider_->Get() : nullptr;
  } catch (const engine::InvalidOperationException&) {
    adapter = nullptr;
  }
  if (!adapter) {
    LogLine("Session service is null, falling back to local cache");
    GetFromLocal();
    // Completes normally, since the cache has been read already; the waiting step sees no failure
    // and does not fall back a second time.
    source->TrySetResult();
    co_return;
  }
  bool hasToken = false;
  try {
    hasToken = !adapter->GetAccessTokenString().empty();
  } catch (...) {
    LogLine("Error accessing Pylon access token: " + MessageOf(std::current_exception()) +
            ". Falling back to local cache");
    GetFromLocal();
    source->TrySetResult();
    co_return;
  }
  if (!hasToken) {
    LogLine("Pylon access token is null or empty, falling back to local cache");
    GetFromLocal();
    source->TrySetResult();
    co_return;
  }
  // The callbacks hold the source, not this service: a late answer after Dispose lands nowhere.
  std::weak_ptr<engine::CompletionSource<>> weakSource = source;
  client_->FetchDetailed(
      [this, weakSource](const Pylon::AppConfiguration::ConfigurationDetails& details) {
        // Locked before `this` is used: the source is owned through the service's own member, so a
        // failed lock means the service has let go of it or is gone.
        auto held = weakSource.lock();
        if (!held) return;
        LogLine("Got Result From Server " + details.Configuration);
        engine::ordered_json parsed;
        std::string error;
        // Checked before anything is stored, so an unreadable answer leaves both the cached text
        // and the current dictionary as they were.
        if (!engine::TryParseJson(details.Configuration, parsed, &error) || !parsed.is_object()) {
          held->TrySetException(engine::FormatException("The fetched configuration is not a JSON object"));
          return;
        }
        engine::Preferences::SetString(CacheKey, details.Configuration);
        Replace(std::make_shared<const ConfigDictionary>(std::move(parsed)), AppConfigStatus::Fetched);
        std::vector<std::string> ids;
        for (const auto& rule : details.ManageRules) ids.push_back(rule.Id);
        if (OnRulesFetched) OnRulesFetched(ids);
        // Completed last, so the step resumes with the dictionary, the cache and the rule ids
        // already delivered.
        held->TrySetResult();
      },
      [weakSource](Pylon::AppConfiguration::ErrorCode, const std::string& message) {
        if (auto held = weakSource.lock()) held->TrySetException(engine::Exception(message));
      });
  // From here only pending_ holds the source, so Dispose or destruction silences the callbacks.
  source = nullptr;
  co_await done;
}

void PylonAppConfiguration::GetFromLocal() {
  // Keeps a configuration already loaded in this run from being replaced by the cached text.
  if (status_ == AppConfigStatus::Cached || status_ == AppConfigStatus::Fetched) return;
  LogLine("Getting From Local Cache.");
  const std::string text = engine::Preferences::GetString(CacheKey, "");
  if (text.empty()) {
    LogLine("No local cache data found, initializing empty dictionary");
    // An empty object rather than no dictionary: lookups then report a missing entry, and the
    // generation still changes although the status is None.
    Replace(std::make_shared<const ConfigDictionary>(ConfigDictionary::object()), AppConfigStatus::None);
    return;
  }
  engine::ordered_json parsed;
  std::string error;
  // A JSON null is let through to its own branch below. Text such as [1] parses without an error
  // message, so the message is built from the value's type: "the cache holds a JSON array, not an
  // object".
  if (!engine::TryParseJson(text, parsed, &error) || !(parsed.is_object() || parsed.is_null())) {
    if (error.empty()) error = std::string("the cache holds a JSON ") + parsed.type_name() + ", not an object";
    LogLine("Error deserializing local cache data: " + error + ", initializing empty dictionary");
    Replace(std::make_shared<const ConfigDictionary>(ConfigDictionary::object()), AppConfigStatus::None);
    return;
  }
  if (parsed.is_null()) {
    LogLine("Failed to deserialize local cache data, initializing empty dictionary");
    Replace(std::make_shared<const ConfigDictionary>(ConfigDictionary::object()), AppConfigStatus::None);
    return;
  }
  // Counted before the move, which leaves nothing to rely on in `parsed`.
  const std::size_t count = parsed.size();
  Replace(std::make_shared<const ConfigDictionary>(std::move(parsed)), AppConfigStatus::Cached);
  LogLine(engine::Format("Local Cache Data loaded with {0} entries", count));
}

void PylonAppConfiguration::Dispose() {
  ready_ = false;
  if (client_) {
    client_->Dispose();
    client_ = nullptr;
  }
  // Cancelled before it is dropped, so a step still waiting wakes up; once dropped, callbacks that
  // arrive later find no source.
  if (pending_) {
    pending_->TrySetCanceled();
    pending_ = nullptr;
  }
}

std::optional<engine::ordered_json> PylonAppConfiguration::EntryJson(const std::string& name, bool populating) {
  if (!dictionary_) {
    LogLine("Config dictionary is null when trying to get config '" + name + "'");
    return std::nullopt;
  }
  auto it = dictionary_->find(name);
  if (it == dictionary_->end()) {
    LogLine("Config '" + name + "' not found in dictionary");
    return std::nullopt;
  }
  // Only text is parsed a second time. The number 5 is returned as it is, the text "{\"a\":1}"
  // becomes an object with the member a, and the text "abc" is not JSON and gives none.
  if (!it->is_string()) return *it;
  engine::ordered_json json;
  std::string error;
  if (!engine::TryParseJson(it->get_ref<const std::string&>(), json, &error)) {
    LogLine(std::string(populating ? "Error populating object for config '" : "Error deserializing object for config '") +
            name + "': " + error);
    return std::nullopt;
  }
  return json;
}

}  // namespace Corvane::Framework::TeskPylon
