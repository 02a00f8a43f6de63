#pragma once
// A configuration record: an authored asset holding one typed data record of tunable values.
// The authored values serve until the remote configuration has an entry under the record's
// ConfigName; then the whole data record is replaced (never merged) by one read from that
// entry over the data type's built-in defaults. Consumers read Data() when they need a value,
// so a read before the entry arrives sees the authored values and every later read the new ones.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reactive.h"
#include "engine/core/errors.h"
#include "engine/di/Container.h"
#include "engine/json/JsonRecord.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/core/log/IDebugAdapter.h"

namespace Corvane::Framework {

/// Base of every authored asset that the framework takes down on shutdown.
class DisposableAsset {
 public:
  virtual ~DisposableAsset() = default;
  /// The run-time copy belongs to the container, which frees it; nothing to destroy here.
  virtual void Dispose() {}
};

/// Marker of data records.
class IConfigurable {
 public:
  virtual ~IConfigurable() = default;
};

class ITeskInitializable {
 public:
  virtual ~ITeskInitializable() = default;
  virtual void Init() = 0;
};

/// Taken down by the framework disposer: BeforeDispose, then Dispose.
class ITeskDisposable {
 public:
  virtual ~ITeskDisposable() = default;
  virtual void BeforeDispose() = 0;
  virtual void Dispose() = 0;
};

class IConfigContainer {
 public:
  virtual ~IConfigContainer() = default;
  /// The current data record.
  virtual std::shared_ptr<const IConfigurable> Configurable() const = 0;
};

template <class T>
class IPylonConfigContainer {
 public:
  virtual ~IPylonConfigContainer() = default;
  virtual std::shared_ptr<const T> Data() const = 0;
  virtual void SetData(std::shared_ptr<const T> data) = 0;
};

/// The untyped face of a record.
class PylonConfig : public DisposableAsset {
 public:
  /// A descriptive name; nothing reads it at run time.
  virtual std::string RuleName() const = 0;
  /// The remote configuration entry that replaces the record.
  virtual std::string ConfigName() const = 0;
  virtual std::shared_ptr<const IConfigurable> ConfigData() const = 0;
  /// Throws InvalidCastException (record unchanged) for an object of another data type.
  virtual void SetConfigData(std::shared_ptr<const IConfigurable> data) = 0;
};

template <class TData>
class PylonConfigWrapper : public PylonConfig,
                           public ITeskInitializable,
                           public ITeskDisposable,
                           public IConfigContainer,
                           public IPylonConfigContainer<TData>,
                           public engine::di::IInjectable {
  static_assert(std::is_base_of_v<IConfigurable, TData>, "a record's data implements IConfigurable");
  static_assert(engine::JsonRecord<TData>, "a record's data lists its JSON members");

 public:
  static constexpr const char* Tag = "PylonConfigWrapper";

  PylonConfigWrapper() : data(std::make_shared<TData>()) {}
  explicit PylonConfigWrapper(TData authored) : data(std::make_shared<TData>(std::move(authored))) {}
  /// A run-time copy of the asset: the same data, nothing injected, not initialised.
  PylonConfigWrapper(const PylonConfigWrapper& other) : PylonConfig(other), data(other.data) {}
  PylonConfigWrapper& operator=(const PylonConfigWrapper&) = delete;
  ~PylonConfigWrapper() override { Unsubscribe(); }

  // --- injection -----------------------------------------------------------------------------
  void Inject(engine::di::Container& container) override {
    Construct(container.Resolve<IDebugAdapter>(), container.Resolve<TeskPylon::IAppConfigurationProvider>());
  }
  void Construct(std::shared_ptr<IDebugAdapter> debugAdapter,
                 std::shared_ptr<TeskPylon::IAppConfigurationProvider> appConfiguration) {
    DebugAdapter = std::move(debugAdapter);
    AppConfiguration = std::move(appConfiguration);
  }

  // --- lifecycle -----------------------------------------------------------------------------
  /// Reads the entry at once when the configuration is already fetched, and on every OnConfigSet
  /// from now on. A second call does nothing.
  void Init() override {
    if (isInit_) return;
    if (!AppConfiguration || !DebugAdapter) {
      throw engine::InvalidOperationException(RuleName() + " was initialised before it was injected");
    }
    isInit_ = true;
    if (AppConfiguration->CurrentAppConfigStatus() == TeskPylon::AppConfigStatus::Fetched) {
      LoadConfigData(AppConfiguration->template GetConfig<TData>(ConfigName()));
    }
    subscription_ = AppConfiguration->OnConfigSet() += [this] { OnAppConfigLoaded(); };
  }
  void BeforeDispose() override {}
  /// Stops following the remote configuration; the current values stay.
  void Dispose() override {
    Unsubscribe();
    isInit_ = false;
    appConfigLoaded.SetValue(false);
  }

  // --- data ----------------------------------------------------------------------------------
  std::shared_ptr<const TData> Data() const override { return data; }
  void SetData(std::shared_ptr<const TData> value) override { data = std::move(value); }
  std::shared_ptr<const IConfigurable> ConfigData() const override { return data; }
  /// None is stored as none (every reader of Data() must then expect none).
  void SetConfigData(std::shared_ptr<const IConfigurable> value) override {
    if (!value) {
      data = nullptr;
      return;
    }
    auto typed = std::dynamic_pointer_cast<const TData>(value);
    if (!typed) throw engine::InvalidCastException();
    data = std::move(typed);
  }
  std::shared_ptr<const IConfigurable> Configurable() const override { return data; }

  /// Becomes a deep copy of `from` when it is a TData (through its JSON form); otherwise logs an
  /// error and keeps its data.
  virtual void CopyFrom(const std::shared_ptr<const IConfigurable>& from) {
    auto typed = std::dynamic_pointer_cast<const TData>(from);
    if (!typed) {
      engine::Debug::LogError("Failed to copy config data: incompatible data type.");
      return;
    }
    auto copy = std::make_shared<TData>();
    engine::TryReadJson(engine::Write(*typed), *copy);
    data = std::move(copy);
  }

  bool IsInit() const { return isInit_; }
  void SetIsInit(bool value) { isInit_ = value; }

  /// True after every attempt to read the remote entry; false again on Dispose.
  engine::ReactiveProperty<bool> appConfigLoaded{false};

  std::shared_ptr<IDebugAdapter> DebugAdapter;
  std::shared_ptr<TeskPylon::IAppConfigurationProvider> AppConfiguration;

 protected:
  std::shared_ptr<const TData> data;

 private:
  void OnAppConfigLoaded() { LoadConfigData(AppConfiguration->template GetConfig<TData>(ConfigName())); }

  void LoadConfigData(std::shared_ptr<TData> record) {
    if (record) {
      data = record;
      DebugAdapter->Log(
          Tag, "GameParameterData from Pylon: " +
                   engine::Write(*record).dump(-1, ' ', false, engine::ordered_json::error_handler_t::replace));
    } else {
      DebugAdapter->LogWarning(Tag, "Pylon data doesn't contain GameParameterData.");
    }
    appConfigLoaded.SetValue(true);
  }

  void Unsubscribe() {
    if (subscription_ && AppConfiguration) AppConfiguration->OnConfigSet() -= subscription_;
    subscription_ = 0;
  }

  bool isInit_ = false;
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace Corvane::Framework
