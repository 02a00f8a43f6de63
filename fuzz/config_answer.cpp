// The remote configuration answer reader: any body, any status. It never throws, and it accepts
// only a configuration whose signature matches what it decodes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/crypto/Base64.h"
#include "framework/backend/pylon/AppConfiguration.h"
#include "framework/backend/pylon/Request.h"

namespace {

constexpr const char* kSecret = "fuzz-secret";

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  engine::net::HttpResult result;
  result.answered = true;
  result.response.status = 200;
  result.response.body.assign(reinterpret_cast<const char*>(bytes), size);
  const auto outcome = Pylon::AppConfiguration::ReadAnswer(result, kSecret);
  if (outcome.ok) {
    const auto json = engine::ordered_json::parse(result.response.body);
    const std::string sent = json.at("configuration").get<std::string>();
    Require(Pylon::VerifySignature(kSecret, sent, outcome.details.Signature));
    Require(engine::crypto::Base64UrlDecode(sent) == outcome.details.Configuration);
  } else {
    Require(!outcome.message.empty());
  }

  // The same body behind other statuses is never read as a configuration.
  for (int status : {201, 401, 404, 500}) {
    result.response.status = status;
    const auto other = Pylon::AppConfiguration::ReadAnswer(result, kSecret);
    Require(!other.ok && other.message == result.response.body);
  }
  return 0;
}
