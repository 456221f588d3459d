// The section controller's event handlers on a real event bus over the fake backend:
// the services' events are emitted directly and the section's rows, view and the
// process-wide notifications are read back.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/messages_model.h"
#include "qml_bridge/token_criteria_model.h"
#include "qml_bridge/token_permission_chat_list_model.h"
#include "qml_bridge/token_permissions_model.h"
#include "qml_bridge/user_model.h"
#include "records/chat/chat_event_args.h"
#include "records/communities/community_event_args.h"
#include "records/contacts/contact_event_args.h"
#include "records/messages/message_event_args.h"
#include "records/signals/payload_dtos.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/modules/chat_section/chat_section_fixture.h"
#include "tests/qml_bridge/notification_log.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_events.h"
#include "records/contacts/contact_events.h"
#include "records/messages/message_events.h"
#include "services/mailservers/mailservers_events.h"

namespace {

using chat_section::ChatsModel;
using chat_section::Module;
using records::messages::ChatDto;
using records::messages::ChatType;
using records::messages::MessageDto;

const std::string kMe = "0xme";
const std::string kAlice = "0xalice";

// Someone who added the user and waits for an answer: a contact request's contact.
records::contacts::ContactsDto requestingContact(const std::string& id, const std::string& name) {
  records::contacts::ContactsDto dto;
  dto.id = id;
  dto.displayName = name;
  dto.hasAddedUs = true;
  dto.contactRequestState = 3;
  return dto;
}

// A community whose channel "general" lies in the category "cat", named Info.
constexpr const char* kCommunity =
    R"({"id":"0xc","name":"C","joined":true,"isMember":true,
        "categories":{"x":{"id":"cat","name":"Info","position":0}},
        "chats":{"general":{"id":"general","name":"general","categoryID":"cat"}}})";
// The same community with the channels "0xcone" and "0xctwo", without categories.
constexpr const char* kChannelsCommunity =
    R"({"id":"0xc","name":"C","joined":true,"isMember":true,
        "chats":{"one":{"id":"one","name":"one","position":0},"two":{"id":"two","name":"two","position":1}}})";

class SectionEvents : public chat_section_test::FakeBackendTest {
 protected:
  void SetUp() override {
    FakeBackendTest::SetUp();
    global::getUserProfile()->setFixedData("me", "0xuid", QString::fromStdString(kMe), false, false);
    records::contacts::ContactsDto alice;
    alice.id = kAlice;
    alice.displayName = "Alice";
    contacts->updateContact(alice);
  }

  void storeCommunity(const char* record = kCommunity) {
    fake_backend::scriptOnce("zephelext_fetchCommunity", record);
    bool stored = false;
    events->once(records::communities::kCommunityDataImported, [&](const Args&) { stored = true; });
    community->requestCommunityInfo("0xc", false, true, std::chrono::milliseconds(0));
    ASSERT_TRUE(runEventsUntil([&] { return stored; }));
  }

  // A chat stored in the chat service and listed by both sections' builds.
  ChatDto addChat(ChatDto chat) {
    chat.active = true;
    this->chat->updateOrAddChat(chat);
    return chat;
  }

  static MessageDto message(const std::string& from, const std::string& literal = {},
                            ContentType type = ContentType::Message) {
    MessageDto m;
    m.id = "m1";
    m.from = from;
    m.text = "hi";
    m.contentType = type;
    // The backend's parsed form of the text: the paragraph "hi", or one mention.
    records::messages::ParsedText paragraph;
    paragraph.type = "paragraph";
    records::messages::ParsedText child;
    child.type = literal.empty() ? "" : "mention";
    child.literal = literal.empty() ? m.text : literal;
    paragraph.children.push_back(child);
    m.parsedText.push_back(paragraph);
    return m;
  }

  void received(const std::string& sectionId, const ChatDto& chat, const MessageDto& m) {
    records::messages::MessagesArgs args;
    args.sectionId = sectionId;
    args.chatId = chat.id;
    args.chatType = chat.chatType;
    args.lastMessageTimestamp = 77;
    args.messages.push_back(m);
    events->emitEvent(records::messages::kNewMessageReceived, args);
  }

  // The personal section, built over the services, with every section badge it tells.
  struct BadgedSection {
    explicit BadgedSection(SectionEvents& test)
        : module(test.events, QString::fromStdString(kMe), false, test.services) {
      module.setSectionBadgeListener(
          [this](const QString& id, bool unread, std::int64_t count) { badges.emplace_back(id, unread, count); });
      module.load(true);
    }
    Module module;
    std::vector<std::tuple<QString, bool, std::int64_t>> badges;
  };

  chat_section_test::SectionServices built{events, pool, chat};
  std::shared_ptr<contacts::Service> contacts = built.contacts;
  std::shared_ptr<message::Service> messages = built.messages;
  std::shared_ptr<community::Service> community = built.community;
  chat_section::Services services = built.services;
};

ChatDto chatOfType(const std::string& id, const std::string& name, ChatType type) {
  ChatDto chat;
  chat.id = id;
  chat.name = name;
  chat.chatType = type;
  return chat;
}
ChatDto group(const std::string& id, const std::string& name) {
  return chatOfType(id, name, ChatType::PrivateGroupChat);
}
ChatDto oneToOne(const std::string& id, const std::string& name) { return chatOfType(id, name, ChatType::OneToOne); }

TEST_F(SectionEvents, NewMessageNotificationTitlesAndTypes) {
  storeCommunity();
  const ChatDto team = addChat(group("team", "Team"));
  ChatDto general = chat_section_test::channelDto("0xcgeneral", "0xc", 0, "cat");
  general.name = "general";
  general = addChat(general);
  ChatDto plain = chat_section_test::channelDto("0xcplain", "0xc", 1);
  plain.name = "plain";
  plain = addChat(plain);
  Module personal(events, QString::fromStdString(kMe), false, services);
  Module section(events, "0xc", true, services);
  personal.load(true);
  section.load(true);
  QSignalSpy shown(global::getGlobalEvents(), &global::GlobalEvents::showMessageNotification);

  struct Case {
    const char* label;
    std::string sectionId;
    ChatDto chat;
    MessageDto message;
    const char* title;  // nullptr: no notification
    qlonglong type;
  };
  const std::vector<Case> cases = {
      {"group", kMe, team, message(kAlice), "Alice (Team)", 8},
      {"channel in a category", "0xc", general, message(kAlice), "Alice (#general, Info)", 8},
      {"channel without category", "0xc", plain, message(kAlice), "Alice (#plain)", 8},
      {"personal and everyone mention", kMe, team, message(kAlice, "@0x00001 and " + kMe), "Alice (Team)", 9},
      {"everyone mention", kMe, team, message(kAlice, "@0x00001"), "Alice (Team)", 10},
      {"silent pin", kMe, team, message(kAlice, {}, ContentType::SystemMessagePinnedMessage), nullptr, 0},
      {"pin mentioning everyone", kMe, team, message(kAlice, "@0x00001", ContentType::SystemMessagePinnedMessage),
       "Alice (Team)", 10},
      {"own message", kMe, team, message(kMe), nullptr, 0},
      {"arrived seen (history read elsewhere)", kMe, team,
       [&] {
         MessageDto seen = message(kAlice);
         seen.seen = true;
         return seen;
       }(),
       nullptr, 0},
      {"another section", "0xother", team, message(kAlice), nullptr, 0},
  };
  for (const Case& c : cases) {
    shown.clear();
    received(c.sectionId, c.chat, c.message);
    if (!c.title) {
      EXPECT_EQ(shown.count(), 0) << c.label;
      continue;
    }
    ASSERT_EQ(shown.count(), 1) << c.label;
    EXPECT_EQ(shown[0][0].toString(), c.title) << c.label;
    EXPECT_EQ(shown[0][8].toLongLong(), c.type) << c.label;
  }
  // The message is the chat's last message, and the category row is marked unread.
  EXPECT_EQ(personal.view()->chatsModel().getItemById("team")->lastMessageTimestamp, 77);
  EXPECT_EQ(personal.view()->chatsModel().getItemById("team")->lastMessageText, "hi");
}

TEST_F(SectionEvents, EachNewContactRequestIsToldOnceAndOnlyByThePersonalSection) {
  const auto request = [&](const std::string& id, const std::string& name, bool blocked = false) {
    records::contacts::ContactsDto dto;
    dto.id = id;
    dto.displayName = name;
    dto.hasAddedUs = true;
    dto.contactRequestState = 3;
    dto.blocked = blocked;
    contacts->updateContact(dto);
    records::contacts::ContactArgs args;
    args.contactId = id;
    events->emitEvent(records::contacts::kContactUpdated, args);
  };
  // A request that waits already when the section is built is listed, not told.
  request("0xbob", "Bob");
  storeCommunity();
  Module personal(events, QString::fromStdString(kMe), false, services);
  Module section(events, "0xc", true, services);
  personal.load(true);
  section.load(true);
  ASSERT_EQ(personal.view()->contactRequestsModel().getCount(), 1);
  QSignalSpy told(global::getGlobalEvents(), &global::GlobalEvents::showNewContactRequestNotification);

  struct Case {
    const char* label;
    std::string id;
    std::string name;
    bool blocked;
    const char* message;  // nullptr: nothing told
  };
  const std::vector<Case> cases = {
      {"new request", "0xnova", "Nova", false, "Nova added you as contact"},
      {"the same request again", "0xnova", "Nova", false, nullptr},
      {"the one waiting at the build", "0xbob", "Bob", false, nullptr},
      {"blocked", "0xorion", "Orion", true, nullptr},
      {"another new one", "0xvega", "Vega", false, "Vega added you as contact"},
  };
  for (const Case& c : cases) {
    told.clear();
    request(c.id, c.name, c.blocked);
    if (!c.message) {
      EXPECT_EQ(told.count(), 0) << c.label;
      continue;
    }
    ASSERT_EQ(told.count(), 1) << c.label;
    EXPECT_EQ(told[0][0].toString(), "New Contact Request") << c.label;
    EXPECT_EQ(told[0][1].toString(), c.message) << c.label;
    EXPECT_EQ(told[0][2].toString(), QString::fromStdString(kMe)) << c.label;
  }
  EXPECT_EQ(personal.view()->contactRequestsModel().getCount(), 3);
  EXPECT_EQ(section.view()->contactRequestsModel().getCount(), 0);

  // A change of one contact is about that contact: a request stored without its own
  // event is neither listed nor told by it.
  records::contacts::ContactsDto quiet;
  quiet.id = "0xlyra";
  quiet.displayName = "Lyra";
  quiet.hasAddedUs = true;
  quiet.contactRequestState = 3;
  contacts->updateContact(quiet);
  told.clear();
  records::contacts::ContactArgs nova;
  nova.contactId = "0xnova";
  events->emitEvent(records::contacts::kContactUpdated, nova);
  EXPECT_EQ(told.count(), 0);
  EXPECT_EQ(personal.view()->contactRequestsModel().getCount(), 3);

  // A dismissed request leaves the list, and a later change of that contact neither
  // lists nor tells it again.
  records::contacts::ContactsDto dismissed = contacts->getContactDetails("0xnova").dto;
  dismissed.contactRequestState = records::contacts::kContactRequestDismissed;
  contacts->updateContact(dismissed);
  events->emitEvent(records::contacts::kContactUpdated, nova);
  EXPECT_FALSE(personal.view()->contactRequestsModel().hasUser("0xnova"));
  dismissed.displayName = "Nova Prime";
  contacts->updateContact(dismissed);
  events->emitEvent(records::contacts::kContactUpdated, nova);
  EXPECT_FALSE(personal.view()->contactRequestsModel().hasUser("0xnova"));
  EXPECT_EQ(told.count(), 0);
}

// A row's last message is the message's one-line preview, by content type, both when
// the row is built from its chat and when a new message arrives.
TEST_F(SectionEvents, ARowsLastMessageIsThePreviewOfItsContent) {
  const std::string nova = "0x04" + std::string(128, 'b');
  records::contacts::ContactsDto novaContact;
  novaContact.id = nova;
  novaContact.displayName = "Nova";
  contacts->updateContact(novaContact);
  const auto paragraph = [](std::vector<records::messages::ParsedText> children) {
    records::messages::ParsedText p;
    p.type = "paragraph";
    p.children = std::move(children);
    return std::vector<records::messages::ParsedText>{p};
  };
  const auto piece = [](const char* type, const std::string& literal, const char* destination = "") {
    records::messages::ParsedText t;
    t.type = type;
    t.literal = literal;
    t.destination = destination;
    return t;
  };
  const auto messageOf = [](ContentType type, const std::string& text, std::vector<records::messages::ParsedText> parsed) {
    MessageDto m;
    m.id = "m-" + text;
    m.from = kAlice;
    m.contentType = type;
    m.text = text;
    m.parsedText = std::move(parsed);
    return m;
  };
  MessageDto deleted = messageOf(ContentType::Message, "", {});
  deleted.deleted = true;
  const struct {
    const char* label;
    MessageDto message;
    const char* preview;
  } cases[] = {
      {"text", messageOf(ContentType::Message, "hello there", paragraph({piece("", "hello there")})), "hello there"},
      {"mention", messageOf(ContentType::Message, "hi " + nova, paragraph({piece("", "hi "), piece("mention", nova)})),
       "hi @Nova"},
      {"sticker", messageOf(ContentType::Sticker, "ignored", paragraph({piece("", "ignored")})), "🖼️"},
      {"image without text", messageOf(ContentType::Image, "", {}), "🖼️"},
      {"image with text", messageOf(ContentType::Image, "look", paragraph({piece("", "look")})), "look"},
      {"link", messageOf(ContentType::Message, "see https://a.example/x",
                         paragraph({piece("", "see "), piece("link", "https://a.example/x", "https://a.example/x")})),
       "see https://a.example/x"},
      {"deleted", deleted, ""},
  };
  Module personal(events, QString::fromStdString(kMe), false, services);
  personal.load(true);
  ChatsModel& rows = personal.view()->chatsModel();
  QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
  int n = 0;
  for (const auto& c : cases) {
    // Built from its chat.
    ChatDto built = group("built" + std::to_string(n), "Built");
    built.lastMessage = c.message;
    personal.addOrUpdateChat(addChat(built), false, false, true, false);
    ASSERT_TRUE(rows.getItemById(QString::fromStdString(built.id))) << c.label;
    EXPECT_EQ(rows.getItemById(QString::fromStdString(built.id))->lastMessageText, QString::fromUtf8(c.preview))
        << c.label;
    // A new message of a listed chat.
    ChatDto team = group("team" + std::to_string(n++), "Team");
    personal.addOrUpdateChat(addChat(team), false, false, true, false);
    received(kMe, team, c.message);
    EXPECT_EQ(rows.getItemById(QString::fromStdString(team.id))->lastMessageText, QString::fromUtf8(c.preview))
        << c.label;
  }
}

// A one-to-one row is online for the status types 1 and 3, when built and when the
// contact's status changes.
TEST_F(SectionEvents, AOneToOneRowIsOnlineForStatusTypesOneAndThree) {
  Module personal(events, QString::fromStdString(kMe), false, services);
  personal.load(true);
  ChatsModel& rows = personal.view()->chatsModel();
  for (std::int64_t type : {0, 1, 2, 3, 4}) {
    const std::string key = "0x04" + std::string(127, 'c') + std::to_string(type);
    const auto expected = type == 1 || type == 3 ? records::contacts::OnlineStatus::Online
                                                 : records::contacts::OnlineStatus::Inactive;
    contacts->contactsStatusUpdated({{key, type, 1, ""}});
    personal.addOrUpdateChat(addChat(oneToOne(key, "peer")), false, false, true, false);
    ASSERT_TRUE(rows.getItemById(QString::fromStdString(key))) << type;
    EXPECT_EQ(rows.getItemById(QString::fromStdString(key))->onlineStatus, expected) << "built, type " << type;
    personal.contactsStatusUpdated({{key, 0}});
    personal.contactsStatusUpdated({{key, type}});
    EXPECT_EQ(rows.getItemById(QString::fromStdString(key))->onlineStatus, expected) << "updated, type " << type;
  }
}

// A contact request's row is the contact's user row: no request state, "received" from
// the contact having added the user, and the contact's presence.
// A one-to-one chat asked of a community section is made by the personal section, which
// comes forward first; the chat is asked for by its key alone, without the ENS name.
TEST_F(SectionEvents, AOneToOneChatAskedOfACommunityIsMadeByThePersonalSection) {
  Module personal(events, QString::fromStdString(kMe), false, services);
  Module section(events, "0xc", true, services);
  personal.load(true);
  section.load(true);
  QStringList shown;
  personal.setShowSectionListener([&](const QString& id) { shown << id; });
  personal.onActiveSectionChange("0xc");
  section.onActiveSectionChange("0xc");
  section.createOneToOneChat(QString::fromStdString(kAlice), "alice.eth");
  ASSERT_EQ(fake_backend::requests("chat_createOneToOneChat").size(), 1u);
  EXPECT_EQ(params("chat_createOneToOneChat").dump(), nlohmann::ordered_json::array({"", kAlice, ""}).dump());
  EXPECT_EQ(shown, QStringList({QString::fromStdString(kMe)}));
}

TEST_F(SectionEvents, AContactRequestRowIsTheContactsUserRow) {
  const std::string vega = "0x04" + std::string(128, 'd');
  contacts->contactsStatusUpdated({{vega, 3, 1, ""}});
  Module personal(events, QString::fromStdString(kMe), false, services);
  personal.load(true);
  contacts->updateContact(requestingContact(vega, "Vega"));
  records::contacts::ContactArgs args;
  args.contactId = vega;
  events->emitEvent(records::contacts::kContactUpdated, args);
  const auto& requests = personal.view()->contactRequestsModel();
  ASSERT_EQ(requests.items().size(), 1u);
  const bridge::UserItem& row = *requests.items()[0];
  EXPECT_EQ(row.pubKey, QString::fromStdString(vega));
  EXPECT_EQ(row.displayName(), "Vega");
  EXPECT_EQ(row.contactRequest, 0);
  EXPECT_TRUE(row.isContactRequestReceived);
  EXPECT_FALSE(row.isContactRequestSent);
  EXPECT_FALSE(row.isContact);
  EXPECT_EQ(row.onlineStatus, records::contacts::OnlineStatus::Online);
}

// The trust events name the contact by its key ("publicKey"): each one refreshes the
// section's rows of that contact as a contact's change does, here the contact
// requests of a contact new to the section.
TEST_F(SectionEvents, ATrustChangeRefreshesTheContactsRows) {
  // A one-to-one row is built with its trust Unknown; the trust events bring the
  // contact's, and the chat's later changes keep it.
  records::contacts::ContactsDto alice = contacts->getContactDetails(kAlice).dto;
  alice.trustStatus = records::contacts::TrustStatus::Untrustworthy;
  contacts->updateContact(alice);
  addChat(oneToOne(kAlice, "Alice"));
  Module personal(events, QString::fromStdString(kMe), false, services);
  personal.load(true);
  const auto aliceRow = personal.view()->chatsModel().getItemById(QString::fromStdString(kAlice));
  ASSERT_TRUE(aliceRow);
  EXPECT_EQ(aliceRow->trustStatus, records::contacts::TrustStatus::Unknown);
  records::contacts::TrustEventArgs untrusted;
  untrusted.publicKey = kAlice;
  events->emitEvent(records::contacts::kContactUntrustworthy, untrusted);
  EXPECT_EQ(aliceRow->trustStatus, records::contacts::TrustStatus::Untrustworthy);
  ChatDto updated = oneToOne(kAlice, "Alice");
  updated.unviewedMessagesCount = 1;
  personal.onChatUpdated(addChat(updated));
  EXPECT_TRUE(aliceRow->hasUnreadMessages());
  EXPECT_EQ(aliceRow->trustStatus, records::contacts::TrustStatus::Untrustworthy);

  const auto& requests = personal.view()->contactRequestsModel();
  ASSERT_TRUE(requests.items().empty());
  char key = 'e';
  for (const auto event : {records::contacts::kContactUntrustworthy, records::contacts::kContactTrusted,
                           records::contacts::kRemovedTrustStatus}) {
    SCOPED_TRACE(std::string(event.name()));
    const std::string contact = "0x04" + std::string(128, key++);
    contacts->updateContact(requestingContact(contact, std::string(event.name())));
    records::contacts::TrustEventArgs args;
    args.publicKey = contact;
    events->emitEvent(event, args);
    ASSERT_EQ(requests.items().size(), std::size_t(key - 'e'));
    EXPECT_TRUE(std::any_of(requests.items().begin(), requests.items().end(),
                            [&](const auto& row) { return row->pubKey == QString::fromStdString(contact); }));
  }
}

TEST_F(SectionEvents, MutedChatUpdatesTheLastMessageOnly) {
  ChatDto team = group("team", "Team");
  team.muted = true;
  addChat(team);
  Module personal(events, QString::fromStdString(kMe), false, services);
  personal.load(true);
  QSignalSpy shown(global::getGlobalEvents(), &global::GlobalEvents::showMessageNotification);
  received(kMe, team, message(kAlice));
  EXPECT_EQ(shown.count(), 0);
  EXPECT_EQ(personal.view()->chatsModel().getItemById("team")->lastMessageText, "hi");
}

TEST_F(SectionEvents, ReadMarksLowerTheServiceCountersAndTheBadge) {
  ChatDto team = group("team", "Team");
  team.unviewedMessagesCount = 3;
  team.unviewedMentionsCount = 1;
  addChat(team);
  BadgedSection section(*this);
  Module& personal = section.module;
  auto& badges = section.badges;
  ASSERT_TRUE(personal.view()->chatsModel().getItemById("team")->hasUnreadMessages());

  records::messages::MessagesMarkedAsReadArgs read;
  read.chatId = "team";
  read.messagesCount = 5;
  events->emitEvent(records::messages::kMessagesMarkedAsRead, read);
  // 3 - 5 stops at 0.
  EXPECT_EQ(chat->getChatById("team").unviewedMessagesCount, 0);
  EXPECT_EQ(chat->getChatById("team").unviewedMentionsCount, 1);
  const auto item = personal.view()->chatsModel().getItemById("team");
  EXPECT_FALSE(item->hasUnreadMessages());
  EXPECT_EQ(item->notificationsCount(), 0);
  ASSERT_FALSE(badges.empty());
  // The mention is still unread, yet no message counts as unread any more.
  EXPECT_EQ(badges.back(), std::make_tuple(QString::fromStdString(kMe), false, std::int64_t(1)));

  records::messages::MessageMarkedAsUnreadArgs unread;
  unread.chatId = "team";
  events->emitEvent(records::messages::kMessageMarkedAsUnread, unread);
  EXPECT_TRUE(item->hasUnreadMessages());
  EXPECT_EQ(item->notificationsCount(), 1);
}

// A cleared history leaves the chat service's record as it was; the section marks the
// chat read, and the read mark lowers the counters, the row's badge and the section's.
TEST_F(SectionEvents, AClearedHistoryLowersTheBadgesThroughTheReadMarks) {
  ChatDto team = group("team", "Team");
  team.unviewedMessagesCount = 3;
  team.unviewedMentionsCount = 1;
  team.lastMessage = message(kAlice);
  team.lastMessage.id = "m0";
  addChat(team);
  BadgedSection section(*this);
  Module& personal = section.module;
  auto& badges = section.badges;
  const auto item = personal.view()->chatsModel().getItemById("team");
  ASSERT_TRUE(item->hasUnreadMessages());
  ASSERT_EQ(item->lastMessageText, "hi");
  fake_backend::script("zephelext_clearHistory", "null");
  fake_backend::script("zephelext_markAllRead", R"({"activityCenterNotifications":[]})");
  badges.clear();
  chat->clearChatHistory("team");
  EXPECT_EQ(chat->getChatById("team").unviewedMessagesCount, 3);
  EXPECT_EQ(chat->getChatById("team").lastMessage.id, "m0");
  EXPECT_EQ(item->lastMessageText, "");
  ASSERT_TRUE(runEventsUntil([&] { return !item->hasUnreadMessages() && item->notificationsCount() == 0; }));
  EXPECT_EQ(params("zephelext_markAllRead").dump(), R"(["team"])");
  // The record still holds the cleared last message; the row that the read mark
  // refreshed from it shows none, until another message is the chat's last.
  EXPECT_EQ(item->lastMessageText, "");
  ChatDto written = chat->getChatById("team");
  written.lastMessage = message(kAlice);
  chat->updateOrAddChat(written);
  EXPECT_EQ(item->lastMessageText, "hi");
  EXPECT_EQ(chat->getChatById("team").unviewedMessagesCount, 0);
  EXPECT_EQ(chat->getChatById("team").unviewedMentionsCount, 0);
  ASSERT_FALSE(badges.empty());
  EXPECT_EQ(badges.back(), std::make_tuple(QString::fromStdString(kMe), false, std::int64_t(0)));
}

TEST_F(SectionEvents, AChatLeftTakesItsUnreadMessagesOutOfTheSectionBadge) {
  ChatDto team = group("team", "Team");
  team.unviewedMessagesCount = 2;
  addChat(team);
  BadgedSection section(*this);
  Module& personal = section.module;
  auto& badges = section.badges;
  fake_backend::script("zephelext_leaveGroupChat", R"({"chats":[]})");
  fake_backend::script("zephelext_deactivateChat", R"({"chats":[]})");
  badges.clear();
  chat->leaveChat("team");
  EXPECT_EQ(personal.view()->chatsModel().getItemById("team"), nullptr);
  ASSERT_FALSE(badges.empty());
  EXPECT_EQ(badges.back(), std::make_tuple(QString::fromStdString(kMe), false, std::int64_t(0)));
}

// Before its build a section lists no chat that comes, by any road: the section's badge
// counts it, and the build lists it.
TEST_F(SectionEvents, AChatBeforeTheBuildIsCountedInTheBadgeAndListedByTheBuild) {
  Module personal(events, QString::fromStdString(kMe), false, services);
  std::vector<std::tuple<QString, bool, std::int64_t>> badges;
  personal.setSectionBadgeListener(
      [&](const QString& id, bool unread, std::int64_t count) { badges.emplace_back(id, unread, count); });
  personal.load(false);
  ChatDto team = group("team", "Team");
  team.unviewedMessagesCount = 2;
  team.unviewedMentionsCount = 1;
  team = addChat(team);
  badges.clear();
  records::chat::ChatUpdateArgs update;
  update.chats = {team};
  events->emitEvent(records::chat::kChatUpdate, update);
  EXPECT_EQ(personal.addOrUpdateChat(team, false, true, true, false), nullptr);
  // Leaving out the badge leaves out only the badge.
  EXPECT_EQ(personal.addOrUpdateChat(team, false, true, true, true), nullptr);
  ChatsModel& rows = personal.view()->chatsModel();
  EXPECT_EQ(rows.getCount(), 0);
  EXPECT_EQ(personal.view()->activeItem().getId(), "");
  ASSERT_EQ(badges.size(), 2u);
  EXPECT_EQ(badges.back(), std::make_tuple(QString::fromStdString(kMe), true, std::int64_t(1)));
  personal.onChatsLoaded();
  ASSERT_NE(rows.getItemById("team"), nullptr);
  EXPECT_EQ(rows.getCount(), 1);
}

// A chat's mute recounts the section's badge, also when its row is muted already or the
// section lists no such chat.
TEST_F(SectionEvents, AMuteRecountsTheSectionBadgeEvenWhenNoRowChanges) {
  ChatDto team = group("team", "Team");
  team.muted = true;
  addChat(team);
  BadgedSection section(*this);
  bridge_test::Log log;
  log.follow(section.module.view()->chatsModel(), "m");
  for (const char* id : {"team", "nobody"}) {
    SCOPED_TRACE(id);
    section.badges.clear();
    records::chat::ChatArgs muted;
    muted.chatId = id;
    events->emitEvent(records::chat::kChatMuted, muted);
    EXPECT_EQ(section.badges.size(), 1u);
  }
  EXPECT_TRUE(log.take().isEmpty());
}

// A group chat's new details reach its row as the event carries them, in one change.
TEST_F(SectionEvents, AGroupChatsNewDetailsReachItsRowInOneChange) {
  addChat(group("team", "Team"));
  BadgedSection section(*this);
  ChatsModel& rows = section.module.view()->chatsModel();
  bridge_test::Log log;
  log.follow(rows, "m");
  records::chat::GroupChatDetailsUpdatedArgs details;
  details.chatId = "team";
  details.newName = "Crew";
  details.newColor = "#123456";
  details.newImage = "/pic.png";
  events->emitEvent(records::chat::kGroupChatDetailsUpdated, details);
  EXPECT_EQ(log.take(), QStringList({"m changed 0-0 [258,262,261]"}));
  const auto row = rows.getItemById("team");
  EXPECT_EQ(row->name, "Crew");
  EXPECT_EQ(row->color, "#123456");
  EXPECT_EQ(row->icon, "/pic.png");
}

TEST_F(SectionEvents, MetricsTextTakesTheExactForm) {
  Module section(events, "0xc", true, services);
  section.load(false);
  QSignalSpy changed(section.view(), &chat_section::View::overviewChartDataChanged);
  records::communities::CommunityMetricsArgs other;
  other.communityId = "0xother";
  events->emitEvent(records::communities::kCommunityMetricsUpdated, other);
  EXPECT_EQ(changed.count(), 0);
  records::communities::CommunityMetricsArgs ours;
  ours.communityId = "0xc";
  events->emitEvent(records::communities::kCommunityMetricsUpdated, ours);
  events->emitEvent(records::communities::kCommunityMetricsUpdated, ours);
  // Always announced, even unchanged; nothing stored gives the empty record.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(section.view()->getOverviewChartData().toString(),
            R"({"communityId": "", "metricsType": "MessagesTimestamps", "intervals": []})");
}

TEST_F(SectionEvents, TokenPermissionSaveStateEndsWithItsTexts) {
  Module section(events, "0xc", true, services);
  section.load(false);
  chat_section::View& view = *section.view();
  QSignalSpy saved(&view, &chat_section::View::permissionSavedSuccessfully);
  QSignalSpy failed(global::getGlobalEvents(), &global::GlobalEvents::showCommunityTokenPermissionUpdateFailedNotification);
  records::communities::CommunityTokenPermissionArgs args;
  args.communityId = "0xc";

  view.setPermissionSaveInProgress(true);
  events->emitEvent(records::communities::kCommunityTokenPermissionUpdateFailed, args);
  EXPECT_FALSE(view.getPermissionSaveInProgress());
  EXPECT_EQ(view.getErrorSavingPermission(), "Failed to update permission. Please try again.");
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed[0][1].toString(), "Failed to update community permission");
  EXPECT_EQ(failed[0][2].toString(), "Something went wrong");

  view.setPermissionSaveInProgress(true);
  events->emitEvent(records::communities::kCommunityTokenPermissionCreationFailed, args);
  EXPECT_FALSE(view.getPermissionSaveInProgress());
  EXPECT_EQ(view.getErrorSavingPermission(), "Failed to create permission. Please try again.");

  events->emitEvent(records::communities::kCommunityTokenPermissionCreationOrUpdateSucceeded, args);
  EXPECT_EQ(saved.count(), 1);
  args.communityId = "0xother";
  events->emitEvent(records::communities::kCommunityTokenPermissionCreationOrUpdateSucceeded, args);
  EXPECT_EQ(saved.count(), 1);
}

TEST_F(SectionEvents, ChatsWithoutCommunityGoToThePersonalSectionOnly) {
  Module personal(events, QString::fromStdString(kMe), false, services);
  Module section(events, "0xc", true, services);
  personal.onActiveSectionChange(QString::fromStdString(kMe));
  section.onActiveSectionChange("0xc");
  personal.load(true);
  section.load(true);
  records::chat::ChatCreatedArgs created;
  created.chat = group("newgroup", "New");
  created.chat.active = true;
  events->emitEvent(records::chat::kChatCreated, created);
  EXPECT_NE(personal.view()->chatsModel().getItemById("newgroup"), nullptr);
  EXPECT_EQ(section.view()->chatsModel().getItemById("newgroup"), nullptr);

  records::communities::CommunityChannelArgs channel;
  channel.chat = chat_section_test::channelDto("0xcnew", "0xc", 0);
  events->emitEvent(records::communities::kCommunityChannelCreated, channel);
  EXPECT_NE(section.view()->chatsModel().getItemById("0xcnew"), nullptr);
  EXPECT_EQ(personal.view()->chatsModel().getItemById("0xcnew"), nullptr);
  // A created channel becomes the active chat.
  EXPECT_EQ(section.view()->activeItem().getId(), "0xcnew");
}

TEST_F(SectionEvents, ACategoryIsNeverTheActiveItem) {
  storeCommunity(kChannelsCommunity);
  ChatDto channel = addChat(chat_section_test::channelDto("0xcone", "0xc", 0));
  Module section(events, "0xc", true, services);
  section.onActiveSectionChange("0xc");
  section.load(true);
  records::communities::CategoryChangeArgs category;
  category.communityId = "0xc";
  category.category.id = "cat";
  category.category.name = "Info";
  events->emitEvent(records::communities::kCommunityCategoryCreated, category);
  ASSERT_NE(section.view()->chatsModel().getItemById("cat"), nullptr);
  section.setActiveItem("0xcone");
  section.setActiveItem("cat");
  EXPECT_EQ(section.view()->activeItem().getId(), "0xcone");
  EXPECT_EQ(section.controller().activeChatId(), "0xcone");
}

TEST_F(SectionEvents, PresenceAndHistoryFlags) {
  ChatDto alice;
  alice.id = kAlice;
  alice.chatType = ChatType::OneToOne;
  addChat(alice);
  Module personal(events, QString::fromStdString(kMe), false, services);
  personal.load(true);
  ChatsModel& model = personal.view()->chatsModel();
  QSignalSpy rows(&model, &QAbstractItemModel::dataChanged);
  records::contacts::ContactsStatusUpdatedArgs status;
  status.statusUpdates.push_back({kAlice, 3, 1, ""});
  status.statusUpdates.push_back({"0xnobody", 1, 1, ""});
  events->emitEvent(records::contacts::kContactsStatusUpdated, status);
  EXPECT_EQ(model.getItemById(QString::fromStdString(kAlice))->onlineStatus, chat_section::OnlineStatus::Online);
  ASSERT_EQ(rows.count(), 1);
  EXPECT_EQ(rows[0][2].value<QList<int>>(), QList<int>{ChatsModel::OnlineStatusRole});
  events->emitEvent(records::contacts::kContactsStatusUpdated, status);
  EXPECT_EQ(rows.count(), 1);

  QSignalSpy history(personal.view(), &chat_section::View::loadingHistoryMessagesInProgressChanged);
  events->emitEvent(mailservers::kHistoryRequestStarted, Args{});
  events->emitEvent(mailservers::kHistoryRequestStarted, Args{});
  EXPECT_EQ(history.count(), 1);
  events->emitEvent(mailservers::kHistoryRequestCompleted, Args{});
  EXPECT_FALSE(personal.view()->getLoadingHistoryMessagesInProgress());
}

}  // namespace

namespace {

// A token save that cannot be read or resolved never leaves the spinner: it ends with
// the creation or the update failure texts, and nothing is sent.
TEST_F(SectionEvents, UnreadableTokenCriteriaEndTheSaveWithItsFailureTexts) {
  Module section(events, "0xc", true, services);
  section.load(false);
  chat_section::View& view = *section.view();
  struct Case {
    const char* label;
    const char* permissionId;
    const char* criteria;
    qlonglong type;
    const char* error;
  };
  const Case cases[] = {
      {"not JSON", "", "[{", 1, "Failed to create permission. Please try again."},
      {"not a list", "p1", R"({"key":"1-0xabc"})", 1, "Failed to update permission. Please try again."},
      {"element not an object", "", "[1]", 1, "Failed to create permission. Please try again."},
      {"group key without token", "", R"([{"key":"ETH","amount":"1"}])", 1,
       "Failed to create permission. Please try again."},
      {"chain id too large", "", R"([{"key":"99999999999999999999-0xabc"}])", 1,
       "Failed to create permission. Please try again."},
      {"type out of range", "p1", "[]", 7, "Failed to update permission. Please try again."},
  };
  for (const Case& c : cases) {
    fake_backend::reset();
    view.createOrEditCommunityTokenPermission(c.permissionId, c.type, c.criteria, "", false);
    EXPECT_FALSE(view.getPermissionSaveInProgress()) << c.label;
    EXPECT_EQ(view.getErrorSavingPermission(), c.error) << c.label;
    EXPECT_TRUE(fake_backend::requests("zephelext_createCommunityTokenPermission").empty()) << c.label;
    EXPECT_TRUE(fake_backend::requests("zephelext_editCommunityTokenPermission").empty()) << c.label;
  }
}

TEST_F(SectionEvents, ReadableTokenCriteriaAreSaved) {
  Module section(events, "0xc", true, services);
  section.load(false);
  fake_backend::script("zephelext_createCommunityTokenPermission", "{}");
  chat_section::View& view = *section.view();
  QSignalSpy saved(&view, &chat_section::View::permissionSavedSuccessfully);
  view.createOrEditCommunityTokenPermission(
      "", 3,
      R"([{"key":"10-0xAbC","amount":"2","type":1,"symbol":"ABC","name":"Abc","decimals":6},)"
      R"({"key":"","type":5,"ens_pattern":"*.eth","amount":"1"}])",
      "0xca,0xcb", true);
  ASSERT_EQ(fake_backend::requests("zephelext_createCommunityTokenPermission").size(), 1u);
  const auto request = params("zephelext_createCommunityTokenPermission")[0];
  EXPECT_EQ(request["chat_ids"].dump(), R"(["0xca","0xcb"])");
  EXPECT_EQ(request["tokenCriteria"][0]["contract_addresses"].dump(), R"({"10":"0xAbC"})");
  EXPECT_EQ(request["tokenCriteria"][0]["amountInWei"], "2");
  // An address key without a known token: the contract alone, no symbol, name or decimals.
  EXPECT_EQ(request["tokenCriteria"][0]["symbol"], "");
  EXPECT_EQ(request["tokenCriteria"][0]["name"], "");
  EXPECT_EQ(request["tokenCriteria"][0]["decimals"], 0);
  EXPECT_EQ(request["tokenCriteria"][1]["contract_addresses"].dump(), "{}");
  EXPECT_FALSE(view.getPermissionSaveInProgress());
  EXPECT_EQ(saved.count(), 1);
}

}  // namespace

namespace {

// A community holding one join permission "p1" (type 2) with two criteria, and the
// token-gated channel "gated", which takes no posts from the user.
constexpr const char* kGatedCommunity =
    R"({"id":"0xc","name":"C","joined":true,"isMember":true,
        "chats":{"gated":{"id":"gated","name":"gated","tokenGated":true,"canPost":false},"open":{"id":"open","name":"open"}},
        "tokenPermissions":{"p1":{"id":"p1","type":2,"chat_ids":["0xcgated"],
          "token_criteria":[{"contract_addresses":{"1":"0xa"},"type":1,"amount":"1"},
                            {"contract_addresses":{"1":"0xb"},"type":1,"amount":"2"}]}}})";

class SectionPermissions : public SectionEvents {
 protected:
  // The community, joined, or with `joined` false for a user who may join it.
  void storeGated(bool joined = true) {
    std::string record = kGatedCommunity;
    if (!joined) record.replace(record.find(R"("joined":true)"), 13, R"("joined":false)");
    fake_backend::scriptOnce("zephelext_fetchCommunity", record);
    bool stored = false;
    events->once(records::communities::kCommunityDataImported, [&](const Args&) { stored = true; });
    community->requestCommunityInfo("0xc", false, true, std::chrono::milliseconds(0));
    ASSERT_TRUE(runEventsUntil([&] { return stored; }));
  }
};

// The section's own join check, as the backend answers it.
TEST_F(SectionPermissions, JoinCheckTreatsMissingCriteriaAsNotMet) {
  storeGated(false);
  Module section(events, "0xc", true, services);
  section.load(false);
  section.rebuildTokenPermissionsModel();
  chat_section::View& view = *section.view();
  ASSERT_EQ(view.tokenPermissionsModel().items().size(), 1u);
  EXPECT_TRUE(view.getRequiresTokenPermissionToJoin());
  const auto checkAnswered = [&](const char* answer) {
    fake_backend::script("zephelext_checkPermissionsToJoinCommunity", answer);
    section.updatePermissionsAndNotifyActiveChat();
    return runEventsUntil([&] { return !view.getPermissionsCheckOngoing(); });
  };

  // The check names only the first criterion: the second is not met, so neither is the permission.
  ASSERT_TRUE(checkAnswered(R"({"satisfied":true,"permissions":{"p1":{"criteria":[true]}}})"));
  const auto& item = view.tokenPermissionsModel().items()[0];
  const auto criteria = item.holdingsListModel->getItems();
  ASSERT_EQ(criteria.size(), 2u);
  EXPECT_TRUE(criteria[0].available);
  EXPECT_FALSE(criteria[1].available);
  EXPECT_FALSE(item.tokenCriteriaMet);
  EXPECT_FALSE(view.getAllTokenRequirementsMet());

  ASSERT_TRUE(checkAnswered(R"({"satisfied":true,"permissions":{"p1":{"criteria":[true,true]}}})"));
  EXPECT_TRUE(view.tokenPermissionsModel().items()[0].tokenCriteriaMet);
  EXPECT_TRUE(view.getAllTokenRequirementsMet());
}

// A gated channel the user cannot post in is locked; an open one, or a gated one that
// takes the user's posts, is not. A channel's flags are those the community's record
// holds for it, whatever the chat's own record says; a channel the community does not
// list takes its own record's and is never gated. The row follows a changed record (its
// posting first, then its lock) and a channel check.
TEST_F(SectionPermissions, AGatedChannelWithoutPostingIsLocked) {
  const auto gatedWithPosting = [](bool canPost) {
    return std::string(R"({"id":"0xc","name":"C","joined":true,"isMember":true,
        "chats":{"gated":{"id":"gated","name":"gated","tokenGated":true,"canPost":false},"open":{"id":"open","name":"open"},
                 "posting":{"id":"posting","name":"posting","tokenGated":true,"canView":true,"canPost":)") +
           (canPost ? "true" : "false") + R"(}},
        "tokenPermissions":{"p1":{"id":"p1","type":2,"chat_ids":["0xcgated"],
          "token_criteria":[{"contract_addresses":{"1":"0xa"},"type":1,"amount":"1"},
                            {"contract_addresses":{"1":"0xb"},"type":1,"amount":"2"}]}}})";
  };
  storeCommunity(gatedWithPosting(true).c_str());
  Module section(events, "0xc", true, services);
  section.load(true);
  ChatsModel& rows = section.view()->chatsModel();
  QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const struct {
    const char* id;
    bool ownTokenGated;
    bool ownCanPost;
    bool canPost;
    bool requiresPermissions;
    bool locked;
  } cases[] = {
      {"0xcgated", false, true, false, true, true},
      {"0xcposting", false, false, true, true, false},
      {"0xcopen", true, false, true, false, false},
      {"0xcunlisted", true, false, false, false, false},
  };
  for (const auto& c : cases) {
    ChatDto channel = chat_section_test::channelDto(c.id, "0xc", 0);
    channel.tokenGated = c.ownTokenGated;
    channel.canPost = c.ownCanPost;
    ASSERT_TRUE(section.addOrUpdateChat(channel, true, false, true, false)) << c.id;
    const auto row = rows.getItemById(c.id);
    EXPECT_EQ(row->canPost, c.canPost) << c.id;
    EXPECT_EQ(row->requiresPermissions, c.requiresPermissions) << c.id;
    EXPECT_EQ(row->locked, c.locked) << c.id;
  }
  // The community's record takes the posting channel's posting: its row announces that,
  // then its lock.
  storeCommunity(gatedWithPosting(false).c_str());
  bridge_test::Log log;
  log.follow(rows, "m");
  section.addOrUpdateChat(chat_section_test::channelDto("0xcposting", "0xc", 0), true, false, true, false);
  EXPECT_TRUE(rows.getItemById("0xcposting")->locked);
  EXPECT_FALSE(rows.getItemById("0xcposting")->canPost);
  const int posting = rows.getItemIdxById("0xcposting");
  EXPECT_EQ(log.take(), QStringList({QString("m changed %1-%1 [285,289,290]").arg(posting),
                                     QString("m changed %1-%1 [283]").arg(posting)}));

  // A channel check that changes a permission row refreshes the channel's lock from the
  // community's record, where "gated" is gated and takes no posts.
  rows.setLocked("0xcgated", false);
  section.rebuildTokenPermissionsModel();
  records::communities::CheckChannelPermissionsResponse check;
  check.viewAndPostPermissions.permissions["p1"].criteria = {true, false};
  section.onCommunityCheckChannelPermissionsResponse("0xcgated", check);
  EXPECT_TRUE(rows.getItemById("0xcgated")->locked);
  EXPECT_TRUE(rows.getItemById("0xcgated")->requiresPermissions);
}

// A channel opened by a member without a privileged role is checked by the backend
// unless the member may both read and post there; one hidden for lack of permissions
// gives the open chat to the first channel shown.
TEST_F(SectionPermissions, AnOpenedChannelIsCheckedAndAHiddenOneGivesWay) {
  storeGated();
  Module section(events, "0xc", true, services);
  section.load(true);
  section.onActiveSectionChange("0xc");
  ChatDto usable = chat_section_test::channelDto("0xcusable", "0xc", 0);
  usable.canView = usable.canPost = true;
  ChatDto closed = chat_section_test::channelDto("0xcclosed", "0xc", 1);
  closed.canView = closed.canPost = false;
  closed.hideIfPermissionsNotMet = true;
  ASSERT_TRUE(section.addOrUpdateChat(usable, true, false, true, false));
  ASSERT_TRUE(section.addOrUpdateChat(closed, true, false, true, false));
  const auto checks = [] { return fake_backend::requests("zephelext_checkCommunityChannelPermissions").size(); };
  const std::size_t before = checks();
  section.setActiveItem("0xcusable");
  EXPECT_EQ(section.view()->activeItem().getId(), "0xcusable");
  EXPECT_FALSE(section.view()->getAllChannelsAreHiddenBecauseNotPermitted());
  section.setActiveItem("0xcclosed");
  ASSERT_TRUE(runEventsUntil([&] { return checks() == before + 1; }));
  EXPECT_NE(fake_backend::requests("zephelext_checkCommunityChannelPermissions").back().find("0xcclosed"),
            std::string::npos);
  EXPECT_EQ(section.view()->activeItem().getId(), "0xcusable");
}

// A channel check tells whether every channel is hidden for permissions not met, and an
// open channel so hidden gives way to the first one the user may see.
TEST_F(SectionPermissions, AChannelCheckRecountsTheHiddenChannelsAndLeavesAHiddenOne) {
  Module section(events, "0xc", true, services);
  section.load(true);
  section.onActiveSectionChange("0xc");
  chat_section::View& view = *section.view();
  ChatDto shut = chat_section_test::channelDto("0xcshut", "0xc", 0);
  shut.hideIfPermissionsNotMet = true;
  shut.canPost = shut.canView = false;
  ASSERT_TRUE(section.addOrUpdateChat(shut, true, false, true, false));
  section.setActiveItem("0xcshut");
  ASSERT_EQ(view.activeItem().getId(), "0xcshut");
  QSignalSpy hidden(&view, &chat_section::View::allChannelsAreHiddenBecauseNotPermittedChanged);
  const records::communities::CheckChannelPermissionsResponse check;
  // Before the service holds the community, a check changes nothing.
  section.onCommunityCheckChannelPermissionsResponse("0xcshut", check);
  EXPECT_EQ(hidden.count(), 0);
  storeGated();
  section.onCommunityCheckChannelPermissionsResponse("0xcshut", check);
  EXPECT_TRUE(view.getAllChannelsAreHiddenBecauseNotPermitted());
  EXPECT_EQ(hidden.count(), 1);

  ASSERT_TRUE(section.addOrUpdateChat(chat_section_test::channelDto("0xcopen", "0xc", 1), true, false, true, false));
  section.setActiveItem("0xcshut");
  section.onCommunityCheckChannelPermissionsResponse("0xcshut", check);
  EXPECT_FALSE(view.getAllChannelsAreHiddenBecauseNotPermitted());
  EXPECT_EQ(view.activeItem().getId(), "0xcopen");

  // A row that shows its channel's check running stops showing it when the answer comes,
  // with that one role; another row's answer leaves it.
  ChatsModel& rows = view.chatsModel();
  rows.getItemById("0xcopen")->permissionsCheckOngoing = true;
  bridge_test::Log log;
  log.follow(rows, "m");
  section.onCommunityCheckChannelPermissionsResponse("0xcshut", check);
  EXPECT_TRUE(rows.getItemById("0xcopen")->permissionsCheckOngoing);
  section.onCommunityCheckChannelPermissionsResponse("0xcopen", check);
  EXPECT_FALSE(rows.getItemById("0xcopen")->permissionsCheckOngoing);
  EXPECT_EQ(log.take(), QStringList({"m changed 0-0 [292]"}));
}

// A renamed channel takes its new name in its row and in the channel list of every
// permission that names it; a second rename to the same name announces nothing.
TEST_F(SectionPermissions, ARenamedChannelIsRenamedInThePermissionsChannelListsToo) {
  storeGated();
  Module section(events, "0xc", true, services);
  section.load(false);
  section.rebuildTokenPermissionsModel();
  chat_section::View& view = *section.view();
  ASSERT_EQ(view.tokenPermissionsModel().items().size(), 1u);
  const auto channels = view.tokenPermissionsModel().items()[0].channelsListModel;
  ASSERT_TRUE(channels);
  ASSERT_FALSE(channels->getItems().empty());
  const QString chatId = channels->getItems()[0].key;
  bridge_test::Log log;
  log.follow(*channels, "channels");
  records::chat::ChatRenamedArgs renamed;
  renamed.chatId = chatId.toStdString();
  renamed.newName = "renamed";
  events->emitEvent(records::chat::kChatRenamed, renamed);
  EXPECT_EQ(channels->getItems()[0].channelName, "renamed");
  EXPECT_EQ(log.take(), QStringList({"channels changed 0-0 [258]"}));
  events->emitEvent(records::chat::kChatRenamed, renamed);
  EXPECT_TRUE(log.take().isEmpty());
}

// Shown, a community section the user may join checks the join requirements once at a
// time; a member's are met without asking, and its owner's, admins' and token masters'
// are not checked. Its first build opens its first channel.
TEST_F(SectionPermissions, ShowingTheSectionChecksItsJoinRequirementsAndItsFirstBuildOpensAChannel) {
  struct Case {
    const char* label;
    const char* standing;  // the community's fields beside its id
    std::size_t checks;    // join checks asked of the backend by the build and two showings
    bool ongoing;  // right after them
  };
  const Case cases[] = {
      {"not joined", R"("joined":false)", 1, true},
      {"a member", R"("joined":true,"isMember":true)", 0, false},
      {"its owner", R"("joined":false,"memberRole":1)", 0, false},
      {"a token master", R"("joined":false,"memberRole":5)", 0, false},
      {"its control node", R"("joined":false,"isControlNode":true)", 0, false},
  };
  addChat(chat_section_test::channelDto("0xcopen", "0xc", 0));
  for (const Case& c : cases) {
    fake_backend::reset();
    fake_backend::script("zephelext_checkPermissionsToJoinCommunity", R"({"satisfied":false,"permissions":{}})");
    // The community's record lists its channel "0xcopen".
    fake_backend::scriptOnce("zephelext_fetchCommunity",
                             std::string(R"({"id":"0xc","name":"C","chats":{"open":{"id":"open","name":"open"}},)") +
                                 c.standing + "}");
    bool stored = false;
    events->once(records::communities::kCommunityDataImported, [&](const Args&) { stored = true; });
    community->requestCommunityInfo("0xc", false, true, std::chrono::milliseconds(0));
    ASSERT_TRUE(runEventsUntil([&] { return stored; })) << c.label;

    addChat(chat_section_test::channelDto("0xcopen", "0xc", 0));
    Module section(events, "0xc", true, services);
    section.load(false);
    // The first build, as when the section is first shown, opens the channel.
    section.onActiveSectionChange("0xc");
    section.runInitialBuild();
    EXPECT_EQ(section.view()->activeItem().getId(), "0xcopen") << c.label;
    section.onActiveSectionChange("0xc");
    section.onActiveSectionChange("0xc");
    EXPECT_EQ(section.view()->getPermissionsCheckOngoing(), c.ongoing) << c.label;
    // A check is a task: its request is made off the main thread, and its answer ends it.
    if (c.checks)
      ASSERT_TRUE(runEventsUntil([&] { return !section.view()->getPermissionsCheckOngoing(); })) << c.label;
    EXPECT_EQ(fake_backend::requests("zephelext_checkPermissionsToJoinCommunity").size(), c.checks) << c.label;
    section.destroy();
  }
}

// A first build that fails on its way is one error line with the failure's message; the
// section stays as far as it got, and a build that failed is not run again. The view,
// which the window waits on, tells the list is there only when the build went to its end.
TEST_F(SectionEvents, AFirstBuildThatFailsIsLoggedWithItsMessage) {
  struct Case {
    const char* label;
    bool shown;           // shown, the build itself opens the chat and fails on it
    bool viewChatsLoaded;
  };
  storeCommunity(kChannelsCommunity);
  addChat(chat_section_test::channelDto("0xcone", "0xc", 0));
  for (const Case& c : {Case{"after the build", false, true}, Case{"within the build", true, false}}) {
    Module section(events, "0xc", true, services);
    if (c.shown) section.onActiveSectionChange("0xc");
    section.load(false);
    section.setActiveChatListener([](const QString&, const QString&) { throw std::runtime_error("no main module"); });
    ConsoleCapture logs;
    section.runInitialBuild();
    section.runInitialBuild();
    const auto failed = logs.linesWith("initial chats build failed");
    ASSERT_EQ(failed.size(), 1u) << c.label << "\n" << logs.text();
    EXPECT_EQ(failed[0].rfind("ERR", 0), 0u) << failed[0];
    EXPECT_NE(failed[0].find(R"(msg="no main module")"), std::string::npos) << failed[0];
    EXPECT_NE(failed[0].find("topic=chat-section-module"), std::string::npos) << failed[0];
    EXPECT_TRUE(section.chatsLoaded()) << c.label;
    EXPECT_EQ(section.view()->getChatsLoaded(), c.viewChatsLoaded) << c.label;
    section.destroy();
  }
}

TEST_F(SectionPermissions, CreatedUpdatedAndDeletedPermissions) {
  storeGated();
  Module section(events, "0xc", true, services);
  section.load(false);
  chat_section::View& view = *section.view();
  QSignalSpy created(global::getGlobalEvents(), &global::GlobalEvents::showCommunityTokenPermissionCreatedNotification);
  QSignalSpy updated(global::getGlobalEvents(), &global::GlobalEvents::showCommunityTokenPermissionUpdatedNotification);
  records::communities::CommunityTokenPermissionArgs args;
  args.communityId = "0xc";
  args.tokenPermission.id = "p2";
  args.tokenPermission.type = 3;
  args.tokenPermission.chatIds = {"0xcgated", "0xcmissing"};
  events->emitEvent(records::communities::kCommunityTokenPermissionCreated, args);
  ASSERT_EQ(view.tokenPermissionsModel().items().size(), 1u);
  EXPECT_EQ(view.tokenPermissionsModel().items()[0].channelsListModel->getItems().size(), 1u);
  ASSERT_EQ(created.count(), 1);
  EXPECT_EQ(created[0][1].toString(), "Community permission created");

  // Every change is told, a private or a pending permission's too, on a member's device
  // that is not the control node.
  const struct {
    bool isPrivate;
    records::communities::TokenPermissionState state;
  } changes[] = {{false, 0}, {true, 0}, {false, 1}};
  for (const auto& change : changes) {
    updated.clear();
    args.tokenPermission.isPrivate = change.isPrivate;
    args.tokenPermission.state = change.state;
    events->emitEvent(records::communities::kCommunityTokenPermissionUpdated, args);
    ASSERT_EQ(updated.count(), 1) << change.isPrivate << " " << int(change.state);
    EXPECT_EQ(updated[0][0].toString(), "0xc");
    EXPECT_EQ(updated[0][1].toString(), "Community permission updated");
    EXPECT_EQ(updated[0][2].toString(), "A token permission has been updated");
  }
  args.tokenPermission.isPrivate = true;

  created.clear();
  events->emitEvent(records::communities::kCommunityTokenPermissionDeleted, args);
  EXPECT_TRUE(view.tokenPermissionsModel().items().empty());
  ASSERT_EQ(created.count(), 1);
  EXPECT_EQ(created[0][1].toString(), "Community permission deleted");
  EXPECT_EQ(created[0][2].toString(), "A token permission has been removed");

  args.communityId = "0xother";
  events->emitEvent(records::communities::kCommunityTokenPermissionCreated, args);
  EXPECT_TRUE(view.tokenPermissionsModel().items().empty());
}

}  // namespace

namespace {

TEST_F(SectionEvents, MembershipEvents) {
  Module section(events, "0xc", true, services);
  section.load(false);
  chat_section::View& view = *section.view();
  records::communities::CommunityRequestArgs request;
  request.communityRequest.communityId = "0xother";
  events->emitEvent(records::communities::kCommunityMyRequestAdded, request);
  EXPECT_EQ(view.getRequestToJoinState(), 0);
  request.communityRequest.communityId = "0xc";
  events->emitEvent(records::communities::kCommunityMyRequestAdded, request);
  EXPECT_EQ(view.getRequestToJoinState(), 2);

  records::communities::CommunityIdArgs waiting;
  waiting.communityId = "0xc";
  events->emitEvent(records::communities::kWaitingOnNewCommunityOwnerToConfirmRequestToRejoin, waiting);
  EXPECT_TRUE(view.getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin());

  records::communities::CommunityArgs joined;
  joined.communityId = "0xc";
  events->emitEvent(records::communities::kCommunityJoined, joined);
  EXPECT_TRUE(view.getAmIMember());
  EXPECT_FALSE(view.getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin());
  EXPECT_EQ(view.getRequestToJoinState(), 0);

  joined.communityId = "0xother";
  events->emitEvent(records::communities::kCommunityKicked, joined);
  EXPECT_TRUE(view.getAmIMember());
  joined.communityId = "0xc";
  events->emitEvent(records::communities::kCommunityKicked, joined);
  EXPECT_FALSE(view.getAmIMember());
}

TEST_F(SectionEvents, MemberMessagesInAndOut) {
  storeCommunity(kChannelsCommunity);
  ChatDto channel = addChat(chat_section_test::channelDto("0xcone", "0xc", 0));
  Module section(events, "0xc", true, services);
  section.load(true);
  bridge::MessagesModel& model = section.view()->memberMessagesModel();
  // The list shows the messages of the member it was asked for.
  section.view()->loadCommunityMemberMessages("0xc", QString::fromStdString(kAlice));
  records::messages::CommunityMemberAllMessagesArgs loaded;
  loaded.communityId = "0xc";
  for (const char* id : {"a", "b", "c"}) {
    MessageDto m = message(kAlice);
    m.id = id;
    m.chatId = channel.id;
    m.communityId = "0xc";
    loaded.messages.push_back(m);
  }
  ConsoleCapture logs;
  events->emitEvent(records::messages::kCommunityMemberAllMessages, loaded);
  EXPECT_EQ(model.getCount(), 3);
  EXPECT_TRUE(logs.linesWith("trying to get all community chats").empty()) << logs.text();
  loaded.communityId = "0xother";
  events->emitEvent(records::messages::kCommunityMemberAllMessages, loaded);
  EXPECT_EQ(model.getCount(), 3);

  records::messages::MessagesDeletedArgs deleted;
  // Without a community id only the chats the section holds count.
  deleted.deletedMessages["0xcone"] = {"a"};
  deleted.deletedMessages["elsewhere"] = {"b"};
  events->emitEvent(records::messages::kMessagesDeleted, deleted);
  EXPECT_EQ(model.getCount(), 2);
  deleted.communityId = "0xother";
  deleted.deletedMessages = {{"0xcone", {"b", "c"}}};
  events->emitEvent(records::messages::kMessagesDeleted, deleted);
  EXPECT_EQ(model.getCount(), 2);
  deleted.communityId = "0xc";
  deleted.deletedMessages = {{"any", {"b", "c"}}};
  events->emitEvent(records::messages::kMessagesDeleted, deleted);
  EXPECT_EQ(model.getCount(), 0);

  // A section whose community the service does not hold: each message says so, and its
  // row comes without channel names.
  Module gone(events, "0xgone", true, services);
  gone.load(false);
  gone.view()->loadCommunityMemberMessages("0xgone", QString::fromStdString(kAlice));
  loaded.communityId = "0xgone";
  logs.clear();
  events->emitEvent(records::messages::kCommunityMemberAllMessages, loaded);
  EXPECT_EQ(gone.view()->memberMessagesModel().getCount(), 3);
  const auto missing = logs.linesWith("trying to get all community chats for an unexisting community id");
  ASSERT_EQ(missing.size(), 3u) << logs.text();
  EXPECT_EQ(missing[0].rfind("ERR", 0), 0u) << missing[0];
  EXPECT_NE(missing[0].find("communityId=0xgone"), std::string::npos) << missing[0];
  EXPECT_NE(missing[0].find("topic=community-service"), std::string::npos) << missing[0];
}

}  // namespace

namespace {

TEST_F(SectionEvents, MetricsRequestsCarryTheIntervalsAndUnreadableOnesSendNothing) {
  Module section(events, "0xc", true, services);
  section.load(false);
  section.view()->collectCommunityMetricsMessagesCount("[{");
  runEventsUntil([] { return false; }, 200);
  EXPECT_TRUE(fake_backend::requests("zephelext_collectCommunityMetrics").empty());
  section.view()->collectCommunityMetricsMessagesCount(R"([{"startTimestamp":1,"endTimestamp":2}])");
  ASSERT_TRUE(runEventsUntil([] { return !fake_backend::requests("zephelext_collectCommunityMetrics").empty(); }));
  const auto request = params("zephelext_collectCommunityMetrics")[0];
  EXPECT_EQ(request["communityId"], "0xc");
  EXPECT_EQ(request["intervals"].dump(), R"([{"startTimestamp":1,"endTimestamp":2}])");
}

}  // namespace

namespace {

TEST_F(SectionEvents, ChannelAndCategoryEventsOfTheSectionOnly) {
  storeCommunity(kChannelsCommunity);
  addChat(chat_section_test::channelDto("0xcone", "0xc", 0));
  addChat(chat_section_test::channelDto("0xctwo", "0xc", 1));
  Module section(events, "0xc", true, services);
  section.load(true);
  ChatsModel& model = section.view()->chatsModel();
  records::communities::CategoryChangeArgs category;
  category.communityId = "0xc";
  category.category.id = "cat";
  category.chats = {chat_section_test::channelDto("0xcone", "0xc", 0, "cat")};
  events->emitEvent(records::communities::kCommunityCategoryCreated, category);
  ASSERT_EQ(model.getItemById("0xcone")->categoryId, "cat");

  records::communities::CategoryMutedArgs muted;
  muted.communityId = "0xother";
  muted.categoryId = "cat";
  events->emitEvent(records::communities::kCategoryMuted, muted);
  EXPECT_FALSE(model.getItemById("0xcone")->muted());
  muted.communityId = "0xc";
  events->emitEvent(records::communities::kCategoryMuted, muted);
  EXPECT_TRUE(model.getItemById("0xcone")->muted());
  EXPECT_FALSE(model.getItemById("0xctwo")->muted());
  events->emitEvent(records::communities::kCategoryUnmuted, muted);
  EXPECT_FALSE(model.getItemById("0xcone")->muted());

  // The section's messages are reloaded for its active chat; with none, nothing is asked.
  section.setActiveItem("");
  records::messages::ReloadMessagesArgs reload;
  reload.communityId = "0xc";
  {
    ConsoleCapture logs;
    events->emitEvent(records::messages::kReloadMessages, reload);
    EXPECT_TRUE(logs.linesWith("empty chat id").empty()) << logs.text();
  }
  section.setActiveItem("0xcone");
  ASSERT_FALSE(messages->hasMessageCursor("0xcone"));
  reload.communityId = "0xother";
  events->emitEvent(records::messages::kReloadMessages, reload);
  EXPECT_FALSE(messages->hasMessageCursor("0xcone"));
  reload.communityId = "0xc";
  events->emitEvent(records::messages::kReloadMessages, reload);
  EXPECT_TRUE(messages->hasMessageCursor("0xcone"));

  records::communities::CommunityChannelArgs deleted;
  deleted.chat = chat_section_test::channelDto("0xctwo", "0xother", 0);
  events->emitEvent(records::communities::kCommunityChannelDeleted, deleted);
  EXPECT_NE(model.getItemById("0xctwo"), nullptr);
  deleted.chat.communityId = "0xc";
  events->emitEvent(records::communities::kCommunityChannelDeleted, deleted);
  EXPECT_EQ(model.getItemById("0xctwo"), nullptr);
}

}  // namespace

namespace {

// The section's handler table: every section follows these...
const std::vector<std::string> kEverySectionEvents = {
    "chatAddedOrUpdated", "chatHistoryCleared",
    "messageSendingSuccess", "newMessageReceived", "chatMuted", "chatUnmuted", "messagesMarkedAsRead",
    "messageMarkedAsUnread", "channelLeft", "contactAdded", "contactRemoved", "contactBlocked", "contactUnblocked",
    "chatUpdate", "chatCreated", "contactNicknameChanged", "contactUpdated", "contactUntrustworthy", "contactTrusted",
    "removedTrustStatus", "chatRenamed", "groupChatDetailsUpdated", "contactsStatusUpdated", "historyRequestStarted",
    "historyRequestCompleted", "messagesDeleted"};
// ...a community section these as well...
const std::vector<std::string> kCommunityOnlyEvents = {
    "communityChannelCreated", "communityMetricsUpdated", "communityChannelDeleted", "communityChannelEdited",
    "communityCategoryCreated", "communityCategoryDeleted", "communityCategoryEdited", "communityCategoryReordered",
    "communityCategoryNameEdited", "communityChannelReordered", "communityChannelsReordered",
    "communityChannelCategoryChanged", "reloadMessages", "categoryMuted", "categoryUnmuted",
    "communityTokenPermissionCreationOrUpdateSucceeded", "communityTokenPermissionCreationFailed",
    "communityTokenPermissionUpdateFailed", "communityTokenPermissionCreated", "communityTokenPermissionUpdated",
    "communityTokenPermissionDeleted", "communityTokenPermissionDeletionFailed", "checkPermissionsToJoinResponse",
    "checkPermissionsToJoinFailed", "checkChannelPermissionsResponse",
    "waitingOnNewCommunityOwnerToConfirmRequestToRejoin", "communityKicked", "communityJoined",
    "acceptRequestToJoinFailedNoPermission", "communityMemberReevaluationStatus", "communityMuted",
    "communityMembersChanged", "communityMyRequestAdded", "requestToJoinCommunityCanceled",
    "communityMemberAllMessages"};
// ...and only the personal section this one.
const std::vector<std::string> kPersonalOnlyEvents = {"switchToOrCreateOneToOneChat"};
// No section follows the services' first loads: the main module builds the sections once
// they are in; nor the failures of the all-channels check, which only the join dialog asks.
const std::vector<std::string> kUnfollowedEvents = {"activeChatsLoaded", "contactsLoaded",
                                                    "checkAllChannelsPermissionsFailed"};

}  // namespace

// Each event of the table gets exactly one handler from a loaded section, and a
// section never follows the other kind's events.
TEST_F(SectionEvents, LoadSubscribesEachEventOfItsKindOnce) {
  for (const bool isCommunity : {false, true}) {
    SCOPED_TRACE(isCommunity ? "community section" : "personal section");
    std::map<std::string, std::size_t> before;
    for (const auto* names : {&kEverySectionEvents, &kCommunityOnlyEvents, &kPersonalOnlyEvents, &kUnfollowedEvents})
      for (const std::string& name : *names) before[name] = events->handlerCount(name);
    Module section(events, isCommunity ? "0xc" : QString::fromStdString(kMe), isCommunity, services);
    section.load(true);
    const auto added = [&](const std::string& name) { return events->handlerCount(name) - before[name]; };
    for (const std::string& name : kEverySectionEvents) EXPECT_EQ(added(name), 1u) << name;
    for (const std::string& name : kCommunityOnlyEvents) EXPECT_EQ(added(name), isCommunity ? 1u : 0u) << name;
    for (const std::string& name : kPersonalOnlyEvents) EXPECT_EQ(added(name), isCommunity ? 0u : 1u) << name;
    for (const std::string& name : kUnfollowedEvents) EXPECT_EQ(added(name), 0u) << name;
  }
}

// A changed member list of the section's community reaches its member list, and
// members the contacts service did not know become contacts first.
TEST_F(SectionEvents, CommunityMembersChangedResetsTheSectionMemberList) {
  storeCommunity();
  Module section(events, "0xc", true, services);
  section.load(true);
  auto* members = qobject_cast<bridge::MemberModel*>(section.getSectionMemberList().value<QObject*>());
  ASSERT_NE(members, nullptr);

  const std::string bob = "0x04" + std::string(128, 'b');
  records::communities::CommunityMembersArgs changed;
  changed.communityId = "0xother";
  for (const std::string& key : {kAlice, bob}) {
    records::messages::ChatMember member;
    member.id = key;
    member.alias = key == bob ? "Bob Alias" : "";
    changed.members.push_back(member);
  }
  events->emitEvent(records::communities::kCommunityMembersChanged, changed);
  EXPECT_FALSE(members->hasMember(QString::fromStdString(bob)));
  EXPECT_TRUE(contacts->getContactById(bob).alias.empty());

  changed.communityId = "0xc";
  events->emitEvent(records::communities::kCommunityMembersChanged, changed);
  EXPECT_EQ(members->getCount(), 2);
  EXPECT_TRUE(members->hasMember(QString::fromStdString(kAlice)));
  EXPECT_TRUE(members->hasMember(QString::fromStdString(bob)));
  EXPECT_EQ(contacts->getContactById(bob).alias, "Bob Alias");

  changed.members.erase(changed.members.begin());
  events->emitEvent(records::communities::kCommunityMembersChanged, changed);
  EXPECT_EQ(members->getCount(), 1);
  EXPECT_FALSE(members->hasMember(QString::fromStdString(kAlice)));
}

// Blocking the contact of the open one-to-one chat removes the chat and its content
// module from inside the "contactBlocked" emission; the content's own handlers of that
// emission, subscribed later, must not reach the module that went. The chat's removal
// recounts the section's badge, once; a contact with no chat in the section recounts none.
TEST_F(SectionEvents, AChatRemovedDuringAnEmissionGetsNoLaterCallOfIt) {
  ChatDto alice = oneToOne(kAlice, "Alice");
  addChat(alice);
  Module section(events, QString::fromStdString(kMe), false, services);
  section.load(true);
  section.onActiveSectionChange(QString::fromStdString(kMe));
  section.setActiveItem(QString::fromStdString(kAlice));
  ASSERT_NE(section.chatContentModule(QString::fromStdString(kAlice)), nullptr);
  // The chat's header, messages and members follow the contact too.
  const std::size_t withTheChat = events->handlerCount("contactBlocked");
  int recounts = 0;
  section.setSectionBadgeListener([&](const QString&, bool, std::int64_t) { ++recounts; });

  std::size_t sectionOnly = 0;
  for (int round = 0; round < 2; ++round) {
    records::contacts::ContactArgs blocked;
    blocked.contactId = kAlice;
    recounts = 0;
    events->emitEvent(records::contacts::kContactBlocked, blocked);
    EXPECT_EQ(recounts, round == 0 ? 1 : 0) << "round " << round;
    EXPECT_EQ(section.chatContentModule(QString::fromStdString(kAlice)), nullptr);
    EXPECT_EQ(section.view()->chatsModel().getItemIdxById(QString::fromStdString(kAlice)), -1);
    // The chat's handlers went with it, and a second emission reaches only the section.
    if (round == 0) sectionOnly = events->handlerCount("contactBlocked");
    EXPECT_LT(events->handlerCount("contactBlocked"), withTheChat);
    EXPECT_EQ(events->handlerCount("contactBlocked"), sectionOnly);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// With no chat remembered (this test keeps no settings file), the personal section's
// build opens the first chat of the chat service's list. The remembered chat coming back
// is walked in the window across a restart.
TEST_F(SectionEvents, WithNothingRememberedTheBuildOpensTheFirstChat) {
  ChatDto alice = oneToOne(kAlice, "Alice");
  addChat(alice);
  ChatDto bob = alice;
  bob.id = "0xbob";
  bob.name = "Bob";
  addChat(bob);
  Module section(events, QString::fromStdString(kMe), false, services);
  section.onActiveSectionChange(QString::fromStdString(kMe));
  section.load(true);
  EXPECT_EQ(section.view()->activeItem().getId().toStdString(), chat->getActiveOneToOneAndGroupChats().front().id);
  section.destroy();
}
