// What a chat section's view asks of its module: the active item, chat and community
// operations carried to the services through the controller.
#include "modules/chat_section/module.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/utils/ascii_case.h"
#include "core/utils/content_type.h"
#include "core/utils/token_keys.h"
#include "core/log/log.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chat_content/content_services.h"
#include "modules/chat_section/chat_content/message_items.h"
#include "modules/chat_section/chat_content/input_area/input_services.h"
#include "modules/chat_section/chat_content/input_area/module.h"
#include "modules/chat_section/chat_content/input_area/view.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/users/module.h"
#include "modules/chat_section/users/users_services.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/freed_heap_return.h"
#include "services/chat/pub_key_list.h"
#include "modules/chat_section/view.h"
#include "qml_bridge/messages_model.h"
#include "qml_bridge/token_permissions_model.h"
#include "qml_bridge/user_model.h"
#include "records/communities/community_metrics_type_json.h"
#include "records/communities/token_permission_dto.h"
#include "services/global/global_events.h"
#include "services/global/user_profile.h"
#include "services/global/loader_deactivator.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_text.h"
#include "services/message/service.h"
#include "services/token/service.h"
#include "modules/chat_section/module_helpers.h"

namespace chat_section {

using namespace module_detail;

namespace {

// Runs a service operation for the view; its failure ends in the log, never in QML.
template <class Body>
void forward(const char* operation, Body body) {
  // Only VeltrixError stops here; any other exception type passes on to the caller. The operation
  // name reaches nothing but the log entry.
  try {
    body();
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"procName", operation}, {"errDesription", error.what()}});
  }
}

// A key list that is not JSON ends the operation before anything is sent.
std::optional<std::vector<std::string>> keyList(const char* operation, const QString& text) {
  // The empty optional marks an unreadable list, so a list that is readable but has no keys still
  // counts as a value and goes on to the service. Callers parse before they look at the service,
  // so a bad list is logged even when the service is absent.
  try {
    return chat::parsePubKeyList(ss(text));
  } catch (const VeltrixError& error) {
    kLog.error("invalid public key list", {{"procName", operation}, {"msg", error.what()}});
    return std::nullopt;
  }
}
}  // namespace

bool Module::isCommunity() const { return m_controller->isCommunitySection(); }

QString Module::getMySectionId() const { return qs(m_controller->sectionId()); }

// The checks run from the weakest state to the strongest: section not shown, nothing to open, list
// not built, then a real row. Each early return leaves later steps undone, so the view, the saved
// settings and the loaders change only for a chat that can actually be opened now.
void Module::setActiveItem(const QString& itemId) {
  // A section not shown remembers the chat; it is opened when the section is shown.
  if (m_mainActiveSectionId != getMySectionId()) {
    // The id is not checked against the list here, since this section may have no list yet. It is
    // looked up when setActiveItem runs again with the section shown.
    m_controller->setActiveChat(ss(itemId));
    return;
  }
  // An empty id closes the open chat. It is handled before the check of the list, so closing works
  // while the list is still unbuilt, and it also drops the saved last open chat so that the closed
  // chat is not remembered in the settings.
  if (itemId.isEmpty()) {
    m_controller->setActiveChat({});
    global::getLocalAccountSensitiveSettings()->removeSectionLastOpenChat(getMySectionId());
    m_view->activeItem().clear();
    return;
  }
  // A list still to be built remembers the chat too: the build opens it. Its messages
  // are asked for then, once its content is there to take the first page.
  if (!m_chatsLoaded) {
    m_controller->setActiveChat(ss(itemId));
    return;
  }
  ChatsModel& model = m_view->chatsModel();
  // An unknown id or a category leaves the previous chat active: nothing has been changed up to
  // this point.
  const ChatItemPtr item = model.getItemById(itemId);
  if (!item) {
    kLog.error("chat-view unexisting item id: ", {{"itemId", ss(itemId)}, {"methodName", "activeItemSet"}});
    return;
  }
  // A category row heads chats; it is never the open chat.
  if (item->isCategory()) {
    kLog.warn("a category cannot be the active item", {{"itemId", ss(itemId)}});
    return;
  }
  // Called for its effect: the content module is made here on the chat's first opening, so that
  // the entry looked up next exists. The entry is needed as well as the module because it holds
  // the loadBegun flag.
  chatContentModule(itemId);
  if (ChatContentEntry* entry = chatContentEntry(itemId); entry && !entry->module->isLoaded()) {
    // The flag is set before load(), so a content that reports back while it is still loading is
    // already counted among those whose loading began when the section decides whether it has
    // loaded as a whole.
    entry->loadBegun = true;
    entry->module->load(chatItemFacts(*item));
  }
  m_view->updateActiveItem(item);
  model.setActiveItem(itemId);
  // This must come before updateAmIMember, which takes the chat to examine from the controller's
  // active chat id and would otherwise judge the chat just left.
  m_controller->setActiveChat(ss(itemId));
  updateAmIMember();
  // The contents made so far are told their state whether or not it changed, so a content may hear
  // onMadeInactive several times in a row. Chats that were never opened have no entry and are not
  // told.
  for (const auto& [id, entry] : m_chatContents) {
    if (entry.chatId == itemId) entry.module->onMadeActive();
    else entry.module->onMadeInactive();
  }
  // Saved only now that the row is known to exist and not to be a category, so an id refused above
  // never becomes the remembered chat.
  global::getLocalAccountSensitiveSettings()->setSectionLastOpenChat(getMySectionId(), itemId);
  // At most five chats keep their loaders: the oldest opened goes when a sixth comes.
  const auto [unloadedSection, unloadedChat] = global::getLoaderDeactivator()->addLoader(getMySectionId(), itemId);
  reportActiveChat();
  // The chat whose loader goes may belong to another section, which is why its section id travels
  // with it and the listener, not this module's own list, is told.
  if (m_deactivateLoaderListener) m_deactivateLoaderListener(unloadedSection, unloadedChat);
  if (m_controller->isCommunitySection()) checkActiveChannelPermissions(*item);
  // The first page is asked for last, once the content has been made and told it is active. A
  // failure of the request is logged by forward and the chat stays open.
  if (const auto& messages = m_controller->services().messages)
    forward("asyncLoadInitialMessagesForChat", [&] { messages->asyncLoadInitialMessagesForChat(ss(itemId)); });
  // The rows of the chat left go, and the new chat's come: their pages go back once the
  // switching is over.
  m_freedHeap->churned();
}

// The open group chat tells whether the user is still one of its members; any other
// chat leaves the flag as it is.
void Module::updateAmIMember() {
  const auto& chats = m_controller->services().chat;
  if (!chats) return;
  const ChatDto& chat = chats->getChatById(m_controller->activeChatId());
  if (chat.chatType != ChatType::PrivateGroupChat) return;
  const std::string self = ss(global::getUserProfile()->getPubKey());
  // The user counts as a member when their own public key equals the id of some member in the
  // chat's record; an empty member list therefore gives false.
  m_view->setAmIMember(std::any_of(chat.members.begin(), chat.members.end(),
                                   [&](const records::messages::ChatMember& member) { return member.id == self; }));
}

// Names are compared exactly, including letter case. When two channels share a name, the first in
// the controller's order wins; when none matches, the open chat stays.
void Module::switchToChannel(const QString& channelName) {
  if (!m_controller->isCommunitySection()) return;
  for (const ChatDto& chat : m_controller->getAllChats(m_controller->sectionId()))
    if (qs(chat.name) == channelName) {
      // Going through setActiveItem keeps its rules: in a section that is not shown the channel is
      // just remembered and opens later.
      setActiveItem(qs(chat.id));
      return;
    }
}

QVariant Module::getChatContentModule(const QString& chatId) {
  // A chat that belongs to the section gets its content made on this first request, so QML may ask
  // before the chat was ever opened. An id outside the section gives an invalid variant and a log
  // entry.
  chat_content::Module* content = chatContentModule(chatId);
  if (!content) {
    kLog.error("getChatContentModule: unexisting chat key",
               {{"chatId", ss(chatId)}, {"methodName", "getChatContentModule"}});
    return {};
  }
  return content->getModuleAsVariant();
}

void Module::createOneToOneChat(const QString& chatId, const QString& ensName) {
  // One-to-one chats belong to the personal section, so a community hands the request to the chat
  // service instead of adding a row to its own list. The personal section opens or creates the
  // chat itself.
  if (m_controller->isCommunitySection()) {
    if (const auto& chats = m_controller->services().chat) chats->switchToOrCreateOneToOneChat(ss(chatId), ss(ensName));
    return;
  }
  switchToOrCreateOneToOneChat(chatId);
}

void Module::leaveChat(const QString& chatId) {
  // Just the request is sent; the row and its content go in onCommunityChannelDeletedOrChatLeft.
  // Without the service nothing happens, and the operations below guard their services in the same
  // way.
  if (const auto& chats = m_controller->services().chat) chats->leaveChat(ss(chatId));
}

void Module::muteChat(const QString& chatId, qlonglong interval) {
  // The interval is passed on unchanged. The row's mute mark is not touched here but in
  // changeMutedOnChat, so the list follows the reported state and not the click.
  if (const auto& chats = m_controller->services().chat) chats->muteChat(ss(chatId), interval);
}

void Module::unmuteChat(const QString& chatId) {
  if (const auto& chats = m_controller->services().chat) chats->unmuteChat(ss(chatId));
}

void Module::markAllMessagesRead(const QString& chatId) {
  if (const auto& messages = m_controller->services().messages) messages->markAllMessagesRead(ss(chatId));
}

void Module::clearChatHistory(const QString& chatId) {
  // The row loses its last message in onChatHistoryCleared, not here.
  if (const auto& chats = m_controller->services().chat) chats->clearChatHistory(ss(chatId));
}

void Module::acceptContactRequest(const QString& publicKey, const QString& contactRequestId) {
  if (const auto& contacts = m_controller->services().contacts)
    contacts->acceptContactRequest(ss(publicKey), ss(contactRequestId));
}

void Module::dismissContactRequest(const QString& publicKey, const QString& contactRequestId) {
  if (const auto& contacts = m_controller->services().contacts)
    contacts->dismissContactRequest(ss(publicKey), ss(contactRequestId));
}

void Module::blockContact(const QString& publicKey) {
  // The contact's request and one-to-one chat leave the section in onContactBlocked. A service
  // failure ends in the log, with the rows as they were.
  if (const auto& contacts = m_controller->services().contacts)
    forward("blockContact", [&] { contacts->blockContact(ss(publicKey)); });
}

void Module::removeCommunityChat(const QString& chatId) {
  // This is a membership test: chatContentModule gives none for an id outside this section, so a
  // foreign id never reaches the community service. As a side effect, a chat not opened before
  // gets its content made.
  if (!chatContentModule(chatId)) return;
  if (const auto& community = m_controller->services().community)
    community->deleteCommunityChat(m_controller->sectionId(), ss(chatId));
}

std::string Module::sectionCommunityId() const {
  // The personal section's id is the user's public key, which must not be sent as a community id;
  // an empty text takes its place there.
  return m_controller->isCommunitySection() ? m_controller->sectionId() : std::string();
}

void Module::addGroupMembers(const QString& chatId, const QString& pubKeys) {
  // The list is parsed first, and a list that cannot be read ends the operation as a whole: no
  // part of it is sent.
  const auto keys = keyList("addGroupMembers", pubKeys);
  if (const auto& chats = m_controller->services().chat; chats && keys)
    chats->addGroupMembers(sectionCommunityId(), ss(chatId), *keys);
}

void Module::removeMemberFromGroupChat(const QString& communityId, const QString& chatId, const QString& pubKey) {
  // The community id comes from the view here, whereas addGroupMembers and renameGroupChat derive
  // it from the section through sectionCommunityId.
  if (const auto& chats = m_controller->services().chat)
    chats->removeMemberFromGroupChat(ss(communityId), ss(chatId), ss(pubKey));
}

void Module::removeMembersFromGroupChat(const QString& communityId, const QString& chatId, const QString& pubKeys) {
  const auto keys = keyList("removeMembersFromGroupChat", pubKeys);
  if (const auto& chats = m_controller->services().chat; chats && keys)
    chats->removeMembersFromGroupChat(ss(communityId), ss(chatId), *keys);
}

void Module::renameGroupChat(const QString& chatId, const QString& newName) {
  if (const auto& chats = m_controller->services().chat)
    chats->renameGroupChat(sectionCommunityId(), ss(chatId), ss(newName));
}

void Module::updateGroupChatDetails(const QString& chatId, const QString& newGroupName, const QString& newGroupColor,
                                    const QString& newGroupImage) {
  if (const auto& chats = m_controller->services().chat)
    chats->updateGroupChatDetails(sectionCommunityId(), ss(chatId), ss(newGroupName), ss(newGroupColor),
                                  ss(newGroupImage));
}

void Module::makeAdmin(const QString& communityId, const QString& chatId, const QString& pubKey) {
  if (const auto& chats = m_controller->services().chat) chats->makeAdmin(ss(communityId), ss(chatId), ss(pubKey));
}

void Module::createGroupChat(const QString& communityId, const QString& groupName, const QString& pubKeys) {
  const auto keys = keyList("createGroupChat", pubKeys);
  const auto& chats = m_controller->services().chat;
  if (!chats || !keys) return;
  // The new chat is shown at once from the service's answer. The flags mean: not a community chat,
  // make it active, insert its row, and count it in the badge. When the service answers no chat,
  // the list stays as it is.
  if (const auto chat = chats->createGroupChat(ss(communityId), ss(groupName), *keys))
    addOrUpdateChat(*chat, false, true, true, false);
}

// A borrowed pointer, possibly null: the controller's services keep the ownership, so callers test
// it on use and do not store it.
community::Service* Module::sectionCommunity() const { return m_controller->services().community.get(); }

community::Service* Module::communityOfSection() const {
  // In the personal chats this is null even though the service exists, so callers that test the
  // pointer skip their operation there without a separate check of the section's kind.
  return m_controller->isCommunitySection() ? m_controller->services().community.get() : nullptr;
}

void Module::muteCategory(const QString& categoryId, qlonglong interval) {
  // The category's channels are marked in onCategoryMuted, once the service reports the change.
  if (auto* community = sectionCommunity()) community->muteCategory(m_controller->sectionId(), ss(categoryId), interval);
}

void Module::unmuteCategory(const QString& categoryId) {
  if (auto* community = sectionCommunity()) community->unmuteCategory(m_controller->sectionId(), ss(categoryId));
}

void Module::acceptRequestToJoinCommunity(const QString& requestId, const QString& communityId) {
  // The community id given by the view is used, not the section's own. The answer comes later, as
  // the call is asynchronous; a refusal for lack of permissions arrives in
  // onAcceptRequestToJoinFailedNoPermission.
  if (auto* community = sectionCommunity()) community->asyncAcceptRequestToJoinCommunity(ss(communityId), ss(requestId));
}

void Module::declineRequestToJoinCommunity(const QString& requestId, const QString& communityId) {
  if (auto* community = sectionCommunity())
    community->asyncDeclineRequestToJoinCommunity(ss(communityId), ss(requestId));
}

void Module::createCommunityChannel(const QString& name, const QString& description, const QString& emoji,
                                    const QString& color, const QString& categoryId, bool viewersCanPostReactions,
                                    bool hideIfPermissionsNotMet) {
  if (auto* community = sectionCommunity())
    community->createCommunityChannel(m_controller->sectionId(), ss(name), ss(description), ss(emoji), ss(color),
                                      ss(categoryId), viewersCanPostReactions, hideIfPermissionsNotMet);
}

void Module::editCommunityChannel(const QString& channelId, const QString& name, const QString& description,
                                  const QString& emoji, const QString& color, const QString& categoryId,
                                  qlonglong position, bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  if (auto* community = sectionCommunity())
    community->editCommunityChannel(m_controller->sectionId(), ss(channelId), ss(name), ss(description), ss(emoji),
                                    ss(color), ss(categoryId), position, viewersCanPostReactions,
                                    hideIfPermissionsNotMet);
}

void Module::leaveCommunity() {
  if (auto* community = sectionCommunity()) community->leaveCommunity(m_controller->sectionId());
}

void Module::removeUserFromCommunity(const QString& pubKey) {
  if (auto* community = sectionCommunity()) community->asyncRemoveUserFromCommunity(m_controller->sectionId(), ss(pubKey));
}

void Module::banUserFromCommunity(const QString& pubKey, bool deleteAllMessages) {
  if (auto* community = sectionCommunity())
    community->asyncBanUserFromCommunity(m_controller->sectionId(), ss(pubKey), deleteAllMessages);
}

void Module::editCommunity(const QString& name, const QString& description, const QString& introMessage,
                           const QString& outroMessage, qlonglong access, const QString& color, const QString& tags,
                           const QString& logoJsonData, const QString& bannerJsonData,
                           bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled) {
  // The values go on as the view gave them; the tags and the logo and banner JSON are neither
  // parsed nor checked here.
  if (auto* community = sectionCommunity())
    community->editCommunity(m_controller->sectionId(), ss(name), ss(description), ss(introMessage), ss(outroMessage),
                             access, ss(color), ss(tags), ss(logoJsonData), ss(bannerJsonData),
                             historyArchiveSupportEnabled, pinMessageAllMembersEnabled);
}

void Module::unbanUserFromCommunity(const QString& pubKey) {
  if (auto* community = sectionCommunity()) community->asyncUnbanUserFromCommunity(m_controller->sectionId(), ss(pubKey));
}

// The key is a secret: it goes to the view and nowhere else.
QString Module::exportCommunity() {
  auto* community = sectionCommunity();
  return community ? qs(community->exportCommunity(m_controller->sectionId())) : QString();
}

void Module::setCommunityMuted(qlonglong mutedType) {
  if (auto* community = sectionCommunity()) community->setCommunityMuted(m_controller->sectionId(), mutedType);
}

QString Module::shareCommunityToUsers(const QString& pubKeysJson, const QString& inviteMessage) {
  auto* community = sectionCommunity();
  if (!community) return {};
  // The key list goes to the service as raw JSON text, unlike the group chat operations, which
  // parse theirs with keyList first. The service's text is returned to the view; without a service
  // it is empty.
  return qs(community->shareCommunityToUsers(m_controller->sectionId(), ss(pubKeysJson), ss(inviteMessage)));
}

void Module::createCommunityCategory(const QString& name, const QString& channels) {
  // The channel ids arrive in the same JSON form as public keys, so the same parser reads them. An
  // unreadable list creates no category, while an empty one still does.
  const auto ids = keyList("createCommunityCategory", channels);
  if (auto* community = sectionCommunity(); community && ids)
    community->createCommunityCategory(m_controller->sectionId(), ss(name), *ids);
}

void Module::editCommunityCategory(const QString& categoryId, const QString& name, const QString& channels) {
  const auto ids = keyList("editCommunityCategory", channels);
  if (auto* community = sectionCommunity(); community && ids)
    community->editCommunityCategory(m_controller->sectionId(), ss(categoryId), ss(name), *ids);
}

void Module::deleteCommunityCategory(const QString& categoryId) {
  if (auto* community = sectionCommunity()) community->deleteCommunityCategory(m_controller->sectionId(), ss(categoryId));
}

// The channels a category dialog offers: first those no category holds, by position,
// then the edited category's own; a row with a category id is one of the latter.
void Module::prepareEditCategoryModel(const QString& categoryId) {
  ChatsModel& model = m_view->editCategoryChannelsModel();
  // Cleared before any check, so an early return leaves an empty list and not the rows of the
  // category edited before.
  model.clear();
  const auto& services = m_controller->services();
  if (!m_controller->isCommunitySection() || !services.community || !services.chat) return;
  const auto add = [&](const std::string& inCategory, bool appendToEnd) {
    for (const ChatDto& channel : services.community->getChatsInCategory(m_controller->sectionId(), inCategory)) {
      // The community's channel serves for its id alone; name, mute state and position are read
      // from the chat service's record of the same chat.
      const ChatDto& chat = services.chat->getChatById(channel.id);
      ChatItem::Fields f = chatNaming(chat);
      f.lastMessageTimestamp = -1;
      f.muted = chat.muted;
      f.position = chat.position;
      // This is how a dialog tells the two groups apart: rows from the first pass carry an empty
      // category id, rows from the second the id of the edited category.
      f.categoryId = qs(inCategory);
      f.categoryPosition = -1;
      f.categoryOpened = true;
      // These flags are set for each row whatever the user may really do in the channel, so this
      // model says nothing about access.
      f.canPost = f.canView = f.canPostReactions = f.viewersCanPostReactions = true;
      model.addItem(newChatItem(f), appendToEnd);
    }
  };
  add(std::string(), false);
  // An empty id means that no existing category is edited. Without this check the second pass
  // would ask for the uncategorised channels again and list each of them twice.
  if (!categoryId.isEmpty()) add(ss(categoryId), true);
}

void Module::reorderCommunityCategories(const QString& categoryId, qlonglong categoryPosition) {
  if (auto* community = sectionCommunity())
    community->reorderCommunityCategories(m_controller->sectionId(), ss(categoryId), categoryPosition);
}

void Module::toggleCollapsedCommunityCategoryAsync(const QString& categoryId, bool collapsed) {
  // The collapse is kept per community, so the personal chats, where communityOfSection is null,
  // send nothing.
  if (auto* community = communityOfSection())
    community->toggleCollapsedCommunityCategoryAsync(sectionCommunityId(), ss(categoryId), collapsed);
}
// The backend counts positions from one, the list from zero.
void Module::reorderCommunityChat(const QString& categoryId, const QString& chatId, qlonglong position) {
  community::Service* service = communityOfSection();
  if (!service) return;
  // Adding one to the largest 64-bit value would overflow, which is undefined for signed integers,
  // so that position is refused before the addition.
  if (position == std::numeric_limits<qlonglong>::max()) {
    kLog.error("channel position out of range", {{"chatId", ss(chatId)}, {"methodName", "reorderCommunityChat"}});
    return;
  }
  // The first place in the list, 0, is sent as 1, and the third, 2, as 3.
  service->reorderCommunityChat(m_controller->sectionId(), ss(categoryId), ss(chatId), position + 1);
}
namespace {
// The token the community publishes on that chain at that address (in any letter case),
// if it is an asset or a collectible.
const records::communities::CommunityTokensMetadataDto* publishedToken(
    const std::vector<records::communities::CommunityTokensMetadataDto>& published, std::int64_t chainId,
    const std::string& address) {
  using records::wallet::TokenType;
  // The first match wins. The returned pointer points into the given vector, so it may be used
  // only while that vector lives and stays unchanged.
  for (const auto& metadata : published) {
    if (metadata.tokenType != TokenType::ERC20 && metadata.tokenType != TokenType::ERC721) continue;
    // A token can sit at a different address on each chain, so the address is compared for the
    // requested chain alone: a token published on chains 1 and 10 is matched for chain 10 by its
    // address there, not by the one on chain 1.
    const auto onChain = metadata.contractAddresses.find(chainId);
    if (onChain != metadata.contractAddresses.end() && equalsIgnoringAsciiCase(onChain->second, address))
      return &metadata;
  }
  return nullptr;
}
}  // namespace

// The tokens a criterion key stands for. An address key is the token of its token key,
// or, when the token service knows none, the contract the key names: the community's
// own token when it publishes one there (the wallet need not hold it; its decimals are
// those the portal's lists give), else a bare collectible; a group key is the tokens of
// its group, or the one token the service finds for it.
std::vector<token::TokenItem> Module::criteriaTokens(const std::string& key) const {
  token::Service* tokens = m_controller->services().token.get();
  if (isAddressTokenKey(key)) {
    token::TokenItem found;
    // A lookup that throws counts as a token not found. The failure is swallowed on purpose of the
    // flow: the key may still name a contract, which the next step tries.
    try {
      if (tokens) found = tokens->getTokenByKey(communityKeyToTokenKey(key));
    } catch (const VeltrixError&) {
    }
    if (!found && records::communities::isContractIdText(key)) {
      // The chain id is the text before the first dash and the address the rest: "10-0xabc" would
      // split into chain 10 and "0xabc". The pointer arithmetic needs that dash, so this code
      // relies on isContractIdText having accepted the key.
      const auto dash = key.find('-');
      records::wallet::TokenDto contract;
      // A chain id that is not a number, or is too large for the field, leaves the token unfound,
      // and the key then answers no tokens.
      if (std::from_chars(key.data(), key.data() + dash, contract.chainId).ec == std::errc()) {
        contract.address = key.substr(dash + 1);
        // The collectible type stands unless a published token replaces it below. The contract
        // then has no symbol or name, just its chain and address.
        auto type = records::wallet::TokenType::ERC721;
        community::Service* communities = communityOfSection();
        const auto community = communities ? communities->getCommunityById(m_controller->sectionId()) : nullptr;
        // The match points into the community's record, so its values are copied into the contract
        // while that record is still in scope.
        if (const auto* published =
                community ? publishedToken(community->communityTokensMetadata, contract.chainId, contract.address)
                          : nullptr) {
          type = published->tokenType;
          contract.symbol = published->symbol;
          contract.name = published->name;
          // With 18 decimals one whole ERC20 token is 10^18 base units; a collectible is counted
          // in whole pieces, hence 0.
          contract.decimals = type == records::wallet::TokenType::ERC20 ? 18 : 0;
        }
        try {
          found = token::createTokenItem(contract, type);
        } catch (const VeltrixError&) {
        }
      }
    }
    if (!found) return {};
    return {found};
  }
  if (!tokens) return {};
  std::vector<token::TokenItem> group = tokens->getTokensByGroupKey(key);
  // The single lookup runs only when the group is empty, so a key that names a group never loses
  // its other chains to one token.
  if (group.empty())
    if (token::TokenItem single = tokens->findTokenByKeyOrGroupKey(key)) group.push_back(std::move(single));
  // An empty result means that no token answers the key, and the save of a permission treats it as
  // an error.
  return group;
}

void Module::createOrEditCommunityTokenPermission(const QString& permissionId, qlonglong permissionType,
                                                  const QString& tokenCriteriaJson, const QString& channelIds,
                                                  bool isPrivate) {
  // The permission id tells creation from change: an empty id reports a failed creation, any other
  // a failed update. Calling the event handlers directly gives the view the same outcome as a
  // refusal from the backend.
  const auto fail = [&] {
    if (permissionId.isEmpty())
      onCommunityTokenPermissionCreationFailed(m_controller->sectionId());
    else
      onCommunityTokenPermissionUpdateFailed(m_controller->sectionId());
  };
  community::Service* service = communityOfSection();
  if (!service) {
    kLog.error("token permissions belong to a community", {{"methodName", "createOrEditCommunityTokenPermission"}});
    return fail();
  }
  records::communities::CommunityTokenPermissionDto permission;
  permission.id = ss(permissionId);
  permission.isPrivate = isPrivate;
  // A criteria list or type the view should never send ends the save with its failure
  // texts, so the spinner never stays.
  if (permissionType < 0 || permissionType > 6) {
    kLog.error("invalid token permission type", {{"type", std::to_string(permissionType)}});
    return fail();
  }
  // The check above lets only 0 to 6 reach this cast, so an unchecked number from QML never
  // becomes an enum value.
  permission.type = static_cast<records::communities::TokenPermissionType>(permissionType);
  // Channel ids are read for these two types alone; for the others the argument is ignored and the
  // permission names no chats. The text "a,b" gives the two ids "a" and "b".
  if (permissionType == 3 || permissionType == 4)
    for (const QString& id : channelIds.split(',')) permission.chatIds.push_back(ss(id));
  // With exceptions turned off, malformed text yields a discarded value instead of throwing; it is
  // not an array, so the next check catches it. An empty array passes, and the permission is then
  // sent without criteria.
  const nlohmann::ordered_json criteria = nlohmann::ordered_json::parse(ss(tokenCriteriaJson), nullptr, false);
  if (!criteria.is_array()) {
    kLog.error("token criteria are not readable", {{"methodName", "createOrEditCommunityTokenPermission"}});
    return fail();
  }
  // The permission is built completely before the service is called. One bad criterion ends the
  // whole save, so a permission with part of its criteria is never sent.
  for (const auto& element : criteria) {
    if (!element.is_object()) {
      kLog.error("token criteria are not readable", {{"methodName", "createOrEditCommunityTokenPermission"}});
      return fail();
    }
    // A missing key, or one that is not text, reads as empty. That does not matter for an ENS
    // criterion, which never looks its key up.
    const std::string key = element.contains("key") && element["key"].is_string() ? element["key"].get<std::string>()
                                                                                    : std::string();
    records::wallet::TokenCriteriaDto item = records::communities::toTokenCriteriaDto(element);
    // The backend's records name an ENS criterion by its key; the view's criterion keeps
    // its pattern in "ens_pattern", which is what is saved.
    if (item.type == records::wallet::TokenType::ENS)
      item.ensPattern = element.contains("ens_pattern") && element["ens_pattern"].is_string()
                            ? element["ens_pattern"].get<std::string>()
                            : std::string();
    records::wallet::ChainAddressTable addresses;
    // An ENS criterion is matched by its pattern, not by a contract, so it needs no token lookup
    // and its address table stays empty.
    if (item.type != records::wallet::TokenType::ENS) {
      const std::vector<token::TokenItem> tokens = criteriaTokens(key);
      if (tokens.empty()) {
        kLog.error("unexisting key: ", {{"key", key}, {"methodName", "createOrEditCommunityTokenPermission"}});
        return fail();
      }
      // Every chain of the token joins the criterion; the last token names it.
      for (const auto& token : tokens) {
        // The table holds one address per chain: tokens on chains 1 and 10 give two entries, and a
        // second token on chain 1 would replace the first one's address.
        addresses.insertOrAssign(token->chainId, std::string(token->address()));
        item.symbol = token->symbol();
        item.name = token->name();
        // The known token's symbol, name and decimals replace whatever the view's JSON said about
        // them.
        item.decimals = token->decimals;
      }
    }
    // The amount is kept as text because token amounts in base units can exceed 64 bits. It must
    // arrive as a JSON string: "5" is kept as it is, while the bare number 5 reads as empty.
    item.amountInWei = element.contains("amount") && element["amount"].is_string()
                           ? element["amount"].get<std::string>()
                           : std::string();
    // Addresses read from the view's JSON are overwritten, so the saved contracts are those
    // criteriaTokens resolved.
    item.contractAddresses = std::move(addresses);
    permission.tokenCriteria.push_back(std::move(item));
  }
  // The outcome is not known here: it comes back through the created, updated or failed handlers
  // for token permissions.
  service->createOrEditCommunityTokenPermission(m_controller->sectionId(), permission);
}
void Module::deleteCommunityTokenPermission(const QString& permissionId) {
  // The row stays until onCommunityTokenPermissionDeleted; a failure comes back through
  // onCommunityTokenPermissionDeletionFailed.
  if (community::Service* service = communityOfSection())
    service->deleteCommunityTokenPermission(m_controller->sectionId(), ss(permissionId));
}
// Unreadable intervals are logged by the service and nothing is asked.
void Module::collectCommunityMetricsMessagesTimestamps(const QString& intervals) {
  if (community::Service* service = communityOfSection())
    service->collectCommunityMetricsMessagesTimestamps(m_controller->sectionId(), ss(intervals));
}
void Module::collectCommunityMetricsMessagesCount(const QString& intervals) {
  if (community::Service* service = communityOfSection())
    service->collectCommunityMetricsMessagesCount(m_controller->sectionId(), ss(intervals));
}
// The list shows one member at a time: the last member's rows go before the new ones come.
void Module::loadCommunityMemberMessages(const QString& communityId, const QString& memberPubKey) {
  m_view->memberMessagesModel().clear();
  // Set before the request goes out, so that whatever answer arrives next is judged against the
  // member now shown and not the previous one.
  m_memberMessagesOf = ss(memberPubKey);
  if (const auto& messages = m_controller->services().messages)
    messages->asyncLoadCommunityMemberAllMessages(ss(communityId), ss(memberPubKey));
}
void Module::deleteCommunityMemberMessages(const QString& memberPubKey, const QString& messageId,
                                           const QString& chatId) {
  // The rows stay until onCommunityMemberMessagesDeleted names the messages that went.
  if (community::Service* service = communityOfSection())
    service->deleteCommunityMemberMessages(m_controller->sectionId(), ss(memberPubKey), ss(messageId), ss(chatId));
}

// Makes the chat active, then has its content jump to the message (when one is named).
bool Module::openCommunityChatAndScrollToMessage(const QString& chatId, const QString& messageId) {
  chat_content::Module* content = chatContentModule(chatId);
  // An id outside this section ends here, with the open chat unchanged.
  if (!content) return false;
  setActiveItem(chatId);
  if (!messageId.isEmpty()) content->scrollToMessage(ss(messageId));
  // True says that the chat belongs to this section, not that the message was found or reached.
  return true;
}

// The community's whole member list: module_community_views.cpp.

void Module::markAllReadInCommunity() {
  // The personal chats send nothing here; a single chat of either kind is marked read through
  // markAllMessagesRead.
  if (community::Service* service = communityOfSection()) service->markAllReadInCommunity(m_controller->sectionId());
}

}  // namespace chat_section
