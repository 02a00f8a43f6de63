#pragma once
// Test support for the ad tests: the framework's remote record with some values given.
#include <memory>

#include <gtest/gtest.h>

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "framework/core/config/TeskFrameworkConfigs.h"

namespace Corvane::Framework::Ads::testing {

/// The built-in defaults with `entries` (none when null) given as the remote entry would.
inline std::shared_ptr<TeskFrameworkConfigs> ConfigsWith(const engine::ordered_json& entries = nullptr) {
  auto configs = std::make_shared<TeskFrameworkConfigs>();
  TeskFrameworkConfigs::TeskFrameworkConfigData data;
  const engine::ordered_json given = entries.is_null() ? engine::ordered_json::object() : entries;
  EXPECT_TRUE(engine::TryFromJson(given, data)) << given.dump();
  configs->SetData(std::make_shared<const TeskFrameworkConfigs::TeskFrameworkConfigData>(data));
  return configs;
}

}  // namespace Corvane::Framework::Ads::testing
