// The start-up configuration: forty options read once from the command line and
// the environment ("VELTRIX_RUNTIME_<NAME>"), read-only afterwards. Each field bears
// its option's name. Texts are byte strings kept exactly as read.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/config/option_reader.h"

namespace config {

struct AppConfig {
  std::string INFURA_TOKEN;
  std::string INFURA_TOKEN_SECRET;
  std::string POKT_TOKEN;
  std::string MIXPANEL_APP_ID;
  std::string MIXPANEL_TOKEN;
  std::string OPENSEA_API_KEY;
  std::string RARIBLE_MAINNET_API_KEY;
  std::string RARIBLE_TESTNET_API_KEY;
  std::string ALCHEMY_API_KEY;
  std::string LIFI_API_KEY;
  std::string KLIPY_API_KEY;
  std::string PROXY_STAGE_NAME;
  std::string MARKET_DATA_PROXY_URL;
  std::string MARKET_DATA_PROXY_USER;
  std::string MARKET_DATA_PROXY_PASSWORD;
  std::string MARKET_DATA_FULL_REFRESH_INTERVAL;    // decimal integer text
  std::string MARKET_DATA_PRICES_REFRESH_INTERVAL;  // decimal integer text
  std::string ETH_RPC_PROXY_USER;
  std::string ETH_RPC_PROXY_PASSWORD;
  std::string ETH_RPC_PROXY_URL;
  bool ETH_RPC_PROXY_USE_PUZZLE_AUTH = false;
  std::string NFT_PROXY_URL;
  std::string NFT_PROXY_STAGE_NAME;
  std::string NFT_PROXY_USER;
  std::string NFT_PROXY_PASSWORD;
  bool NFT_PROXY_USE_PUZZLE_AUTH = false;
  std::string dataDir;
  std::string uri;
  bool TEST_MODE = false;
  bool ENABLE_WALLET = false;
  std::int64_t DEFAULT_TORRENT_CONFIG_PORT = 0;
  std::string LOG_LEVEL;
  bool ENABLE_FLEET_SELECTION = false;
  std::string ZEPHEL_FLEET;
  std::string ZEPHEL_FLEETS_CONFIG;
  bool HTTP_API = false;
  bool WS_API = false;
  bool API_LOGGING = false;
  bool METRICS = false;
  std::string METRICS_ADDRESS;
};

inline constexpr std::string_view kEnvironmentPrefix = "VELTRIX_RUNTIME";

// The forty option descriptors in field order: the order of the help listing and of
// the environment pass.
std::span<const OptionSpec> appOptionTable();

struct AppConfigReading {
  OptionReading::Outcome outcome = OptionReading::Outcome::Values;
  AppConfig config;  // filled only when outcome is Values
};

// Reads the options from the arguments (without the program path) and the
// environment. Help and completion answers are written to output.out. Throws
// OptionError for a bad switch, value or positional argument, and IoError when
// the default data folder cannot be determined.
AppConfigReading loadAppConfig(std::span<const std::string> arguments, const Environment& environment,
                               const ReaderOutput& output);

}  // namespace config
