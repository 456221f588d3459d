// Record reading beside nlohmann::json::parse of the same texts: a settings-like
// record, a 1 MB list of token records and a 1 MB list of network records.
// Target: reading the records takes no longer than nlohmann's parse of the same text into a
// tree (the reader builds no tree), for each of the three.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/verdict.h"
#include "core/json/field_table.h"
#include "records/wallet/network_dto.h"
#include "records/wallet/token_dto.h"

namespace {

using records::wallet::NetworkDto;
using records::wallet::RpcProviderDto;
using records::wallet::TokenDto;

// About as wide as the backend's settings record.
struct SettingsLike {
  std::string address, currency, dappsAddress, displayName, eip1581Address, installationId,
      keyUid, latestDerivedPath, name, networkCurrentNetwork, previewPrivacy, publicKey,
      signingPhrase, walletRootAddress, mnemonic, preferredName, profilePicturesVisibility,
      defaultSyncPeriod, sendStatusUpdates, currentUserStatus, gifFavorites, testNetworks;
  bool telemetryEnabled = false, autoMessageEnabled = false, messagesFromContactsOnly = false,
       notificationsEnabled = false, backupEnabled = false, mutualContactEnabled = false,
       urlUnfurlingMode = false, isGoerliEnabled = false, peerSyncingEnabled = false;
  // These are 64-bit because the sample's messagesClock, 1700000000123, does not fit in 32 bits.
  std::int64_t profilePicturesShowTo = 0, lastBackup = 0, backupFetched = 0, logLevel = 0,
               messagesClock = 0, appearance = 0, wakuBloom = 0;
  std::vector<std::string> pinnedMailservers, stickersRecent, stickerPacks;
  // The one member that is itself a JSON tree, so reading this record also has to take in a
  // free-form object, here one with two strings and an array of numbers.
  nlohmann::ordered_json customizationColor;
};

// Pairs each JSON key with the member it fills. The keys often differ from the member names
// ("gifs/favorite-gifs" goes to gifFavorites), so the pairing rests on this table alone, and a
// renamed member leaves the JSON unchanged. settingsText() writes the record and
// readRecords<SettingsLike> reads it back, so both directions must agree on these keys.
constexpr auto recordFields(records::Of<SettingsLike>) {
  using R = SettingsLike;
  using records::field;
  return records::table<R>(
      "SettingsLike", field("address", &R::address), field("currency", &R::currency),
      field("dapps-address", &R::dappsAddress), field("display-name", &R::displayName),
      field("eip1581-address", &R::eip1581Address), field("installation-id", &R::installationId),
      field("key-uid", &R::keyUid), field("latest-derived-path", &R::latestDerivedPath),
      field("name", &R::name), field("networks/current-network", &R::networkCurrentNetwork),
      field("preview-privacy?", &R::previewPrivacy), field("public-key", &R::publicKey),
      field("signing-phrase", &R::signingPhrase), field("wallet-root-address", &R::walletRootAddress),
      field("mnemonic", &R::mnemonic), field("preferred-name", &R::preferredName),
      field("profile-pictures-visibility", &R::profilePicturesVisibility),
      field("default-sync-period", &R::defaultSyncPeriod),
      field("send-status-updates?", &R::sendStatusUpdates),
      field("current-user-status", &R::currentUserStatus), field("gifs/favorite-gifs", &R::gifFavorites),
      field("test-networks-enabled", &R::testNetworks), field("telemetry-enabled?", &R::telemetryEnabled),
      field("auto-message-enabled?", &R::autoMessageEnabled),
      field("messages-from-contacts-only", &R::messagesFromContactsOnly),
      field("notifications-enabled?", &R::notificationsEnabled), field("backup-enabled?", &R::backupEnabled),
      field("mutual-contact-enabled?", &R::mutualContactEnabled),
      field("url-unfurling-mode", &R::urlUnfurlingMode), field("goerli-enabled?", &R::isGoerliEnabled),
      field("peer-syncing-enabled?", &R::peerSyncingEnabled),
      field("profile-pictures-show-to", &R::profilePicturesShowTo), field("last-backup", &R::lastBackup),
      field("backup-fetched?", &R::backupFetched), field("log-level", &R::logLevel),
      field("messages-clock", &R::messagesClock), field("appearance", &R::appearance),
      field("waku-bloom-filter-mode", &R::wakuBloom), field("pinned-mailservers", &R::pinnedMailservers),
      field("stickers/recent-stickers", &R::stickersRecent), field("stickers/packs-installed", &R::stickerPacks),
      field("customization-color", &R::customizationColor));
}

// Repeatable hex text of digits + 2 characters, the same on every run. Modulo 16 the two
// multipliers act as 1 and 7, so digit i is (seed + 7 * i) % 16: hex(1, 4) gives "0x18f6". Seeds
// 16 apart therefore give the same text, as hex(0, 40) and hex(16, 40) do; use it for realistic
// width, not as a unique id.
std::string hex(std::size_t seed, std::size_t digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "0x";
  for (std::size_t i = 0; i < digits; ++i) text.push_back(kDigits[(seed * 2654435761u + i * 40503u) % 16]);
  return text;
}

// The text comes from the record writer itself, so the reader and nlohmann are given exactly what
// the field table produces. Members not assigned here keep their defaults.
std::string settingsText() {
  SettingsLike s;
  s.address = hex(1, 40);
  s.currency = "usd";
  s.dappsAddress = hex(2, 40);
  // The inner quotes are escaped in JSON, so reading this value takes unescaping and not just a
  // copy of the bytes.
  s.displayName = "Alice \"the\" tester";
  s.eip1581Address = hex(3, 40);
  s.installationId = "c2a1f3d4-7b8e-4f5a-9c6d-0e1f2a3b4c5d";
  s.keyUid = hex(4, 64);
  s.latestDerivedPath = "m/44'/60'/0'/0/3";
  s.name = "Frail Purple Owl";
  s.networkCurrentNetwork = "mainnet_rpc";
  // hex() puts its own "0x" in front; substr(2) drops it so that the 128 digits follow "0x04"
  // directly, 132 characters in all.
  s.publicKey = "0x04" + hex(5, 128).substr(2);
  s.signingPhrase = "dig rat lot";
  s.walletRootAddress = hex(6, 40);
  s.gifFavorites = "{\"items\":[]}";
  s.telemetryEnabled = true;
  s.notificationsEnabled = true;
  s.lastBackup = 1700000000;
  s.messagesClock = 1700000000123;
  s.pinnedMailservers = {"node-01.do-ams3", "node-02.gc-us-central1"};
  s.stickerPacks = {"1", "2", "3"};
  s.customizationColor = nlohmann::ordered_json::parse(R"({"id":"blue","value":"#2946C4","rank":[1,2,3]})");
  return records::toJson(s);
}

// Varies the optional parts by index so that the list is not one row repeated. Token 0 is custom
// and has both community data and a privileges level; token 15 has the last two but is not custom
// (15 % 7 is 1); token 1 has none of them. Odd tokens get chain 1, even ones 11155111.
TokenDto sampleToken(std::size_t i) {
  TokenDto token;
  token.crossChainId = "token-" + std::to_string(i);
  token.address = hex(i, 40);
  token.name = "Token number " + std::to_string(i);
  token.symbol = "TK" + std::to_string(i % 1000);
  token.decimals = 18;
  token.chainId = i % 2 ? 1 : 11155111;
  token.logoUri = "https://assets.example.org/tokens/" + std::to_string(i) + ".png";
  token.custom = i % 7 == 0;
  if (i % 5 == 0) token.communityData = {hex(i, 66), "Community", "#4360DF", ""};
  if (i % 3 == 0) token.privilegesLevel = 2;
  return token;
}

// A record with a nested list: each network carries three provider records, so this text exercises
// reading records inside records. The index serves as the chain id, and the layer is 1 for even
// and 2 for odd indexes.
NetworkDto sampleNetwork(std::size_t i) {
  NetworkDto network;
  network.chainId = static_cast<std::int64_t>(i);
  network.nativeCurrencyDecimals = 18;
  network.layer = 1 + static_cast<std::int64_t>(i % 2);
  network.chainName = "Network " + std::to_string(i);
  for (int p = 0; p < 3; ++p) {
    RpcProviderDto provider;
    // Ids stay distinct across networks because p is below 10: network 12 has providers 120, 121
    // and 122.
    provider.id = static_cast<std::int64_t>(i * 10 + p);
    provider.chainId = network.chainId;
    provider.name = "provider-" + std::to_string(p);
    provider.url = "https://rpc" + std::to_string(p) + ".example.org/v1/" + std::to_string(i);
    provider.type = static_cast<records::wallet::RpcProviderType>(p);
    provider.enabled = true;
    network.rpcProviders.push_back(provider);
  }
  network.blockExplorerUrl = "https://explorer.example.org/" + std::to_string(i);
  network.iconUrl = "network/Network=Ethereum";
  network.nativeCurrencyName = "Ether";
  network.nativeCurrencySymbol = "ETH";
  network.enabled = true;
  network.chainColor = "#627EEA";
  network.shortName = "eth";
  network.isActive = true;
  network.eip1559Enabled = true;
  return network;
}

// Serialises a growing list until its text holds at least `bytes` bytes, so the result overshoots
// by less than 64 items' worth. With `bytes` at 0 the loop never runs and the result is an empty
// list.
template <class T, class Make>
std::string listText(std::size_t bytes, Make make) {
  std::vector<T> items;
  std::string text;
  for (std::size_t i = 0; text.size() < bytes; ++i) {
    items.push_back(make(i));
    // Writing the whole list after every item would make the cost grow with the square of its
    // length, so the size is refreshed only at 1, 65, 129... items. The loop can end only just
    // after such a refresh.
    if (i % 64 == 0) text = records::toJson(items);
  }
  return records::toJson(items);
}

// The first call builds all three texts, whichever is asked for; later calls only hand out a
// reference, valid until the program exits. Callers fetch it before their timed part, so the
// building is not measured. Any number other than 0 or 1 selects the networks.
const std::string& textOf(int which) {
  static const std::string settings = settingsText();
  static const std::string tokens = listText<TokenDto>(1 << 20, sampleToken);
  static const std::string networks = listText<NetworkDto>(1 << 20, sampleNetwork);
  return which == 0 ? settings : which == 1 ? tokens : networks;
}

// T must match the text that `which` selects. Each result is destroyed within its iteration, so
// the time covers freeing the records as well as reading them, just as parseTree covers freeing
// the tree.
template <class T>
void readRecords(benchmark::State& state, int which) {
  const std::string& text = textOf(which);
  for (auto _ : state) benchmark::DoNotOptimize(records::fromJson<T>(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Uses nlohmann::json, whose objects are sorted maps, not the ordered_json used for
// customizationColor.
void parseTree(benchmark::State& state, int which) {
  const std::string& text = textOf(which);
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Settings_Records(benchmark::State& state) { readRecords<SettingsLike>(state, 0); }
void BM_Settings_NlohmannParse(benchmark::State& state) { parseTree(state, 0); }
void BM_Tokens1MB_Records(benchmark::State& state) { readRecords<std::vector<TokenDto>>(state, 1); }
void BM_Tokens1MB_NlohmannParse(benchmark::State& state) { parseTree(state, 1); }
void BM_Networks1MB_Records(benchmark::State& state) { readRecords<std::vector<NetworkDto>>(state, 2); }
void BM_Networks1MB_NlohmannParse(benchmark::State& state) { parseTree(state, 2); }

BENCHMARK(BM_Settings_Records);
BENCHMARK(BM_Settings_NlohmannParse);
BENCHMARK(BM_Tokens1MB_Records);
BENCHMARK(BM_Tokens1MB_NlohmannParse);
BENCHMARK(BM_Networks1MB_Records);
BENCHMARK(BM_Networks1MB_NlohmannParse);

// Both sides read the same text and alternate, so a slow spell of the machine falls on both rather
// than on one. The medians are used in the order of the list: records first, parse second. The
// limit of 1.0 is the "no slower" in the verdict's wording.
template <class T>
void readVerdict(const char* what, int which) {
  const std::string& text = textOf(which);
  const auto medians = bench::interleavedMedians(
      {bench::repeated([&] { benchmark::DoNotOptimize(records::fromJson<T>(text)); }),
       bench::repeated([&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); })},
      31);
  bench::ratioVerdict(std::string(what) + " read as records no slower than nlohmann's parse into a tree", "records",
                      medians[0], "nlohmann parse", medians[1], 1.0);
}

void verdicts() {
  readVerdict<SettingsLike>("a settings record", 0);
  readVerdict<std::vector<TokenDto>>("1 MB of tokens", 1);
  readVerdict<std::vector<NetworkDto>>("1 MB of networks", 2);
}

}  // namespace

// No text is built before a benchmark or a verdict first asks for one.
int main(int argc, char** argv) { return bench::runWithVerdicts(argc, argv, verdicts); }
