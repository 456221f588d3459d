// Reading the node configuration that GetNodeConfig answers after login: a full reply
// (every key of the record, eight networks, the fleet's node lists) read into
// NodeConfig beside nlohmann::json::parse of the same text in the same run.
// Target: the read takes at most 1.5 times the bare parse.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "bench/verdict.h"
#include "records/node_config/node_config.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds count node strings that differ by position and by kind. The 128-character part repeats
// one letter chosen by i % 6, so it runs from a to f and stays within the hexadecimal digits,
// starting over at a for a seventh entry. The host part carries the index and the first letter of
// kind, so kinds with different initials give different strings; a new kind should start with a
// letter not used yet.
Json nodeList(const std::string& kind, int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i)
    list.push_back("enode://" + std::string(128, static_cast<char>('a' + i % 6)) + "@10.0." + std::to_string(i) +
                   "." + kind.substr(0, 1) + ":30303");
  return list;
}

// An object holding the single key Enabled, for the sections of the reply that carry nothing else.
Json flag(bool enabled) { return Json{{"Enabled", enabled}}; }

// A reply as a node running a profile gives it, every key of the record present.
std::string fullReply() {
  // The index splits the networks in two: 0 to 3 get chain ids 1, 11, 21 and 31, while 4 to 7 get
  // 11155115 to 11155118 and are marked isTest. The layer alternates between 1 and 2, and every
  // third network from the first is disabled (0, 3 and 6), so both values of each boolean occur.
  Json networks = Json::array();
  for (int i = 0; i < 8; ++i)
    networks.push_back({{"chainId", i < 4 ? 1 + i * 10 : 11155111 + i},
                        {"chainName", "Network " + std::to_string(i)},
                        {"rpcUrl", "https://rpc" + std::to_string(i) + ".veltrix.invalid/v1/" + std::string(32, 'k')},
                        {"blockExplorerUrl", "https://explorer" + std::to_string(i) + ".veltrix.invalid"},
                        {"nativeCurrencyName", "Ether"},
                        {"nativeCurrencySymbol", "ETH"},
                        {"nativeCurrencyDecimals", 18},
                        {"isTest", i >= 4},
                        {"layer", 1 + i % 2},
                        {"enabled", i % 3 != 0}});
  // Starts as null and becomes an object at the first keyed assignment. Json is the ordered
  // variant, so the text lists the keys in the order they are assigned here; moving a line changes
  // the text that both sides read.
  Json c;
  c["NetworkId"] = 1;
  c["DataDir"] = "/home/user/.local/share/Veltrix/data/ethereum/mainnet_rpc";
  c["KeyStoreDir"] = "/home/user/.local/share/Veltrix/data/keystore";
  c["NodeKey"] = std::string(64, 'f');
  c["NoDiscovery"] = true;
  c["Rendezvous"] = false;
  c["ListenAddr"] = ":0";
  c["AdvertiseAddr"] = "";
  c["Name"] = "VeltrixDesktop";
  c["Version"] = "0.171.5";
  c["APIModules"] = "eth,net,web3,peer,wallet";
  c["HTTPEnabled"] = false;
  c["HTTPHost"] = "localhost";
  c["HTTPPort"] = 8545;
  c["IPCEnabled"] = false;
  c["IPCFile"] = "geth.ipc";
  c["TLSEnabled"] = false;
  c["MaxPeers"] = 20;
  c["MaxPendingPeers"] = 20;
  c["LogEnabled"] = true;
  c["LogMobileSystem"] = false;
  c["LogDir"] = "/home/user/.local/share/Veltrix/logs";
  c["LogFile"] = "/home/user/.local/share/Veltrix/logs/geth.log";
  c["LogLevel"] = "INFO";
  c["LogMaxBackups"] = 10;
  c["LogMaxSize"] = 100;
  c["LogCompressRotated"] = true;
  c["LogToStderr"] = false;
  c["EnableVeltrixService"] = true;
  c["EnableNTPSync"] = true;
  c["UpstreamConfig"] = {{"Enabled", true}, {"URL", "https://mainnet.infura.invalid/v3/" + std::string(32, '0')}};
  c["Networks"] = networks;
  // The six node lists hold 33 strings of 151 characters each, close to 5 KB, so changing their
  // counts shifts how much of the reply is long strings rather than short keys and numbers.
  c["ClusterConfig"] = {{"Enabled", true},
                        {"Fleet", "zephel.prod"},
                        {"StaticNodes", nodeList("static", 6)},
                        {"BootNodes", nodeList("boot", 6)},
                        {"TrustedMailServers", nodeList("trusted", 6)},
                        {"PushNotificationsServers", Json::array({std::string(66, '0'), std::string(66, '1')})},
                        {"RendezvousNodes", nodeList("rendezvous", 3)},
                        {"ZephelNodes", nodeList("zephel", 6)},
                        {"DiscV5BootstrapNodes", nodeList("discv5", 6)},
                        {"ClusterID", 16}};
  c["LightEthConfig"] = {{"Enabled", false}, {"DatabaseCache", 16}, {"TrustedNodes", Json::array()}, {"MinTrustedFraction", 0}};
  // The nesting of DatabaseConfig needs its doubled braces: a braced list becomes an object only
  // when each element is a pair that starts with a string.
  c["ZephelConfig"] = {{"Enabled", false}, {"LightClient", false}, {"FullNode", false}, {"EnableMailServer", false},
                       {"DataDir", "/home/user/.local/share/Veltrix/data/zephel"}, {"MinimumPoW", 0.001},
                       {"MailServerPassword", ""}, {"MailServerRateLimit", 0}, {"MailServerDataRetention", 0},
                       {"TTL", 120}, {"MaxMessageSize", 1048576},
                       {"DatabaseConfig", {{"PGConfig", {{"Enabled", false}, {"URI", ""}}}}},
                       {"EnableRateLimiter", false}, {"PacketRateLimitIP", 0}, {"PacketRateLimitPeerID", 0},
                       {"BytesRateLimitIP", 0}, {"BytesRateLimitPeerID", 0}, {"RateLimitTolerance", 0},
                       {"BloomFilterMode", true}, {"SoftBlacklistedPeerIDs", Json::array()},
                       {"EnableConfirmations", true}, {"DiscoveryLimit", 20}, {"Rendezvous", false}};
  c["ZephelV2Config"] = {{"Enabled", true}, {"Rendezvous", false}, {"Host", "0.0.0.0"}, {"Port", 0},
                         {"KeepAliveInterval", 10}, {"LightClient", false}, {"FullNode", true},
                         {"DiscoveryLimit", 20}, {"PersistPeers", false},
                         {"DataDir", "/home/user/.local/share/Veltrix/data/zephelv2"}, {"MaxMessageSize", 1048576},
                         {"EnableConfirmations", true}, {"PeerExchange", true}, {"EnableDiscV5", true},
                         {"UDPPort", 0}, {"AutoUpdate", true}, {"EnableStore", false}, {"StoreCapacity", 0},
                         {"StoreSeconds", 0}, {"EnableFilterFullNode", true}, {"UseShardAsDefaultTopic", true}};
  for (const char* name : {"TorrentConfig", "OrvaneStorageConfig", "BridgeConfig"}) c[name] = flag(false);
  c["ShhextConfig"] = {{"PFSEnabled", true}, {"BackupDisabledDataDir", "/home/user/.local/share/Veltrix/data"},
                       {"InstallationID", "c2a1f3d4-7b8e-4f5a-9c6d-0e1f2a3b4c5d"}, {"MailServerConfirmations", true},
                       {"EnableConnectionManager", true}, {"EnableLastUsedMonitor", true}, {"ConnectionTarget", 1},
                       {"RequestsDelay", 0}, {"MaxServerFailures", 0}, {"MaxMessageDeliveryAttempts", 6},
                       {"WhisperCacheDir", ""}, {"DisableGenericDiscoveryTopic", true}, {"SendV1Messages", true},
                       {"DataSyncEnabled", true}, {"VerifyTransactionURL", "https://mainnet.veltrix.invalid/v1"},
                       {"VerifyENSURL", "https://mainnet.veltrix.invalid/v1"},
                       {"VerifyENSContractAddress", "0x" + std::string(40, 'c')}, {"VerifyTransactionChainID", 1},
                       {"DefaultPushNotificationsServers", Json::array({std::string(66, '2')})},
                       {"AnonMetricsSendID", ""}, {"AnonMetricsServerEnabled", false},
                       {"AnonMetricsServerPostgresURI", ""}, {"BandwidthStatsEnabled", true}};
  for (const char* name : {"WalletConfig", "LocalNotificationsConfig", "BrowsersConfig", "PermissionsConfig",
                           "MailserversConfig", "Web3ProviderConfig", "EnsConfig", "SwarmConfig"})
    c[name] = flag(true);
  // Json::array settles the type as an array, whatever the number or shape of the elements.
  c["RegisterTopics"] = Json::array({"whispermail"});
  // The outer braces hold one pair, which makes an object with the key whisper. With one level
  // fewer, the result would be a two-element array of the name and its limits.
  c["RequireTopics"] = {{"whisper", {{"Min", 2}, {"Max", 2}}}};
  c["MailServerRegistryAddress"] = "";
  c["PushNotificationServerConfig"] = {{"Enabled", false}, {"GorushURL", ""}};
  c["BrevikProxyConfig"] = flag(false);
  // Without an indent argument dump writes no line breaks or padding, so the measured bytes are
  // all content.
  return c.dump();
}

// The text is built on the first call and kept until the program ends, so each caller gets a
// reference to the same string and both sides are measured on identical input.
const std::string& replyText() {
  static const std::string text = fullReply();
  return text;
}

// The result is a temporary, so each iteration pays for filling the record and for destroying it.
// The byte count is iterations times the text's length, which gives a throughput comparable with
// the parse below.
void BM_NodeConfig_Read(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(records::node_config::readNodeConfig(replyText()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * replyText().size()));
}
// Parses into nlohmann::json, whose objects are sorted maps, and not into the ordered alias that
// built the text. As above, freeing the document is part of the time.
void BM_NodeConfig_NlohmannParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(replyText()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * replyText().size()));
}
BENCHMARK(BM_NodeConfig_Read);
BENCHMARK(BM_NodeConfig_NlohmannParse);

void verdicts() {
  // Fetching the text here keeps its construction out of the timed lambdas. The 8 checked next is
  // the loop count in fullReply, so the two must change together, or the process aborts before any
  // verdict.
  const std::string& text = replyText();
  // Every key read, or the comparison would flatter the reader.
  if (records::node_config::readNodeConfig(text).Networks.size() != 8) std::abort();
  // The order of the lambdas fixes the meaning of the results: medians[0] is the record read and
  // medians[1] the bare parse.
  const auto medians = bench::interleavedMedians(
      {bench::repeated([&] { benchmark::DoNotOptimize(records::node_config::readNodeConfig(text)); }),
       bench::repeated([&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); })},
      31);
  // With a parse median of 100 microseconds, for example, the limit is 150 for the read.
  bench::ratioVerdict("GetNodeConfig's full reply read into NodeConfig within 1.5x of the bare JSON parse",
                      "NodeConfig read", medians[0], "nlohmann parse", medians[1], 1.5);
}

}  // namespace

// The verdicts are passed as a callback, and what runWithVerdicts returns becomes the exit code.
int main(int argc, char** argv) { return bench::runWithVerdicts(argc, argv, verdicts); }
