// The content check of an autopsy report level: what the level's code takes for granted of its
// data, its layout and its timings.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Ease.h"
#include "minigames/AutopsyReport/AutopsyReportContent.h"
#include "minigames/AutopsyReport/AutopsyReportMiniGame.h"
#include "minigames/AutopsyReport/AutopsyReportUIHandler.h"
#include "minigames/AutopsyReport/TakePhoto.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::AutopsyReport {

namespace {

// A record as the scene reads it, or a problem saying why it does not read.
template <class T>
std::shared_ptr<T> Read(LevelSystem::LevelCheck<AutopsyReportMiniGame>& check, const char* asset, const char* what) {
  // A missing asset and an unreadable one are reported as separate problems. Either way the null
  // result lets the caller skip the checks that need this record and go on with the others.
  auto json = engine::Resources::LoadJson(asset);
  if (!json) {
    check.Problem(std::string("no ") + what + " '" + asset + "'");
    return nullptr;
  }
  auto record = std::make_shared<T>();
  std::string error;
  if (!engine::TryReadJson(*json, *record, &error)) {
    check.Problem(std::string("the ") + what + " '" + asset + "' does not read: " + error);
    return nullptr;
  }
  return record;
}

// Walks the enum by value, so it relies on Linear and InOutBounce being the ends of an unbroken
// range. An ease added after InOutBounce would be reported as unknown until the bound is moved.
// The match is exact, including case.
bool KnownEase(const std::string& name) {
  for (int e = static_cast<int>(engine::Ease::Linear); e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
    if (name == engine::ToString(static_cast<engine::Ease>(e))) return true;
  }
  return false;
}

// Counts a texel from alpha 128 upward, about half opaque: 127 is left out and 128 is counted,
// whatever the colour.
int InkedTexels(const engine::PixelGrid& grid) {
  return static_cast<int>(std::count_if(grid.pixels.begin(), grid.pixels.end(), [](engine::Color32 c) { return c.a >= 128; }));
}

}  // namespace

// Gathers problems instead of stopping at the first, so one run reports everything wrong with the
// level. Only a level that did not load ends the check early, since each later step reads its
// settings.
std::vector<std::string> CheckAutopsyReportLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<AutopsyReportMiniGame> check(levelAsset, "autopsy report level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  const AutopsyReportMiniGame::MiniGameSettings& settings = level->miniGameSettings;
  check.Require(level->scene == AutopsyReportScenePath, "the level does not load the autopsy report scene");
  check.Require(engine::PrefabRegistry::Has(settings.character), "no body '" + settings.character + "'");
  // Zero is allowed and means no wait. The float checks here are written as the condition that
  // must hold, so a NaN, which compares false, is reported too.
  check.Require(settings.completeLevelDelay >= 0.0f, "a negative delay before the result");

  const SignTexture& sign = settings.signAreaScriptable.sign;
  // The result guards the texel count: the pixels are requested only once the signature is known
  // to have at least one row and one column.
  if (check.Require(sign.width >= 1 && sign.height >= 1, "the signature '" + sign.name + "' has no texels")) {
    check.Require(InkedTexels(sign.Pixels()) > 0, "the signature '" + sign.name + "' has nothing to trace");
  }
  check.Require(settings.viewFinderScriptable.scaleAmount > 0.0f, "the view finder's scale is not above 0");

  if (auto layout = Read<ReportLayout>(check, AutopsyReportLayoutAsset, "layout")) {
    // The body's sex picks the index: 0 for male, 1 for female. A layout with a single required
    // frame therefore passes for a male level but fails for a female one, as 1 is not below 1.
    const std::size_t required = settings.isMale ? 0 : 1;
    check.Require(required < layout->requiredFrames.size(),
                  std::string("no required frame for a ") + (settings.isMale ? "male" : "female") + " body");
    // Sizes are floats, so the bound is 1 and not merely above 0: a width of 0.5 would hold no
    // whole pixel.
    check.Require(layout->photoSize.x >= 1.0f && layout->photoSize.y >= 1.0f, "the photo has no pixels");
    check.Require(layout->frame.trigger.x > 0.0f && layout->frame.trigger.y > 0.0f &&
                      layout->frameTarget.trigger.x > 0.0f && layout->frameTarget.trigger.y > 0.0f,
                  "the view finder's trigger or what it meets has no size");
    // Both ends are accepted, so 0 and 1 are valid ratios.
    check.Require(layout->desiredRatio >= 0.0f && layout->desiredRatio <= 1.0f,
                  "the signature's desired ratio is not within 0 to 1");
    check.Require(layout->brushRadius > 0.0f, "the brush paints nothing");
    check.Require(layout->signArea.texels.x >= 1.0f && layout->signArea.texels.y >= 1.0f &&
                      layout->signArea.size.x > 0.0f && layout->signArea.size.y > 0.0f,
                  "the sign area has no texels");
  }
  if (auto timings = Read<AutopsyUIHandlerScriptable>(check, AutopsyReportTimingsAsset, "timings")) {
    // Pointers let the loop visit the three names without copying them, and each unknown name gets
    // its own problem.
    for (const std::string* ease : {&timings->buttonAppearEase, &timings->moveEase, &timings->appearPolaroidEase}) {
      check.Require(KnownEase(*ease), "no ease named '" + *ease + "'");
    }
    // The spelling must match exactly: "yoyo" is reported.
    check.Require(timings->buttonAppearLoopType == "Yoyo" || timings->buttonAppearLoopType == "Restart",
                  "no loop type named '" + timings->buttonAppearLoopType + "'");
    // Both scale the polaroid: the landing must not start while it is still coming up.
    check.Require(timings->appearPolaroidDelay + timings->appearPolaroidDuration <=
                      TakePhoto::kMoveFileDelay + timings->upDuration,
                  "the polaroid lands before it has come up");
  }
  // The problems are moved out of the checker, so it must not be used afterwards. An empty list
  // means that nothing was found.
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::AutopsyReport
