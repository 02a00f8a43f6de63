#pragma once
// Deep-link intake: the link the platform launched the game with and each one that arrives while
// it runs are parsed (the link and its query parameters), kept as the active link, handed to a
// settable action and reported to analytics. Nothing in the game sets the action yet.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/di/Container.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/log/IDebugAdapter.h"

namespace Corvane::Framework::Services {

/// One parsed link: its normalised absolute form and its query parameters, in query order.
class DeepLinkData {
 public:
  using Param = std::pair<std::string, std::string>;

  DeepLinkData() = default;
  explicit DeepLinkData(std::string uri) : uri_(std::move(uri)) {}

  const std::string& Uri() const { return uri_; }
  void SetUri(std::string uri) { uri_ = std::move(uri); }
  /// Names compare with letter case.
  const std::vector<Param>& Params() const { return params_; }
  /// The value under `name`, or nullopt.
  std::optional<std::string> FindParam(const std::string& name) const;
  /// An absent value is ignored; an existing name is replaced only with `overrideExisting`.
  void AddParam(const std::string& name, const std::optional<std::string>& value, bool overrideExisting = false);
  /// "Deeplink Data : " and the link, then a line "  ***** NAME : VALUE" per parameter.
  std::string ToString() const;

 private:
  std::string uri_;
  std::vector<Param> params_;
};

/// Deep links as the gateway bundle's `DeepLink`.
class IDeepLinkProvider {
 public:
  using Action = std::function<void(const DeepLinkData&)>;
  virtual ~IDeepLinkProvider() = default;
  virtual bool IsReady() const = 0;
  /// Absent before the step; "[none]" after a start without a link; else the latest link, normalised.
  virtual const std::optional<std::string>& ActiveDeepLinkURL() const = 0;
  /// The latest parsed link; absent until one was parsed.
  virtual const std::optional<DeepLinkData>& ActiveDeepLinkData() const = 0;
  /// Called with each parsed link.
  virtual const Action& DeepLinkAction() const = 0;
  virtual void SetDeepLinkAction(Action action) = 0;
};

/// Marker of the loading step "deeplink_init" (load phase).
class IDeepLinkInitializer : public virtual ITeskFrameworkInitializable {};

class DeepLinkService : public IDeepLinkProvider, public IDeepLinkInitializer {
 public:
  using Interfaces = engine::di::Contracts<IDeepLinkProvider, IDeepLinkInitializer>;
  using Dependencies = engine::di::DependsOn<IDebugAdapter, Analytics::ITeskAnalyticsProvider>;
  static constexpr std::string_view ClassName = "DeepLinkService";
  static constexpr const char* TAG = "DeepLink";
  static constexpr const char* kNoLink = "[none]";
  static constexpr const char* kEventName = "deep_link_activate";
  static constexpr const char* kUrlParameter = "dl_url";

  DeepLinkService(std::shared_ptr<IDebugAdapter> debugAdapter,
                  std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics);
  DeepLinkService(const DeepLinkService&) = delete;
  DeepLinkService& operator=(const DeepLinkService&) = delete;

  bool IsReady() const override { return isReady_; }
  const std::optional<std::string>& ActiveDeepLinkURL() const override { return activeUrl_; }
  const std::optional<DeepLinkData>& ActiveDeepLinkData() const override { return activeData_; }
  const Action& DeepLinkAction() const override { return action_; }
  void SetDeepLinkAction(Action action) override { action_ = std::move(action); }

  /// Listens to the platform's arriving links (once, whatever the number of runs), then takes
  /// the launch link, which each run handles again.
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return std::string(ClassName); }
  /// The handler of an arriving link: parsed, kept, acted on and reported; an unparsable one
  /// changes nothing.
  void OnDeepLinkActivated(const std::string& url);
  void Dispose() { isReady_ = false; }

  /// The query's name=value pieces: leading '?'s dropped, split at '&', pieces without exactly
  /// one '=' dropped, values percent-decoded ('+' kept), the first of names equal but for case.
  static std::vector<DeepLinkData::Param> ParseQuery(const std::string& query);

 private:
  std::optional<DeepLinkData> TryParseUrl(const std::string& url);
  void DebugLog(const std::string& message);

  std::shared_ptr<IDebugAdapter> debugAdapter_;
  std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics_;
  std::optional<std::string> activeUrl_;
  std::optional<DeepLinkData> activeData_;
  Action action_;
  engine::ScopedConnection activation_;
  bool isReady_ = false;
};

class DeepLinkInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
