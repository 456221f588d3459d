// The lists QML hands to the fee computations as JSON texts, read leniently: text that
// is not JSON, or JSON of another shape, gives nothing to act on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace communities::tokens {

// One holder of collectibles to destroy remotely and how many of them.
struct WalletAndAmount {
  std::string walletAddress;
  std::int64_t amount = 0;
};

// One token of an airdrop as QML names it: its contract key and the decimal amount.
struct TokenAmountEntry {
  std::string contractUniqueKey;
  std::string amount;
};

// [{"walletAddress": text, "amount": integer}, ...]; an address that is no text reads
// as "", an amount that is no integer as 0.
std::vector<WalletAndAmount> readWalletsAndAmounts(std::string_view json);
// [{"contractUniqueKey": text, "amount": text}, ...], a missing or other member as "";
// none when the text is no JSON array.
std::optional<std::vector<TokenAmountEntry>> readTokenAmountEntries(std::string_view json);
// The non-empty texts of a JSON array, in order.
std::vector<std::string> readWalletAddresses(std::string_view json);
// The "imagePath" text of an image's crop information, or "".
std::string imagePathMember(std::string_view json);

}  // namespace communities::tokens
