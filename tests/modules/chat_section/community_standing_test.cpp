// What a community section tells its own screens, through the fake backend: the user's
// standing (who counts as privileged, joined, a pending request of the user's own, whether
// the community is muted, following its mute changes), the
// community's whole member list, and a visitor's request to join; the personal chats
// tell none of it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QVariantMap>

#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_events.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/tasks/run_events.h"
#include "tests/modules/chat_section/chat_section_fixture.h"

namespace {

constexpr const char* kMe = "0x04me";
// Two valid chat keys (5G and 6G of secp256k1), so that the contacts service names them.
const std::string kKeyA =
    "0x042f8bde4d1a07209355b4a7250a5c5128e88b84bddc619ab7cba8d569b240efe4d8ac222636e5e3d6d4dba9dda6c9c426f788271bab0d6840dca87d3aa6ac62d6";
const std::string kKeyB =
    "0x04fff97bd5755eeea420453a14355235d382f6472f8568a18b2f057a1460297556ae12777aacfbb620f3be96017f45c560de80f0f6518fe4a03c870c36b075f297";

class CommunityStanding : public chat_section_test::FakeBackendTest {
 protected:
  void SetUp() override {
    FakeBackendTest::SetUp();
    global::getUserProfile()->setFixedData("Me", "0xuid", kMe, false, false);
    fake_backend::script("zephelext_communityTags", "[]");
    fake_backend::script("zephelext_communities", std::string(R"([
      {"id":"0xnone","name":"None","memberRole":0,"joined":true,"isMember":true,
       "members":{")" + kKeyA + R"(":{"roles":[1]},")" + kKeyB + R"(":{"roles":[]}}},
      {"id":"0xowner","name":"Owner","memberRole":1,"joined":true},
      {"id":"0xusers","name":"Users","memberRole":2,"joined":true},
      {"id":"0xmod","name":"Mod","memberRole":3,"joined":true},
      {"id":"0xadmin","name":"Admin","memberRole":4,"joined":true,"muted":true},
      {"id":"0xtoken","name":"Token","memberRole":5,"joined":true},
      {"id":"0xnode","name":"Node","memberRole":0,"isControlNode":true,"joined":true},
      {"id":"0xvisit","name":"Visit","joined":false,"spectated":true},
      {"id":"0xasked","name":"Asked","joined":false,"spectated":true}])"));
    fake_backend::script("zephelext_getCommunitiesSettings", "[]");
    fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin",
                         R"([{"id":"r1","publicKey":"0x04me","communityId":"0xasked","state":1}])");
    fake_backend::script("zephelext_collapsedCommunityCategories", "null");
    community->init();
    ASSERT_TRUE(runEventsUntil([&] { return !community->getCommunityById("0xasked")->id.empty(); }));
  }
  void TearDown() override {
    community->destroy();
    contacts->destroy();
    FakeBackendTest::TearDown();
  }
  std::shared_ptr<contacts::Service> contacts = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<community::Service> community =
      std::make_shared<community::Service>(events, pool, chat, nullptr, nullptr);
};

TEST_F(CommunityStanding, OwnersAdminsTokenMastersAndTheControlNodeArePrivileged) {
  const struct {
    const char* id;
    bool privileged;
    bool joined;
    bool requestPending;
    int role;  // the user's role in the community, which its channels' rows carry
  } cases[] = {
      {"0xnone", false, true, false, 0},   {"0xowner", true, true, false, 1}, {"0xusers", false, true, false, 2},
      {"0xmod", false, true, false, 3},    {"0xadmin", true, true, false, 4}, {"0xtoken", true, true, false, 5},
      {"0xnode", true, true, false, 0},    {"0xvisit", false, false, false, 0}, {"0xasked", false, false, true, 0},
  };
  for (const auto& c : cases) {
    chat_section::Module module(events, c.id, true, {chat, nullptr, nullptr, community});
    // The list's build takes the user's membership and own request to join.
    module.onChatsLoaded();
    const auto row = module.addOrUpdateChat(chat_section_test::channelDto("0xchannel", c.id, 0), true, false, true, false);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(int(row->memberRole), c.role) << c.id;
    EXPECT_EQ(module.view()->getAmIMember(), c.joined) << c.id;
    EXPECT_EQ(module.view()->getRequestToJoinState(), c.requestPending ? 2 : 0) << c.id;
    const QVariantMap standing = module.view()->getCommunityStanding();
    EXPECT_EQ(standing.value("privileged").toBool(), c.privileged) << c.id;
    EXPECT_EQ(standing.value("joined").toBool(), c.joined) << c.id;
    EXPECT_EQ(standing.value("spectated").toBool(), !c.joined) << c.id;
    EXPECT_EQ(standing.value("requestPending").toBool(), c.requestPending) << c.id;
    EXPECT_FALSE(standing.value("name").toString().isEmpty()) << c.id;
    module.destroy();
  }
  // A section whose community the service does not hold, and the personal chats.
  chat_section::Module unknown(events, "0xgone", true, {chat, nullptr, nullptr, community});
  EXPECT_TRUE(unknown.view()->getCommunityStanding().isEmpty());
  chat_section::Module personal(events, kMe, false, {chat, nullptr, nullptr, community});
  EXPECT_TRUE(personal.view()->getCommunityStanding().isEmpty());
  EXPECT_FALSE(personal.view()->getMembersModel().isValid());
  unknown.destroy();
  personal.destroy();
}

// The standing says whether the community is muted, as loaded and after each change, and
// tells its screens when that changed, so that they offer only the entry that applies.
TEST_F(CommunityStanding, TheStandingFollowsTheCommunitysMute) {
  chat_section::Module muted(events, "0xadmin", true, {chat, nullptr, nullptr, community});
  chat_section::Module plain(events, "0xnone", true, {chat, nullptr, nullptr, community});
  muted.load(true);
  plain.load(true);
  EXPECT_TRUE(muted.view()->getCommunityStanding().value("muted").toBool());
  EXPECT_FALSE(plain.view()->getCommunityStanding().value("muted").toBool());
  fake_backend::script("zephelext_setCommunityMuted", "null");
  QSignalSpy mutedTold(muted.view(), &chat_section::View::communityStandingChanged);
  QSignalSpy plainTold(plain.view(), &chat_section::View::communityStandingChanged);

  const struct {
    chat_section::Module* section;
    qlonglong mutedType;
    bool muted;
  } steps[] = {{&muted, 7, false}, {&plain, 5, true}, {&muted, 5, true}, {&plain, 7, false}};
  int mutedCount = 0, plainCount = 0;
  for (const auto& step : steps) {
    step.section->view()->setCommunityMuted(step.mutedType);
    ++(step.section == &muted ? mutedCount : plainCount);
    EXPECT_EQ(step.section->view()->getCommunityStanding().value("muted").toBool(), step.muted) << step.mutedType;
    EXPECT_EQ(mutedTold.count(), mutedCount) << "only the section of that community is told";
    EXPECT_EQ(plainTold.count(), plainCount);
  }
  EXPECT_EQ(params("zephelext_setCommunityMuted").dump(), R"([{"communityId":"0xnone","mutedType":7}])");
  muted.destroy();
  plain.destroy();
}

TEST_F(CommunityStanding, TheMemberListHoldsTheCommunitysMembersWithTheirRoles) {
  chat_section::Module module(events, "0xnone", true, {chat, contacts, nullptr, community});
  auto* members = qobject_cast<QAbstractItemModel*>(module.view()->getMembersModel().value<QObject*>());
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(module.view()->getMembersModel(), module.view()->getMembersModel()) << "one list, made once";
  const int pubKey = members->roleNames().key("pubKey");
  const int memberRole = members->roleNames().key("memberRole");
  QMap<QString, int> roles;
  for (int row = 0; row < members->rowCount(); ++row)
    roles[members->data(members->index(row, 0), pubKey).toString()] =
        members->data(members->index(row, 0), memberRole).toInt();
  EXPECT_EQ(roles, (QMap<QString, int>{{QString::fromStdString(kKeyA), 1}, {QString::fromStdString(kKeyB), 0}}));
  module.destroy();
  // Without a contacts service to name them, no list.
  chat_section::Module unnamed(events, "0xnone", true, {chat, nullptr, nullptr, community});
  EXPECT_FALSE(unnamed.view()->getMembersModel().isValid());
  unnamed.destroy();
}

// The list follows the community's later member changes, which reach the service as the
// backend's "messages.new" signal after each action (a member action's own answer is only
// read, never stored): a member removed leaves it, one added joins it; another
// community's change does not touch it.
TEST_F(CommunityStanding, TheMemberListFollowsTheCommunitysMemberChanges) {
  chat_section::Module module(events, "0xnone", true, {chat, contacts, nullptr, community});
  module.load(true);
  auto* members = qobject_cast<QAbstractItemModel*>(module.view()->getMembersModel().value<QObject*>());
  ASSERT_NE(members, nullptr);
  const int pubKey = members->roleNames().key("pubKey");
  const auto keys = [&] {
    QStringList listed;
    for (int row = 0; row < members->rowCount(); ++row)
      listed << members->data(members->index(row, 0), pubKey).toString();
    listed.sort();
    return listed;
  };
  // The community as the backend tells it after an action.
  const auto told = [&](const std::string& community) {
    const auto signal = signal_records::decodeMessageSignal(
        SignalType::MessagesNew, R"({"type":"messages.new","event":{"communities":[)" + community + "]}}");
    const auto* messages = dynamic_cast<const signal_records::MessageSignal*>(signal.get());
    ASSERT_NE(messages, nullptr);
    events->emitEvent(signal_records::kMessagesNewSignal, *messages);
  };
  const QString a = QString::fromStdString(kKeyA), b = QString::fromStdString(kKeyB);
  ASSERT_EQ(keys(), (QStringList{a, b}));

  told(R"({"id":"0xnone","name":"None","memberRole":0,"joined":true,"isMember":true,)"
       R"("members":{")" + kKeyA + R"(":{"roles":[1]}}})");
  EXPECT_TRUE(runEventsUntil([&] { return keys() == QStringList{a}; })) << keys().join(',').toStdString();

  // Another community's change leaves the list alone.
  told(R"({"id":"0xowner","name":"Owner","memberRole":1,"joined":true,"members":{")" + kKeyB + R"(":{}}})");
  ASSERT_TRUE(runEventsUntil([&] { return community->getCommunityById("0xowner")->members.size() == 1; }));
  EXPECT_EQ(keys(), (QStringList{a}));

  // The member comes back.
  told(R"({"id":"0xnone","name":"None","memberRole":0,"joined":true,"isMember":true,)"
       R"("members":{")" + kKeyA + R"(":{"roles":[1]},")" + kKeyB + R"(":{}}})");
  EXPECT_TRUE(runEventsUntil([&] { return keys() == QStringList({a, b}); })) << keys().join(',').toStdString();
  module.destroy();
}

TEST_F(CommunityStanding, AVisitorsRequestToJoinAsksForTheSectionsCommunity) {
  chat_section::Module module(events, "0xvisit", true, {chat, nullptr, nullptr, community});
  module.view()->requestToJoinCommunity();
  ASSERT_TRUE(runEventsUntil([] { return !fake_backend::requests("zephelext_requestToJoinCommunity").empty(); }));
  EXPECT_EQ(params("zephelext_requestToJoinCommunity")[0]["communityId"], "0xvisit");
  module.destroy();
}

}  // namespace
