/*
 * Two stored numbers drive the decisions: the checks counted since the last prompt attempt, and a
 * flag that an attempt was made. LoadInitAsync has to run first, because until it reads the
 * configuration the service is disabled and checks return false uncounted. The flag selects which
 * threshold a check is held against, and a check that passes clears the count and goes on to
 * TryShow, which sets the flag.
 */
#include "framework/services/RatingService.h"

#include "engine/async/Waits.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Format.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Services {
namespace {

int StoredCount() { return engine::Preferences::GetInt(RatingService::CheckCountKey, 0); }

// Both arguments are taken by value, so the coroutine keeps its own copies across the wait and
// needs nothing from the service.
engine::Task<> RestoreUrlLater(std::shared_ptr<IRatePrompt> prompt, std::string url) {
  auto wait = engine::DelaySeconds(1.0);
  co_await wait;
  prompt->SetStoreUrl(std::move(url));
}

}  // namespace

RatingService::RatingService(std::shared_ptr<TeskFrameworkSettings> settings,
                             std::shared_ptr<TeskFrameworkConfigs> configs, std::shared_ptr<IRatePrompt> prompt)
    : settings_(std::move(settings)), configs_(std::move(configs)), prompt_(std::move(prompt)) {}

void RatingService::Log(const std::string& message) const {
  TeskLog::Log(Tag, engine::Format("Rating Interval: {0} - Current Count: {1} -- {2}", minimumGamesPlayed_,
                                   StoredCount(), message));
}

engine::Task<> RatingService::LoadInitAsync() {
  const auto data = configs_ ? configs_->Data() : nullptr;
  // Read when the configuration object or its data is absent.
  const TeskFrameworkConfigs::TeskFrameworkConfigData defaults;
  const auto& config = data ? *data : defaults;
  isEnabled_ = config.IsAppRaterEnabled();
  minimumGamesPlayed_ = config.AppRaterMinimumNumberOfGamesPlayed();
  firstRatingThreshold_ = config.FirstRatingThreshold();
  // A repeated load rereads the values above without a second Init; a load that finds rating
  // disabled leaves the flag unset, so a later enabled one still initialises the prompt.
  if (isEnabled_ && !promptInitialized_ && prompt_) {
    RatePromptConditions conditions;
    conditions.postponeCooldownSeconds = config.AppRaterPostponeCooldownInSeconds();
    const RatePromptTexts texts{"Like the game?", "Would you like to rate us?", "Rate", "Later", ""};
    prompt_->Init(settings_ ? settings_->AppleStoreId : "", ApplicationIdentifier, conditions, texts, true);
    promptInitialized_ = true;
  }
  isReady_ = true;
  co_return;
}

bool RatingService::WillShowFirstRating() const {
  return isEnabled_ && engine::Preferences::GetInt(ShowCountKey, 0) == 0 && StoredCount() + 1 > firstRatingThreshold_;
}

bool RatingService::OnReadyToShowRating(bool isPlayerHappy) {
  if (!isEnabled_) return false;
  if (engine::Preferences::GetInt(ShowCountKey, 0) == 0) {
    const int count = StoredCount() + 1;
    engine::Preferences::SetInt(CheckCountKey, count);
    // Unhappy checks count too. With a threshold of 3, checks 1 and 2 return false; an unhappy
    // third leaves 3 stored, and the next happy check passes.
    if (count < firstRatingThreshold_ || !isPlayerHappy) return false;
  } else {
    // An interval below 1 turns later prompts off, and the check is not counted.
    if (minimumGamesPlayed_ < 1) {
      Log("Cant Show.");
      return false;
    }
    const int count = StoredCount() + 1;
    engine::Preferences::SetInt(CheckCountKey, count);
    if (count < minimumGamesPlayed_) {
      Log("Cant Show.");
      return false;
    }
    if (!isPlayerHappy) {
      Log("Cant Show. Not Highscore nor level complete!");
      return false;
    }
  }
  // Cleared before the prompt answers, so a prompt that declines still starts a new interval.
  engine::Preferences::SetInt(CheckCountKey, 0);
  return TryShow();
}

bool RatingService::TryShow() {
  if (!isEnabled_) return false;
  Log("Trying To Show Rating!");
  engine::Preferences::SetInt(ShowCountKey, 1);
  return prompt_ && prompt_->Show();
}

void RatingService::ForceShow() {
  if (prompt_) prompt_->ForceShow();
}

void RatingService::ForceShowTesting() {
  if (!prompt_) return;
  std::string remembered = prompt_->StoreUrl();
  prompt_->SetStoreUrl(std::string("market://details?id=") + TestingApplicationIdentifier);
  prompt_->ForceShow();
  RestoreUrlLater(prompt_, std::move(remembered)).Forget();
}

void RatingInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<IRatePrompt>().To<RecordingRatePrompt>().AsSingle();
  container.BindInterfacesTo<RatingService>().AsSingle();
}

}  // namespace Corvane::Framework::Services
