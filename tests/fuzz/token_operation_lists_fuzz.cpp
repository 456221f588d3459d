// The lists the Tokens page hands to the fee computations: on any text, the readers
// return (they never throw), holders keep an address text and an amount, token entries
// come only from an array, and wallet addresses are never empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_inputs.h"
#include "modules/communities/tokens/input_lists.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"holders-many", "[" + fuzz::repeated(R"({"walletAddress":"0xa","amount":1},)", fuzz::kHugeCount) + "1]"},
      {"holder-deep", R"([{"walletAddress":)" + fuzz::deepArray(400) + "}]"},
      {"amount-huge", R"([{"walletAddress":"0xa","amount":18446744073709551615}])"},
      {"key-long", R"([{"contractUniqueKey":")" + std::string(fuzz::kHugeCount, 'k') + R"(","amount":"1"}])"},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace communities::tokens;
  const auto holders = readWalletsAndAmounts(text);
  const auto entries = readTokenAmountEntries(text);
  if (!entries && !holders.empty()) std::abort();
  if (entries && entries->size() != holders.size()) std::abort();
  for (const std::string& wallet : readWalletAddresses(text))
    if (wallet.empty()) std::abort();
  (void)imagePathMember(text);
  return 0;
}
