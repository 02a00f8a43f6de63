/*
 * Runs the backend's HTTP service: Start loads the content files, opens the store and its endpoint
 * objects, registers the routes and starts the listener thread, and Stop undoes this in an order
 * that lets running handlers finish. A request passes the pre-routing filter, then ServeGet or
 * Serve, which let the hooks step in, pick the app from the path and call one handler that returns
 * an Answer. Worker threads share one Impl, whose loaded content stays unchanged while they run.
 * Apart from the sign-in calls, JSON handlers identify the player through LiveToken.
 */
#include "server/Server.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <fstream>
#include <mutex>
#include <regex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "server/Apps.h"
#include "server/AssetEndpoints.h"
#include "server/CalendarEndpoints.h"
#include "server/ErasureEndpoints.h"
#include "server/StorageEndpoints.h"
#include "server/HttpServer.h"
#include "server/ServerHooks.h"
#include "server/Signature.h"
#include "server/Store.h"

namespace Dunmere::Backend {

// The switch names each endpoint without a default branch, so a compiler can warn when a new enum
// value is left out. A value outside the enum falls through to "unknown".
const char* ToString(Endpoint endpoint) {
  switch (endpoint) {
    case Endpoint::Register: return "register";
    case Endpoint::Login: return "login";
    case Endpoint::Refresh: return "refresh";
    case Endpoint::Config: return "config";
    case Endpoint::Events: return "events";
    case Endpoint::Consents: return "consents";
    case Endpoint::ConsentAnswer: return "consent answer";
    case Endpoint::PrivacyPage: return "privacy page";
    case Endpoint::ErasureRequest: return "erasure request";
    case Endpoint::ErasureState: return "erasure state";
    case Endpoint::ErasureCancel: return "erasure cancel";
    case Endpoint::Assets: return "assets";
    case Endpoint::AssetFile: return "asset file";
    case Endpoint::StorageRead: return "storage read";
    case Endpoint::StorageQuery: return "storage query";
    case Endpoint::StorageWrite: return "storage write";
    case Endpoint::Calendar: return "calendar";
  }
  return "unknown";
}

namespace {

using nlohmann::json;

// Login compares a network's type with these names exactly, case included, and stores the matched
// name in the link.
constexpr std::array<const char*, 8> kNetworks = {"facebook", "gamecenter", "dummy", "maltraid",
                                                  "google", "googleplaygames", "signinwithapple", "steam"};
// Ten years: a lifetime option beyond it is taken as this, so no expiry overflows.
constexpr std::int64_t kLongestTokenLifetime = 10LL * 365 * 24 * 3600;
// Deeper documents are refused unparsed: each level of a nested array costs far more memory than
// the byte that opened it.
constexpr int kDeepestDocument = 32;
// Posted analytics inflate to at most this (a client keeps up to 3 MB of batches).
constexpr std::size_t kLargestInflatedEvents = std::size_t(8) << 20;
// Devices a player may keep logged in per app; a further login forgets the oldest one's tokens.
constexpr int kChainsPerPlayer = 8;

constexpr const char* kPrivacyPage = R"html(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Dunmere privacy</title>
<meta name="referrer" content="no-referrer"></head>
<body><h1>Your privacy</h1>
<p>This is the stand-in backend's privacy page. A real backend shows the player's privacy
choices here.</p></body></html>
)html";

// What a handler returns before it becomes HTTP. The body stays null for a 204, and Serve then
// sends no content.
struct Answer {
  int status = 200;
  json body;
};

Answer Error(int status, const std::string& message) { return Answer{status, json{{"message", message}}}; }

// Token expiry, creation times and the signed time are in seconds. Bans, consent answers and
// erasure records use NowMillis, so the two must not be mixed in a comparison.
std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Tokens are 32 random bytes; the store keeps only their digests.
std::string NewToken() { return engine::crypto::Base64UrlEncode(engine::crypto::RandomBytes(32), false); }
// The digest is the same for the same input, so a presented token is found by hashing it again and
// looking up the result. Login hashes network credentials the same way.
std::string Digest(const std::string& token) { return engine::crypto::HexLower(engine::crypto::Sha256(token)); }

// Joins eight random bytes into one number, first byte highest. Dropping two bits leaves at most
// 2^62 - 1, so adding 1 gives a value from 1 to 2^62 and cannot overflow the signed type.
std::int64_t NewSessionId() {
  const std::string bytes = engine::crypto::RandomBytes(8);
  std::uint64_t n = 0;
  for (unsigned char b : bytes) n = (n << 8) | b;
  return std::int64_t(n >> 2) + 1;  // positive
}

// No value means no ban and 0 means a ban without end. Otherwise the ban ends at its own
// millisecond: with a value of 1000 the player is banned at 999 and free at 1000.
bool IsBanned(const PlayerRecord& player, std::int64_t nowMs) {
  return player.bannedUntilMs && (*player.bannedUntilMs == 0 || *player.bannedUntilMs > nowMs);
}

json PlayerDocument(const PlayerRecord& p) {
  // Parsing without exceptions lets unreadable stored data become an empty object. The loops below
  // then make sure that public and private are objects and that birthday and gender are strings,
  // while other members stay as stored.
  json data = json::parse(p.dataJson, nullptr, false);
  if (!data.is_object()) data = json::object();
  for (const char* map : {"public", "private"}) {
    if (!data.contains(map) || !data[map].is_object()) data[map] = json::object();
  }
  for (const char* text : {"birthday", "gender"}) {
    if (!data.contains(text) || !data[text].is_string()) data[text] = "";
  }
  json networks = json::object();
  for (const auto& [network, id] : p.networks) networks[network] = id;
  return json{{"playerId", p.playerId},       {"customerId", p.customerId}, {"migrated", p.migrated},
              {"networks", networks},         {"creationTime", p.creationTime}, {"data", data}};
}

// Builds the record in memory only. The caller must add it to the store, and must do so before
// issuing tokens that name the player.
PlayerRecord NewPlayer() {
  PlayerRecord p;
  p.playerId = engine::crypto::HexLower(engine::crypto::RandomBytes(16));
  p.customerId = engine::crypto::HexLower(engine::crypto::RandomBytes(16));
  p.creationTime = NowSeconds();
  p.dataJson = json{{"public", json::object()}, {"private", json::object()}, {"birthday", ""}, {"gender", ""}}.dump();
  return p;
}

// Counted before parsing: the parser itself keeps a pointer per open level.
bool NestsDeeperThan(std::string_view text, int limit) {
  // Brackets inside strings do not count, and a backslash hides the next character, so an escaped
  // quote does not end the string. With a limit of 2, [[1]] passes and [[[ stops at its third
  // bracket. Opening and closing kinds are not matched here, since the parser refuses a mismatch
  // afterwards.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// A discarded value for anything but one JSON document of at most kDeepestDocument levels.
json ParseDocument(const std::string& text) {
  // A discarded value is not an object, so one is_object() test in a caller covers text that is
  // too deep, text that is not JSON and JSON of another type.
  if (NestsDeeperThan(text, kDeepestDocument)) return json(json::value_t::discarded);
  return json::parse(text, nullptr, false);
}

// A missing member and one of another type both give an empty string, which is why callers that
// require a member test it with empty().
std::string StringMember(const json& doc, const char* name) {
  const auto it = doc.find(name);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A store is created only in a folder that never held one: the marker beside it says one was made
// here, so a store gone missing or emptied is refused instead of silently starting over.
std::unique_ptr<Store> OpenStore(const std::filesystem::path& dataDir) {
  // The error code overloads keep these checks from throwing. A path that cannot be examined
  // counts as absent.
  const auto file = dataDir / Server::kStoreFileName;
  const auto marker = dataDir / Server::kStoreMarkerName;
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  const bool marked = std::filesystem::exists(marker, ec);
  // An existing file is refused when it is regular and has zero bytes, marker or not. A missing
  // file is refused only when the marker is there. With neither file nor marker the folder is new,
  // and the store is made below.
  if (exists ? std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 : marked) {
    throw engine::IOException(file.string() + ": the store is gone");
  }
  auto store = std::make_unique<Store>(file);
  // The marker follows the store, so a failed store creation leaves no claim that one was made. A
  // store found without a marker is accepted and gets one now.
  if (!marked) {
    std::ofstream out(marker, std::ios::trunc);
    out << "The backend made " << Server::kStoreFileName << " here; it is refused if it goes missing or empty.\n";
    out.close();
    std::filesystem::permissions(marker, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    // The stream is closed first, so a failed flush shows in its state too. A store without its
    // marker would lose the protection against starting over, so the start fails instead.
    if (!out || ec) throw engine::IOException(marker.string() + ": the store's marker cannot be written");
  }
  return store;
}

}  // namespace

// State shared by the handlers. Start fills the content, the endpoint objects and the port before
// the listener thread exists, and Stop clears the objects after that thread has ended, so handlers
// read these members without a lock.
struct Server::Impl {
  Options options;
  std::map<std::string, App> apps;
  std::string configurationText;
  // The consent records every player is asked, in catalogue order.
  json consentCatalogue = json::array();
  std::unique_ptr<Store> store;
  std::unique_ptr<ErasureEndpoints> erasures;
  std::unique_ptr<AssetEndpoints> assets;
  std::unique_ptr<StorageEndpoints> storage;
  std::unique_ptr<CalendarEndpoints> calendars;
  std::unique_ptr<HttpServer> http;
  // Serialises calls to the log callback and guards nothing else.
  std::mutex logMutex;
  std::thread listener;
  // Survives Stop, so a server that was given port 0 asks for the same port again when it is
  // restarted.
  int port = 0;
  bool running = false;

  // Each access token records the epoch it was issued in, and LiveToken refuses one from an
  // earlier epoch. When the hook's value goes from 1 to 2, tokens issued under 1 stop working at
  // once. Without hooks the epoch stays 0.
  std::int64_t Epoch() const { return options.hooks != nullptr ? options.hooks->TokenEpoch() : 0; }

  // Signs with the app's own secret. The hook receives the finished signature and its return value
  // is sent in its place.
  std::string Signed(SignedField field, const App& app, const std::string& text) const {
    std::string signature = Sign(app.clientSecret, text);
    return options.hooks != nullptr ? options.hooks->AlterSignature(field, std::move(signature)) : signature;
  }

  // Issues a fresh access token and refresh token and builds the identity document around them.
  json IdentityDocument(const App& app, const PlayerRecord& player, const std::string& parentDigest) {
    // A lifetime from the hook wins over the option, and both are clamped: -5 becomes 0, and
    // anything above 315,360,000 seconds becomes that. The sum with the current time therefore
    // stays in range.
    std::int64_t lifetime = options.accessTokenLifetimeSeconds;
    if (options.hooks != nullptr) lifetime = options.hooks->AccessTokenLifetime().value_or(lifetime);
    lifetime = std::clamp<std::int64_t>(lifetime, 0, kLongestTokenLifetime);
    const std::int64_t now = NowSeconds();
    const std::string access = NewToken();
    const std::string refresh = NewToken();
    const std::string refreshDigest = Digest(refresh);
    // Callers run this inside a store transaction, so the two tokens and the clean-up belong
    // together. An empty parent digest comes from a registration or login; a refresh passes the
    // digest of the token it was given. The access token record carries the refresh token's
    // digest, which ties the pair together.
    store->AddRefreshToken(refreshDigest, RefreshTokenRecord{player.playerId, app.clientId, parentDigest});
    store->AddAccessToken(Digest(access),
                          AccessTokenRecord{player.playerId, app.clientId, now + lifetime, Epoch(), refreshDigest});
    // Runs after the new tokens are added, so the login being answered is counted among the ones
    // kept.
    store->KeepNewestChains(player.playerId, app.clientId, kChainsPerPlayer);
    store->RemoveExpiredAccessTokens(now);
    // The signature covers this decimal text, and timeSeconds below comes from the same reading of
    // the clock. A second reading could differ and make the signature fail to match.
    const std::string timeText = std::to_string(now);
    // The plain tokens leave the server here and nowhere else, so a client that loses this answer
    // cannot ask for them again.
    return json{{"accessToken", access},
                {"refreshToken", refresh},
                {"sessionId", NewSessionId()},
                {"accessTokenExpiresIn", lifetime},
                {"player", PlayerDocument(player)},
                {"sdkConfiguration", json{{"parameters", app.sdkParameters}}},
                {"timeSeconds", now},
                {"timeSignature", Signed(SignedField::Time, app, timeText)},
                {"sdkDebugLoggingEnabled", false}};
  }

  // Reads the ban time without a check, so call it only after IsBanned has returned true. The time
  // goes out in milliseconds, with 0 for a ban without end.
  Answer Banned(const PlayerRecord& player) const {
    return Answer{460, json{{"message", "Player is banned"},
                            {"reasonCode", "banned"},
                            {"bannedUntil", *player.bannedUntilMs},
                            {"playerId", player.playerId}}};
  }

  Answer Identity(Endpoint endpoint, const App& app, const std::string& body) {
    // Handles the calls made before a client has an access token. Proof comes from the signature
    // made with the app's secret, checked before the endpoint's own members are looked at.
    const json doc = ParseDocument(body);
    if (!doc.is_object()) return Error(400, "Malformed request");
    const std::string env = StringMember(doc, "env");
    const std::string signature = StringMember(doc, "signature");
    if (env.empty() || signature.empty()) return Error(400, "Malformed request");
    // The signature covers env as it was sent, still in Base64, so it is checked before decoding.
    // Decoding and encoding again could give different text.
    if (!VerifySignature(app.clientSecret, env, signature)) return Error(400, "Invalid signature");
    const auto envText = engine::crypto::Base64Decode(env);
    // Env has to hold a JSON object, but none of its members are used afterwards.
    if (!envText || !ParseDocument(*envText).is_object()) return Error(400, "Invalid env");

    switch (endpoint) {
      case Endpoint::Register:
        // The player is stored first, and the tokens that refer to it follow in the same
        // transaction.
        return store->InTransaction([&] {
          const PlayerRecord player = NewPlayer();
          store->AddPlayer(player);
          return Answer{200, IdentityDocument(app, player, "")};
        });
      case Endpoint::Login: {
        const auto network = doc.find("network");
        if (network == doc.end() || !network->is_object()) return Error(400, "Malformed request");
        const std::string type = StringMember(*network, "type");
        const std::string credentials = StringMember(*network, "credentials");
        if (std::find(kNetworks.begin(), kNetworks.end(), type) == kNetworks.end()) return Error(400, "Invalid network");
        if (credentials.empty()) return Error(400, "Invalid network credentials");
        // The stand-in asks no network: a credential without an "id" names itself, and a link keeps
        // the credential it was made with, so knowing a player's id on a network is not enough.
        std::string id = StringMember(*network, "id");
        // With credentials "abc" and no id, the link is looked up and stored under "abc".
        if (id.empty()) id = credentials;
        const std::string credentialDigest = Digest(credentials);
        // Lookup, creation, linking and token issue share one transaction, so a login is not left
        // with a player but no link.
        return store->InTransaction([&] {
          std::optional<PlayerRecord> player;
          if (const auto link = store->FindNetworkLink(type, id)) {
            // A link without a stored digest is held to the digest of its id, so only a credential
            // equal to the id opens it: for id "42" the credential must be "42".
            const std::string& expected = link->credentialDigest.empty() ? Digest(id) : link->credentialDigest;
            if (!engine::crypto::ConstantTimeEquals(expected, credentialDigest)) {
              return Error(403, "Network credentials do not match");
            }
            // The link may name a player that is no longer found. The optional then stays empty,
            // and the branch below makes a new player and links the network again.
            player = store->FindPlayer(link->playerId);
          }
          if (!player) {
            player = NewPlayer();
            store->AddPlayer(*player);
            store->LinkNetwork(type, id, player->playerId, credentialDigest);
            // The copy in memory was built before the link, so the network is added here as well;
            // otherwise the first answer would leave it out.
            player->networks[type] = id;
          }
          // Checked after the credential matched and before any token is issued, so a ban is told
          // only to someone who holds the right credential.
          if (IsBanned(*player, NowMillis())) return Banned(*player);
          return Answer{200, IdentityDocument(app, *player, "")};
        });
      }
      case Endpoint::Refresh: {
        const std::string token = StringMember(doc, "refreshToken");
        if (token.empty()) return Error(400, "Malformed request");
        const std::string digest = Digest(token);
        return store->InTransaction([&] {
          const auto record = store->FindRefreshToken(digest);
          std::optional<PlayerRecord> player;
          // A token issued for another app is treated like an unknown one, and both end in the
          // same 404.
          if (record && record->clientId == app.clientId) player = store->FindPlayer(record->playerId);
          if (!player) return Error(404, "Player not found");
          if (IsBanned(*player, NowMillis())) return Banned(*player);
          // The token just used stays valid: a client renewing only its access token keeps it.
          store->RetireParentOf(digest);
          return Answer{200, IdentityDocument(app, *player, digest)};
        });
      }
      // Serve passes only Register, Login and Refresh to this method, so the error after the
      // switch answers a wrong call from inside the server.
      default: break;
    }
    return Error(500, "Internal error");
  }

  // The player of a live access token of this app.
  std::optional<AccessTokenRecord> LiveToken(const App& app, const std::string& token) {
    std::optional<AccessTokenRecord> record;
    if (!token.empty()) record = store->FindAccessToken(Digest(token));
    // Unknown, foreign, expired and outdated tokens all give no value, so callers answer them
    // alike. The expiry second itself still counts: a token expiring at 1000 works at 1000 and is
    // refused at 1001.
    if (!record || record->clientId != app.clientId || record->expiresAt < NowSeconds() || record->epoch < Epoch()) {
      return std::nullopt;
    }
    return record;
  }

  // Every batch names its player by its own access token; one batch that does not, or one event
  // of the wrong shape, refuses the whole post, so nothing is stored twice when it comes again.
  Answer Events(const App& app, const httplib::Request& req, const std::string& body) {
    // The HTTP library has inflated the body, within the limit ReadBody was given.
    if (req.get_header_value("Content-Encoding") != "gzip") return Error(400, "Malformed request");
    const json doc = ParseDocument(body);
    const auto batches = doc.is_object() ? doc.find("batches") : doc.end();
    if (!doc.is_object() || batches == doc.end() || !batches->is_array()) return Error(400, "Malformed request");
    // Collects the events of the whole post first. The store is written only after the last batch
    // has passed its checks, so a refusal part of the way through leaves nothing behind.
    std::vector<AnalyticsEventRecord> events;
    for (const auto& batch : *batches) {
      if (!batch.is_object()) return Error(400, "Malformed request");
      const auto token = LiveToken(app, StringMember(batch, "accessToken"));
      if (!token) return Error(401, "Invalid access token");
      const auto list = batch.find("events");
      if (list == batch.end() || !list->is_array()) return Error(400, "Malformed request");
      for (const auto& event : *list) {
        if (!event.is_object()) return Error(400, "Malformed request");
        const auto type = event.find("type");
        const auto timestamp = event.find("timestamp");
        const auto tz = event.find("tz");
        const auto parameters = event.find("parameters");
        // The type must be a non-empty string, and timestamp and tz must be integers, so 1.5 is
        // refused. Parameters may be left out, but if present they must be an object.
        if (type == event.end() || !type->is_string() || type->get<std::string>().empty() ||
            timestamp == event.end() || !timestamp->is_number_integer() || tz == event.end() ||
            !tz->is_number_integer() || (parameters != event.end() && !parameters->is_object())) {
          return Error(400, "Malformed request");
        }
        // The player comes from the batch's token and the app from the path, not from what the
        // event says about itself. Missing parameters are stored as an empty object.
        events.push_back({token->playerId, app.clientId, StringMember(batch, "appEnv"), type->get<std::string>(),
                          timestamp->get<std::int64_t>(), tz->get<std::int64_t>(),
                          parameters == event.end() ? "{}" : parameters->dump()});
      }
    }
    // One transaction for the whole post keeps it all or nothing while writing too.
    store->InTransaction([&] {
      for (const auto& event : events) store->AddAnalyticsEvent(event);
    });
    return Answer{204, json()};
  }

  Answer Configuration(const App& app, const httplib::Request& req, const std::string& body) {
    if (!LiveToken(app, req.get_header_value("Maltra-Access-Token"))) return Error(401, "Invalid access token");
    // The posted document must be an object, but its content does not change the answer: each
    // client gets the same configuration text.
    if (!ParseDocument(body).is_object()) return Error(400, "Malformed request");
    // The signature below is made over this encoded text and not over the JSON inside it, so a
    // client has to verify the string before decoding it.
    const std::string configuration = engine::crypto::Base64UrlEncode(configurationText, true);
    return Answer{200, json{{"configuration", configuration},
                            {"signature", Signed(SignedField::Configuration, app, configuration)},
                            {"ruleMatchDetails", json::array()}}};
  }

  // The catalogue with the player's answers: records never answered are NOT_ANSWERED.
  json ConsentList(const App& app, const std::string& playerId) {
    std::map<std::string, ConsentAnswerRecord> answers;
    // Indexed by consent id for the loop below, which walks the catalogue. An answer to a consent
    // that has left the catalogue is therefore not listed.
    for (auto& answer : store->ConsentAnswersOf(playerId, app.clientId)) answers[answer.consentId] = answer;
    json list = json::array();
    for (const auto& record : consentCatalogue) {
      // A copy, because other workers read the shared catalogue at the same time. The four members
      // set below replace members of the same name in the record.
      json element = record;
      const auto it = answers.find(StringMember(record, "consentId"));
      element["answer"] = it == answers.end() ? "NOT_ANSWERED" : it->second.answer;
      element["properties"] = it == answers.end() ? json::object() : ParseDocument(it->second.propertiesJson);
      element["grants"] = json::array();
      element["modified"] = it == answers.end() ? 0 : it->second.modified;
      list.push_back(std::move(element));
    }
    return json{{"consents", std::move(list)}};
  }

  Answer Consents(const App& app, const httplib::Request& req) {
    const auto token = LiveToken(app, req.get_header_value("Maltra-Access-Token"));
    if (!token) return Error(401, "Invalid access token");
    return Answer{200, ConsentList(app, token->playerId)};
  }

  // Checks the token, the player in the path, the consent, the answer and the properties before it
  // writes, so a refused request changes nothing.
  Answer ConsentAnswer(const App& app, const httplib::Request& req, const std::string& body) {
    const auto token = LiveToken(app, req.get_header_value("Maltra-Access-Token"));
    if (!token) return Error(401, "Invalid access token");
    // The second capture of the route is the player id. It must be the token's own player, so a
    // valid token cannot answer for someone else.
    if (req.matches[2].str() != token->playerId) return Error(403, "Not this player's consents");
    const json doc = ParseDocument(body);
    if (!doc.is_object()) return Error(400, "Malformed request");
    const std::string id = StringMember(doc, "id");
    const std::string answer = StringMember(doc, "answer");
    bool known = false;
    // Start refuses catalogue records with an empty consentId, so a request that lacks its id
    // matches none and is answered as unknown.
    for (const auto& record : consentCatalogue) known = known || StringMember(record, "consentId") == id;
    if (!known) return Error(400, "Unknown consent");
    if (answer != "YES" && answer != "NO" && answer != "OBSOLETE" && answer != "NOT_ANSWERED") {
      return Error(400, "Invalid answer");
    }
    json properties = json::object();
    // Missing and null properties both mean an empty object. Otherwise each value must be a
    // string, and one number or nested object refuses the request.
    if (const auto it = doc.find("properties"); it != doc.end() && !it->is_null()) {
      if (!it->is_object()) return Error(400, "Malformed request");
      for (const auto& [key, value] : it->items()) {
        if (!value.is_string()) return Error(400, "Malformed request");
        properties[key] = value;
      }
    }
    return store->InTransaction([&] {
      store->SetConsentAnswer({token->playerId, app.clientId, id, StringMember(doc, "version"), answer,
                               properties.dump(), NowMillis()});
      // Reading the list inside the same transaction returns it with the answer just stored.
      return Answer{200, ConsentList(app, token->playerId)};
    });
  }

  Answer AssetCatalogue(const App& app, const httplib::Request& req, const std::string& body) {
    if (!LiveToken(app, req.get_header_value("Maltra-Access-Token"))) return Error(401, "Invalid access token");
    const json doc = ParseDocument(body);
    if (!doc.is_object()) return Error(400, "Malformed request");
    // The server's own address is passed along so that the catalogue can point clients back to
    // this server for the files.
    AssetEndpoints::Answer answer = assets->Catalogue(app.clientId, doc, Url());
    return Answer{answer.status, std::move(answer.body)};
  }

  std::string Url() const {
    const std::string& host = options.host;
    return "http://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
  }

  Answer Erasure(Endpoint endpoint, const App& app, const httplib::Request& req) {
    // The erasure paths name no player, so the token alone decides whose record is meant.
    const auto token = LiveToken(app, req.get_header_value("Maltra-Access-Token"));
    if (!token) return Error(401, "Invalid access token");
    ErasureEndpoints::Answer answer;
    if (endpoint == Endpoint::ErasureRequest) {
      answer = erasures->Request(token->playerId, app.clientId, NowMillis());
    } else if (endpoint == Endpoint::ErasureCancel) {
      answer = erasures->Cancel(token->playerId, app.clientId);
    } else {
      answer = erasures->State(token->playerId, app.clientId);
    }
    return Answer{answer.status, std::move(answer.body)};
  }

  // Storage has no app in its path: the access token names the app and the player.
  Answer Storage(Endpoint endpoint, const httplib::Request& req, const std::string& body) {
    std::optional<AccessTokenRecord> token;
    // LiveToken accepts a token only for the app it was issued to, so at most one client id can
    // match. Once a token is found, the remaining apps are passed over without a lookup.
    for (const auto& [id, app] : apps) {
      if (!token) token = LiveToken(app, req.get_header_value("Maltra-Access-Token"));
    }
    if (!token) return Error(401, "Invalid access token");
    StorageEndpoints::Answer answer;
    if (endpoint == Endpoint::StorageRead) {
      answer = storage->Read(token->playerId, token->clientId, req.get_param_value("key"));
    } else if (endpoint == Endpoint::StorageQuery) {
      // A query is limited to the token's app but is not given the player, unlike read and write,
      // which work for the token's own player.
      answer = storage->Query(token->clientId, body);
    } else {
      answer = storage->Write(token->playerId, token->clientId, body);
    }
    return Answer{answer.status, std::move(answer.body)};
  }

  Answer Calendar(const App& app, const httplib::Request& req) {
    const auto token = LiveToken(app, req.get_header_value("Maltra-Access-Token"));
    if (!token) return Error(401, "Invalid access token");
    // As with consent answers, the player in the path has to be the token's own.
    if (req.matches[2].str() != token->playerId) return Error(403, "Not this player's calendar");
    auto answer = calendars->Events(req.get_param_value("defaultCalendarId"));
    return Answer{answer.status, std::move(answer.body)};
  }

  void ServeGet(Endpoint endpoint, const httplib::Request& req, httplib::Response& res) {
    // The hooks see the request first, then may hold it, then may replace the answer. A
    // replacement returns at once, so no token is checked and no store is touched.
    if (options.hooks != nullptr) {
      LoggedRequest logged{endpoint, req.method, req.path, {}, ""};
      for (const auto& [key, value] : req.headers) logged.headers.emplace_back(key, value);
      options.hooks->OnRequest(logged);
      options.hooks->WaitAtGate(endpoint);
      if (auto instead = options.hooks->AnswerInstead(endpoint)) {
        res.status = instead->status;
        res.set_content(instead->body, "application/json");
        return;
      }
    }
    // Handled before the app lookup, because this path captures no app.
    if (endpoint == Endpoint::PrivacyPage) {
      // The page reads its parameters itself; the token is never echoed into it.
      res.status = 200;
      res.set_content(kPrivacyPage, "text/html; charset=utf-8");
      return;
    }
    Answer answer;
    try {
      // The storage path captures no app either, so the lookup is skipped and Storage finds the
      // app from the token.
      const auto app = endpoint == Endpoint::StorageRead ? apps.end() : apps.find(req.matches[1].str());
      if (endpoint == Endpoint::StorageRead) {
        answer = Storage(endpoint, req, "");
      } else if (app == apps.end()) {
        answer = Error(400, "Unknown app");
      } else if (endpoint == Endpoint::ErasureState) {
        answer = Erasure(endpoint, app->second, req);
      } else if (endpoint == Endpoint::AssetFile) {
        const bool ignoreRange = options.hooks != nullptr && options.hooks->IgnoreRange();
        // The file endpoint fills in the response itself, so this returns without the JSON step at
        // the end. The hooks can make it ignore a Range header or break off the file early.
        assets->ServeFile(app->first, req.matches[2].str(), req, res, ignoreRange,
                          options.hooks != nullptr ? options.hooks->BreakOffFileAfter() : std::nullopt);
        return;
      } else {
        answer = Consents(app->second, req);
      }
    } catch (const std::exception&) {
      // Whatever the store or an endpoint throws ends here. The client gets a general message, and
      // the exception's own text is not sent.
      answer = Error(500, "Internal error");
    }
    res.status = answer.status;
    res.set_content(answer.body.dump(), "application/json");
  }

  void Serve(Endpoint endpoint, const httplib::Request& req, httplib::Response& res,
             const httplib::ContentReader& reader) {
    std::string body;
    // The body is read before anything else can return, because unread bytes would be taken for
    // the next request on the connection. A limit of 0 keeps the server's own, 1 MiB by default;
    // events get 8 MiB because their size is counted after inflating.
    switch (HttpServer::ReadBody(req, reader, body, endpoint == Endpoint::Events ? kLargestInflatedEvents : 0)) {
      case HttpServer::BodyFault::None: break;
      case HttpServer::BodyFault::TooLarge:
        // ReadBody has already marked the connection for closing. This call adds the header that
        // tells the client so.
        HttpServer::CloseAfterAnswer(res);
        res.status = 413;
        res.set_content(Error(413, "Request body too large").body.dump(), "application/json");
        return;
      case HttpServer::BodyFault::Unreadable:
        HttpServer::CloseAfterAnswer(res);
        res.status = 400;
        res.set_content(Error(400, "Malformed request").body.dump(), "application/json");
        return;
    }
    if (options.hooks != nullptr) {
      LoggedRequest logged{endpoint, req.method, req.path, {}, body};
      for (const auto& [key, value] : req.headers) logged.headers.emplace_back(key, value);
      options.hooks->OnRequest(logged);
      options.hooks->WaitAtGate(endpoint);
      if (auto instead = options.hooks->AnswerInstead(endpoint)) {
        res.status = instead->status;
        res.set_content(instead->body, "application/json");
        return;
      }
    }
    Answer answer;
    try {
      const bool storageEndpoint = endpoint == Endpoint::StorageQuery || endpoint == Endpoint::StorageWrite;
      // Storage paths have no captures to look an app up by, so they go straight to Storage. The
      // other routes here have the app as their first capture.
      const auto app = storageEndpoint ? apps.end() : apps.find(req.matches[1].str());
      if (storageEndpoint) {
        answer = Storage(endpoint, req, body);
      } else if (app == apps.end()) {
        answer = Error(400, "Unknown app");
      } else if (endpoint == Endpoint::Calendar) {
        answer = Calendar(app->second, req);
      } else if (endpoint == Endpoint::Config) {
        answer = Configuration(app->second, req, body);
      } else if (endpoint == Endpoint::Events) {
        answer = Events(app->second, req, body);
      } else if (endpoint == Endpoint::ConsentAnswer) {
        answer = ConsentAnswer(app->second, req, body);
      } else if (endpoint == Endpoint::ErasureRequest || endpoint == Endpoint::ErasureCancel) {
        answer = Erasure(endpoint, app->second, req);
      } else if (endpoint == Endpoint::Assets) {
        answer = AssetCatalogue(app->second, req, body);
      } else {
        // The routes left over are register, login and refresh.
        answer = Identity(endpoint, app->second, body);
      }
    } catch (const std::exception&) {
      answer = Error(500, "Internal error");
    }
    res.status = answer.status;
    // A 204 answer has no content, and dumping its null body would send the text "null".
    if (answer.status != 204) res.set_content(answer.body.dump(), "application/json");
  }
};

std::filesystem::path Server::DefaultAppsFile() { return std::filesystem::path(DUNMERE_BACKEND_CONTENT_DIR) / "apps.json"; }

std::filesystem::path Server::DefaultConsentsFile() {
  return std::filesystem::path(DUNMERE_BACKEND_CONTENT_DIR) / "consents.json";
}

std::filesystem::path Server::DefaultConfigurationFile() {
  return std::filesystem::path(DUNMERE_BACKEND_CONTENT_DIR) / "configuration.json";
}

// Only keeps the options. Files, store and socket are first touched by Start.
Server::Server(Options options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

Server::~Server() { Stop(); }

// Content files are read and checked before the store is opened, so a mistake in one of them does
// not leave a new store behind. The port is bound last, when all that a request needs is in place.
// A call while running does nothing.
void Server::Start() {
  Impl& s = *impl_;
  if (s.running) return;
  if (s.options.dataDir.empty()) throw engine::IOException("The backend needs a data folder.");
  std::error_code ec;
  std::filesystem::create_directories(s.options.dataDir, ec);
  // A folder that already exists is no error, so the error code is tested and not the returned
  // flag.
  if (ec) throw engine::IOException("Cannot make the backend's data folder " + s.options.dataDir.string());

  s.apps = LoadApps(s.options.appsFile.empty() ? DefaultAppsFile() : s.options.appsFile);
  const auto configurationFile =
      s.options.configurationFile.empty() ? DefaultConfigurationFile() : s.options.configurationFile;
  s.configurationText = ReadTextFile(configurationFile);
  // Parsed only to check it. The text is kept and sent as it stands in the file, without
  // reordering or reformatting.
  if (!nlohmann::json::parse(s.configurationText, nullptr, false).is_object()) {
    throw engine::FormatException(configurationFile.string() + ": the configuration is not one JSON object");
  }
  const auto consentsFile = s.options.consentsFile.empty() ? DefaultConsentsFile() : s.options.consentsFile;
  const json consents = json::parse(ReadTextFile(consentsFile), nullptr, false);
  if (!consents.is_object() || !consents.contains("consents") || !consents["consents"].is_array()) {
    throw engine::FormatException(consentsFile.string() + ": the consent catalogue is not {\"consents\": [...]}");
  }
  for (const auto& record : consents["consents"]) {
    // The id is what answers are stored and looked up by, so a record without one could never be
    // answered.
    if (!record.is_object() || StringMember(record, "consentId").empty() || !record.contains("consent")) {
      throw engine::FormatException(consentsFile.string() + ": a consent record lacks its id or content");
    }
  }
  s.consentCatalogue = consents["consents"];
  // The store comes first because it makes the database file and its tables. The erasure records
  // open that same file without creating it.
  s.store = OpenStore(s.options.dataDir);
  s.erasures = std::make_unique<ErasureEndpoints>(s.options.dataDir / kStoreFileName);
  s.assets = std::make_unique<AssetEndpoints>(s.options.dataDir / AssetEndpoints::kFolderName);
  s.storage = std::make_unique<StorageEndpoints>(s.options.dataDir / kStoreFileName);
  s.calendars = std::make_unique<CalendarEndpoints>(CalendarEndpoints::DefaultFile());

  auto http = std::make_unique<HttpServer>(HttpServer::Limits{});
  // Rebinding a port left in TIME_WAIT is fine (a restart); sharing it with a live server is not.
  http->set_socket_options([](socket_t sock) {
    int yes = 1;
    // Setting this callback replaces the library's default socket options, so the address reuse
    // set here is the only one applied.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // The handlers keep this plain pointer. It stays valid because Stop ends the listener and
  // destroys the HTTP server before the Impl can go.
  Impl* impl = impl_.get();
  // The POST routes. The first capture is the app and the second, where there is one, the player;
  // handlers read them by position, so adding a group in front would shift them. These tables feed
  // both the handlers and the pre-routing filter below.
  const std::pair<const char*, Endpoint> routes[] = {
      {R"(/session/1/apps/([^/]+)/sessions/register)", Endpoint::Register},
      {R"(/session/1/apps/([^/]+)/sessions/login)", Endpoint::Login},
      {R"(/session/1/apps/([^/]+)/sessions/refresh)", Endpoint::Refresh},
      {R"(/configmaster/1/apps/([^/]+)/config)", Endpoint::Config},
      {R"(/hoarder/2/apps/([^/]+)/events/player)", Endpoint::Events},
      {R"(/consent/2/apps/([^/]+)/players/([^/]+)/consents)", Endpoint::ConsentAnswer},
      {R"(/apdrive/2/apps/([^/]+)/assets)", Endpoint::Assets},
      {R"(/storage/1\.0/states/query)", Endpoint::StorageQuery},
      {R"(/storage/1\.0/state)", Endpoint::StorageWrite},
      {R"(/eventcalendar/1/apps/([^/]+)/players/([^/]+)/events)", Endpoint::Calendar},
  };
  const std::pair<const char*, Endpoint> getRoutes[] = {
      {R"(/consent/1/apps/([^/]+)/player/consents)", Endpoint::Consents},
      {R"(/privacyweb/index\.html)", Endpoint::PrivacyPage},
      {R"(/erasure/1/apps/([^/]+)/player)", Endpoint::ErasureState},
      {R"(/apdrive/files/([^/]+)/([^/]+))", Endpoint::AssetFile},
      {R"(/storage/1\.0/state)", Endpoint::StorageRead},
  };
  const std::pair<const char*, Endpoint> putRoutes[] = {
      {R"(/erasure/1/apps/([^/]+)/player/erase)", Endpoint::ErasureRequest},
      {R"(/erasure/1/apps/([^/]+)/player/cancel)", Endpoint::ErasureCancel},
  };
  for (const auto& [pattern, endpoint] : getRoutes) {
    // The endpoint is copied into the handler, because the loop variable and the table end with
    // Start while the handler lives as long as the server.
    http->Get(pattern, [impl, endpoint = endpoint](const httplib::Request& req, httplib::Response& res) {
      impl->ServeGet(endpoint, req, res);
    });
  }
  for (const auto& [pattern, endpoint] : routes) {
    // Taking a content reader makes the library leave the body unread until Serve asks for it,
    // which is what lets ReadBody apply its limit.
    http->Post(pattern, [impl, endpoint = endpoint](const httplib::Request& req, httplib::Response& res,
                                                    const httplib::ContentReader& reader) {
      impl->Serve(endpoint, req, res, reader);
    });
  }
  for (const auto& [pattern, endpoint] : putRoutes) {
    http->Put(pattern, [impl, endpoint = endpoint](const httplib::Request& req, httplib::Response& res,
                                                   const httplib::ContentReader& reader) {
      impl->Serve(endpoint, req, res, reader);
    });
  }
  // Anything else is answered before its body is read (the library would buffer it whole), and
  // the connection closed when a body is still on it.
  // The patterns are the same for every server, so a process compiles them once.
  struct KnownRoutes {
    std::vector<std::regex> posts, puts, gets;
  };
  // Built during the first Start and kept until the process ends, so the pointer taken below
  // outlives every server. The lambda uses the local tables only while this first initialisation
  // runs.
  static const KnownRoutes knownRoutes = [&] {
    KnownRoutes made;
    for (const auto& route : routes) made.posts.emplace_back(route.first);
    for (const auto& route : putRoutes) made.puts.emplace_back(route.first);
    for (const auto& route : getRoutes) made.gets.emplace_back(route.first);
    return made;
  }();
  const KnownRoutes* known = &knownRoutes;
  http->set_pre_routing_handler([known](const httplib::Request& req, httplib::Response& res) {
    // A chunked body has no declared length, so the transfer header alone counts. A Content-Length
    // of 12 means a body follows, and 0 means none.
    const bool bodyFollows = req.has_header("Transfer-Encoding") ||
                             (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
    if (req.method == "POST") {
      for (const auto& pattern : known->posts) {
        // Unhandled lets the library go on to its own routing, where the same pattern finds the
        // handler.
        if (std::regex_match(req.path, pattern)) return httplib::Server::HandlerResponse::Unhandled;
      }
    }
    if (req.method == "PUT") {
      for (const auto& pattern : known->puts) {
        if (std::regex_match(req.path, pattern)) return httplib::Server::HandlerResponse::Unhandled;
      }
    }
    // GET handlers take no content reader, so a GET that brings a body is turned away even on a
    // known path: its 404 closes the connection and the body is never parsed as a request.
    if (req.method == "GET" && !bodyFollows) {
      for (const auto& pattern : known->gets) {
        if (std::regex_match(req.path, pattern)) return httplib::Server::HandlerResponse::Unhandled;
      }
    }
    res.status = 404;
    if (bodyFollows) HttpServer::CloseAfterAnswer(res);
    return httplib::Server::HandlerResponse::Handled;
  });
  // Asset files answer their Range themselves (the library would not clamp it to the file).
  http->requestSetup = [](httplib::Request& req) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It runs before routing, once the head has been read.
    if (req.path.rfind(AssetEndpoints::kFilesPrefix, 0) == 0) req.ranges.clear();
  };
  http->set_logger([impl](const httplib::Request& req, const httplib::Response& res) {
    // Method, path and status only: headers and bodies carry tokens and signatures. One line at a
    // time, whichever worker writes it.
    if (!impl->options.log) return;
    // The line is built before the lock is taken, so a worker holds up the others only while the
    // callback writes.
    const std::string line = req.method + " " + req.path + " " + std::to_string(res.status);
    std::lock_guard lock(impl->logMutex);
    impl->options.log(line);
  });

  // The configured port wins. With port 0 the first start lets the system choose, say 40123, and a
  // later start asks for 40123 again, so addresses given out before the restart still lead here.
  int bound = s.options.port != 0 ? s.options.port : s.port;
  // Bind may overwrite its port argument, so the requested number is kept for the message.
  const int wanted = bound;
  if (!http->Bind(s.options.host, bound)) {
    // Releases what was opened above, endpoints before the store, so the files are free and Start
    // can be tried again. The server counts as not running throughout.
    s.calendars.reset();
    s.storage.reset();
    s.erasures.reset();
    s.assets.reset();
    s.store.reset();
    throw engine::IOException("Cannot listen on " + s.options.host + ":" + std::to_string(wanted));
  }
  // Set before the listener starts, because the asset catalogue builds its addresses from it on
  // worker threads.
  s.port = bound;
  s.http = std::move(http);
  HttpServer* server = s.http.get();
  // The thread gets the server's address directly, which stays good until Stop has joined it.
  s.listener = std::thread([server] { server->listen_after_bind(); });
  // stop() only takes effect once the accept loop runs. The listener is up within microseconds,
  // far less than a sleep's slice.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server->is_running() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
  // Reached even if the wait above ran out, so that Stop still shuts down and joins the thread.
  s.running = true;
}

// Does nothing when the server is not running, so the destructor may call it after an explicit
// stop.
void Server::Stop() {
  Impl& s = *impl_;
  if (!s.running) return;
  // A handler may be waiting at the hooks' gate, and the join below lasts until the workers are
  // done. The hooks are therefore told before the shutdown begins.
  if (s.options.hooks != nullptr) s.options.hooks->OnStopping();
  s.http->Shutdown();
  // Returns once the accept loop and its workers have finished. Handlers use the endpoints and the
  // store, so none of those may be released earlier.
  s.listener.join();
  s.http.reset();
  s.calendars.reset();
  s.storage.reset();
  s.erasures.reset();
  s.assets.reset();
  s.store.reset();
  s.running = false;
}

bool Server::Running() const { return impl_->running; }

// Zero until a start has bound a port. After a stop it still gives the last one.
int Server::Port() const { return impl_->port; }

std::string Server::Url() const {
  const std::string& host = impl_->options.host;
  // Puts an IPv6 host in brackets as Impl::Url does; the two must stay alike, or clients would see
  // two forms of one address.
  const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return "http://" + shown + ":" + std::to_string(impl_->port);
}

const Server::Options& Server::options() const { return impl_->options; }

}  // namespace Dunmere::Backend
