// The room's local fog: its keyword follows the authored switch (logging a change only), the
// second keyword is off, and its parameters are the object's place and the fog's distances.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"
#include "minigames/ChalkOutline/OutlineParts.h"

namespace {

// One row is the keyword's state before the component comes, the switch it is given, and the
// message expected from that pair.
struct FogCase {
  const char* name;
  bool onBefore;
  bool enabled;
  const char* logged;  // nullptr: nothing
};

void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }

class LocalFogManagerTest : public ::testing::TestWithParam<FogCase> {};

TEST_P(LocalFogManagerTest, TheKeywordFollowsTheSwitchAndTheParametersThePlace) {
  const FogCase& c = GetParam();
  engine::Engine engine;
  // Has to exist before the component is added, since the message is written during the adding.
  engine::testing::LogRecorder log(engine);
  if (c.onBefore) engine::Shader::EnableKeyword(LocalFogManager::kLocalFogOn);
  // Turned on first in each case, so finding it off afterwards shows that the component did it.
  engine::Shader::EnableKeyword(LocalFogManager::kLocalFogEnabled);
  auto& object = engine::GameObject::Create("Fog");
  object.transform().SetPosition({2.0f, 1.0f, -3.0f});
  // The callback sets the fields as the component is added, and no frame is stepped before the
  // checks, so the fog must apply them at once.
  object.AddComponent<LocalFogManager>([&](LocalFogManager& f) {
    f.fogStart = 1.0f;
    f.localFogEnabled = c.enabled;
  });
  EXPECT_EQ(engine::Shader::IsKeywordEnabled(LocalFogManager::kLocalFogOn), c.enabled);
  EXPECT_FALSE(engine::Shader::IsKeywordEnabled(LocalFogManager::kLocalFogEnabled));
  // The null test comes first because building a std::string from a null pointer is undefined. For
  // a case that logs nothing both expectations become false.
  EXPECT_EQ(log.Contains("Enabled Local Fog"), c.logged && std::string(c.logged) == "Enabled Local Fog");
  EXPECT_EQ(log.Contains("Disabled Local Fog"), c.logged && std::string(c.logged) == "Disabled Local Fog");
  // Holds x, z, fogStart and a last distance: the position (2, 1, -3) gives 2 and -3, and its
  // height is left out. The 20 is not set here, so it comes from the component itself.
  EXPECT_EQ(engine::Shader::GetGlobalVector(LocalFogManager::kLocalFogParams), glm::vec4(2.0f, -3.0f, 1.0f, 20.0f));
}

// All four pairs of before and after are covered. A message is due only where the two differ.
INSTANTIATE_TEST_SUITE_P(Switches, LocalFogManagerTest,
                         ::testing::Values(FogCase{"TurnedOn", false, true, "Enabled Local Fog"},
                                           FogCase{"TurnedOff", true, false, "Disabled Local Fog"},
                                           FogCase{"AlreadyOn", true, true, nullptr},
                                           FogCase{"AlreadyOff", false, false, nullptr}),
                         [](const ::testing::TestParamInfo<FogCase>& info) { return std::string(info.param.name); });

}  // namespace
