#pragma once
// The player's consent records as the privacy steps use them: the first privacy step fetches
// them (at most 30 s), and the terms, age-check and GDPR steps read one record and write one
// answer through here. Nothing here fails its caller: every error is logged.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/privacy/pylon/Consents.h"

namespace Corvane::Framework {
class ICultureInfo;
class TeskFrameworkConfigs;
namespace TeskPylon {
class ISessionProvider;
}
}  // namespace Corvane::Framework

namespace Corvane::Framework::Privacy {

class IConsentsService {
 public:
  virtual ~IConsentsService() = default;
  /// Never fails.
  virtual engine::Task<> StartAsync() = 0;
  /// Never fails; the outcome is not reported.
  virtual engine::Task<> RefreshAsync() = 0;
  virtual void Refresh(std::function<void()> onSuccess, std::function<void()> onFailed) = 0;
  virtual bool IsFeatureEligible(Pylon::Consents::Fev fev) = 0;
  /// forceFevEnabled; else, with fevEnabled, whether the cached "agecheck" record is unanswered.
  virtual bool IsAgeCheckRequired() = 0;
  /// The record of the list this service last received.
  virtual std::optional<Pylon::Consents::Consent> GetConsent(const std::string& consentId) = 0;
  /// Never fails and does not tell success from failure.
  virtual engine::Task<> UpdateAnswerAsync(const std::string& consentId, Pylon::Consents::Answer answer) = 0;
  /// Never fails.
  virtual engine::Task<> SetPlayerAgeAsync(int age) = 0;
  virtual void Dispose() = 0;
};

class ConsentExtensions {
 public:
  /// The Url of the record's first section with that id; "" when none.
  static std::string GetSectionUrl(const Pylon::Consents::Consent& consent, const std::string& sectionId);
};

class ConsentsService : public IConsentsService, public engine::di::IInjectable {
 public:
  static constexpr const char* Tag = "ConsentsService";
  static constexpr double StartTimeoutSeconds = 30.0;

  ConsentsService() = default;
  ConsentsService(std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider, std::shared_ptr<ICultureInfo> culture,
                  std::shared_ptr<TeskFrameworkConfigs> configs);
  void Inject(engine::di::Container& container) override;

  engine::Task<> StartAsync() override;
  engine::Task<> RefreshAsync() override;
  void Refresh(std::function<void()> onSuccess, std::function<void()> onFailed) override;
  bool IsFeatureEligible(Pylon::Consents::Fev fev) override;
  bool IsAgeCheckRequired() override;
  std::optional<Pylon::Consents::Consent> GetConsent(const std::string& consentId) override;
  engine::Task<> UpdateAnswerAsync(const std::string& consentId, Pylon::Consents::Answer answer) override;
  engine::Task<> SetPlayerAgeAsync(int age) override;
  void Dispose() override;

  const std::vector<Pylon::Consents::Consent>& ReceivedConsents() const { return consentsCache_; }

 private:
  std::shared_ptr<Pylon::Consents> CreateConsents();
  bool EnsureConsents();

  std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider_;
  std::shared_ptr<ICultureInfo> culture_;
  std::shared_ptr<TeskFrameworkConfigs> configs_;
  std::shared_ptr<Pylon::Consents> consents_;
  std::vector<Pylon::Consents::Consent> consentsCache_;
  // Callbacks of requests still running check it, so a service gone meanwhile is not touched.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvane::Framework::Privacy
