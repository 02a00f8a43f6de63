#pragma once
// Decides when to ask the player to rate the game. Rating checks (reported by the ad service
// after interstitial requests, with whether the moment is good) are counted in the preferences;
// the first prompt comes after a remote threshold of checks, later ones after a remote number of
// checks. The asking itself is the platform's rate prompt's, under its own conditions.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/services/RatePrompt.h"

namespace Corvane::Framework::Services {

/// The rate prompt as the gateway bundle's `Rating`.
class IRatingProvider : public virtual engine::IDisposable {
 public:
  ~IRatingProvider() override = default;
  virtual bool IsReady() const = 0;
  /// Whether the first prompt is due: one check later than OnReadyToShowRating shows it.
  virtual bool WillShowFirstRating() const = 0;
  /// Counts a rating check and asks for a prompt where the rules allow; whether it was shown.
  virtual bool OnReadyToShowRating(bool isPlayerHappy) = 0;
  /// The prompt whatever the counters and its conditions.
  virtual void ForceShow() = 0;
};

/// Add-on marker of the rating step "addon:RatingService" (load phase).
class IRatingServiceInitializer : public virtual ITeskFrameworkAddonInitializable {};

class RatingService : public IRatingProvider, public IRatingServiceInitializer, public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<IRatingProvider, IRatingServiceInitializer, ITeskFrameworkAddonInitializable,
                                           ITeskFrameworkDisposable>;
  using Dependencies = engine::di::DependsOn<TeskFrameworkSettings, TeskFrameworkConfigs, IRatePrompt>;
  static constexpr std::string_view ClassName = "RatingService";
  static constexpr const char* Tag = "Corvane.Framework.RatingService";
  static constexpr const char* CheckCountKey = "RatingService.CheckCount";
  static constexpr const char* ShowCountKey = "RatingService.ShowCount";
  /// The Android store page the prompt links to.
  static constexpr const char* ApplicationIdentifier = "com.corvane.dunmere";
  /// The maker's application whose page ForceShowTesting opens.
  static constexpr const char* TestingApplicationIdentifier = "com.corvane.brindle";

  RatingService(std::shared_ptr<TeskFrameworkSettings> settings, std::shared_ptr<TeskFrameworkConfigs> configs,
                std::shared_ptr<IRatePrompt> prompt);

  bool IsReady() const override { return isReady_; }
  /// Reads the remote values; when enabled, initialises the prompt once.
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return std::string(ClassName); }
  void Dispose() override { isReady_ = false; }

  bool WillShowFirstRating() const override;
  bool OnReadyToShowRating(bool isPlayerHappy) override;
  void ForceShow() override;
  /// Points the prompt at the maker's test application, shows it, and restores the link 1 s later.
  void ForceShowTesting();

 private:
  void Log(const std::string& message) const;
  bool TryShow();

  std::shared_ptr<TeskFrameworkSettings> settings_;
  std::shared_ptr<TeskFrameworkConfigs> configs_;
  std::shared_ptr<IRatePrompt> prompt_;
  std::int32_t minimumGamesPlayed_ = 0;
  std::int32_t firstRatingThreshold_ = 0;
  bool isEnabled_ = false;
  bool isReady_ = false;
  bool promptInitialized_ = false;
};

/// Binds the rating service and the platform's rate prompt.
class RatingInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
