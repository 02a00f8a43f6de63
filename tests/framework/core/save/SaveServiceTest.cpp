/*
 * Exercises a key-value service that keeps each value as JSON text in a string entry of the
 * engine's preferences. Set turns the value into JSON, and Get parses it back as the type asked
 * for or falls back to the caller's default. Refused writes and failed deletions are logged under
 * one tag instead of being thrown. The tests therefore look at the raw entries and at the captured
 * log lines as well as at the returned values.
 */
#include "framework/core/save/SaveService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/storage/FaultyFileSystem.h"
#include "engine/storage/Preferences.h"
#include "framework/core/save/TeskFrameworkData.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace {

using engine::Preferences;

// A struct of one's own can be stored once it lists its members in JsonMembers(). The order of
// that list is the order in the text: x, then label.
struct Point {
  int x = 0;
  std::string label;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("x", &Point::x), engine::JsonMember("label", &Point::label)};
  }
};

class SaveServiceTest : public ::testing::Test {
 protected:
  std::vector<std::string> Lines() const { return log.MessagesTagged("SaveService"); }

  // Members are built in this order and destroyed in reverse. The log hook lives with the engine,
  // so the engine has to exist before the capture and outlast it.
  engine::Engine engine;
  testing::TeskLogCapture log;
  Save::SaveService prefs;
};

TEST_F(SaveServiceTest, AMissingValueIsStoredAsTheDefault) {
  EXPECT_FALSE(prefs.Has<int>("count"));
  // Get also writes here: with the key missing, it stores the default 7. That is why the last
  // call, with a default of 1, still gives 7.
  EXPECT_EQ(prefs.Get<int>("count", 7), 7);
  EXPECT_EQ(Preferences::GetString("count"), "7");
  EXPECT_TRUE(prefs.Has<int>("count"));
  EXPECT_EQ(prefs.Get<int>("count", 1), 7);
}

TEST_F(SaveServiceTest, ValuesAreStoredAsTheirJsonText) {
  prefs.Set<std::string>("name", "x");
  prefs.Set("ratio", 0.2f);
  prefs.Set("on", true);
  prefs.Set("point", Point{3, "here"});
  prefs.Set("list", std::vector<int>{1, 2});
  EXPECT_EQ(Preferences::GetString("name"), "\"x\"");
  // The text is the short "0.2", not the longer digits of the float's exact value
  // (0.20000000298...). It still reads back as the same float, so the equality check below can be
  // exact.
  EXPECT_EQ(Preferences::GetString("ratio"), "0.2");
  EXPECT_EQ(Preferences::GetString("on"), "true");
  EXPECT_EQ(Preferences::GetString("point"), R"({"x":3,"label":"here"})");
  EXPECT_EQ(Preferences::GetString("list"), "[1,2]");

  EXPECT_EQ(prefs.Get<std::string>("name", "default"), "x");
  EXPECT_EQ(prefs.Get("ratio", 1.0f), 0.2f);
  EXPECT_TRUE(prefs.Get("on", false));
  const Point point = prefs.Get("point", Point{});
  EXPECT_EQ(point.x, 3);
  EXPECT_EQ(point.label, "here");
  EXPECT_EQ(prefs.Get("list", std::vector<int>{}), (std::vector<int>{1, 2}));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(SaveServiceTest, AnUnreadableValueGivesTheDefaultAndStaysStored) {
  // Four texts that are not an int: a JSON string, bare letters, an object cut short and a
  // fraction, which is not rounded to 1. The default 4 is returned, but unlike with a missing key
  // it does not replace the stored text.
  const std::pair<const char*, const char*> stored[] = {{"a", "\"abc\""}, {"b", "abc"}, {"c", "{\"x\":"}, {"d", "1.5"}};
  for (const auto& [key, text] : stored) {
    Preferences::SetString(key, text);
    EXPECT_EQ(prefs.Get<int>(key, 4), 4) << text;
    EXPECT_EQ(Preferences::GetString(key), text);
  }
  // A text is no Point either.
  Preferences::SetString("p", "\"abc\"");
  EXPECT_EQ(prefs.Get("p", Point{9, ""}).x, 9);
}

TEST_F(SaveServiceTest, NumbersStoredAsPlainEntriesAreReadAndKept) {
  TeskFrameworkData::SetSessionCount(3);
  // This entry was not written through prefs, yet Get reads it, and it must leave it usable: the
  // framework's own accessor still finds 3 afterwards.
  EXPECT_EQ(prefs.Get<int>(TeskFrameworkData::SessionCountKey, 0), 3);
  EXPECT_EQ(TeskFrameworkData::SessionCount(), 3);
  Preferences::SetFloat("speed", 1.25f);
  EXPECT_EQ(prefs.Get("speed", 0.0f), 1.25f);
}

TEST_F(SaveServiceTest, EmptyAndMissingKeysAreRefused) {
  for (const IUserPrefs::Key& key : {IUserPrefs::Key(""), IUserPrefs::Key()}) {
    prefs.Set(key, 5);
    EXPECT_EQ(prefs.Get(key, 8), 8);
    EXPECT_FALSE(prefs.Has<int>(key));
    prefs.Delete<int>(key);
  }
  EXPECT_TRUE(engine.Get<engine::PreferenceStore>().Entries().empty());
  // Of the four calls in the loop, only Set logs, so two keys give two lines. Get returns its
  // default of 8 without storing it, which keeps the store empty.
  EXPECT_EQ(Lines(), std::vector<std::string>(2, "Set error: Key is null or empty."));
}

TEST_F(SaveServiceTest, AValueWithoutJsonFormIsNotStored) {
  // The bytes 0xff and 0xfe never occur in valid UTF-8, so this string cannot be written as JSON
  // text.
  prefs.Set<std::string>("bad", std::string("\xff\xfe", 2));
  EXPECT_FALSE(Preferences::HasKey("bad"));
  EXPECT_EQ(Lines(), std::vector<std::string>{"Set error: Serialization error."});
}

TEST_F(SaveServiceTest, DeleteSaysWhetherTheKeyExisted) {
  prefs.Set("k", 1);
  prefs.Delete<int>("k");
  // Nothing is left to remove the second time. The call is harmless and differs only in the line
  // it logs.
  prefs.Delete<int>("k");
  EXPECT_FALSE(Preferences::HasKey("k"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Key deleted successfully: k", "Key does not exist: k"}));
}

TEST_F(SaveServiceTest, DeleteSaveRemovesTheFrameworkKeysToo) {
  TeskFrameworkData::SetSessionCount(4);
  TeskFrameworkData::Save();
  prefs.Set("k", 1);
  prefs.DeleteSave();
  EXPECT_EQ(Lines(), std::vector<std::string>{"Save deleted successfully."});
  EXPECT_FALSE(Preferences::HasKey("k"));
  EXPECT_TRUE(TeskFrameworkData::IsNewUser());
  // The next start-up counts session 1 for a new user.
  TeskFrameworkData::SetSessionCount(TeskFrameworkData::SessionCount() + 1);
  // The count starts again from 0, so 0 + 1 gives 1. Had the old count of 4 survived, this would
  // be 5.
  EXPECT_EQ(TeskFrameworkData::SessionCount(), 1);
  // A file remains after the deletion, so its presence does not tell whether there is a save.
  EXPECT_TRUE(std::filesystem::exists(engine.Get<engine::PreferenceStore>().FilePath()));
}

TEST_F(SaveServiceTest, AStoreThatCannotFlushIsLoggedAndSwallowed) {
  prefs.Set("k", 1);
  auto faulty = std::make_shared<engine::FaultyFileSystem>();
  engine.Get<engine::PreferenceStore>().SetFileSystem(faulty);
  // Armed after Set, so the failure falls in DeleteSave(). An exception leaving that call would
  // fail the test.
  faulty->FailAt(1);
  prefs.DeleteSave();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check. The cause after the prefix may have any wording, but the next check wants it not to be
  // empty.
  EXPECT_EQ(lines[0].rfind("Deleting error: ", 0), 0u) << lines[0];
  EXPECT_GT(lines[0].size(), std::string("Deleting error: ").size());
}

TEST_F(SaveServiceTest, TheInstallerBindsOneStoreForEverybody) {
  engine::di::Container container;
  container.Install<SaveInstaller>();
  auto first = container.Resolve<IUserPrefs>();
  // The cast gives null for any other implementation, so this ties the interface to SaveService.
  // The line after it shows that a second request returns the same object.
  EXPECT_NE(dynamic_cast<Save::SaveService*>(first.get()), nullptr);
  EXPECT_EQ(container.Resolve<IUserPrefs>(), first);
}

}  // namespace
}  // namespace Corvane::Framework
