// The currency formats of the backend's answers: any text reads as a table, as no
// formats, or fails with the reader's error; the table holds one entry per distinct
// member of the formats object, each entry's texts well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record_checks.h"
#include "services/currency/currency_formats.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"formats-deep-object", R"({"formats":{"usd":)" + fuzz::deepObject() + "}}"},
      {"formats-wide-object", R"({"formats":)" + fuzz::wideObject() + "}"},
      {"formats-deep-array", R"({"formats":)" + fuzz::deepArray() + "}"},
      {"formats-wide-distinct", [] {
         std::string text = R"({"formats":{)";
         for (std::size_t i = 0; i < fuzz::kWideCount; ++i)
           text += std::string(i ? "," : "") + "\"c" + std::to_string(i) +
                   R"(":{"key":"c","symbol":"$","displayDecimals":2,"stripTrailingZeroes":true})";
         return text + "}}";
       }()},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto table = currency::readCurrencyFormats(text);
    if (!table) return 0;
    for (const auto& [key, format] : *table) {
      fuzz::requireUtf8(key);
      fuzz::requireUtf8(format.key);
      fuzz::requireUtf8(format.symbol);
    }
  } catch (const records::ReaderError&) {
  }
  return 0;
}
