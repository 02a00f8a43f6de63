#include "framework/privacy/PrivacyProvider.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"

namespace Corvane::Framework::Privacy {
namespace {

TEST(PrivacyProvider, ItsLoadPhaseCanBeHeldOrFailedForTheNextCall) {
  engine::Engine e;
  PrivacyProvider privacy;
  auto hold = privacy.Script().HoldNext(InitializationPhase::Load);
  auto held = privacy.LoadInitAsync();
  EXPECT_FALSE(held.IsCompleted());
  EXPECT_FALSE(privacy.IsReady());
  hold->TrySetResult();
  EXPECT_TRUE(held.IsCompletedSuccessfully());
  EXPECT_TRUE(privacy.IsReady());

  privacy.Script().FailNext(InitializationPhase::Load, std::make_exception_ptr(engine::IOException("consent")));
  EXPECT_TRUE(privacy.LoadInitAsync().IsFaulted());
  EXPECT_TRUE(privacy.LoadInitAsync().IsCompletedSuccessfully());
  EXPECT_EQ(privacy.Script().Calls(InitializationPhase::Load), 3);
}

TEST(PrivacyProvider, AnswersTheSettingsPopupsQueries) {
  engine::Engine e;
  PrivacyProvider privacy;
  EXPECT_FALSE(privacy.IsOptionsDialogRequired());
  privacy.SetOptionsDialogRequired(true);
  EXPECT_TRUE(privacy.IsOptionsDialogRequired());
  privacy.OnShowOptionsDialogButtonClicked().Forget();
  EXPECT_EQ(privacy.OptionsDialogRequests(), 1);
}

}  // namespace
}  // namespace Corvane::Framework::Privacy
