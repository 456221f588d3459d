// The showcase keys of a held token group's contracts: one per chain and contract
// held, whatever the account or the letter case, zero balances and other groups left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/profile_section/profile/held_contracts.h"

namespace {

using profile_section::profile::heldContractKeys;
using wallet_account::AccountTokenBalance;
using wallet_account::TokenBalanceGroup;
using wallet_account::TokenBalanceGroups;

// Amount, chain and address can each be set to a value that should disqualify the entry, while the
// account is there to show that it plays no part in the key.
std::shared_ptr<AccountTokenBalance> held(const char* account, std::int64_t chainId, const char* contract,
                                          std::uint64_t amount) {
  auto balance = std::make_shared<AccountTokenBalance>();
  balance->account = account;
  balance->chainId = chainId;
  balance->tokenAddress = contract;
  balance->balance = UInt256(amount);
  return balance;
}

std::shared_ptr<TokenBalanceGroup> group(const char* key, std::vector<std::shared_ptr<AccountTokenBalance>> balances) {
  auto made = std::make_shared<TokenBalanceGroup>();
  made->key = key;
  made->balances = std::move(balances);
  return made;
}

TEST(HeldContractKeys, OnePerChainAndContractHeldInChainOrder) {
  // Of the seven guild-coin entries two keys remain. Chain 10 is held by two accounts in different
  // letter case and gives one lower-case key; the zero amount, chain 0, the empty address and the
  // null entry give none. The null group must be passed over as well.
  const TokenBalanceGroups groups{
      group("other", {held("0xa1", 1, "0xffff", 5)}),
      group("guild-coin", {held("0xa1", 10, "0xC0FFEE", 3), held("0xa1", 1, "0xbeef", 1),
                           held("0xa2", 10, "0xc0ffee", 9), held("0xa2", 42161, "0xdead", 0),
                           held("0xa2", 0, "0xbad", 4), held("0xa2", 5, "", 4), nullptr}),
      nullptr,
  };
  // Vector equality checks the order too: chain 1 comes first although chain 10 is listed before
  // it.
  EXPECT_EQ(heldContractKeys(groups, "guild-coin"), (std::vector<std::string>{"1+0xbeef", "10+0xc0ffee"}));
  EXPECT_EQ(heldContractKeys(groups, "other"), (std::vector<std::string>{"1+0xffff"}));
  // An unknown key and an empty group list both give an empty result, not an error.
  EXPECT_TRUE(heldContractKeys(groups, "missing").empty());
  EXPECT_TRUE(heldContractKeys({}, "guild-coin").empty());
}

}  // namespace
