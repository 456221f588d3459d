// What the chat content tests share: a real event bus, the real chat and contacts
// services over the fake backend, and the services the modules call, with those not
// offered by this build's services recorded and answered from the test.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <map>
#include <stdexcept>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/chat_content/content_services.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/message_reaction_model.h"
#include "qml_bridge/messages_model.h"
#include "records/chat/chat_event_args.h"
#include "records/contacts/contact_event_args.h"
#include "records/messages/message_event_args.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace content_test {

using chat_content::CommunityFacts;
using chat_content::MemberRole;
using records::messages::ChatDto;
using records::messages::ChatType;
using records::messages::MessageDto;
using records::messages::ReactionDto;

// Three keys of equal shape, 4 + 128 = 132 characters, which differ only in the repeated hex
// digit, so they compare as different people.
inline const std::string kSelf = "0x04" + std::string(128, 'a');
inline const std::string kAlice = "0x04" + std::string(128, 'b');
inline const std::string kBob = "0x04" + std::string(128, 'c');

// Records that other services will emit; the test's readers take them.
struct TrustArgs : Args {
  std::string publicKey;
};
struct RenameArgs : Args {
  std::string chatId;
  std::string newName;
};
struct GroupDetailsArgs : Args {
  std::string chatId, newName, newColor, newImage;
};
// Carries only the two ids; chatMemberUpdated fills in the remaining facts itself.
struct MemberUpdatedArgs : Args {
  std::string chatId, memberId;
};
struct SyncedArgs : Args {
  std::string chatId;
  std::int64_t syncedFrom = 0;
};
struct CommunitiesArgs : Args {
  std::vector<CommunityFacts> communities;
};
struct ChannelArgs : Args {
  ChatDto chat;
};

// Each override either appends a line to calls, answers from a public field that the test sets, or
// does both. Whatever isn't overridden runs in LiveContentServices, as getContactDetails does for
// the renderer below. The reader methods at the end turn the argument records above into the facts
// the modules work with.
class TestServices : public chat_content::LiveContentServices {
 public:
  using LiveContentServices::LiveContentServices;

  // Kept in call order and not cleared here, so a test that wants only the later calls has to
  // clear it or compare counts.
  std::vector<std::string> calls;  // "operation arg arg ..." of every recorded call
  // Returned after the call is recorded, so a refused page load still appears in calls.
  bool loadMoreAnswer = true;
  bool pageUnderWay = false;
  bool historyEnded = false;
  std::map<std::string, MessageDto> backendMessages;
  // The single community that getCommunityById can find; another id gets default facts.
  CommunityFacts community;
  std::string resendAnswer;
  std::vector<std::string> wallet;
  std::int64_t pinnedCount = 0;
  bool renderFails = false;  // the renderer raises, as a failing service would

  // rfind with position 0 can match only at the start, and each match adds 1. The prefix isn't
  // bounded by a word: "loadMore c1" also counts "loadMore c10 20", so end it with a space to name
  // one chat. An empty prefix counts every call.
  std::size_t count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& call : calls) n += call.rfind(prefix, 0) == 0;
    return n;
  }

  std::vector<std::string> walletAddresses() const override { return wallet; }
  bool asyncLoadMoreMessagesForChat(const std::string& chatId, std::int64_t limit) override {
    calls.push_back("loadMore " + chatId + " " + std::to_string(limit));
    return loadMoreAnswer;
  }
  // The chat id is ignored here and in the two other history and pin count answers, so one field
  // speaks for all chats of a test.
  bool messagesPageUnderWay(const std::string&) const override { return pageUnderWay; }
  bool messageHistoryEnded(const std::string&) const override { return historyEnded; }
  void resumeHistoryBelow(const std::string& chatId, const std::string& messageId, std::int64_t clock) override {
    calls.push_back("resumeBelow " + chatId + " " + messageId + " " + std::to_string(clock));
  }
  void addReactionAsync(const std::string& chatId, const std::string& messageId, const std::string& emoji) override {
    calls.push_back("addReaction " + chatId + " " + messageId + " " + emoji);
  }
  void removeReactionAsync(const std::string& reactionId, const std::string& chatId, const std::string& messageId,
                           const std::string& emoji) override {
    calls.push_back("removeReaction " + reactionId + " " + chatId + " " + messageId + " " + emoji);
  }
  // Recorded under two names. count("pin ") leaves out the unpins, because "unpin " doesn't start
  // with "pin ".
  void pinUnpinMessage(const std::string& chatId, const std::string& messageId, bool pin) override {
    calls.push_back(std::string(pin ? "pin " : "unpin ") + chatId + " " + messageId);
  }
  std::int64_t getPinnedMessagesCount(const std::string&) const override { return pinnedCount; }
  void getFirstUnseenMessageIdFor(const std::string& chatId) override { calls.push_back("firstUnseen " + chatId); }
  void markAllMessagesRead(const std::string& chatId) override { calls.push_back("markAllRead " + chatId); }
  void markCertainMessagesRead(const std::string& chatId, const std::vector<std::string>& ids) override {
    // Brackets keep the ids apart, even an empty one: m1 and m2 in chat c1 give "markRead c1 [m1]
    // [m2]", and no ids give "markRead c1".
    std::string call = "markRead " + chatId;
    for (const auto& id : ids) call += " [" + id + "]";
    calls.push_back(call);
  }
  void markMessageAsUnread(const std::string& chatId, const std::string& messageId) override {
    calls.push_back("markUnread " + chatId + " " + messageId);
  }
  void asyncGetMessageById(const std::string& requestId, const std::string& messageId) override {
    // The request id is kept out of the recorded call, so the expected text depends on the message
    // id alone. Only the latest id is held; a second request overwrites it.
    lastRequestId = requestId;
    calls.push_back("getMessage " + messageId);
  }
  void asyncLoadReactionsForMessage(const std::string& chatId, const std::string& messageId) override {
    calls.push_back("loadReactions " + chatId + " " + messageId);
  }
  // The second value is the error text, and empty means found. The call is recorded before the
  // lookup, so failed fetches are counted too.
  std::pair<MessageDto, std::string> getMessageByMessageId(const std::string& messageId) override {
    calls.push_back("fetchMessage " + messageId);
    auto found = backendMessages.find(messageId);
    if (found == backendMessages.end()) return {MessageDto{}, "message with id: " + messageId + " doesn't exist"};
    return {found->second, ""};
  }
  // The literal texts of the parsed text, each channel reference named by its channel.
  std::string renderMessageHtml(const std::vector<records::messages::ParsedText>& parsedText,
                                const std::vector<ChatDto>& communityChats) override {
    // Raised before any text is built, so the caller gets no partial result.
    if (renderFails) throw std::runtime_error("renderer failed");
    std::string html;
    for (const auto& block : parsedText) {
      html += block.literal;
      // Only one level of children is read, and the block's own literal comes before them. A block
      // "hi " with a mention of a contact whose default display name is Nova gives "hi @Nova".
      for (const auto& child : block.children) {
        if (child.type == "mention") html += "@" + getContactDetails(child.literal).defaultDisplayName;
        else if (child.type == "status-tag") {
          // A channel reference that isn't among communityChats adds nothing, neither a "#" nor
          // the raw id.
          for (const auto& chat : communityChats)
            if (chat.id == child.literal) html += "#" + chat.name;
        } else {
          html += child.literal;
        }
      }
    }
    return html;
  }
  std::pair<std::string, std::string> getTransactionDetails(const MessageDto&) override { return {"TKN", "1.5"}; }
  void deleteMessage(const std::string& messageId) override { calls.push_back("delete " + messageId); }
  void editMessage(const std::string& messageId, const std::string& text) override {
    calls.push_back("edit " + messageId + " " + text);
  }
  std::string resendChatMessage(const std::string& messageId) override {
    calls.push_back("resend " + messageId);
    return resendAnswer;
  }
  CommunityFacts getCommunityById(const std::string& communityId) const override {
    return communityId == community.id ? community : CommunityFacts{};
  }
  void requestCommunityInfo(const std::string& communityId) override {
    calls.push_back("requestCommunity " + communityId);
  }
  // Only the first id is recorded. With no ids the line still ends in the separating space, as in
  // "fillGaps c1 ".
  void fillGaps(const std::string& chatId, const std::vector<std::string>& ids) override {
    calls.push_back("fillGaps " + chatId + " " + (ids.empty() ? "" : ids.front()));
  }

  // Like the readers after it, this picks its record by dynamic type. The pointer form of
  // dynamic_cast yields null for any other record, so the answer is then empty instead of an
  // exception.
  std::optional<std::string> trustEventKey(const Args& args) const override {
    if (auto* a = dynamic_cast<const TrustArgs*>(&args)) return a->publicKey;
    return std::nullopt;
  }
  std::optional<chat_content::ChatRenamedFacts> chatRenamed(const Args& args) const override {
    if (auto* a = dynamic_cast<const RenameArgs*>(&args)) return chat_content::ChatRenamedFacts{a->chatId, a->newName};
    return std::nullopt;
  }
  std::optional<chat_content::GroupChatDetailsFacts> groupChatDetailsUpdated(const Args& args) const override {
    if (auto* a = dynamic_cast<const GroupDetailsArgs*>(&args))
      return chat_content::GroupChatDetailsFacts{a->chatId, a->newName, a->newColor, a->newImage};
    return std::nullopt;
  }
  // The record has no further details, so the third field takes its default and the last is set to
  // true for every update.
  std::optional<chat_content::ChatMemberUpdatedFacts> chatMemberUpdated(const Args& args) const override {
    if (auto* a = dynamic_cast<const MemberUpdatedArgs*>(&args))
      return chat_content::ChatMemberUpdatedFacts{a->chatId, a->memberId, {}, true};
    return std::nullopt;
  }
  std::optional<chat_content::MailserverSyncedFacts> mailserverSynced(const Args& args) const override {
    if (auto* a = dynamic_cast<const SyncedArgs*>(&args))
      return chat_content::MailserverSyncedFacts{a->chatId, a->syncedFrom};
    return std::nullopt;
  }
  // An empty result can mean another kind of record or a record with no communities; the two look
  // the same to the caller.
  std::vector<CommunityFacts> updatedCommunities(const Args& args) const override {
    if (auto* a = dynamic_cast<const CommunitiesArgs*>(&args)) return a->communities;
    return {};
  }
  std::optional<ChatDto> editedChannel(const Args& args) const override {
    if (auto* a = dynamic_cast<const ChannelArgs*>(&args)) return a->chat;
    return std::nullopt;
  }

  // Written by asyncGetMessageById; a test needs it to address its answer to the request that is
  // waiting.
  std::string lastRequestId;
};

class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The members below are built before SetUp runs, so the services already exist when the
    // backend is reset. The user profile is shared by the whole process, hence it is set again for
    // each test.
    fake_backend::reset();
    global::getUserProfile()->setFixedData("Self Alias", "0xuid", QString::fromStdString(kSelf), false, false);
  }
  void TearDown() override {
    // The services are destroyed while the pool they were built with is still up, and the backend
    // is reset last, once the pool has been shut down.
    chatService->destroy();
    contactsService->destroy();
    pool->shutdown();
    fake_backend::reset();
  }

  ChatDto addChat(const std::string& id, ChatType type, const std::string& communityId = {}) {
    ChatDto chat;
    chat.id = id;
    chat.name = "chat " + id;
    chat.color = "#123456";
    chat.chatType = type;
    chat.communityId = communityId;
    chat.active = true;
    chatService->updateOrAddChat(chat);
    // Hands back the record as the service now holds it, not the local one. It is returned by
    // value, so a test that edits it must pass it to updateChat for the change to reach the
    // service.
    return chatService->getChatById(id);
  }
  // Stores a changed record of the chat.
  void updateChat(const ChatDto& chat) { chatService->updateOrAddChat(chat); }

  // mutual sets both directions together; a contact added in only one direction can't be made
  // through this helper.
  void addContact(const std::string& key, const std::string& displayName, bool mutual = false) {
    records::contacts::ContactsDto dto;
    dto.id = key;
    dto.displayName = displayName;
    dto.added = mutual;
    dto.hasAddedUs = mutual;
    contactsService->updateContact(dto);
  }

  // The timestamp is derived from the clock, so clock 5 gives 5000 and both sort alike. The text
  // is stored raw and as a single paragraph, so renderMessageHtml returns exactly the text.
  static MessageDto message(const std::string& id, std::int64_t clock, const std::string& from = kAlice,
                            const std::string& text = "hello") {
    MessageDto m;
    m.id = id;
    m.clock = clock;
    m.timestamp = clock * 1000;
    m.from = from;
    m.text = text;
    m.contentType = ContentType::Message;
    records::messages::ParsedText paragraph;
    paragraph.type = "paragraph";
    paragraph.literal = text;
    m.parsedText = {paragraph};
    return m;
  }

  template <class T>
  void send(const std::string& name, const T& args) {
    events->emitEvent(name, args);
  }

  // Lists the rows in model order. A row without an id shows as "<marker>", so a test can check
  // where such rows stand, for example between m1 and m2.
  static QStringList rowIds(const bridge::MessagesModel& model) {
    QStringList ids;
    for (const auto& item : model.items())
      ids.append(item->id.isEmpty() ? QStringLiteral("<marker>") : item->id);
    return ids;
  }

  // The order of these members matters: each initialiser uses the ones declared above it, and
  // destruction runs in reverse. Both services and send() share this one bus.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<contacts::Service> contactsService =
      std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chatService = std::make_shared<chat::Service>(events, pool, contactsService);
  std::shared_ptr<TestServices> services =
      std::make_shared<TestServices>(chatService, contactsService, nullptr, nullptr, nullptr);
};

}  // namespace content_test
