// The community sections of the main module: their rows in the sections bar, built
// from the community service's records, their chat section modules, and how both
// follow the communities being joined, spectated, edited, muted and left.
#include "modules/main_module/module.h"

#include "modules/app_search/module.h"

#include "modules/activity_center/module.h"

#include <QTimer>

#include <unordered_set>

#include "core/log/log.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/controller.h"
#include "modules/main_module/view.h"
#include "qml_bridge/member_item.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "qml_bridge/token_model.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/global_events.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "records/communities/community_events.h"

namespace main_module {
namespace {

const vlog::Logger kLog{"app-controller"};

// Records hold std::string and the models QString; the conversion reads the bytes as UTF-8.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// A banner that is not there: an empty path and crop.
constexpr const char* kNoImage = R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})";

using bridge::MemberItem;
using bridge::SectionItem;
using bridge::SectionType;
using records::communities::CommunityDto;
using records::communities::PendingOrBannedState;
using MemberItems = std::vector<std::shared_ptr<MemberItem>>;

// A pending-or-banned mark as the member lists show it.
std::uint8_t stateOfMark(PendingOrBannedState mark) {
  // There is no default branch, so a compiler with switch warnings on can point out a new
  // enumerator. A value without a case yields 0, which buildCommunityMemberList handles as no
  // special state: a member becomes 3, and a user who is only marked gets no row.
  switch (mark) {
    case PendingOrBannedState::Banned: return 8;
    case PendingOrBannedState::BanPending: return 10;
    case PendingOrBannedState::UnbanPending: return 11;
    case PendingOrBannedState::KickPending: return 12;
    case PendingOrBannedState::BannedWithAllMessagesDelete: return 14;
  }
  return 0;
}

}  // namespace

// Null records are passed over, and without a community service the list is empty. The ids keep
// the order in which the service returns the communities.
std::vector<QString> Module::joinedAndSpectatedCommunityIds() const {
  std::vector<QString> ids;
  if (!m_services.community) return ids;
  for (const auto& community : m_services.community->getAllCommunities())
    if (community && (community->joined || community->spectated)) ids.push_back(qs(community->id));
  return ids;
}

std::shared_ptr<MemberItem> Module::createMemberItem(const QString& publicKey, const QString& requestToJoinId,
                                                     std::uint8_t membershipRequestState,
                                                     bridge::MemberRole memberRole) const {
  // Without a contacts service these defaults stand: the item still gets its key, and its online
  // status comes out as inactive.
  records::contacts::ContactDetails contact;
  std::int64_t statusType = 0;
  if (m_services.contacts) {
    contact = m_services.contacts->getContactDetails(publicKey.toStdString());
    statusType = m_services.contacts->getContactStatus(publicKey.toStdString()).statusType;
  }
  // The item is the member's whatever the contacts know of them.
  contact.dto.id = publicKey.toStdString();
  // Only status types 1 and 3 count as online. Any other value, including the 0 used when there is
  // no contacts service, is inactive.
  const auto online = statusType == 1 || statusType == 3 ? records::contacts::OnlineStatus::Online
                                                         : records::contacts::OnlineStatus::Inactive;
  return bridge::newMemberItemFromContact(contact, online, membershipRequestState, requestToJoinId, memberRole, {},
                                          false);
}

// Members first, then the requesters of the first and second lists, then the users
// who are only marked; each key keeps its first item. The order of the result is
// that walk's, which keeps the backend's member order for the members.
MemberItems Module::buildCommunityMemberList(const CommunityDto& community) const {
  // The cache is filled before any item is made, because createMemberItem asks the contacts
  // service about each key in turn.
  if (m_services.contacts) m_services.contacts->addMembersToContactsCache(records::messages::toMemberContactInfos(community.members));
  std::vector<records::messages::ChatMember> members = community.members;
  // Requesters whose addresses are still awaited join the member walk with nothing but their key
  // set. They get their state from the same rule as the members, and no request id.
  for (const auto& request : community.awaitingAddressesRequestsToJoin) {
    records::messages::ChatMember member;
    member.id = request.publicKey;
    members.push_back(std::move(member));
  }
  const auto& marks = community.pendingAndBannedMembers;
  MemberItems items;
  for (const auto& member : members) {
    // A joined member starts as 3, another as 7, and a mark then overrides this. BanPending gives
    // 10 and KickPending 12, which are kept; with any other mark the state is 3. A joined member
    // with KickPending thus goes from 3 to 12.
    std::uint8_t state = member.joined ? 3 : 7;
    if (const auto mark = marks.find(member.id); mark != marks.end()) {
      const std::uint8_t marked = stateOfMark(mark->second);
      state = marked == 10 || marked == 12 ? marked : 3;
    }
    items.push_back(createMemberItem(qs(member.id), {}, state, member.role));
  }
  // Pending requests are walked before declined ones, so a key found in both lists keeps its
  // pending item when duplicates are dropped below.
  for (const auto* list : {&community.pendingRequestsToJoin, &community.declinedRequestsToJoin}) {
    for (const auto& request : *list) {
      // A state outside the member lists' range cannot be shown.
      if (request.state < 0 || request.state > 14) {
        kLog.warn("request to join with a state outside 0..14 skipped",
                  {{"communityId", community.id}, {"requestId", request.id}, {"state", request.state}});
        continue;
      }
      // The range check above makes this narrowing lossless. Without it a state of 256 would wrap
      // to 0 and -1 would become 255.
      items.push_back(createMemberItem(qs(request.publicKey), qs(request.id), std::uint8_t(request.state),
                                       bridge::MemberRole::None));
    }
  }
  // Adds a row for users known only by their mark, for states 8, 11 and 14. The pending states 10
  // and 12 are left out here, since they are shown on the rows of the members they concern.
  for (const auto& [key, mark] : marks) {
    const std::uint8_t state = stateOfMark(mark);
    if (state == 8 || state == 11 || state == 14) items.push_back(createMemberItem(qs(key), {}, state, bridge::MemberRole::None));
  }
  MemberItems kept;
  // insert reports true only the first time a key is seen, so the earlier walk wins. A key with a
  // member item in state 3 and a later request item in state 2 keeps the 3. The key is copied into
  // the set before the item is moved away.
  std::unordered_set<QString> seen;
  for (auto& item : items)
    if (seen.insert(item->pubKey).second) kept.push_back(std::move(item));
  return kept;
}

SectionItem Module::createCommunitySectionItem(const CommunityDto& community) const {
  // Needs m_view, which is used here without a test; communityJoined and communityEdited both
  // check it before they call.
  const QString id = qs(community.id);
  const SectionItem existing = m_view->viewModel().getSectionItemById(id);
  MemberItems members;
  std::vector<bridge::CommunityTokenItem> tokens;
  const bool manages = community.memberRole == bridge::MemberRole::Owner ||
                       community.memberRole == bridge::MemberRole::TokenMaster;
  // The member and token lists are filled only when the section already has a row and the user is
  // its owner or token master. In all other cases the item goes out with both lists empty, as it
  // does for a newly joined community; loadMembersForSectionId fills in the members on request.
  if (!existing.id.isEmpty() && manages) {
    // State 2 marks a declined request in the list. Its count stands in for comparing the requests
    // one by one.
    std::size_t declined = 0;
    if (existing.allMembers)
      for (const auto& item : existing.allMembers->items())
        if (item->membershipRequestState == 2) ++declined;
    // The existing list is reused while both counts agree with the record, which saves a contact
    // lookup for every member on each edit. With 50 members and 2 declined requests on the row, a
    // record with 50 and 2 reuses the list, while 50 and 3 rebuilds it.
    if (existing.allMembers && existing.joinedMembersCount == std::int64_t(community.members.size()) &&
        declined == community.declinedRequestsToJoin.size()) {
      // Each item is copied rather than shared, so changing a member in the new list does not
      // reach into the list of the row being replaced.
      for (const auto& item : existing.allMembers->items()) members.push_back(std::make_shared<MemberItem>(*item));
    } else {
      members = buildCommunityMemberList(community);
    }
    // The tokens are taken over from the present row, since they are not built from the community
    // record here. Leaving this out would empty the token list on each edit.
    if (existing.communityTokens)
      for (const auto& token : existing.communityTokens->items()) tokens.push_back(token);
  }
  const auto counts = m_services.chat ? m_services.chat->getSectionUnviewedCounts(community.id, community.muted)
                                      : std::pair<std::int64_t, std::int64_t>{0, 0};
  const QString self = userPublicKey();
  const auto ownMark = community.pendingAndBannedMembers.find(self.toStdString());
  const bool amIBanned =
      ownMark != community.pendingAndBannedMembers.end() && ownMark->second == PendingOrBannedState::Banned;
  // The arguments go by position, with long runs of bools that would still compile if two were
  // swapped, so check each one against the declaration when changing this call. Either unviewed
  // count turns the notification flag on, but only the second is shown as the number: counts of 4
  // and 0 give a flag with the number 0.
  return bridge::initSectionItem(
      id, SectionType::Community, qs(community.name), community.memberRole, community.isControlNode,
      qs(community.description), qs(community.introMessage), qs(community.outroMessage), qs(community.images.thumbnail),
      qs(community.images.banner), {}, qs(community.color), qs(community.tags), counts.first > 0 || counts.second > 0,
      counts.second, m_activeSectionId == id, true, community.joined, community.canJoin, community.spectated,
      community.canManageUsers, community.canRequestAccess, community.isMember, amIBanned,
      community.permissions.access, community.permissions.ensOnly, community.muted, members,
      std::int64_t(community.members.size()), community.settings.historyArchiveSupportEnabled,
      community.adminSettings.pinMessageAllMembersEnabled, community.encrypted, tokens, community.activeMembersCount);
}

// A community section's module: it subscribes its events now and builds its chat
// list when the section is first opened.
void Module::addCommunitySectionModule(const QString& communityId) {
  // A community has at most one section module, so a repeated call leaves the first one in place.
  if (chatSectionModule(communityId)) return;
  auto section = std::make_unique<chat_section::Module>(
      m_events, communityId, true,
      chat_section::Services{m_services.chat, m_services.contacts, m_services.messages, m_services.community,
                             m_services.settings, m_services.mailservers, m_services.token, m_services.walletAccount});
  // Ownership moves into the adapter below, so this plain pointer is kept for the load call at the
  // end. It stays valid as long as the adapter holds the module.
  chat_section::Module* module = section.get();
  // The section's badge goes to its row in the bar.
  section->setSectionBadgeListener([this](const QString& sectionId, bool hasNotification, std::int64_t count) {
    onNotificationsUpdated(sectionId, hasNotification, count);
  });
  // The app search follows the open chat.
  section->setActiveChatListener(
      [this](const QString& sectionId, const QString& chatId) { onActiveChatChange(sectionId, chatId); });
  // The chat whose loader goes when one more chat is opened.
  section->setDeactivateLoaderListener(
      [this](const QString& sectionId, const QString& chatId) { onDeactivateChatLoader(sectionId, chatId); });
  // Set before load is called, as the other listeners are, so that nothing reported during loading
  // is missed.
  section->setLoadedListener([this] { communitySectionDidLoad(); });
  // The module is registered before it loads, so code reached from the load can already find it
  // through chatSectionModule.
  addChatSectionModule(communityId, std::make_unique<ChatSectionAdapter>(std::move(section)));
  module->load(false);
}

// Serves joined, spectated, created and imported communities alike. A community that already has a
// module returns at once, so a spectated community that is later joined gets no second row, and
// the call does not activate it either.
void Module::communityJoined(const CommunityDto& community, bool setActive) {
  const QString id = qs(community.id);
  if (id.isEmpty() || chatSectionModule(id) || !m_view) return;
  // Read before the new module is added; afterwards the size would be 2 and the test would fail
  // for the first community.
  const bool firstCommunity = m_chatSectionModules.size() == 1;
  addCommunitySectionModule(id);
  const SectionItem item = createCommunitySectionItem(community);
  bridge::SectionModel& model = m_view->viewModel();
  // The first community goes directly behind the row whose id is the user's public key: with that
  // row at index 0, it is inserted at 1. Later communities go through addItem.
  if (firstCommunity)
    model.insertItem(item, model.getItemIndex(userPublicKey()) + 1);
  else
    model.addItem(item);
  if (!setActive) return;
  // The row is read back from the model, so the section made active is the one the model holds and
  // not the local item.
  setActiveSection(model.getSectionItemById(id), false);
  // Opens the first chat of the record. A community without chats becomes active with no chat
  // chosen.
  if (!community.chats.empty())
    if (ChatSectionPort* section = chatSectionModule(id)) section->setActiveItem(qs(community.chats.front().id));
}

// Edits only communities that have a section module; an update about any other is dropped without
// a log entry.
void Module::communityEdited(const CommunityDto& community) {
  const QString id = qs(community.id);
  if (!chatSectionModule(id) || !m_view) return;
  SectionItem item = createCommunitySectionItem(community);
  const auto counts = m_services.chat ? m_services.chat->getSectionUnviewedCounts(community.id, item.muted)
                                      : std::pair<std::int64_t, std::int64_t>{0, 0};
  item.hasNotification = counts.first > 0;
  item.notificationsCount = counts.second;
  m_view->viewModel().editItem(item);
  // The active section's details are set again from the edited row, so editItem has to come first;
  // otherwise they would receive the old data.
  if (m_view->activeSectionDetails().getId() == id)
    m_view->activeSectionDetails().setActiveSectionData(m_view->viewModel().getSectionItemById(id));
  // The app-wide flag and total are refreshed last, once the row carries its new counts.
  updateNotificationAvailable();
  updateTotalNotificationsCount();
}

void Module::communityLeft(const QString& communityId) {
  if (!chatSectionModule(communityId) || !m_view) {
    kLog.warn("main-module, unexisting community key to leave", {{"communityId", communityId}});
    return;
  }
  // The row goes first, then the remembered chat, then the active section, and the module last. By
  // the time the module is taken out of the map, the active section has already moved elsewhere.
  m_view->viewModel().removeItem(communityId);
  global::getLocalAccountSensitiveSettings()->removeSectionLastOpenChat(communityId);
  // Leaving the open community falls back to the section with the user's public key. Leaving one
  // in the background does not change what is shown.
  if (m_activeSectionId == communityId)
    setActiveSection(m_view->viewModel().getSectionItemById(userPublicKey()), false);
  for (auto it = m_chatSectionModules.begin(); it != m_chatSectionModules.end(); ++it) {
    if (it->first != communityId) continue;
    // The module's own handlers of this emission may still run: it goes once the
    // emission is over.
    std::shared_ptr<ChatSectionPort> section(std::move(it->second));
    // The pointer was moved out before this, so erasing destroys only an empty entry and not the
    // module. The erase also invalidates the iterator, which is why the loop must break and not go
    // on.
    m_chatSectionModules.erase(it);
    // A zero timer fires on a later pass of the event loop. The lambda holds a shared_ptr because
    // a captured unique_ptr would make it impossible to copy. With the view as context the timer
    // does not fire after the view is gone; the module is then released along with the lambda.
    QTimer::singleShot(0, m_view.get(), [section]() mutable { section.reset(); });
    break;
  }
  updateNotificationAvailable();
  updateTotalNotificationsCount();
}

// Only the community that was asked for counts; a spectate started elsewhere leaves the pending
// pair untouched.
void Module::communitySpectated(const QString& communityId) {
  if (communityId != m_communityIdToSpectate) return;
  // A chat id is the community id directly followed by the channel's uuid: "0xab" and "12-34" give
  // "0xab12-34". Without a channel the id stays empty, and no switch follows. It is built before
  // the pair is cleared, since clearing wipes the uuid.
  const QString chatId = m_channelUuidToSpectate.isEmpty() ? QString() : communityId + m_channelUuidToSpectate;
  // Cleared before switchTo, so anything that call sets off finds no spectate pending.
  m_communityIdToSpectate.clear();
  m_channelUuidToSpectate.clear();
  if (!chatId.isEmpty()) switchTo(communityId, chatId, {});
}

// The pending community is spectated each time its data arrives, until the spectate
// is reported; the pending pair stays set until then.
void Module::communityDataImported(const CommunityDto& community) {
  // The second test matters when nothing is pending: a record with an empty id would equal the
  // empty pending id and pass the first one.
  if (qs(community.id) != m_communityIdToSpectate || m_communityIdToSpectate.isEmpty()) return;
  m_controller->spectateCommunity(m_communityIdToSpectate);
}

void Module::communityInfoRequestFailed(const QString& communityId, const QString&) {
  // A failure for another community must not cancel the pending request. When it does match, later
  // data for that community no longer starts a spectate.
  if (communityId != m_communityIdToSpectate) return;
  m_communityIdToSpectate.clear();
  m_channelUuidToSpectate.clear();
}

void Module::setCommunityIdToSpectate(const QString& communityId, const QString& channelUuid) {
  // Only one community can be pending, so a new request replaces the one before. An empty
  // channelUuid means that the community is spectated without opening a channel.
  m_communityIdToSpectate = communityId;
  m_channelUuidToSpectate = channelUuid;
}

void Module::onCommunityMuted(const QString& communityId, bool muted) {
  if (m_view) m_view->viewModel().setMuted(communityId, muted);
}

// The app search's location follows a left chat once the app search exists.
void Module::onChatLeft(const QString& chatId) {
  if (m_appSearchModule) m_appSearchModule->updateSearchLocationIfPointToChatWithId(chatId);
}

// The communities portal's create, reached from the sections bar until the portal
// has its own view: the new community arrives as "communityCreated".
void Module::createCommunity(const QString& name, const QString& description, const QString& introMessage,
                             const QString& outroMessage, qlonglong access, const QString& color) {
  // The caller supplies the name, the texts, the access and the colour; everything else is sent as
  // a fixed value. Nothing is returned, and without a community service the request is dropped.
  if (!m_services.community) return;
  m_services.community->createCommunity(name.toStdString(), description.toStdString(), introMessage.toStdString(),
                                        outroMessage.toStdString(), access, color.toStdString(), "[]", "", 0, 0, 0, 0,
                                        false, false, kNoImage);
}

// The whole member list of a community section, rebuilt from the record.
void Module::loadMembersForSectionId(const QString& sectionId) {
  // Only a section with a row can receive members, so an unknown id is logged and nothing is
  // requested from the backend.
  if (!m_view || !m_view->viewModel().hasItem(sectionId)) {
    kLog.error("Cannot load members for section", {{"sectionId", sectionId}});
    return;
  }
  if (!m_services.community) return;
  const auto community = m_services.community->getCommunityById(sectionId.toStdString());
  // An admin sees the members but neither their accounts nor the token details.
  if (community->memberRole == bridge::MemberRole::Owner || community->memberRole == bridge::MemberRole::TokenMaster) {
    const QString id = qs(community->id);
    // Loading shows only while details are on their way: nothing else would end it.
    const bool detailsRequested = m_controller->requestCommunityTokensDetails(id);
    // Requested whether or not the token details were, so a refused details request does not hold
    // back the accounts.
    m_controller->requestRevealedAccountsForAllMembers(id);
    if (detailsRequested) m_view->viewModel().setTokensLoading(sectionId, true);
  }
  // Reached for every role, unlike the requests above. The list is always built anew here, without
  // the count comparison that createCommunitySectionItem uses to reuse it.
  m_view->viewModel().setMembers(sectionId, buildCommunityMemberList(*community));
}

// Another member's standing shows in the list of a community the user runs; the user's
// own comes as a notification, a ban also on the section.
void Module::onMembershipStateUpdated(const QString& communityId, const QString& memberPubkey, std::uint8_t state) {
  if (!m_services.community || !m_view) return;
  const auto community = m_services.community->getCommunityById(communityId.toStdString());
  const QString name = qs(community->name);
  if (memberPubkey != userPublicKey()) {
    // This test is wider than the one in loadMembersForSectionId: the control node and admins pass
    // too. For everyone else, news about another member ends here.
    const bool manages = community->isControlNode || community->memberRole == bridge::MemberRole::Owner ||
                         community->memberRole == bridge::MemberRole::Admin ||
                         community->memberRole == bridge::MemberRole::TokenMaster;
    if (!manages) return;
    // Without a contacts service the member's public key stands in for the name.
    const QString memberName =
        m_services.contacts ? qs(std::get<0>(m_services.contacts->getContactNameAndImage(memberPubkey.toStdString())))
                            : memberPubkey;
    // The member keeps its row; only its state changes.
    if (bridge::MemberModel* members = sectionMembers(communityId))
      members->setMembershipRequestState(memberPubkey, state);
    // So do the activity center's notifications about the member.
    if (m_activityCenterModule) m_activityCenterModule->updateCommunityMembershipStatus(communityId, memberPubkey, state);
    // Only the control node announces the change, and only for states 8, 9, 13 and 14. A state of
    // 10, for example, changes the row but sends no signal.
    if (community->isControlNode && (state == 8 || state == 9 || state == 13 || state == 14))
      emit m_view->communityMemberStatusEphemeralNotification(name, memberName, state);
    return;
  }
  global::GlobalEvents* events = global::getGlobalEvents();
  // Whatever their parameters are named, the three member signals carry title, message
  // and section id in this order, as the notifications manager reads them.
  switch (state) {
    // Both ban states share one path. The section is marked before the notification goes out, so
    // whoever reacts to the signal already finds the ban on the section.
    case 8:
    case 14:
      m_view->viewModel().setAmIBanned(communityId, true);
      emit events->showCommunityMemberBannedNotification("You've been banned from " + name, {}, communityId);
      break;
    // A kick leaves the ban mark as it is; the user is only told.
    case 9:
      emit events->showCommunityMemberKickedNotification("You were kicked from " + name, {}, communityId);
      break;
    case 13:
      // Takes back the mark that states 8 and 14 set.
      m_view->viewModel().setAmIBanned(communityId, false);
      emit events->showCommunityMemberUnbannedNotification("You were unbanned from " + name, {}, communityId);
      break;
    // Other states about the user, such as the pending ones, change nothing here and bring no
    // notification.
    default:
      break;
  }
}

void Module::subscribeToCommunityEvents() {
  using namespace records::communities;
  // The handlers capture this, so the subscriptions must not outlive the module. m_subscriptions
  // has to be set before this method is called.
  EventSubscriptions& on = *m_subscriptions;
  // fromUserAction becomes setActive: a join the user asked for opens the section, while one
  // reported from elsewhere only adds the row.
  on.on(records::communities::kCommunityJoined,
                       [this](const CommunityArgs& args) { communityJoined(args.community, args.fromUserAction); });
  // A spectated community whose ownership is being handed to this device shows the
  // pending ownership on its section before the channel asked for is opened.
  on.on(records::communities::kCommunitySpectated, [this](const CommunityArgs& args) {
    // The order matters: communityJoined creates the section and its module, the ownership status
    // then has a row to go to, and communitySpectated can switch to a chat in a section that
    // exists.
    communityJoined(args.community, args.fromUserAction);
    onFinaliseOwnershipStatusChanged(args.isPendingOwnershipRequest, qs(args.community.id));
    communitySpectated(qs(args.community.id));
  });
  // A created community is always opened, whatever fromUserAction says.
  on.on(records::communities::kCommunityCreated, [this](const CommunityArgs& args) { communityJoined(args.community, true); });
  on.on(records::communities::kCommunityImported, [this](const CommunityArgs& args) {
    // An import that reports an error adds nothing, and a successful one adds the section without
    // leaving the current one.
    if (args.error.empty()) communityJoined(args.community, false);
  });
  // Unlike the import above, this adds no section. It only moves a pending spectate forward; the
  // section comes with the spectated event.
  on.on(records::communities::kCommunityDataImported,
                       [this](const CommunityArgs& args) { communityDataImported(args.community); });
  on.on(records::communities::kCommunityLoadDataFailed, [this](const CommunityArgs& args) {
    communityInfoRequestFailed(qs(args.communityId), qs(args.error));
  });
  on.on(records::communities::kCommunityEdited, [this](const CommunityArgs& args) { communityEdited(args.community); });
  // One event may carry several communities. Each goes through the full edit, including the
  // refresh of the totals.
  on.on(records::communities::kCommunityUpdated, [this](const CommunitiesArgs& args) {
    for (const CommunityDto& community : args.communities) communityEdited(community);
  });
  on.on(records::communities::kCommunityLeft, [this](const CommunityIdArgs& args) { communityLeft(qs(args.communityId)); });
  // The same event serves the user and other members; onMembershipStateUpdated tells them apart by
  // the key.
  on.on(records::communities::kCommunityMemberStatusChanged, [this](const CommunityMemberStateArgs& args) {
    onMembershipStateUpdated(qs(args.communityId), qs(args.memberPubkey), args.state);
  });
  on.on(records::communities::kRequestToJoinCommunityCanceled, [this](const CanceledCommunityRequestArgs& a) {
    communityMembershipRequestCanceled(qs(a.communityId), qs(a.requestId), qs(a.pubKey));
  });
  using Progress = void (Module::*)(const QString&, const QString&);
  namespace rcm = records::communities;
  // These events share one argument type, and their handlers take the same two ids, so a row in
  // the table is all a further one needs. An approved member counts as an accepted request and
  // ends in the same handler as an accept that succeeded.
  const std::pair<Event<CommunityMemberArgs>, Progress> progress[] = {
      {rcm::kAcceptRequestToJoinLoading, &Module::onAcceptRequestToJoinLoading},
      {rcm::kDeclineRequestToJoinLoading, &Module::onDeclineRequestToJoinLoading},
      {rcm::kAcceptRequestToJoinFailed, &Module::onAcceptRequestToJoinFailed},
      {rcm::kDeclineRequestToJoinFailed, &Module::onDeclineRequestToJoinFailed},
      {rcm::kAcceptRequestToJoinFailedNoPermission, &Module::onAcceptRequestToJoinFailedNoPermission},
      {rcm::kCommunityMemberApproved, &Module::onAcceptRequestToJoinSuccess},
      {rcm::kDeclineRequestToJoinSuccess, &Module::onDeclineRequestToJoinSuccess},
  };
  // The handler is copied into each lambda by an init-capture, because C++17 does not allow a
  // structured binding to be captured by its bare name. The copy also lets the lambda outlive the
  // local table.
  for (const auto& [event, operation] : progress)
    on.on(event, [this, operation = operation](const CommunityMemberArgs& args) {
      (this->*operation)(qs(args.communityId), qs(args.pubKey));
    });
  on.on(
      records::communities::kCommunityMuted, [this](const CommunityMutedArgs& args) { onCommunityMuted(qs(args.communityId), args.muted); });
  // This one is a chat event and not a community event; it is subscribed here for the app search.
  on.on(records::chat::kChannelLeft,
                                 [this](const records::chat::ChatArgs& args) { onChatLeft(qs(args.chatId)); });
  on.on(records::communities::kNewRequestToJoinCommunity, [this](const CommunityRequestArgs& args) {
    newCommunityMembershipRequestReceived(args.communityRequest);
  });
  // An accepted request brings the accounts of a single member; the accounts of a whole community
  // arrive through the event subscribed below.
  on.on(records::communities::kRequestToJoinCommunityAccepted, [this](const CommunityRequestArgs& args) {
    communityMemberRevealedAccountsAdded(args.communityRequest);
  });
  on.on(
      records::communities::kCommunityMembersRevealedAccountsLoaded, [this](const CommunityMembersRevealedAccountsArgs& args) {
        communityMembersRevealedAccountsLoaded(qs(args.communityId), args.membersRevealedAccounts);
      });
}

}  // namespace main_module
