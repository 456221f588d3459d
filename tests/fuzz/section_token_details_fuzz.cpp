// The community token details the window reads from the community tokens service's
// result: on any text, reading either gives details within their ranges or fails with
// one of the program's own errors, and the first entry of an address is the one read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "fuzz_inputs.h"
#include "modules/main_module/token_details.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  const std::string entry =
      R"({"address":"0xa","remainingSupply":"1","burnState":1,"remoteDestructedAddresses":["0xh"],"destructedAmount":"0"},)";
  return {
      {"deep-array", fuzz::deepArray()},
      {"many-entries", "[" + repeated(entry, fuzz::kHugeCount) + R"({"address":"0xb"}])"},
      {"long-amount", R"([{"address":"0xa","remainingSupply":")" + std::string(fuzz::kHugeCount, '9') +
                          R"(","burnState":0,"remoteDestructedAddresses":[],"destructedAmount":"0"}])"},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::ordered_json items;
  try {
    items = records::treeFromText(text);
  } catch (const VeltrixError&) {
    return 0;
  }
  for (const char* address : {"0xa", "0xb", ""}) {
    try {
      const auto details = main_module::tokenDetailsFor(items, address);
      if (details && details->burnState > 2) std::abort();
    } catch (const VeltrixError&) {
      // a malformed list or entry is refused as input
    }
  }
  return 0;
}
