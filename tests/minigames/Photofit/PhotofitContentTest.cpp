// The content check of the authored carousel level, and that broken content is reported by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "minigames/Photofit/PhotofitContent.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::Photofit {
namespace {

TEST(PhotofitContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  // RegisterContent needs a live engine and must run before the check, which is given nothing but
  // the level's asset name.
  engine::Engine engine;
  Content::RegisterContent(engine);
  // Comparing with an empty list, rather than testing for emptiness, prints the problems
  // themselves on a failure.
  EXPECT_EQ(CheckPhotofitLevel(PhotofitLevelAsset), std::vector<std::string>{});
}

TEST(PhotofitContentTest, ABrokenLevelIsReportedByName) {
  using Content::Testing::BrokenAsset;
  using Json = engine::ordered_json;
  // Pairs the edit of one field of one suspect with the carousel asset it applies to. The inner
  // lambda captures by value because it runs after this call has returned, when references to
  // index, field and value would dangle.
  const auto suspect = [](int index, const char* field, Json value) {
    return std::pair{std::string(PhotofitCarouselAsset),
                     std::function<void(Json&)>([=](Json& c) { c["suspects"][index][field] = value; })};
  };
  // Each case holds a label, the edits by asset name and the text the check must report. For
  // example, suspect 1 is Brook: its link is pointed at Dane, and the report must name both ends
  // of the broken link.
  const std::vector<BrokenAsset> cases = {
      {"no portrait", {{PhotofitLevelAsset, [](Json& l) { l["miniGameSettings"]["guiltyCharacterTexture"] = ""; }}},
       "no witness portrait"},
      {"an unknown haptic", {{PhotofitLevelAsset, [](Json& l) { l["miniGameSettings"]["failHaptic"] = "Buzz"; }}},
       "no haptic preset 'Buzz'"},
      {"an unknown ease", {{PhotofitSettingsAsset, [](Json& s) { s["moveEase"] = "Wobbly"; }}},
       "the carousel's moveEase names no ease 'Wobbly'"},
      {"one character", {{PhotofitCarouselAsset, [](Json& c) { c["characters"] = Json::array({c["characters"][0]}); }}},
       "fewer than two characters"},
      {"a character that is no suspect",
       {{PhotofitCarouselAsset, [](Json& c) { c["characters"][2] = "Photofit/Suspect/Nobody"; }}},
       "no suspect 'Photofit/Suspect/Nobody'"},
      {"a broken link", {suspect(1, "nextCharacter", "Photofit/Suspect/Dane")},
       "the ring breaks between 'Photofit/Suspect/Brook' and 'Photofit/Suspect/Dane'"},
      {"a missing character asset", {suspect(0, "character", "Photofit/Nothing")},
       "the suspect 'Photofit/Suspect/Alder' has no character asset"},
      {"no guilty suspect", {{"Photofit/CharacterCole", [](Json& c) { c["isGuilty"] = false; }}}, "no guilty suspect"},
  };
  // An empty string means that no case went unreported.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(PhotofitLevelAsset, CheckPhotofitLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::Photofit
