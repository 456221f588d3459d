// The backend settings record: every mismatch of kind ends in the field's default.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>

#include "records/settings/settings_dto.h"

namespace {

using nlohmann::ordered_json;
using records::settings::SettingsDto;
using records::settings::toSettingsDto;
using records::settings::UrlUnfurlingMode;

// Text that is no JSON at all gives the same record as an empty object, so a caller gets defaults
// and no exception.
TEST(SettingsDto, NonObjectsAndEmptyObjectsGiveAllDefaults) {
  for (const char* text : {"{}", "null", "[1,2]", "not json", "\"text\""}) {
    const SettingsDto dto = toSettingsDto(std::string_view(text));
    EXPECT_EQ(dto.urlUnfurlingMode, UrlUnfurlingMode::Prompt) << text;
    EXPECT_EQ(dto.lastTokensUpdate, 0) << text;
    EXPECT_TRUE(dto.publicKey.empty()) << text;
    // Empty here means the key was absent. A key that holds null gives the text "null" instead, so
    // the two cases stay apart.
    EXPECT_FALSE(dto.nodeConfig.has_value()) << text;
  }
}

TEST(SettingsDto, UnfurlingModeOutsideOneToThreeIsOne) {
  // An integer from 1 to 3 is taken as it is. 0, 4 and -1 lie outside the range, 2.5 is not cut
  // down to 2, and the quoted "2" is text, so these end in Prompt.
  const struct {
    const char* value;
    UrlUnfurlingMode mode;
  } cases[] = {{"2", UrlUnfurlingMode::EnableAll}, {"3", UrlUnfurlingMode::DisableAll}, {"0", UrlUnfurlingMode::Prompt},
               {"4", UrlUnfurlingMode::Prompt},    {"-1", UrlUnfurlingMode::Prompt},   {"2.5", UrlUnfurlingMode::Prompt},
               {"\"2\"", UrlUnfurlingMode::Prompt}};
  for (const auto& c : cases) {
    // The value is pasted in without quotes, so the table decides its JSON kind: 2 arrives as a
    // number and "\"2\"" as a string.
    const std::string text = std::string(R"({"url-unfurling-mode":)") + c.value + "}";
    EXPECT_EQ(toSettingsDto(std::string_view(text)).urlUnfurlingMode, c.mode)
        << c.value;
  }
}

TEST(SettingsDto, MembersOfTheWrongKindKeepTheirDefaults) {
  const SettingsDto dto = toSettingsDto(std::string_view(R"({
    "public-key": 5, "name": "Ann", "currency": true, "test-networks-enabled?": "yes",
    "syncing-on-mobile-network?": true, "appearance": 2.0, "latest-derived-path": 7,
    "usernames": ["a", 3, "b"],
    "current-user-status": {"statusType": 7, "clock": 5, "text": "away"},
    "pinned-mailservers": {"nowhere": "x", "veltrix.prod": "node-1", "zephel.test": 9},
    "node-config": null, "gifs/recent-gifs": [1], "mnemonic": "secret words",
    "last-tokens-update": "2024-05-01T10:00:00Z"})"));
  EXPECT_EQ(dto.publicKey, "");
  EXPECT_EQ(dto.name, "Ann");
  EXPECT_EQ(dto.currency, "");
  EXPECT_FALSE(dto.testNetworksEnabled);
  EXPECT_TRUE(dto.syncingOnMobileNetwork);
  // The parser keeps 2.0 as a floating-point number, and an integer field does not take it even
  // though it is whole.
  EXPECT_EQ(dto.appearance, 0);
  EXPECT_EQ(dto.latestDerivedPath, 7);
  // The wrong entry becomes "" and is not dropped, so "b" keeps its index 2.
  EXPECT_EQ(dto.usernames, (std::vector<std::string>{"a", "", "b"}));
  // Only the status type falls back to 0. The clock and text beside it are still read, so one bad
  // value does not cost the nested record.
  EXPECT_EQ(dto.currentUserStatus.statusType, 0);
  EXPECT_EQ(dto.currentUserStatus.clock, 5);
  EXPECT_EQ(dto.currentUserStatus.text, "away");
  EXPECT_EQ(dto.pinnedMailservers.veltrixProd, "node-1");
  EXPECT_EQ(dto.pinnedMailservers.zephelTest, "");
  // These fields hold the value's JSON text, so null is the four characters "null" and the list is
  // "[1]". The favourites key is absent and stays without a value.
  EXPECT_EQ(dto.nodeConfig, std::optional<std::string>("null"));
  EXPECT_EQ(dto.recentGifs, std::optional<std::string>("[1]"));
  EXPECT_FALSE(dto.favoriteGifs.has_value());
  EXPECT_EQ(dto.mnemonic, "secret words");
  // The UTC time text becomes seconds since 1970: midnight of that day is 1714521600, and ten
  // hours add 36000.
  EXPECT_EQ(dto.lastTokensUpdate, 1714557600);
}

// An unsigned JSON integer beyond the 64-bit signed range is no 64-bit value: the
// field keeps its default instead of turning negative.
TEST(SettingsDto, IntegersBeyondTheSignedRangeKeepTheDefault) {
  // The first two rows sit on either side of the limit: 2^63-1 is kept, 2^63 gives 0. The third
  // would turn into -1 if it were simply cast to a signed type.
  const struct {
    const char* value;
    std::int64_t read;
  } cases[] = {{"9223372036854775807", 9223372036854775807}, {"9223372036854775808", 0},
               {"18446744073709551615", 0}, {"-9223372036854775808", INT64_MIN}};
  for (const auto& c : cases) {
    // The same number goes into two top-level fields and one nested field, so the range rule is
    // checked in both places.
    const std::string text = std::string(R"({"latest-derived-path":)") + c.value + R"(,"appearance":)" + c.value +
                             R"(,"current-user-status":{"clock":)" + c.value + "}}";
    const SettingsDto dto = toSettingsDto(std::string_view(text));
    EXPECT_EQ(dto.latestDerivedPath, c.read) << c.value;
    EXPECT_EQ(dto.appearance, c.read) << c.value;
    EXPECT_EQ(dto.currentUserStatus.clock, c.read) << c.value;
  }
}

TEST(SettingsDto, ChangeEntriesCarryTheirValueOfAnyKind) {
  // The value is kept as JSON text, so the string eur comes out with its quotes, five characters
  // in all.
  const auto entry = records::settings::toSettingsFieldDto(ordered_json::parse(R"({"name":"currency","value":"eur"})"));
  EXPECT_EQ(entry.name, "currency");
  EXPECT_EQ(entry.value, std::optional<std::string>("\"eur\""));
  const auto nameless = records::settings::toSettingsFieldDto(ordered_json::parse(R"({"value":null})"));
  EXPECT_EQ(nameless.name, "");
  EXPECT_EQ(nameless.value, std::optional<std::string>("null"));
}

TEST(SettingsDto, MoveAssignmentCarriesTheCachedValues) {
  SettingsDto source;
  source.publicKey = "0x04ab";
  source.notifSettingGroupChats = "TurnOff";
  source.volume = 30;
  SettingsDto target;
  target.notifSettingGroupChats = "SendAlerts";
  target.volume = 80;
  target.bio = "old";
  // The target starts with values unlike the source's, so anything left over would show. The
  // source never sets bio, and "old" must still give way to the empty text.
  SettingsDto::sink(target, std::move(source));
  EXPECT_EQ(target.publicKey, "0x04ab");
  EXPECT_EQ(target.notifSettingGroupChats, "TurnOff");
  EXPECT_EQ(target.volume, 30);
  EXPECT_EQ(target.bio, "");
}

}  // namespace

namespace {

// Outside text that is not well-formed UTF-8 loses only the bad characters: the rest
// of the record loads, and raw values come out as text that holds U+FFFD instead.
TEST(SettingsDto, IllFormedTextLoadsWithReplacementCharacters) {
  // These three bytes are U+FFFD in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  const SettingsDto dto = toSettingsDto(std::string_view(
      "{\"public-key\":\"0x04\\udc00\",\"name\":\"A\xff" "B\",\"display-name\":\"\\ud800\\u0041\","
      "\"node-config\":{\"k\":\"\\udfff\",\"\xC3\":1},\"key-uid\":\"0xabc\"}"));
  EXPECT_EQ(dto.publicKey, "0x04" + r);
  EXPECT_EQ(dto.name, "A" + r + "B");
  EXPECT_EQ(dto.displayName, r + "A");
  EXPECT_EQ(dto.keyUid, "0xabc");
  EXPECT_EQ(dto.nodeConfig, "{\"k\":\"" + r + "\",\"" + r + "\":1}");

  // A tree from elsewhere may hold ill-formed bytes; its raw values are still text.
  ordered_json node = {{"name", "Bob"}, {"gifs/recent-gifs", {{"title", "x\xff"}}}};
  // This overload gets a parsed tree, so no text parsing has replaced the bad byte. The library's
  // dump throws on such bytes by default, so the raw value has to be written with replacement.
  const SettingsDto fromTree = toSettingsDto(node);
  EXPECT_EQ(fromTree.name, "Bob");
  EXPECT_EQ(fromTree.recentGifs, "{\"title\":\"x" + r + "\"}");
  EXPECT_EQ(records::settings::toSettingsFieldDto({{"name", "n"}, {"value", "\xC3"}}).value, "\"" + r + "\"");
}

}  // namespace
