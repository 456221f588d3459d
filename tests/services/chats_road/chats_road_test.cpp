// The real chat and contacts services on the local backend: after the loads Echo
// is a mutual contact; a chat with Echo opens, a text with a mention is sent and
// answered; three texts keep their order; a peer's contact request is accepted and
// stays after a restart of the services, as do a dismissal and a block; a peer
// accepts the user's request; a group chat is changed, muted and left; a text
// relayed from another profile makes its chat and contact.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
#include "services/global/global_events.h"
#include "services/network/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/signals/signals_manager.h"
#include "tests/core/tasks/run_events.h"
#include "records/chat/chat_events.h"
#include "records/contacts/contact_events.h"
#include "tests/support/environment.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Runs the chat and contacts services against the backend of the same process and checks results
// through the services' getters, the counted events and direct RPC calls. Each test builds a
// Login, waits for its loads, then acts and runs events until the outcome shows. Ending one Login
// and building another while the backend stays up plays the restart. Peers are moved by slash
// commands sent to Echo or by action files dropped in an inbox folder. Strings the backend returns
// are copied before they are freed, with null read as empty.
std::string take(char* p) {
  std::string out = p ? p : "";
  Free(p);
  return out;
}

// The services of one login, wired as the application controller wires them.
struct Login {
  // The handlers are registered before any service starts, so a load that finishes early is still
  // counted. The services start in the order they depend on each other: contacts holds network,
  // and chat holds contacts.
  explicit Login(std::shared_ptr<ThreadPool> threadpool) : pool(std::move(threadpool)) {
    setSignalReceivers(&manager, nullptr);
    // The names are string literals, so the pointer each handler captures stays valid after the
    // loop. A name counts from zero, since the map makes a missing entry as 0.
    for (const char* name : {"contactsLoaded", "activeChatsLoaded", "messageSendingSuccess", "chatUpdate",
                             "appendChatMessages", "chatMemberAdded", "chatMemberRemoved", "channelLeft",
                             "chatHistoryCleared"})
      events->on(name, [this, name](const Args&) { ++seen[name]; });
    network->init();
    contacts->init();
    chat->init();
  }
  // The receivers are cleared first because they point at the manager, a member that dies with
  // this object. The services then stop in the reverse of their start order. The pool is left
  // running, as the fixture owns it too and the next Login uses it.
  ~Login() {
    clearSignalReceivers();
    chat->destroy();
    contacts->destroy();
  }
  // Asks for exactly one report of each load, so a load announced twice does not pass as loaded.
  bool loaded() { return runEventsUntil([&] { return seen["contactsLoaded"] == 1 && seen["activeChatsLoaded"] == 1; }); }

  // Members are built in the order written here: the emitter must come before the manager, network
  // before contacts, and contacts before chat, since each is passed to the later ones.
  std::shared_ptr<ThreadPool> pool;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  SignalsManager manager{events};
  std::shared_ptr<network::Service> network = std::make_shared<network::Service>(events, nullptr);
  std::shared_ptr<contacts::Service> contacts = std::make_shared<contacts::Service>(events, pool, network, nullptr);
  std::shared_ptr<chat::Service> chat = std::make_shared<chat::Service>(events, pool, contacts);
  std::map<std::string, int> seen;
};

class ChatsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Peers answer after a fifth of their time: a reply to a send is taken in well
    // before the peer's answer to it, as it is at full time.
    test_env::set("VELTRIX_STANDIN_SPEED", "0.2");
    // The process id keeps test runs that go on at the same time apart. Tests within one process
    // share the name, so the folder is emptied before each.
    m_dir = fs::temp_directory_path() / ("veltrix-chats-road-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    // The backend outlives a single test, so a login left from the one before is ended before the
    // application is initialised on the new folder.
    take(Logout());
    installBackendCallbacks();
    const std::string init = json{{"dataDir", m_dir.string()}, {"logDir", (m_dir / "logs").string()}}.dump();
    // The C interface takes a mutable char pointer, hence the cast; the string is a named local so
    // that its buffer lives through the call.
    take(InitializeApplication(const_cast<char*>(init.c_str())));
    // The profile record is put in first, because activation is given only the key uid.
    local_backend::Backend::instance().profiles().put(
        m_keyUid, json{{"name", "Calm Red Heron"}, {"timestamp", 1}, {"key-uid", m_keyUid}, {"images", json::array()},
                       {"colorId", 1}, {"kdfIterations", 256000}, {"quillet-pairing", ""}});
    local_backend::Backend::instance().activate(m_keyUid);
    // The user profile takes the public key the backend holds in its settings, so the self key
    // used in the tests is the backend's own. This has to follow the activation, which makes the
    // login whose settings are read.
    const json settings = callPrivateRPC("settings_getSettings", json::array()).result;
    global::getUserProfile()->setFixedData("Calm Red Heron", QString::fromStdString(m_keyUid),
                                           QString::fromStdString(settings.value("public-key", std::string())), false,
                                           false);
  }
  // A failed ASSERT leaves a test before its own last lines, so the relay variable is cleared here
  // as well. The pool stops before the logout, and the folder goes last, once the backend has been
  // logged out of it.
  void TearDown() override {
    test_env::clear("VELTRIX_STANDIN_RELAY");
    pool->shutdown();
    take(Logout());
    fs::remove_all(m_dir);
  }

  // Runs a peer action as the inbox tool would drop it.
  void drop(const json& action) {
    const fs::path inbox = m_dir / "standin" / "inbox";
    fs::create_directories(inbox);
    // The counter makes each name new within a test: the first action is 1.json, the second
    // 2.json.
    const fs::path file = inbox / (std::to_string(++m_dropped) + ".json");
    // The text is written as 1.part and then renamed to 1.json, so a reader looking for .json
    // files never meets half an action. The stream is a temporary: it is flushed and closed at the
    // end of this statement, before the rename.
    std::ofstream(fs::path(file).replace_extension(".part")) << action.dump();
    fs::rename(fs::path(file).replace_extension(".part"), file);
  }
  // Reads the service's table, not the backend, so a request shows here only once the service has
  // taken it in.
  static std::vector<std::string> pendingIds(Login& login) {
    std::vector<std::string> ids;
    for (const auto& c : login.contacts->getContactsByGroup(contacts::ContactsGroup::IncomingPendingRequests))
      ids.push_back(c.id);
    return ids;
  }
  // Asks Echo for a contact request from that peer and waits until it is pending.
  std::string requestFrom(Login& login, const std::string& name) {
    // The command goes through the chat with Echo, which the test opens beforehand.
    login.chat->sendChatMessage(m_echo, "/contactRequest " + name, "", 1, "", {}, {});
    // The key follows from the name alone, so it is known before the request arrives.
    const std::string key = local_backend::ChatStore::peerKey(name);
    // An ASSERT cannot be used in a function that returns a value; on a timeout the failure is
    // recorded and the key is still returned.
    EXPECT_TRUE(runEventsUntil([&] {
      const auto ids = pendingIds(login);
      return std::find(ids.begin(), ids.end(), key) != ids.end();
    }));
    return key;
  }
  // Makes this profile's chat key and name those of a person on another profile.
  void becomeProfile(const std::string& keyUid, const std::string& key, const std::string& name) {
    // No Login may be alive across this call, since the backend is logged out and activated anew
    // beneath the services.
    take(Logout());
    auto& backend = local_backend::Backend::instance();
    backend.profiles().put(keyUid, json{{"name", name}, {"timestamp", 1}, {"key-uid", keyUid}, {"images", json::array()},
                                        {"colorId", 2}, {"kdfIterations", 256000}, {"quillet-pairing", ""}});
    backend.activate(keyUid);
    // Saved after the activation, so the values land in the new login's settings. The key replaces
    // the one the login came with, which lets the other profile address this one by a key known in
    // advance.
    callPrivateRPC("settings_saveSetting", json::array({"public-key", key}));
    callPrivateRPC("settings_saveSetting", json::array({"display-name", name}));
    global::getUserProfile()->setFixedData(QString::fromStdString(name), QString::fromStdString(keyUid),
                                           QString::fromStdString(key), false, false);
  }

  fs::path m_dir;
  int m_dropped = 0;
  std::string m_keyUid = "0x" + std::string(64, 'e');
  // Worked out while the fixture is constructed, before SetUp has started the backend.
  std::string m_echo = local_backend::ChatStore::peerKey("Echo");
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(3);
};

// The Login is held by pointer so that it can be ended in the middle of the test and a second one
// built.
TEST_F(ChatsRoad, EchoChatSendAndAnswer) {
  auto login = std::make_unique<Login>(pool);
  ASSERT_TRUE(login->loaded());
  const auto mutual = login->contacts->getContactsByGroup(contacts::ContactsGroup::MutualContacts);
  ASSERT_EQ(mutual.size(), 1u);
  EXPECT_EQ(mutual[0].displayName, "Echo");
  // Being a mutual contact does not open a chat: the list is empty until the chat is created
  // below.
  EXPECT_TRUE(login->chat->getAllChats().empty());

  // The cached Echo answers its compressed key too.
  EXPECT_EQ(login->contacts->getContactDetails(mutual[0].compressedKey).dto.id, m_echo);

  ASSERT_TRUE(login->chat->createOneToOneChat("", m_echo, ""));
  std::string sentText;
  login->events->on(records::chat::kMessageSendingSuccess, [&](const Args& args) {
    sentText = argsAs<records::chat::MessageSendingSuccessArgs>(args).message.text;
  });
  int unread = 0;
  // Keeps the count from the latest update that names Echo's chat; updates about other chats leave
  // it as it was.
  login->events->on(records::chat::kChatUpdate, [&](const Args& args) {
    for (const auto& chat : argsAs<records::chat::ChatUpdateArgs>(args).chats)
      if (chat.id == m_echo) unread = static_cast<int>(chat.unviewedMessagesCount);
  });
  login->chat->sendChatMessage(m_echo, "hi @Echo", "", 1, "", {}, {});
  // The send result and Echo's answer arrive as separate events, so both are awaited before
  // anything is checked.
  ASSERT_TRUE(runEventsUntil([&] { return !sentText.empty() && unread == 1; }));
  // The mention is stored by key, not by name: "hi @Echo" becomes "hi @" followed by Echo's public
  // key.
  EXPECT_EQ(sentText, "hi @" + m_echo);
  const std::string self = global::getUserProfile()->getPubKey().toStdString();
  // Echo's answer in the one-to-one chat addresses the user: one message, one mention.
  EXPECT_EQ(login->chat->getSectionUnviewedCounts(self, false), (std::pair<std::int64_t, std::int64_t>{1, 1}));
  // The backend's store holds the text and Echo's answer.
  std::vector<std::string> stored;
  const json page = callPrivateRPC("zephelext_chatMessages", json::array({m_echo, "", 20})).result;
  for (const auto& m : page["messages"]) stored.push_back(m.value("text", std::string()));
  // The page runs from newest to oldest, so Echo's answer stands before the text it answers.
  EXPECT_EQ(stored, (std::vector<std::string>{"echo: hi @" + m_echo, "hi @" + m_echo}));

  // Three at once keep their order in the backend.
  std::vector<std::string> order;
  // The handler is added only now, so the first text is not in the list and exactly three entries
  // are awaited.
  login->events->on(records::chat::kMessageSendingSuccess, [&](const Args& args) {
    order.push_back(argsAs<records::chat::MessageSendingSuccessArgs>(args).message.text);
  });
  for (const char* text : {"a", "b", "c"}) login->chat->sendChatMessage(m_echo, text, "", 1, "", {}, {});
  ASSERT_TRUE(runEventsUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

  // The next login finds the chat active.
  login.reset();
  // The old Login must be gone before this one is built: its destructor clears the process-wide
  // signal receivers and would otherwise cut off the new one.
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
  // Read without running events in between, so the message has to be appended within the accept
  // call itself.
  EXPECT_EQ(login->seen["appendChatMessages"], 1);
  login.reset();
  Login again(pool);
  ASSERT_TRUE(again.loaded());
  // The two are Echo and Nova. The new Login starts with an empty service, so Nova's state comes
  // from the backend.
  EXPECT_EQ(again.contacts->getContactsByGroup(contacts::ContactsGroup::MutualContacts).size(), 2u);
}

TEST_F(ChatsRoad, DismissedAndBlockedRequestsStayAfterARestart) {
  auto login = std::make_unique<Login>(pool);
  ASSERT_TRUE(login->loaded());
  ASSERT_TRUE(login->chat->createOneToOneChat("", m_echo, ""));
  const std::string vega = requestFrom(*login, "Vega");
  const std::string lyra = requestFrom(*login, "Lyra");
  // The two requests part here: Vega's is dismissed and Lyra's sender is blocked, so after the
  // restart each is checked by its own mark.
  login->contacts->dismissContactRequest(vega, "");
  login->contacts->blockContact(lyra);
  EXPECT_EQ(login->seen["appendChatMessages"], 0);  // a dismissal adds nothing to the chat
  const auto pendingNow = pendingIds(*login);
  EXPECT_EQ(std::count(pendingNow.begin(), pendingNow.end(), vega), 0);
  login.reset();
  Login again(pool);
  ASSERT_TRUE(again.loaded());
  const auto pending = pendingIds(again);
  EXPECT_EQ(std::count(pending.begin(), pending.end(), vega), 0);
  EXPECT_EQ(again.contacts->getContactById(vega).contactRequestState, 4);  // dismissed
  EXPECT_FALSE(again.contacts->getContactById(vega).added);
  EXPECT_TRUE(again.contacts->getContactById(lyra).blocked);
  EXPECT_FALSE(again.contacts->getContactById(lyra).added);
  // Only Echo is left as mutual, so neither the dismissal nor the block was taken for an
  // acceptance.
  EXPECT_EQ(again.contacts->getContactsByGroup(contacts::ContactsGroup::MutualContacts).size(), 1u);
}

TEST_F(ChatsRoad, APeerAcceptsTheUsersRequest) {
  Login login(pool);
  ASSERT_TRUE(login.loaded());
  ASSERT_TRUE(login.chat->createOneToOneChat("", m_echo, ""));
  std::vector<QString> notices;
  // The connection goes with the test: a later notice never reaches its finished list.
  QObject receiver;
  QObject::connect(global::getGlobalEvents(), &global::GlobalEvents::showAcceptedContactRequest, &receiver,
                   [&](const QString& title, const QString& message, const QString& sectionId) {
                     notices = {title, message, sectionId};
                   });
  const std::string orion = local_backend::ChatStore::peerKey("Orion");
  // The request goes straight to the backend as an array of one object, and its response is handed
  // to the service. The next two checks run no events, so they see the one-sided state before
  // Orion answers.
  login.contacts->parseContactsResponse(
      callPrivateRPC("zephelext_sendContactRequest", json::array({{{"id", orion}, {"message", "add me"}}})));
  EXPECT_TRUE(login.contacts->getContactById(orion).added);
  EXPECT_FALSE(login.contacts->getContactById(orion).hasAddedUs);
  login.chat->sendChatMessage(m_echo, "/acceptRequest Orion", "", 1, "", {}, {});
  // The handler assigns all three texts at once, so a list that is not empty is complete.
  ASSERT_TRUE(runEventsUntil([&] { return !notices.empty(); }));
  EXPECT_EQ(notices, (std::vector<QString>{"Contact request accepted", "Orion accepted your contact request",
                                           QString::fromStdString(orion)}));
  EXPECT_EQ(login.contacts->getContactsByGroup(contacts::ContactsGroup::MutualContacts).size(), 2u);
}

TEST_F(ChatsRoad, AGroupChatIsChangedMutedAndLeft) {
  auto login = std::make_unique<Login>(pool);
  ASSERT_TRUE(login->loaded());
  ASSERT_TRUE(login->chat->createOneToOneChat("", m_echo, ""));
  login->chat->sendChatMessage(m_echo, "/groupChat Team Nova Orion", "", 1, "", {}, {});
  std::string group;
  // The group's id is not known in advance, so it is taken from the first look at the chat list
  // that shows a private group chat.
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& chat : login->chat->getAllChats())
      if (chat.chatType == records::messages::ChatType::PrivateGroupChat) group = chat.id;
    return !group.empty();
  }));
  // The three are the user, Nova and Orion. Echo passes the command on but is no member, which is
  // why it can be added next.
  EXPECT_EQ(login->chat->getChatById(group).members.size(), 3u);
  // Adding Echo and taking it out again leaves the members as they were, and each step must give
  // exactly one event of its own.
  login->chat->addGroupMembers("", group, {m_echo});
  login->chat->removeMemberFromGroupChat("", group, m_echo);
  EXPECT_EQ(login->seen["chatMemberAdded"], 1);
  EXPECT_EQ(login->seen["chatMemberRemoved"], 1);
  // A peer writes in the group: it counts in the badge until it is muted.
  const std::string self = global::getUserProfile()->getPubKey().toStdString();
  drop({{"do", "peerMessage"}, {"peer", "Nova"}, {"chat", group}, {"text", "hello team"}});
  ASSERT_TRUE(runEventsUntil([&] { return login->chat->getChatById(group).unviewedMessagesCount == 1; }));
  // The pair is unread messages, then mentions. "hello team" names nobody, so it gives 1 and 0,
  // where Echo's answer in the first test gave 1 and 1.
  EXPECT_EQ(login->chat->getSectionUnviewedCounts(self, false), (std::pair<std::int64_t, std::int64_t>{1, 0}));
  login->chat->muteChat(group, 1);
  EXPECT_TRUE(login->chat->getChatById(group).muted);
  // Nothing was marked as read in between: the mute alone takes the chat out of the section's
  // counts.
  EXPECT_EQ(login->chat->getSectionUnviewedCounts(self, false), (std::pair<std::int64_t, std::int64_t>{0, 0}));
  login->chat->clearChatHistory(group);
  EXPECT_EQ(login->seen["chatHistoryCleared"], 1);
  // Asked of the backend directly, so the history is shown to be gone from the store and not just
  // from the service.
  EXPECT_TRUE(callPrivateRPC("zephelext_chatMessages", json::array({group, "", 20})).result["messages"].empty());
  login->chat->leaveChat(group);
  EXPECT_EQ(login->seen["channelLeft"], 1);
  login.reset();
  Login again(pool);
  ASSERT_TRUE(again.loaded());
  // An unknown chat comes back with an empty id, which is how the group is seen to be gone. Echo's
  // chat is still active, so leaving touched the group alone.
  EXPECT_TRUE(again.chat->getChatById(group, false).id.empty());
  EXPECT_TRUE(again.chat->getChatById(m_echo).active);
}

// Two profiles on one relay folder, one after the other (the backend is one per
// process): Ada writes to Bea's key; Bea's login brings the chat and Ada as a
// contact she has not added.
TEST_F(ChatsRoad, ARelayedTextMakesTheChatAndAnUnaddedContact) {
  // The relay folder lies under the test's own folder, so TearDown removes it with the rest. It is
  // set before either profile takes its name and key.
  test_env::set("VELTRIX_STANDIN_RELAY", (m_dir / "relay").c_str());
  const std::string ada = local_backend::ChatStore::peerKey("profile Ada");
  const std::string bea = local_backend::ChatStore::peerKey("profile Bea");
  const std::string beaUid = "0x" + std::string(64, '2');
  // Ada takes over the key uid SetUp activated, while Bea gets another one, so the two are
  // separate profiles to the backend.
  becomeProfile(m_keyUid, ada, "Ada");
  {
    // The inner scope ends Ada's services before the backend is switched to Bea.
    Login login(pool);
    ASSERT_TRUE(login.loaded());
    ASSERT_TRUE(login.chat->createOneToOneChat("", bea, ""));
    bool sent = false;
    login.events->on(records::chat::kMessageSendingSuccess, [&](const Args&) { sent = true; });
    login.chat->sendChatMessage(bea, "hello Bea", "", 1, "", {}, {});
    // The switch waits for the send to be confirmed; a logout before that could come ahead of the
    // text.
    ASSERT_TRUE(runEventsUntil([&] { return sent; }));
  }
  becomeProfile(beaUid, bea, "Bea");
  Login login(pool);
  ASSERT_TRUE(login.loaded());
  // The text may come in after the loads have finished, so the chat is polled for and not expected
  // at once.
  ASSERT_TRUE(runEventsUntil([&] { return !login.chat->getChatById(ada, false).id.empty(); }));
  test_env::clear("VELTRIX_STANDIN_RELAY");
  const auto& chat = login.chat->getChatById(ada);
  EXPECT_TRUE(chat.active);
  EXPECT_EQ(chat.chatType, records::messages::ChatType::OneToOne);
  EXPECT_EQ(chat.unviewedMessagesCount, 1);
  EXPECT_EQ(chat.lastMessage.text, "hello Bea");
  const auto contact = login.contacts->getContactById(ada);
  // A filled id shows that the contact is really in the table; the two checks after it would also
  // hold for an empty record.
  EXPECT_EQ(contact.id, ada);
  EXPECT_FALSE(contact.added);
  EXPECT_FALSE(contact.blocked);
}

TEST_F(ChatsRoad, LookupsAndContactInformation) {
  Login login(pool);
  ASSERT_TRUE(login.loaded());
  // Names are looked up on the app network of the backend's list.
  ASSERT_TRUE(login.network->resolveAppNetwork() != nullptr);
  EXPECT_EQ(login.network->resolveAppNetwork()->chainId(), 1);
  const std::string compressed = login.contacts->getContactDetails(m_echo).dto.compressedKey;
  // Answers are filed under the id given with the request, so they may arrive in any order.
  std::map<std::string, std::string> found;
  login.events->on(records::contacts::kEnsResolved, [&](const Args& args) {
    const auto& resolved = argsAs<records::contacts::ResolvedContactArgs>(args);
    found[resolved.uuid] = resolved.pubkey;
  });
  // Three kinds of input: a compressed key and an uncompressed key, which both come back as given,
  // and a name nobody holds, which is answered with an empty key.
  login.contacts->resolveENS(compressed, "compressed", "r");
  login.contacts->resolveENS(m_echo, "uncompressed", "r");
  login.contacts->resolveENS("nobody", "name", "r");
  ASSERT_TRUE(runEventsUntil([&] { return found.size() == 3; }));
  EXPECT_EQ(found["compressed"], compressed);
  EXPECT_EQ(found["uncompressed"], m_echo);
  EXPECT_EQ(found["name"], "");

  std::map<std::string, bool> info;
  // The event comes for failures too, with ok false, so both requests can be awaited by count.
  login.events->on(records::contacts::kContactInfoRequestFinished, [&](const Args& args) {
    const auto& finished = argsAs<records::contacts::ContactInfoRequestArgs>(args);
    info[finished.publicKey] = finished.ok;
  });
  // This key is only derived from a name; no contact or chat was made for it, so its request
  // finishes without success.
  const std::string stranger = local_backend::ChatStore::peerKey("Stranger");
  login.contacts->requestContactInfo(m_echo);
  login.contacts->requestContactInfo(stranger);
  ASSERT_TRUE(runEventsUntil([&] { return info.size() == 2; }));
  EXPECT_TRUE(info[m_echo]);
  EXPECT_FALSE(info[stranger]);
}

}  // namespace
