// Contacts read leniently, and the name the program shows for one.
#include "records/contacts/contacts_dto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace records::contacts;
using Json = nlohmann::ordered_json;

// Json::parse throws on malformed text, so the leniency tested here begins only with the members
// of a parsed tree.
ContactsDto read(const std::string& text) { return toContactsDto(Json::parse(text)); }

TEST(ContactsDtoTest, ReadsARecordedContact) {
  const ContactsDto echo = read(R"({"id":"0x04e1","name":"","ensVerified":false,"displayName":"Echo","alias":"Calm Blue Owl",
      "lastUpdated":17,"localNickname":"","bio":"","images":{"thumbnail":{"localUrl":"file:///t"}},"added":true,"blocked":false,
      "hasAddedUs":true,"Removed":false,"trustStatus":1,"contactRequestState":1,"colorId":5,"compressedKey":"zQ3shX",
      "emojiHash":["😀", "🐢"]})");
  EXPECT_EQ(echo.displayName, "Echo");
  EXPECT_TRUE(echo.added && echo.hasAddedUs);
  EXPECT_EQ(echo.trustStatus, TrustStatus::Trusted);
  EXPECT_EQ(echo.contactRequestState, 1);
  EXPECT_EQ(echo.image.thumbnail, "file:///t");
  EXPECT_EQ(echo.image.large, "");
  // The hash is kept as compact JSON text and not as a list, so the space after the comma in the
  // input is gone.
  EXPECT_EQ(echo.emojiHash, R"(["😀","🐢"])");
  EXPECT_EQ(preferredDisplayName(echo), "Echo");
}

TEST(ContactsDtoTest, OutOfRangeAndOddMembersGiveDefaults) {
  // A request state of 7 or -1 falls back to 0, while 4 is kept. A trust status of 3 is one past
  // Untrustworthy and gives Unknown, as does the text "1", which is not read as a number. Each
  // member falls back alone: the second row loses its state but keeps its trust.
  const struct {
    const char* text;
    std::uint8_t state;
    TrustStatus trust;
  } cases[] = {{R"({"contactRequestState":7,"trustStatus":3})", 0, TrustStatus::Unknown},
               {R"({"contactRequestState":-1,"trustStatus":2})", 0, TrustStatus::Untrustworthy},
               {R"({"contactRequestState":4,"trustStatus":"1"})", 4, TrustStatus::Unknown}};
  for (const auto& c : cases) {
    const ContactsDto contact = read(c.text);
    EXPECT_EQ(contact.contactRequestState, c.state) << c.text;
    EXPECT_EQ(contact.trustStatus, c.trust) << c.text;
  }
  // A missing hash becomes the text of an empty array, so it is still valid JSON for whoever
  // parses it.
  for (const char* node : {"null", "[]"}) EXPECT_EQ(read(node).emojiHash, "[]") << node;
  EXPECT_EQ(read(R"({"emojiHash":"x"})").emojiHash, "[]");
  // Keys are matched by case: this one has a capital R, and the lower-case spelling is ignored.
  EXPECT_TRUE(read(R"({"Removed":true})").removed);
  EXPECT_FALSE(read(R"({"removed":true})").removed);
  EXPECT_EQ(read(R"({"lastUpdated":1.5,"colorId":"2"})").colorId, 0);
  EXPECT_EQ(read(R"({"images":null})").image.thumbnail, "");
}

TEST(ContactsDtoTest, AnUnverifiedEnsNameIsNoName) {
  // Reading itself clears the name when ensVerified is false, so later code finds no unverified
  // name to show.
  const ContactsDto unverified = read(R"({"name":"x.eth","ensVerified":false,"displayName":"Dee"})");
  EXPECT_EQ(unverified.name, "");
  EXPECT_EQ(preferredDisplayName(unverified), "Dee");
  const ContactsDto verified = read(R"({"name":"x.eth","ensVerified":true,"displayName":"Dee"})");
  EXPECT_EQ(verified.name, "x.eth");
  EXPECT_EQ(preferredDisplayName(verified), "x.eth");
  // A local nickname wins over a verified name, which in turn wins over displayName; an empty
  // contact gives empty text.
  EXPECT_EQ(preferredDisplayName(read(R"({"name":"x.eth","ensVerified":true,"localNickname":"N"})")), "N");
  EXPECT_EQ(preferredDisplayName(ContactsDto{}), "");
}

TEST(ContactImagesTest, FromObjectsAndArrays) {
  EXPECT_EQ(readContactImages(Json::parse(R"({"large":{"localUrl":"l"}})")).large, "l");
  // Of two entries with the same type the later one wins, so large is "b". Types are matched by
  // case, so "Thumbnail" fills nothing, and the bare 3 is skipped without an error.
  const Images images = toImagesFromArray(Json::parse(
      R"([{"type":"large","localUrl":"a"},{"type":"large","localUrl":"b"},{"type":"Thumbnail","localUrl":"c"},3])"));
  EXPECT_EQ(images.large, "b");
  EXPECT_EQ(images.thumbnail, "");
}

}  // namespace
