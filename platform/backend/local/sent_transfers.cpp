/*
 * Simulates sending on the profile's own database: balances are read, checked and rewritten, and
 * sent transactions are stored as JSON rows. For one transfer, affords must hold before move
 * changes the balances. The row written by keep is what nextNonce counts, and the accounts
 * returned by move are in the form tickOnConfirmation puts in its signal. Addresses are lowercased
 * before they reach a balance query, so their case does not matter.
 */
#include "platform/backend/local/sent_transfers.h"

#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"
#include "platform/backend/local/wallet_balances.h"

namespace local_backend::sent_transfers {

using nlohmann::ordered_json;

std::string decimalOf(Amount value) {
  if (value == 0) return "0";
  std::string digits;
  // Digits come out lowest first and are each put in front: 305 grows as "5", "05", "305". Zero
  // would skip the loop and give an empty text, hence the early return.
  for (; value; value /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
  return digits;
}

Amount amountOfDecimal(const std::string& text) {
  Amount value = 0;
  for (const char c : text) {
    // The bound is tested before multiplying, so value * 10 + 9 can never wrap past 128 bits. One
    // bad character makes the whole text 0, not just the part after it.
    if (c < '0' || c > '9' || value > (~Amount{0} - 9) / 10) return 0;
    value = value * 10 + static_cast<Amount>(c - '0');
  }
  return value;
}

SqliteDb& db(MethodContext& c) {
  auto& db = c.profile().db();
  // Both statements do nothing when the tables exist, so each caller can come through here without
  // knowing whether another did before.
  db.exec("CREATE TABLE IF NOT EXISTS routes (uuid TEXT PRIMARY KEY, record TEXT NOT NULL)");
  db.exec("CREATE TABLE IF NOT EXISTS transactions (hash TEXT PRIMARY KEY, uuid TEXT NOT NULL, "
          "confirmed_at INTEGER NOT NULL, record TEXT NOT NULL)");
  return db;
}

std::uint64_t nextNonce(MethodContext& c, const std::string& from, std::int64_t chainId) {
  long long count = 0;
  // Pending transactions count as well, since confirmed_at is not looked at. With three rows for
  // this sender and chain the next nonce is 3, and with none it is 0. A record without "from" or
  // "networkId" compares as NULL and is not counted, so keep must be given both.
  db(c).run("SELECT COUNT(*) FROM transactions WHERE lower(json_extract(record, '$.from')) = ? AND "
            "json_extract(record, '$.networkId') = ?",
            {lowerCase(from), static_cast<long long>(chainId)}, [&](const SqliteDb::Row& row) { count = row.integer(0); });
  return static_cast<std::uint64_t>(count);
}

Amount balanceOf(MethodContext& c, const std::string& address, std::int64_t chainId, const std::string& tokenAddress) {
  wallet_balances::ensure(c.profile());
  // Stays 0 when the account has no row for this token.
  Amount balance = 0;
  c.profile().db().run("SELECT raw_balance FROM balances WHERE address = ? AND chain_id = ? AND token_address = ?",
                       {lowerCase(address), static_cast<long long>(chainId), lowerCase(tokenAddress)},
                       [&](const SqliteDb::Row& row) { balance = amountOfDecimal(row.text(0)); });
  return balance;
}

void setBalance(MethodContext& c, const std::string& address, std::int64_t chainId, const std::string& tokenAddress,
                Amount balance) {
  // The balance is bound as decimal text because an Amount can exceed SQLite's 64-bit integers.
  // The conflict clause relies on a unique key over exactly these three columns.
  c.profile().db().run(
      "INSERT INTO balances (address, chain_id, token_address, raw_balance) VALUES (?, ?, ?, ?) "
      "ON CONFLICT(address, chain_id, token_address) DO UPDATE SET raw_balance = excluded.raw_balance",
      {lowerCase(address), static_cast<long long>(chainId), lowerCase(tokenAddress), decimalOf(balance)});
}

namespace {

bool native(const Transfer& transfer) { return lowerCase(transfer.tokenAddress) == kNativeAddress; }

}  // namespace

bool affords(MethodContext& c, const Transfer& t) {
  const Amount ether = balanceOf(c, t.from, t.chainId, kNativeAddress);
  const Amount held = native(t) ? ether : balanceOf(c, t.from, t.chainId, t.tokenAddress);
  // The sum of two amounts of 128 bits each may not fit: the fee alone is compared then.
  const Amount spent = native(t) ? t.fee + t.amount : t.fee;
  // An unsigned sum that wrapped is smaller than either part: a fee of 2 plus the largest Amount
  // gives 1, which is below 2, so the transfer is refused.
  if (native(t) && spent < t.fee) return false;
  return held >= t.amount && ether >= spent;
}

// Requires that affords held for the same transfer and balances: the subtractions are unsigned and
// would wrap to a huge balance instead of going below zero.
ordered_json move(MethodContext& c, const Transfer& t, bool reverted) {
  const Amount ether = balanceOf(c, t.from, t.chainId, kNativeAddress);
  const Amount held = native(t) ? ether : balanceOf(c, t.from, t.chainId, t.tokenAddress);
  const Amount moved = reverted ? 0 : t.amount;
  // For the native currency this one write takes both fee and amount; for a token it takes only
  // the fee, and the next line takes the amount from the token's balance.
  setBalance(c, t.from, t.chainId, kNativeAddress, ether - t.fee - (native(t) ? moved : 0));
  if (!native(t)) setBalance(c, t.from, t.chainId, t.tokenAddress, held - moved);
  // The recipient's balance moves only where the simulation keeps it: the profile's accounts.
  ordered_json accounts = ordered_json::array({t.from});
  if (!t.to.empty() && KeypairStore(c.profile().db()).account(t.to)) {
    // The recipient's balance is read only after the sender's is written, which keeps a transfer
    // to oneself right: from 100 with fee 2 and amount 10, the sender is set to 88, then 88 is
    // read back and becomes 98.
    setBalance(c, t.to, t.chainId, t.tokenAddress, balanceOf(c, t.to, t.chainId, t.tokenAddress) + moved);
    if (lowerCase(t.to) != lowerCase(t.from)) accounts.push_back(t.to);
  }
  return accounts;
}

void keep(MethodContext& c, const std::string& hash, const std::string& uuid, std::int64_t confirmedAtMs,
          const ordered_json& record) {
  // A plain insert: the hash is the primary key, so keeping the same hash twice throws instead of
  // replacing the first record.
  db(c).run("INSERT INTO transactions (hash, uuid, confirmed_at, record) VALUES (?, ?, ?, ?)",
            {hash, uuid, static_cast<long long>(confirmedAtMs), record.dump()});
}

void tickOnConfirmation(MethodContext& c, const ordered_json& accounts, std::int64_t chainId) {
  // Taken when the signal is queued, so "at" is the time of this call in seconds, not the later
  // moment of delivery.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  c.signal("wallet",
           {{"type", "wallet-tick-reload"}, {"accounts", accounts}, {"chainId", chainId}, {"blockNumber", 1},
            {"at", static_cast<std::int64_t>(now.count())}, {"message", ""}},
           kConfirmationDelay);
}

}  // namespace local_backend::sent_transfers
