/*
 * Keeps what it is told and appends one text line for each Init, Show or ForceShow, so a caller
 * can read back their order.
 */
#include "framework/services/RatePrompt.h"

namespace Corvane::Framework::Services {

void RecordingRatePrompt::Init(const std::string& appleStoreId, const std::string& applicationId,
                               const RatePromptConditions& conditions, const RatePromptTexts& texts,
                               bool nativePromptOnIos) {
  ++initCount_;
  conditions_ = conditions;
  texts_ = texts;
  // Uses the Android id alone; a later SetStoreUrl replaces it.
  storeUrl_ = "market://details?id=" + applicationId;
  calls_.push_back("Init(" + appleStoreId + "," + applicationId + "," + (nativePromptOnIos ? "native" : "own") + ")");
}

bool RecordingRatePrompt::Show() {
  calls_.push_back(std::string("Show()=") + (Answer ? "true" : "false"));
  return Answer;
}

}  // namespace Corvane::Framework::Services
