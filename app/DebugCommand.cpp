/*
 * Lets a tester read, set or run the debug options by name. One static table maps each name to
 * lambdas over three options singletons; a command is split at its first '=' and looked up there.
 * CheckDebugCommand has to accept a command before RunDebugCommand gets it, because the latter
 * uses the member and the value without testing them again. The table can be built and checked
 * against before an engine exists, since its lambdas reach the singletons only when called.
 */
#include "app/DebugCommand.h"

#include <charconv>
#include <functional>
#include <optional>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/quality/QualitySettings.h"
#include "engine/storage/Preferences.h"
#include "engine/text/NumberFormat.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/debug/TeskFrameworkDebugOptions.h"
#include "framework/privacy/IPrivacyProvider.h"
#include "template/core/debug/DebugOptionsFingerController.h"
#include "template/core/debug/DebugOptionsStandardSetup.h"
#include "template/core/game/GameState.h"
#include "template/core/save/SaveService.h"

namespace Corvane::App {
namespace {

using Framework::TeskFrameworkDebugOptions;
using GameSystem::GameState;

// Decides how a value is read and which of Member's functions are filled in.
enum class Kind { Action, Bool, Int, Number, Text, State, ReadOnly };

// An Action fills only `run`; a property fills `get`, and `set` as well unless it is ReadOnly.
// Calling an empty one would throw std::bad_function_call, so callers go by `kind`.
struct Member {
  const char* name;
  Kind kind;
  std::function<void()> run;                       // actions
  std::function<std::string()> get;                // properties
  std::function<void(const std::string&)> set;    // writable properties, from a checked value
};

// Asked for again at each use, so the table holds no pointer to an options object.
TeskFrameworkDebugOptions& Fw() { return TeskFrameworkDebugOptions::Instance(); }
DebugOptionsStandardSetup& Setup() { return DebugOptionsStandardSetup::Instance(); }
DebugOptionsFingerController& Hand() { return DebugOptionsFingerController::Instance(); }

// The states a command can set. KindName spells out the same names for its message, so the two
// change together.
constexpr GameState kStates[] = {GameState::Ready, GameState::Playing, GameState::Paused,
                                 GameState::Won,   GameState::Failed,  GameState::Skipped};

std::optional<bool> ReadBool(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}
// The whole text has to be one number in range: "5x" stops before the end, "2147483648" does not
// fit and an empty text holds no digits, so each gives none. from_chars takes no leading space or
// '+' either.
std::optional<std::int32_t> ReadInt(const std::string& text) {
  std::int32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}
// Same rule as ReadInt, with fractions and exponents: "1e3" reads as 1000. The decimal sign is a
// point whatever the locale.
std::optional<double> ReadNumber(const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}
// Matches the exact names that ToString gives, upper and lower case included.
std::optional<GameState> ReadState(const std::string& text) {
  for (GameState state : kStates) {
    if (text == GameSystem::ToString(state)) return state;
  }
  return std::nullopt;
}

std::string Bool(bool value) { return value ? "true" : "false"; }
std::string Number(double value) { return engine::DoubleToString(value); }

Member Action(const char* name, std::function<void()> run) { return {name, Kind::Action, std::move(run), {}, {}}; }
// The setter uses the reader's result without a check; that holds because Reads tests the text
// with the same reader first. The two factories below rely on the same.
Member BoolProperty(const char* name, std::function<bool()> get, std::function<void(bool)> set) {
  return {name, Kind::Bool, {}, [get] { return Bool(get()); }, [set](const std::string& v) { set(*ReadBool(v)); }};
}
Member IntProperty(const char* name, std::function<std::int32_t()> get, std::function<void(std::int32_t)> set) {
  return {name, Kind::Int, {}, [get] { return std::to_string(get()); },
          [set](const std::string& v) { set(*ReadInt(v)); }};
}
Member NumberProperty(const char* name, std::function<double()> get, std::function<void(double)> set) {
  return {name, Kind::Number, {}, [get] { return Number(get()); },
          [set](const std::string& v) { set(*ReadNumber(v)); }};
}

// The player's own request, as a privacy page would make it: the notice it brings up is answered
// like every other dialog of the run.
void RequestErasure() {
  const auto& gateway = Fw().Gateway();
  // A missing gateway and a missing provider both end in null and in the same exception, which
  // RunDebug reports as a failed action.
  const auto privacy = gateway ? gateway->Services().Privacy() : nullptr;
  if (!privacy) throw engine::InvalidOperationException("No privacy provider");
  // Not waited for: the request goes on in the frames that RunDebug plays afterwards.
  privacy->RequestErasureAsync().Forget();
}

// Built on the first call and never changed, so pointers to its entries, such as the one in
// Parsed, stay valid for the whole run. Its order is the order DebugMemberNames gives.
const std::vector<Member>& Members() {
  static const std::vector<Member> members = {
      // The framework's options.
      BoolProperty("IsRewardedSkipped", [] { return Fw().IsRewardedSkipped(); },
                   [](bool v) { Fw().SetIsRewardedSkipped(v); }),
      BoolProperty("IsInterstitialSkipped", [] { return Fw().IsInterstitialSkipped(); },
                   [](bool v) { Fw().SetIsInterstitialSkipped(v); }),
      Action("ShowBanner", [] { Fw().ShowBanner(); }),
      Action("HideBanner", [] { Fw().HideBanner(); }),
      Action("ShowInterstitial", [] { Fw().ShowInterstitial(); }),
      Action("ShowAppOpen", [] { Fw().ShowAppOpen(); }),
      Action("ShowRewarded", [] { Fw().ShowRewarded(); }),
      {"PortfolioName", Kind::Text, {}, [] { return Fw().PortfolioName(); },
       [](const std::string& v) { Fw().SetPortfolioName(v); }},
      Action("ShowPortfolio", [] { Fw().ShowPortfolio(); }),
      Action("ShowMediationDebugger", [] { Fw().ShowMediationDebugger(); }),
      Action("ShowCreativeDebugger", [] { Fw().ShowCreativeDebugger(); }),
      Action("GetPylonAccountId", [] { Fw().GetPylonAccountId(); }),
      Action("ClearSaveAllData", [] { Fw().ClearSaveAllData(); }),
      Action("ClearSaveGameData", [] { Fw().ClearSaveGameData(); }),
      Action("TestNotification", [] { Fw().TestNotification(); }),
      Action("Restart", [] { Fw().Restart(); }),
      Action("RequestErasure", [] { RequestErasure(); }),
      // The game shell's options.
      {"GameState", Kind::State, {}, [] { return std::string(GameSystem::ToString(Setup().GetGameState())); },
       [](const std::string& v) { Setup().SetGameState(*ReadState(v)); }},
      IntProperty("Level", [] { return Setup().Level(); }, [](std::int32_t v) { Setup().SetLevel(v); }),
      {"LevelID", Kind::ReadOnly, {}, [] { return Setup().LevelID(); }, {}},
      Action("LoadGameScene", [] { Setup().LoadGameScene(); }),
      Action("LoadMetaScene", [] { Setup().LoadMetaScene(); }),
      Action("StartGame", [] { Setup().StartGame(); }),
      Action("WinGame", [] { Setup().WinGame(); }),
      Action("FailGame", [] { Setup().FailGame(); }),
      Action("SkipGame", [] { Setup().SkipGame(); }),
      NumberProperty("Currency", [] { return Setup().Currency(); }, [](double v) { Setup().SetCurrency(v); }),
      NumberProperty("CurrentScore", [] { return Setup().CurrentScore(); }, [](double v) { Setup().SetCurrentScore(v); }),
      NumberProperty("BestScore", [] { return Setup().BestScore(); }, [](double v) { Setup().SetBestScore(v); }),
      BoolProperty("ForceLevelPool", [] { return Setup().ForceLevelPool(); },
                   [](bool v) { Setup().SetForceLevelPool(v); }),
      NumberProperty("TimeScale", [] { return static_cast<double>(Setup().TimeScale()); },
                     [](double v) { Setup().SetTimeScale(static_cast<float>(v)); }),
      Action("ClearPreferences", [] { Setup().ClearPreferences(); }),
      Action("DeleteSave", [] { Setup().DeleteSave(); }),
      Action("DecreaseQualityLevel", [] { Setup().DecreaseQualityLevel(); }),
      Action("IncreaseQualityLevel", [] { Setup().IncreaseQualityLevel(); }),
      Action("TEMP", [] { Setup().TEMP(); }),
      // The recording hand.
      BoolProperty("IsHandActive", [] { return Hand().IsHandActive(); }, [](bool v) { Hand().SetIsHandActive(v); }),
      BoolProperty("IsHandAlwaysActive", [] { return Hand().IsHandAlwaysActive(); },
                   [](bool v) { Hand().SetIsHandAlwaysActive(v); }),
      NumberProperty("Scale", [] { return static_cast<double>(Hand().Scale()); },
                     [](double v) { Hand().SetScale(static_cast<float>(v)); }),
      IntProperty("ImageIndex", [] { return Hand().ImageIndex(); }, [](std::int32_t v) { Hand().SetImageIndex(v); }),
      NumberProperty("HandRotation", [] { return static_cast<double>(Hand().HandRotation()); },
                     [](double v) { Hand().SetHandRotation(static_cast<float>(v)); }),
  };
  return members;
}

// `member` is null for an unknown name. An absent value means a read or an action, while an empty
// one comes from "NAME=" and counts as given.
struct Parsed {
  const Member* member = nullptr;
  std::optional<std::string> value;
};

Parsed Parse(const std::string& command) {
  Parsed parsed;
  // Only the first '=' splits: "PortfolioName=a=b" gives the value "a=b". With none, npos makes
  // substr take the whole command as the name.
  const auto equals = command.find('=');
  const std::string name = command.substr(0, equals);
  if (equals != std::string::npos) parsed.value = command.substr(equals + 1);
  for (const auto& member : Members()) {
    if (name == member.name) parsed.member = &member;
  }
  return parsed;
}

// Tells whether the member's setter can take the text. A Text takes anything, even nothing after
// the '='; actions and read-only properties take no value, so "LevelID=3" is refused here and an
// empty `set` is never called.
bool Reads(Kind kind, const std::string& value) {
  switch (kind) {
    case Kind::Bool: return ReadBool(value).has_value();
    case Kind::Int: return ReadInt(value).has_value();
    case Kind::Number: return ReadNumber(value).has_value();
    case Kind::State: return ReadState(value).has_value();
    case Kind::Text: return true;
    case Kind::Action:
    case Kind::ReadOnly: return false;
  }
  return false;
}

// Ends the sentence "debug action 'Level' takes ...".
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Bool: return "true or false";
    case Kind::Int: return "a whole number";
    case Kind::Number: return "a number";
    case Kind::State: return "Ready, Playing, Paused, Won, Failed or Skipped";
    case Kind::Text: return "a text";
    case Kind::Action:
    case Kind::ReadOnly: return "no value";
  }
  return "";
}

}  // namespace

std::vector<std::string> DebugMemberNames() {
  std::vector<std::string> names;
  for (const auto& member : Members()) {
    std::string name = member.name;
    // Marks what can be written: "Level[=VALUE]", but plain "LevelID" and "WinGame".
    if (member.kind != Kind::Action && member.kind != Kind::ReadOnly) name += "[=VALUE]";
    names.push_back(std::move(name));
  }
  return names;
}

std::string CheckDebugCommand(const std::string& command) {
  const Parsed parsed = Parse(command);
  if (!parsed.member) return "unknown debug action '" + command + "'";
  // A bare name fits every member: an action runs and a property is read.
  if (!parsed.value) return "";
  if (!Reads(parsed.member->kind, *parsed.value)) {
    return "debug action '" + std::string(parsed.member->name) + "' takes " + KindName(parsed.member->kind);
  }
  return "";
}

std::string RunDebugCommand(const std::string& command) {
  const Parsed parsed = Parse(command);
  // Not tested for null: the command must have passed CheckDebugCommand.
  const Member& member = *parsed.member;
  if (member.kind == Kind::Action) {
    member.run();
    return std::string(member.name) + " done";
  }
  if (parsed.value) member.set(*parsed.value);
  // Read back through the getter instead of repeating the given value, so the text shows what the
  // option holds after the write.
  return std::string(member.name) + " = " + member.get();
}

std::string DebugStateLine() {
  auto& setup = Setup();
  // Read straight from the preferences, with an empty text as the default, so a missing id is no
  // error and shows as "-".
  const std::string account =
      engine::Preferences::GetString(Framework::TeskPylon::PylonSessionService::AccountIdKey, "");
  return "game=" + std::string(GameSystem::ToString(setup.GetGameState())) +
         " level=" + std::to_string(setup.Level()) + " levelId=" + setup.LevelID() +
         " currency=" + Number(setup.Currency()) + " score=" + Number(setup.CurrentScore()) +
         " bestScore=" + Number(setup.BestScore()) + " forceLevelPool=" + Bool(setup.ForceLevelPool()) +
         " timeScale=" + Number(setup.TimeScale()) +
         " quality=" + std::to_string(engine::QualitySettings::GetQualityLevel()) +
         " hand=" + Bool(Hand().IsHandActive()) + " saveFile=" + Bool(SaveSystem::SaveService::HasSave()) +
         " accountId=" + (account.empty() ? "-" : account);
}

}  // namespace Corvane::App
