/*
 * Turns link texts into parsed data and passes them to the game and to analytics. The launch link
 * and links arriving later go through the same handler, so both are parsed, stored, acted on and
 * tracked in the same order. A link that fails to parse stops at the log and leaves the stored
 * state alone. The loading step must run before arriving links are heard.
 */
#include "framework/services/DeepLinkService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/DeepLinks.h"
#include "engine/net/Uri.h"
#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::Services {
namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  // The parameters are unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 can be in a plain char. Passing both end iterators makes texts of different
  // length unequal without reading past the shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

std::optional<std::string> DeepLinkData::FindParam(const std::string& name) const {
  for (const auto& [key, value] : params_) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// Replacing happens in place, so the parameter keeps its position. With a=1 stored, adding a=2
// leaves 1 by default and gives 2 with overrideExisting.
void DeepLinkData::AddParam(const std::string& name, const std::optional<std::string>& value, bool overrideExisting) {
  if (!value) return;
  for (auto& entry : params_) {
    if (entry.first != name) continue;
    if (overrideExisting) entry.second = *value;
    return;
  }
  params_.emplace_back(name, *value);
}

std::string DeepLinkData::ToString() const {
  std::string text = "Deeplink Data : " + uri_;
  for (const auto& [name, value] : params_) text += "\n  ***** " + name + " : " + value;
  return text;
}

// The action starts as a callable that does nothing, so DeepLinkAction() can be invoked before
// anyone sets one.
DeepLinkService::DeepLinkService(std::shared_ptr<IDebugAdapter> debugAdapter,
                                 std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics)
    : debugAdapter_(std::move(debugAdapter)), analytics_(std::move(analytics)), action_([](const DeepLinkData&) {}) {}

engine::Task<> DeepLinkService::LoadInitAsync() {
  StandInCallLog::Record(ClassName, "LoadInitAsync()");
  // A restart runs the step again on this instance: one subscription still hears each link once.
  if (!activation_.Connected()) {
    activation_ = engine::Connect(engine::DeepLinks::Activated(), [this](const std::string& url) { OnDeepLinkActivated(url); });
  }
  const std::string launchLink = engine::DeepLinks::LaunchLink();
  if (launchLink.empty()) {
    activeUrl_ = kNoLink;
  } else {
    OnDeepLinkActivated(launchLink);
  }
  DebugLog("Initialize");
  isReady_ = true;
  co_return;
}

void DeepLinkService::OnDeepLinkActivated(const std::string& url) {
  auto data = TryParseUrl(url);
  if (!data) {
    DebugLog("Fail: " + url);
    return;
  }
  // Stored before the action runs, so an action that asks the provider for the active link already
  // gets this one.
  activeData_ = *data;
  activeUrl_ = data->Uri();
  // SetDeepLinkAction accepts an empty function, and calling one would throw
  // std::bad_function_call.
  if (action_) action_(*activeData_);
  // Analytics gets the link as it arrived, while activeUrl_ holds the normalised text.
  analytics_->TrackEvent(kEventName, {{kUrlParameter, url}});
  DebugLog("Success: " + url);
}

std::optional<DeepLinkData> DeepLinkService::TryParseUrl(const std::string& url) {
  const auto parsed = engine::net::ParseAbsoluteUri(url);
  if (!parsed) {
    DebugLog("Failed to parse url: " + url);
    return std::nullopt;
  }
  DeepLinkData data(parsed->text);
  // ParseQuery has already removed repeated names, so each call here appends.
  for (const auto& [name, value] : ParseQuery(parsed->query)) data.AddParam(name, value);
  DebugLog(data.ToString());
  return data;
}

std::vector<DeepLinkData::Param> DeepLinkService::ParseQuery(const std::string& query) {
  std::vector<DeepLinkData::Param> pairs;
  // A query that is empty or all '?' gives npos, which the minimum turns into the size; the loop
  // then sees one empty piece and ends.
  const std::size_t start = std::min(query.find_first_not_of('?'), query.size());
  std::size_t at = start;
  // For "?a=1&A=2" (size 8) the start is 1. The first '&' is at 4, giving "a=1", and the scan goes
  // on at 5. The next piece is "A=2", dropped because a is already there, and the position becomes
  // 9, which ends the loop.
  while (at <= query.size()) {
    const std::size_t amp = std::min(query.find('&', at), query.size());
    const std::string piece = query.substr(at, amp - at);
    at = amp + 1;
    const std::size_t eq = piece.find('=');
    // "c" and "d=e=f" are dropped here, while "a=" passes with an empty value and "=5" with an
    // empty name.
    if (piece.empty() || eq == std::string::npos || piece.find('=', eq + 1) != std::string::npos) continue;
    const std::string name = piece.substr(0, eq);
    const bool seen = std::any_of(pairs.begin(), pairs.end(),
                                  [&name](const DeepLinkData::Param& p) { return EqualIgnoringCase(p.first, name); });
    if (!seen) pairs.emplace_back(name, engine::net::PercentDecode(piece.substr(eq + 1)));
  }
  return pairs;
}

void DeepLinkService::DebugLog(const std::string& message) { debugAdapter_->Log(TAG, message); }

void DeepLinkInstaller::InstallBindings(engine::di::Container& container) {
  // One instance has to serve both interfaces, as the loading step fills the state that the
  // provider's getters return.
  container.BindInterfacesTo<DeepLinkService>().AsSingle();
}

}  // namespace Corvane::Framework::Services
