// The node configuration reader: any text either reads or fails with a reader error
// whose message names no part of the input (the configuration carries the node key,
// the mail server password and database URIs); what reads holds well-formed UTF-8 and
// reads the same a second time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "record_checks.h"
#include "records/node_config/node_config.h"

namespace {

using records::node_config::NodeConfig;

void requireTexts(const NodeConfig& c) {
  for (const std::string* text :
       {&c.DataDir, &c.KeyStoreDir, &c.NodeKey, &c.ListenAddr, &c.AdvertiseAddr, &c.Name, &c.Version, &c.APIModules,
        &c.HTTPHost, &c.IPCFile, &c.LogDir, &c.LogFile, &c.LogLevel, &c.UpstreamConfig.URL, &c.ClusterConfig.Fleet,
        &c.ZephelConfig.DataDir, &c.ZephelConfig.MailServerPassword, &c.ZephelConfig.DatabaseConfig.PGConfig.URI,
        &c.ZephelV2Config.Host, &c.ZephelV2Config.DataDir, &c.ShhextConfig.BackupDisabledDataDir,
        &c.ShhextConfig.InstallationID, &c.ShhextConfig.WhisperCacheDir, &c.ShhextConfig.VerifyTransactionURL,
        &c.ShhextConfig.VerifyENSURL, &c.ShhextConfig.VerifyENSContractAddress, &c.ShhextConfig.AnonMetricsSendID,
        &c.ShhextConfig.AnonMetricsServerPostgresURI, &c.MailServerRegistryAddress,
        &c.PushNotificationServerConfig.GorushURL})
    fuzz::requireUtf8(*text);
  for (const auto* list : {&c.ClusterConfig.StaticNodes, &c.ClusterConfig.BootNodes, &c.ClusterConfig.ZephelNodes,
                           &c.RegisterTopics, &c.ShhextConfig.DefaultPushNotificationsServers})
    for (const std::string& text : *list) fuzz::requireUtf8(text);
  for (const auto& network : c.Networks) {
    fuzz::requireUtf8(network.chainName);
    fuzz::requireUtf8(network.rpcUrl);
  }
}

void requireNoInputInMessage(const std::string& message) {
  for (char ch : message)
    if (ch == '"' || static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7e)
      fuzz::broken("a reading failure quotes the input", message);
}

}  // namespace

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"networks-wide", R"({"Networks":)" + fuzz::wideArray(fuzz::kWideCount, R"({"chainId":1,"rpcUrl":"u"})") + "}"},
      {"static-nodes-wide",
       R"({"ClusterConfig":{"StaticNodes":)" + fuzz::wideArray(fuzz::kHugeCount, R"("\ud800")") + "}}"},
      {"zephel-deep", R"({"ZephelConfig":{"DatabaseConfig":{"PGConfig":)" + fuzz::deepObject() + "}}}"},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  NodeConfig config;
  try {
    config = records::node_config::readNodeConfig(text);
  } catch (const records::ReaderError& error) {
    requireNoInputInMessage(error.what());
    return 0;
  }
  requireTexts(config);
  if (!(records::node_config::readNodeConfig(text) == config)) fuzz::broken("a second reading differs", text);
  return 0;
}
