// Token records: token lists, token preferences (read strictly), market values and
// details, and the token tasks' results. Any text decodes or fails with a reader
// error, and what decodes is written as standard JSON that reads back to the same
// text (floats of any size included).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record_checks.h"
#include "records/wallet/token_dto.h"
#include "records/wallet/token_market_values_dto.h"
#include "records/wallet/token_slot_responses.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  auto list = [](std::string_view member, const std::string& value) {
    return std::string(R"([{"id":"uniswap","name":"Uniswap",")") + std::string(member) + "\":" + value + "}]";
  };
  return {
      {"tokens-wide-array", list("tokens", fuzz::wideArray(fuzz::kWideCount, R"({"symbol":"ETH","decimals":18})"))},
      {"tokens-deep-object", list("tokens", "[" + fuzz::deepObject() + "]")},
      {"unknown-member-deep-array", list("unknown", fuzz::deepArray())},
      {"market-values-wide-object",
       R"({"tokenMarketValues":)" + fuzz::wideObject(fuzz::kWideCount, R"({"MKTCAP":1e23})") + "}"},
      {"prices-deep-array", R"({"tokensPrices":)" + fuzz::deepArray() + "}"},
      {"market-values-wide-top-level", fuzz::wideObject(fuzz::kWideCount, R"({"MKTCAP":2e20})")},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace records::wallet;
  using records::Mode;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::roundTrip<std::vector<std::shared_ptr<TokenListDto>>>(text, Mode::Lenient);
  fuzz::roundTrip<std::vector<TokenDto>>(text, Mode::Lenient);
  fuzz::roundTrip<std::vector<std::shared_ptr<TokenPreferencesDto>>>(text, Mode::Strict);
  fuzz::roundTrip<std::map<std::string, TokenMarketValuesDto>>(text, Mode::Lenient);
  fuzz::roundTrip<std::map<std::string, TokenDetailsDto>>(text, Mode::Lenient);
  fuzz::roundTrip<TokensMarketValuesSlotResponse>(text, Mode::Lenient);
  fuzz::roundTrip<FetchMissingTokensResponse>(text, Mode::Lenient);
  return 0;
}
