// The saved address record: read forgivingly from any JSON value (the backend's list,
// a task's result, a "messages.new" signal), its colour id held in upper case, and
// written back with exactly its eight keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "records/saved_addresses/saved_address_dto.h"
#include "records/signals/message_signals.h"
#include "tests/records/signals/decode_signal.h"

namespace {

using nlohmann::ordered_json;
using records::saved_addresses::SavedAddressDto;
using records::saved_addresses::savedAddressDtoToJson;
using records::saved_addresses::toSavedAddressDto;

std::string written(const SavedAddressDto& dto) { return savedAddressDtoToJson(dto).dump(); }

const std::string kEmpty =
    R"({"name":"","address":"","mixedcaseAddress":"","ens":"","colorId":"","isTest":false,"createdAt":0,"removed":false})";

TEST(SavedAddressDtoTest, AnythingButAnObjectAndAnObjectWithoutTheKeysReadAsTheEmptyEntry) {
  for (const char* text : {"[]", R"("0xabc")", "null", "12", "true", "{}", R"({"other":1,"Name":"x"})"}) {
    const auto dto = toSavedAddressDto(ordered_json::parse(text));
    ASSERT_NE(dto, nullptr) << text;
    EXPECT_EQ(written(*dto), kEmpty) << text;
  }
}

// A key whose value has another kind leaves its field at the empty value; the other
// keys are read as they are.
TEST(SavedAddressDtoTest, MistypedValuesLeaveTheirFieldsEmpty) {
  const auto dto = toSavedAddressDto(ordered_json::parse(
      R"({"name":5,"address":"0xAbC","mixedcaseAddress":null,"ens":["a"],"colorId":{},"isTest":"true",
          "createdAt":1.5,"removed":1})"));
  EXPECT_EQ(written(*dto),
            R"({"name":"","address":"0xAbC","mixedcaseAddress":"","ens":"","colorId":"","isTest":false,"createdAt":0,"removed":false})");
  const auto typed = toSavedAddressDto(ordered_json::parse(
      R"({"removed":true,"createdAt":-7,"isTest":true,"name":"Alice","ens":"alice.eth","mixedcaseAddress":"0xAbC","address":"0xabc","colorId":"#aabbcc"})"));
  EXPECT_EQ(written(*typed),
            R"({"name":"Alice","address":"0xabc","mixedcaseAddress":"0xAbC","ens":"alice.eth","colorId":"#AABBCC","isTest":true,"createdAt":-7,"removed":true})");
}

TEST(SavedAddressDtoTest, TheColourIdIsHeldInUpperCase) {
  const struct {
    const char* sent;
    const char* held;
  } cases[] = {
      {"sky", "SKY"}, {"MiXeD", "MIXED"}, {"PRIMARY", "PRIMARY"}, {"caf\u00e9", "CAF\u00c9"}, {"#4360df", "#4360DF"}, {"", ""},
  };
  for (const auto& c : cases) {
    ordered_json value{{"colorId", c.sent}};
    EXPECT_EQ(toSavedAddressDto(value)->colorId, c.held) << c.sent;
  }
}

// Written and read back it is the same entry, except that its colour id comes back in
// upper case.
TEST(SavedAddressDtoTest, WrittenAndReadBackIsTheSameEntry) {
  SavedAddressDto dto;
  dto.name = "Bob \"the\" <b>builder</b>";
  dto.address = "0x7e57a11ce0000000000000000000000000000001";
  dto.mixedcaseAddress = "0x7E57A11ce0000000000000000000000000000001";
  dto.ens = "bob.eth";
  dto.colorId = "army";
  dto.isTest = true;
  dto.createdAt = 1700000000;
  dto.removed = true;
  const auto back = toSavedAddressDto(savedAddressDtoToJson(dto));
  dto.colorId = "ARMY";
  EXPECT_EQ(written(*back), written(dto));
}

// The signal's entries follow the same rules.
TEST(SavedAddressDtoTest, AMessagesSignalReadsItsEntriesByTheSameRules) {
  const auto signal = decodeAs<signal_records::MessageSignal>(
      SignalType::MessagesNew, R"({"savedAddresses":[{"name":"Alice","address":"0xaa","colorId":"sky","removed":true},
                               "junk",{"name":7,"isTest":"yes"}]})");
  ASSERT_EQ(signal->savedAddresses.size(), 3u);
  EXPECT_EQ(signal->savedAddresses[0]->name, "Alice");
  EXPECT_EQ(signal->savedAddresses[0]->colorId, "SKY");
  EXPECT_TRUE(signal->savedAddresses[0]->removed);
  EXPECT_EQ(written(*signal->savedAddresses[1]), kEmpty);
  EXPECT_EQ(written(*signal->savedAddresses[2]), kEmpty);
}

}  // namespace
