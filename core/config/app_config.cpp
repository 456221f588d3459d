/*
 * Keeps one compile-time table that pairs each option's description with the AppConfig member its
 * value goes into, and fills an AppConfig from it. loadAppConfig hands the descriptions to
 * readOptions, takes the values back in the same order and assigns them row by row through the
 * member pointers. A compile-time check ties each row's option type to its member's type, so a
 * mismatch stops the build and not the program's start. The table and the descriptions copied from
 * it are constants, so calls share no changing state.
 */
#include "core/config/app_config.h"

#include <array>
#include <stdexcept>

#include "build_settings.h"
#include "core/config/derived_config.h"

namespace config {

namespace {

using Field = std::variant<std::string AppConfig::*, bool AppConfig::*, std::int64_t AppConfig::*>;

// One table row. The spec is the part handed to the option reader; the field stays here, so the
// reader need not know AppConfig. A new option takes an AppConfig member, a row and a larger array
// size, since one row more than the size does not compile.
struct AppOption {
  OptionSpec spec;
  Field field;
};

// Names for the bool that follows the default text in a row; a bare true or false would be easy to
// misread among so many positional entries.
constexpr bool kCredential = true;
constexpr bool kPlain = false;
constexpr auto kText = OptionType::Text;
constexpr auto kFlag = OptionType::Flag;
constexpr auto kInteger = OptionType::Integer;

namespace bs = build_settings;

// The option table: one row per AppConfig field, in field order.
constexpr std::array<AppOption, 40> kAppOptions{{
    {{"INFURA_TOKEN", "infura-token", kText, "Sets infura token", bs::kInfuraToken, kCredential},
     &AppConfig::INFURA_TOKEN},
    {{"INFURA_TOKEN_SECRET", "infura-token-secret", kText, "Sets infura token secret", bs::kInfuraTokenSecret,
      kCredential},
     &AppConfig::INFURA_TOKEN_SECRET},
    {{"POKT_TOKEN", "pokt-token", kText, "Sets pokt token", bs::kPoktToken, kCredential}, &AppConfig::POKT_TOKEN},
    {{"MIXPANEL_APP_ID", "mixpanel-app-id", kText, "Sets mixpanel app id", bs::kMixpanelAppId, kCredential},
     &AppConfig::MIXPANEL_APP_ID},
    {{"MIXPANEL_TOKEN", "mixpanel-token", kText, "Sets mixpanel token", bs::kMixpanelToken, kCredential},
     &AppConfig::MIXPANEL_TOKEN},
    {{"OPENSEA_API_KEY", "open-sea-api-key", kText, "Sets open sea api key", bs::kOpenseaApiKey, kCredential},
     &AppConfig::OPENSEA_API_KEY},
    {{"RARIBLE_MAINNET_API_KEY", "rarible-mainnet-api-key", kText, "Sets rarible mainnet api key",
      bs::kRaribleMainnetApiKey, kCredential},
     &AppConfig::RARIBLE_MAINNET_API_KEY},
    {{"RARIBLE_TESTNET_API_KEY", "rarible-testnet-api-key", kText, "Sets rarible testnet api key",
      bs::kRaribleTestnetApiKey, kCredential},
     &AppConfig::RARIBLE_TESTNET_API_KEY},
    {{"ALCHEMY_API_KEY", "alchemy-api-key", kText, "Sets alchemy api key", bs::kAlchemyApiKey, kCredential},
     &AppConfig::ALCHEMY_API_KEY},
    {{"LIFI_API_KEY", "lifi-api-key", kText, "Sets LiFi api key", bs::kLifiApiKey, kCredential},
     &AppConfig::LIFI_API_KEY},
    {{"KLIPY_API_KEY", "klipy-api-key", kText, "Sets klipy api key", bs::kKlipyApiKey, kCredential},
     &AppConfig::KLIPY_API_KEY},
    {{"PROXY_STAGE_NAME", "veltrix-proxy-stage-name", kText, "Sets veltrix proxy stage name", "test", kPlain},
     &AppConfig::PROXY_STAGE_NAME},
    {{"MARKET_DATA_PROXY_URL", "market-data-proxy-url", kText, "Sets market data proxy URL", "", kPlain},
     &AppConfig::MARKET_DATA_PROXY_URL},
    {{"MARKET_DATA_PROXY_USER", "market-data-proxy-user", kText, "Sets market data proxy user", "proxy", kPlain},
     &AppConfig::MARKET_DATA_PROXY_USER},
    {{"MARKET_DATA_PROXY_PASSWORD", "market-data-proxy-password", kText, "Sets market data proxy password",
      bs::kMarketDataProxyPassword, kCredential},
     &AppConfig::MARKET_DATA_PROXY_PASSWORD},
    {{"MARKET_DATA_FULL_REFRESH_INTERVAL", "market-data-full-refresh-interval", kText,
      "Sets market data full refresh interval", "0", kPlain},
     &AppConfig::MARKET_DATA_FULL_REFRESH_INTERVAL},
    {{"MARKET_DATA_PRICES_REFRESH_INTERVAL", "market-data-prices-refresh-interval", kText,
      "Sets market data prices refresh interval", "0", kPlain},
     &AppConfig::MARKET_DATA_PRICES_REFRESH_INTERVAL},
    {{"ETH_RPC_PROXY_USER", "eth-rpc-proxy-user", kText, "Sets ETH RPC proxy username", "test", kPlain},
     &AppConfig::ETH_RPC_PROXY_USER},
    {{"ETH_RPC_PROXY_PASSWORD", "eth-rpc-proxy-password", kText, "Sets ETH RPC proxy password",
      bs::kEthRpcProxyPassword, kCredential},
     &AppConfig::ETH_RPC_PROXY_PASSWORD},
    {{"ETH_RPC_PROXY_URL", "eth-rpc-proxy-url", kText, "Sets custom ETH RPC proxy URL", "", kPlain},
     &AppConfig::ETH_RPC_PROXY_URL},
    {{"ETH_RPC_PROXY_USE_PUZZLE_AUTH", "eth-rpc-proxy-use-puzzle-auth", kFlag,
      "Enables puzzle authentication for eth-rpc smart proxy", "true", kPlain},
     &AppConfig::ETH_RPC_PROXY_USE_PUZZLE_AUTH},
    {{"NFT_PROXY_URL", "nft-proxy-url", kText, "Sets NFT proxy URL override", "", kPlain},
     &AppConfig::NFT_PROXY_URL},
    {{"NFT_PROXY_STAGE_NAME", "nft-proxy-stage-name", kText, "Sets NFT proxy stage name", "", kPlain},
     &AppConfig::NFT_PROXY_STAGE_NAME},
    {{"NFT_PROXY_USER", "nft-proxy-user", kText, "Sets NFT proxy username", "", kPlain},
     &AppConfig::NFT_PROXY_USER},
    {{"NFT_PROXY_PASSWORD", "nft-proxy-password", kText, "Sets NFT proxy password", "", kCredential},
     &AppConfig::NFT_PROXY_PASSWORD},
    {{"NFT_PROXY_USE_PUZZLE_AUTH", "nft-proxy-use-puzzle-auth", kFlag, "Enables puzzle authentication for NFT proxy",
      "true", kPlain},
     &AppConfig::NFT_PROXY_USE_PUZZLE_AUTH},
    {{"dataDir", "d", kText, "Veltrix Desktop data directory", "", kPlain, {}, &defaultDataDir},
     &AppConfig::dataDir},
    // The desktop entry starts the program as `veltrix --uri=<link>`.
    {{"uri", "", kText, "veltrix-app:// URI to open a chat or other", "", kPlain}, &AppConfig::uri},
    {{"TEST_MODE", "test-mode", kFlag, "Determines if the app should be run in test mode", "false", kPlain},
     &AppConfig::TEST_MODE},
    {{"ENABLE_WALLET", "enable-wallet", kFlag, "Determines if the wallet section is enabled", "true", kPlain},
     &AppConfig::ENABLE_WALLET},
    {{"DEFAULT_TORRENT_CONFIG_PORT", "default-torrent-config-port", kInteger, "Sets default torrent config port",
      "0", kPlain},
     &AppConfig::DEFAULT_TORRENT_CONFIG_PORT},
    {{"LOG_LEVEL", "log-level", kText, "Sets log level", "INFO", kPlain,
      R"(Can be one of: "ERROR", "WARN", "INFO", "DEBUG", "TRACE". "INFO" in production build, otherwise "DEBUG")"},
     &AppConfig::LOG_LEVEL},
    {{"ENABLE_FLEET_SELECTION", "enable-fleet-selection", kFlag, "Determines if the fleet selection UI is enabled",
      "false", kPlain},
     &AppConfig::ENABLE_FLEET_SELECTION},
    {{"ZEPHEL_FLEET", "zephel-fleet", kText, "Sets Zephel fleet name to use", "", kPlain},
     &AppConfig::ZEPHEL_FLEET},
    {{"ZEPHEL_FLEETS_CONFIG", "zephel-fleets-config", kText, "Sets Zephel fleets config file path", "", kPlain},
     &AppConfig::ZEPHEL_FLEETS_CONFIG},
    // The backend's local RPC endpoints stay closed unless the user asks for them:
    // open, they let every local process call the backend's private RPC.
    {{"HTTP_API", "http-api", kFlag, "Enable HTTP RPC API", "false", kPlain}, &AppConfig::HTTP_API},
    {{"WS_API", "ws-api", kFlag, "Enable WebSocket RPC API", "false", kPlain}, &AppConfig::WS_API},
    {{"API_LOGGING", "api-logging", kFlag, "Enables veltrixd API logging", "false", kPlain},
     &AppConfig::API_LOGGING},
    {{"METRICS", "metrics", kFlag, "Enables metrics and starts prometheus", "false", kPlain}, &AppConfig::METRICS},
    {{"METRICS_ADDRESS", "metrics-address", kText, "Sets address for prometheus metrics", "0.0.0.0:9305", kPlain},
     &AppConfig::METRICS_ADDRESS},
}};

// Compares each row's option type with the kind of member pointer it holds. Names are not
// compared: two text rows with their members swapped would still pass, so a row's name and member
// must be matched by hand.
constexpr bool typesMatchFields() {
  for (const AppOption& option : kAppOptions) {
    // The numbers are positions in Field: 0 for a text, 1 for a flag, 2 for an integer. TEST_MODE
    // is a flag, so 1 is expected, and its bool member gives index 1. A change in the order of
    // Field's alternatives must be made here too.
    const auto expected = option.spec.type == kText ? 0u : option.spec.type == kFlag ? 1u : 2u;
    if (option.field.index() != expected) return false;
  }
  return true;
}
// Without this check a flag row that points at a text member would still compile, and the mismatch
// would surface only when assign reads the value.
static_assert(typesMatchFields(), "every option's type must match its AppConfig field");

// readOptions takes consecutive OptionSpec entries, which the wider table rows are not, so the
// specs are copied out at compile time. Position i here is position i in kAppOptions, and
// loadAppConfig relies on that to put each value back.
constexpr std::array<OptionSpec, kAppOptions.size()> kSpecs = [] {
  std::array<OptionSpec, kAppOptions.size()> specs{};
  for (std::size_t i = 0; i < kAppOptions.size(); ++i) specs[i] = kAppOptions[i].spec;
  return specs;
}();

// Stores one value in the member that the field points at. The visit turns the variant into a
// concrete member pointer, so the lambda is compiled once for each of the three field types.
void assign(AppConfig& config, const Field& field, OptionValue&& value) {
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(config.*member)>;
        // The type asked of the value is exactly the member's own, with no conversion between
        // texts, flags and integers. The reference has to be stripped first because config.*member
        // is an lvalue. A text is moved into the config, which leaves the value spent.
        config.*member = std::get<T>(std::move(value));
      },
      field);
}

}  // namespace

// The span points into a constant of static storage, so it stays valid for the whole run.
std::span<const OptionSpec> appOptionTable() { return kSpecs; }

AppConfigReading loadAppConfig(std::span<const std::string> arguments, const Environment& environment,
                               const ReaderOutput& output) {
  // Errors of the reader pass straight through to the caller; no AppConfig exists yet at this
  // point, so none is left half filled.
  OptionReading reading = readOptions(kSpecs, arguments, kEnvironmentPrefix, environment, output);
  // The config starts with the member initialisers of AppConfig, not with the table's defaults:
  // ENABLE_WALLET is false here although its row says "true".
  AppConfigReading result{reading.outcome, {}};
  // Any other outcome, such as an answered help request, leaves before the values are touched, so
  // the caller must check the outcome before using the config.
  if (reading.outcome != OptionReading::Outcome::Values) return result;
  // Relies on one value for each spec, in table order: values[0] goes to INFURA_TOKEN, values[26]
  // to dataDir and values[39] to METRICS_ADDRESS.
  for (std::size_t i = 0; i < kAppOptions.size(); ++i) assign(result.config, kAppOptions[i].field, std::move(reading.values[i]));
  return result;
}

}  // namespace config
