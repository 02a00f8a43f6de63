#pragma once
// The culture name as injected services read it, captured once.
#include <string>

#include "engine/di/Container.h"

namespace Corvane::Framework {

class ICultureInfo {
 public:
  virtual ~ICultureInfo() = default;
  /// A language-region name such as "en-US", or "" for the invariant culture.
  virtual const std::string& Name() const = 0;
};

class CultureInfoAdapter : public ICultureInfo {
 public:
  using Interfaces = engine::di::Contracts<ICultureInfo>;
  /// Captures the current culture; later changes of it are not seen here.
  CultureInfoAdapter();
  const std::string& Name() const override { return name_; }

 private:
  std::string name_;
};

class GlobalizationInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework
