#pragma once
// The platform's rate-us prompt as the rating service drives it: initialised once with a store
// link, its conditions, texts and settings; it answers a show request with whether its own
// conditions let it show. This build has no store to send the player to: the prompt is a
// recorder whose answer the caller scripts.
#include <string>
#include <vector>

namespace Corvane::Framework::Services {

struct RatePromptConditions {
  int minimumSessionCount = 0;
  int minimumCustomEventCount = 0;
  int delayAfterInstallSeconds = 0;
  int delayAfterLaunchSeconds = 0;
  bool requiresInternetConnection = true;
  int postponeCooldownSeconds = 0;
};

struct RatePromptTexts {
  std::string title;
  std::string message;
  std::string rateButton;
  std::string postponeButton;
  std::string rejectButton;
};

class IRatePrompt {
 public:
  virtual ~IRatePrompt() = default;
  /// `appleStoreId` gives the iOS store page, `applicationId` the Android one.
  virtual void Init(const std::string& appleStoreId, const std::string& applicationId,
                    const RatePromptConditions& conditions, const RatePromptTexts& texts, bool nativePromptOnIos) = 0;
  /// Shows the prompt when its own conditions allow; whether it showed.
  virtual bool Show() = 0;
  /// Shows the prompt whatever its conditions.
  virtual void ForceShow() = 0;
  virtual std::string StoreUrl() const = 0;
  virtual void SetStoreUrl(std::string url) = 0;
};

/// Records every call; Show answers `Answer` (true unless a test says otherwise).
class RecordingRatePrompt : public IRatePrompt {
 public:
  void Init(const std::string& appleStoreId, const std::string& applicationId, const RatePromptConditions& conditions,
            const RatePromptTexts& texts, bool nativePromptOnIos) override;
  bool Show() override;
  void ForceShow() override { calls_.push_back("ForceShow()"); }
  std::string StoreUrl() const override { return storeUrl_; }
  void SetStoreUrl(std::string url) override { storeUrl_ = std::move(url); }

  bool Answer = true;
  /// "Init(...)", "Show()=true", "ForceShow()" in order.
  const std::vector<std::string>& Calls() const { return calls_; }
  int InitCount() const { return initCount_; }
  const RatePromptConditions& Conditions() const { return conditions_; }
  const RatePromptTexts& Texts() const { return texts_; }

 private:
  std::vector<std::string> calls_;
  int initCount_ = 0;
  RatePromptConditions conditions_;
  RatePromptTexts texts_;
  std::string storeUrl_;
};

}  // namespace Corvane::Framework::Services
