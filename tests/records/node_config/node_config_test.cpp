// The node configuration record: every field from its own key, and the lenient rules
// for values of the wrong kind, non-object sub-records and lists with odd elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/reader_error.h"
#include "records/node_config/node_config.h"

namespace {

using records::node_config::NodeConfig;
using records::node_config::readNodeConfig;

// A reply with every field set, as the node gives it.
const char* kFull = R"({
  "NetworkId": 1, "DataDir": "/d/ethereum", "KeyStoreDir": "/d/keystore", "NodeKey": "nodekey-0011",
  "NoDiscovery": true, "Rendezvous": true, "ListenAddr": ":30303", "AdvertiseAddr": "1.2.3.4", "Name": "VeltrixDesktop",
  "Version": "0.1", "APIModules": "eth,net", "HTTPEnabled": true, "HTTPHost": "localhost", "HTTPPort": 8545,
  "IPCEnabled": true, "IPCFile": "n.ipc", "TLSEnabled": true, "MaxPeers": 20, "MaxPendingPeers": 5,
  "LogEnabled": true, "LogMobileSystem": true, "LogDir": "/d/logs", "LogFile": "/d/geth.log", "LogLevel": "DEBUG",
  "LogMaxBackups": 7, "LogMaxSize": 100, "LogCompressRotated": true, "LogToStderr": true,
  "EnableVeltrixService": true, "EnableNTPSync": true,
  "UpstreamConfig": {"Enabled": true, "URL": "https://up"},
  "Networks": [{"chainId": 10, "chainName": "Opt", "rpcUrl": "https://rpc", "blockExplorerUrl": "https://x",
                "nativeCurrencyName": "Ether", "nativeCurrencySymbol": "ETH", "nativeCurrencyDecimals": 18,
                "isTest": true, "layer": 2, "enabled": true}],
  "ClusterConfig": {"Enabled": true, "Fleet": "prod", "StaticNodes": ["s"], "BootNodes": ["b"],
                    "TrustedMailServers": ["t"], "PushNotificationsServers": ["p"], "RendezvousNodes": ["r"],
                    "ZephelNodes": ["z"], "DiscV5BootstrapNodes": ["d"], "ClusterID": 16},
  "LightEthConfig": {"Enabled": true, "DatabaseCache": 64, "TrustedNodes": ["n"], "MinTrustedFraction": 50},
  "ZephelConfig": {"Enabled": true, "LightClient": true, "FullNode": true, "EnableMailServer": true, "DataDir": "w",
                   "MinimumPoW": 0.25, "MailServerPassword": "mail-secret", "MailServerRateLimit": 1,
                   "MailServerDataRetention": 2, "TTL": 3, "MaxMessageSize": 4,
                   "DatabaseConfig": {"PGConfig": {"Enabled": true, "URI": "postgres://u:pw@h/db"}},
                   "EnableRateLimiter": true, "PacketRateLimitIP": 5, "PacketRateLimitPeerID": 6,
                   "BytesRateLimitIP": 7, "BytesRateLimitPeerID": 8, "RateLimitTolerance": 9, "BloomFilterMode": true,
                   "SoftBlacklistedPeerIDs": ["x"], "EnableConfirmations": true, "DiscoveryLimit": 10,
                   "Rendezvous": true},
  "ZephelV2Config": {"Enabled": true, "Rendezvous": true, "Host": "0.0.0.0", "Port": 60000, "KeepAliveInterval": 10,
                     "LightClient": true, "FullNode": true, "DiscoveryLimit": 20, "PersistPeers": true,
                     "DataDir": "v2", "MaxMessageSize": 1024, "EnableConfirmations": true, "PeerExchange": true,
                     "EnableDiscV5": true, "UDPPort": 9000, "AutoUpdate": true, "EnableStore": true,
                     "StoreCapacity": 100, "StoreSeconds": 3600, "EnableFilterFullNode": true,
                     "UseShardAsDefaultTopic": true},
  "TorrentConfig": {"Enabled": true}, "OrvaneStorageConfig": {"Enabled": true}, "BridgeConfig": {"Enabled": true},
  "ShhextConfig": {"PFSEnabled": true, "BackupDisabledDataDir": "/b", "InstallationID": "inst-1",
                   "MailServerConfirmations": true, "EnableConnectionManager": true, "EnableLastUsedMonitor": true,
                   "ConnectionTarget": 1, "RequestsDelay": 2, "MaxServerFailures": 3, "MaxMessageDeliveryAttempts": 4,
                   "WhisperCacheDir": "wc", "DisableGenericDiscoveryTopic": true, "SendV1Messages": true,
                   "DataSyncEnabled": true, "VerifyTransactionURL": "https://vt", "VerifyENSURL": "https://ve",
                   "VerifyENSContractAddress": "0xabc", "VerifyTransactionChainID": 5,
                   "DefaultPushNotificationsServers": ["pn"], "AnonMetricsSendID": "am",
                   "AnonMetricsServerEnabled": true, "AnonMetricsServerPostgresURI": "postgres://metrics",
                   "BandwidthStatsEnabled": true},
  "WalletConfig": {"Enabled": true}, "LocalNotificationsConfig": {"Enabled": true}, "BrowsersConfig": {"Enabled": true},
  "PermissionsConfig": {"Enabled": true}, "MailserversConfig": {"Enabled": true},
  "Web3ProviderConfig": {"Enabled": true}, "EnsConfig": {"Enabled": true}, "SwarmConfig": {"Enabled": true},
  "RegisterTopics": ["rt"], "RequireTopics": {"whisper": {"Min": 2, "Max": 10}},
  "MailServerRegistryAddress": "0xreg", "PushNotificationServerConfig": {"Enabled": true, "GorushURL": "https://g"},
  "BrevikProxyConfig": {"Enabled": true}
})";

// A field the reader skips keeps its zero value, so the sample text gives each field something
// else: true, a non-zero number, a non-empty string or a list with one element. A new field needs
// such a value in the text and a check here, or a missing key goes unnoticed.
TEST(NodeConfigRecord, EveryFieldComesFromItsOwnKey) {
  const NodeConfig c = readNodeConfig(kFull);
  EXPECT_EQ(c.NetworkId, 1);
  EXPECT_EQ(c.DataDir, "/d/ethereum");
  EXPECT_EQ(c.KeyStoreDir, "/d/keystore");
  EXPECT_EQ(c.NodeKey, "nodekey-0011");
  // Joined flags give one check: a failure tells that at least one of them is false, not which.
  EXPECT_TRUE(c.NoDiscovery && c.Rendezvous && c.HTTPEnabled && c.IPCEnabled && c.TLSEnabled && c.LogEnabled &&
              c.LogMobileSystem && c.LogCompressRotated && c.LogToStderr && c.EnableVeltrixService && c.EnableNTPSync);
  EXPECT_EQ(c.ListenAddr, ":30303");
  EXPECT_EQ(c.AdvertiseAddr, "1.2.3.4");
  EXPECT_EQ(c.Name, "VeltrixDesktop");
  EXPECT_EQ(c.Version, "0.1");
  EXPECT_EQ(c.APIModules, "eth,net");
  EXPECT_EQ(c.HTTPHost, "localhost");
  EXPECT_EQ(c.HTTPPort, 8545);
  EXPECT_EQ(c.IPCFile, "n.ipc");
  EXPECT_EQ(c.MaxPeers, 20);
  EXPECT_EQ(c.MaxPendingPeers, 5);
  EXPECT_EQ(c.LogDir, "/d/logs");
  EXPECT_EQ(c.LogFile, "/d/geth.log");
  EXPECT_EQ(c.LogLevel, "DEBUG");
  EXPECT_EQ(c.LogMaxBackups, 7);
  EXPECT_EQ(c.LogMaxSize, 100);
  EXPECT_TRUE(c.UpstreamConfig.Enabled);
  EXPECT_EQ(c.UpstreamConfig.URL, "https://up");
  // Stops the test on a wrong count, since the next line takes a reference to the first element.
  ASSERT_EQ(c.Networks.size(), 1u);
  const auto& n = c.Networks[0];
  EXPECT_EQ(n.chainId, 10);
  EXPECT_EQ(n.chainName, "Opt");
  EXPECT_EQ(n.rpcUrl, "https://rpc");
  EXPECT_EQ(n.blockExplorerUrl, "https://x");
  EXPECT_EQ(n.nativeCurrencyName, "Ether");
  EXPECT_EQ(n.nativeCurrencySymbol, "ETH");
  EXPECT_EQ(n.nativeCurrencyDecimals, 18);
  EXPECT_TRUE(n.isTest && n.enabled);
  EXPECT_EQ(n.layer, 2);
  const auto& k = c.ClusterConfig;
  EXPECT_TRUE(k.Enabled);
  EXPECT_EQ(k.Fleet, "prod");
  EXPECT_EQ(k.StaticNodes, std::vector<std::string>{"s"});
  EXPECT_EQ(k.BootNodes, std::vector<std::string>{"b"});
  EXPECT_EQ(k.TrustedMailServers, std::vector<std::string>{"t"});
  EXPECT_EQ(k.PushNotificationsServers, std::vector<std::string>{"p"});
  EXPECT_EQ(k.RendezvousNodes, std::vector<std::string>{"r"});
  EXPECT_EQ(k.ZephelNodes, std::vector<std::string>{"z"});
  EXPECT_EQ(k.DiscV5BootstrapNodes, std::vector<std::string>{"d"});
  EXPECT_EQ(k.ClusterID, 16);
  EXPECT_TRUE(c.LightEthConfig.Enabled);
  EXPECT_EQ(c.LightEthConfig.DatabaseCache, 64);
  EXPECT_EQ(c.LightEthConfig.TrustedNodes, std::vector<std::string>{"n"});
  EXPECT_EQ(c.LightEthConfig.MinTrustedFraction, 50);
  // Several keys here also exist at the top level or in the second Zephel record. Their text and
  // number values differ on purpose of the check: DataDir is "/d/ethereum", "w" and "v2" in the
  // three places, so a value taken from the wrong object is seen.
  const auto& z = c.ZephelConfig;
  EXPECT_TRUE(z.Enabled && z.LightClient && z.FullNode && z.EnableMailServer && z.EnableRateLimiter &&
              z.BloomFilterMode && z.EnableConfirmations && z.Rendezvous);
  EXPECT_EQ(z.DataDir, "w");
  EXPECT_DOUBLE_EQ(z.MinimumPoW, 0.25);
  EXPECT_EQ(z.MailServerPassword, "mail-secret");
  // The sample numbers run from 1 to 10 in the order listed here, so two exchanged keys show by
  // position: if TTL were read from MaxMessageSize, the third element would be 4 instead of 3. The
  // parentheses around the braces are needed, because the macro would otherwise split its
  // arguments at the commas.
  EXPECT_EQ(std::vector<std::int64_t>({z.MailServerRateLimit, z.MailServerDataRetention, z.TTL, z.MaxMessageSize,
                                       z.PacketRateLimitIP, z.PacketRateLimitPeerID, z.BytesRateLimitIP,
                                       z.BytesRateLimitPeerID, z.RateLimitTolerance, z.DiscoveryLimit}),
            std::vector<std::int64_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(z.DatabaseConfig.PGConfig.Enabled);
  EXPECT_EQ(z.DatabaseConfig.PGConfig.URI, "postgres://u:pw@h/db");
  EXPECT_EQ(z.SoftBlacklistedPeerIDs, std::vector<std::string>{"x"});
  const auto& v = c.ZephelV2Config;
  EXPECT_TRUE(v.Enabled && v.Rendezvous && v.LightClient && v.FullNode && v.PersistPeers && v.EnableConfirmations &&
              v.PeerExchange && v.EnableDiscV5 && v.AutoUpdate && v.EnableStore && v.EnableFilterFullNode &&
              v.UseShardAsDefaultTopic);
  EXPECT_EQ(v.Host, "0.0.0.0");
  EXPECT_EQ(v.DataDir, "v2");
  // These values are not a plain sequence, but no two are equal, so an exchange still shows.
  // DiscoveryLimit is 20 and MaxMessageSize 1024 here against 10 and 4 in the first Zephel record.
  EXPECT_EQ(std::vector<std::int64_t>({v.Port, v.KeepAliveInterval, v.DiscoveryLimit, v.MaxMessageSize, v.UDPPort,
                                       v.StoreCapacity, v.StoreSeconds}),
            std::vector<std::int64_t>({60000, 10, 20, 1024, 9000, 100, 3600}));
  // The braced list compiles because these sub-records share one type; one that gains a field of
  // its own, and so a type of its own, has to leave the list and be checked apart. Pointers keep
  // the loop from copying the records.
  for (const auto* flag : {&c.TorrentConfig, &c.OrvaneStorageConfig, &c.BridgeConfig, &c.WalletConfig,
                           &c.LocalNotificationsConfig, &c.BrowsersConfig, &c.PermissionsConfig, &c.MailserversConfig,
                           &c.Web3ProviderConfig, &c.EnsConfig, &c.SwarmConfig, &c.BrevikProxyConfig})
    EXPECT_TRUE(flag->Enabled);
  const auto& s = c.ShhextConfig;
  EXPECT_TRUE(s.PFSEnabled && s.MailServerConfirmations && s.EnableConnectionManager && s.EnableLastUsedMonitor &&
              s.DisableGenericDiscoveryTopic && s.SendV1Messages && s.DataSyncEnabled && s.AnonMetricsServerEnabled &&
              s.BandwidthStatsEnabled);
  EXPECT_EQ(s.BackupDisabledDataDir, "/b");
  EXPECT_EQ(s.InstallationID, "inst-1");
  // The same scheme as for the first Zephel record: 1 to 5 in the order listed, so a swapped pair
  // of keys is told by its position.
  EXPECT_EQ(std::vector<std::int64_t>({s.ConnectionTarget, s.RequestsDelay, s.MaxServerFailures,
                                       s.MaxMessageDeliveryAttempts, s.VerifyTransactionChainID}),
            std::vector<std::int64_t>({1, 2, 3, 4, 5}));
  EXPECT_EQ(s.WhisperCacheDir, "wc");
  EXPECT_EQ(s.VerifyTransactionURL, "https://vt");
  EXPECT_EQ(s.VerifyENSURL, "https://ve");
  EXPECT_EQ(s.VerifyENSContractAddress, "0xabc");
  EXPECT_EQ(s.DefaultPushNotificationsServers, std::vector<std::string>{"pn"});
  EXPECT_EQ(s.AnonMetricsSendID, "am");
  EXPECT_EQ(s.AnonMetricsServerPostgresURI, "postgres://metrics");
  EXPECT_EQ(c.RegisterTopics, std::vector<std::string>{"rt"});
  EXPECT_EQ(c.RequireTopics.whisper.Min, 2);
  EXPECT_EQ(c.RequireTopics.whisper.Max, 10);
  EXPECT_EQ(c.MailServerRegistryAddress, "0xreg");
  EXPECT_TRUE(c.PushNotificationServerConfig.Enabled);
  EXPECT_EQ(c.PushNotificationServerConfig.GorushURL, "https://g");
}

// The last two texts are objects, but without a key the record knows, and they end in the zero
// record as well. A caller therefore can't tell an error reply such as {"error":"no node"} from an
// empty configuration by looking at the record.
TEST(NodeConfigRecord, AValueThatIsNoObjectGivesTheZeroRecord) {
  for (const char* text : {"[]", "[1,2]", "\"x\"", "null", "5", "true", "{}", R"({"error":"no node"})"})
    EXPECT_EQ(readNodeConfig(text), NodeConfig{}) << text;
}

TEST(NodeConfigRecord, ValuesOfAnotherKindLeaveTheZeroValue) {
  struct Case {
    const char* text;
    NodeConfig expected;
  };
  std::vector<Case> cases;
  // Starts from a zero record and lets the case fill in what should differ, so an empty lambda
  // says that nothing in the text was taken. Comparing whole records also catches a bad value that
  // spills into a neighbouring field.
  auto add = [&](const char* text, auto&& fill) {
    NodeConfig expected;
    fill(expected);
    cases.push_back({text, expected});
  };
  // No conversion in either direction: digits in quotes are no number, 5 is no text, 1 is no flag,
  // and 8.5 is not cut down to 8 for an integer field.
  add(R"({"LogMaxBackups":"5","LogLevel":5,"HTTPEnabled":1,"HTTPPort":8.5})", [](NodeConfig&) {});
  // 1e2 equals 100 but is written as a floating-point number, so an integer field refuses it.
  // 18446744073709551615 is beyond the signed 64-bit range and leaves 0; a plain cast would have
  // given -1.
  add(R"({"LogMaxBackups":null,"LogLevel":null,"MaxPeers":1e2,"NetworkId":18446744073709551615})", [](NodeConfig&) {});
  // A floating-point field is the wider one: it takes the integer 2 as 2.0, though an integer
  // field would not take 2.0.
  add(R"({"ZephelConfig":{"MinimumPoW":2}})", [](NodeConfig& c) { c.ZephelConfig.MinimumPoW = 2.0; });
  add(R"({"ZephelConfig":{"MinimumPoW":0.5}})", [](NodeConfig& c) { c.ZephelConfig.MinimumPoW = 0.5; });
  add(R"({"ZephelConfig":{"MinimumPoW":"2"}})", [](NodeConfig&) {});
  // Odd elements in a list of strings become empty strings instead of being dropped: four elements
  // in, four out, and "b" stays at index 3.
  add(R"({"ClusterConfig":{"StaticNodes":["a",1,null,"b"]}})",
      [](NodeConfig& c) { c.ClusterConfig.StaticNodes = {"a", "", "", "b"}; });
  // A lone string is not wrapped into a list of one, and an object does not lend its keys as
  // elements; both lists stay empty.
  add(R"({"ClusterConfig":{"StaticNodes":"a"},"RegisterTopics":{"a":1}})", [](NodeConfig&) {});
  // The 7 still makes a second network, one with zero values. The count of networks thus follows
  // the array, not the number of usable objects in it.
  add(R"({"Networks":[{"chainId":1},7]})", [](NodeConfig& c) {
    c.Networks.resize(2);
    c.Networks[0].chainId = 1;
  });
  add(R"({"Networks":{"chainId":1}})", [](NodeConfig&) {});
  // The limits are read under the name "whisper"; limits for another topic leave the record at
  // zero.
  add(R"({"RequireTopics":{"other":{"Min":2,"Max":10}}})", [](NodeConfig&) {});
  add(R"({"RequireTopics":{"whisper":{"Min":2,"Max":10}}})", [](NodeConfig& c) {
    // Filled by position, Min first and then Max, so reordering those two members would change
    // what this case expects.
    c.RequireTopics.whisper = {2, 10};
  });
  // An array around an object is not unwrapped, so "Enabled" inside it has no effect and the flag
  // stays false.
  add(R"({"TorrentConfig":true,"BrevikProxyConfig":[{"Enabled":true}],"ZephelV2Config":"on"})", [](NodeConfig&) {});
  // The lenient rule also holds two levels down: a connection string where an object belongs is
  // not taken as its URI.
  add(R"({"ZephelConfig":{"DatabaseConfig":{"PGConfig":"postgres://x"}}})", [](NodeConfig&) {});
  // Unknown keys are skipped, wherever they stand; a later key of one name wins.
  add(R"({"Unknown":{"deep":[1,{"x":2}]},"LogLevel":"INFO","Extra":1,"LogLevel":"WARN"})",
      [](NodeConfig& c) { c.LogLevel = "WARN"; });
  // Printing the text names the failing case, since all of them share this one check.
  for (const auto& c : cases) EXPECT_EQ(readNodeConfig(c.text), c.expected) << c.text;
}

TEST(NodeConfigRecord, TextThatIsNotJsonFailsNamingOnlyThePosition) {
  // Covers empty and blank text, an object cut off at two points, text after a complete object,
  // and a missing comma between two strings. The fourth and fifth hold a node key and the last a
  // password, so a message that quoted its input would give them away.
  for (const char* text : {"", "   ", "{", R"({"NodeKey":"nodekey-0011",)", R"({"NodeKey":"nodekey-0011"} x)",
                           R"({"ZephelConfig":{"MailServerPassword":"mail-secret" "x"}})"}) {
    try {
      (void)readNodeConfig(text);
      // Reached when the reader accepts the text. Without this line such a case would pass, as the
      // checks sit in the catch block; an exception of another type is not caught here and fails
      // the test as well.
      ADD_FAILURE() << "read: " << text;
    } catch (const records::ReaderError& error) {
      const std::string message = error.what();
      // The search is case-sensitive and looks for the value "nodekey-0011"; the key name
      // "NodeKey" would not match it.
      EXPECT_EQ(message.find("nodekey"), std::string::npos) << message;
      EXPECT_EQ(message.find("secret"), std::string::npos) << message;
      // Leaving the input out must not leave the message empty of help: the position has to be
      // there so that the fault can be found.
      EXPECT_NE(message.find("at line"), std::string::npos) << message;
    }
  }
}

// The changes touch three kinds of storage: an element of a list, a list inside a sub-record and a
// plain flag. None may reach the first record, so a field held through a shared pointer would
// break this, unlike the link previews of a message, which copies share.
TEST(NodeConfigRecord, IsCopiedAsAValue) {
  NodeConfig a = readNodeConfig(kFull);
  NodeConfig b = a;
  b.Networks[0].chainId = 11;
  b.ClusterConfig.StaticNodes.push_back("more");
  b.ZephelV2Config.LightClient = false;
  EXPECT_EQ(a.Networks[0].chainId, 10);
  EXPECT_EQ(a.ClusterConfig.StaticNodes.size(), 1u);
  EXPECT_TRUE(a.ZephelV2Config.LightClient);
}

}  // namespace
