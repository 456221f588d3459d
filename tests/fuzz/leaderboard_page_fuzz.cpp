// The market leaderboard's signal payloads, a page and a page's prices: any text
// decodes or fails with a reader error, and what decodes is written as standard JSON
// that reads back to the same text (null entries stay null).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record_checks.h"
#include "records/market/leaderboard_page.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"entries-deep-array", R"({"page":1,"cryptocurrencies":[)" + fuzz::deepArray() + "]}"},
      {"entries-wide-array",
       R"({"page":1,"cryptocurrencies":)" + fuzz::wideArray(fuzz::kHugeCount, R"({"id":"a","current_price":1.5})") + "}"},
      {"prices-wide-array", R"({"page":1,"prices":)" + fuzz::wideArray(fuzz::kHugeCount, "null") + "}"},
      {"page-wide-object", fuzz::wideObject()},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::roundTrip<records::market::LeaderboardPage>(text, records::Mode::Lenient);
  fuzz::roundTrip<records::market::LeaderboardPagePrices>(text, records::Mode::Lenient);
  return 0;
}
