/*
 * Serves reads, queries and conditional writes of stored values over this object's own SQLite
 * connection, guarded by one mutex. Input is checked and a refusal comes back as an Answer with a
 * 4xx status, while a file that cannot be opened throws from the constructor. Write takes its form
 * body through ParseForm and Decode, compares hashes, then stores the value under a new hash that
 * the next writer must name. The table has to exist already: its schema text is run by the Store
 * constructor, so a Store opens the file first.
 */
#include "server/StorageEndpoints.h"

#include <sqlite3.h>

#include "engine/core/errors.h"
#include "engine/crypto/Digest.h"
#include "server/SqlStatement.h"

namespace Dunmere::Backend {
namespace {

using json = nlohmann::json;

// Failures name the storage store.
class Statement : public SqlStatement {
 public:
  Statement(sqlite3* db, const char* sql) : SqlStatement(db, sql, "Storage store") {}
};

StorageEndpoints::Answer Error(int status, const std::string& message) {
  return StorageEndpoints::Answer{status, json{{"message", message}}};
}

// Returns -1 for anything but a hex digit, so Decode can test both digits after converting them.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes one name or value. "%2F" gives 2 * 16 + 15 = 47, which is '/'. On false, out may hold
// the part decoded so far.
bool Decode(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Two characters must follow the '%': in "%4" at i = 0, 2 >= 2 refuses it before text[i + 2]
      // is read past the end.
      if (i + 2 >= text.size()) return false;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

bool KnownEncoding(const std::string& encoding) { return encoding == "SDKv1" || encoding == "SDKv2"; }

}  // namespace

// Splits before decoding, so an escaped "%26" or "%3D" stays part of the text instead of
// separating fields. "a=1&&b" gives a = "1" and b = "", and a repeated name keeps its last value.
bool StorageEndpoints::ParseForm(std::string_view body, std::map<std::string, std::string>& fields) {
  fields.clear();
  while (!body.empty()) {
    const auto end = body.find('&');
    const std::string_view pair = body.substr(0, end);
    // The last pair has no '&' after it. Without this case npos + 1 would wrap to 0 and the loop
    // would take the same body for ever.
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    std::string name;
    std::string value;
    if (!Decode(pair.substr(0, equals), name)) return false;
    if (equals != std::string_view::npos && !Decode(pair.substr(equals + 1), value)) return false;
    fields[name] = std::move(value);
  }
  return true;
}

StorageEndpoints::StorageEndpoints(const std::filesystem::path& storeFile) {
  // Never creates the file: the main store decides whether one may be made.
  if (sqlite3_open_v2(storeFile.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    // Copied before the close, because the text belongs to the connection. SQLite leaves the
    // handle null only when it could not allocate one.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    // A failed open still hands out a handle, and the destructor does not run for a constructor
    // that throws.
    sqlite3_close(db_);
    db_ = nullptr;
    throw engine::IOException(storeFile.string() + ": the stored values cannot be opened (" + message + ")");
  }
  // Waits up to five seconds for a lock held by another connection, such as the Store's on the
  // same file.
  sqlite3_busy_timeout(db_, 5000);
  // As the main store's: every commit's log sync before the answer.
  if (sqlite3_exec(db_, "PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw engine::IOException(storeFile.string() + ": the stored values cannot be opened (" + message + ")");
  }
}

StorageEndpoints::~StorageEndpoints() { sqlite3_close(db_); }

StorageEndpoints::Answer StorageEndpoints::Read(const std::string& playerId, const std::string& clientId,
                                                const std::string& key) {
  if (key.empty()) return Error(400, "Malformed request");
  std::lock_guard lock(mutex_);
  Statement q(db_, "SELECT value, encoding, hash FROM storage_values WHERE player_id = ? AND client_id = ? AND key = ?");
  q.Bind(playerId).Bind(clientId).Bind(key);
  if (!q.Step()) return Error(404, "No such key");
  return Answer{200, json::array({json{{"hash", q.Text(2)}, {"value", q.Text(0)}, {"encoding", q.Text(1)}}})};
}

StorageEndpoints::Answer StorageEndpoints::Query(const std::string& clientId, const std::string& body) {
  // With exceptions off, broken JSON becomes a discarded value, which is no object and so fails
  // the next check.
  const json doc = json::parse(body, nullptr, false);
  if (!doc.is_object()) return Error(400, "Malformed request");
  const auto keys = doc.find("keys");
  const auto accounts = doc.find("accountIds");
  // The order matters: each iterator is compared with end() before it is followed, and the size is
  // known to be 1 before element 0 is read.
  if (keys == doc.end() || !keys->is_array() || keys->size() != 1 || !(*keys)[0].is_string() ||
      accounts == doc.end() || !accounts->is_array() || accounts->empty() || accounts->size() > kMostAccounts) {
    return Error(400, "Malformed request");
  }
  const std::string key = (*keys)[0].get<std::string>();
  json result = json::array();
  std::lock_guard lock(mutex_);
  Statement q(db_, "SELECT value, encoding FROM storage_values WHERE player_id = ? AND client_id = ? AND key = ?");
  for (const auto& account : *accounts) {
    if (!account.is_string()) return Error(400, "Malformed request");
    // SQLite refuses new bindings on a statement that has been stepped, so the shared statement is
    // reset for each account.
    q.Reset();
    q.Bind(account.get<std::string>()).Bind(clientId).Bind(key);
    // An account without the key is left out, so the result may be shorter than the request, or
    // empty with status 200.
    if (!q.Step()) continue;
    result.push_back(json{{"accountId", account},
                          {"states", json::array({json{{"value", q.Text(0)}, {"encoding", q.Text(1)}}})}});
  }
  return Answer{200, json{{"result", std::move(result)}}};
}

StorageEndpoints::Answer StorageEndpoints::Write(const std::string& playerId, const std::string& clientId,
                                                 std::string_view formBody) {
  std::map<std::string, std::string> fields;
  if (!ParseForm(formBody, fields)) return Error(400, "Malformed request");
  // operator[] adds a missing name as an empty text, so absent and empty look alike here. "value"
  // may be empty, so it is tested with contains() and must not be indexed before that test.
  const std::string key = fields["key"];
  const std::string encoding = fields["encoding"];
  const std::string force = fields["force"];
  if (key.empty() || !fields.contains("value") || !KnownEncoding(encoding) || (force != "true" && force != "false")) {
    return Error(400, "Malformed request");
  }
  const std::string known = fields["hash"];
  std::lock_guard lock(mutex_);
  // The check and the write under one lock: of two writers that knew the same hash, one wins.
  Statement find(db_, "SELECT hash FROM storage_values WHERE player_id = ? AND client_id = ? AND key = ?");
  find.Bind(playerId).Bind(clientId).Bind(key);
  const bool exists = find.Step();
  const std::string current = exists ? find.Text(0) : std::string();
  // No row and no hash sent compare as "" and "", which lets a first write through. No hash sent
  // for an existing value is refused, as is an old one.
  if (force != "true" && known != current) return Error(409, "The value has changed since it was read");
  // Drawn afresh rather than computed from the value, so writing the same text again still makes
  // earlier hashes stale.
  const std::string hash = engine::crypto::HexLower(engine::crypto::RandomBytes(16));
  Statement put(db_,
                "INSERT INTO storage_values (player_id, client_id, key, value, encoding, hash) VALUES (?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (player_id, client_id, key) DO UPDATE SET value = excluded.value, "
                "encoding = excluded.encoding, hash = excluded.hash");
  put.Bind(playerId).Bind(clientId).Bind(key).Bind(fields["value"]).Bind(encoding).Bind(hash);
  put.Step();
  return Answer{200, json::array({json{{"hash", hash}}})};
}

}  // namespace Dunmere::Backend
