// Any remote text under the framework's configuration entry gives the record read over the
// built-in defaults, or leaves the record as it was with a logged warning; never a crash.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/json/JsonRecord.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/core/config/DebugAdapter.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/log/TeskLog.h"

namespace {

using Corvane::Framework::TeskFrameworkConfigs;
using Corvane::Framework::TeskLog;
using Corvane::Framework::TeskLogValue;
using Corvane::Framework::TeskPylon::AppConfigStatus;
using Corvane::Framework::TeskPylon::PylonAppConfiguration;
using Data = TeskFrameworkConfigs::TeskFrameworkConfigData;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The serialized text stands in for equality: two records count as the same when they write the
// same JSON.
std::string Text(const Data& data) { return engine::Write(data).dump(); }

// One instance serves the whole run, so the counters only grow and each input compares them with
// the values it started from. The log callback captures this, so the object must stay at its
// address.
struct Harness {
  engine::Engine engine;
  std::shared_ptr<PylonAppConfiguration> appConfiguration = std::make_shared<PylonAppConfiguration>();
  TeskFrameworkConfigs record;
  int warnings = 0;
  int loads = 0;

  Harness() {
    record.Construct(std::make_shared<Corvane::Framework::DebugAdapter>(nullptr), appConfiguration);
    record.Init();
    // Installed after Init, so nothing logged during setup is counted. The tag and message texts
    // must match the logging code exactly, or neither counter moves and the final checks abort.
    TeskLog::OnLog() = [this](const TeskLogValue& tag, const TeskLogValue& message) {
      if (tag.Text() != "PylonConfigWrapper") return;
      if (message.Text() == "Pylon data doesn't contain GameParameterData.") ++warnings;
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test; the rest of the message varies.
      if (message.Text().rfind("GameParameterData from Pylon: ", 0) == 0) ++loads;
    };
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Harness harness;
  const std::string text(reinterpret_cast<const char*>(bytes), size);

  // The reader alone: over the defaults, all or nothing.
  Data read;
  std::string error;
  if (engine::TryReadRecord(text, read, &error)) {
    Data again;
    Require(engine::TryReadJson(engine::Write(read), again));
    Require(Text(again) == Text(read));
  } else {
    Require(!error.empty());
    // A failed read must not leave some members changed, so the record has to equal a fresh one.
    Require(Text(read) == Text(Data()));
  }

  // The same text as the remote entry, through the configuration record.
  harness.record.SetData(std::make_shared<const Data>());
  // Taken after the reset to defaults, so the outcome does not depend on what the last input left
  // behind.
  const std::string before = Text(*harness.record.Data());
  const int warnings = harness.warnings;
  const int loads = harness.loads;
  // The input is stored as a JSON string value, not as parsed JSON, so even malformed text reaches
  // the record's own reader.
  harness.appConfiguration->SetConfiguration(engine::ordered_json{{"TeskFrameworkConfigData", text}},
                                             AppConfigStatus::Fetched);
  harness.appConfiguration->RaiseConfigSet();
  Require(harness.record.Data() != nullptr);
  // Exactly one of the two counters must rise by one. With 4 loads and 2 warnings before, only 5
  // and 2 or 4 and 3 pass; in the second case the record must also be unchanged.
  if (harness.loads == loads + 1) {
    Require(harness.warnings == warnings);
  } else {
    Require(harness.loads == loads && harness.warnings == warnings + 1);
    Require(Text(*harness.record.Data()) == before);
  }
  return 0;
}
