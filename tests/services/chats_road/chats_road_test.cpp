// The real chat and contacts services on the local backend: after the loads Echo
// is a mutual contact; a chat with Echo opens, a text with a mention is sent and
// answered; three texts keep their order; a peer's contact request is accepted and
// stays after a restart of the services; a group chat is changed, muted and left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/veltrix_backend.h"
#include "records/chat/chat_event_args.h"
#include "records/contacts/contact_event_args.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/signals/signals_manager.h"
#include "tests/core/tasks/run_events.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

std::string take(char* p) {
  std::string out = p ? p : "";
  Free(p);
  return out;
}

// The services of one login, wired as the application controller wires them.
struct Login {
  explicit Login(std::shared_ptr<ThreadPool> threadpool) : pool(std::move(threadpool)) {
    setSignalReceivers(&manager, nullptr);
    for (const char* name : {"contactsLoaded", "activeChatsLoaded", "messageSendingSuccess", "chatUpdate",
                             "appendChatMessages", "chatMemberAdded", "chatMemberRemoved", "channelLeft"})
      events->on(name, [this, name](const Args&) { ++seen[name]; });
    contacts->init();
    chat->init();
  }
  ~Login() {
    clearSignalReceivers();
    chat->destroy();
    contacts->destroy();
  }
  bool loaded() { return runEventsUntil([&] { return seen["contactsLoaded"] == 1 && seen["activeChatsLoaded"] == 1; }); }

  std::shared_ptr<ThreadPool> pool;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  SignalsManager manager{events};
  std::shared_ptr<contacts::Service> contacts = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chat = std::make_shared<chat::Service>(events, pool, contacts);
  std::map<std::string, int> seen;
};

class ChatsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Peers answer after a fifth of their time: a reply to a send is taken in well
    // before the peer's answer to it, as it is at full time.
    ::setenv("VELTRIX_STANDIN_SPEED", "0.2", 1);
    m_dir = fs::temp_directory_path() / ("veltrix-chats-road-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    take(Logout());
    installBackendCallbacks();
    const std::string init = json{{"dataDir", m_dir.string()}, {"logDir", (m_dir / "logs").string()}}.dump();
    take(InitializeApplication(const_cast<char*>(init.c_str())));
    local_backend::Backend::instance().profiles().put(
        m_keyUid, json{{"name", "Calm Red Heron"}, {"timestamp", 1}, {"key-uid", m_keyUid}, {"images", json::array()},
                       {"colorId", 1}, {"kdfIterations", 256000}, {"quillet-pairing", ""}});
    local_backend::Backend::instance().activate(m_keyUid);
    const json settings = callPrivateRPC("settings_getSettings", json::array()).result;
    global::getUserProfile()->setFixedData("Calm Red Heron", QString::fromStdString(m_keyUid),
                                           QString::fromStdString(settings.value("public-key", std::string())), false,
                                           false);
  }
  void TearDown() override {
    pool->shutdown();
    take(Logout());
    fs::remove_all(m_dir);
  }

  fs::path m_dir;
  std::string m_keyUid = "0x" + std::string(64, 'e');
  std::string m_echo = local_backend::ChatStore::peerKey("Echo");
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(3);
};

TEST_F(ChatsRoad, EchoChatSendAndAnswer) {
  auto login = std::make_unique<Login>(pool);
  ASSERT_TRUE(login->loaded());
  const auto mutual = login->contacts->getContactsByGroup(contacts::ContactsGroup::MutualContacts);
  ASSERT_EQ(mutual.size(), 1u);
  EXPECT_EQ(mutual[0].displayName, "Echo");
  EXPECT_TRUE(login->chat->getAllChats().empty());

  // The cached Echo answers its compressed key too.
  EXPECT_EQ(login->contacts->getContactDetails(mutual[0].compressedKey).dto.id, m_echo);

  ASSERT_TRUE(login->chat->createOneToOneChat("", m_echo, ""));
  std::string sentText;
  login->events->on("messageSendingSuccess", [&](const Args& args) {
    sentText = argsAs<records::chat::MessageSendingSuccessArgs>(args).message.text;
  });
  int unread = 0;
  login->events->on("chatUpdate", [&](const Args& args) {
    for (const auto& chat : argsAs<records::chat::ChatUpdateArgs>(args).chats)
      if (chat.id == m_echo) unread = static_cast<int>(chat.unviewedMessagesCount);
  });
  login->chat->sendChatMessage(m_echo, "hi @Echo", "", 1, "", {}, {});
  ASSERT_TRUE(runEventsUntil([&] { return !sentText.empty() && unread == 1; }));
  EXPECT_EQ(sentText, "hi @" + m_echo);
  const std::string self = global::getUserProfile()->getPubKey().toStdString();
  EXPECT_EQ(login->chat->getSectionUnviewedCounts(self, false), (std::pair<std::int64_t, std::int64_t>{1, 0}));

  // Three at once keep their order in the backend.
  std::vector<std::string> order;
  login->events->on("messageSendingSuccess", [&](const Args& args) {
    order.push_back(argsAs<records::chat::MessageSendingSuccessArgs>(args).message.text);
  });
  for (const char* text : {"a", "b", "c"}) login->chat->sendChatMessage(m_echo, text, "", 1, "", {}, {});
  ASSERT_TRUE(runEventsUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

  // The next login finds the chat active.
  login.reset();
  Login again(pool);
  ASSERT_TRUE(again.loaded());
  EXPECT_TRUE(again.chat->getChatById(m_echo).active);
}

TEST_F(ChatsRoad, AContactRequestAcceptedStaysMutual) {
  auto login = std::make_unique<Login>(pool);
  ASSERT_TRUE(login->loaded());
  ASSERT_TRUE(login->chat->createOneToOneChat("", m_echo, ""));
  login->chat->sendChatMessage(m_echo, "/contactRequest Nova", "", 1, "", {}, {});
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& c : login->contacts->getContactsByGroup(contacts::ContactsGroup::IncomingPendingRequests))
      if (c.id == nova) return true;
    return false;
  }));
  login->contacts->acceptContactRequest(nova, "");
  EXPECT_EQ(login->seen["appendChatMessages"], 1);
  login.reset();
  Login again(pool);
  ASSERT_TRUE(again.loaded());
  EXPECT_EQ(again.contacts->getContactsByGroup(contacts::ContactsGroup::MutualContacts).size(), 2u);
}

TEST_F(ChatsRoad, AGroupChatIsChangedMutedAndLeft) {
  auto login = std::make_unique<Login>(pool);
  ASSERT_TRUE(login->loaded());
  ASSERT_TRUE(login->chat->createOneToOneChat("", m_echo, ""));
  login->chat->sendChatMessage(m_echo, "/groupChat Team Nova Orion", "", 1, "", {}, {});
  std::string group;
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& chat : login->chat->getAllChats())
      if (chat.chatType == records::messages::ChatType::PrivateGroupChat) group = chat.id;
    return !group.empty();
  }));
  EXPECT_EQ(login->chat->getChatById(group).members.size(), 3u);
  login->chat->addGroupMembers("", group, {m_echo});
  login->chat->removeMemberFromGroupChat("", group, m_echo);
  EXPECT_EQ(login->seen["chatMemberAdded"], 1);
  EXPECT_EQ(login->seen["chatMemberRemoved"], 1);
  login->chat->muteChat(group, 1);
  EXPECT_TRUE(login->chat->getChatById(group).muted);
  login->chat->clearChatHistory(group);
  login->chat->leaveChat(group);
  EXPECT_EQ(login->seen["channelLeft"], 1);
  login.reset();
  Login again(pool);
  ASSERT_TRUE(again.loaded());
  EXPECT_TRUE(again.chat->getChatById(group, false).id.empty());
}

TEST_F(ChatsRoad, LookupsAndContactInformation) {
  Login login(pool);
  ASSERT_TRUE(login.loaded());
  const std::string compressed = login.contacts->getContactDetails(m_echo).dto.compressedKey;
  std::map<std::string, std::string> found;
  login.events->on("ensResolved", [&](const Args& args) {
    const auto& resolved = argsAs<records::contacts::ResolvedContactArgs>(args);
    found[resolved.uuid] = resolved.pubkey;
  });
  login.contacts->resolveENS(compressed, "compressed", "r");
  login.contacts->resolveENS(m_echo, "uncompressed", "r");
  login.contacts->resolveENS("nobody", "name", "r");
  ASSERT_TRUE(runEventsUntil([&] { return found.size() == 3; }));
  EXPECT_EQ(found["compressed"], compressed);
  EXPECT_EQ(found["uncompressed"], m_echo);
  EXPECT_EQ(found["name"], "");

  std::map<std::string, bool> info;
  login.events->on("contactInfoRequestFinished", [&](const Args& args) {
    const auto& finished = argsAs<records::contacts::ContactInfoRequestArgs>(args);
    info[finished.publicKey] = finished.ok;
  });
  const std::string stranger = local_backend::ChatStore::peerKey("Stranger");
  login.contacts->requestContactInfo(m_echo);
  login.contacts->requestContactInfo(stranger);
  ASSERT_TRUE(runEventsUntil([&] { return info.size() == 2; }));
  EXPECT_TRUE(info[m_echo]);
  EXPECT_FALSE(info[stranger]);
}

}  // namespace
