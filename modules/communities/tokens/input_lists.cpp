/*
 * Turns JSON text into plain vectors and strings, with malformed text reduced to null before a
 * reader looks at its shape. The two readers of object lists keep one entry per array element,
 * even a malformed one, so positions match the input. The address reader instead drops the
 * elements it cannot use.
 */
#include "modules/communities/tokens/input_lists.h"

#include <nlohmann/json.hpp>

namespace communities::tokens {

namespace {

using Json = nlohmann::ordered_json;

// The false argument turns parse exceptions off; the discarded value that bad text then yields
// becomes null, which fails the array and object tests below.
Json parseOrNull(std::string_view text) {
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  return value.is_discarded() ? Json() : value;
}

std::string textMember(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::vector<WalletAndAmount> readWalletsAndAmounts(std::string_view json) {
  std::vector<WalletAndAmount> out;
  const Json list = parseOrNull(json);
  if (!list.is_array()) return out;
  for (const Json& entry : list) {
    WalletAndAmount wallet;
    wallet.walletAddress = textMember(entry, "walletAddress");
    if (entry.is_object()) {
      const auto amount = entry.find("amount");
      // This test holds for unsigned values too, so 9223372036854775808 gets in and becomes -1,
      // while 2.5 or "3" leaves the default 0.
      if (amount != entry.end() && amount->is_number_integer()) {
        // An unsigned value beyond the signed range is no count of tokens.
        wallet.amount = amount->is_number_unsigned() && amount->get<std::uint64_t>() > INT64_MAX
                            ? -1
                            : amount->get<std::int64_t>();
      }
    }
    out.push_back(std::move(wallet));
  }
  return out;
}

std::optional<std::vector<TokenAmountEntry>> readTokenAmountEntries(std::string_view json) {
  const Json list = parseOrNull(json);
  // nullopt lets the caller tell unreadable text from "[]", which gives an empty vector.
  if (!list.is_array()) return std::nullopt;
  std::vector<TokenAmountEntry> out;
  for (const Json& entry : list) out.push_back({textMember(entry, "contractUniqueKey"), textMember(entry, "amount")});
  return out;
}

std::vector<std::string> readWalletAddresses(std::string_view json) {
  std::vector<std::string> out;
  const Json list = parseOrNull(json);
  if (!list.is_array()) return out;
  // Duplicates are kept: ["0xa", "", 5, "0xa"] gives "0xa" twice.
  for (const Json& wallet : list)
    if (wallet.is_string() && !wallet.get<std::string>().empty()) out.push_back(wallet.get<std::string>());
  return out;
}

std::string imagePathMember(std::string_view json) { return textMember(parseOrNull(json), "imagePath"); }

}  // namespace communities::tokens
