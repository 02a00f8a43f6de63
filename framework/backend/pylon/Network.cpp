/*
 * Translates between network values and backend names by searching one shared table, so both
 * directions agree. A network added to the enum has no name until it gets a row here.
 */
#include "framework/backend/pylon/Network.h"

#include <array>
#include <utility>

namespace Pylon {
namespace {

// The game server has no network name of its own.
constexpr std::array<std::pair<NetworkProvider, const char*>, 8> kNames{{
    {NetworkProvider::ProviderFacebook, "facebook"},
    {NetworkProvider::ProviderGameCenter, "gamecenter"},
    {NetworkProvider::ProviderDummy, "dummy"},
    {NetworkProvider::ProviderMaltraAccount, "maltraid"},
    {NetworkProvider::ProviderGoogle, "google"},
    {NetworkProvider::ProviderGooglePlayGames, "googleplaygames"},
    {NetworkProvider::ProviderSignInWithApple, "signinwithapple"},
    {NetworkProvider::ProviderSteam, "steam"},
}};

}  // namespace

// ProviderGameserver has no row, so it yields none, and callers must handle that.
std::optional<std::string> NetworkName(NetworkProvider provider) {
  for (const auto& [value, name] : kNames) {
    if (value == provider) return std::string(name);
  }
  return std::nullopt;
}

// The match is exact and case-sensitive: "google" is found, "Google" is not.
std::optional<NetworkProvider> NetworkFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (name == text) return value;
  }
  return std::nullopt;
}

}  // namespace Pylon
