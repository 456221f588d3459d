/*
 * Keeps the token list and its prices, market values and details as JSON texts in SQLite, seeding
 * the tables when the token list is empty. A token whose group id is on the market leaderboard
 * takes its price and market values from there through marketRecordOf, and others take them from
 * the stored texts through figuresText. readAllFigures loads both sources into memory, after which
 * those two lookups no longer query the database. Tables are joined by the key that tokenKeyOf
 * makes from chain and address.
 */
#include "platform/backend/local/token_store.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_set>

#include "platform/backend/local/market_store.h"
#include "platform/backend/local/sqlite_db.h"
#include "platform/common/wallet_token_settings.h"

namespace local_backend {

namespace {

using nlohmann::ordered_json;

// Stands in for a contract address in the records of native currencies, so their keys differ by
// the chain id alone.
constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";
// Makes the seeded EUR figures, and serves prices when the market has no EUR rate.
constexpr double kEurPerUsd = 0.9;

// The const char* members are borrowed: what they point to must live as long as the SeedToken
// does. The crossChainId ties a token to its row in kFigures and to the leaderboard's record of
// the same id.
struct SeedToken {
  std::int64_t chainId;
  std::string address;
  const char* crossChainId;
  const char* name;
  const char* symbol;
  std::int64_t decimals;
  bool test;
};

// Amounts are in US dollars and the change is in percent; marketValuesOf converts to other
// currencies.
struct SeedFigures {
  const char* crossChainId;
  double priceUsd;
  double marketCapUsd;
  double changePct24hour;
  const char* description;
  const char* website;
};

// Ether's and USDX's figures are the market leaderboard's (see prices and marketValues):
// their rows here give only their texts.
constexpr std::array<SeedFigures, 4> kFigures{{
    {"eth-native", 0.0, 0.0, 0.0, "Ether is the native currency of Ethereum and its layer-2 networks.",
     "https://ethereum.org"},
    {"usdx", 0.0, 0.0, 0.0, "USDX is a dollar-backed stable token.", "https://usdx.invalid"},
    {"veltrix", 0.05, 50000000.0, -1.2, "The Veltrix token.", "https://veltrix.invalid"},
    {"veltrix-test-token", 0.0, 0.0, 0.0, "The Veltrix test token.", "https://veltrix.invalid"},
}};

// Changes ASCII letters only and ignores the locale, so the keys built with it come out the same
// everywhere.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The order here becomes the rowid order of the tokens table, and so the order in which the token
// lists are returned.
std::vector<SeedToken> seedTokens() {
  std::vector<SeedToken> seed;
  for (const auto& [chainId, test] : {std::pair<std::int64_t, bool>{1, false}, {10, false}, {11155111, true},
                                      {11155420, true}})
    seed.push_back({chainId, std::string(kZeroAddress), "eth-native", "Ether", "ETH", 18, test});
  for (const std::int64_t chainId : {1, 10})
    seed.push_back({chainId, std::string(usdxAddress(chainId)), "usdx", "USDX Dollar", "USDX", 6, false});
  for (const auto& [chainId, test] : {std::pair<std::int64_t, bool>{1, false}, {10, false}, {11155111, true}}) {
    const std::string_view address = wallet_token_settings::veltrixTokenAddress(chainId);
    // A chain without a token address gets no row; an empty address would make a key such as
    // "10-".
    if (address.empty()) continue;
    seed.push_back({chainId, std::string(address), test ? "veltrix-test-token" : "veltrix",
                    test ? "Veltrix Test Token" : "Veltrix", test ? "VLY" : "VLX", 18, test});
  }
  return seed;
}

// The stored form of a token. marketRecordOf and readAllFigures read "crossChainId" back out of
// it, so that name must not change on one side alone.
ordered_json recordOf(const SeedToken& token) {
  return ordered_json{{"crossChainId", token.crossChainId},
                      {"address", token.address},
                      {"name", token.name},
                      {"symbol", token.symbol},
                      {"decimals", token.decimals},
                      {"chainId", token.chainId},
                      {"logoUri", ""},
                      {"custom", false},
                      {"communityData", {{"id", ""}, {"name", ""}, {"color", ""}, {"image", ""}}}};
}

const SeedFigures* figuresOf(std::string_view crossChainId) {
  for (const auto& figures : kFigures)
    if (crossChainId == figures.crossChainId) return &figures;
  return nullptr;
}

// Market values in one currency; monetary figures scale, percentages do not.
ordered_json marketValuesOf(const SeedFigures& figures, double rate) {
  // For "veltrix" in EUR: 0.05 * 0.9 = 0.045, with a day's high of 0.04635, a low of 0.04365 and a
  // change of 0.045 * -1.2 / 100 = -0.00054. The percentage stays -1.2 in both currencies.
  const double price = figures.priceUsd * rate;
  return ordered_json{{"MKTCAP", figures.marketCapUsd * rate},
                      {"HIGHDAY", price * 1.03},
                      {"LOWDAY", price * 0.97},
                      {"CHANGEPCTHOUR", figures.changePct24hour / 24.0},
                      {"CHANGEPCTDAY", figures.changePct24hour},
                      {"CHANGEPCT24HOUR", figures.changePct24hour},
                      {"CHANGE24HOUR", price * figures.changePct24hour / 100.0}};
}

// The query's first column must be JSON text; parse throws on anything else.
std::vector<ordered_json> records(SqliteDb& db, const char* sql, std::initializer_list<SqliteDb::Value> binds) {
  std::vector<ordered_json> out;
  db.run(sql, binds, [&](const SqliteDb::Row& row) { out.push_back(ordered_json::parse(row.text(0))); });
  return out;
}

// Room for the reply's envelope around a result text, which the reply puts in place.
constexpr std::size_t kEnvelopeRoom = 64;

// The stored record texts of the query's rows joined into one array text. A list of many
// thousand tokens is a text of tens of megabytes, which the reply copies once more: it is
// made in one block of its own size (`sizeSql` counts its bytes with the same binds), not
// grown by doubling into one up to twice as large.
std::string recordsText(SqliteDb& db, const char* sizeSql, const char* sql, std::initializer_list<SqliteDb::Value> binds) {
  std::string array;
  db.run(sizeSql, binds, [&](const SqliteDb::Row& row) {
    // The 2 is for the brackets, and max keeps a negative sum from becoming a huge unsigned size.
    // For records of 10 and 20 bytes the size query gives 32, so 98 bytes are reserved and the
    // finished text takes 33.
    array.reserve(static_cast<std::size_t>(std::max(0LL, row.integer(0))) + 2 + kEnvelopeRoom);
  });
  array += '[';
  db.run(sql, binds, [&](const SqliteDb::Row& row) {
    // More than the opening bracket means that a record came before this one. No rows at all give
    // "[]".
    if (array.size() > 1) array += ',';
    array += row.view(0);
  });
  array += ']';
  return array;
}

// The first row's record, or a null JSON value when there is none, which callers test for.
ordered_json oneRecord(SqliteDb& db, const char* sql, std::initializer_list<SqliteDb::Value> binds) {
  auto found = records(db, sql, binds);
  return found.empty() ? ordered_json() : std::move(found.front());
}

}  // namespace

std::string_view usdxAddress(std::int64_t chainId) {
  if (chainId == 1) return "0x5d1a4c8e2b7f9a0c3e6d8b1f4a7c0e3d6b9f2a58";
  if (chainId == 10) return "0x7b2e9d4f1a6c3e8b0d5f2a7c4e9b1d6f3a8c5e07";
  return {};
}

// Lowering the address makes its mixed-case and lower-case spellings one key: chain 10 with "0xAB"
// gives "10-0xab". Lookups compare keys exactly, so they should be made here.
std::string tokenKeyOf(std::int64_t chainId, std::string_view address) {
  return std::to_string(chainId) + "-" + lower(address);
}

// What readAllFigures reads: the leaderboard's record of each token key whose group id
// the leaderboard lists, and the stored figures' texts by key (and currency).
struct TokenStore::AllFigures {
  // The leaderboard records are kept parsed, while the stored figures stay as text until they are
  // asked for.
  std::unordered_map<std::string, ordered_json> marketByKey;
  std::unordered_map<std::string, std::string> texts;
};

namespace {

// These three pointers also serve as tags: figuresKey and figuresText compare the address, not the
// characters. Callers must pass these constants themselves, not an equal string.
constexpr const char* kPricesOf = "SELECT record FROM token_prices WHERE key = ?";
constexpr const char* kMarketValuesOf = "SELECT record FROM token_market_values WHERE key = ? AND currency = ?";
constexpr const char* kDetailsOf = "SELECT record FROM token_details WHERE key = ?";

// Gives "m\n1-0xab\nEUR" for a market value and "p\n1-0xab\n" for a price. The second line break
// is there even without a currency, because keysWithFigures cuts the token key out between the
// two.
std::string figuresKey(const char* sql, const std::string& key, const std::string& currency) {
  return std::string(sql == kPricesOf ? "p" : sql == kDetailsOf ? "d" : "m") + '\n' + key + '\n' + currency;
}

}  // namespace

// Defined here, where AllFigures is a complete type, which the unique_ptr holding it needs in
// order to delete it.
TokenStore::~TokenStore() = default;
TokenStore::TokenStore(TokenStore&&) noexcept = default;

TokenStore::TokenStore(SqliteDb& db) : m_db(db) {
  m_db.exec(
      "CREATE TABLE IF NOT EXISTS tokens (key TEXT PRIMARY KEY, chain_id INTEGER NOT NULL, test INTEGER NOT NULL, "
      "record TEXT NOT NULL)");
  m_db.exec("CREATE TABLE IF NOT EXISTS token_prices (key TEXT PRIMARY KEY, record TEXT NOT NULL)");
  m_db.exec(
      "CREATE TABLE IF NOT EXISTS token_market_values (key TEXT NOT NULL, currency TEXT NOT NULL, "
      "record TEXT NOT NULL, PRIMARY KEY (key, currency))");
  m_db.exec("CREATE TABLE IF NOT EXISTS token_details (key TEXT PRIMARY KEY, record TEXT NOT NULL)");
  // Seeding happens only while the table is empty. A second round would break the primary keys,
  // and changed seed data does not reach a database that already has tokens.
  long long count = 0;
  m_db.run("SELECT count(*) FROM tokens", {}, [&](const SqliteDb::Row& row) { count = row.integer(0); });
  // Methods and actions run inside a transaction of their own, which the seed joins.
  if (count > 0) return;
  for (const auto& token : seedTokens()) {
    const std::string key = tokenKeyOf(token.chainId, token.address);
    m_db.run("INSERT INTO tokens (key, chain_id, test, record) VALUES (?, ?, ?, ?)",
             {key, static_cast<long long>(token.chainId), static_cast<long long>(token.test),
              recordOf(token).dump()});
    const SeedFigures* figures = figuresOf(token.crossChainId);
    // A token without seed figures is still listed, but has no prices, market values or details of
    // its own.
    if (!figures) continue;
    m_db.run("INSERT INTO token_prices (key, record) VALUES (?, ?)",
             {key, ordered_json{{"USD", figures->priceUsd}, {"EUR", figures->priceUsd * kEurPerUsd}}.dump()});
    // Just these two currencies are stored; for a token off the leaderboard, marketValues gives
    // null in any other.
    for (const auto& [currency, rate] : {std::pair<const char*, double>{"USD", 1.0}, {"EUR", kEurPerUsd}})
      m_db.run("INSERT INTO token_market_values (key, currency, record) VALUES (?, ?, ?)",
               {key, std::string(currency), marketValuesOf(*figures, rate).dump()});
    m_db.run("INSERT INTO token_details (key, record) VALUES (?, ?)",
             {key, ordered_json{{"Description", figures->description}, {"AssetWebsiteUrl", figures->website}}.dump()});
  }
}

// Works on the database it is given and does not seed it, so an empty table is an error here
// instead of an empty list. The texts are joined unparsed. LENGTH on text counts characters, hence
// the cast to BLOB, which makes it count bytes.
std::string TokenStore::tokensText(SqliteDb& db, bool allChains, bool testNetworks) {
  bool seeded = false;
  db.run("SELECT EXISTS (SELECT 1 FROM tokens)", {}, [&](const SqliteDb::Row& row) { seeded = row.integer(0) != 0; });
  if (!seeded) throw std::runtime_error("the token table is not seeded yet");
  // Each record's bytes and a comma.
  if (allChains)
    return recordsText(db, "SELECT COALESCE(SUM(LENGTH(CAST(record AS BLOB)) + 1), 0) FROM tokens",
                       "SELECT record FROM tokens ORDER BY rowid", {});
  // The flag picks either test networks or the others, never both; with allChains it is not looked
  // at. The same bind serves the size query and the record query, whose conditions must stay
  // alike.
  return recordsText(db, "SELECT COALESCE(SUM(LENGTH(CAST(record AS BLOB)) + 1), 0) FROM tokens WHERE test = ?",
                     "SELECT record FROM tokens WHERE test = ? ORDER BY rowid", {static_cast<long long>(testNetworks)});
}

std::vector<ordered_json> TokenStore::tokensOfChain(std::int64_t chainId) {
  return records(m_db, "SELECT record FROM tokens WHERE chain_id = ? ORDER BY rowid",
                 {static_cast<long long>(chainId)});
}

// Follows the order of the keys asked for and repeats duplicates. Unknown keys are skipped, so
// positions in the result need not match positions in `keys`.
std::vector<ordered_json> TokenStore::tokensByKeys(const std::vector<std::string>& keys) {
  std::vector<ordered_json> out;
  for (const auto& key : keys) {
    ordered_json record = oneRecord(m_db, "SELECT record FROM tokens WHERE key = ?", {key});
    if (!record.is_null()) out.push_back(std::move(record));
  }
  return out;
}

std::vector<std::string> TokenStore::keys() {
  std::vector<std::string> out;
  m_db.run("SELECT key FROM tokens ORDER BY rowid", {}, [&](const SqliteDb::Row& row) { out.push_back(row.text(0)); });
  return out;
}

std::optional<ordered_json> TokenStore::marketRecordOf(const std::string& key) {
  // Once the figures are loaded, a key missing from the map means the leaderboard has no such
  // token; the database is not asked again.
  if (m_all) {
    const auto market = m_all->marketByKey.find(key);
    if (market == m_all->marketByKey.end()) return std::nullopt;
    return market->second;
  }
  const ordered_json token = oneRecord(m_db, "SELECT record FROM tokens WHERE key = ?", {key});
  // An unknown key gives a null record, which is not an object and ends here too, as does a token
  // without a group id.
  if (!token.is_object() || !token.contains("crossChainId") || !token["crossChainId"].is_string()) return std::nullopt;
  return MarketStore(m_db).record(token["crossChainId"].get<std::string>());
}

// Loads a snapshot: later writes to the tables do not show in it until this runs again. It is
// built in `all` and put in place at the end, so an exception midway leaves the previous state as
// it was.
void TokenStore::readAllFigures() {
  auto all = std::make_unique<AllFigures>();
  // Only the few tokens of the groups the leaderboard lists come out of the join. The
  // leaderboard is made (and seeded) where a token with a group id would make it.
  bool grouped = false;
  // json_valid is there because json_type raises an error on malformed text.
  m_db.run("SELECT 1 FROM tokens WHERE json_valid(record) AND json_type(record, '$.crossChainId') = 'text' LIMIT 1",
           {}, [&](const SqliteDb::Row&) { grouped = true; });
  if (grouped) {
    // Has to come before the query below, which reads market_leaderboard directly.
    MarketStore market(m_db);
    m_db.run("SELECT t.key, m.record FROM tokens t JOIN market_leaderboard m "
             "ON json_valid(t.record) AND json_type(t.record, '$.crossChainId') = 'text' "
             "AND m.id = json_extract(t.record, '$.crossChainId')",
             {}, [&](const SqliteDb::Row& row) {
               all->marketByKey.insert_or_assign(row.text(0), ordered_json::parse(row.text(1)));
             });
  }
  // Takes the key from column 0 and the record from column 1, which is why the market values query
  // below lists the currency last.
  const auto keep = [&](const char* sql, const SqliteDb::Row& row, const std::string& currency) {
    all->texts.insert_or_assign(figuresKey(sql, row.text(0), currency), row.text(1));
  };
  m_db.run("SELECT key, record FROM token_prices", {}, [&](const SqliteDb::Row& row) { keep(kPricesOf, row, ""); });
  m_db.run("SELECT key, record, currency FROM token_market_values", {},
           [&](const SqliteDb::Row& row) { keep(kMarketValuesOf, row, row.text(2)); });
  m_db.run("SELECT key, record FROM token_details", {}, [&](const SqliteDb::Row& row) { keep(kDetailsOf, row, ""); });
  m_all = std::move(all);
}

std::vector<std::string> TokenStore::keysWithFigures() {
  // Without a snapshot this is the list of all tokens, with or without figures.
  if (!m_all) return keys();
  std::unordered_set<std::string> figured;
  for (const auto& [key, record] : m_all->marketByKey) figured.insert(key);
  for (const auto& [entry, text] : m_all->texts) {
    // In "m\n1-0xab\nEUR" the first break is at 1, so `from` is 2; the next is at 8, and the 6
    // characters between are the key "1-0xab".
    const std::size_t from = entry.find('\n') + 1;
    figured.insert(entry.substr(from, entry.find('\n', from) - from));
  }
  std::vector<std::string> out;
  // Going back through the tokens table restores the list order, which the set has lost, and drops
  // figures whose token is not in the table.
  m_db.run("SELECT key FROM tokens ORDER BY rowid", {}, [&](const SqliteDb::Row& row) {
    if (figured.contains(std::string(row.view(0)))) out.push_back(row.text(0));
  });
  return out;
}

// Reads the database even when a snapshot is loaded. Tokens without a details row are left out, as
// are empty texts, for which details gives null.
nlohmann::ordered_json TokenStore::allDetails() {
  ordered_json out = ordered_json::object();
  m_db.run("SELECT t.key, d.record FROM tokens t JOIN token_details d ON d.key = t.key ORDER BY t.rowid", {},
           [&](const SqliteDb::Row& row) {
             if (!row.view(1).empty()) out[row.text(0)] = ordered_json::parse(row.view(1));
           });
  return out;
}

std::string TokenStore::figuresText(const char* sql, const std::string& key, const std::string& currency) {
  if (m_all) {
    // An empty string means "no figures", both here and from the query below; callers turn it into
    // null.
    const auto found = m_all->texts.find(figuresKey(sql, key, currency));
    return found == m_all->texts.end() ? std::string() : found->second;
  }
  std::string text;
  // This statement has two placeholders and the others one, so the binds must differ.
  if (sql == kMarketValuesOf)
    m_db.run(sql, {key, currency}, [&](const SqliteDb::Row& row) { text = row.text(0); });
  else
    m_db.run(sql, {key}, [&](const SqliteDb::Row& row) { text = row.text(0); });
  return text;
}

// A currency on the market's leaderboard has its figures there, the one place the Market
// page and the wallet both read (and where a price change lands); the token's own seed
// figures serve the rest.
ordered_json TokenStore::prices(const std::string& key) {
  if (const auto market = marketRecordOf(key)) {
    const double usd = market->value("priceUsd", 0.0);
    // With a dollar price of 2000 and no EUR rate from the market, EUR is 2000 * 0.9 = 1800.
    return ordered_json{{"USD", usd}, {"EUR", usd * MarketStore::rate("EUR").value_or(kEurPerUsd)}};
  }
  const std::string text = figuresText(kPricesOf, key, "");
  return text.empty() ? ordered_json() : ordered_json::parse(text);
}

ordered_json TokenStore::marketValues(const std::string& key, const std::string& currency) {
  if (const auto market = marketRecordOf(key)) {
    const auto rate = MarketStore::rate(currency);
    // A currency the market has no rate for gives null; the stored figures are not tried for a
    // token on the leaderboard.
    if (!rate) return nullptr;
    // Converted first, so that the amounts below are all in the asked currency: a price of 2 at a
    // rate of 0.9 is 1.8, and a supply of 1000 makes a market cap of 1800. A field missing from
    // the record counts as 0.
    const double price = market->value("priceUsd", 0.0) * *rate;
    const double change = market->value("change24h", 0.0);
    return ordered_json{{"MKTCAP", price * market->value("supply", 0.0)},
                        {"HIGHDAY", price * 1.03},
                        {"LOWDAY", price * 0.97},
                        {"CHANGEPCTHOUR", change / 24.0},
                        {"CHANGEPCTDAY", change},
                        {"CHANGEPCT24HOUR", change},
                        {"CHANGE24HOUR", price * change / 100.0}};
  }
  const std::string text = figuresText(kMarketValuesOf, key, currency);
  return text.empty() ? ordered_json() : ordered_json::parse(text);
}

void TokenStore::addCommunityToken(std::int64_t chainId, const ordered_json& record) {
  const auto address = record.find("address");
  // A record without a text address has no key to be stored under and is dropped silently.
  if (address == record.end() || !address->is_string()) return;
  long long test = 0;
  // The new token takes the test flag of the chain's first token, so that it is listed with its
  // network; a chain with no tokens yet counts as not a test network.
  m_db.run("SELECT test FROM tokens WHERE chain_id = ? ORDER BY rowid LIMIT 1", {static_cast<long long>(chainId)},
           [&](const SqliteDb::Row& row) { test = row.integer(0); });
  // For a known key only the record changes: the row keeps its flag and its place in the list.
  m_db.run("INSERT INTO tokens (key, chain_id, test, record) VALUES (?, ?, ?, ?) "
           "ON CONFLICT(key) DO UPDATE SET record = excluded.record",
           {tokenKeyOf(chainId, address->get<std::string>()), static_cast<long long>(chainId), test, record.dump()});
}

void TokenStore::addNativeToken(std::int64_t chainId, const std::string& symbol, const std::string& name,
                                double priceUsd) {
  std::string group = symbol;
  for (char& ch : group) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The symbol "ABC" gives "abc-native", the pattern of the seeded "eth-native"; if the
  // leaderboard lists that id, its price is used instead of priceUsd.
  const std::string crossChainId = group + "-native";
  // Borrows the text of crossChainId, name and symbol, so it must not outlive this call; recordOf
  // copies them into the JSON.
  const SeedToken token{chainId, std::string(kZeroAddress), crossChainId.c_str(), name.c_str(), symbol.c_str(), 18, false};
  const std::string key = tokenKeyOf(chainId, token.address);
  // Native currencies share the zero address, so a chain has one such row, and a second call for
  // the same chain replaces its record.
  m_db.run("INSERT INTO tokens (key, chain_id, test, record) VALUES (?, ?, 0, ?) "
           "ON CONFLICT(key) DO UPDATE SET record = excluded.record",
           {key, static_cast<long long>(chainId), recordOf(token).dump()});
  // Stores prices alone; market values and details get no rows here.
  m_db.run("INSERT INTO token_prices (key, record) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET record = excluded.record",
           {key, ordered_json{{"USD", priceUsd}, {"EUR", priceUsd * kEurPerUsd}}.dump()});
}

ordered_json TokenStore::details(const std::string& key) {
  const std::string text = figuresText(kDetailsOf, key, "");
  // Null when the token has no details, rather than an empty object.
  return text.empty() ? ordered_json() : ordered_json::parse(text);
}

}  // namespace local_backend
