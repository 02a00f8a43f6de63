/*
 * Adapts a shared SDK player to the player interface, so code written against that interface does
 * not handle the SDK object itself. The adapter holds one pointer, set at construction, and each
 * override goes through it.
 */
#pragma once
#include <memory>

#include "framework/backend/ISessionAdapter.h"

namespace Corvane::Framework::TeskPylon {

class PlayerAdapter : public IPlayerAdapter {
 public:
  // `player` must not be null: the forwarding methods dereference it without a check.
  explicit PlayerAdapter(std::shared_ptr<Pylon::Player> player) : player_(std::move(player)) {}

  void AddNetwork(const Pylon::NetworkCredentials& credentials, bool acquireIfUsed,
                  Pylon::Player::SuccessCallback onSuccess, Pylon::Player::FailureCallback onFailure) override;
  void AddNetwork(const Pylon::NetworkCredentials& credentials, Pylon::Player::SuccessCallback onSuccess,
                  Pylon::Player::FailureCallback onFailure) override;
  void RemoveNetwork(Pylon::NetworkProvider network, Pylon::Player::SuccessCallback onSuccess,
                     Pylon::Player::FailureCallback onFailure) override;
  std::string GetPlayerId() const override;
  std::string GetCustomerId() const override;
  std::map<Pylon::NetworkProvider, std::string> GetNetworks() const override;
  Pylon::PlayerData GetData() const override;
  void SetData(const Pylon::PlayerData& data, Pylon::Player::SuccessCallback onSuccess,
               Pylon::Player::FailureCallback onFailure) override;
  bool IsMigrated() const override;
  void Dispose() override;

  // For code that needs the SDK type; the reference lives only as long as this adapter, so copy
  // the pointer to keep the player.
  const std::shared_ptr<Pylon::Player>& SdkPlayer() const { return player_; }

 private:
  std::shared_ptr<Pylon::Player> player_;
};

}  // namespace Corvane::Framework::TeskPylon
