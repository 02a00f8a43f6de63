#pragma once
// The backend SDK's analytics client: queues event records, flushes them into batches on a
// cadence and posts them gzipped to the "hoarder" service, and keeps unposted batches in
// "analytics.bin" of the data folder when the application goes to the background or quits.
//
// Saved batches keep their player id, never an access token: at post time every batch of the
// current player carries the current token, and a batch of another player is dropped.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonValue.h"
#include "engine/net/IHttpTransport.h"
#include "engine/storage/FileSystem.h"

namespace Pylon {

class AnalyticsClient {
 public:
  static constexpr const char* FileName = "analytics.bin";
  static constexpr std::int64_t YoungFlushIntervalMs = 10'000;
  static constexpr std::int64_t OldFlushIntervalMs = 60'000;
  static constexpr std::int64_t YoungAgeMs = 60'000;
  static constexpr std::size_t LargestSavedBytes = 3'145'728;

  /// What the client asks of its session, each read when needed.
  struct Context {
    engine::net::IHttpTransport* transport = nullptr;
    /// The full address of the events endpoint.
    std::string url;
    std::function<std::string()> accessToken;
    std::function<std::string()> playerId;
    std::function<std::string()> appEnv;
    /// Posts wait while this is false.
    std::function<bool()> sessionReady;
    std::shared_ptr<engine::FileSystem> fileSystem;
    std::filesystem::path dataFolder;
    std::function<void(const std::string&)> log;
  };

  struct Batch {
    std::string playerId;
    std::string appEnv;
    /// Memory only.
    std::string accessToken;
    std::vector<engine::ordered_json> events;
    /// Memory only: the saved text of the first `textedEvents` events, joined by commas. Events
    /// are only ever appended, so a save or a size check writes each event once.
    std::string eventsText;
    std::size_t textedEvents = 0;
  };

  /// Loads the saved batches; an unreadable file is kept aside and the client starts empty.
  explicit AnalyticsClient(Context context);
  ~AnalyticsClient();
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  /// Queues one event record ("type", "timestamp" ms, "tz" s, "parameters").
  void Log(const std::string& eventName, engine::ordered_json parameters);
  /// Logs through the most recently made client while it lives; does nothing without one.
  static void LogStatic(const std::string& eventName, engine::ordered_json parameters);
  /// Once a frame: flushes when the interval has passed since the last flush.
  void Update();
  /// Logs "App Goes Background", saves every batch and posts.
  void OnBackground();
  /// Moves the queue into the batches and saves them all, so the next client posts them; posts
  /// nothing, since no frame follows to take the answer.
  void OnQuit();
  /// Moves the queue into the batches and posts when it may.
  void Flush();

  const std::vector<Batch>& Batches() const { return batches_; }
  std::size_t QueuedCount() const { return queue_.size(); }
  bool PostInFlight() const { return inFlight_ != 0; }

 private:
  std::int64_t NowMs() const;
  void MoveQueueIntoBatches();
  void Post();
  void Save();
  void Load();
  static std::size_t SavedSize(std::vector<Batch>& batches);
  void Say(const std::string& line) const;

  Context context_;
  std::int64_t createdMs_;
  std::int64_t lastFlushMs_;
  std::vector<engine::ordered_json> queue_;
  std::vector<Batch> batches_;
  engine::net::RequestId inFlight_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Pylon
