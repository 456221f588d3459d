/*
 * Keeps each balance as a row of digit text under address, chain and token address. ensure must
 * have run before of, which queries the table directly; add calls ensure itself. Account addresses
 * are lower-cased for both storing and lookup, because SQLite compares text by case unless told
 * otherwise.
 */
#include "platform/backend/local/wallet_balances.h"

#include <string_view>

#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/token_store.h"
#include "platform/backend/local/wallet_amounts.h"

namespace local_backend::wallet_balances {

using nlohmann::ordered_json;

namespace {

constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";

struct SeededBalance {
  std::int64_t chainId;
  std::string_view tokenAddress;  // empty: USDX, the token registry's contract on the chain
  const char* rawBalance;
};

// Amounts are in smallest units: 250000000 at 6 decimals is 250 USDX. An entry with an empty
// address needs a chain where usdxAddress has a contract, or it would be filed under an empty
// token address.
constexpr SeededBalance kSeededBalances[] = {
    {1, kZeroAddress, "1500000000000000000"},
    {10, kZeroAddress, "250000000000000000"},
    {1, {}, "250000000"},
};

}  // namespace

void ensure(ProfileDb& profile) {
  SqliteDb& db = profile.db();
  db.exec("CREATE TABLE IF NOT EXISTS balances (address TEXT NOT NULL, chain_id INTEGER NOT NULL, "
          "token_address TEXT NOT NULL, raw_balance TEXT NOT NULL, PRIMARY KEY (address, chain_id, token_address))");
  db.exec("CREATE TABLE IF NOT EXISTS balances_seeded (done INTEGER NOT NULL)");
  bool seeded = false;
  // Any row in the marker table means the seeding is done, even if the balances have changed
  // since.
  db.run("SELECT 1 FROM balances_seeded", {}, [&](const SqliteDb::Row&) { seeded = true; });
  if (seeded) return;
  // The seed goes in once, so that a balance that later changes is never seeded again.
  const std::string account = defaultAccount(profile);
  if (!account.empty())
    for (const SeededBalance& balance : kSeededBalances)
      db.run("INSERT OR IGNORE INTO balances (address, chain_id, token_address, raw_balance) VALUES (?, ?, ?, ?)",
             {account, static_cast<long long>(balance.chainId),
              std::string(balance.tokenAddress.empty() ? usdxAddress(balance.chainId) : balance.tokenAddress),
              std::string(balance.rawBalance)});
  // Written last, so a seeding cut short before this point is tried again, and OR IGNORE then
  // passes over rows already in. It is also written when there was no account to seed.
  db.run("INSERT INTO balances_seeded (done) VALUES (1)", {});
}

// Empty when the setting is missing, which ensure takes as nothing to seed.
std::string defaultAccount(ProfileDb& profile) {
  return lowerCase(profile.settings().value("address", std::string()));
}

// An address without rows gives an empty array, not null.
ordered_json of(ProfileDb& profile, const std::string& address) {
  ordered_json balances = ordered_json::array();
  profile.db().run("SELECT chain_id, token_address, raw_balance FROM balances WHERE address = ? ORDER BY rowid",
                   {lowerCase(address)}, [&](const SqliteDb::Row& row) {
                     balances.push_back(ordered_json{{"tokenAddress", row.text(1)},
                                                     {"tokenChainId", row.integer(0)},
                                                     {"rawBalance", row.text(2)},
                                                     {"hasError", false}});
                   });
  return balances;
}

// rawAmount must hold digits only, as sum does not check it. Adding 500000000000000000 to a stored
// 1500000000000000000 stores and returns 2000000000000000000.
std::string add(ProfileDb& profile, const std::string& address, std::int64_t chainId, const std::string& tokenAddress,
                const std::string& rawAmount) {
  ensure(profile);
  SqliteDb& db = profile.db();
  std::string current = "0";
  db.run("SELECT raw_balance FROM balances WHERE address = ? AND chain_id = ? AND token_address = ?",
         {lowerCase(address), static_cast<long long>(chainId), lowerCase(tokenAddress)},
         [&](const SqliteDb::Row& row) { current = row.text(0); });
  // A stored text that is not all digits counts as zero, since sum would turn its other characters
  // into wrong digits.
  if (!wallet_amounts::digitsOnly(current)) current = "0";
  const std::string next = wallet_amounts::sum(current, rawAmount);
  // The update keeps the row and its rowid, so a changed balance holds its place in the order that
  // of returns.
  db.run("INSERT INTO balances (address, chain_id, token_address, raw_balance) VALUES (?, ?, ?, ?) "
         "ON CONFLICT(address, chain_id, token_address) DO UPDATE SET raw_balance = excluded.raw_balance",
         {lowerCase(address), static_cast<long long>(chainId), lowerCase(tokenAddress), next});
  return next;
}

}  // namespace local_backend::wallet_balances
