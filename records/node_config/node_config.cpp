#include "records/node_config/node_config.h"

#include <tuple>

#include "records/signals/signal_reading.h"

namespace records::node_config {

// Every field goes through the lenient value rules that signal records share: a value
// of another kind is the zero value, a text list keeps one (possibly empty) text per
// element, and a sub-record that is not an object is the zero sub-record.
using signal_records::lenient;
using signal_records::LenientRecordCodec;

constexpr auto recordFields(Of<FlagConfig>) { return table<FlagConfig>("FlagConfig", lenient("Enabled", &FlagConfig::Enabled)); }

constexpr auto recordFields(Of<UpstreamConfig>) {
  using R = UpstreamConfig;
  return table<R>("UpstreamConfig", lenient("Enabled", &R::Enabled), lenient("URL", &R::URL));
}

constexpr auto recordFields(Of<PushNotificationServerConfig>) {
  using R = PushNotificationServerConfig;
  return table<R>("PushNotificationServerConfig", lenient("Enabled", &R::Enabled), lenient("GorushURL", &R::GorushURL));
}

constexpr auto recordFields(Of<NodeConfigNetwork>) {
  using R = NodeConfigNetwork;
  return table<R>("NodeConfigNetwork", lenient("chainId", &R::chainId), lenient("chainName", &R::chainName),
                  lenient("rpcUrl", &R::rpcUrl), lenient("blockExplorerUrl", &R::blockExplorerUrl),
                  lenient("nativeCurrencyName", &R::nativeCurrencyName),
                  lenient("nativeCurrencySymbol", &R::nativeCurrencySymbol),
                  lenient("nativeCurrencyDecimals", &R::nativeCurrencyDecimals), lenient("isTest", &R::isTest),
                  lenient("layer", &R::layer), lenient("enabled", &R::enabled));
}

constexpr auto recordFields(Of<ClusterConfig>) {
  using R = ClusterConfig;
  return table<R>("ClusterConfig", lenient("Enabled", &R::Enabled), lenient("Fleet", &R::Fleet),
                  lenient("StaticNodes", &R::StaticNodes), lenient("BootNodes", &R::BootNodes),
                  lenient("TrustedMailServers", &R::TrustedMailServers),
                  lenient("PushNotificationsServers", &R::PushNotificationsServers),
                  lenient("RendezvousNodes", &R::RendezvousNodes), lenient("ZephelNodes", &R::ZephelNodes),
                  lenient("DiscV5BootstrapNodes", &R::DiscV5BootstrapNodes), lenient("ClusterID", &R::ClusterID));
}

constexpr auto recordFields(Of<LightEthConfig>) {
  using R = LightEthConfig;
  return table<R>("LightEthConfig", lenient("Enabled", &R::Enabled), lenient("DatabaseCache", &R::DatabaseCache),
                  lenient("TrustedNodes", &R::TrustedNodes), lenient("MinTrustedFraction", &R::MinTrustedFraction));
}

constexpr auto recordFields(Of<PGConfig>) {
  return table<PGConfig>("PGConfig", lenient("Enabled", &PGConfig::Enabled), lenient("URI", &PGConfig::URI));
}

constexpr auto recordFields(Of<ZephelV2Config>) {
  using R = ZephelV2Config;
  return table<R>("ZephelV2Config", lenient("Enabled", &R::Enabled), lenient("Rendezvous", &R::Rendezvous),
                  lenient("Host", &R::Host), lenient("Port", &R::Port),
                  lenient("KeepAliveInterval", &R::KeepAliveInterval), lenient("LightClient", &R::LightClient),
                  lenient("FullNode", &R::FullNode), lenient("DiscoveryLimit", &R::DiscoveryLimit),
                  lenient("PersistPeers", &R::PersistPeers), lenient("DataDir", &R::DataDir),
                  lenient("MaxMessageSize", &R::MaxMessageSize), lenient("EnableConfirmations", &R::EnableConfirmations),
                  lenient("PeerExchange", &R::PeerExchange), lenient("EnableDiscV5", &R::EnableDiscV5),
                  lenient("UDPPort", &R::UDPPort), lenient("AutoUpdate", &R::AutoUpdate),
                  lenient("EnableStore", &R::EnableStore), lenient("StoreCapacity", &R::StoreCapacity),
                  lenient("StoreSeconds", &R::StoreSeconds), lenient("EnableFilterFullNode", &R::EnableFilterFullNode),
                  lenient("UseShardAsDefaultTopic", &R::UseShardAsDefaultTopic));
}

constexpr auto recordFields(Of<ShhextConfig>) {
  using R = ShhextConfig;
  return table<R>(
      "ShhextConfig", lenient("PFSEnabled", &R::PFSEnabled), lenient("BackupDisabledDataDir", &R::BackupDisabledDataDir),
      lenient("InstallationID", &R::InstallationID), lenient("MailServerConfirmations", &R::MailServerConfirmations),
      lenient("EnableConnectionManager", &R::EnableConnectionManager),
      lenient("EnableLastUsedMonitor", &R::EnableLastUsedMonitor), lenient("ConnectionTarget", &R::ConnectionTarget),
      lenient("RequestsDelay", &R::RequestsDelay), lenient("MaxServerFailures", &R::MaxServerFailures),
      lenient("MaxMessageDeliveryAttempts", &R::MaxMessageDeliveryAttempts),
      lenient("WhisperCacheDir", &R::WhisperCacheDir),
      lenient("DisableGenericDiscoveryTopic", &R::DisableGenericDiscoveryTopic),
      lenient("SendV1Messages", &R::SendV1Messages), lenient("DataSyncEnabled", &R::DataSyncEnabled),
      lenient("VerifyTransactionURL", &R::VerifyTransactionURL), lenient("VerifyENSURL", &R::VerifyENSURL),
      lenient("VerifyENSContractAddress", &R::VerifyENSContractAddress),
      lenient("VerifyTransactionChainID", &R::VerifyTransactionChainID),
      lenient("DefaultPushNotificationsServers", &R::DefaultPushNotificationsServers),
      lenient("AnonMetricsSendID", &R::AnonMetricsSendID),
      lenient("AnonMetricsServerEnabled", &R::AnonMetricsServerEnabled),
      lenient("AnonMetricsServerPostgresURI", &R::AnonMetricsServerPostgresURI),
      lenient("BandwidthStatsEnabled", &R::BandwidthStatsEnabled));
}

constexpr auto recordFields(Of<TopicLimits>) {
  return table<TopicLimits>("TopicLimits", lenient("Min", &TopicLimits::Min), lenient("Max", &TopicLimits::Max));
}

}  // namespace records::node_config

// The sub-records take the lenient record rules as their own codec, so that a field
// holding one reads a value that is not an object as the zero sub-record. Each must
// come before the table of a record that holds it.
#define NODE_CONFIG_LENIENT_CODEC(Type) \
  template <>                           \
  struct records::Codec<records::node_config::Type> : signal_records::LenientRecordCodec<records::node_config::Type> {}

NODE_CONFIG_LENIENT_CODEC(FlagConfig);
NODE_CONFIG_LENIENT_CODEC(UpstreamConfig);
NODE_CONFIG_LENIENT_CODEC(PushNotificationServerConfig);
NODE_CONFIG_LENIENT_CODEC(NodeConfigNetwork);
NODE_CONFIG_LENIENT_CODEC(ClusterConfig);
NODE_CONFIG_LENIENT_CODEC(LightEthConfig);
NODE_CONFIG_LENIENT_CODEC(PGConfig);
NODE_CONFIG_LENIENT_CODEC(ZephelV2Config);
NODE_CONFIG_LENIENT_CODEC(ShhextConfig);
NODE_CONFIG_LENIENT_CODEC(TopicLimits);

namespace records::node_config {

constexpr auto recordFields(Of<DatabaseConfig>) {
  return table<DatabaseConfig>("DatabaseConfig", lenient("PGConfig", &DatabaseConfig::PGConfig));
}

constexpr auto recordFields(Of<RequireTopics>) {
  return table<RequireTopics>("RequireTopics", lenient("whisper", &RequireTopics::whisper));
}

}  // namespace records::node_config

NODE_CONFIG_LENIENT_CODEC(DatabaseConfig);
NODE_CONFIG_LENIENT_CODEC(RequireTopics);

namespace records::node_config {

constexpr auto recordFields(Of<ZephelConfig>) {
  using R = ZephelConfig;
  return table<R>(
      "ZephelConfig", lenient("Enabled", &R::Enabled), lenient("LightClient", &R::LightClient),
      lenient("FullNode", &R::FullNode), lenient("EnableMailServer", &R::EnableMailServer),
      lenient("DataDir", &R::DataDir), lenient("MinimumPoW", &R::MinimumPoW),
      lenient("MailServerPassword", &R::MailServerPassword), lenient("MailServerRateLimit", &R::MailServerRateLimit),
      lenient("MailServerDataRetention", &R::MailServerDataRetention), lenient("TTL", &R::TTL),
      lenient("MaxMessageSize", &R::MaxMessageSize), lenient("DatabaseConfig", &R::DatabaseConfig),
      lenient("EnableRateLimiter", &R::EnableRateLimiter), lenient("PacketRateLimitIP", &R::PacketRateLimitIP),
      lenient("PacketRateLimitPeerID", &R::PacketRateLimitPeerID), lenient("BytesRateLimitIP", &R::BytesRateLimitIP),
      lenient("BytesRateLimitPeerID", &R::BytesRateLimitPeerID), lenient("RateLimitTolerance", &R::RateLimitTolerance),
      lenient("BloomFilterMode", &R::BloomFilterMode), lenient("SoftBlacklistedPeerIDs", &R::SoftBlacklistedPeerIDs),
      lenient("EnableConfirmations", &R::EnableConfirmations), lenient("DiscoveryLimit", &R::DiscoveryLimit),
      lenient("Rendezvous", &R::Rendezvous));
}

}  // namespace records::node_config

NODE_CONFIG_LENIENT_CODEC(ZephelConfig);

namespace records::node_config {

constexpr auto recordFields(Of<NodeConfig>) {
  using R = NodeConfig;
  return table<R>(
      "NodeConfig", lenient("NetworkId", &R::NetworkId), lenient("DataDir", &R::DataDir),
      lenient("KeyStoreDir", &R::KeyStoreDir), lenient("NodeKey", &R::NodeKey), lenient("NoDiscovery", &R::NoDiscovery),
      lenient("Rendezvous", &R::Rendezvous), lenient("ListenAddr", &R::ListenAddr),
      lenient("AdvertiseAddr", &R::AdvertiseAddr), lenient("Name", &R::Name), lenient("Version", &R::Version),
      lenient("APIModules", &R::APIModules), lenient("HTTPEnabled", &R::HTTPEnabled), lenient("HTTPHost", &R::HTTPHost),
      lenient("HTTPPort", &R::HTTPPort), lenient("IPCEnabled", &R::IPCEnabled), lenient("IPCFile", &R::IPCFile),
      lenient("TLSEnabled", &R::TLSEnabled), lenient("MaxPeers", &R::MaxPeers),
      lenient("MaxPendingPeers", &R::MaxPendingPeers), lenient("LogEnabled", &R::LogEnabled),
      lenient("LogMobileSystem", &R::LogMobileSystem), lenient("LogDir", &R::LogDir), lenient("LogFile", &R::LogFile),
      lenient("LogLevel", &R::LogLevel), lenient("LogMaxBackups", &R::LogMaxBackups),
      lenient("LogMaxSize", &R::LogMaxSize), lenient("LogCompressRotated", &R::LogCompressRotated),
      lenient("LogToStderr", &R::LogToStderr), lenient("EnableVeltrixService", &R::EnableVeltrixService),
      lenient("EnableNTPSync", &R::EnableNTPSync), lenient("UpstreamConfig", &R::UpstreamConfig),
      lenient("Networks", &R::Networks), lenient("ClusterConfig", &R::ClusterConfig),
      lenient("LightEthConfig", &R::LightEthConfig), lenient("ZephelConfig", &R::ZephelConfig),
      lenient("ZephelV2Config", &R::ZephelV2Config), lenient("TorrentConfig", &R::TorrentConfig),
      lenient("OrvaneStorageConfig", &R::OrvaneStorageConfig), lenient("BridgeConfig", &R::BridgeConfig),
      lenient("ShhextConfig", &R::ShhextConfig), lenient("WalletConfig", &R::WalletConfig),
      lenient("LocalNotificationsConfig", &R::LocalNotificationsConfig),
      lenient("BrowsersConfig", &R::BrowsersConfig), lenient("PermissionsConfig", &R::PermissionsConfig),
      lenient("MailserversConfig", &R::MailserversConfig), lenient("Web3ProviderConfig", &R::Web3ProviderConfig),
      lenient("EnsConfig", &R::EnsConfig), lenient("SwarmConfig", &R::SwarmConfig),
      lenient("RegisterTopics", &R::RegisterTopics), lenient("RequireTopics", &R::RequireTopics),
      lenient("MailServerRegistryAddress", &R::MailServerRegistryAddress),
      lenient("PushNotificationServerConfig", &R::PushNotificationServerConfig),
      lenient("BrevikProxyConfig", &R::BrevikProxyConfig));
}

static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(kTable<NodeConfig>.fields)>> == kNodeConfigFieldCount);

NodeConfig readNodeConfig(std::string_view text) {
  JsonReader in(text, Mode::Lenient);
  NodeConfig config;
  LenientRecordCodec<NodeConfig>::readFresh(in, config);
  in.expectEnd();
  return config;
}

}  // namespace records::node_config
