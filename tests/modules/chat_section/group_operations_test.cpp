// The group chat operations of a section through the fake backend: key lists read as
// the view hands them, the community id each operation passes, and a created group
// becoming the active chat.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "services/chat/pub_key_list.h"
#include "modules/chat_section/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "tests/modules/chat_section/chat_section_fixture.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "records/messages/chat_dto.h"

namespace {

using Json = nlohmann::ordered_json;

// One row of the table: `text` is the raw JSON handed to the parser, and `keys` is the exact list
// expected back, blanks included.
struct KeyListCase {
  const char* text;
  std::vector<std::string> keys;
};

class PubKeyList : public ::testing::TestWithParam<KeyListCase> {};

TEST_P(PubKeyList, ReadsStringsAndBlanksTheRest) { EXPECT_EQ(chat::parsePubKeyList(GetParam().text), GetParam().keys); }

// An array gives one entry per element, so positions survive: `["0xa",7,"0xb"]` becomes "0xa", "",
// "0xb", and a null or a nested array also leaves a blank. Valid JSON that is not an array, such
// as an object or a bare string, gives an empty list instead of an error.
INSTANTIATE_TEST_SUITE_P(Cases, PubKeyList,
                         ::testing::Values(KeyListCase{R"(["0xa",7,"0xb"])", {"0xa", "", "0xb"}},
                                           KeyListCase{R"({"0xa":1})", {}}, KeyListCase{"[]", {}},
                                           KeyListCase{R"([null,["0xa"],"0xc"])", {"", "", "0xc"}},
                                           KeyListCase{R"("0xa")", {}}));

TEST(PubKeyListText, TextThatIsNotJsonOrNestsTooDeeplyIsRefused) {
  EXPECT_THROW(chat::parsePubKeyList("[\"0xa\""), ValueError);
  EXPECT_THROW(chat::parsePubKeyList(""), ValueError);
  // The brackets balance, 100000 opening and 100000 closing, so it is the depth that gets this
  // text refused and not its syntax.
  EXPECT_THROW(chat::parsePubKeyList(std::string(100000, '[') + std::string(100000, ']')), ValueError);
}

using GroupOperations = chat_section_test::FakeBackendTest;

TEST_F(GroupOperations, TheSectionsCommunityIdOrTheOneQmlGives) {
  // The error replies do not get in the way of the checks: a request is recorded with its
  // parameters even when its answer is a failure.
  fake_backend::script("chat_addMembers", R"({"error":"no"})");
  fake_backend::script("chat_removeMember", R"({"error":"no"})");
  fake_backend::script("chat_renameChat", "null");
  fake_backend::script("chat_makeAdmin", "{}");
  // Both sections share one chat service and one emitter, so they differ only in their id and the
  // community flag.
  chat_section::Module personal(events, "0xme", false, {chat, nullptr, nullptr, nullptr});
  chat_section::Module community(events, "0xcommunity", true, {chat, nullptr, nullptr, nullptr});

  // A personal section sends an empty community id, not its own "0xme".
  personal.view()->addGroupMembers("g", R"(["0xa"])");
  EXPECT_EQ(params("chat_addMembers").dump(), R"(["","g",["0xa"]])");
  // An object is valid JSON but no list, so the request still goes out, with an empty member
  // array.
  community.view()->addGroupMembers("g", R"({"not":"a list"})");
  EXPECT_EQ(params("chat_addMembers").dump(), R"(["0xcommunity","g",[]])");
  community.view()->renameGroupChat("g", "Crew");
  EXPECT_EQ(params("chat_renameChat").dump(), R"(["0xcommunity","g","Crew"])");
  // Here the id comes from the caller and is passed as given: the empty string stays empty and is
  // not replaced by "0xcommunity".
  community.view()->removeMemberFromGroupChat("", "g", "0xa");
  EXPECT_EQ(params("chat_removeMember").dump(), R"(["","g","0xa"])");
  community.view()->makeAdmin("0xqml", "g", "0xa");
  EXPECT_EQ(params("chat_makeAdmin").dump(), R"(["0xqml","g","0xa"])");
  // Members are removed with one request per key: two here plus the single removal above make the
  // three counted below.
  community.view()->removeMembersFromGroupChat("", "g", R"(["0xa","0xb"])");
  EXPECT_EQ(fake_backend::requests("chat_removeMember").size(), 3u);

  // A key list that is not JSON sends nothing.
  personal.view()->addGroupMembers("g", "[oops");
  personal.view()->createGroupChat("", "Pals", "[oops");
  // The two requests are the earlier ones with "0xa" and with the empty list; the unreadable list
  // added none.
  EXPECT_EQ(fake_backend::requests("chat_addMembers").size(), 2u);
  EXPECT_TRUE(fake_backend::requests("chat_createGroupChat").empty());
}

TEST_F(GroupOperations, ACreatedGroupBecomesTheActiveChat) {
  global::getUserProfile()->setFixedData("me", "0xuid", "0xme", false, false);
  chat_section::Module personal(events, "0xme", false, {chat, nullptr, nullptr, nullptr});
  // The section has to be loaded and shown before the group is created, since a chat is listed
  // only once the section is built and opened at once only while it is shown.
  personal.load(true);
  personal.onActiveSectionChange("0xme");
  // "0xme" in the member list matches the profile set above, which the first membership check
  // relies on.
  fake_backend::script("chat_createGroupChat",
                       R"({"chat":{"id":"new","name":"Pals","chatType":3,"active":true,"members":[{"id":"0xme"}]}})");
  personal.view()->createGroupChat("", "Pals", R"(["0xa"])");
  const auto item = personal.view()->chatsModel().getItemById("new");
  // Stops the test here if the row is missing, because the next line dereferences it.
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->active());
  EXPECT_EQ(personal.view()->activeItem().getName(), "Pals");
  EXPECT_EQ(personal.view()->chatsModel().getCount(), 1);
  // The open group lists the user: the user is a member; opened again after leaving its
  // member list, the user is not.
  EXPECT_TRUE(personal.view()->getAmIMember());
  chat->updateOrAddChat(records::messages::toChatDto(
      Json::parse(R"({"id":"new","name":"Pals","chatType":3,"active":true,"members":[{"id":"0xa"}]})")));
  // The chat is already the active one; setting the same id again makes the view take up the
  // member list just stored in the service.
  personal.setActiveItem("new");
  EXPECT_FALSE(personal.view()->getAmIMember());
  // A reply without its chat changes nothing.
  fake_backend::script("chat_createGroupChat", "{}");
  // "[]" is a readable list, so unlike "[oops" it does not stop the call at parsing; it is the
  // reply that lacks a chat.
  personal.view()->createGroupChat("", "Other", "[]");
  EXPECT_EQ(personal.view()->chatsModel().getCount(), 1);
  EXPECT_EQ(personal.view()->activeItem().getId(), "new");
}

}  // namespace
