/*
 * Keeps a ledger of community tokens in two SQLite tables, one for what wallets hold and one for
 * destroyed pieces. mint() raises a balance or adds numbered pieces, destroy() moves pieces from
 * the first table to the second, and minted() adds both up again. Amounts are stored as decimal
 * text, since an SQLite integer has only 64 bits, and are calculated as unsigned 128-bit numbers.
 * Contracts and wallets are lower-cased before they are stored or looked up, so letter case makes
 * no difference.
 */
#include "platform/backend/local/community_token_holdings.h"

#include <algorithm>
#include <optional>

#include "platform/backend/local/community_token_store.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/common/hex.h"

namespace local_backend {
namespace {

using Amount = unsigned __int128;

std::optional<Amount> amountOf(const std::string& text) {
  // The largest 128-bit number has 39 digits, so a longer text is refused at once, even if it only
  // has leading zeros.
  if (text.empty() || text.size() > 39) return std::nullopt;
  Amount value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const Amount next = value * 10 + Amount(c - '0');
    // Unsigned arithmetic wraps at 2^128, and dividing back then no longer gives the old value.
    // For the text of 2^128 itself, the last digit wraps `next` to 0, and 0 / 10 differs from
    // `value`.
    if (next / 10 != value) return std::nullopt;  // beyond 2^128
    value = next;
  }
  return value;
}

Amount requiredAmount(const std::string& text) {
  const auto amount = amountOf(text);
  if (!amount) throw RpcFailure(kInvalidParams, "invalid amount: " + text);
  return *amount;
}

// Digits come out last first and are put in front: 120 grows as "0", "20", "120". Zero needs its
// own return, as the loop would leave the text empty.
std::string decimalText(Amount value) {
  if (value == 0) return "0";
  std::string text;
  for (; value != 0; value /= 10) text.insert(text.begin(), char('0' + int(value % 10)));
  return text;
}

}  // namespace

std::string decimalToHexQuantity(const std::string& decimal) {
  return platform::hexQuantity(requiredAmount(decimal));
}

std::string decimalLeft(const std::string& from, const std::string& taken) {
  const Amount whole = requiredAmount(from);
  const Amount part = requiredAmount(taken);
  // The comparison comes before the subtraction because an unsigned difference would wrap: "5"
  // less "7" gives "0", not a huge number.
  return whole > part ? decimalText(whole - part) : "0";
}

CommunityTokenHoldings::CommunityTokenHoldings(ProfileDb& profile) : m_profile(profile) {
  m_profile.db().exec(
      "CREATE TABLE IF NOT EXISTS community_token_holdings (chain_id INTEGER NOT NULL, contract TEXT NOT NULL, "
      "wallet TEXT NOT NULL, token_id TEXT NOT NULL, amount TEXT NOT NULL, "
      "PRIMARY KEY (chain_id, contract, wallet, token_id))");
  // The wallet is not part of this key: a token id can be recorded as destroyed only once per
  // contract, whoever held it.
  m_profile.db().exec(
      "CREATE TABLE IF NOT EXISTS community_token_destructions (chain_id INTEGER NOT NULL, contract TEXT NOT NULL, "
      "wallet TEXT NOT NULL, token_id TEXT NOT NULL, PRIMARY KEY (chain_id, contract, token_id))");
}

std::size_t CommunityTokenHoldings::destroy(std::int64_t chainId, const std::string& contract,
                                            const std::vector<std::string>& tokenIds,
                                            const std::vector<std::string>& wallets) {
  const std::string key = lowerCase(contract);
  std::vector<std::string> holders;
  for (const std::string& wallet : wallets) holders.push_back(lowerCase(wallet));
  std::size_t count = 0;
  // holdings() returns a finished list, so deleting rows inside the loop does not disturb it.
  // Looping over holdings also means that an id listed twice in `tokenIds` counts once.
  for (const Holding& holding : holdings(chainId, contract)) {
    // Ids are compared as text, so "07" does not match piece "7".
    const bool listed = std::find(tokenIds.begin(), tokenIds.end(), holding.tokenId) != tokenIds.end();
    const bool heldThere = std::find(holders.begin(), holders.end(), holding.wallet) != holders.end();
    // An asset's balance (token id 0) is no piece to destroy.
    if (!listed || !heldThere || holding.tokenId == "0") continue;
    SqliteDb& db = m_profile.db();
    db.run("DELETE FROM community_token_holdings WHERE chain_id = ? AND contract = ? AND wallet = ? AND token_id = ?",
           {static_cast<long long>(chainId), key, holding.wallet, holding.tokenId});
    // The record outlives the holding: destroyed() counts it, and mint() reads it to avoid giving
    // the number again.
    db.run("INSERT OR IGNORE INTO community_token_destructions (chain_id, contract, wallet, token_id) VALUES (?, ?, ?, ?)",
           {static_cast<long long>(chainId), key, holding.wallet, holding.tokenId});
    ++count;
  }
  return count;
}

std::string CommunityTokenHoldings::destroyed(std::int64_t chainId, const std::string& contract) {
  Amount count = 0;
  m_profile.db().run("SELECT COUNT(*) FROM community_token_destructions WHERE chain_id = ? AND contract = ?",
                     {static_cast<long long>(chainId), lowerCase(contract)},
                     [&](const SqliteDb::Row& row) { count = Amount(row.integer(0)); });
  return decimalText(count);
}

// Each destroyed piece counts as one, the amount it was minted with. After minting three pieces
// and destroying one, this adds 1 and the two still held, giving "3".
std::string CommunityTokenHoldings::minted(std::int64_t chainId, const std::string& contract) {
  Amount total = requiredAmount(destroyed(chainId, contract));
  for (const Holding& holding : holdings(chainId, contract)) total += requiredAmount(holding.amount);
  return decimalText(total);
}

void CommunityTokenHoldings::mint(std::int64_t chainId, const std::string& contract, const std::string& wallet,
                                  const std::string& amount) {
  // The amount is parsed before anything else, so a bad text is refused without a write. Zero is
  // valid and leaves no row.
  const Amount minted = requiredAmount(amount);
  if (minted == 0) return;
  const std::string key = lowerCase(contract);
  const std::string holder = lowerCase(wallet);
  const auto token = CommunityTokenStore(m_profile).token(chainId, contract);
  const auto type = token ? token->find("tokenType") : nlohmann::ordered_json::const_iterator();
  // `token` is tested first because `type` is an empty iterator without it and must not be
  // compared. A missing or non-integer type makes the token an asset.
  const bool collectible = token && type != token->end() && type->is_number_integer() && type->get<int>() == 2;
  SqliteDb& db = m_profile.db();
  if (!collectible) {
    const Amount held = requiredAmount(balance(chainId, contract, wallet));
    // A sum below what was held means the addition wrapped past 2^128.
    if (held + minted < held) throw RpcFailure(kInvalidParams, "invalid amount: " + amount);
    // An asset has one row per wallet, under token id 0. The bound amount is already the new
    // total, so the conflict branch sets it and does not add.
    db.run("INSERT INTO community_token_holdings (chain_id, contract, wallet, token_id, amount) VALUES (?, ?, ?, '0', ?) "
           "ON CONFLICT (chain_id, contract, wallet, token_id) DO UPDATE SET amount = excluded.amount",
           {static_cast<long long>(chainId), key, holder, decimalText(held + minted)});
    return;
  }
  // Each piece becomes a row of its own, so this bounds the insert loop below; it is checked
  // before any row is written.
  if (minted > 10'000) throw RpcFailure(kInvalidParams, "too many pieces at once: " + amount);
  // A collectible's pieces are numbered on from the highest minted so far, destroyed
  // ones included: an id is never given twice.
  Amount next = 1;
  // With pieces 1, 2 and 4 held and 5 destroyed, this loop brings `next` to 5 and the query after
  // it to 6; minting two then adds 6 and 7.
  for (const Holding& holding : holdings(chainId, contract)) {
    const Amount id = requiredAmount(holding.tokenId);
    if (id >= next) next = id + 1;
  }
  db.run("SELECT token_id FROM community_token_destructions WHERE chain_id = ? AND contract = ?",
         {static_cast<long long>(chainId), key}, [&](const SqliteDb::Row& row) {
           const Amount id = requiredAmount(row.text(0));
           if (id >= next) next = id + 1;
         });
  for (Amount i = 0; i < minted; ++i)
    db.run("INSERT INTO community_token_holdings (chain_id, contract, wallet, token_id, amount) VALUES (?, ?, ?, ?, '1')",
           {static_cast<long long>(chainId), key, holder, decimalText(next + i)});
}

// A balance that grows keeps its row, so an asset's holder stays at the place of the first mint.
std::vector<CommunityTokenHoldings::Holding> CommunityTokenHoldings::holdings(std::int64_t chainId,
                                                                              const std::string& contract) {
  std::vector<Holding> rows;
  m_profile.db().run(
      "SELECT wallet, token_id, amount FROM community_token_holdings WHERE chain_id = ? AND contract = ? ORDER BY rowid",
      {static_cast<long long>(chainId), lowerCase(contract)},
      [&](const SqliteDb::Row& row) { rows.push_back(Holding{row.text(0), row.text(1), row.text(2)}); });
  return rows;
}

std::string CommunityTokenHoldings::balance(std::int64_t chainId, const std::string& contract,
                                            const std::string& wallet) {
  return balanceIn(holdings(chainId, contract), wallet);
}

// Only the `wallet` argument is lower-cased here; the holdings must carry lower-case wallets
// already, as those from holdings() do. A wallet without any gives "0".
std::string CommunityTokenHoldings::balanceIn(const std::vector<Holding>& holdings, const std::string& wallet) {
  Amount total = 0;
  const std::string holder = lowerCase(wallet);
  for (const Holding& holding : holdings)
    if (holding.wallet == holder) total += requiredAmount(holding.amount);
  return decimalText(total);
}

}  // namespace local_backend
