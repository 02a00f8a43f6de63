#pragma once
// The support mail: the device's mail program opened on a message to the support address of
// the remote configuration, its body naming the player's backend account, the application, its
// version and the platform, then a line the player replaces with the request.
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/config/TeskFrameworkConfigs.h"

namespace Corvane::Framework::Services {

/// Opens the mail program on a new message.
class IEmailService {
 public:
  virtual ~IEmailService() = default;
  virtual void OpenEmailClient(const std::string& emailAddress, const std::string& subject,
                               const std::string& body) = 0;
};

/// Writes the message as a mailto link and opens it with the engine's URL opener.
class EmailService : public IEmailService {
 public:
  using Interfaces = engine::di::Contracts<IEmailService>;

  void OpenEmailClient(const std::string& emailAddress, const std::string& subject, const std::string& body) override;
  /// The address with '?', '&', '#', '%' and spaces percent-encoded, so that it cannot end
  /// itself early and add header fields of its own.
  static std::string EncodeAddress(const std::string& emailAddress);
  /// "mailto:" + the encoded address + "?subject=" + the subject + "&body=" + the body, both
  /// percent-encoded (everything but the unreserved characters).
  static std::string MailtoLink(const std::string& emailAddress, const std::string& subject, const std::string& body);
};

/// The support mail as the gateway bundle's `Support`.
class ISupportProvider {
 public:
  virtual ~ISupportProvider() = default;
  virtual void OpenSupportEmail() = 0;
};

class SupportProvider : public ISupportProvider {
 public:
  using Interfaces = engine::di::Contracts<ISupportProvider>;
  using Dependencies = engine::di::DependsOn<TeskPylon::ISessionProvider, IEmailService, TeskFrameworkConfigs>;
  static constexpr const char* kSubject = "Support Request";

  SupportProvider(std::shared_ptr<TeskPylon::ISessionProvider> session, std::shared_ptr<IEmailService> email,
                  std::shared_ptr<TeskFrameworkConfigs> configs);

  void OpenSupportEmail() override;
  /// The message's body for this account (nothing when absent) on the running application.
  static std::string Body(const std::optional<std::string>& accountId);

 private:
  std::shared_ptr<TeskPylon::ISessionProvider> session_;
  std::shared_ptr<IEmailService> email_;
  std::shared_ptr<TeskFrameworkConfigs> configs_;
};

class SupportInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
