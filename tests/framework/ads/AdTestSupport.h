#pragma once
// Test support for the ad tests: the framework's remote record with some values given.
#include <memory>

#include <gtest/gtest.h>

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "framework/core/config/TeskFrameworkConfigs.h"

namespace Corvane::Framework::Ads::testing {

/// The built-in defaults with `entries` given as the remote entry would.
inline std::shared_ptr<TeskFrameworkConfigs> ConfigsWith(const engine::ordered_json& entries = engine::ordered_json::object()) {
  auto configs = std::make_shared<TeskFrameworkConfigs>();
  TeskFrameworkConfigs::TeskFrameworkConfigData data;
  EXPECT_TRUE(engine::TryFromJson(entries, data)) << entries.dump();
  configs->SetData(std::make_shared<const TeskFrameworkConfigs::TeskFrameworkConfigData>(data));
  return configs;
}

}  // namespace Corvane::Framework::Ads::testing
