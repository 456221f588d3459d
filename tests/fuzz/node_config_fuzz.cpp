// The node configuration reader: any text either reads or fails with a reader error
// whose message names no part of the input (the configuration carries the node key,
// the mail server password and database URIs); what reads holds well-formed UTF-8 and
// reads the same a second time.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "record_checks.h"
#include "records/node_config/node_config.h"

namespace {

using records::node_config::NodeConfig;

// Runs the listed text members of one read configuration through fuzz::requireUtf8. The lists are
// kept by hand, so a text member added to NodeConfig goes unchecked until its address is added
// here.
void requireTexts(const NodeConfig& c) {
  // Addresses are listed because a braced list of std::string values would copy each text first.
  // They point into c, which outlives the loop.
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
  // The loop variable's type is deduced from the braced list, so its entries must share one type;
  // a list of another element type needs a loop of its own.
  for (const auto* list : {&c.ClusterConfig.StaticNodes, &c.ClusterConfig.BootNodes, &c.ClusterConfig.ZephelNodes,
                           &c.RegisterTopics, &c.ShhextConfig.DefaultPushNotificationsServers})
    for (const std::string& text : *list) fuzz::requireUtf8(text);
  for (const auto& network : c.Networks) {
    fuzz::requireUtf8(network.chainName);
    fuzz::requireUtf8(network.rpcUrl);
  }
}

// The reader's failures are fixed texts, or name the kinds of two tokens, followed by
// the position; none carries a part of the text read.
void requireNoInputInMessage(const std::string& message) {
  // Texts are compared whole, so a known text with a piece of input added to it is not found. If
  // the reader words a failure differently, the set has to follow, or an ordinary refusal is
  // reported as broken.
  static const std::set<std::string> kFixed = {
      "',' expected",
      "':' expected",
      "'[' expected",
      "']' expected",
      "'{' expected",
      "'}' expected",
      "boolean value expected",
      "comment expected",
      "control character x00-x1F must be escaped",
      "exponent too large",
      "first array/table element missing",
      "fraction number should have at least one fractional digit",
      "hex char expected (part of escape sequence)",
      "invalid boolean value",
      "invalid integer value",
      "invalid null value",
      "json value expected, got comma",
      "leading zero is not allowed in integer",
      "max depth of nested structure reached, please set `nestedDepthLimit` to override",
      "max number of exponent digits reached",
      "max number of fraction digits reached",
      "max number of integer digits reached",
      "number expected",
      "number overflow",
      "please set `escapeHex` flag to allow \\xHH escape mode",
      "string expected",
      "text after the value",
      "uint64 overflow detected",
      "unexpected end of file",
      "unicode surrogates must be followed by another unicode character",
      "unknown character",
      "unsupported escape char, set `relaxedEscape` flag to override",
      "'\"' or \"'\" expected",
      "Unexpected duplicated field name"};
  static const std::regex kPosition(R"((.*) at line \d+, column \d+)");
  // Token kinds are lower-case letters and spaces, so a digit, quote or capital brought in from
  // the input fails the match.
  static const std::regex kTokens(R"(unexpected [a-z ]+, expected [a-z ]+)");
  std::smatch match;
  // This comes first because the group read below is filled only by a match.
  if (!std::regex_match(message, match, kPosition)) fuzz::broken("a reading failure names no position", message);
  const std::string text = match[1].str();
  if (kFixed.count(text) == 0 && !std::regex_match(text, kTokens))
    fuzz::broken("a reading failure is not one of the reader's own texts", message);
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
    // Only ReaderError counts as a refusal; an exception of another type leaves the function and
    // ends the run as a finding.
    config = records::node_config::readNodeConfig(text);
  } catch (const records::ReaderError& error) {
    requireNoInputInMessage(error.what());
    return 0;
  }
  requireTexts(config);
  // This reading stands outside the try, so a text that read once and then fails also ends the
  // run.
  if (!(records::node_config::readNodeConfig(text) == config)) fuzz::broken("a second reading differs", text);
  return 0;
}
