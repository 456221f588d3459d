// The networks the wallet knows, table networks (chain id, record): seeded on first
// use with the main chains 1 and 10 and the test chains 11155111 and 11155420, so
// that either mode has its app chain and two current chains; a main chain of another
// currency can be added (the stand-in's action addNetwork).
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/networks_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// Expands compact chain descriptions into full network records and keeps them as JSON text in the
// profile's database, one row per chain id. Both the listing method and addNetwork reach the table
// through networksDb, which creates and seeds it first, so neither meets a missing or empty table.
// A SeedNetwork passes through networkOf, which fills in the full record, and then insertNetwork,
// which stores it. The struct holds bare pointers, so the strings behind them must live until
// networkOf has copied them into JSON.
struct SeedNetwork {
  std::int64_t chainId;
  const char* name;
  const char* shortName;
  bool isTest;
  std::int64_t layer;
  std::int64_t relatedChainId;
  const char* color;
  const char* symbol = "ETH";
  const char* currencyName = "Ether";
};

constexpr SeedNetwork kSeed[] = {
    {1, "Mainnet", "eth", false, 1, 11155111, "#627EEA"},
    {10, "Optimism", "oeth", false, 2, 11155420, "#E90101"},
    {11155111, "Sepolia", "eth", true, 1, 1, "#627EEA"},
    {11155420, "Optimism Sepolia", "oeth", true, 2, 10, "#E90101"},
};

void insertNetwork(SqliteDb& db, const ordered_json& network) {
  // An upsert: storing a chain id that is already present replaces its whole record and merges
  // nothing from the old one.
  db.run("INSERT INTO networks (chain_id, record) VALUES (?, ?) ON CONFLICT(chain_id) DO UPDATE SET record = excluded.record",
         {static_cast<long long>(network["chainId"].get<std::int64_t>()), network.dump()});
}

ordered_json networkOf(const SeedNetwork& seed) {
  const std::string chain = std::to_string(seed.chainId);
  // The provider id is derived from the chain id, so no two chains share one: chain 1 gets 10,
  // chain 10 gets 100.
  const ordered_json provider{{"id", seed.chainId * 10},    {"chainId", seed.chainId},
                              {"name", "local"},           {"url", "http://127.0.0.1:8545/" + chain},
                              {"enableRpsLimiter", false}, {"type", "embedded-direct"},
                              {"enabled", true},           {"authType", "no-auth"},
                              {"authLogin", ""},           {"authPassword", ""},
                              {"authToken", ""}};
  return ordered_json{{"chainId", seed.chainId},
                      {"nativeCurrencyDecimals", 18},
                      {"layer", seed.layer},
                      {"chainName", seed.name},
                      {"rpcProviders", ordered_json::array({provider})},
                      {"blockExplorerUrl", "https://explorer.invalid/" + chain},
                      {"iconUrl", ""},
                      {"nativeCurrencyName", seed.currencyName},
                      {"nativeCurrencySymbol", seed.symbol},
                      {"isTest", seed.isTest},
                      {"enabled", true},
                      {"chainColor", seed.color},
                      {"shortName", seed.shortName},
                      {"relatedChainID", seed.relatedChainId},
                      {"isActive", true},
                      {"isDeactivatable", seed.layer != 1},
                      {"eip1559Enabled", true},
                      {"noBaseFee", false},
                      {"noPriorityFee", false},
                      {"communitiesSupported", seed.layer == 1}};
}

}  // namespace

SqliteDb& networksDb(MethodContext& c) {
  auto& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS networks (chain_id INTEGER PRIMARY KEY, record TEXT NOT NULL)");
  long long count = 0;
  db.run("SELECT count(*) FROM networks", {}, [&](const SqliteDb::Row& row) { count = row.integer(0); });
  // Seeds only while the table has no rows at all, so an entry added to kSeed later does not reach
  // a profile that was already seeded.
  if (count == 0)
    for (const auto& seed : kSeed) insertNetwork(db, networkOf(seed));
  return db;
}

void addNetwork(MethodContext& c, std::int64_t chainId, const std::string& name, const std::string& symbol,
                const std::string& currencyName) {
  // The name, symbol and currency pointers borrow from the caller's strings, which outlive this
  // call. Layer 2 makes the chain deactivatable and without community support.
  SeedNetwork seed{chainId, name.c_str(), "", false, 2, 0, "#8247E5", symbol.c_str(), currencyName.c_str()};
  // Going through networksDb seeds first; were the new row inserted into an unseeded table, the
  // count would no longer be zero and the seed chains would never be added.
  insertNetwork(networksDb(c), networkOf(seed));
}

namespace {

const MethodRegistration kNetworks{
    {"networks_getFlatEthereumChains",
     [](MethodContext& c, const ordered_json&) {
       ordered_json all = ordered_json::array();
       // An INTEGER PRIMARY KEY is SQLite's rowid, so this order is by ascending chain id, not by
       // insertion: an added chain 137 is listed after 10 and before 11155111.
       networksDb(c).run("SELECT record FROM networks ORDER BY rowid", {},
                         [&](const SqliteDb::Row& row) { all.push_back(ordered_json::parse(row.text(0))); });
       return all;
     }},
};

}  // namespace
}  // namespace local_backend
