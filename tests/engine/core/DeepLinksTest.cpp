/*
 * Checks that a link arriving while the app runs reaches the handlers synchronously and is
 * recorded, apart from the link the app was launched with. Both kinds are dropped with their
 * Engine.
 */
#include "engine/core/DeepLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace deep_links_test {

TEST(DeepLinks, AnArrivingLinkIsRecordedAndHandedToEveryHandlerBeforeActivateReturns) {
  // Declared outside the engine's scope because the handlers hold a reference to it.
  std::vector<std::string> heard;
  {
    Engine e;
    EXPECT_EQ(DeepLinks::LaunchLink(), "");
    // Setting the launch link calls no handler and adds no activation; the checks below find only
    // case/2 in both lists.
    DeepLinks::SetLaunchLink("dunmere://case/1");
    DeepLinks::Activated() += [&heard](const std::string& url) { heard.push_back("first " + url); };
    DeepLinks::Activated() += [&heard](const std::string& url) { heard.push_back("second " + url); };
    DeepLinks::Activate("dunmere://case/2");
    EXPECT_EQ(heard, (std::vector<std::string>{"first dunmere://case/2", "second dunmere://case/2"}));
    EXPECT_EQ(DeepLinks::Activations(), std::vector<std::string>{"dunmere://case/2"});
    EXPECT_EQ(DeepLinks::LaunchLink(), "dunmere://case/1");
  }
  // Kept per engine.
  Engine next;
  EXPECT_EQ(DeepLinks::LaunchLink(), "");
  EXPECT_TRUE(DeepLinks::Activations().empty());
}

}  // namespace deep_links_test
}  // namespace engine
