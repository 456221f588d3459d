// What the profile's accounts send on the simulated chains, the router's transfers and a
// dapp's transactions alike (table transactions, beside the router's routes): the nonce
// of an account's next transaction, and what a sent one does. Its value and its fee leave
// the sender, an own account that receives it gets the value, and it is kept, pending
// until it is confirmed, for the wallet's activity and the nonce after it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;
class SqliteDb;

namespace sent_transfers {

using Amount = unsigned __int128;

// How long a sent transaction waits for its confirmation (at the stand-in's speed).
inline constexpr std::chrono::milliseconds kConfirmationDelay{3000};
// The chain's own currency, as a token address.
inline constexpr const char* kNativeAddress = "0x0000000000000000000000000000000000000000";

// Amounts as the balances table keeps them, in decimal digits; a text of anything else,
// or beyond 128 bits, reads as 0.
std::string decimalOf(Amount value);
Amount amountOfDecimal(const std::string& text);

// The profile's tables of the router's routes and of the sent transactions, made when
// they are not there.
SqliteDb& db(MethodContext& c);

// The number of transactions the account has sent on the chain: the nonce of its next one.
std::uint64_t nextNonce(MethodContext& c, const std::string& from, std::int64_t chainId);

Amount balanceOf(MethodContext& c, const std::string& address, std::int64_t chainId, const std::string& tokenAddress);
void setBalance(MethodContext& c, const std::string& address, std::int64_t chainId, const std::string& tokenAddress,
                Amount balance);

struct Transfer {
  std::string from;
  std::string to;
  std::int64_t chainId = 0;
  std::string tokenAddress = kNativeAddress;
  Amount amount = 0;
  Amount fee = 0;  // in the chain's own currency
};

// Whether the sender holds the amount and, in the chain's currency, the fee besides.
bool affords(MethodContext& c, const Transfer& transfer);
// Takes the fee and the amount from the sender and gives the amount to the recipient when
// it is an account of the profile; a reverted transfer pays its fee and moves nothing
// else. Answers the accounts whose balances moved, the sender first.
nlohmann::ordered_json move(MethodContext& c, const Transfer& transfer, bool reverted);

// Keeps the sent transaction `record` ({"type", "hash", "from", "to", "value", "networkId",
// "timestamp", "symbol", ...}) under its hash, pending until `confirmedAtMs`.
void keep(MethodContext& c, const std::string& hash, const std::string& uuid, std::int64_t confirmedAtMs,
          const nlohmann::ordered_json& record);

// The wallet's reload tick for those accounts on the chain, once the transaction is confirmed.
void tickOnConfirmation(MethodContext& c, const nlohmann::ordered_json& accounts, std::int64_t chainId);

}  // namespace sent_transfers
}  // namespace local_backend
