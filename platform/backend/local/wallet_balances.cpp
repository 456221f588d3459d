#include "platform/backend/local/wallet_balances.h"

#include <algorithm>
#include <string_view>

#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/token_store.h"

namespace local_backend::wallet_balances {

using nlohmann::ordered_json;

namespace {

constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";

struct SeededBalance {
  std::int64_t chainId;
  std::string_view tokenAddress;  // empty: USDX, the token registry's contract on the chain
  const char* rawBalance;
};

constexpr SeededBalance kSeededBalances[] = {
    {1, kZeroAddress, "1500000000000000000"},
    {10, kZeroAddress, "250000000000000000"},
    {1, {}, "250000000"},
};

bool digitsOnly(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The sum of two decimal texts, without leading zeros.
std::string sum(const std::string& a, const std::string& b) {
  std::string out;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    const int digit = x + y + carry;
    out.push_back(static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  while (out.size() > 1 && out.back() == '0') out.pop_back();
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

void ensure(ProfileDb& profile) {
  SqliteDb& db = profile.db();
  db.exec("CREATE TABLE IF NOT EXISTS balances (address TEXT NOT NULL, chain_id INTEGER NOT NULL, "
          "token_address TEXT NOT NULL, raw_balance TEXT NOT NULL, PRIMARY KEY (address, chain_id, token_address))");
  db.exec("CREATE TABLE IF NOT EXISTS balances_seeded (done INTEGER NOT NULL)");
  bool seeded = false;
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
  db.run("INSERT INTO balances_seeded (done) VALUES (1)", {});
}

std::string defaultAccount(ProfileDb& profile) {
  return lowerCase(profile.settings().value("address", std::string()));
}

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

std::string add(ProfileDb& profile, const std::string& address, std::int64_t chainId, const std::string& tokenAddress,
                const std::string& rawAmount) {
  ensure(profile);
  SqliteDb& db = profile.db();
  std::string current = "0";
  db.run("SELECT raw_balance FROM balances WHERE address = ? AND chain_id = ? AND token_address = ?",
         {lowerCase(address), static_cast<long long>(chainId), lowerCase(tokenAddress)},
         [&](const SqliteDb::Row& row) { current = row.text(0); });
  if (!digitsOnly(current)) current = "0";
  const std::string next = sum(current, rawAmount);
  db.run("INSERT INTO balances (address, chain_id, token_address, raw_balance) VALUES (?, ?, ?, ?) "
         "ON CONFLICT(address, chain_id, token_address) DO UPDATE SET raw_balance = excluded.raw_balance",
         {lowerCase(address), static_cast<long long>(chainId), lowerCase(tokenAddress), next});
  return next;
}

std::optional<std::string> rawAmountOf(const std::string& amount, int decimals) {
  const auto point = amount.find('.');
  const std::string whole = amount.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : amount.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if ((!whole.empty() && !digitsOnly(whole)) || (!fraction.empty() && !digitsOnly(fraction))) return std::nullopt;
  if (decimals < 0 || fraction.size() > static_cast<std::size_t>(decimals)) return std::nullopt;
  // 78 digits hold every 256-bit amount; a longer one is no amount.
  if (whole.size() + static_cast<std::size_t>(decimals) > 78) return std::nullopt;
  std::string raw = whole + fraction + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0');
  raw.erase(0, std::min(raw.find_first_not_of('0'), raw.size() - 1));
  return raw;
}

}  // namespace local_backend::wallet_balances
