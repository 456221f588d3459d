// Chats, members and the records around them read leniently.
#include "records/messages/chat_dto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace records::messages;
using Json = nlohmann::ordered_json;

// Parses into ordered_json, which keeps members in text order, so the cases below that swap two
// members really do present them to toChatDto in different orders.
ChatDto read(const std::string& text) { return toChatDto(Json::parse(text)); }

// A node that is no object reads like an empty one: the four posting and viewing rights default to
// true, the type to Unknown, and the rest checked here to empty.
TEST(ChatDtoTest, DefaultsOfAnEmptyOrOddNode) {
  for (const char* node : {"{}", "null", "[1]"}) {
    const ChatDto chat = read(node);
    EXPECT_TRUE(chat.id.empty()) << node;
    EXPECT_EQ(chat.chatType, ChatType::Unknown) << node;
    EXPECT_TRUE(chat.canPost && chat.canView && chat.canPostReactions && chat.viewersCanPostReactions) << node;
    EXPECT_TRUE(chat.members.empty()) << node;
  }
  // A member that is present with the wrong kind does not get the default of a missing one: a null
  // canPost gives false, while the absent canView stays true. The timestamp 12.0 is a float and
  // reads as 0, and chatType 9 falls back to Unknown.
  const ChatDto odd = read(R"({"canPost":null,"timestamp":12.0,"chatType":9,"active":"yes"})");
  EXPECT_FALSE(odd.canPost);
  EXPECT_TRUE(odd.canView);
  EXPECT_EQ(odd.timestamp, 0);
  EXPECT_EQ(odd.chatType, ChatType::Unknown);
  EXPECT_FALSE(odd.active);
  EXPECT_EQ(read(R"({"chatType":5})").chatType, static_cast<ChatType>(5));
}

// Some fields depend on two members, and the result must not depend on which comes first. A
// non-empty categoryId beats categoryID; an empty one gives way to it. The image becomes the icon
// for chatType 3 but not for 1. The community id is put before the chat id once: "K" and "abc"
// give "Kabc", and "Kabc" stays as it is.
TEST(ChatDtoTest, RulesAcrossMembers) {
  EXPECT_EQ(read(R"({"categoryId":"a","categoryID":"b"})").categoryId, "a");
  EXPECT_EQ(read(R"({"categoryID":"b","categoryId":"a"})").categoryId, "a");
  EXPECT_EQ(read(R"({"categoryId":"","categoryID":"b"})").categoryId, "b");
  EXPECT_EQ(read(R"({"chatType":3,"image":"i"})").icon, "i");
  EXPECT_EQ(read(R"({"image":"i","chatType":1})").icon, "");
  EXPECT_EQ(read(R"({"communityId":"K","id":"abc"})").id, "Kabc");
  EXPECT_EQ(read(R"({"id":"Kabc","communityId":"K"})").id, "Kabc");
  EXPECT_EQ(read(R"({"permissions":{"access":2,"ens_only":true}})").permissions.access, 2);
  const ChatDto withLast = read(R"({"lastMessage":{"id":"m","text":"t","contentType":1}})");
  EXPECT_EQ(withLast.lastMessage.text, "t");
  EXPECT_EQ(withLast.lastMessage.contentType, ContentType::Message);
}

// Members come in two shapes. In a list each element names its id, and the boolean admin true
// makes an Owner; in an object the key is the id and role is a number.
TEST(ChatDtoTest, MembersOfGroupsAndOfObjects) {
  const ChatDto group = read(R"({"chatType":3,"members":[{"id":"a","admin":true},{"id":"b","admin":false},
      {"id":"c"},{"id":"d","admin":"yes"},7,null]})");
  ASSERT_EQ(group.members.size(), 4u);  // the elements that are not objects are skipped
  EXPECT_EQ(group.members[0].role, MemberRole::Owner);
  EXPECT_TRUE(group.members[0].joined);
  EXPECT_EQ(group.members[1].role, MemberRole::None);
  // Without "admin" the member is no admin, and the chat still reads.
  EXPECT_EQ(group.members[2].id, "c");
  // Neither a missing admin nor the string "yes" counts as true, so both members end with no role.
  EXPECT_EQ(group.members[2].role, MemberRole::None);
  EXPECT_EQ(group.members[3].role, MemberRole::None);

  // Role 4 maps to Admin, while the unlisted 9 and a missing role both give None. Members keep the
  // order of their keys.
  const ChatDto channel = read(R"({"members":{"k1":{"joined":true,"role":4},"k2":{"role":9},"k3":{}}})");
  ASSERT_EQ(channel.members.size(), 3u);
  EXPECT_EQ(channel.members[0].id, "k1");
  EXPECT_TRUE(channel.members[0].joined);
  EXPECT_EQ(channel.members[0].role, MemberRole::Admin);
  EXPECT_EQ(channel.members[1].role, MemberRole::None);
  EXPECT_FALSE(channel.members[2].joined);
  EXPECT_TRUE(read(R"({"members":"x"})").members.empty());

  // A member listed twice is written once, as first listed, so the text reads back.
  const ChatDto twice = read(R"({"chatType":3,"members":[{"id":"0x04","admin":true},{"id":"0x04"}]})");
  // The first entry for 0x04 is an admin and the second is not, so reading back a single Owner
  // shows that the first one was kept.
  const std::string written = records::toJson(twice);
  const auto back = records::fromJson<ChatDto>(written, records::Mode::Lenient);
  ASSERT_EQ(back.members.size(), 1u) << written;
  EXPECT_EQ(back.members[0].role, MemberRole::Owner);
}

// A community member's role is chosen from a list of numbers: [5,1] gives Owner, and in ["1",4]
// the string is passed over and 4 gives Admin. An empty list or a bare 7 gives None.
TEST(ChatDtoTest, CommunityMembersAndChannels) {
  const struct {
    const char* roles;
    MemberRole role;
  } cases[] = {{"[3,2]", MemberRole::ManageUsers}, {"[5,1]", MemberRole::Owner}, {"[]", MemberRole::None},
               {"[\"1\",4]", MemberRole::Admin}, {"7", MemberRole::None}};
  for (const auto& c : cases)
    EXPECT_EQ(toCommunityMember("k", Json::parse(std::string(R"({"roles":)") + c.roles + "}")).role, c.role) << c.roles;
  // The emoji hash is kept as compact JSON text, so the space in the input list disappears, and a
  // missing one becomes "[]". The member counts as joined although the node does not say so.
  const ChatMember member = toCommunityMember("k", Json::parse(R"({"emojiHash":["a", "b"],"alias":"Al","colorId":3})"));
  EXPECT_EQ(member.emojiHash, R"(["a","b"])");
  EXPECT_TRUE(member.joined);
  EXPECT_EQ(toCommunityMember("k", Json::object()).emojiHash, "[]");

  const std::vector<ChatMember> community{member};
  // A channel that is not token gated takes the community's members and ignores its own list, so
  // "x" is absent and "k" is present.
  const ChatDto open = toCommunityChatDto(Json::parse(R"({"id":"c1","members":{"x":{}}})"), "K", community);
  EXPECT_EQ(open.id, "Kc1");
  EXPECT_EQ(open.chatType, ChatType::CommunityChat);
  ASSERT_EQ(open.members.size(), 1u);
  EXPECT_EQ(open.members[0].id, "k");
  EXPECT_EQ(toCommunityChatDto(Json::parse(R"({"id":"Kc1"})"), "K", {}).id, "Kc1");
  // With tokenGated true the channel's own list is used instead, and the community's "k" is left
  // out.
  const ChatDto gated = toCommunityChatDto(Json::parse(R"({"id":"c1","tokenGated":true,"members":{"x":{}}})"), "K", community);
  ASSERT_EQ(gated.members.size(), 1u);
  EXPECT_EQ(gated.members[0].id, "x");

  // The target keeps its own id and canPost, while its empty member list is filled from the gated
  // channel.
  ChatDto target = read(R"({"id":"t","canPost":false,"position":1})");
  copyCommunityChannelFields(target, gated);
  EXPECT_EQ(target.id, "t");
  EXPECT_FALSE(target.canPost);
  EXPECT_EQ(target.members.size(), 1u);
  EXPECT_EQ(toMemberContactInfos(community)[0].alias, "Al");
}

TEST(ChatRecordsTest, CategoriesImagesAndClearedHistories) {
  // category_id goes before id, but only when it is a string: the number 1 is passed over and "b"
  // is taken.
  EXPECT_EQ(toCategory(Json::parse(R"({"category_id":"a","id":"b"})")).id, "a");
  EXPECT_EQ(toCategory(Json::parse(R"({"category_id":1,"id":"b","position":2})")).id, "b");
  // An image is read from an object with a string uri. The bare string "t" and the numeric uri 3
  // both leave an empty text instead of failing.
  const CommunityImages images = toCommunityImages(Json::parse(R"({"large":{"uri":"l"},"thumbnail":"t","banner":{"uri":3}})"));
  EXPECT_EQ(images.large, "l");
  EXPECT_EQ(images.thumbnail, "");
  EXPECT_EQ(images.banner, "");
  EXPECT_EQ(toPermission(Json::parse("[]")).access, 0);
  EXPECT_EQ(toClearedHistoryDto(Json::parse(R"({"chatId":"c","clearedAt":4})")).clearedAt, 4);
}

}  // namespace
