// A dapp's typed data (EIP-712), as its signing request carries it: any text either
// gives a digest or is refused with the typed-data error, in both versions, and the
// digest depends on the data, not on how the text is laid out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "key_checks.h"
#include "platform/keykit/typed_data.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

namespace {

std::string mailWith(const std::string& message) {
  return R"({"types":{"EIP712Domain":[],"Person":[{"name":"name","type":"string"},{"name":"next","type":"Person"},)"
         R"({"name":"list","type":"uint8[]"}]},"primaryType":"Person","domain":{},"message":)" + message + "}";
}

}  // namespace

// A message nested as deep as the text can be, a struct chain far past the nesting
// limit, and a very long list.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  std::string chain;
  for (std::size_t i = 0; i < 2000; ++i) chain += R"({"name":"a","list":[],"next":)";
  chain += "null" + std::string(2000, '}');
  return {{"typed-deep-array", mailWith(R"({"name":"a","next":null,"list":)" + fuzz::deepArray() + "}")},
          {"typed-deep-object", mailWith(fuzz::deepObject())},
          {"typed-struct-chain", mailWith(chain)},
          {"typed-wide-list", mailWith(R"({"name":"a","next":null,"list":[)" + fuzz::repeated("1,", fuzz::kWideCount) + "2]}")}};
}
#endif

namespace {

std::optional<keykit::Digest> digestOf(std::string_view text, keykit::TypedDataVersion version) {
  try {
    return keykit::typedDataDigest(text, version);
  } catch (const keykit::TypedDataError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const auto v3 = digestOf(text, keykit::TypedDataVersion::V3);
  const auto v4 = digestOf(text, keykit::TypedDataVersion::V4);
  if (!v3 && !v4) return 0;
  // The same data laid out anew gives the same digest.
  const std::string relaid = nlohmann::ordered_json::parse(text).dump(1);
  fuzz::require(digestOf(relaid, keykit::TypedDataVersion::V3) == v3, "version 3 depends on the layout", text);
  fuzz::require(digestOf(relaid, keykit::TypedDataVersion::V4) == v4, "version 4 depends on the layout", text);
  return 0;
}
