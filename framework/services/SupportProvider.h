#pragma once
// The support e-mail. The stand-in composes nothing yet; it is bound so the gateway bundle is whole.
#include "engine/di/Container.h"

namespace Corvane::Framework::Services {

/// Writes e-mails through the platform's mail handler.
class IEmailService {
 public:
  virtual ~IEmailService() = default;
};

class EmailService : public IEmailService {
 public:
  using Interfaces = engine::di::Contracts<IEmailService>;
};

/// The support mail as the gateway bundle's `Support`.
class ISupportProvider {
 public:
  virtual ~ISupportProvider() = default;
};

class SupportProvider : public ISupportProvider {
 public:
  using Interfaces = engine::di::Contracts<ISupportProvider>;
};

class SupportInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
