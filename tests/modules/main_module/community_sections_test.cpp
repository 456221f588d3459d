// Community sections of the main window: the first joined community goes right after
// Messages and later ones at the end; a join for a section that exists changes nothing;
// edits, mutes and leaves follow the events (leaving the active one gives Messages); a
// spectated community opens the channel asked for. The section's member list is built
// from the community record: members, requesters and marked users, one item per key.
#include <QSignalSpy>

#include "core/events/event_emitter.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/view.h"
#include "qml_bridge/member_item.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "records/communities/community_event_args.h"
#include "records/notifications/notification_details.h"
#include "services/community/service.h"
#include "services/global/global_events.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/mailservers/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "community_sections_fixture.h"
#include "records/communities/community_events.h"

namespace {

using records::communities::CommunityArgs;
using records::communities::CommunityDto;
using records::communities::PendingOrBannedState;
using records::messages::ChatMember;

using main_module_test::communityDto;
using CommunitySections = main_module_test::CommunitySectionsTest;

TEST_F(CommunitySections, TheFirstCommunityFollowsMessagesAndLaterOnesGoLast) {
  // The Messages section's id is the user's own key. Positions are taken relative to its row, so
  // the test does not depend on which sections stand before it; indexOf gives -1 when the row is
  // missing, and the assert then stops the test before the offsets below mean anything.
  const int messages = ids().indexOf(main_module_test::kUserKey);
  ASSERT_GE(messages, 0);
  // Another section after Messages: the first community still goes right after it.
  model().addItem(bridge::initSectionItem("after", bridge::SectionType::Swap, "Swap", bridge::MemberRole::None, false,
                                          {}, {}, {}, {}, {}, {}, {}, {}, false, 0, false, true, true, false, false,
                                          false, false, true, false, 0, false, false, {}, 0, false, false, false, {},
                                          0));
  // The extra row has to stand directly after Messages before the join. Were Messages the last
  // row, a community simply appended would also land at messages + 1, and the next check could not
  // tell insertion from appending.
  ASSERT_EQ(ids().value(messages + 1), "after");
  emitCommunity("communityJoined", communityDto("0xc1", "Climbers"));
  EXPECT_EQ(ids().value(messages + 1), "0xc1");
  // An import adds a section just as a join does. With "0xc1" already there, the second community
  // goes behind "after" to the very end instead of next to the first one.
  emitCommunity("communityImported", communityDto("0xc2", "Runners"));
  EXPECT_EQ(ids().last(), "0xc2");
  // Neither joined community asked to be opened.
  EXPECT_EQ(m_module->getActiveSectionId(), viewActiveId());
  EXPECT_NE(m_module->getActiveSectionId(), "0xc1");

  // The item is a copy of the row, but its member list is held through a pointer, which is why the
  // list is asserted to exist before its size is read. An empty list and a missing list are
  // different things here.
  const bridge::SectionItem item = model().getSectionItemById("0xc1");
  EXPECT_EQ(item.sectionType, bridge::SectionType::Community);
  EXPECT_EQ(item.name, "Climbers");
  EXPECT_TRUE(item.enabled);
  EXPECT_TRUE(item.icon.isEmpty());
  EXPECT_FALSE(item.membersLoaded);
  EXPECT_FALSE(item.tokensLoading);
  ASSERT_TRUE(item.allMembers);
  EXPECT_EQ(item.allMembers->items().size(), 0u) << "a new row starts without members";
  EXPECT_NE(m_module->chatSectionModule("0xc1"), nullptr);
}

TEST_F(CommunitySections, AJoinForAnExistingSectionChangesNothing) {
  // Spectating already gives the community its section, so the later join meets an existing one.
  // The row count, the section pointer and the active id are noted first, to be compared after the
  // join.
  emitCommunity("communitySpectated", communityDto("0xc1", "Climbers"));
  const int rows = model().rowCount();
  main_module::ChatSectionPort* section = m_module->chatSectionModule("0xc1");
  const QString active = m_module->getActiveSectionId();
  // The join differs from the existing section in two ways: it carries another name and is marked
  // as started by the user. Neither counts once the section exists: the row keeps "Climbers" and
  // the active section stays as it was.
  emitCommunity("communityJoined", communityDto("0xc1", "Renamed"), true);
  EXPECT_EQ(model().rowCount(), rows);
  // Comparing the pointers shows that the very same section module is still in place, not that an
  // equal one was built in its stead.
  EXPECT_EQ(m_module->chatSectionModule("0xc1"), section);
  EXPECT_EQ(m_module->getActiveSectionId(), active);
  EXPECT_EQ(model().getSectionItemById("0xc1").name, "Climbers");
}

TEST_F(CommunitySections, ACreatedCommunityIsOpenedAndStored) {
  // The event is not marked as user initiated, yet the new section becomes active: creating a
  // community is enough to open it, unlike the plain joins of the first test.
  emitCommunity("communityCreated", communityDto("0xc1", "Climbers"));
  expectActive("0xc1", "0xc1");
  // A community without any channel is opened just the same, so opening the section must not
  // depend on there being a chat to show.
  emitCommunity("communityCreated", communityDto("0xc2", "Empty", false));
  expectActive("0xc2", "0xc2");
}

TEST_F(CommunitySections, EditsAndMutesFollowTheEventsAndUnknownCommunitiesAreIgnored) {
  // Creating "0xc1" makes it the active section, and the join after it leaves it active. The edit
  // therefore hits the active row, and the view's details must still be those of "0xc1"
  // afterwards.
  emitCommunity("communityCreated", communityDto("0xc1", "Climbers"));
  emitCommunity("communityJoined", communityDto("0xc2", "Runners"));
  emitCommunity("communityEdited", communityDto("0xc1", "Boulderers"));
  EXPECT_EQ(model().getSectionItemById("0xc1").name, "Boulderers");
  EXPECT_EQ(m_module->view()->activeSectionDetails().getId(), "0xc1");

  records::communities::CommunitiesArgs updated;
  // The community without a section comes first in the list, so an update that gave up at the
  // unknown id would never reach "0xc2" and its new name.
  updated.communities = {communityDto("0xc9", "Portal only"), communityDto("0xc2", "Sprinters")};
  const int rows = model().rowCount();
  // One notification is put on the row before the update, so that the count really has to fall
  // from 1 to 0. The spy is made only after this call and records nothing but what the update
  // itself sends.
  m_module->onNotificationsUpdated("0xc2", true, 1);
  QSignalSpy badge(global::getGlobalEvents(), &global::GlobalEvents::notificationsCountChanged);
  m_events->emitEvent(records::communities::kCommunityUpdated, updated);
  EXPECT_EQ(model().getSectionItemById("0xc2").name, "Sprinters");
  EXPECT_EQ(model().rowCount(), rows) << "a community without a section gets none";
  // The refreshed row's counts (none unviewed now) reach the badge and the dot.
  EXPECT_EQ(model().getSectionItemById("0xc2").notificationsCount, 0);
  // The spy must hold at least one signal before last() is read, since last() on an empty list is
  // not allowed.
  ASSERT_FALSE(badge.isEmpty());
  EXPECT_EQ(badge.last().at(0).toLongLong(), 0);
  EXPECT_FALSE(m_module->view()->notificationAvailable());

  records::communities::CommunityMutedArgs muted;
  muted.communityId = "0xc2";
  muted.muted = true;
  m_events->emitEvent(records::communities::kCommunityMuted, muted);
  EXPECT_TRUE(model().getSectionItemById("0xc2").muted);
}

TEST_F(CommunitySections, LeavingTheActiveCommunityOpensMessagesAndAnInactiveOneLeavesItAlone) {
  emitCommunity("communityJoined", communityDto("0xc2", "Runners"));
  // The order matters: "0xc1" is created last and so is the active section, while the joined
  // "0xc2" stays in the background for the second half of the test.
  emitCommunity("communityCreated", communityDto("0xc1", "Climbers"));
  // A last open chat is stored for the community so that its removal can be seen; otherwise the
  // empty value checked after leaving would prove nothing.
  settings()->setSectionLastOpenChat("0xc1", "0xc1-general");
  m_module->onNotificationsUpdated("0xc1", true, 2);
  ASSERT_TRUE(m_module->view()->notificationAvailable());
  // Made after the two mentions were counted, so the last value it holds comes from the leave: the
  // total goes from 2 back to 0.
  QSignalSpy badge(global::getGlobalEvents(), &global::GlobalEvents::notificationsCountChanged);
  records::communities::CommunityIdArgs left;
  left.communityId = "0xc1";
  m_events->emitEvent(records::communities::kCommunityLeft, left);
  EXPECT_FALSE(model().hasItem("0xc1"));
  EXPECT_EQ(m_module->chatSectionModule("0xc1"), nullptr);
  EXPECT_TRUE(settings()->getSectionLastOpenChat("0xc1").isEmpty());
  expectActive(main_module_test::kUserKey, main_module_test::kUserKey);
  // The left community's mentions leave the badge and the dot with it.
  ASSERT_FALSE(badge.isEmpty());
  EXPECT_EQ(badge.last().at(0).toLongLong(), 0);
  EXPECT_FALSE(m_module->view()->notificationAvailable());

  // Going to the wallet first makes "0xc2" an inactive section at the moment it is left. The
  // wallet must then stay active, where leaving the active section led to Messages.
  m_module->setActiveSectionById("wallet");
  left.communityId = "0xc2";
  m_events->emitEvent(records::communities::kCommunityLeft, left);
  EXPECT_FALSE(model().hasItem("0xc2"));
  expectActive("wallet", "wallet");

  const int rows = model().rowCount();
  m_events->emitEvent(records::communities::kCommunityLeft, left);  // no such section any more: a warning only
  EXPECT_EQ(model().rowCount(), rows);
}

TEST_F(CommunitySections, ASpectatedCommunityOpensTheChannelAskedFor) {
  struct Case {
    QString channel;
    QStringList opened;
  };
  // The channel is given as the part that follows the community id: "0xc1" and "-general" make the
  // chat "0xc1-general". With an empty channel the section is still opened, but no chat is made
  // active in it.
  const Case cases[] = {{"-general", {"0xc1|0xc1-general"}}, {"", {}}};
  for (const Case& c : cases) {
    m_opened.clear();
    // The wish is stored before the event arrives, and the event uses it up: both stored ids are
    // empty afterwards, so a later spectate cannot open the same channel again.
    m_module->setCommunityIdToSpectate("0xc1", c.channel);
    emitCommunity("communitySpectated", communityDto("0xc1", "Climbers"), true);
    EXPECT_EQ(m_opened, c.opened) << c.channel.toStdString();
    EXPECT_TRUE(m_module->communityIdToSpectate().isEmpty());
    EXPECT_TRUE(m_module->channelUuidToSpectate().isEmpty());
    EXPECT_EQ(m_module->getActiveSectionId(), "0xc1");
    // The community is left at the end of each round, because the next spectate would otherwise
    // meet an existing section and not take the path of a new one.
    records::communities::CommunityIdArgs left;
    left.communityId = "0xc1";
    m_events->emitEvent(records::communities::kCommunityLeft, left);
  }
  // Another community's spectate leaves the pending one; its failed load clears it.
  m_module->setCommunityIdToSpectate("0xc7", "-news");
  // The pending wish names "0xc7", so this event for "0xc1" must neither open "-news" nor clear
  // the wish. The list of opened chats is still empty from the last round, whose channel was
  // empty.
  emitCommunity("communitySpectated", communityDto("0xc1", "Climbers"));
  EXPECT_EQ(m_module->communityIdToSpectate(), "0xc7");
  EXPECT_TRUE(m_opened.isEmpty());
  CommunityArgs failed;
  failed.communityId = "0xc7";
  m_events->emitEvent(records::communities::kCommunityLoadDataFailed, failed);
  EXPECT_TRUE(m_module->communityIdToSpectate().isEmpty());
}

// The member list of a community record: members with their marks, the requesters of
// the pending, declined and awaiting-addresses lists, and the users who are only marked.
TEST_F(CommunitySections, TheMemberListOfARecordHasOneItemPerKeyWithItsState) {
  CommunityDto c = communityDto("0xc1", "Climbers");
  auto member = [](const std::string& id, bool joined) {
    ChatMember m;
    m.id = id;
    m.joined = joined;
    return m;
  };
  // The first two differ only in the joined flag, which decides between state 3 and state 7. The
  // others have all joined, so any other state they get comes from their mark; "m-requester" also
  // appears among the requests below.
  c.members = {member("m-joined", true), member("m-not-joined", false), member("m-banned", true),
               member("m-ban-pending", true), member("m-kick-pending", true), member("m-requester", true)};
  // The marks cover both kinds of key: three that are members as well, and four known only from
  // this map. The same mark can lead to different results for the two kinds, as BanPending does.
  c.pendingAndBannedMembers = {{"m-banned", PendingOrBannedState::Banned},
                               {"m-ban-pending", PendingOrBannedState::BanPending},
                               {"m-kick-pending", PendingOrBannedState::KickPending},
                               {"only-banned", PendingOrBannedState::Banned},
                               {"only-unban-pending", PendingOrBannedState::UnbanPending},
                               {"only-ban-pending", PendingOrBannedState::BanPending},
                               {"only-deleted", PendingOrBannedState::BannedWithAllMessagesDelete}};
  records::communities::CommunityMembershipRequestDto request;
  request.id = "r1";
  request.publicKey = "requester";
  request.state = 1;
  c.pendingRequestsToJoin.push_back(request);
  // A request from someone who is already a member. The member entry wins, so the key stays a
  // single item with state 3 and without the id "r0".
  request.id = "r0";
  request.publicKey = "m-requester";
  c.pendingRequestsToJoin.push_back(request);
  request.id = "r2";
  request.publicKey = "declined";
  request.state = 2;
  c.declinedRequestsToJoin.push_back(request);
  request.id = "r9";
  request.publicKey = "out-of-range";
  // A state outside the known range. The request yields no item at all, rather than one with a
  // made-up state.
  request.state = 40;
  c.declinedRequestsToJoin.push_back(request);
  request.id = "r7";
  request.publicKey = "awaiting";
  request.state = 7;
  c.awaitingAddressesRequestsToJoin.push_back(request);

  struct Expected {
    const char* key;
    int state;
    const char* requestId;
  };
  // The record names 15 entries and 12 items come out. "m-requester" is counted once instead of
  // twice, "out-of-range" is dropped, and so is "only-ban-pending", since a pending ban of someone
  // who is no member gives no item. A member marked Banned keeps state 3, while a key that is only
  // marked Banned gets 8. The awaiting request becomes state 7 and does not carry its id "r7".
  const Expected expected[] = {
      {"m-joined", 3, ""},       {"m-not-joined", 7, ""},   {"m-banned", 3, ""},      {"m-ban-pending", 10, ""},
      {"m-kick-pending", 12, ""}, {"m-requester", 3, ""},   {"awaiting", 7, ""},      {"requester", 1, "r1"},
      {"declined", 2, "r2"},     {"only-banned", 8, ""},    {"only-unban-pending", 11, ""}, {"only-deleted", 14, ""},
  };
  const auto items = m_module->buildCommunityMemberList(c);
  // The expected keys are all different, so an equal size together with finding each key below
  // proves that there are neither extra items nor two items for one key.
  ASSERT_EQ(items.size(), std::size(expected));
  for (const Expected& e : expected) {
    const bridge::MemberItem* found = nullptr;
    for (const auto& item : items)
      if (item->pubKey == e.key) found = item.get();
    ASSERT_NE(found, nullptr) << e.key;
    EXPECT_EQ(found->membershipRequestState, e.state) << e.key;
    EXPECT_EQ(found->requestToJoinId, e.requestId) << e.key;
  }
}

TEST_F(CommunitySections, AnOwnersRowKeepsItsMembersWhileTheCountsMatch) {
  CommunityDto c = communityDto("0xc1", "Climbers");
  c.memberRole = bridge::MemberRole::Owner;
  ChatMember a;
  a.id = "a";
  a.joined = true;
  c.members = {a};
  emitCommunity("communityJoined", c);
  // The joined row starts without members, so the list is set by hand: one item for the one member
  // in the record.
  model().setMembers("0xc1", m_module->buildCommunityMemberList(c));
  // The returned item is a copy, but it shares the member list with the row, so this write reaches
  // the model. The address is in no record; finding it again shows that the list was reused and
  // not rebuilt.
  model().getSectionItemById("0xc1").allMembers->items().front()->airdropAddress = "kept";
  EXPECT_EQ(m_module->createCommunitySectionItem(c).allMembers->items().front()->airdropAddress, "kept");
  ChatMember b = a;
  b.id = "b";
  // The record now has two members against one in the row. The counts differ, so the list is built
  // anew from the record.
  c.members.push_back(b);
  EXPECT_EQ(m_module->createCommunitySectionItem(c).allMembers->items().size(), 2u) << "rebuilt from the record";
  // The record still holds both members; only the role has changed, and that alone leaves the new
  // item's list empty.
  c.memberRole = bridge::MemberRole::None;
  EXPECT_TRUE(m_module->createCommunitySectionItem(c).allMembers->items().empty()) << "a plain member gets none";
}

TEST_F(CommunitySections, OnlyTheUsersOwnBanMarksTheSectionBanned) {
  CommunityDto c = communityDto("0xc1", "Climbers");
  // Someone else's ban must not count, and neither must the user's own ban while it is only
  // pending. Only when the user's entry turns to Banned below is the section marked.
  c.pendingAndBannedMembers = {{"someone", PendingOrBannedState::Banned},
                               {main_module_test::kUserKey, PendingOrBannedState::BanPending}};
  EXPECT_FALSE(m_module->createCommunitySectionItem(c).amIBanned);
  c.pendingAndBannedMembers[main_module_test::kUserKey] = PendingOrBannedState::Banned;
  EXPECT_TRUE(m_module->createCommunitySectionItem(c).amIBanned);
}

// The user's own standing: a ban (8 or 14) marks the section and is told, an unban
// clears it, a kick is told and leaves the mark; the members' list follows another
// member's change only in a community the user runs.
TEST_F(CommunitySections, MembershipChangesReachTheSectionAndTheNotifications) {
  CommunityDto c = communityDto("0xc1", "Climbers");
  c.memberRole = bridge::MemberRole::Owner;
  ChatMember other;
  other.id = "0xother";
  other.joined = true;
  c.members = {other};
  m_community->checkForMemberStatusUpdates(c);
  emitCommunity("communityJoined", c);
  global::GlobalEvents* events = global::getGlobalEvents();
  QSignalSpy banned(events, &global::GlobalEvents::showCommunityMemberBannedNotification);
  QSignalSpy kicked(events, &global::GlobalEvents::showCommunityMemberKickedNotification);
  QSignalSpy unbanned(events, &global::GlobalEvents::showCommunityMemberUnbannedNotification);
  struct Step {
    int state;
    bool amIBanned;
    int banned, kicked, unbanned;
  };
  // The spies are never cleared, so the three counts are running totals. State 14 tells of a ban
  // and sets the mark, 9 tells of a kick and keeps it, 13 tells of an unban and clears it, and 8
  // sets it again with a second ban notice. State 3 sends nothing and leaves the mark set.
  const Step steps[] = {{14, true, 1, 0, 0}, {9, true, 1, 1, 0}, {13, false, 1, 1, 1}, {8, true, 2, 1, 1}, {3, true, 2, 1, 1}};
  for (const Step& step : steps) {
    records::communities::CommunityMemberStateArgs args;
    args.communityId = "0xc1";
    args.memberPubkey = main_module_test::kUserKey;
    args.state = std::uint8_t(step.state);
    m_events->emitEvent(records::communities::kCommunityMemberStatusChanged, args);
    EXPECT_EQ(model().getSectionItemById("0xc1").amIBanned, step.amIBanned) << step.state;
    EXPECT_EQ(banned.count(), step.banned) << step.state;
    EXPECT_EQ(kicked.count(), step.kicked) << step.state;
    EXPECT_EQ(unbanned.count(), step.unbanned) << step.state;
  }
  // Title, message and section id, in the order the notifications manager reads them.
  EXPECT_EQ(banned.last(), (QVariantList{"You've been banned from Climbers", "", "0xc1"}));
  EXPECT_EQ(kicked.last(), (QVariantList{"You were kicked from Climbers", "", "0xc1"}));
  EXPECT_EQ(unbanned.last(), (QVariantList{"You were unbanned from Climbers", "", "0xc1"}));

  // The list has to be loaded first, as a joined row has no members. Only then is there an item
  // for "0xother" that a status change could alter.
  m_module->loadMembersForSectionId("0xc1");
  // Looks the row up anew on every call, so it shows the list as it is now. A key without an item
  // gives -1, which no expected state equals.
  auto stateOf = [&](const QString& key) {
    for (const auto& item : model().getSectionItemById("0xc1").allMembers->items())
      if (item->pubKey == key) return int(item->membershipRequestState);
    return -1;
  };
  EXPECT_TRUE(model().getSectionItemById("0xc1").membersLoaded);
  EXPECT_EQ(stateOf("0xother"), 3);
  records::communities::CommunityMemberStateArgs args;
  args.communityId = "0xc1";
  args.memberPubkey = "0xother";
  args.state = 10;
  m_events->emitEvent(records::communities::kCommunityMemberStatusChanged, args);
  EXPECT_EQ(stateOf("0xother"), 10);

  c.memberRole = bridge::MemberRole::None;
  // Only the service is given the record with the new role; no event touches the section. The next
  // status change must still be treated as one in a community the user does not run, so "0xother"
  // keeps 10 and does not go to 12.
  m_community->checkForMemberStatusUpdates(c);
  args.state = 12;
  m_events->emitEvent(records::communities::kCommunityMemberStatusChanged, args);
  EXPECT_EQ(stateOf("0xother"), 10) << "a plain member's list does not follow";

  const int rows = model().rowCount();
  m_module->loadMembersForSectionId("0xnone");  // no such section: an error line only
  EXPECT_EQ(model().rowCount(), rows);
}

// A community's channels read the user's settings (the link preview choice) and fill
// history gaps through the mail servers, as the personal chats do.
// QML prepares the community and then asks for its module: the prepared id serves that
// one call, and an id without a section gets nothing and a warning.
TEST_F(CommunitySections, APreparedCommunityIdServesOneCall) {
  emitCommunity("communityJoined", communityDto("0xc1", "Climbers"));
  main_module::View* view = m_module->view();
  // One capture spans all the calls, so the warnings are found at the end in the order they were
  // made.
  ConsoleCapture console;
  view->prepareCommunitySectionModuleForCommunityId("0xc1");
  EXPECT_TRUE(view->getCommunitySectionModule().isValid());
  EXPECT_TRUE(console.linesWith("unexisting community key").empty()) << console.text();
  EXPECT_FALSE(view->getCommunitySectionModule().isValid()) << "the prepared id was used up";
  view->prepareCommunitySectionModuleForCommunityId("0xnone");
  EXPECT_FALSE(view->getCommunitySectionModule().isValid());
  const std::vector<std::string> warned = console.linesWith("main-module, unexisting community key");
  // Two of the three requests fail: the second, which had no prepared id left, and the third, for
  // "0xnone". The first warning therefore names no community, and the second names the id asked
  // for.
  ASSERT_EQ(warned.size(), 2u) << console.text();
  EXPECT_EQ(warned[0].find("communityId=0x"), std::string::npos) << warned[0];
  EXPECT_NE(warned[1].find("0xnone"), std::string::npos) << warned[1];
}

TEST_F(CommunitySections, ACommunitysSectionHasEveryServiceThePersonalChatsHave) {
  // The section is built from the services the module was started with, so the set is completed
  // before start, and the join comes only after the chats have loaded.
  main_module::Services s = services();
  s.community = m_community;
  s.contacts = m_contacts;
  s.mailservers = std::make_shared<mailservers::Service>(m_events, nullptr, s.settings, nullptr);
  start({}, s);
  emitLoaded();
  emitCommunity("communityJoined", communityDto("0xc1", "Climbers"));
  // The module hands out sections by their port. The cast reaches the real adapter and its
  // controller, and gives null if the section is of another kind.
  auto* section = dynamic_cast<main_module::ChatSectionAdapter*>(m_module->chatSectionModule("0xc1"));
  ASSERT_NE(section, nullptr);
  const chat_section::Services& used = section->module().controller().services();
  EXPECT_EQ(used.chat, s.chat);
  EXPECT_EQ(used.contacts, s.contacts);
  EXPECT_EQ(used.messages, s.messages);
  EXPECT_EQ(used.community, s.community);
  // The comparisons are between pointers, so each one asks for the same object. Two null pointers
  // would also be equal, hence the check that the settings exist before they are compared.
  ASSERT_NE(s.settings, nullptr);
  EXPECT_EQ(used.settings, s.settings);
  EXPECT_EQ(used.mailservers, s.mailservers);
}

}  // namespace
