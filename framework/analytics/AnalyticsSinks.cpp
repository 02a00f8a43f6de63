/*
 * Feeds three sinks: progression analytics, named events and crash reports. Their flags sit in the
 * one AnalyticsSinkState, and calls that get past them end up as entries handed to
 * AnalyticsSdks::Record. Only the progression sink keeps a queue: Enqueue holds events until Init
 * has run, Init drains them through Track, and from then on Enqueue calls Track at once. The other
 * two sinks drop what arrives before they are initialised. PrepareProgressionAnalytics has to run
 * before Init, which reads the game key and build number it stores.
 */
#include "framework/analytics/AnalyticsSinks.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/analytics/AnalyticsSdks.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Analytics {
namespace {

constexpr std::string_view RemoveString = "up.";
constexpr char IllegalChar = '.';

// Searches from the start after each erase, because a removal can join its neighbours into a new
// match: "uup.p.x" becomes "up.x" and then "x". The result therefore holds no "up." at all.
std::string WithoutRemoveString(std::string text) {
  for (auto at = text.find(RemoveString); at != std::string::npos; at = text.find(RemoveString)) {
    text.erase(at, RemoveString.size());
  }
  return text;
}

// Values are tested in their text form, so this sees the same text that CleanDesignFields would
// later clean.
bool HoldsRemoveString(const AnalyticsParameters& fields) {
  for (const auto& [name, value] : fields) {
    if (name.find(RemoveString) != std::string::npos) return true;
    if (value.ToString().find(RemoveString) != std::string::npos) return true;
  }
  return false;
}

void Send(std::string call, std::string name, AnalyticsParameters fields = {}, std::optional<double> value = {}) {
  AnalyticsSdks::Current().Record({"progression", std::move(call), std::move(name), std::move(fields), value});
}

// Builds a short text for the log only; score, event value, mediation type and the custom fields
// of progress and ad events are left out. Visitor needs one overload per alternative of
// QueuedEvent, or std::visit does not compile.
std::string Describe(const ProgressionAnalyticsWrapper::QueuedEvent& event) {
  struct Visitor {
    std::string operator()(const ProgressionAnalyticsWrapper::ProgressEvent& e) const {
      return fmt::format("{{\"status\":\"{}\",\"progress\":{}}}", ToString(e.status), ToJsonText(e.progress));
    }
    std::string operator()(const ProgressionAnalyticsWrapper::DesignEvent& e) const {
      return fmt::format("{{\"eventName\":{},\"fields\":{}}}", ToJsonText(e.eventName),
                         ToJsonText(e.customFields.value_or(AnalyticsParameters{})));
    }
    std::string operator()(const ProgressionAnalyticsWrapper::AdEvent& e) const {
      return fmt::format("{{\"adAction\":{},\"adType\":{},\"placement\":{}}}", static_cast<int>(e.adAction),
                         static_cast<int>(e.adType), ToJsonText(e.placement));
    }
  };
  return std::visit(Visitor{}, event);
}

}  // namespace

std::string_view ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined: return "Undefined";
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a number outside the enum, for instance after a cast; the caller then gets an
  // empty text.
  return {};
}

AnalyticsSinkState& AnalyticsSinkState::Current() { return engine::Engine::Current().Get<AnalyticsSinkState>(); }

// --- progression sink ------------------------------------------------------------------------

void ProgressionAnalyticsWrapper::PrepareProgressionAnalytics(const std::string& gameKey, const std::string& secretKey,
                                                              const std::string& buildNumber) {
  TeskLog::Log(Tag, "Preparing progression analytics");
  // Cuts blanks and line ends from both sides; a text of nothing else becomes empty instead of
  // passing npos to substr.
  auto trim = [](const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  };
  auto& settings = AnalyticsSdks::Current().progressionSettings;
  settings.GameKey = trim(gameKey);
  settings.SecretKey = trim(secretKey);
  settings.BuildNumber = buildNumber;
  // Submission stays off until SetConsent(true) switches it on. Running this step after consent
  // was given turns the three switches off again.
  settings.FpsAverageSubmission = settings.FpsCriticalSubmission = settings.ErrorSubmission = false;
}

// Returns whether the SDK is initialised, not whether consent holds: after a successful start,
// Init(false) disables tracking and still returns true.
bool ProgressionAnalyticsWrapper::Init(bool consent, bool isAdvertiserTrackingEnabled) {
  auto& state = AnalyticsSinkState::Current();
  state.progressionConsent = consent;
  state.progressionAdvertiserTracking = isAdvertiserTrackingEnabled;
  // Has to come before the check below, since it sets progressionEnabled from the consent and
  // empties the queue on a refusal.
  SetConsent(consent);
  if (!state.progressionEnabled || state.progressionInitialized) return state.progressionInitialized;
  auto& sdk = AnalyticsSdks::Current();
  sdk.progressionRevenueHooked = true;
  ++sdk.progressionInitCount;
  Send("initialize", sdk.progressionSettings.GameKey, {{"build", sdk.progressionSettings.BuildNumber}});
  TeskLog::Log(Tag, fmt::format("Sending {} queued events", state.queuedEvents.size()));
  // Calls Track directly because progressionInitialized is still false here: Enqueue would put
  // each event back and the loop would not end. The event is moved into a local first, as
  // pop_front destroys the queue's element.
  while (!state.queuedEvents.empty()) {
    const QueuedEvent next = std::move(state.queuedEvents.front());
    state.queuedEvents.pop_front();
    Track(next);
  }
  // Set only after the drain, so an event enqueued while the loop runs joins the back of the queue
  // and keeps its place in the order.
  state.progressionInitialized = true;
  return true;
}

// Leaves progressionInitialized alone, so consent that is withdrawn and given again after Init
// resumes direct sending without a second start.
void ProgressionAnalyticsWrapper::SetConsent(bool consent) {
  auto& state = AnalyticsSinkState::Current();
  state.progressionConsent = consent;
  state.progressionEnabled = consent;
  // Events waiting at a refusal are lost for good; a later consent starts with an empty queue.
  if (!consent) state.queuedEvents.clear();
  auto& settings = AnalyticsSdks::Current().progressionSettings;
  settings.FpsAverageSubmission = settings.FpsCriticalSubmission = settings.ErrorSubmission = consent;
  TeskLog::Log(Tag, fmt::format("{0} Consent:{1}!", consent ? "Enabling progression analytics" :
                                                             "Disabling progression analytics",
                                consent));
}

// Folds start and end names into the SDK's statuses: "Quit" counts as Fail and "Skip" as Complete.
// No type, "First", "Retry", "Continue" and unknown names all give Start. The comparison is
// case-sensitive.
ProgressionStatus ProgressionAnalyticsWrapper::StatusOf(const std::optional<std::string>& progressionType) {
  if (!progressionType) return ProgressionStatus::Start;
  if (*progressionType == "Fail" || *progressionType == "Quit") return ProgressionStatus::Fail;
  if (*progressionType == "Success" || *progressionType == "Skip") return ProgressionStatus::Complete;
  return ProgressionStatus::Start;
}

// Single entry for the three Track...Event methods. progressionEnabled starts out true, so events
// raised before any consent call are queued, not dropped.
void ProgressionAnalyticsWrapper::Enqueue(QueuedEvent event) {
  auto& state = AnalyticsSinkState::Current();
  if (!state.progressionEnabled) return;
  if (state.progressionInitialized) {
    TeskLog::Log(Tag, "Sending event " + Describe(event));
    Track(event);
  } else {
    // The text is built before the move on the next line, which leaves the event's strings
    // unspecified.
    TeskLog::Log(Tag, "Queueing event " + Describe(event));
    state.queuedEvents.push_back(std::move(event));
  }
}

void ProgressionAnalyticsWrapper::TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                                                   const std::optional<AnalyticsParameters>& extraParams) {
  Enqueue(DesignEvent{eventName, eventValue, extraParams});
}

void ProgressionAnalyticsWrapper::TrackProgressEvent(const ProgressionEvent& progressionEvent,
                                                     const std::string& progress, std::optional<std::int32_t> score,
                                                     const std::optional<AnalyticsParameters>& extraParams) {
  Enqueue(ProgressEvent{StatusOf(progressionEvent.ProgressionType), progress, score, extraParams});
}

void ProgressionAnalyticsWrapper::TrackAdEvent(Common::AdAction adAction, Common::AdType adType,
                                               const std::string& mediationType, const std::string& placement,
                                               const std::optional<AnalyticsParameters>& customFields) {
  Enqueue(AdEvent{adAction, adType, mediationType, placement, customFields});
}

std::optional<std::vector<std::string>> ProgressionAnalyticsWrapper::ProgressParts(const std::string& progress) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  // The step expression runs after the body and so searches from the updated position. "a|b" gives
  // "a" and "b"; "a|" gives "a" and an empty part; an empty text gives one empty part.
  for (auto bar = progress.find('|'); bar != std::string::npos; bar = progress.find('|', from)) {
    parts.push_back(progress.substr(from, bar - from));
    from = bar + 1;
  }
  parts.push_back(progress.substr(from));
  for (auto& part : parts) {
    // The limit counts bytes, as std::string::size does.
    if (part.size() > MaxProgressionKeyCharLength) {
      TeskLog::LogWarning(Tag, fmt::format("Progression Key Length is {0}! Limit is {1}", part.size(),
                                           MaxProgressionKeyCharLength));
      part.resize(MaxProgressionKeyCharLength);
    }
  }
  // Checked after the cutting, so a four-part text may log length warnings first and is then
  // refused as a whole.
  if (parts.size() > 3) {
    TeskLog::LogWarning(Tag,
                        fmt::format("Progressions Length: {0}! Progressions Length must be 1 or 2 or 3", parts.size()));
    return std::nullopt;
  }
  return parts;
}

AnalyticsParameters ProgressionAnalyticsWrapper::CleanDesignFields(const AnalyticsParameters& fields) {
  // Without any "up." the fields pass unchanged, names such as "a.b" included. Once a single name
  // or value holds it, the stricter rules below apply to all fields: "up.level" becomes "level",
  // while "a.b" or a value "1.5" is dropped for its dot. Kept values turn into text.
  if (!HoldsRemoveString(fields)) return fields;
  AnalyticsParameters cleaned;
  for (const auto& [name, value] : fields) {
    std::string cleanName = WithoutRemoveString(name);
    if (cleanName.find(IllegalChar) != std::string::npos) continue;
    std::string cleanValue = WithoutRemoveString(value.ToString());
    if (cleanValue.find(IllegalChar) != std::string::npos) continue;
    // "up.level" and "level" both end as "level". Rather than lose one of them, the whole cleaning
    // is given up and the original fields go out, "up." included.
    if (cleaned.Has(cleanName)) {
      TeskLog::Log(Tag, "Could not clean the fields: " + cleanName + " appears twice");
      return fields;
    }
    cleaned.Set(std::move(cleanName), std::move(cleanValue));
  }
  return cleaned;
}

void ProgressionAnalyticsWrapper::Track(const QueuedEvent& event) {
  if (const auto* progress = std::get_if<ProgressEvent>(&event)) {
    const auto parts = ProgressParts(progress->progress);
    // More than three parts: the event is dropped, with only the warning from ProgressParts.
    if (!parts) return;
    AnalyticsParameters fields;
    // Numbers the parts from one with two digits: "progression01" to "progression03".
    for (std::size_t i = 0; i < parts->size(); ++i) fields.Set(fmt::format("progression{:02}", i + 1), (*parts)[i]);
    if (progress->score) fields.Set("score", *progress->score);
    // Custom fields are written last, so one named "score" or "progression01" takes the place of
    // the built-in field.
    if (progress->customFields) {
      for (const auto& [name, value] : *progress->customFields) fields.Set(name, value);
    }
    Send("progression_event", std::string(ToString(progress->status)), std::move(fields));
  } else if (const auto* design = std::get_if<DesignEvent>(&event)) {
    AnalyticsParameters fields = design->customFields ? CleanDesignFields(*design->customFields) : AnalyticsParameters{};
    // Stays empty when the event has no value, which keeps "no value" apart from 0.
    std::optional<double> value;
    if (design->eventValue) value = *design->eventValue;
    Send("design_event", design->eventName, std::move(fields), value);
  } else if (const auto* ad = std::get_if<AdEvent>(&event)) {
    // Codes outside 1 to 6 are sent as 0. All AdAction values fit, but AdType::Portfolio (7) and
    // AdType::AppOpen (8) go out as 0, the same as Undefined.
    auto known = [](std::int32_t code) { return code >= 1 && code <= 6 ? code : 0; };
    AnalyticsParameters fields{{"ad_action", known(static_cast<std::int32_t>(ad->adAction))},
                               {"ad_type", known(static_cast<std::int32_t>(ad->adType))},
                               {"mediation_type", ad->mediationType},
                               {"placement", ad->placement}};
    if (ad->customFields) {
      for (const auto& [name, value] : *ad->customFields) fields.Set(name, value);
    }
    Send("ad_event", ad->placement, std::move(fields));
  }
}

bool ProgressionAnalyticsWrapper::IsInitialized() { return AnalyticsSinkState::Current().progressionInitialized; }
bool ProgressionAnalyticsWrapper::IsEnabled() { return AnalyticsSinkState::Current().progressionEnabled; }
std::size_t ProgressionAnalyticsWrapper::QueuedCount() { return AnalyticsSinkState::Current().queuedEvents.size(); }

// --- event sink ------------------------------------------------------------------------------

bool EventAnalyticsWrapper::IsInitialized() { return AnalyticsSinkState::Current().eventsInitialized; }
void EventAnalyticsWrapper::SetInitialized(bool initialized) {
  AnalyticsSinkState::Current().eventsInitialized = initialized;
}

void EventAnalyticsWrapper::LogAppEvent(const std::string& key, const AnalyticsParameters& parameters) {
  if (!IsInitialized()) return;
  // The exceptions thrown below serve as an early exit: one bad parameter drops the whole event
  // with a warning, and the caller sees no error. Record comes after the loop, so no half-built
  // event is sent.
  try {
    AnalyticsParameters sent;
    for (const auto& [name, value] : parameters) {
      if (value.IsAbsent()) throw std::invalid_argument("the value of " + name + " is absent");
      std::string cutName = name;
      if (cutName.size() > KeyMaxCharLength) {
        TeskLog::LogWarning(Tag, fmt::format("Key Length: {0}! Limit is {1}", cutName.size(), KeyMaxCharLength));
        cutName.resize(KeyMaxCharLength);
      }
      std::string text = value.ToString();
      if (text.size() > ValueMaxCharLength) {
        TeskLog::LogWarning(Tag, fmt::format("Value Length: {0}! Limit is {1}", text.size(), ValueMaxCharLength));
        text.resize(ValueMaxCharLength);
      }
      // Tested after the cut, because two long names that differ only past character 40 become
      // equal here.
      if (sent.Has(cutName)) throw std::invalid_argument("two parameters are named " + cutName);
      sent.Set(std::move(cutName), std::move(text));
    }
    // Taken before sent is moved into the record, so that the log line can still show the
    // parameters.
    const std::string logMap = ToJsonText(sent);
    AnalyticsSdks::Current().Record({"events", "event", key, std::move(sent), {}});
    TeskLog::Log(Tag, "LogEvent Key: " + key + ", Params: " + logMap);
  } catch (const std::exception& error) {
    TeskLog::LogWarning(Tag, error.what());
  }
}

void EventAnalyticsWrapper::LogAppEvent(const std::string& key) {
  if (!IsInitialized()) return;
  AnalyticsSdks::Current().Record({"events", "event", key, {}, {}});
  TeskLog::Log(Tag, "LogEvent Key: " + key);
}

void EventAnalyticsWrapper::SetSceneView(const std::string& scene) {
  if (!IsInitialized()) return;
  AnalyticsSdks::Current().Record({"events", "event", "screen_view", {{"screen_name", scene}}, {}});
  TeskLog::Log(Tag, "LogEvent Key: screen_view, Params: screen_name:" + scene);
}

// Recorded as "user_property" rather than "event", and without the length limits that LogAppEvent
// applies.
void EventAnalyticsWrapper::SetUserProperty(const std::string& name, const std::string& value) {
  if (!IsInitialized()) return;
  AnalyticsSdks::Current().Record({"events", "user_property", name, {{"value", value}}, {}});
  TeskLog::Log(Tag, "SetUserProperty Key: " + name + ", Property: " + value);
}

// With no value to store, the property name goes out as an event without parameters.
void EventAnalyticsWrapper::SetUserProperty(const std::string& property) { LogAppEvent(property); }

// A consent passed before SetInitialized(true) is not stored anywhere, so the sink has to be
// opened first and the consent given after it.
void EventAnalyticsWrapper::SetConsent(bool consent) {
  if (!IsInitialized()) return;
  AnalyticsSdks::Current().eventCollectionEnabled = consent;
  TeskLog::Log(Tag, fmt::format("SetAnalyticsCollectionEnabled - {0} Consent:{1}!",
                                consent ? "Enabling collection" : "Disabling collection", consent));
}

// --- crash sink ------------------------------------------------------------------------------

bool CrashReportWrapper::IsInitialized() { return AnalyticsSinkState::Current().crashInitialized; }

// Repeated calls change nothing. While crashEnabled is false the sink stays closed, and the other
// crash calls keep returning early.
void CrashReportWrapper::Init() {
  auto& state = AnalyticsSinkState::Current();
  if (!state.crashEnabled || state.crashInitialized) return;
  AnalyticsSdks::Current().crashCollectionEnabled = true;
  state.crashInitialized = true;
}

// The advertising identifier is not read on this platform, so there is no crash user id to set.
void CrashReportWrapper::InitKeys(bool) {}

void CrashReportWrapper::SetCustomKey(const std::string& key, const std::string& value) {
  if (!IsInitialized()) return;
  auto& sdk = AnalyticsSdks::Current();
  // The value is kept in crashKeys under its key and also recorded as an entry of its own.
  sdk.crashKeys.Set(key, value);
  sdk.Record({"crash", "custom_key", key, {{"value", value}}, {}});
}

void CrashReportWrapper::Log(const std::string& message) {
  if (!IsInitialized()) return;
  AnalyticsSdks::Current().Record({"crash", "log", message, {}, {}});
}

void CrashReportWrapper::LogException(const std::string& exception) {
  if (!IsInitialized()) return;
  AnalyticsSdks::Current().Record({"crash", "exception", exception, {}, {}});
}

}  // namespace Corvane::Framework::Analytics
