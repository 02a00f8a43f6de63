/*
 * Pairs two small services with their interfaces and puts a factory and an adapter between the
 * tracking service and the platform library. The service asks its factory for an adapter, which
 * forwards the request to the library and turns the callback into a task. Only
 * ProcessAttApprovalAsync follows that chain; starting the service and reading its status answer
 * with constants.
 */
#pragma once
// Tracking authorisation and the payment-services-act query. On this platform there is no
// tracking prompt: the status is always Authorized and the step completes at once.
#include <memory>

#include "engine/async/Task.h"
#include "framework/privacy/DialogAdapterFactoryBase.h"
#include "framework/privacy/pylon/TrackingAuthorization.h"

namespace Corvane::Framework::Privacy {

class IAttDialogAdapter {
 public:
  virtual ~IAttDialogAdapter() = default;
  virtual engine::Task<TrackingAuthorization::Status> InitializeAsync() = 0;
};

// Offers one request in two forms: Initialize reports through a callback, and InitializeAsync
// wraps that callback in a task. The request runs on the tracking_ member, which lives only as
// long as the adapter.
class AttDialogAdapter : public IAttDialogAdapter {
 public:
  TrackingAuthorization::Status GetAttState() const { return Pylon::TrackingAuthorization::GetStatus(); }
  void Initialize(std::function<void(TrackingAuthorization::Status)> onComplete) {
    tracking_.RequestAuthorization(std::move(onComplete));
  }
  engine::Task<TrackingAuthorization::Status> InitializeAsync() override;

 private:
  Pylon::TrackingAuthorization tracking_;
};

// Each Create gives a new adapter with its own tracking_, so nothing carries over from one prompt
// to the next here.
class AttDialogAdapterFactory : public DialogAdapterFactoryBase<IAttDialogAdapter> {
 public:
  std::shared_ptr<IAttDialogAdapter> Create() override { return std::make_shared<AttDialogAdapter>(); }
};

class IAppTrackingTransparencyService {
 public:
  virtual ~IAppTrackingTransparencyService() = default;
  virtual bool IsTrackingAvailable() const = 0;
  virtual engine::Task<TrackingAuthorization::Status> StartAsync() = 0;
  virtual TrackingAuthorization::Status GetTrackingStatus() const = 0;
  virtual void Dispose() = 0;
};

class AppTrackingTransparencyService : public IAppTrackingTransparencyService {
 public:
  // A null factory is replaced by the default one, so factory_ can be used without a check.
  explicit AppTrackingTransparencyService(std::shared_ptr<AttDialogAdapterFactory> factory = nullptr)
      : factory_(factory ? std::move(factory) : std::make_shared<AttDialogAdapterFactory>()) {}
  // Asks the library, unlike GetTrackingStatus with its fixed answer, so neither result can be
  // derived from the other.
  bool IsTrackingAvailable() const override { return Pylon::TrackingAuthorization::IsAvailable(); }
  engine::Task<TrackingAuthorization::Status> StartAsync() override;
  TrackingAuthorization::Status GetTrackingStatus() const override { return TrackingAuthorization::Status::Authorized; }
  void Dispose() override {}
  /// The prompt of platforms that have one: asks again while the answer is NotDetermined.
  engine::Task<TrackingAuthorization::Status> ProcessAttApprovalAsync();

 private:
  std::shared_ptr<AttDialogAdapterFactory> factory_;
};

class IPsaService {
 public:
  virtual ~IPsaService() = default;
  virtual engine::Task<> StartAsync() = 0;
  virtual bool IsPaymentServicesActApplicable() const = 0;
  virtual void Dispose() = 0;
};

class PsaService : public IPsaService {
 public:
  engine::Task<> StartAsync() override { return engine::Task<>::CompletedTask(); }
  /// Whether the cached consent records hold a "payment-services-act" record.
  bool IsPaymentServicesActApplicable() const override;
  void Dispose() override {}
};

}  // namespace Corvane::Framework::Privacy
