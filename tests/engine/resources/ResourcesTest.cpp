/*
 * Exercises asset loading against a small folder of JSON files that the fixture writes before each
 * test. A load either builds a new object over the type's default values, or returns null and
 * leaves a log line. Assets and readers can also be registered from code; they and the root folder
 * belong to the current engine, so a newly constructed one starts without them.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

struct Settings {
  int retries = 3;
  std::string title = "default";
  // Maps JSON keys to members. A key that is not listed, such as "unknown" in the Settings file,
  // is skipped without a log line.
  static constexpr auto JsonMembers() {
    return std::tuple{JsonMember("retries", &Settings::retries), JsonMember("title", &Settings::title)};
  }
};

// Has no JsonMembers, so it can be loaded only once a reader is registered for it.
struct Sprite {
  int width;
  int height;
};

class ResourcesFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = engine_.PersistentDataPath() / "resources";
    std::filesystem::create_directories(root_ / "ui");
    Resources::SetRoot(root_);
    Write("Settings", R"({"retries": 5, "unknown": 1})");
    Write("ui/Panel", R"({"title": "panel"})");
    // Valid JSON with the wrong type for an int, so it fails later than NotJson, which does not
    // parse at all.
    Write("Broken", R"({"retries": "many"})");
    Write("NotJson", "{retries");
    // A real file just above the root, so refusing "../Outside" cannot be mistaken for a file that
    // is missing.
    std::ofstream(engine_.PersistentDataPath() / "Outside.json") << "{}";
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / (name + ".json")) << text; }

  Engine engine_;
  // Built from engine_, so it must stay declared after it.
  testing::LogRecorder log_{engine_};
  std::filesystem::path root_;
};

TEST_F(ResourcesFolder, LoadsANewCopyOverTheTypesDefaults) {
  auto a = Resources::Load<Settings>("Settings");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->retries, 5);
  EXPECT_EQ(a->title, "default");
  a->retries = 99;
  auto b = Resources::Load<Settings>("Settings");
  EXPECT_NE(a, b);
  // The 99 written through the first pointer would show here if loads shared an object.
  EXPECT_EQ(b->retries, 5);
  auto panel = Resources::Load<Settings>("ui/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title, "panel");
  EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(ResourcesFolder, GivesNoneWithALogLine) {
  struct Case {
    const char* name;
    LogLevel level;
    const char* line;
  };
  const Case cases[] = {
      {"Missing", LogLevel::Warning, "Resources: no asset 'Missing'"},
      {"Broken", LogLevel::Error,
       "Resources: asset 'Broken' cannot be read: 'retries': expected an integer in range, got string"},
      {"NotJson", LogLevel::Error, "Resources: asset 'NotJson' cannot be read: not JSON: "},
      {"../Outside", LogLevel::Error, "Resources: invalid asset name '../Outside'"},
      {"ui/../../Outside", LogLevel::Error, "Resources: invalid asset name 'ui/../../Outside'"},
      {"/etc/passwd", LogLevel::Error, "Resources: invalid asset name '/etc/passwd'"},
      {"ui\\Panel", LogLevel::Error, "Resources: invalid asset name 'ui\\Panel'"},
      {"", LogLevel::Error, "Resources: invalid asset name ''"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = log_.Lines().size();
    EXPECT_EQ(Resources::Load<Settings>(c.name), nullptr);
    // Without a new line, back() below would judge the previous case's message.
    ASSERT_EQ(log_.Lines().size(), before + 1);
    EXPECT_EQ(log_.Lines().back().level, c.level);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the NotJson message continues with details of the parse error.
    EXPECT_EQ(log_.Lines().back().message.rfind(c.line, 0), 0u) << log_.Lines().back().message;
  }
}

TEST_F(ResourcesFolder, CodeAssetsAndReadersBelongToTheEngine) {
  Resources::RegisterAsset("Settings", ordered_json{{"retries", 8}});
  EXPECT_EQ(Resources::Load<Settings>("Settings")->retries, 8);  // hides the file

  Resources::RegisterAsset("Logo", ordered_json{{"w", 64}, {"h", 32}});
  EXPECT_EQ(Resources::Load<Sprite>("Logo"), nullptr);  // no reader yet
  EXPECT_TRUE(log_.Contains("Resources: asset 'Logo' cannot be read: no reader is registered for this type"));
  Resources::RegisterReader<Sprite>([](const ordered_json& j) -> std::shared_ptr<Sprite> {
    if (!j.contains("w")) return nullptr;
    return std::make_shared<Sprite>(Sprite{j.at("w").get<int>(), j.at("h").get<int>()});
  });
  auto logo = Resources::Load<Sprite>("Logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width, 64);
  // The text in "w" makes get<int>() throw, which Load turns into null and a log line.
  Resources::RegisterAsset("Odd", ordered_json{{"w", "wide"}, {"h", 1}});
  EXPECT_EQ(Resources::Load<Sprite>("Odd"), nullptr);  // the reader threw
  EXPECT_TRUE(log_.Contains("Resources: asset 'Odd' cannot be read: "));

  // Becomes the engine that Resources works on, although engine_ is still alive.
  Engine next;
  EXPECT_EQ(Resources::Load<Sprite>("Logo"), nullptr);
  EXPECT_NE(Resources::Root(), root_);
}

}  // namespace
}  // namespace engine
