// A start-up through dunmere against the stand-in backend with the live-operations calendar
// switched on: every backend step ends in its phase without a failed attempt, and the calendar's
// post-load fetch reaches the server and is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/json/JsonValue.h"
#include "server/Server.h"
#include "server/testing/TestBackend.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace backend_steps_run_test {

using Dunmere::Backend::Testing::TestBackend;
using testing::RunWith;
using testing::TempFolder;

// The authored configuration with the calendar's remote switch on.
std::filesystem::path CalendarConfiguration(const std::filesystem::path& folder) {
  // Starting from the server's default file keeps every other setting as authored, so the calendar
  // switch is the one difference.
  std::ifstream in(Dunmere::Backend::Server::DefaultConfigurationFile());
  auto configuration = engine::ordered_json::parse(in);
  configuration["TeskFrameworkConfigData"]["hasPylonLiveOpsCalendar"] = true;
  const auto file = folder / "configuration-calendar.json";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed on.
  std::ofstream(file) << configuration.dump(2);
  return file;
}

TEST(DunmereBackendSteps, EveryBackendStepEndsInItsPhaseAndTheCalendarIsFetchedAfterTheLoad) {
  // The folder, mutex and request list are declared before the backend and so outlive it; its log
  // callback refers to them.
  TempFolder folder;
  std::mutex mutex;
  std::vector<std::string> requests;
  TestBackend backend{[&] {
    TestBackend::Options options;
    options.configurationFile = CalendarConfiguration(folder.Path());
    options.log = [&](const std::string& line) {
      // The callback may run on a server thread while the test thread reads the list.
      std::lock_guard lock(mutex);
      requests.push_back(line);
    };
    return options;
  }()};
  GameOptions options;
  options.verbose = true;
  options.dataDir = folder.Path() / "game";
  options.backendUrl = backend.Url();
  const auto run = RunWith(options);
  ASSERT_EQ(run.exitCode, kExitOk) << run.err;

  struct Step {
    const char* name;
    const char* phase;
  };
  for (const Step step : {Step{"pylon_init", "PreLoad"}, Step{"pylon_session", "PreLoad"},
                          Step{"pylon_appconfiguration", "PreLoad"}, Step{"pylon_analytics", "Load"},
                          Step{"pylon_storage", "Load"}, Step{"pylon_assets", "Load"}, Step{"pylon_privacy", "Load"},
                          Step{"addon:PylonLiveOpsCalendar", "PostLoad"}}) {
    // Name and phase are matched in one string, so a step that ends in another phase fails as
    // well.
    EXPECT_TRUE(run.Printed(std::string("event end_loading_step {step: \"") + step.name + "\", phase: \"" +
                            step.phase + "\"}"))
        << step.name;
  }
  EXPECT_FALSE(run.Printed("Error in loading step")) << run.out;
  EXPECT_TRUE(run.Printed("Got Result From Server : {\"calendarId\":\"dunmere-weekly\"")) << run.out;
  EXPECT_TRUE(run.Printed("[Tesk/PylonLiveOpsCalendar]: Fetch Duration: ")) << run.out;

  // The backend is still running here and could log another line.
  std::lock_guard lock(mutex);
  std::size_t calendarRequests = 0;
  for (const auto& line : requests) {
    // A match adds 1: the line must begin with the calendar path and end in status 200, whatever
    // app id stands between. The same request answered with 500 adds 0.
    calendarRequests += line.rfind("POST /eventcalendar/1/apps/", 0) == 0 && line.ends_with("/events 200");
  }
  // Exactly one, so a second successful fetch fails the test just as a missing one does.
  EXPECT_EQ(calendarRequests, 1u);
}

}  // namespace backend_steps_run_test
}  // namespace Corvane::App
