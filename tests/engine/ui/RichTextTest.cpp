// Rich-text tags in measurement and the typing text tween.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

using uitest::UiObject;

constexpr std::int64_t kDtUs = 16'667;  // kDefaultDelta in whole microseconds, as Step rounds it
constexpr float kFontSize = 10.0f;
// Every glyph has the same advance, so an expected width is a glyph count times this value.
constexpr float kGlyphWidth = Text::kGlyphAdvance * kFontSize;

struct RichCase {
  const char* name;
  const char* text;
  bool richText;
  const char* visible;  // the text as the measure sees it
  // Counted in characters, not bytes, and on the longest line only.
  int widestLine;       // glyphs
  int lines;
  friend void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }
};

class RichTextMeasure : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextMeasure, TagsHaveNoWidthAndAnythingElseIsText) {
  const RichCase& c = GetParam();
  Engine engine;
  auto& text = UiObject("T").object().AddComponent<Text>();
  text.fontSize = kFontSize;
  text.supportRichText = c.richText;
  text.text = c.text;
  EXPECT_EQ(text.visibleText(), c.visible);
  // Width comes from the widest line and height from the number of lines; tags add to neither.
  EXPECT_EQ(text.GetPreferredValues(), glm::vec2(static_cast<float>(c.widestLine) * kGlyphWidth,
                                                 static_cast<float>(c.lines) * Text::kLineHeight * kFontSize));
  // StripRichText takes no setting and always removes tags, so it can only be compared where rich
  // text is on.
  if (c.richText) {
    EXPECT_EQ(Text::StripRichText(c.text), c.visible);
  }
}

// The two escaped bytes are one UTF-8 character, so that row has a width of 1. A colour is
// accepted with six or eight hex digits; with four, the whole tag stays as text and
// "<color=#FF21>x" counts 14. A tag needs no closing partner: in the row with the line break,
// "Most probable" gives 13 on the second of 2 lines.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextMeasure,
    ::testing::Values(
        RichCase{"Plain", "Lie", true, "Lie", 3, 1},
        RichCase{"Colour", "<color=#FF2100>Lie</color>", true, "Lie", 3, 1},
        RichCase{"ColourWithAlpha", "<color=#FF2100AA>\xc3\xa9</color>", true, "\xc3\xa9", 1, 1},
        RichCase{"Nested", "<b><i>A</i>B</b>", true, "AB", 2, 1},
        RichCase{"Size", "<size=120%>Big</size> <size=-2.5>s</size>", true, "Big s", 5, 1},
        RichCase{"UnclosedColour", "Cut\n<color=#00FF19>Most probable", true, "Cut\nMost probable", 13, 2},
        RichCase{"LoneAngle", "a < b", true, "a < b", 5, 1},
        RichCase{"UnknownTag", "<colour=#FF0000>x", true, "<colour=#FF0000>x", 17, 1},
        RichCase{"BadColourValue", "<color=#FF21>x", true, "<color=#FF21>x", 14, 1},
        RichCase{"BadSizeValue", "<size=big>x", true, "<size=big>x", 11, 1},
        RichCase{"NeverClosedBracket", "<b", true, "<b", 2, 1},
        RichCase{"RichTextOff", "<b>x</b>", false, "<b>x</b>", 8, 1}));

TEST(RichText, GlyphCountLeavesOutTagsAndNewlines) {
  Engine engine;
  auto& text = UiObject("T").object().AddComponent<Text>();
  text.text = "<color=#FF2100>No</color>\nway";
  // "No" and "way" make 5.
  EXPECT_EQ(text.glyphCount(), 5);
  text.supportRichText = false;
  // As plain text the tags count too: 15 + 2 + 8 + 3 = 28. The newline is still left out.
  EXPECT_EQ(text.glyphCount(), 28);
}

// What a typing tween shows after `shown` characters of `to` over an empty text.
std::string Typed(const std::string& to, int shown, bool richText) {
  std::string out;
  int characters = 0;
  for (const auto& piece : Text::Split(to, richText)) {
    // Checked before the piece is added, so a tag behind the last shown character waits for the
    // next one. With shown at 0 the result is empty even if the text opens with a tag.
    if (characters == shown) break;
    out += piece.text;
    if (!piece.isTag) ++characters;
  }
  return out;
}

TEST(TextTween, TypesAtItsSpeedInCharactersPerSecondAndEndsOnTheExactText) {
  Engine engine;
  auto& text = UiObject("Answer").object().AddComponent<Text>();
  const std::string answer = "I was home";
  constexpr int kCharacters = 10;
  constexpr double kSpeed = 20.0;  // characters per second
  constexpr std::int64_t kDurationUs = 500'000;  // kCharacters / kSpeed
  Tween tween = Tweens::TextAtSpeed(text, answer, static_cast<float>(kSpeed));
  EXPECT_EQ(tween.Duration(), 0.5f);
  // Stays at -1 until the tween completes, so an early completion shows up after the loop.
  int completedAt = -1;
  tween.OnComplete([&] { completedAt = static_cast<int>(Time::frameCount()); });

  // Division rounded up: 29 frames make 483,343 microseconds and 30 make 500,010, so the tween
  // ends in frame 30.
  const int finish = static_cast<int>((kDurationUs + kDtUs - 1) / kDtUs);
  for (int frame = 1; frame < finish; ++frame) {
    engine.Step(kDefaultDelta);
    // Rounded down to whole characters: after 2 frames 0.67 gives none, after 3 frames 1.00002
    // gives the first.
    const auto shown = static_cast<std::size_t>(static_cast<double>(frame * kDtUs) * kSpeed / 1e6);
    ASSERT_EQ(text.text, answer.substr(0, shown)) << "frame " << frame;
  }
  EXPECT_EQ(completedAt, -1);
  engine.Step(kDefaultDelta);
  EXPECT_EQ(completedAt, finish);
  EXPECT_EQ(text.text, answer);
  // Keeps the three constants in step: changing one without the others fails to compile.
  static_assert(kCharacters / kSpeed * 1e6 == kDurationUs);
}

TEST(TextTween, WithRichTextATagAppearsWholeWithTheCharacterAfterIt) {
  Engine engine;
  auto& text = UiObject("Answer").object().AddComponent<Text>();
  const std::string answer = "<color=#FF2100>No</color> way<b></b>";
  constexpr int kCharacters = 6;  // "No way"
  constexpr float kSeconds = 1.0f;
  Tweens::Text(text, answer, kSeconds);

  std::vector<std::string> seen;
  // 60 frames add up to 1,000,020 microseconds, just enough to finish the one-second tween.
  for (int frame = 1; frame <= 60; ++frame) {
    engine.Step(kDefaultDelta);
    // Stores a text only when it differs from the last, so the list holds each stage once. It
    // begins with the empty text, since the first frame amounts to 0.1 of a character.
    if (seen.empty() || seen.back() != text.text) seen.push_back(text.text);
    // A tag cut in half would show an opening bracket without its closing one.
    ASSERT_EQ(std::count(text.text.begin(), text.text.end(), '<'), std::count(text.text.begin(), text.text.end(), '>'))
        << "half a tag at frame " << frame << ": " << text.text;
  }
  std::vector<std::string> expected;
  // Covers 0 to 5 characters. The sixth arrives with the end of the tween, which sets the full
  // answer including the trailing tags that Typed would leave out.
  for (int n = 0; n < kCharacters; ++n) expected.push_back(Typed(answer, n, true));
  expected.push_back(answer);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(seen[1], "<color=#FF2100>N");
  // The closing tag comes with the space after it, not with the "o" before it.
  EXPECT_EQ(seen[3], "<color=#FF2100>No</color> ");
  EXPECT_EQ(seen.back(), answer) << "the trailing tag comes with the end";

  // Without rich text the tag is typed character by character.
  auto& plain = UiObject("Plain").object().AddComponent<Text>();
  Tweens::TextAtSpeed(plain, "<b>x", 60.0f, false);  // one character a frame
  engine.Step(kDefaultDelta);
  EXPECT_EQ(plain.text, "<");
}

TEST(TextTween, TypesOverTheOldTextAndStopsWithItsTarget) {
  Engine engine;
  auto& text = UiObject("Answer").object().AddComponent<Text>();
  text.text = "xxxxx";
  Tweens::TextAtSpeed(text, "abc", 60.0f);  // one character a frame
  engine.Step(kDefaultDelta);
  // The typed part replaces the old text from the left, and the rest of the old text stays visible
  // until the end.
  EXPECT_EQ(text.text, "axxxx");
  engine.Step(kDefaultDelta);
  EXPECT_EQ(text.text, "abxxx");
  engine.Step(kDefaultDelta);
  // The third character completes the tween, which sets the exact text and so drops the two
  // remaining old characters.
  EXPECT_EQ(text.text, "abc");

  // 13 characters at 10 a second take 1.3 seconds, so the tween cannot have run out by itself in
  // the few frames below.
  Tween gone = Tweens::TextAtSpeed(text, "a long answer", 10.0f);
  engine.Step(kDefaultDelta);
  Destroy(text.gameObject());
  engine.RunFrames(2, kDefaultDelta);
  EXPECT_FALSE(gone.IsActive());
}

TEST(TextTween, ASpeedNotAboveZeroIsLoggedAndSetsTheTextWholeAtTheNextStage) {
  Engine engine;
  testing::LogRecorder log(engine);
  auto& text = UiObject("Answer").object().AddComponent<Text>();
  for (float speed : {0.0f, -5.0f}) {
    // Without this the second round would find the "Yes" left by the first.
    text.text.clear();
    Tweens::TextAtSpeed(text, "Yes", speed);
    // The call itself changes nothing, even though there is no typing to wait for.
    EXPECT_EQ(text.text, "");
    engine.Step(kDefaultDelta);
    EXPECT_EQ(text.text, "Yes");
  }
  EXPECT_TRUE(log.Contains("A text tween on 'Answer' needs a speed above 0, not 0"));
  EXPECT_TRUE(log.Contains("needs a speed above 0, not -5"));
}

}  // namespace
}  // namespace engine
