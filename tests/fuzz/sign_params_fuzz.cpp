// The signing requests the backend composes for a request to join a community: any
// text either reads as one request per array element (each text taken from a string
// member only) or is refused by the JSON reader, however deep or long it is.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_inputs.h"
#include "modules/communities/module.h"
#include "record_checks.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::kHugeCount;
  using fuzz::repeated;
  return {
      {"deep-arrays", repeated("[", kHugeCount) + repeated("]", kHugeCount)},
      {"deep-objects", "[" + repeated("{\"data\":", kHugeCount) + "1" + repeated("}", kHugeCount) + "]"},
      {"many-requests", "[" + repeated("{\"data\":\"0x01\",\"account\":\"0xab\",\"password\":\"\"},", fuzz::kWideCount) + "{}]"},
      {"many-non-objects", "[" + repeated("1,null,true,\"x\",", fuzz::kWideCount) + "0]"},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto params = communities::mapJsonToSignParams(text);
    std::size_t total = 0;
    for (const auto& p : params) total += p.data.size() + p.account.size() + p.password.size();
    if (total > size) fuzz::broken("the requests hold more text than their reply", text);
    if (!params.empty() && (text.find('[') == std::string_view::npos))
      fuzz::broken("requests without an array", text);
  } catch (const nlohmann::ordered_json::exception&) {
  }
  return 0;
}
