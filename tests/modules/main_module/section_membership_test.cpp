// Membership in the community sections, on the real main module with the community
// service over the fake backend: other users' requests to join (a notification, the
// requester in the member list), the airdrop addresses members reveal, a member's new
// standing kept in its row, the owner's members load with the revealed accounts, the
// re-evaluation of permissions after a token changes hands, the pending ownership of a
// spectated community, and a community link that spectates and opens its channel.
#include <QSignalSpy>
#include <nlohmann/json.hpp>
#include <tuple>

#include "community_sections_fixture.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/activity_center/module.h"
#include "modules/activity_center/notification_model.h"
#include "modules/activity_center/view.h"
#include "modules/main_module/chat_section_port.h"
#include "modules/main_module/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/member_item.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_model.h"
#include "qml_bridge/token_model.h"
#include "records/activity_center/activity_center_notification_dto.h"
#include "records/communities/community_event_args.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "records/contacts/contact_event_args.h"
#include "services/activity_center/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/signals/signals_manager.h"
#include "tests/core/tasks/run_events.h"
#include "records/communities/community_events.h"
#include "records/contacts/contact_events.h"

namespace {

using main_module_test::communityDto;
using records::communities::CommunityDto;
using records::communities::CommunityMembershipRequestDto;
using records::communities::CommunityRequestArgs;
using records::communities::RevealedAccount;

class SectionMembership : public main_module_test::CommunitySectionsTest {
 protected:
  // One worker: background tasks finish in the order they were started.
  SectionMembership() : CommunitySectionsTest(std::make_shared<ThreadPool>(1)) {}

  // A community the user owns, with one member, stored and shown as a section.
  void SetUp() override {
    CommunitySectionsTest::SetUp();
    m_climbers.memberRole = bridge::MemberRole::Owner;
    records::messages::ChatMember member;
    member.id = "0xmember";
    member.joined = true;
    m_climbers.members = {member};
    m_community->checkForMemberStatusUpdates(m_climbers);
    emitCommunity("communityJoined", m_climbers);
  }

  bridge::MemberModel& members(const QString& sectionId = "0xc1") {
    return *model().getSectionItemById(sectionId).allMembers;
  }
  const bridge::MemberItem* member(const QString& key) {
    for (const auto& item : members().items())
      if (item->pubKey == key) return item.get();
    return nullptr;
  }
  static CommunityMembershipRequestDto request(const std::string& communityId, const std::string& key,
                                               std::int64_t state) {
    CommunityMembershipRequestDto r;
    r.id = "request-" + key;
    r.publicKey = key;
    r.communityId = communityId;
    r.state = state;
    return r;
  }
  static RevealedAccount account(const std::string& address, bool airdrop) {
    RevealedAccount a;
    a.address = address;
    a.isAirdropAddress = airdrop;
    return a;
  }

  CommunityDto m_climbers = communityDto("0xc1", "Climbers");
};

TEST_F(SectionMembership, ANewRequestIsNotifiedAndItsRequesterListedWhileItsStateIsKnown) {
  QSignalSpy notified(global::getGlobalEvents(), &global::GlobalEvents::newCommunityMembershipRequestNotification);
  struct Case {
    std::string communityId;
    std::string key;
    std::int64_t state;
    QString message;
    QString sectionId;
    bool listed;
  };
  const Case cases[] = {
      {"0xc1", "0xasker", 1, " asks to join Climbers", "0xc1", true},
      // A state no member list knows: told, but no member.
      {"0xc1", "0xodd", 15, " asks to join Climbers", "0xc1", false},
      {"0xc1", "0xnegative", -1, " asks to join Climbers", "0xc1", false},
      // A community the service does not hold: no name, no section.
      {"0xc9", "0xstranger", 1, " asks to join ", "", false},
  };
  for (const Case& c : cases) {
    records::contacts::ContactsDto known;
    known.id = c.key;
    known.localNickname = "Nick " + c.key;
    m_contacts->updateContact(known);
    CommunityRequestArgs args;
    args.communityRequest = request(c.communityId, c.key, c.state);
    m_events->emitEvent(records::communities::kNewRequestToJoinCommunity, args);
    ASSERT_EQ(notified.count(), 1) << c.key;
    const QList<QVariant> sent = notified.takeFirst();
    EXPECT_EQ(sent.value(0).toString(), "New membership request");
    const QString name = QString::fromStdString(std::get<0>(m_contacts->getContactNameAndImage(c.key)));
    EXPECT_FALSE(name.isEmpty()) << c.key;
    EXPECT_EQ(sent.value(1).toString(), name + c.message) << c.key;
    EXPECT_EQ(sent.value(2).toString(), c.sectionId) << c.key;
    EXPECT_EQ(member(QString::fromStdString(c.key)) != nullptr, c.listed) << c.key;
  }
  const bridge::MemberItem* asker = member("0xasker");
  ASSERT_NE(asker, nullptr);
  EXPECT_EQ(asker->membershipRequestState, 1);
  EXPECT_EQ(asker->requestToJoinId, "request-0xasker");
  EXPECT_EQ(asker->memberRole, bridge::MemberRole::None);

  // The same requester again: still one item.
  const int rows = members().rowCount();
  CommunityRequestArgs again;
  again.communityRequest = request("0xc1", "0xasker", 1);
  m_events->emitEvent(records::communities::kNewRequestToJoinCommunity, again);
  EXPECT_EQ(members().rowCount(), rows);
}

// The backend's new-messages signal brings another user's request to join: through the
// community service it reaches the owner's section once, however often it comes.
TEST_F(SectionMembership, ARequestToJoinFromTheBackendsSignalReachesTheOwnersSection) {
  m_community->init();
  SignalsManager intake(m_events);
  QSignalSpy notified(global::getGlobalEvents(), &global::GlobalEvents::newCommunityMembershipRequestNotification);
  const std::string text =
      R"({"type":"messages.new","event":{"requestsToJoinCommunity":[)"
      R"({"id":"request-0xasker","communityId":"0xc1","publicKey":"0xasker","state":1}]}})";
  intake.handleSignal(text);
  ASSERT_EQ(notified.count(), 1);
  EXPECT_EQ(notified.at(0).value(2).toString(), "0xc1");
  const bridge::MemberItem* asker = member("0xasker");
  ASSERT_NE(asker, nullptr);
  EXPECT_EQ(asker->membershipRequestState, 1);
  EXPECT_EQ(asker->requestToJoinId, "request-0xasker");
  intake.handleSignal(text);
  EXPECT_EQ(notified.count(), 1);
  EXPECT_EQ(m_community->getCommunityById("0xc1")->pendingRequestsToJoin.size(), 1u);
}

TEST_F(SectionMembership, AnAcceptedRequestGivesItsMemberTheLastFlaggedAddress) {
  m_module->loadMembersForSectionId("0xc1");
  ASSERT_NE(member("0xmember"), nullptr);
  CommunityRequestArgs accepted;
  accepted.communityRequest = request("0xc1", "0xmember", 3);
  accepted.communityRequest.revealedAccounts = {account("0xfirst", true), account("0xplain", false), account("0xlast", true),
                                       account("0xafter", false)};
  m_events->emitEvent(records::communities::kRequestToJoinCommunityAccepted, accepted);
  EXPECT_EQ(member("0xmember")->airdropAddress, "0xlast");

  // No flagged account, no accounts at all, a flagged account without address: warned,
  // the member keeps its address.
  for (const std::vector<RevealedAccount>& accounts :
       {std::vector<RevealedAccount>{account("0xother", false)}, std::vector<RevealedAccount>{},
        std::vector<RevealedAccount>{account("", true)}}) {
    accepted.communityRequest.revealedAccounts = accounts;
    m_events->emitEvent(records::communities::kRequestToJoinCommunityAccepted, accepted);
    EXPECT_EQ(member("0xmember")->airdropAddress, "0xlast");
  }
}

TEST_F(SectionMembership, AnotherMembersNewStandingChangesOnlyItsStateInItsRow) {
  m_module->loadMembersForSectionId("0xc1");
  ASSERT_NE(member("0xmember"), nullptr);
  const int row = [&] {
    for (int i = 0; i < members().rowCount(); ++i)
      if (members().items()[std::size_t(i)]->pubKey == "0xmember") return i;
    return -1;
  }();
  QSignalSpy changed(&members(), &QAbstractItemModel::dataChanged);
  QSignalSpy removed(&members(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy inserted(&members(), &QAbstractItemModel::rowsInserted);
  records::communities::CommunityMemberStateArgs args;
  args.communityId = "0xc1";
  args.memberPubkey = "0xmember";
  args.state = 12;
  m_events->emitEvent(records::communities::kCommunityMemberStatusChanged, args);
  EXPECT_EQ(member("0xmember")->membershipRequestState, 12);
  EXPECT_EQ(removed.count(), 0);
  EXPECT_EQ(inserted.count(), 0);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.first().value(0).toModelIndex().row(), row);
  EXPECT_EQ(changed.first().value(2).value<QList<int>>(), QList<int>{bridge::MemberModel::MembershipRequestState});
  m_events->emitEvent(records::communities::kCommunityMemberStatusChanged, args);
  EXPECT_EQ(changed.count(), 1) << "the same state again signals nothing";
}

// In a community whose control node is this device another member's ban, kick or
// unban shows a banner; an admin sees the new standing in the list, without a banner;
// other changes show none.
TEST_F(SectionMembership, AControlNodeShowsABannerForAMembersBanKickOrUnban) {
  m_module->loadMembersForSectionId("0xc1");
  QSignalSpy banners(m_module->view(), &main_module::View::communityMemberStatusEphemeralNotification);
  const QString name = QString::fromStdString(std::get<0>(m_contacts->getContactNameAndImage("0xmember")));
  auto changeTo = [&](int state) {
    records::communities::CommunityMemberStateArgs args;
    args.communityId = "0xc1";
    args.memberPubkey = "0xmember";
    args.state = std::uint8_t(state);
    m_events->emitEvent(records::communities::kCommunityMemberStatusChanged, args);
  };
  m_climbers.isControlNode = true;
  m_community->checkForMemberStatusUpdates(m_climbers);
  for (int state : {8, 9, 13, 14, 10, 3}) changeTo(state);
  ASSERT_EQ(banners.count(), 4);
  EXPECT_EQ(banners.at(1), (QList<QVariant>{"Climbers", name, 9}));
  EXPECT_EQ(member("0xmember")->membershipRequestState, 3);

  m_climbers.isControlNode = false;
  m_climbers.memberRole = bridge::MemberRole::Admin;
  m_community->checkForMemberStatusUpdates(m_climbers);
  changeTo(9);
  EXPECT_EQ(member("0xmember")->membershipRequestState, 9);
  EXPECT_EQ(banners.count(), 4);
}

// The window with the activity center beside the community sections.
class SectionMembershipWithActivityCenter : public SectionMembership {
 protected:
  void addServices(main_module::Services& services) override {
    services.activityCenter = std::make_shared<activity_center::Service>(m_events, m_pool, nullptr);
  }
  // A request to join of the Climbers from that key, as the activity center lists it.
  static std::shared_ptr<activity_center::ActivityCenterNotificationDto> requestFrom(const char* key) {
    auto request = std::make_shared<activity_center::ActivityCenterNotificationDto>();
    request->id = std::string("request-") + key;
    request->notificationType = 8;
    request->communityId = "0xc1";
    request->author = key;
    request->membershipStatus = 1;
    return request;
  }
};

// The activity center's requests to join follow another member's new standing only in a
// community the user runs, as the member list does; the user's own standing leaves them.
TEST_F(SectionMembershipWithActivityCenter, OnlyTheRequestsOfACommunityTheUserRunsFollowAMembersStanding) {
  activity_center::Module* center = m_module->activityCenter();
  ASSERT_NE(center, nullptr);
  center->addActivityCenterNotifications({requestFrom("0xmember"), requestFrom(main_module_test::kUserKey)}, false);
  ASSERT_EQ(center->view().model().rowCount(), 2);
  auto statusOf = [&](const char* key) {
    for (const auto& item : center->view().model().items())
      if (item->author == QLatin1String(key)) return int(item->membershipStatus);
    return -1;
  };
  auto changeTo = [&](const char* key, int state) {
    records::communities::CommunityMemberStateArgs args;
    args.communityId = "0xc1";
    args.memberPubkey = key;
    args.state = std::uint8_t(state);
    m_events->emitEvent(records::communities::kCommunityMemberStatusChanged, args);
  };
  changeTo(main_module_test::kUserKey, 6);
  EXPECT_EQ(statusOf(main_module_test::kUserKey), 1) << "the user's own standing";
  m_climbers.memberRole = bridge::MemberRole::None;
  m_community->checkForMemberStatusUpdates(m_climbers);
  changeTo("0xmember", 6);
  EXPECT_EQ(statusOf("0xmember"), 1) << "a community the user only belongs to";
  m_climbers.memberRole = bridge::MemberRole::Owner;
  m_community->checkForMemberStatusUpdates(m_climbers);
  changeTo("0xmember", 6);
  EXPECT_EQ(statusOf("0xmember"), 5) << "a community the user owns";
}

// Each of the four contact events, and the user's own name change, brings the contact's
// current names to the member lists that hold the key.
TEST_F(SectionMembership, ContactChangesReachTheMemberLists) {
  m_module->loadMembersForSectionId("0xc1");
  for (const char* event : {"contactUpdated", "contactNicknameChanged", "contactBlocked", "contactUnblocked"}) {
    records::contacts::ContactsDto dto = m_contacts->getContactById("0xmember");
    dto.id = "0xmember";
    dto.localNickname = std::string("nick after ") + event;
    m_contacts->updateContact(dto);
    records::contacts::ContactArgs args;
    args.contactId = "0xmember";
    m_events->emitEvent(event, args);
    EXPECT_EQ(member("0xmember")->localNickname(), QString::fromStdString(dto.localNickname)) << event;
  }
  records::messages::ChatMember self;
  self.id = main_module_test::kUserKey;
  self.joined = true;
  m_climbers.members.push_back(self);
  m_community->checkForMemberStatusUpdates(m_climbers);
  m_module->loadMembersForSectionId("0xc1");
  records::contacts::ContactsDto own = m_contacts->getContactById(main_module_test::kUserKey);
  own.id = main_module_test::kUserKey;
  own.localNickname = "me";
  m_contacts->updateContact(own);
  m_events->emitEvent(records::contacts::kLoggedInUserNameChanged, Args());
  EXPECT_EQ(member(main_module_test::kUserKey)->localNickname(), "me");
}

// The owner's load of the members asks for their revealed accounts, whose airdrop
// addresses reach the list; an admin's load asks for none.
TEST_F(SectionMembership, AnOwnersMembersLoadFillsInTheRevealedAirdropAddresses) {
  fake_backend::script("zephelext_getRevealedAccountsForAllMembers",
                       R"({"0xmember":[{"address":"0xa1","isAirdropAddress":false},
                                       {"address":"0xa2","isAirdropAddress":true}],
                           "0xgone":[{"address":"0xa3","isAirdropAddress":true}]})");
  m_module->loadMembersForSectionId("0xc1");
  EXPECT_TRUE(model().getSectionItemById("0xc1").membersLoaded);
  EXPECT_TRUE(runEventsUntil([&] { return member("0xmember")->airdropAddress == "0xa2"; }));
  const auto sent = fake_backend::requests("zephelext_getRevealedAccountsForAllMembers");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent.front().find(R"("params":["0xc1"])"), std::string::npos) << sent.front();

  // A member without a flagged account keeps the address it has.
  records::communities::CommunityMembersRevealedAccountsArgs loaded;
  loaded.communityId = "0xc1";
  loaded.membersRevealedAccounts = {{"0xmember", {account("0xa4", false)}}};
  m_events->emitEvent(records::communities::kCommunityMembersRevealedAccountsLoaded, loaded);
  EXPECT_EQ(member("0xmember")->airdropAddress, "0xa2");

  // An admin's load asks for none: a task started after it (one worker, tasks in
  // order) finds the one request of the owner's load.
  m_climbers.memberRole = bridge::MemberRole::Admin;
  m_community->checkForMemberStatusUpdates(m_climbers);
  m_module->loadMembersForSectionId("0xc1");
  m_community->asyncReevaluateCommunityMembersPermissions("0xc1");
  ASSERT_TRUE(runEventsUntil(
      [] { return !fake_backend::requests("zephelext_reevaluateCommunityMembersPermissions").empty(); }));
  EXPECT_EQ(fake_backend::requests("zephelext_getRevealedAccountsForAllMembers").size(), 1u);
  // A token master's load asks again.
  m_climbers.memberRole = bridge::MemberRole::TokenMaster;
  m_community->checkForMemberStatusUpdates(m_climbers);
  m_module->loadMembersForSectionId("0xc1");
  EXPECT_TRUE(
      runEventsUntil([] { return fake_backend::requests("zephelext_getRevealedAccountsForAllMembers").size() == 2u; }));
}

// The owner's load of the members also reads the section's token details: the tokens
// show as loading until the details replace them, or until the read fails; an admin's
// load reads none.
TEST_F(SectionMembership, AnOwnersMembersLoadShowsTheTokensLoadingUntilTheirDetailsArrive) {
  fake_backend::script("zephelext_getCommunityTokens",
                       R"([{"address":"0xt","supply":"5","deployState":1,"chainId":1,"communityId":"0xc1",
                            "name":"Rope"}])");
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  m_module->loadMembersForSectionId("0xc1");
  EXPECT_TRUE(model().getSectionItemById("0xc1").tokensLoading);
  ASSERT_TRUE(runEventsUntil([&] { return !model().getSectionItemById("0xc1").tokensLoading; }));
  const auto tokens = model().getSectionItemById("0xc1").communityTokens;
  ASSERT_EQ(tokens->rowCount(), 1);
  EXPECT_EQ(tokens->items().front().tokenDto.name, "Rope");
  EXPECT_EQ(tokens->items().front().remainingSupply, UInt256(5));

  fake_backend::scriptError("zephelext_getCommunityTokens", -32000, "no db");
  m_module->loadMembersForSectionId("0xc1");
  EXPECT_TRUE(model().getSectionItemById("0xc1").tokensLoading);
  ASSERT_TRUE(runEventsUntil([&] { return !model().getSectionItemById("0xc1").tokensLoading; }))
      << "a failed read ends the loading";
  EXPECT_EQ(model().getSectionItemById("0xc1").communityTokens->rowCount(), 1) << "the tokens stay as they were";

  m_climbers.memberRole = bridge::MemberRole::Admin;
  m_community->checkForMemberStatusUpdates(m_climbers);
  const std::size_t asked = fake_backend::requests("zephelext_getCommunityTokens").size();
  m_module->loadMembersForSectionId("0xc1");
  EXPECT_FALSE(model().getSectionItemById("0xc1").tokensLoading);
  EXPECT_EQ(fake_backend::requests("zephelext_getCommunityTokens").size(), asked);
}

TEST_F(SectionMembership, AFinishedAirdropOrDestructionOfAPermissionsTokenAsksForOneReevaluation) {
  auto criterion = [](std::int64_t chainId, const std::string& address) {
    records::wallet::TokenCriteriaDto c;
    c.contractAddresses = {{chainId, address}};
    return c;
  };
  records::communities::CommunityTokenPermissionDto viewOnly;
  viewOnly.type = 6;
  viewOnly.tokenCriteria = {criterion(1, "0xonly6")};
  records::communities::CommunityTokenPermissionDto member;
  member.type = 1;
  member.tokenCriteria = {criterion(5, "0xt"), criterion(1, "0xt")};
  records::communities::CommunityTokenPermissionDto admin = member;
  admin.type = 2;
  m_climbers.tokenPermissions = {{"p6", viewOnly}, {"p1", member}, {"p2", admin}};
  m_community->checkForMemberStatusUpdates(m_climbers);

  auto airdrop = [&](std::int64_t chainId, const std::string& address,
                     community_tokens::ContractTransactionState status) {
    community_tokens::AirdropArgs args;
    args.communityToken.communityId = "0xc1";
    args.communityToken.chainId = chainId;
    args.communityToken.address = address;
    args.status = status;
    m_events->emitEvent(community_tokens::kAirdropStatusEvent, args);
  };
  using State = community_tokens::ContractTransactionState;
  airdrop(1, "0xt", State::Failed);
  airdrop(1, "0xT", State::Completed);      // another letter case: another token
  airdrop(2, "0xt", State::Completed);      // another chain
  airdrop(1, "0xonly6", State::Completed);  // named only by a permission of type 6
  airdrop(1, "0xt", State::Completed);      // two permissions name it: one task
  ASSERT_TRUE(runEventsUntil(
      [] { return !fake_backend::requests("zephelext_reevaluateCommunityMembersPermissions").empty(); }));
  EXPECT_EQ(fake_backend::requests("zephelext_reevaluateCommunityMembersPermissions").size(), 1u);

  community_tokens::RemoteDestructArgs destructed;
  destructed.communityToken.communityId = "0xc1";
  destructed.communityToken.chainId = 5;
  destructed.communityToken.address = "0xt";
  destructed.status = State::InProgress;
  m_events->emitEvent(community_tokens::kTokenRemoteDestructStatusEvent, destructed);
  destructed.status = State::Completed;
  m_events->emitEvent(community_tokens::kTokenRemoteDestructStatusEvent, destructed);
  ASSERT_TRUE(runEventsUntil(
      [] { return fake_backend::requests("zephelext_reevaluateCommunityMembersPermissions").size() >= 2u; }));
  EXPECT_EQ(fake_backend::requests("zephelext_reevaluateCommunityMembersPermissions").size(), 2u);
}

TEST_F(SectionMembership, ASpectatedCommunityShowsItsPendingOwnership) {
  auto spectated = [&](const CommunityDto& community, bool pending) {
    records::communities::CommunityArgs args;
    args.community = community;
    args.fromUserAction = true;
    args.isPendingOwnershipRequest = pending;
    m_events->emitEvent(records::communities::kCommunitySpectated, args);
  };
  // A new section and one that exists both take the mark; a later spectate clears it.
  spectated(communityDto("0xc2", "Walkers"), true);
  EXPECT_TRUE(model().getSectionItemById("0xc2").isPendingOwnershipRequest);
  spectated(m_climbers, true);
  EXPECT_TRUE(model().getSectionItemById("0xc1").isPendingOwnershipRequest);
  spectated(m_climbers, false);
  EXPECT_FALSE(model().getSectionItemById("0xc1").isPendingOwnershipRequest);
}

TEST_F(SectionMembership, TheUsersOwnRequestStateReachesTheCommunitySection) {
  m_module->updateRequestToJoinState("0xc1", 1);
  const QVariant view = m_module->chatSectionModule("0xc1")->getModuleAsVariant();
  ASSERT_NE(view.value<QObject*>(), nullptr);
  EXPECT_EQ(view.value<QObject*>()->property("requestToJoinState").toLongLong(), 1);
  m_module->updateRequestToJoinState("0xc9", 2);  // no such section: ignored
  EXPECT_EQ(view.value<QObject*>()->property("requestToJoinState").toLongLong(), 1);
}

// A link to a community the window has no section for and the service does not know:
// the community is fetched, spectated once its data arrives, its section opened and the
// channel of the link shown.
TEST_F(SectionMembership, ALinkToAnUnknownCommunitySpectatesItAndOpensTheChannel) {
  const nlohmann::ordered_json walkers{
      {"id", "0xc5"},
      {"name", "Walkers"},
      {"chats", {{"news", {{"id", "news"}, {"name", "news"}}}}},
  };
  fake_backend::script("zephelext_fetchCommunity", walkers.dump());
  nlohmann::ordered_json spectated = walkers;
  spectated["spectated"] = true;
  fake_backend::script(
      "zephelext_spectateCommunity",
      nlohmann::ordered_json{{"communities", {spectated}}, {"communitiesSettings", {{{"communityId", "0xc5"}}}}}
          .dump());
  m_module->onVeltrixUrlRequested(main_module::VeltrixUrlAction::OpenCommunityChannel, "0xc5", "news", {});
  EXPECT_EQ(m_module->communityIdToSpectate(), "0xc5");
  ASSERT_TRUE(runEventsUntil([&] { return m_module->communityIdToSpectate().isEmpty(); }));
  EXPECT_EQ(fake_backend::requests("zephelext_spectateCommunity").size(), 1u);
  EXPECT_EQ(m_module->getActiveSectionId(), "0xc5");
  EXPECT_EQ(m_opened, QStringList{"0xc5|0xc5news"});
  EXPECT_TRUE(m_community->getCommunityById("0xc5")->spectated);

  // Now a section: the link switches to it, nothing is spectated again.
  m_opened.clear();
  m_module->onVeltrixUrlRequested(main_module::VeltrixUrlAction::OpenCommunity, "0xc5", {}, {});
  EXPECT_EQ(m_opened, QStringList{"0xc5|"});
  EXPECT_EQ(fake_backend::requests("zephelext_spectateCommunity").size(), 1u);
}

// A known community that is no section of the window, by link or by id, is spectated at
// once: the section opens without a channel.
TEST_F(SectionMembership, AKnownCommunityWithoutSectionIsSpectatedAtOnce) {
  CommunityDto walkers = communityDto("0xc5", "Walkers");
  walkers.joined = false;
  walkers.isMember = false;
  m_community->checkForMemberStatusUpdates(walkers);
  nlohmann::ordered_json spectated{{"id", "0xc5"}, {"name", "Walkers"}, {"spectated", true}};
  fake_backend::script(
      "zephelext_spectateCommunity",
      nlohmann::ordered_json{{"communities", {spectated}}, {"communitiesSettings", {{{"communityId", "0xc5"}}}}}
          .dump());
  m_module->setActiveSectionById("0xc5");
  EXPECT_EQ(fake_backend::requests("zephelext_spectateCommunity").size(), 1u);
  EXPECT_EQ(m_module->getActiveSectionId(), "0xc5");
  EXPECT_TRUE(m_opened.isEmpty());
}

}  // namespace
