// The members list's live readers: a community as the community service holds it, and
// the chat service's "chatMemberUpdated" record.
#include <gtest/gtest.h>

#include "modules/chat_section/users/users_services.h"
#include "records/chat/chat_event_args.h"
#include "tests/services/community/community_fixture.h"

namespace {

using users::LiveUsersServices;

class UsersLiveServices : public CommunityServiceTest {
 protected:
  // This initializer runs while the fixture is constructed, after its base class part and before
  // SetUp.
  LiveUsersServices live{contactsService, chatService, service};
};

TEST_F(UsersLiveServices, ACommunityGivesItsMembersInOrderAndItsChannels) {
  // 0xm2 is written before 0xm1, so a reader that sorted the members by id would fail the order
  // checks below.
  storeCommunity(R"({"id":"0xa","name":"A","members":{"0xm2":{"roles":[1]},"0xm1":{}},
                     "chats":{"c1":{"id":"c1"},"c2":{"id":"c2","tokenGated":true,"missingEncryptionKey":true,
                              "members":{"0xm1":{}}}}})");
  const users::CommunityMembersFacts facts = live.getCommunityById("0xa");
  EXPECT_EQ(facts.id, "0xa");
  // Stops the test here on a wrong size, as the next lines index the list.
  ASSERT_EQ(facts.members.size(), 2u);
  EXPECT_EQ(facts.members[0].id, "0xm2");
  EXPECT_EQ(facts.members[1].id, "0xm1");
  ASSERT_EQ(facts.chats.size(), 2u);
  // Matches a channel by the end of its id, so the checks hold whether or not something is put
  // before "c1". No match gives empty facts.
  const auto channel = [&](const std::string& suffix) {
    for (const auto& chat : facts.chats)
      if (chat.id.size() >= suffix.size() && chat.id.compare(chat.id.size() - suffix.size(), suffix.size(), suffix) == 0)
        return chat;
    return users::ChannelMembersFacts{};
  };
  const auto open = channel("c1");
  const auto gated = channel("c2");
  EXPECT_FALSE(open.tokenGated);
  // c1 lists no members of its own and so gets both of the community's, while c2 carries its own
  // list.
  EXPECT_EQ(open.members.size(), 2u);  // the community's list
  EXPECT_TRUE(gated.tokenGated);
  EXPECT_TRUE(gated.missingEncryptionKey);

  // An unknown id, and no community service: no community.
  EXPECT_TRUE(live.getCommunityById("0xnone").id.empty());
  // The same id that was found above now gives empty facts, so the null service makes the
  // difference.
  EXPECT_TRUE(LiveUsersServices(nullptr, nullptr, nullptr).getCommunityById("0xa").id.empty());
}

TEST_F(UsersLiveServices, AChatMemberUpdateIsReadAndAnotherRecordIsNot) {
  records::chat::ChatMemberUpdatedArgs args;
  args.chatId = "0xg";
  args.memberId = "0xm";
  args.role = records::communities::MemberRole::Admin;
  args.joined = true;
  const auto facts = live.chatMemberUpdated(args);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->chatId, "0xg");
  EXPECT_EQ(facts->memberId, "0xm");
  EXPECT_EQ(facts->role, records::communities::MemberRole::Admin);
  EXPECT_TRUE(facts->joined);
  // The reader takes the base record type and tells by the record's real type whether it applies;
  // a rename gives no value.
  EXPECT_FALSE(live.chatMemberUpdated(records::chat::ChatRenamedArgs{}));
}

}  // namespace
