/*
 * Checks that the clipboard returns the last text set, keeps every text in order and starts empty
 * with each new Engine.
 */
#include "engine/core/Clipboard.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

TEST(Clipboard, KeepsTheLastTextAndRecordsEveryOne) {
  engine::Engine engine;
  EXPECT_EQ(engine::Clipboard::GetText(), "");
  engine::Clipboard::SetText("first");
  // An empty text counts as a real entry: it is recorded between the other two and not skipped.
  engine::Clipboard::SetText("");
  engine::Clipboard::SetText("third");
  EXPECT_EQ(engine::Clipboard::GetText(), "third");
  EXPECT_EQ(engine::Clipboard::History(), (std::vector<std::string>{"first", "", "third"}));
}

TEST(Clipboard, StartsEmptyWithEveryEngine) {
  {
    engine::Engine first;
    engine::Clipboard::SetText("kept only here");
  }
  engine::Engine second;
  EXPECT_EQ(engine::Clipboard::GetText(), "");
  EXPECT_TRUE(engine::Clipboard::History().empty());
}

}  // namespace
