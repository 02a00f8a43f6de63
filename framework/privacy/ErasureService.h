/*
 * Declares the erasure feature as interfaces with one implementation each, so the service can be
 * built on substitutes through its constructor or wired by Inject. Control runs from the service
 * to the provider for an eraser adapter, back with a record, and then to the factory for a notice.
 * The eraser adapter is shared and lives until the provider is disposed, while each notice gets a
 * dialog adapter of its own. Default-constructed classes need Inject before their first use.
 */
#pragma once
// Data erasure: the start-up step that shows the notice of a scheduled erasure (closing it
// cancels the erasure), the player's request for one and the question whether one is pending.
// Layers: the service, a provider caching one eraser adapter per session, and adapters turning
// the SDK's callbacks into awaitables that fail with PylonException<code>.
#include <cstdint>
#include <memory>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/privacy/DialogAdapterFactoryBase.h"
#include "framework/privacy/pylon/Eraser.h"
#include "framework/privacy/pylon/ErasureDialog.h"

namespace Corvane::Framework {
class ICultureInfo;
namespace TeskPylon {
class ISessionProvider;
}
}  // namespace Corvane::Framework

namespace Corvane::Framework::Privacy {

/// One erasure record of the backend.
class IErasureAdapter {
 public:
  using State = Pylon::Eraser::Erasure::ErasureState;
  virtual ~IErasureAdapter() = default;
  virtual State GetState() const = 0;
  /// Unix seconds.
  virtual std::int64_t Created() const = 0;
  virtual std::int64_t LastModified() const = 0;
  virtual std::int64_t ScheduledErasure() const = 0;
};

// Holds its own copy of the SDK record, so it is a snapshot: later changes at the backend show
// only in a newly fetched record.
class ErasureAdapter : public IErasureAdapter {
 public:
  explicit ErasureAdapter(Pylon::Eraser::Erasure erasure) : erasure_(erasure) {}
  State GetState() const override { return erasure_.State; }
  std::int64_t Created() const override { return erasure_.Created; }
  std::int64_t LastModified() const override { return erasure_.LastModified; }
  std::int64_t ScheduledErasure() const override { return erasure_.ScheduledErasure; }

 private:
  Pylon::Eraser::Erasure erasure_;
};

// The awaitable half of the eraser. EraserAdapter builds these methods on the callback forms
// declared in IEraserAdapter.
class IEraserAdapterAsync {
 public:
  virtual ~IEraserAdapterAsync() = default;
  virtual engine::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() = 0;
  virtual engine::Task<std::shared_ptr<IErasureAdapter>> GetErasureStateAsync() = 0;
  /// Starts the cancellation; its outcome is not awaited.
  virtual void CancelErasureAsync() = 0;
};

// Adds the callback forms and Dispose. The service works with this type but awaits only the
// inherited methods.
class IEraserAdapter : public IEraserAdapterAsync {
 public:
  virtual void RequestErasure(Pylon::Eraser::SuccessCallback onSuccess, Pylon::Eraser::ErrorCallback onError) = 0;
  virtual void GetErasureState(Pylon::Eraser::SuccessCallback onSuccess, Pylon::Eraser::ErrorCallback onError) = 0;
  virtual void CancelErasure(Pylon::Eraser::CancelSuccessCallback onSuccess, Pylon::Eraser::ErrorCallback onError) = 0;
  virtual void Dispose() = 0;
};

// Sole owner of the SDK eraser. The callback methods forward to it unchanged, and the async ones
// go through those same methods.
class EraserAdapter : public IEraserAdapter {
 public:
  // The eraser must not be null, because the methods use it unchecked.
  explicit EraserAdapter(std::unique_ptr<Pylon::Eraser> eraser) : eraser_(std::move(eraser)) {}
  void RequestErasure(Pylon::Eraser::SuccessCallback onSuccess, Pylon::Eraser::ErrorCallback onError) override {
    eraser_->RequestErasure(std::move(onSuccess), std::move(onError));
  }
  void GetErasureState(Pylon::Eraser::SuccessCallback onSuccess, Pylon::Eraser::ErrorCallback onError) override {
    eraser_->GetErasureState(std::move(onSuccess), std::move(onError));
  }
  void CancelErasure(Pylon::Eraser::CancelSuccessCallback onSuccess, Pylon::Eraser::ErrorCallback onError) override {
    eraser_->CancelErasure(std::move(onSuccess), std::move(onError));
  }
  engine::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() override;
  engine::Task<std::shared_ptr<IErasureAdapter>> GetErasureStateAsync() override;
  void CancelErasureAsync() override;
  // Disposes the eraser but keeps the object, so a holder of this adapter still has a valid
  // pointer to an eraser that is disposed.
  void Dispose() override { eraser_->Dispose(); }

 private:
  std::unique_ptr<Pylon::Eraser> eraser_;
};

class IEraserProvider {
 public:
  virtual ~IEraserProvider() = default;
  /// The adapter of the session current at the first call, kept until Dispose.
  virtual std::shared_ptr<IEraserAdapter> Get() = 0;
  // Ends the cached adapter for everyone who still holds it, since Get hands out shared pointers
  // to the same one.
  virtual void Dispose() = 0;
};

class EraserProvider : public IEraserProvider, public engine::di::IInjectable {
 public:
  EraserProvider() = default;
  // Storing the provider and not a session delays the session lookup to Get, so this object can be
  // created before a session exists.
  explicit EraserProvider(std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider)
      : sessionProvider_(std::move(sessionProvider)) {}
  void Inject(engine::di::Container& container) override;
  /// InvalidOperationException without a session.
  std::shared_ptr<IEraserAdapter> Get() override;
  void Dispose() override;

 private:
  std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider_;
  // Null until the first successful Get and again after Dispose.
  std::shared_ptr<IEraserAdapter> cached_;
};

// The two calls have an order: ErasureService awaits InitializeAsync first and shows the notice
// only if that succeeded.
class IAsyncErasureDialogAdapter {
 public:
  virtual ~IAsyncErasureDialogAdapter() = default;
  /// Fails with PylonException<ErasureDialog::ErrorCode>.
  virtual engine::Task<> InitializeAsync() = 0;
  /// Completes when the notice is closed (and its cancellation answered).
  virtual engine::Task<> ShowAsync(bool offerKeep) = 0;
};

class IErasureDialogAdapter : public IAsyncErasureDialogAdapter {
 public:
  virtual bool GetErasureCompleted() const = 0;
  virtual void Dispose() = 0;
};

// Wraps one dialog and owns it alone; the dialog passed in must not be null.
class ErasureDialogAdapter : public IErasureDialogAdapter {
 public:
  explicit ErasureDialogAdapter(std::unique_ptr<Pylon::ErasureDialog> dialog) : dialog_(std::move(dialog)) {}
  engine::Task<> InitializeAsync() override;
  engine::Task<> ShowAsync(bool offerKeep) override;
  bool GetErasureCompleted() const override { return dialog_->GetErasureCompleted(); }
  void Dispose() override { dialog_->Dispose(); }

 private:
  std::unique_ptr<Pylon::ErasureDialog> dialog_;
};

// Looks up the session at every Create, so a new notice follows a session change, whereas the
// eraser adapter stays on its session until the provider is disposed.
class ErasureDialogAdapterFactory : public DialogAdapterFactoryBase<IErasureDialogAdapter>,
                                    public engine::di::IInjectable {
 public:
  ErasureDialogAdapterFactory() = default;
  ErasureDialogAdapterFactory(std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider,
                              std::shared_ptr<ICultureInfo> culture)
      : sessionProvider_(std::move(sessionProvider)), culture_(std::move(culture)) {}
  void Inject(engine::di::Container& container) override;
  /// A notice on the current session; InvalidOperationException without one.
  std::shared_ptr<IErasureDialogAdapter> Create() override;

 private:
  std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider_;
  // May stay null; Create then passes an empty culture name instead of failing.
  std::shared_ptr<ICultureInfo> culture_;
};

class IErasureService {
 public:
  virtual ~IErasureService() = default;
  // Completes without a notice when no erasure is found. Otherwise it waits for the notice to
  // close, and it passes on time-outs, a missing session and SDK errors.
  virtual engine::Task<> StartAsync() = 0;
  virtual engine::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() = 0;
  // True also for an erasure that has already succeeded, not only for one scheduled or in
  // progress.
  virtual engine::Task<bool> IsErasureRequested() = 0;
  virtual void Dispose() = 0;
};

// Its coroutines use the members after they resume, so the service must outlive the tasks it
// returns.
class ErasureService : public IErasureService, public engine::di::IInjectable {
 public:
  /// The start-up step's limit, scaled seconds, notice included.
  static constexpr double StartTimeoutSeconds = 30.0;

  ErasureService() = default;
  ErasureService(std::shared_ptr<IEraserProvider> provider,
                 std::shared_ptr<DialogAdapterFactoryBase<IErasureDialogAdapter>> factory)
      : provider_(std::move(provider)), factory_(std::move(factory)) {}
  // Replaces only what the container has bound; a provider or factory given to the constructor
  // otherwise stays.
  void Inject(engine::di::Container& container) override;

  engine::Task<> StartAsync() override;
  /// Shows the notice of the erasure just scheduled; completes when it is closed.
  engine::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() override;
  engine::Task<bool> IsErasureRequested() override;
  void Dispose() override;

  static bool IsErasureState(IErasureAdapter::State state);

 private:
  // Selects the backend call and the notice's flag together: State reads the record and passes
  // offerKeep false, Request schedules an erasure and passes true.
  enum class Operation { State, Request };
  // Returns the record whether or not a notice was shown. With Request, a state that
  // IsErasureState rejects means the caller gets the record straight away.
  engine::Task<std::shared_ptr<IErasureAdapter>> ProcessErasureRequestsAsync(Operation operation);
  engine::Task<> ShowErasureDialog(bool offerKeep);

  std::shared_ptr<IEraserProvider> provider_;
  // Typed by the base so that the constructor accepts other factories, while Inject looks for
  // ErasureDialogAdapterFactory.
  std::shared_ptr<DialogAdapterFactoryBase<IErasureDialogAdapter>> factory_;
};

}  // namespace Corvane::Framework::Privacy
