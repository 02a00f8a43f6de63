#pragma once
// Known answers of the signing rule, computed outside this code base: the padded key written out
// byte by byte and signed with `openssl dgst -sha256 -mac HMAC -macopt hexkey:KEY -binary`, then
// Base64url without padding. The engine, the client and the backend each check against this one
// table, so the two sides sign alike.
#include <ostream>
#include <string>

namespace engine::crypto {

struct SignatureVector {
  const char* name;
  std::string secret;
  std::string text;
  std::string signature;
};

inline void PrintTo(const SignatureVector& v, std::ostream* os) { *os << v.name; }

inline const SignatureVector kSignatureVectors[] = {
    // The shipped development secret; its key is "dunmere-dev-client-secret0000000".
    {"ascii", "dunmere-dev-client-secret", "eyJhcHAiOnt9fQ==", "oAC7z1zmCsTWMu5SLwr0Y5mn6vqBelmJlY2cjidm3sI"},
    // 11 characters in 13 bytes: 21 fillers (a byte count would give 19).
    {"non-ascii", "cl\xc3\xa9-secr\xc3\xa8te", "eyJhcHAiOnt9fQ==", "rsMqGvtvnrY_3x3eXi8uTXaO2eqbxCJ9UHq79NDKfVg"},
    // 32 fillers.
    {"empty", "", "eyJhcHAiOnt9fQ==", "iSRjflTvX5Phmt4xUO0sWx9b_VJ8oW-OkPi9se_w9_Y"},
};

}  // namespace engine::crypto
