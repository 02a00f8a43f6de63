#pragma once
// Per-account cloud key-value storage, the "pylon_storage" loading step: once started online it
// holds the SDK's storage client on the current session (client-wide keys); an offline start
// leaves it not ready for the run.
#include <memory>

#include "engine/di/Container.h"
#include "framework/backend/IStorageProvider.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::TeskPylon {

class ISessionProvider;

/// Marker of the loading step "pylon_storage" (works in the load phase).
class IStorageServiceInitializer : public virtual ITeskFrameworkInitializable {};

class PylonStorageService : public IStorageProvider,
                            public IStorageServiceInitializer,
                            public engine::di::IInjectable {
 public:
  using Interfaces = engine::di::Contracts<IStorageProvider, IStorageServiceInitializer, ITeskFrameworkInitializable>;
  static constexpr const char* ClassName = "PylonStorageService";

  PylonStorageService() = default;
  explicit PylonStorageService(std::shared_ptr<ISessionProvider> sessionProvider)
      : sessionProvider_(std::move(sessionProvider)) {}
  ~PylonStorageService() override;

  void Inject(engine::di::Container& container) override;

  bool IsReady() const override { return ready_; }
  /// Online and not yet ready: a new client on the current session. A missing session fails the step.
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }
  /// Disposes the client; not ready until the step runs online again.
  void Dispose();

 protected:
  engine::Task<Pylon::Storage::GetStorageResult> GetTextAsync(std::string key) override;
  engine::Task<Pylon::Storage::GetAccountStorageResult> GetTextAsync(std::vector<std::string> accountIds,
                                                                    std::string key) override;
  engine::Task<Pylon::Storage::SetStorageResult> SetTextAsync(std::string key, std::string value,
                                                             Pylon::Storage::DataSetConflictCallback onConflict,
                                                             Pylon::Storage::UploadMode uploadMode) override;

 private:
  std::shared_ptr<ISessionProvider> sessionProvider_;
  std::shared_ptr<Pylon::Storage> storage_;
  bool ready_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
