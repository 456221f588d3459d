// The help text and shell completion, driven by the option table.
#include "core/config/option_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "build_settings.h"
#include "core/config/app_config.h"
#include "core/config/environment.h"

namespace config {
namespace {

std::vector<std::string> splitLines(const std::string& text, std::string_view ending) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(ending, start)) != std::string::npos; start = end + ending.size()) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text does not end with a line ending";
  return lines;
}

MapEnvironment helpEnvironment() { return MapEnvironment({{"LOCALAPPDATA", "/local"}}); }

TEST(OptionHelpTest, ListsEveryOptionOnceWithoutCredentialDefaults) {
  const std::string help = helpText(appOptionTable(), helpEnvironment(), "veltrix", false, 250);
  const std::vector<std::string> lines = splitLines(help, "\r\n");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Usage:");
  EXPECT_EQ(lines[1], "veltrix [OPTIONS]...");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "The following options are available:");
  EXPECT_EQ(lines[4], "");

  std::vector<std::string> entries;
  for (const std::string& line : lines) {
    if (line.starts_with(" -") || line.starts_with("     --")) entries.push_back(line);
  }
  ASSERT_EQ(entries.size(), 41u);  // forty options and --help
  const auto table = appOptionTable();
  std::size_t helpColumn = std::string::npos;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const OptionSpec& spec = table[i];
    const std::string switches = spec.abbreviation.empty()
                                     ? "     --" + std::string(spec.name)
                                     : " -" + std::string(spec.abbreviation) + ", --" + std::string(spec.name);
    ASSERT_TRUE(entries[i].starts_with(switches + " ")) << entries[i];
    const std::size_t column = entries[i].find(spec.help);
    ASSERT_NE(column, std::string::npos) << entries[i];
    if (helpColumn == std::string::npos) helpColumn = column;
    EXPECT_EQ(column, helpColumn) << "help texts start in one column: " << entries[i];
    EXPECT_TRUE(entries[i].ends_with(".")) << entries[i];
    if (spec.credential) EXPECT_EQ(entries[i].find("[="), std::string::npos) << entries[i];
  }
  EXPECT_TRUE(entries.back().starts_with("     --help"));
  EXPECT_TRUE(entries.back().ends_with("Show this help message and exit."));

  for (const char* secret :
       {build_settings::kInfuraToken, build_settings::kInfuraTokenSecret, build_settings::kPoktToken,
        build_settings::kMixpanelAppId, build_settings::kMixpanelToken, build_settings::kOpenseaApiKey,
        build_settings::kRaribleMainnetApiKey, build_settings::kRaribleTestnetApiKey, build_settings::kAlchemyApiKey,
        build_settings::kLifiApiKey, build_settings::kKlipyApiKey, build_settings::kMarketDataProxyPassword,
        build_settings::kEthRpcProxyPassword, build_settings::kWalletConnectProjectId}) {
    EXPECT_EQ(help.find(secret), std::string::npos) << "help shows a credential default";
  }
}

TEST(OptionHelpTest, ShowsPlainDefaultsAndTheLogLevelDescription) {
  const std::string help = helpText(appOptionTable(), helpEnvironment(), "veltrix", false, 250);
  for (const char* part : {"Sets log level [=INFO].", "Veltrix Desktop data directory [=/local/Veltrix].",
                           "Enable HTTP RPC API [=false].", "Sets default torrent config port [=0].",
                           "Sets address for prometheus metrics [=0.0.0.0:9305].",
                           "Sets market data proxy URL.\r\n", "     --uri "}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  const std::vector<std::string> lines = splitLines(help, "\r\n");
  const auto entry = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.starts_with(" -log-level, --LOG_LEVEL "); });
  ASSERT_NE(entry, lines.end());
  ASSERT_NE(entry + 1, lines.end());
  const std::string description = entry[1].substr(entry[1].find_first_not_of(' '));
  EXPECT_EQ(description,
            R"(Can be one of: "ERROR", "WARN", "INFO", "DEBUG", "TRACE". "INFO" in production build, otherwise "DEBUG")");
}

TEST(OptionHelpTest, WrapsLongTextsUnderTheHelpColumn) {
  const std::string help = helpText(appOptionTable(), helpEnvironment(), "veltrix", false, 80);
  const std::vector<std::string> lines = splitLines(help, "\r\n");
  const std::string& first = lines[5];
  const std::size_t column = first.find("Sets infura token");
  ASSERT_NE(column, std::string::npos);
  bool wrapped = false;
  for (std::size_t i = 6; i < lines.size(); ++i) {
    if (lines[i].starts_with(" -") || lines[i].starts_with("     --")) continue;
    wrapped = true;
    EXPECT_EQ(lines[i].find_first_not_of(' '), column) << lines[i];
  }
  EXPECT_TRUE(wrapped);
  // Every word survives the wrapping.
  for (const char* words : {"Enables", "puzzle", "authentication", "smart", "proxy", "production", "otherwise"}) {
    EXPECT_NE(help.find(words), std::string::npos) << words;
  }
}

struct Completion {
  OptionReading::Outcome outcome;
  std::string output;
};

Completion complete(std::string line, std::optional<std::size_t> point = {},
                    std::vector<std::string> arguments = {}) {
  MapEnvironment environment({{"LOCALAPPDATA", "/local"}, {"COMP_LINE", line}});
  environment.set("COMP_POINT", std::to_string(point.value_or(line.size())));
  std::ostringstream out;
  OptionReading reading = readOptions(appOptionTable(), arguments, kEnvironmentPrefix, environment,
                                      ReaderOutput{"veltrix", out, false, 80});
  return {reading.outcome, out.str()};
}

TEST(OptionCompletionTest, OffersSwitchesForTheLastWord) {
  EXPECT_EQ(complete("veltrix --log").output, "--LOG_LEVEL=\n");
  EXPECT_EQ(complete("veltrix --lo_G").output, "--LOG_LEVEL=\n");
  EXPECT_EQ(complete("veltrix --m").output,
            "--MIXPANEL_APP_ID=\n--MIXPANEL_TOKEN=\n--MARKET_DATA_PROXY_URL=\n--MARKET_DATA_PROXY_USER=\n"
            "--MARKET_DATA_PROXY_PASSWORD=\n--MARKET_DATA_FULL_REFRESH_INTERVAL=\n"
            "--MARKET_DATA_PRICES_REFRESH_INTERVAL=\n--METRICS\n--METRICS_ADDRESS=\n");
  EXPECT_EQ(complete("veltrix -te").output, "-test-mode\n");
  EXPECT_EQ(complete("veltrix --test-mode --te").output, "--TEST_MODE\n");
  EXPECT_EQ(complete("veltrix --te --metrics", 12).output, "--TEST_MODE\n");
  EXPECT_EQ(complete("veltrix --log-level=DE").output, "");
  EXPECT_EQ(complete("veltrix ").output, "");
  EXPECT_EQ(complete("veltrix \"--te").output, "--TEST_MODE\n");

  const Completion all = complete("veltrix -");
  EXPECT_EQ(all.outcome, OptionReading::Outcome::Completion);
  const std::vector<std::string> lines = splitLines(all.output, "\n");
  ASSERT_EQ(lines.size(), 79u);
  EXPECT_EQ(lines[0], "--INFURA_TOKEN=");
  EXPECT_EQ(lines[1], "-infura-token=");
  EXPECT_EQ(lines.back(), "-metrics-address=");
}

TEST(OptionCompletionTest, AnswersWithoutReadingTheArguments) {
  const Completion answer = complete("veltrix --bogus --te", {}, {"--bogus", "--te"});
  EXPECT_EQ(answer.outcome, OptionReading::Outcome::Completion);
  EXPECT_EQ(answer.output, "--TEST_MODE\n");
}

TEST(OptionCompletionTest, OrdinaryStartWhenTheRequestIsIncomplete) {
  const auto outcomeOf = [](MapEnvironment environment) {
    environment.set("LOCALAPPDATA", "/local");
    std::ostringstream out;
    return readOptions(appOptionTable(), std::vector<std::string>{}, kEnvironmentPrefix, environment,
                       ReaderOutput{"veltrix", out, false, 80})
        .outcome;
  };
  using Env = MapEnvironment;
  EXPECT_EQ(outcomeOf(Env({{"COMP_LINE", "veltrix --te"}})), OptionReading::Outcome::Values);  // COMP_POINT 0
  EXPECT_EQ(outcomeOf(Env({{"COMP_LINE", "veltrix --te"}, {"COMP_POINT", "99"}})), OptionReading::Outcome::Values);
  EXPECT_EQ(outcomeOf(Env({{"COMP_LINE", "veltrix --te"}, {"COMP_POINT", "-1"}})), OptionReading::Outcome::Values);
  EXPECT_EQ(outcomeOf(Env({{"COMP_LINE", "veltrix --te"}, {"COMP_POINT", "x"}})), OptionReading::Outcome::Values);
  EXPECT_EQ(outcomeOf(Env({{"COMP_LINE", "   "}, {"COMP_POINT", "3"}})), OptionReading::Outcome::Values);
  EXPECT_EQ(outcomeOf(Env({{"COMP_LINE", ""}, {"COMP_POINT", "0"}})), OptionReading::Outcome::Values);
}

TEST(OptionReaderTest, EnvironmentVariableNames) {
  EXPECT_EQ(environmentVariableName("VELTRIX_RUNTIME", "dataDir"), "VELTRIX_RUNTIME_DATADIR");
  EXPECT_EQ(environmentVariableName("VELTRIX_RUNTIME", "uri"), "VELTRIX_RUNTIME_URI");
  EXPECT_EQ(environmentVariableName("p", "a-b c"), "P_A_B_C");
}

TEST(OptionReaderTest, FlagValues) {
  for (const char* yes : {"", "y", "YES", "True", "1", "on", "o_n", "T_rue"}) {
    EXPECT_EQ(std::get<bool>(parseOptionValue(OptionType::Flag, yes)), true) << yes;
  }
  for (const char* no : {"n", "No", "FALSE", "0", "off", "o_f_f"}) {
    EXPECT_EQ(std::get<bool>(parseOptionValue(OptionType::Flag, no)), false) << no;
  }
  for (const char* bad : {"2", "maybe", " on", "00"}) {
    EXPECT_THROW(parseOptionValue(OptionType::Flag, bad), ValueError) << bad;
  }
}

TEST(OptionReaderTest, IntegerValues) {
  EXPECT_EQ(std::get<std::int64_t>(parseOptionValue(OptionType::Integer, "9223372036854775807")),
            9223372036854775807LL);
  EXPECT_EQ(std::get<std::int64_t>(parseOptionValue(OptionType::Integer, "-1_2_3")), -123);
  for (const char* bad : {"", "+", "-", "_1", "+_1", "1a", " 1", "1 ", "0x10"}) {
    try {
      parseOptionValue(OptionType::Integer, bad);
      ADD_FAILURE() << bad;
    } catch (const ValueError& error) {
      EXPECT_EQ(std::string(error.what()), "invalid integer: " + std::string(bad));
    }
  }
}

}  // namespace
}  // namespace config
