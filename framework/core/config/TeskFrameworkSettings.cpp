/*
 * Implements the settings asset's derived accessors, its validation tables and the import from the
 * keys sheet. The import parses the text into rows, then three steps each filter those rows by
 * type and data text and write the matches into their own members. Most steps share two helpers:
 * Where selects rows, and SetFromRows turns them into one iOS and one Android value. Validation
 * goes the other way: static tables describe the members, SettingsValidator checks them, and the
 * result becomes a single log entry.
 */
#include "framework/core/config/TeskFrameworkSettings.h"

#include <string_view>

#include "framework/core/config/SettingsValidator.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {
namespace {

constexpr const char* TAG = "TeskFrameworkSettings";

using Rows = std::vector<GameKeysData>;
using engine::RuntimePlatform;

// Case-sensitive, and a match anywhere in the text counts, so a type cell may hold more words than
// the one looked for.
bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A missing text stays missing, while one of white space only becomes an empty string. A text that
// is present therefore always gives a present result, which the callers that dereference at once
// rely on. For "  ab " the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 =
// 2.
std::optional<std::string> Trimmed(const std::optional<std::string>& text) {
  if (!text) return text;
  constexpr const char* kWhite = " \t\n\v\f\r";
  const auto first = text->find_first_not_of(kWhite);
  if (first == std::string::npos) return std::string();
  return text->substr(first, text->find_last_not_of(kWhite) - first + 1);
}

/// The value of the first row of that platform, in file order.
std::optional<std::string> FirstValue(const Rows& rows, RuntimePlatform platform) {
  for (const auto& row : rows) {
    if (row.Platform == platform) return row.Value;
  }
  // None means the platform has no row at all; a row with an empty value cell gives an empty
  // string instead.
  return std::nullopt;
}

template <class Pred>
Rows Where(const Rows& rows, Pred pred) {
  Rows matching;
  for (const auto& row : rows) {
    if (pred(row)) matching.push_back(row);
  }
  return matching;
}

// Writes both sides every time. With rows for iOS only, the Android side is set to none, even if
// it held a value before.
void SetFromRows(TeskPlatformSpecificString& target, const Rows& rows, bool trim) {
  auto iPhone = FirstValue(rows, RuntimePlatform::IPhonePlayer);
  auto android = FirstValue(rows, RuntimePlatform::Android);
  target.SetValue(trim ? Trimmed(iPhone) : iPhone, RuntimePlatform::IPhonePlayer);
  target.SetValue(trim ? Trimmed(android) : android, RuntimePlatform::Android);
}

/// One per-platform id per distinct data text, in order of first appearance.
std::vector<TeskPlatformSpecificString> MilestoneIds(const Rows& rows, std::string_view prefix) {
  // Parallel lists: order[g] is the data text shared by the rows in groups[g]. A sorted map would
  // lose the order of first appearance, on which the index matching in WithOldIndices depends.
  std::vector<std::string> order;
  std::vector<Rows> groups;
  for (const auto& row : rows) {
    // The type may contain the word anywhere, but the data must begin with the prefix: rfind with
    // position 0 can match only at the start.
    if (!Contains(row.Type, TeskFrameworkSettings::CsvAttributionType) || row.Data.rfind(prefix, 0) != 0) continue;
    std::size_t g = 0;
    while (g < order.size() && order[g] != row.Data) ++g;
    if (g == order.size()) {
      order.push_back(row.Data);
      groups.emplace_back();
    }
    groups[g].push_back(row);
  }
  std::vector<TeskPlatformSpecificString> ids;
  for (const auto& group : groups) {
    TeskPlatformSpecificString id;
    // Milestone ids are taken as they stand in the cell, without trimming.
    SetFromRows(id, group, false);
    ids.push_back(std::move(id));
  }
  return ids;
}

// The sheet has no index column: imported milestones keep the index of the old one at the same
// position, and new positions get 0.
template <class Event, class Index>
std::vector<Event> WithOldIndices(const std::vector<Event>& old, std::vector<TeskPlatformSpecificString> ids,
                                  Index Event::*index) {
  std::vector<Event> events;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Event e;
    e.eventId = std::move(ids[i]);
    // Old indices 1, 3, 7 with four new ids give 1, 3, 7, 0; with two new ids the third old entry
    // is dropped. The match is by position and not by event id, so moving rows in the sheet pairs
    // ids with other indices.
    if (i < old.size()) e.*index = old[i].*index;
    events.push_back(std::move(e));
  }
  return events;
}

std::vector<std::shared_ptr<const TeskValidationAttribute>> RequiredString() {
  return {std::make_shared<TeskRequiredStringAttribute>()};
}

}  // namespace

ReachLevelEvent ReachLevelEventData::GetReachLevelEvent() const {
  ReachLevelEvent e;
  e.levelIndex = levelIndex;
  e.eventId = TeskPlatformSpecificString(ios, android);
  return e;
}

std::vector<ReachLevelEvent> ReachLevelEventsData::GetReachLevelData() const {
  std::vector<ReachLevelEvent> events;
  if (!reachLevelEventData) return events;
  for (const auto& data : *reachLevelEventData) events.push_back(data.GetReachLevelEvent());
  return events;
}

const TeskTypeInfo& ProgressionAnalyticsKeys::ValidationInfo() {
  using P = ProgressionAnalyticsKeys;
  // Built once, on the first call, and kept until the program ends, so callers may hold the
  // reference.
  static const TeskTypeInfo info{"ProgressionAnalyticsKeys",
                                 {TeskMember("GameKey", &P::GameKey, true, RequiredString()),
                                  TeskMember("SecretKey", &P::SecretKey, true, RequiredString())}};
  return info;
}

const TeskTypeInfo& AdUnitDetails::ValidationInfo() {
  using A = AdUnitDetails;
  static const TeskTypeInfo info{"AdUnitDetails",
                                 {TeskMember("BannerAdUnit", &A::BannerAdUnit, true, RequiredString()),
                                  TeskMember("InterstitialAdUnit", &A::InterstitialAdUnit, true, RequiredString()),
                                  TeskMember("RewardedVideoAdUnit", &A::RewardedVideoAdUnit, true, RequiredString()),
                                  TeskMember("AppOpenAdUnit", &A::AppOpenAdUnit, true, RequiredString())}};
  return info;
}

const TeskTypeInfo& TeskFrameworkSettings::ValidationInfo() {
  using S = TeskFrameworkSettings;
  // Only members with a row here are described to the validator; the milestones, the ad units and
  // the build-wrapper version have none. In these rows the flag after the pointer is true for
  // public members and false for private ones.
  static const TeskTypeInfo info{
      "TeskFrameworkSettings",
      {TeskMember("ProjectId", &S::ProjectId, true, RequiredString()),
       TeskMember("AppleStoreId", &S::AppleStoreId, true, RequiredString(), /*iOS=*/true),
       TeskMember("AdNetworkApplicationIdentifier", &S::AdNetworkApplicationIdentifier, true, RequiredString()),
       TeskMember("environmentInfo", &S::environmentInfo, false,
                  {std::make_shared<TeskRequiredEnvironmentAttribute>()}),
       TeskMember("ProgressionAnalyticsKeys", &S::ProgressionAnalyticsKeys, true,
                  {std::make_shared<TeskRequiredAttribute>()}),
       TeskMember("mediationSdkKey", &S::mediationSdkKey, false, RequiredString()),
       TeskMember("bidderAppId", &S::bidderAppId, false, RequiredString())}};
  return info;
}

const std::vector<ConfigInfoCacheWrapper>& TeskFrameworkSettings::ConfigFields() {
  // The function returns a reference, so the empty list needs static storage. While it is empty,
  // both functions of TeskFrameworkSettingsExtensions return empty maps.
  static const std::vector<ConfigInfoCacheWrapper> none;
  return none;
}

// The dereference has a value because Trimmed returns none only for a missing text, and this
// member is a plain string.
std::string TeskFrameworkSettings::GradleVersion() const { return *Trimmed(gradleVersion); }

std::optional<std::string> TeskFrameworkSettings::Environment() const {
  if (!environmentInfo) return std::nullopt;
  // A record with an empty name gives an empty string here, not none; NoEnvironmentSelected treats
  // both cases as unselected.
  return environmentInfo->Environment;
}

std::optional<std::string> TeskFrameworkSettings::ClientId() const {
  if (!environmentInfo) return std::nullopt;
  return environmentInfo->AppId;
}

std::optional<std::string> TeskFrameworkSettings::ClientSecret() const {
  if (!environmentInfo) return std::nullopt;
  return environmentInfo->ClientSecret;
}

bool TeskFrameworkSettings::NoEnvironmentSelected() const {
  return !environmentInfo || environmentInfo->Environment.empty();
}

// No record or an empty name gives false, "dev" gives false, and another name gives true. The
// comparison is case-sensitive, so "Dev" counts as another name.
bool TeskFrameworkSettings::NoDevEnvironmentSelected() const {
  // An empty environment name counts as none selected.
  return !NoEnvironmentSelected() && environmentInfo->Environment != "dev";
}

bool TeskFrameworkSettings::Validate() const {
  const ValidationResult result = SettingsValidator::Validate(*this);
  if (result.IsValid()) {
    TeskLog::Log(TAG, name + " is valid for use.");
    return true;
  }
  // All problems go into one message: a "--" line for each key, followed by a "----" line for each
  // of its messages.
  std::string text = name + " is invalid! Please check\n";
  for (const auto& [key, messages] : result.Errors()) {
    text += "--" + key + "\n";
    for (const auto& message : messages) text += "----" + message + "\n";
  }
  TeskLog::LogError(TAG, text);
  return false;
}

void TeskFrameworkSettings::ParseFromCsv(const std::optional<std::string>& csv) {
  TeskCsvParser parser;
  const Rows rows = parser.Parse(csv);
  // Returning before the steps leaves the settings untouched. Without this, an empty result would
  // clear the ad network id and both milestone lists.
  if (rows.empty()) {
    TeskLog::LogError(TAG, "Csv parse result is empty!");
    return;
  }
  TeskLog::Log(TAG, "Csv parse is successful!");
  ParseAdNetworkId(rows);
  ParseAnalytics(rows);
  ParseMediationKeys(rows);
}

void TeskFrameworkSettings::SetReachLevelEvents(const ReachLevelEventsData* data) {
  // A list that is present but empty passes this check and clears the milestones.
  if (!data || !data->reachLevelEventData) return;
  ReachLevelEvents = data->GetReachLevelData();
}

void TeskFrameworkSettings::ParseAdNetworkId(const Rows& rows) {
  // Runs without matching rows too, and then clears both sides.
  SetFromRows(AdNetworkApplicationIdentifier,
              Where(rows, [](const GameKeysData& r) { return Contains(r.Type, CsvAdNetworkType); }), false);
}

void TeskFrameworkSettings::ParseAnalytics(const Rows& rows) {
  auto keyRows = [&](std::string_view data) {
    return Where(rows, [data](const GameKeysData& r) {
      return Contains(r.Type, CsvProgressionAnalyticsType) && Contains(r.Data, data);
    });
  };
  // Without a matching row the stored key is kept. One matching row is enough to rewrite both
  // platform sides.
  if (auto gameKeys = keyRows("Game Key"); !gameKeys.empty()) {
    SetFromRows(ProgressionAnalyticsKeys.GameKey, gameKeys, true);
  }
  if (auto secretKeys = keyRows("Secret Key"); !secretKeys.empty()) {
    SetFromRows(ProgressionAnalyticsKeys.SecretKey, secretKeys, true);
  }
  // Unlike the keys above, the milestone lists are always replaced, so a sheet without matching
  // rows empties them. The old list is read in full before the assignment, which is why it can be
  // both source and target.
  ReachDayEvents = WithOldIndices(ReachDayEvents, MilestoneIds(rows, "appopen_"), &ReachDayEvent::dayIndex);
  ReachLevelEvents = WithOldIndices(ReachLevelEvents, MilestoneIds(rows, "teskevent_"), &ReachLevelEvent::levelIndex);
}

void TeskFrameworkSettings::ParseMediationKeys(const Rows& rows) {
  for (const auto& row : rows) {
    if (Contains(row.Type, CsvMediationMakerType) && Contains(row.Data, "SDK Key")) {
      // The key is a single string, so the first matching row wins whatever its platform.
      mediationSdkKey = *Trimmed(row.Value);
      break;
    }
  }
  // Each word selects the rows for one ad unit, and the words are tested independently, so a row
  // whose data holds two of them counts for both. The import fills the mediation units only; the
  // bidder's units are not touched.
  const std::pair<std::string_view, TeskPlatformSpecificString AdUnitDetails::*> formats[] = {
      {"Banner", &AdUnitDetails::BannerAdUnit},
      {"Interstitial", &AdUnitDetails::InterstitialAdUnit},
      {"Rewarded", &AdUnitDetails::RewardedVideoAdUnit},
      {"AppOpen", &AdUnitDetails::AppOpenAdUnit}};
  for (const auto& [word, unit] : formats) {
    // The explicit copy is needed because a structured binding cannot be captured by plain name
    // before C++20.
    auto unitRows = Where(rows, [word = word](const GameKeysData& r) {
      return Contains(r.Type, CsvMediationProductType) && Contains(r.Data, word);
    });
    if (!unitRows.empty()) SetFromRows(mediationAdUnits.*unit, unitRows, true);
  }
}

std::map<std::string, engine::ordered_json> TeskFrameworkSettingsExtensions::GetConfigValues(
    const TeskFrameworkSettings& settings) {
  std::map<std::string, engine::ordered_json> values;
  for (const auto& [id, fields] : GetConfigDictionary()) {
    // The list has at least one element, since GetConfigDictionary creates an entry only to append
    // to it.
    const ConfigInfoCacheWrapper& first = fields.front();
    engine::ordered_json value = first.FieldInfo(settings);
    // For a field marked as JSON the value becomes a string holding its serialised text: the
    // object {"a":1} turns into a string of those seven characters.
    values[id] = first.TeskConfigAttribute.IsJson ? engine::ordered_json(value.dump()) : value;
  }
  return values;
}

std::map<std::string, std::vector<ConfigInfoCacheWrapper>> TeskFrameworkSettingsExtensions::GetConfigDictionary(bool) {
  std::map<std::string, std::vector<ConfigInfoCacheWrapper>> dictionary;
  for (const auto& field : TeskFrameworkSettings::ConfigFields()) {
    // Indexing creates the list when an id first appears. Ids come out sorted, and fields sharing
    // an id keep their field order, which decides the one GetConfigValues reads.
    dictionary[field.TeskConfigAttribute.Id].push_back(field);
  }
  return dictionary;
}

}  // namespace Corvane::Framework
