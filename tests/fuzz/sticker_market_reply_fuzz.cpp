// The sticker market's reply read pack by pack beside the reading of the reply's whole
// tree (the reply read as a tree envelope, then every element of its list turned into
// a pack). For any text, taken both as the reply's "result" and as the whole reply, the
// two readings agree exactly:
//   - one fails with a catchable error exactly when the other does (text that is not
//     JSON, numbers beyond the digit limits, a name repeated inside one object, nesting
//     beyond the depth limit, an unknown or repeated envelope member); the texts of the
//     two failures may differ, since they are only logged, and are not compared;
//   - where both read, they give the same envelope error (or none) and the same packs,
//     written as records: first appearances of an id in order, a later pack of the
//     same id in the earlier one's place, elements that are no pack (no price, a
//     price of 2^256 or more, a list of stickers that is no list) left out, and no
//     packs for a result that is null or no list. Ill-formed UTF-8 reads as U+FFFD in
//     both, since both read each text with the same reader.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/rpc/rpc_response.h"
#include "record_checks.h"
#include "records/stickers/market_reply.h"
#include "records/stickers/sticker_readers.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"packs-long",
       fuzz::wideArray(fuzz::kWideCount,
                       R"({"id":"1","price":"10","stickers":[{"hash":"0xe3","url":"https://m.invalid/1.webp"}]})")},
      {"pack-deep", "[{\"id\":\"1\",\"price\":\"1\",\"stickers\":[],\"x\":" + fuzz::deepArray(600) + "}]"},
  };
}
#endif

namespace {

using records::stickers::StickerPackDto;

// What a reading gives: the envelope's error as written, then every pack as written.
using Reading = std::optional<std::vector<std::string>>;

// A failure's text, kept beside the reading to name what failed in a report.
struct Outcome {
  Reading reading;
  std::string failure;
};

template <class Read>
Outcome outcomeOf(Read&& read) {
  try {
    return {read(), {}};
  } catch (const VeltrixError& error) {
    return {std::nullopt, error.what()};
  } catch (const nlohmann::json::exception& error) {
    return {std::nullopt, error.what()};
  }
}

Outcome streamed(const std::string& reply) {
  return outcomeOf([&] {
    const auto read = records::rpc::readRpcReply<records::stickers::MarketReply>(reply);
    std::vector<std::string> out{fuzz::recordText(read.error)};
    for (const StickerPackDto& pack : read.result.packs) out.push_back(fuzz::recordText(pack));
    return out;
  });
}

Outcome fromTree(const std::string& reply) {
  return outcomeOf([&] {
    const records::rpc::RpcResponse response = records::rpc::readRpcResponse(reply);
    std::vector<std::string> packs;
    if (response.result.is_array()) {
      std::unordered_map<std::string, std::size_t> places;
      for (const auto& node : response.result) {
        StickerPackDto pack;
        try {
          pack = records::stickers::toStickerPackDto(node);
        } catch (const std::exception&) {
          continue;
        }
        const auto [at, added] = places.try_emplace(pack.id, packs.size());
        if (added)
          packs.push_back(fuzz::recordText(pack));
        else
          packs[at->second] = fuzz::recordText(pack);
      }
    }
    std::vector<std::string> out{fuzz::recordText(response.error)};
    out.insert(out.end(), packs.begin(), packs.end());
    return out;
  });
}

void compare(const std::string& reply, std::string_view input) {
  const Outcome byPack = streamed(reply);
  const Outcome whole = fromTree(reply);
  if (whole.reading.has_value() != byPack.reading.has_value())
    fuzz::broken(whole.reading ? "the reply read pack by pack failed where its tree read: " + byPack.failure
                               : "the reply read pack by pack where its tree failed: " + whole.failure,
                 input);
  if (whole.reading && *whole.reading != *byPack.reading) fuzz::broken("the two readings read other packs", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  compare(R"({"jsonrpc":"2.0","id":1,"result":)" + text + "\n}", text);
  compare(text, text);
  return 0;
}
