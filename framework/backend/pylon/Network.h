#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pylon {

enum class NetworkProvider : std::int32_t {
  ProviderFacebook = 0,
  ProviderGameCenter = 1,
  ProviderDummy = 2,
  ProviderMaltraAccount = 3,
  ProviderGoogle = 4,
  ProviderGooglePlayGames = 5,
  ProviderGameserver = 6,
  ProviderSignInWithApple = 7,
  ProviderSteam = 8,
};

/// The name the backend knows the network by; none for a network it does not know.
std::optional<std::string> NetworkName(NetworkProvider provider);
std::optional<NetworkProvider> NetworkFromName(std::string_view name);

struct NetworkCredentials {
  NetworkProvider Network = NetworkProvider::ProviderDummy;
  std::string Credentials;
};

/// The id kinds a player search understands.
enum class PlayerSearchType : std::int32_t { Id = 0, FacebookId = 1, GameCenterId = 2, DummyId = 3 };

}  // namespace Pylon
