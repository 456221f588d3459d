// The client's copy of the backend node's configuration, as GetNodeConfig answers it.
// Each field bears the name of its JSON key. The reader is lenient throughout: a
// missing key, a null or a value of another kind leaves the field at its zero value,
// a value that is not an object gives the zero sub-record, and unknown keys are
// skipped; only text that is not JSON fails. There is no writer: the client never
// sends the configuration back.
//
// NodeKey, ZephelConfig.MailServerPassword and the database URIs are secrets. Nothing
// here can be logged (there is no logValueText for these records), and a reading
// failure names only the position, never a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace records::node_config {

// The shape of the twelve records that only switch a part of the node on or off.
struct FlagConfig {
  bool Enabled = false;
  bool operator==(const FlagConfig&) const = default;
};

struct UpstreamConfig {
  bool Enabled = false;
  std::string URL;
  bool operator==(const UpstreamConfig&) const = default;
};

struct PushNotificationServerConfig {
  bool Enabled = false;
  std::string GorushURL;
  bool operator==(const PushNotificationServerConfig&) const = default;
};

// One element of Networks; its keys start with a lower-case letter.
struct NodeConfigNetwork {
  std::int64_t chainId = 0;
  std::string chainName;
  std::string rpcUrl;
  std::string blockExplorerUrl;
  std::string nativeCurrencyName;
  std::string nativeCurrencySymbol;
  std::int64_t nativeCurrencyDecimals = 0;
  bool isTest = false;
  std::int64_t layer = 0;
  bool enabled = false;
  bool operator==(const NodeConfigNetwork&) const = default;
};

struct ClusterConfig {
  bool Enabled = false;
  std::string Fleet;
  std::vector<std::string> StaticNodes;
  std::vector<std::string> BootNodes;
  std::vector<std::string> TrustedMailServers;
  std::vector<std::string> PushNotificationsServers;
  std::vector<std::string> RendezvousNodes;
  std::vector<std::string> ZephelNodes;
  std::vector<std::string> DiscV5BootstrapNodes;
  std::int64_t ClusterID = 0;
  bool operator==(const ClusterConfig&) const = default;
};

struct LightEthConfig {
  bool Enabled = false;
  std::int64_t DatabaseCache = 0;
  std::vector<std::string> TrustedNodes;
  std::int64_t MinTrustedFraction = 0;
  bool operator==(const LightEthConfig&) const = default;
};

struct PGConfig {
  bool Enabled = false;
  std::string URI;  // secret
  bool operator==(const PGConfig&) const = default;
};

struct DatabaseConfig {
  node_config::PGConfig PGConfig;
  bool operator==(const DatabaseConfig&) const = default;
};

struct ZephelConfig {
  bool Enabled = false;
  bool LightClient = false;
  bool FullNode = false;
  bool EnableMailServer = false;
  std::string DataDir;
  double MinimumPoW = 0;
  std::string MailServerPassword;  // secret
  std::int64_t MailServerRateLimit = 0;
  std::int64_t MailServerDataRetention = 0;
  std::int64_t TTL = 0;
  std::int64_t MaxMessageSize = 0;
  node_config::DatabaseConfig DatabaseConfig;
  bool EnableRateLimiter = false;
  std::int64_t PacketRateLimitIP = 0;
  std::int64_t PacketRateLimitPeerID = 0;
  std::int64_t BytesRateLimitIP = 0;
  std::int64_t BytesRateLimitPeerID = 0;
  std::int64_t RateLimitTolerance = 0;
  bool BloomFilterMode = false;
  std::vector<std::string> SoftBlacklistedPeerIDs;
  bool EnableConfirmations = false;
  std::int64_t DiscoveryLimit = 0;
  bool Rendezvous = false;
  bool operator==(const ZephelConfig&) const = default;
};

struct ZephelV2Config {
  bool Enabled = false;
  bool Rendezvous = false;
  std::string Host;
  std::int64_t Port = 0;
  std::int64_t KeepAliveInterval = 0;
  bool LightClient = false;
  bool FullNode = false;
  std::int64_t DiscoveryLimit = 0;
  bool PersistPeers = false;
  std::string DataDir;
  std::int64_t MaxMessageSize = 0;
  bool EnableConfirmations = false;
  bool PeerExchange = false;
  bool EnableDiscV5 = false;
  std::int64_t UDPPort = 0;
  bool AutoUpdate = false;
  bool EnableStore = false;
  std::int64_t StoreCapacity = 0;
  std::int64_t StoreSeconds = 0;
  bool EnableFilterFullNode = false;
  bool UseShardAsDefaultTopic = false;
  bool operator==(const ZephelV2Config&) const = default;
};

struct ShhextConfig {
  bool PFSEnabled = false;
  std::string BackupDisabledDataDir;
  std::string InstallationID;
  bool MailServerConfirmations = false;
  bool EnableConnectionManager = false;
  bool EnableLastUsedMonitor = false;
  std::int64_t ConnectionTarget = 0;
  std::int64_t RequestsDelay = 0;
  std::int64_t MaxServerFailures = 0;
  std::int64_t MaxMessageDeliveryAttempts = 0;
  std::string WhisperCacheDir;
  bool DisableGenericDiscoveryTopic = false;
  bool SendV1Messages = false;
  bool DataSyncEnabled = false;
  std::string VerifyTransactionURL;
  std::string VerifyENSURL;
  std::string VerifyENSContractAddress;
  std::int64_t VerifyTransactionChainID = 0;
  std::vector<std::string> DefaultPushNotificationsServers;
  std::string AnonMetricsSendID;
  bool AnonMetricsServerEnabled = false;
  std::string AnonMetricsServerPostgresURI;  // secret
  bool BandwidthStatsEnabled = false;
  bool operator==(const ShhextConfig&) const = default;
};

struct TopicLimits {
  std::int64_t Min = 0;
  std::int64_t Max = 0;
  bool operator==(const TopicLimits&) const = default;
};

// Only "whisper" is read.
struct RequireTopics {
  TopicLimits whisper;
  bool operator==(const RequireTopics&) const = default;
};

struct NodeConfig {
  std::int64_t NetworkId = 0;
  std::string DataDir;
  std::string KeyStoreDir;
  std::string NodeKey;  // secret
  bool NoDiscovery = false;
  bool Rendezvous = false;
  std::string ListenAddr;
  std::string AdvertiseAddr;
  std::string Name;
  std::string Version;
  std::string APIModules;
  bool HTTPEnabled = false;
  std::string HTTPHost;
  std::int64_t HTTPPort = 0;
  bool IPCEnabled = false;
  std::string IPCFile;
  bool TLSEnabled = false;
  std::int64_t MaxPeers = 0;
  std::int64_t MaxPendingPeers = 0;
  bool LogEnabled = false;
  bool LogMobileSystem = false;
  std::string LogDir;
  std::string LogFile;
  std::string LogLevel;           // "INFO", "DEBUG", ...
  std::int64_t LogMaxBackups = 0;  // kept log files per log family
  std::int64_t LogMaxSize = 0;
  bool LogCompressRotated = false;
  bool LogToStderr = false;
  bool EnableVeltrixService = false;
  bool EnableNTPSync = false;
  node_config::UpstreamConfig UpstreamConfig;
  std::vector<NodeConfigNetwork> Networks;
  node_config::ClusterConfig ClusterConfig;
  node_config::LightEthConfig LightEthConfig;
  node_config::ZephelConfig ZephelConfig;
  node_config::ZephelV2Config ZephelV2Config;  // LightClient: the messaging light client
  FlagConfig TorrentConfig;        // one of the two archive protocols
  FlagConfig OrvaneStorageConfig;  // the other one
  FlagConfig BridgeConfig;
  node_config::ShhextConfig ShhextConfig;
  FlagConfig WalletConfig;
  FlagConfig LocalNotificationsConfig;
  FlagConfig BrowsersConfig;
  FlagConfig PermissionsConfig;
  FlagConfig MailserversConfig;
  FlagConfig Web3ProviderConfig;
  FlagConfig EnsConfig;
  FlagConfig SwarmConfig;
  std::vector<std::string> RegisterTopics;
  node_config::RequireTopics RequireTopics;
  std::string MailServerRegistryAddress;
  node_config::PushNotificationServerConfig PushNotificationServerConfig;
  FlagConfig BrevikProxyConfig;  // Enabled: the advanced settings' proxy switch
  bool operator==(const NodeConfig&) const = default;
};

// The number of fields of NodeConfig, each read from the key of its name.
inline constexpr std::size_t kNodeConfigFieldCount = 53;

// Reads one JSON text into a fresh record. A text that is empty, not JSON or
// followed by more than blanks fails with records::ReaderError, whose message names
// the position only; any JSON value reads (a value that is no object gives the zero
// record).
NodeConfig readNodeConfig(std::string_view text);

}  // namespace records::node_config
