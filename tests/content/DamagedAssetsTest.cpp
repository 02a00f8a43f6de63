// The game started on damaged copies of its authored assets: the settings stop the start-up with
// one error naming the asset; the remote-configuration defaults fall back to built-in values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "framework/core/config/TeskFrameworkSettings.h"

namespace Corvane::Content {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSettings = Framework::TeskFrameworkSettings::ResourceName;
constexpr const char* kConfigs = "TeskFrameworkConfigs";
constexpr const char* kTemplateConfigs = "StandardSetupConfigs";

/// The file's new content; nullopt removes it.
struct Damage {
  const char* name;
  std::optional<std::string> content;
};

std::string Authored(const char* asset) {
  std::ifstream in(fs::path(DUNMERE_SOURCE_DIR) / "content" / "resources" / (std::string(asset) + ".json"));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// `text` with `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

/// `wrongType` replaces one member of the authored asset with a value of another type.
std::vector<Damage> DamagesOf(const char* asset, const std::string& member, const std::string& wrongType) {
  const std::string authored = Authored(asset);
  return {
      {"a member of the wrong type", Replaced(authored, member, wrongType)},
      {"garbage", "\x01\x7f not json at all"},
      {"empty", ""},
      {"truncated", authored.substr(0, authored.size() / 2)},
      {"missing", std::nullopt},
  };
}

/// Points the engine at a resources folder in its own temporary data folder, holding the
/// authored assets with `asset` damaged.
void UseDamagedCopy(engine::Engine& engine, const char* asset, const Damage& damage) {
  const fs::path root = engine.PersistentDataPath() / "resources";
  fs::create_directories(root);
  for (const auto& entry : fs::directory_iterator(fs::path(DUNMERE_SOURCE_DIR) / "content" / "resources")) {
    if (entry.path().extension() == ".json") fs::copy_file(entry.path(), root / entry.path().filename());
  }
  const fs::path path = root / (std::string(asset) + ".json");
  if (damage.content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << *damage.content;
  } else {
    fs::remove(path);
  }
  engine::Resources::SetRoot(root);
}

TEST(DamagedAssets, DamagedSettingsStopTheStartUpWithOneErrorNamingTheAsset) {
  for (const auto& damage : DamagesOf(kSettings, R"("sessionCountToAuthorize": 2)", R"("sessionCountToAuthorize": "two")")) {
    SCOPED_TRACE(damage.name);
    engine::Engine e;
    UseDamagedCopy(e, kSettings, damage);
    RegisterContent(e);
    engine::testing::LogRecorder log(e);
    engine::SceneManager::Boot();
    e.RunFrames(120);
    auto& context = e.Get<ProjectContext>();
    EXPECT_FALSE(context.IsComposed());
    ASSERT_TRUE(context.CompositionError());
    EXPECT_NE(context.CompositionError()->find(std::string("'") + kSettings + "'"), std::string::npos)
        << *context.CompositionError();
    EXPECT_FALSE(MainSceneIsUp());
    EXPECT_EQ(e.Console().UnhandledErrors(), std::vector<std::string>{});
    // The loader's own report of the asset aside, the one error is the composition's.
    std::vector<std::string> errors;
    for (const auto& message : log.Messages(engine::LogLevel::Error)) {
      if (message.rfind("Resources: asset '" + std::string(kSettings) + "'", 0) != 0) errors.push_back(message);
    }
    EXPECT_EQ(errors, std::vector<std::string>{*context.CompositionError()});
  }
}

TEST(DamagedAssets, DamagedRemoteConfigurationDefaultsFallBackToBuiltInValues) {
  struct Record {
    const char* asset;
    const char* member;
    const char* wrongType;
  };
  for (const Record& record : {Record{kConfigs, R"("isAdsEnabled": true)", R"("isAdsEnabled": "yes")"},
                               Record{kTemplateConfigs, R"("giftPopupFrequency": 6)", R"("giftPopupFrequency": "six")"}}) {
    for (const auto& damage : DamagesOf(record.asset, record.member, record.wrongType)) {
      SCOPED_TRACE(std::string(record.asset) + ": " + damage.name);
      engine::Engine e;
      UseDamagedCopy(e, record.asset, damage);
      RegisterContent(e);
      engine::SceneManager::Boot();
      EXPECT_TRUE(e.RunUntil([] { return MainSceneIsUp(); }));
      EXPECT_TRUE(e.Get<ProjectContext>().IsComposed());
      EXPECT_FALSE(e.Get<ProjectContext>().CompositionError());
      EXPECT_EQ(e.Console().UnhandledErrors(), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace Corvane::Content
