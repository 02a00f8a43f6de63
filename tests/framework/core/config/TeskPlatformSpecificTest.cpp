/*
 * Checks a value that has an iOS and an Android side: how it is read, written and stored as JSON.
 * Reading and writing fall back to different sides. Value() gives the iOS side on the desktop and
 * web platforms, while SetValue() for Linux or Windows writes the Android side.
 */
#include "framework/core/config/TeskPlatformSpecific.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"

namespace Corvane::Framework {
namespace {

using engine::RuntimePlatform;

class TeskPlatformSpecificTest : public ::testing::Test {
 protected:
  engine::Engine engine;
};

TEST_F(TeskPlatformSpecificTest, ValueIsTheAndroidSideOnlyOnAndroid) {
  const TeskPlatformSpecificString id("ios-id", "android-id");
  const std::pair<RuntimePlatform, const char*> cases[] = {
      {RuntimePlatform::Android, "android-id"},   {RuntimePlatform::IPhonePlayer, "ios-id"},
      {RuntimePlatform::LinuxPlayer, "ios-id"},   {RuntimePlatform::OSXPlayer, "ios-id"},
      {RuntimePlatform::WindowsPlayer, "ios-id"}, {RuntimePlatform::WebGLPlayer, "ios-id"},
  };
  for (const auto& [platform, expected] : cases) {
    engine::Screen::SetPlatform(platform);
    EXPECT_EQ(id.Value(), expected) << static_cast<int>(platform);
  }
}

TEST_F(TeskPlatformSpecificTest, SetValueWritesTheIosSideOnlyForTheIphonePlayer) {
  TeskPlatformSpecificString id("ios-id", "android-id");
  // No platform is passed and the test has set none, and the value goes to the iOS side.
  id.SetValue("new-ios");
  EXPECT_EQ(id, TeskPlatformSpecificString("new-ios", "android-id"));
  id.SetValue("new-android", RuntimePlatform::Android);
  EXPECT_EQ(id, TeskPlatformSpecificString("new-ios", "new-android"));
  id.SetValue("from-linux", RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(id, TeskPlatformSpecificString("new-ios", "from-linux"));

  TeskPlatformSpecificInt number;
  // The 7 written for Windows lands on the Android side. The iOS side was never set and reads as
  // 0.
  number.SetValue(7, RuntimePlatform::WindowsPlayer);
  engine::Screen::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(number.Value(), 7);
  engine::Screen::SetPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(number.Value(), 0);
}

TEST_F(TeskPlatformSpecificTest, ReadsAndWritesBothSidesAsJson) {
  TeskPlatformSpecificString id;
  // A null becomes nullopt and is written as null again, so an unset side survives the round trip
  // and its key stays in the text.
  ASSERT_TRUE(engine::TryReadRecord(R"({"iOS": "a", "android": null})", id));
  EXPECT_EQ(id, TeskPlatformSpecificString("a", std::nullopt));
  EXPECT_EQ(engine::Write(id).dump(), R"({"iOS":"a","android":null})");
}

}  // namespace
}  // namespace Corvane::Framework
