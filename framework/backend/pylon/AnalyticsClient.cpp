/*
 * Events pass through two stages: Log appends a record to queue_, and MoveQueueIntoBatches moves
 * the queue into the newest batch or a new one. Update starts that from the frame loop, while
 * OnBackground and OnQuit do it at once and write the batches to disk. Post sends copies of the
 * batches, and the stored ones leave memory when the server answers 200 or 204, so a failed post
 * is tried again by a later flush. inFlight_ keeps a second request from starting while one is
 * waiting. Load fills batches_ from the file during construction.
 */
#include "framework/backend/pylon/AnalyticsClient.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/net/Gzip.h"

namespace Pylon {
namespace {

// A saved file inflates to little more than the batches it may hold.
constexpr std::size_t kLargestInflatedFile = std::size_t(16) << 20;

// Brings the batch's text of its events up to date, so that a save neither copies the events
// nor writes again those written before.
void TextEvents(AnalyticsClient::Batch& batch) {
  for (; batch.textedEvents < batch.events.size(); ++batch.textedEvents) {
    if (batch.textedEvents > 0) batch.eventsText += ',';
    batch.eventsText += batch.events[batch.textedEvents].dump();
  }
}

// What `dump()` gives for the batch's saved form, {"playerId":..,"appEnv":..,"events":[..]}.
void AppendSavedText(AnalyticsClient::Batch& batch, std::string& out) {
  // The cached text must be current before eventsText is appended, or events added since the last
  // save would be missing from the output.
  TextEvents(batch);
  out += R"({"playerId":)";
  out += engine::ordered_json(batch.playerId).dump();
  out += R"(,"appEnv":)";
  out += engine::ordered_json(batch.appEnv).dump();
  out += R"(,"events":[)";
  out += batch.eventsText;
  out += "]}";
}

// Measures the text AppendSavedText would write without building it. kFrame repeats that
// function's fixed pieces, so the two must change together. Example: player "p1" dumps to 4
// characters, an empty appEnv to 2, and the frame has 35, so a batch without events counts 41.
std::size_t SavedTextSize(AnalyticsClient::Batch& batch) {
  TextEvents(batch);
  constexpr std::string_view kFrame = R"({"playerId":,"appEnv":,"events":[]})";
  return kFrame.size() + engine::ordered_json(batch.playerId).dump().size() +
         engine::ordered_json(batch.appEnv).dump().size() + batch.eventsText.size();
}

// The client the SDK's static logger writes through, per engine.
struct LatestClient : engine::Facility {
  explicit LatestClient(engine::Engine&) {}
  // Not owned: the client's constructor sets it and its destructor clears it.
  AnalyticsClient* client = nullptr;
};

}  // namespace

// lastFlushMs_ starts at the creation time, so the first timed flush comes one whole interval
// later. It reads createdMs_, which therefore has to stay declared before it.
AnalyticsClient::AnalyticsClient(Context context)
    : context_(std::move(context)), createdMs_(NowMs()), lastFlushMs_(createdMs_) {
  Load();
  engine::Engine::Current().Get<LatestClient>().client = this;
}

AnalyticsClient::~AnalyticsClient() {
  auto& latest = engine::Engine::Current().Get<LatestClient>();
  // A newer client may have registered itself since; destroying the older one must leave that
  // entry alone.
  if (latest.client == this) latest.client = nullptr;
  *alive_ = false;
  // alive_ is already false here, so an answer callback that still runs returns before it touches
  // this object.
  if (inFlight_ != 0 && context_.transport) context_.transport->Cancel(inFlight_);
}

std::int64_t AnalyticsClient::NowMs() const {
  return engine::Engine::Current().GetClock().unscaledTimeUs / 1000;
}

void AnalyticsClient::Say(const std::string& line) const {
  if (context_.log) context_.log(line);
}

void AnalyticsClient::LogStatic(const std::string& eventName, engine::ordered_json parameters) {
  if (auto* client = engine::Engine::Current().Get<LatestClient>().client) client->Log(eventName, std::move(parameters));
}

void AnalyticsClient::Log(const std::string& eventName, engine::ordered_json parameters) {
  const auto& engine = engine::Engine::Current();
  // The time zone is the local clock minus UTC in whole seconds, for example 7200 at two hours
  // ahead of UTC. The times come from the engine's UTC and local clocks, not from the one used for
  // the flush intervals.
  queue_.push_back(engine::ordered_json{{"type", eventName},
                                        {"timestamp", engine.UtcNowUs() / 1000},
                                        {"tz", (engine.LocalNowUs() - engine.UtcNowUs()) / 1'000'000},
                                        {"parameters", std::move(parameters)}});
}

void AnalyticsClient::Update() {
  // While a post is waiting, lastFlushMs_ stays as it is, so an overdue flush happens on the first
  // update after the answer.
  if (inFlight_ != 0) return;
  const std::int64_t now = NowMs();
  // The age limit is inclusive: a client aged exactly 60'000 ms still flushes after 10'000 ms, and
  // from 60'001 ms on it waits 60'000 ms since its last flush.
  const std::int64_t interval = now - createdMs_ <= YoungAgeMs ? YoungFlushIntervalMs : OldFlushIntervalMs;
  if (now - lastFlushMs_ < interval) return;
  // Set whether or not Flush manages to post, so a refused or failed post is retried after another
  // interval and not on the next frame.
  lastFlushMs_ = now;
  Flush();
}

void AnalyticsClient::MoveQueueIntoBatches() {
  if (queue_.empty()) return;
  const std::string token = context_.accessToken ? context_.accessToken() : std::string();
  const std::string player = context_.playerId ? context_.playerId() : std::string();
  // A change of player or token opens a new batch, which keeps one player's events apart from
  // another's. Batches from the file have an empty token, so new events logged under a real token
  // do not join them.
  if (batches_.empty() || batches_.back().accessToken != token || batches_.back().playerId != player) {
    // The app environment is read once, when the batch opens; later events that join the batch
    // share it.
    batches_.push_back(Batch{player, context_.appEnv ? context_.appEnv() : std::string(), token, {}, {}, 0});
  }
  auto& events = batches_.back().events;
  for (auto& event : queue_) events.push_back(std::move(event));
  queue_.clear();
}

void AnalyticsClient::Flush() {
  MoveQueueIntoBatches();
  Post();
}

// Returns without sending when a request is waiting, there is nothing to send, or the session is
// not ready. The batches stay in memory in those cases.
void AnalyticsClient::Post() {
  if (inFlight_ != 0 || batches_.empty() || !context_.transport) return;
  if (context_.sessionReady && !context_.sessionReady()) return;
  const std::string player = context_.playerId ? context_.playerId() : std::string();
  const std::string token = context_.accessToken ? context_.accessToken() : std::string();
  // This must come before the erase below: with an empty player id, every batch that has an owner
  // would look like another player's and be dropped.
  if (player.empty() || token.empty()) return;
  // A batch of another player cannot be sent under this one's token.
  std::erase_if(batches_, [&](const Batch& batch) {
    if (batch.playerId == player) return false;
    Say(fmt::format("Dropping {} events of another player", batch.events.size()));
    return true;
  });
  if (batches_.empty()) return;
  engine::ordered_json body{{"batches", engine::ordered_json::array()}};
  for (auto& batch : batches_) {
    // Storing the current token also lets events logged later under the same token join the last
    // batch in MoveQueueIntoBatches.
    batch.accessToken = token;
    engine::ordered_json sent = engine::ordered_json::object();
    sent["accessToken"] = token;
    if (!batch.appEnv.empty()) sent["appEnv"] = batch.appEnv;
    // A copy, because the batch has to survive until the server confirms it.
    sent["events"] = batch.events;
    body["batches"].push_back(std::move(sent));
  }
  const std::size_t posted = batches_.size();
  engine::net::HttpRequest request{"POST", context_.url,
                                   {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}},
                                   engine::net::GzipCompress(body.dump())};
  // The callback holds its own share of the alive flag, so it can test the flag even after the
  // client is gone.
  inFlight_ = context_.transport->Send(std::move(request), [this, alive = alive_, posted](
                                                                const engine::net::HttpResult& result) {
    if (!*alive) return;
    // Cleared for failures too; otherwise Update and Post would stay blocked after the first one.
    inFlight_ = 0;
    if (!result.answered) {
      Say("Failed to post events: " + result.error);
      return;
    }
    const int status = result.response.status;
    if (status == 200 || status == 204) {
      Say("Successfully posted events");
      batches_.erase(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(posted));
    } else {
      Say(fmt::format("Failed to post events: {0} ({1})", status, result.response.body));
    }
  });
}

void AnalyticsClient::OnBackground() {
  Log("App Goes Background", engine::ordered_json::object());
  MoveQueueIntoBatches();
  // Saving comes before posting, so the events are on disk even if the application ends before an
  // answer arrives.
  Save();
  Post();
}

void AnalyticsClient::OnQuit() {
  MoveQueueIntoBatches();
  Save();
}

// Adds up the uncompressed batch texts. The outer object and the commas between batches are not
// counted, and the gzipped file has a different size again.
std::size_t AnalyticsClient::SavedSize(std::vector<Batch>& batches) {
  std::size_t size = 0;
  for (auto& batch : batches) size += SavedTextSize(batch);
  return size;
}

void AnalyticsClient::Save() {
  if (!context_.fileSystem) return;
  try {
    // The text `dump()` gives for {"batches":[..]}.
    std::string saved = R"({"batches":[)";
    for (std::size_t i = 0; i < batches_.size(); ++i) {
      if (i > 0) saved += ',';
      AppendSavedText(batches_[i], saved);
    }
    saved += "]}";
    engine::WriteFileAtomically(*context_.fileSystem, context_.dataFolder / FileName, engine::net::GzipCompress(saved));
  } catch (const std::exception& error) {
    Say(std::string("Failed to save events: ") + error.what());
  }
}

void AnalyticsClient::Load() {
  if (!context_.fileSystem) return;
  const auto path = context_.dataFolder / FileName;
  std::optional<std::string> bytes;
  try {
    bytes = context_.fileSystem->ReadFile(path);
  } catch (const std::exception& error) {
    Say(std::string("Failed to read saved events: ") + error.what());
    return;
  }
  if (!bytes) return;
  std::vector<Batch> loaded;
  bool readable = false;
  if (const auto text = engine::net::GzipDecompress(*bytes, kLargestInflatedFile)) {
    // Parsing without exceptions gives a discarded value for malformed text. That value is not an
    // object, so it ends in the unreadable branch below.
    auto saved = engine::ordered_json::parse(*text, nullptr, false);
    const auto list = saved.is_object() ? saved.find("batches") : saved.end();
    if (saved.is_object() && list != saved.end() && list->is_array()) {
      readable = true;
      for (auto& entry : *list) {
        const auto player = entry.is_object() ? entry.find("playerId") : entry.end();
        const auto events = entry.is_object() ? entry.find("events") : entry.end();
        if (!entry.is_object() || player == entry.end() || !player->is_string() || events == entry.end() ||
            !events->is_array()) {
          // One malformed entry rejects the whole file: the batches read before it are not used,
          // and the file is set aside as it was.
          readable = false;
          break;
        }
        // The token stays empty; Post fills in the current one before sending.
        Batch batch{player->get<std::string>(), entry.value("appEnv", std::string()), {}, {}, {}, 0};
        for (auto& event : *events) batch.events.push_back(std::move(event));
        loaded.push_back(std::move(batch));
      }
    }
  }
  if (!readable) {
    try {
      const std::string kept = engine::KeepUnreadableFile(*context_.fileSystem, path, 3, "PylonAnalytics");
      Say("The saved events could not be read; kept as " + kept);
    } catch (const std::exception& error) {
      Say(std::string("The saved events could not be read nor kept aside: ") + error.what());
    }
    return;
  }
  // The oldest batches go first.
  std::size_t size = SavedSize(loaded);
  // Whole batches are purged from the front until the rest fits. With batches of 2'000'000,
  // 1'000'000 and 500'000 bytes, the total of 3'500'000 exceeds 3'145'728, so the first goes and
  // 1'500'000 bytes remain.
  std::size_t purged = 0;
  while (size > LargestSavedBytes && purged < loaded.size()) size -= SavedTextSize(loaded[purged++]);
  loaded.erase(loaded.begin(), loaded.begin() + static_cast<std::ptrdiff_t>(purged));
  if (purged > 0) Say(fmt::format("Purging {0} event batches. New size is {1}.", purged, size));
  batches_ = std::move(loaded);
}

}  // namespace Pylon
