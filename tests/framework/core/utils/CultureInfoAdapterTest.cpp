/*
 * Checks that the adapter keeps the culture name it found when it was built, and that the
 * container gives out one shared instance.
 */
#include "framework/core/utils/CultureInfoAdapter.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/text/Culture.h"

namespace Corvane::Framework {
namespace {

TEST(CultureInfoAdapter, CapturesTheCultureOnceAndIsBoundAsOneInstance) {
  engine::Engine e;
  EXPECT_EQ(CultureInfoAdapter().Name(), "");
  engine::Culture german;
  german.name = "de-DE";
  engine::Culture::SetCurrent(german);

  engine::di::Container container;
  container.Install<GlobalizationInstaller>();
  auto culture = container.Resolve<ICultureInfo>();
  EXPECT_EQ(culture->Name(), "de-DE");
  // The adapter must not follow this change: code that holds it goes on seeing the captured name.
  engine::Culture::SetCurrent(engine::Culture::Invariant());
  EXPECT_EQ(culture->Name(), "de-DE");
  EXPECT_EQ(container.Resolve<ICultureInfo>(), culture);
}

}  // namespace
}  // namespace Corvane::Framework
