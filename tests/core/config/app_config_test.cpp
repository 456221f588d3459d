// Reading the forty options: switch forms, environment precedence, defaults and the
// exact error messages.
#include "core/config/app_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "build_settings.h"
#include "core/config/environment.h"

namespace config {
namespace {

struct Read {
  AppConfigReading reading;
  std::string output;
};

MapEnvironment baseEnvironment() { return MapEnvironment({{"HOME", "/home/ann"}, {"LOCALAPPDATA", "/local"}}); }

Read read(std::vector<std::string> arguments, const Environment& environment) {
  std::ostringstream out;
  AppConfigReading reading = loadAppConfig(arguments, environment, ReaderOutput{"veltrix", out, false, 200});
  return {std::move(reading), out.str()};
}

AppConfig configFrom(std::vector<std::string> arguments, const Environment& environment = baseEnvironment()) {
  Read result = read(std::move(arguments), environment);
  EXPECT_EQ(result.reading.outcome, OptionReading::Outcome::Values);
  return result.reading.config;
}

std::string errorFrom(std::vector<std::string> arguments, const Environment& environment = baseEnvironment()) {
  try {
    read(std::move(arguments), environment);
  } catch (const OptionError& error) {
    return error.what();
  }
  return "<no error>";
}

TEST(AppConfigTest, DefaultsWithoutArgumentsOrVariables) {
  const AppConfig config = configFrom({});
  EXPECT_EQ(config.LOG_LEVEL, "INFO");
  EXPECT_TRUE(config.ENABLE_WALLET);
  EXPECT_FALSE(config.HTTP_API);  // the backend's local RPC endpoints are opt-in
  EXPECT_FALSE(config.WS_API);
  EXPECT_FALSE(config.METRICS);
  EXPECT_FALSE(config.TEST_MODE);
  EXPECT_FALSE(config.API_LOGGING);
  EXPECT_FALSE(config.ENABLE_FLEET_SELECTION);
  EXPECT_TRUE(config.ETH_RPC_PROXY_USE_PUZZLE_AUTH);
  EXPECT_TRUE(config.NFT_PROXY_USE_PUZZLE_AUTH);
  EXPECT_EQ(config.METRICS_ADDRESS, "0.0.0.0:9305");
  EXPECT_EQ(config.DEFAULT_TORRENT_CONFIG_PORT, 0);
  EXPECT_EQ(config.uri, "");
  EXPECT_EQ(config.dataDir, "/local/Veltrix");
  EXPECT_EQ(config.PROXY_STAGE_NAME, "test");
  EXPECT_EQ(config.MARKET_DATA_PROXY_USER, "proxy");
  EXPECT_EQ(config.ETH_RPC_PROXY_USER, "test");
  EXPECT_EQ(config.MARKET_DATA_FULL_REFRESH_INTERVAL, "0");
  EXPECT_EQ(config.MARKET_DATA_PRICES_REFRESH_INTERVAL, "0");
  EXPECT_EQ(config.NFT_PROXY_PASSWORD, "");
}

TEST(AppConfigTest, CredentialDefaultsComeFromTheBuildSettings) {
  const AppConfig config = configFrom({});
  const std::pair<std::string, const char*> credentials[] = {
      {config.INFURA_TOKEN, build_settings::kInfuraToken},
      {config.INFURA_TOKEN_SECRET, build_settings::kInfuraTokenSecret},
      {config.POKT_TOKEN, build_settings::kPoktToken},
      {config.MIXPANEL_APP_ID, build_settings::kMixpanelAppId},
      {config.MIXPANEL_TOKEN, build_settings::kMixpanelToken},
      {config.OPENSEA_API_KEY, build_settings::kOpenseaApiKey},
      {config.RARIBLE_MAINNET_API_KEY, build_settings::kRaribleMainnetApiKey},
      {config.RARIBLE_TESTNET_API_KEY, build_settings::kRaribleTestnetApiKey},
      {config.ALCHEMY_API_KEY, build_settings::kAlchemyApiKey},
      {config.LIFI_API_KEY, build_settings::kLifiApiKey},
      {config.KLIPY_API_KEY, build_settings::kKlipyApiKey},
      {config.MARKET_DATA_PROXY_PASSWORD, build_settings::kMarketDataProxyPassword},
      {config.ETH_RPC_PROXY_PASSWORD, build_settings::kEthRpcProxyPassword},
  };
  for (const auto& [value, setting] : credentials) {
    EXPECT_FALSE(value.empty());
    EXPECT_EQ(value, setting);
  }
  EXPECT_EQ(std::string_view(build_settings::kWalletConnectProjectId).size(), 32u);
}

TEST(AppConfigTest, TableHasFortyOptionsWithUniqueSwitches) {
  const auto table = appOptionTable();
  ASSERT_EQ(table.size(), 40u);
  EXPECT_EQ(table.front().name, "INFURA_TOKEN");
  EXPECT_EQ(table.back().name, "METRICS_ADDRESS");
  int withoutAbbreviation = 0;
  for (const OptionSpec& spec : table) withoutAbbreviation += spec.abbreviation.empty();
  EXPECT_EQ(withoutAbbreviation, 1);  // only uri
}

TEST(AppConfigTest, SwitchForms) {
  using Get = std::function<std::string(const AppConfig&)>;
  const Get infura = [](const AppConfig& c) { return c.INFURA_TOKEN; };
  const Get logLevel = [](const AppConfig& c) { return c.LOG_LEVEL; };
  const Get dataDir = [](const AppConfig& c) { return c.dataDir; };
  const Get testMode = [](const AppConfig& c) { return std::string(c.TEST_MODE ? "true" : "false"); };
  const Get port = [](const AppConfig& c) { return std::to_string(c.DEFAULT_TORRENT_CONFIG_PORT); };
  const Get metrics = [](const AppConfig& c) { return c.LOG_LEVEL + "|" + (c.METRICS ? "on" : "off"); };
  const Get uri = [](const AppConfig& c) { return c.uri; };
  const struct {
    std::vector<std::string> arguments;
    Get get;
    std::string expected;
  } cases[] = {
      {{"--test-mode"}, testMode, "true"},
      {{"--test-mode=No"}, testMode, "false"},
      {{"--TEST_MODE=o_n"}, testMode, "true"},
      {{"--test-mode=1", "--test-mode=off"}, testMode, "false"},
      {{"--infura_token=x"}, infura, "x"},
      {{"--InfuraToken=x"}, infura, "x"},
      {{"--INFURA-TOKEN=x"}, infura, "x"},
      {{"--INFURA_TOKEN=a", "--infura-token=b"}, infura, "b"},
      {{"--infura-token="}, infura, ""},
      {{"--infura-token:  spaced value"}, infura, "spaced value"},
      {{"--log-level=", "DEBUG"}, logLevel, "DEBUG"},
      {{"--log-level = TRACE"}, logLevel, "TRACE"},
      {{"--log-level:", "--metrics"}, metrics, "|on"},
      {{"-d=D:\\data"}, dataDir, "D:\\data"},
      {{"-d: /x"}, dataDir, "/x"},
      {{"--dataDir=/y"}, dataDir, "/y"},
      {{"--default-torrent-config-port=1_000"}, port, "1000"},
      {{"--default-torrent-config-port=+42"}, port, "42"},
      {{"--default-torrent-config-port=-9223372036854775808"}, port, "-9223372036854775808"},
      // As the desktop entry passes it.
      {{"--uri=veltrix-app://u/abc"}, uri, "veltrix-app://u/abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(c.get(configFrom(c.arguments)), c.expected);
  }
}

TEST(AppConfigTest, CommandLineWinsOverEnvironmentOverDefault) {
  MapEnvironment environment = baseEnvironment();
  environment.set("VELTRIX_RUNTIME_LOG_LEVEL", "DEBUG");
  environment.set("VELTRIX_RUNTIME_DATADIR", "/from-env");
  environment.set("VELTRIX_RUNTIME_HTTP_API", "1");
  environment.set("VELTRIX_RUNTIME_TEST_MODE", "");  // present but empty: on
  environment.set("VELTRIX_RUNTIME_INFURA_TOKEN", "env-token");
  environment.set("VELTRIX_RUNTIME_URI", "veltrix-app://env");

  AppConfig config = configFrom({"--log-level=TRACE", "-d=/from-cli"}, environment);
  EXPECT_EQ(config.LOG_LEVEL, "TRACE");
  EXPECT_EQ(config.dataDir, "/from-cli");
  EXPECT_TRUE(config.HTTP_API);
  EXPECT_FALSE(config.WS_API);
  EXPECT_TRUE(config.TEST_MODE);
  EXPECT_EQ(config.INFURA_TOKEN, "env-token");
  EXPECT_EQ(config.uri, "veltrix-app://env");

  config = configFrom({}, environment);
  EXPECT_EQ(config.LOG_LEVEL, "DEBUG");
  EXPECT_EQ(config.dataDir, "/from-env");
}

TEST(AppConfigTest, BadEnvironmentValueFailsOnlyWhenRead) {
  MapEnvironment environment = baseEnvironment();
  environment.set("VELTRIX_RUNTIME_TEST_MODE", "maybe");
  EXPECT_EQ(errorFrom({}, environment),
            "Error while processing the TEST_MODE=maybe parameter: 'maybe' is not a valid boolean value. "
            "Supported values are on/off, yes/no, true/false or 1/0");
  EXPECT_TRUE(configFrom({"--test-mode"}, environment).TEST_MODE);

  MapEnvironment emptyPort = baseEnvironment();
  emptyPort.set("VELTRIX_RUNTIME_DEFAULT_TORRENT_CONFIG_PORT", "");
  EXPECT_EQ(errorFrom({}, emptyPort),
            "Error while processing the DEFAULT_TORRENT_CONFIG_PORT= parameter: invalid integer: ");
}

TEST(AppConfigTest, ErrorMessages) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--test-mode=2"},
       "Error while processing the TEST_MODE=2 parameter: '2' is not a valid boolean value. Supported values are "
       "on/off, yes/no, true/false or 1/0"},
      {{"--TeSt_Mode=2"},
       "Error while processing the TEST_MODE=2 parameter: '2' is not a valid boolean value. Supported values are "
       "on/off, yes/no, true/false or 1/0"},
      {{"-infura-token=x"}, "Unrecognized option 'i'"},
      {{"--version"}, "Unrecognized option 'version'"},
      {{"--bogus=1"}, "Unrecognized option 'bogus'"},
      {{"--log-level", "DEBUG"}, "veltrix does not accept arguments"},
      {{"-d", "D:\\data"}, "veltrix does not accept arguments"},
      {{"veltrix-app://u/abc"}, "veltrix does not accept arguments"},
      {{"--uri=veltrix-app://u/a", "veltrix-app://u/b"}, "veltrix does not accept arguments"},
      // The link goes after "=": without one, --uri is empty and the link is an argument.
      {{"--uri", "veltrix-app://u/a"}, "veltrix does not accept arguments"},
      {{"--default-torrent-config-port=0x10"},
       "Error while processing the DEFAULT_TORRENT_CONFIG_PORT=0x10 parameter: invalid integer: 0x10"},
      {{"--default-torrent-config-port=1__0"},
       "Error while processing the DEFAULT_TORRENT_CONFIG_PORT=1__0 parameter: invalid integer: 1__0"},
      {{"--default-torrent-config-port=9223372036854775808"},
       "Error while processing the DEFAULT_TORRENT_CONFIG_PORT=9223372036854775808 parameter: Parsed integer outside "
       "of valid range"},
      {{"--bogus", "--help"}, "Unrecognized option 'bogus'"},
      {{"--test-mode=2", "--bogus"},
       "Error while processing the TEST_MODE=2 parameter: '2' is not a valid boolean value. Supported values are "
       "on/off, yes/no, true/false or 1/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(errorFrom(c.arguments), c.message);
  }
}

TEST(AppConfigTest, ErrorIsPrintedWithTheHint) {
  std::ostringstream err;
  printOptionError(OptionError("Unrecognized option 'x'"), "veltrix", err, false);
  EXPECT_EQ(err.str(), "Unrecognized option 'x'\r\nTry veltrix --help for more information.\r\n");

  std::ostringstream coloured;
  printOptionError(OptionError("Error while processing the ", "TEST_MODE=2", " parameter: r"), "veltrix", coloured,
                   true);
  EXPECT_NE(coloured.str().find("\x1b["), std::string::npos);
  std::string plain = coloured.str();
  for (std::size_t at; (at = plain.find("\x1b[")) != std::string::npos;) plain.erase(at, plain.find('m', at) - at + 1);
  EXPECT_EQ(plain, "Error while processing the TEST_MODE=2 parameter: r\r\nTry veltrix --help for more information.\r\n");
}

TEST(AppConfigTest, HelpEndsTheReadingFirstComeFirstServed) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help", "--bogus"}, {"--HELP"}, {"--He_lp=whatever"}, {"--test-mode", "--help"}}) {
    Read result = read(arguments, baseEnvironment());
    EXPECT_EQ(result.reading.outcome, OptionReading::Outcome::Help);
    EXPECT_TRUE(result.output.starts_with("Usage:\r\nveltrix [OPTIONS]...\r\n\r\nThe following options are available:\r\n\r\n"));
  }
}

}  // namespace
}  // namespace config
