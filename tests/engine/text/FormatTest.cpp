#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

TEST(Format, FillsNumberedArguments) {
  EXPECT_EQ(Format("Level {0}", 3), "Level 3");
  EXPECT_EQ(Format("{1} of {0}", 10, 2.5), "2.5 of 10");
  EXPECT_EQ(Format("level_index_{0}", std::string("a")), "level_index_a");
  EXPECT_EQ(Format("{0}", 0.2f), "0.2");
  EXPECT_EQ(Format("no braces"), "no braces");
}

TEST(Format, AnAuthoredFormatFmtRejectsComesBackRawWithAnError) {
  Engine e;
  testing::LogRecorder log(e);
  const char* bad[] = {"Level {", "{1}", "{0:Q}", "{x}", "}"};
  for (const char* text : bad) {
    std::string out;
    EXPECT_NO_THROW(out = Format(text, 3)) << text;
    EXPECT_EQ(out, text);
    EXPECT_TRUE(log.Contains("Format: cannot format \"" + std::string(text) + "\"")) << text;
  }
  EXPECT_EQ(log.CountErrors(), 5u);
}

}  // namespace
}  // namespace engine
