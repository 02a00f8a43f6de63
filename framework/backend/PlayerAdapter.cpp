/*
 * Passes every player call straight to the wrapped SDK player, with no checks, state or error
 * handling of its own. Results, failures and callback timing are therefore those of the SDK.
 * Callbacks are taken by value and moved on, so nothing of them stays here.
 */
#include "framework/backend/PlayerAdapter.h"

namespace Corvane::Framework::TeskPylon {

void PlayerAdapter::AddNetwork(const Pylon::NetworkCredentials& credentials, bool acquireIfUsed,
                               Pylon::Player::SuccessCallback onSuccess, Pylon::Player::FailureCallback onFailure) {
  player_->AddNetwork(credentials, acquireIfUsed, std::move(onSuccess), std::move(onFailure));
}
// Calls the SDK overload without the flag instead of passing a value, so the SDK decides what
// happens to a network already in use.
void PlayerAdapter::AddNetwork(const Pylon::NetworkCredentials& credentials, Pylon::Player::SuccessCallback onSuccess,
                               Pylon::Player::FailureCallback onFailure) {
  player_->AddNetwork(credentials, std::move(onSuccess), std::move(onFailure));
}
void PlayerAdapter::RemoveNetwork(Pylon::NetworkProvider network, Pylon::Player::SuccessCallback onSuccess,
                                  Pylon::Player::FailureCallback onFailure) {
  player_->RemoveNetwork(network, std::move(onSuccess), std::move(onFailure));
}
std::string PlayerAdapter::GetPlayerId() const { return player_->GetPlayerId(); }
std::string PlayerAdapter::GetCustomerId() const { return player_->GetCustomerId(); }
std::map<Pylon::NetworkProvider, std::string> PlayerAdapter::GetNetworks() const { return player_->GetNetworks(); }
Pylon::PlayerData PlayerAdapter::GetData() const { return player_->GetData(); }
void PlayerAdapter::SetData(const Pylon::PlayerData& data, Pylon::Player::SuccessCallback onSuccess,
                            Pylon::Player::FailureCallback onFailure) {
  player_->SetData(data, std::move(onSuccess), std::move(onFailure));
}
bool PlayerAdapter::IsMigrated() const { return player_->IsMigrated(); }
// Disposes the shared player itself, which its other holders notice too. The pointer is kept, so
// later calls still reach the disposed player.
void PlayerAdapter::Dispose() { player_->Dispose(); }

}  // namespace Corvane::Framework::TeskPylon
