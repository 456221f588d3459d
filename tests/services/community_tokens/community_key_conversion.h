// The fake backend's key exports answer a community key in its other compression, as
// the real key exports do, so that a token deployment gets its token URI. Unscripted,
// they answer an error and the deployment is refused.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/fake/fake_backend.h"

namespace community_tokens_test {

// A community key decompresses to a key of its own, which the multiformat export
// serialises to "zQ3sh" + its first hex digits; an empty key answers an error.
inline void scriptCommunityKeyConversion() {
  fake_backend::onExport("DecompressPublicKey", [](const std::vector<std::string>& args) -> fake_backend::Reply {
    const std::string key = args.empty() ? std::string() : args.at(0);
    if (key.size() < 3) return R"({"error":"bad key"})";
    return "0x04" + key.substr(2);
  });
  fake_backend::onExport("MultiformatSerializePublicKey", [](const std::vector<std::string>& args) -> fake_backend::Reply {
    const std::string key = args.empty() ? std::string() : args.at(0);
    if (key.size() <= 6) return R"({"error":"no key to serialise"})";
    return "zQ3sh" + key.substr(6, 16);
  });
}

}  // namespace community_tokens_test
