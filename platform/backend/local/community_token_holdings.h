// Who holds how much of each community token of one profile: what was minted to which
// wallet, one row per token id (0 for an asset; 1, 2, ... for a collectible's pieces),
// and which pieces were destroyed at their holders since. Amounts are decimal texts of
// the token's smallest unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace local_backend {

class ProfileDb;

class CommunityTokenHoldings {
 public:
  struct Holding {
    std::string wallet;
    std::string tokenId;  // decimal
    std::string amount;   // decimal
  };

  // Creates the table when it is missing.
  explicit CommunityTokenHoldings(ProfileDb& profile);

  // Mints `amount` of the token to `wallet`: an asset's balance grows by it, a
  // collectible gets that many new pieces of one each. A collectible is any token the
  // profile stores with token type 2; anything else counts as an asset. Amounts that
  // are not decimal, or beyond what is kept here (2^128), are refused (-32602).
  void mint(std::int64_t chainId, const std::string& contract, const std::string& wallet, const std::string& amount);
  // Every holding of the token in the order it was minted; addresses compare in any
  // letter case.
  std::vector<Holding> holdings(std::int64_t chainId, const std::string& contract);
  // What the wallet holds of the token, all pieces together, as a decimal text.
  std::string balance(std::int64_t chainId, const std::string& contract, const std::string& wallet);
  // The same over holdings already read.
  static std::string balanceIn(const std::vector<Holding>& holdings, const std::string& wallet);

  // Destroys the collectible's pieces of those ids (decimal) that one of `wallets` holds,
  // as a remote destruction does; the number destroyed.
  std::size_t destroy(std::int64_t chainId, const std::string& contract, const std::vector<std::string>& tokenIds,
                      const std::vector<std::string>& wallets);
  // How many pieces of the token were destroyed so far, as a decimal text.
  std::string destroyed(std::int64_t chainId, const std::string& contract);
  // How much of the token was ever minted, what was destroyed since included.
  std::string minted(std::int64_t chainId, const std::string& contract);

 private:
  ProfileDb& m_profile;
};

// The difference of two decimal texts, "0" when `from` is not above `taken`; texts that
// are not decimals below 2^128 are refused (-32602).
std::string decimalLeft(const std::string& from, const std::string& taken);

// A decimal text as "0x" and lower-case hexadecimal digits ("0x0" for zero); the text
// must be a decimal below 2^128.
std::string decimalToHexQuantity(const std::string& decimal);

}  // namespace local_backend
