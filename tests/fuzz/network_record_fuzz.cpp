// Network records with their RPC providers, as the backend lists them: any text
// decodes or fails with a reader error, and what decodes is written as standard JSON
// that reads back to the same text. Providers of unknown types are dropped, so the
// written list holds only known ones.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "record_checks.h"
#include "records/wallet/network_dto.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  auto network = [](std::string_view member, const std::string& value) {
    return std::string(R"([{"chainId":1,"chainName":"Mainnet",")") + std::string(member) + "\":" + value + "}]";
  };
  return {
      {"providers-deep-array", network("rpcProviders", "[" + fuzz::deepArray() + "]")},
      {"providers-deep-object", network("rpcProviders", "[" + fuzz::deepObject() + "]")},
      {"providers-wide-object", network("rpcProviders", "[" + fuzz::wideObject() + "]")},
      {"providers-wide-array",
       network("rpcProviders", fuzz::wideArray(fuzz::kWideCount, R"({"type":"user","url":"https://x"})"))},
      {"unknown-member-wide-object", network("unknown", fuzz::wideObject())},
      {"networks-wide-array", fuzz::wideArray(fuzz::kWideCount, R"({"chainId":1})")},
      {"networks-wide-distinct", [] {
         std::string text = "[";
         for (std::size_t i = 0; i < fuzz::kWideCount; ++i)
           text += std::string(i ? "," : "") + R"({"chainId":)" + std::to_string(i) + R"(,"chainName":"n)" + std::to_string(i) + "\"}";
         return text + "]";
       }()},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::roundTrip<std::vector<records::wallet::NetworkDto>>(text, records::Mode::Lenient);
  fuzz::roundTrip<records::wallet::NetworkDto>(text, records::Mode::Strict);
  return 0;
}
