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

// The help's entries: each starts at a line with its switches; the lines after it up
// to the next entry belong to it.
struct HelpEntry {
  std::vector<std::string> lines;
  // The entry's words after the switches, joined by single blanks.
  std::string text() const {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string_view line = lines[i];
      if (i == 0) {
        const std::size_t afterSwitches = line.find(' ', line.find("--"));
        line = afterSwitches == std::string_view::npos ? std::string_view() : line.substr(afterSwitches);
      }
      const std::size_t start = line.find_first_not_of(' ');
      if (start == std::string_view::npos) continue;
      if (!joined.empty()) joined += ' ';
      joined += line.substr(start);
    }
    return joined;
  }
};

std::vector<HelpEntry> helpEntries(int width) {
  const std::string help = helpText(appOptionTable(), helpEnvironment(), "veltrix", false, width);
  const std::vector<std::string> lines = splitLines(help, "\r\n");
  std::vector<HelpEntry> entries;
  for (std::size_t i = 5; i < lines.size(); ++i) {
    const bool starts = lines[i].starts_with(" -") || lines[i].starts_with("     --");
    if (starts) entries.emplace_back();
    if (entries.empty()) {
      ADD_FAILURE() << "a line before the first entry: " << lines[i];
      continue;
    }
    entries.back().lines.push_back(lines[i]);
  }
  return entries;
}

// A line fits the console, unless it is one word longer than the console is wide.
bool fits(const std::string& line, int width) {
  if (line.size() < static_cast<std::size_t>(width)) return true;
  const std::size_t start = line.find_first_not_of(' ');
  return start != std::string::npos && line.find(' ', start) == std::string::npos;
}

// Every option and --help in table order, each with its whole help text.
void expectEveryEntry(const std::vector<HelpEntry>& entries, int width) {
  const auto table = appOptionTable();
  ASSERT_EQ(entries.size(), table.size() + 1) << "width " << width;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_NE(entries[i].lines.front().find("--" + std::string(table[i].name)), std::string::npos)
        << entries[i].lines.front();
    EXPECT_TRUE(entries[i].text().starts_with(table[i].help)) << "width " << width << ": " << entries[i].text();
  }
  EXPECT_EQ(entries.back().text(), "Show this help message and exit.");
}

TEST(OptionHelpTest, WithoutAConsoleEachEntryIsOneLine) {
  const std::vector<HelpEntry> entries = helpEntries(0);
  expectEveryEntry(entries, 0);
  std::size_t longest = 0;
  for (const HelpEntry& entry : entries) {
    longest = std::max(longest, entry.lines.front().size());
    if (entry.lines.front().find("--LOG_LEVEL") != std::string::npos) {
      ASSERT_EQ(entry.lines.size(), 2u) << "the entry and its description";
      EXPECT_TRUE(entry.lines[1].ends_with(R"("INFO" in production build, otherwise "DEBUG")")) << entry.lines[1];
    } else {
      EXPECT_EQ(entry.lines.size(), 1u) << entry.lines.front();
    }
  }
  EXPECT_GT(longest, 120u) << "no entry was long enough to have been wrapped";
}

TEST(OptionHelpTest, AWideConsoleWrapsTheTextsInOneColumnAtItsEdge) {
  constexpr int kWidth = 140;
  const std::vector<HelpEntry> entries = helpEntries(kWidth);
  expectEveryEntry(entries, kWidth);
  const std::size_t column = entries.front().lines.front().find(appOptionTable().front().help);
  ASSERT_NE(column, std::string::npos);
  bool wrapped = false;
  for (const HelpEntry& entry : entries) {
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
      EXPECT_TRUE(fits(entry.lines[i], kWidth)) << entry.lines[i];
      if (i > 0) {
        wrapped = true;
        EXPECT_EQ(entry.lines[i].find_first_not_of(' '), column) << entry.lines[i];
      }
    }
  }
  EXPECT_TRUE(wrapped);
}

TEST(OptionHelpTest, OnANarrowConsoleEachTextStartsOnTheNextLine) {
  for (int width : {40, 80, 100}) {
    const std::vector<HelpEntry> entries = helpEntries(width);
    expectEveryEntry(entries, width);
    for (const HelpEntry& entry : entries) {
      ASSERT_GE(entry.lines.size(), 2u) << entry.lines.front();
      // The switches alone on the first line.
      EXPECT_EQ(entry.lines.front().find(' ', entry.lines.front().find("--")), std::string::npos)
          << entry.lines.front();
      for (std::size_t i = 1; i < entry.lines.size(); ++i) {
        EXPECT_TRUE(fits(entry.lines[i], width)) << width << ": " << entry.lines[i];
        EXPECT_EQ(entry.lines[i].find_first_not_of(' '), entry.lines[1].find_first_not_of(' ')) << entry.lines[i];
      }
    }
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
