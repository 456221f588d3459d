// The portal's lists over the community service and the fake backend: the module
// reports its load once, lists every community the service holds on the first data
// load only, follows mutes, updates and history-archive downloads, and reads the
// curated directory when the portal is shown until an answer came, marking the rows
// of communities that banned the user.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "qml_bridge/curated_community_model.h"
#include "qml_bridge/section_model.h"
#include "qml_bridge/token_permission_chat_list_model.h"
#include "qml_bridge/token_permissions_model.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "tests/modules/communities/communities_fixture.h"
#include "tests/services/community/community_signal_fixture.h"

namespace {

class PortalLists : public CommunitySignalTest {
 protected:
  void SetUp() override {
    CommunitySignalTest::SetUp();
    module = std::make_unique<communities::Module>(events, sections,
                                                   communities::Module::Services{service, chatService, pool});
    rowsTester = std::make_unique<QAbstractItemModelTester>(&view().sectionModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    curatedTester = std::make_unique<QAbstractItemModelTester>(&view().curatedModel(),
                                                               QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    rowsTester.reset();
    curatedTester.reset();
    module.reset();
    CommunitySignalTest::TearDown();
  }
  communities::View& view() { return module->view(); }
  // The rows by id: the service's table yields its communities in no set order.
  QStringList rows() {
    QStringList out;
    for (const auto& item : view().sectionModel().items())
      out << item.id + (item.joined ? " joined" : "") + (item.spectated ? " spectated" : "") +
                 (item.muted ? " muted" : "") + (item.amIBanned ? " banned" : "") +
                 (item.pinMessageAllMembersEnabled ? " pinning" : "");
    out.sort();
    return out;
  }
  std::size_t curatedAsks() const { return fake_backend::requests("zephelext_curatedCommunities").size(); }

  communities_test::SectionsLog sections;
  std::unique_ptr<communities::Module> module;
  std::unique_ptr<QAbstractItemModelTester> rowsTester;
  std::unique_ptr<QAbstractItemModelTester> curatedTester;
};

TEST_F(PortalLists, TheLoadIsReportedOnceAndTheFirstDataLoadListsEveryCommunity) {
  EXPECT_FALSE(module->isLoaded());
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(sections.portalLoads, 1);
  // One community arrives before the service's data load, which lists it again: it
  // keeps its one row.
  records::communities::CommunityArgs early;
  early.community = records::communities::toCommunityDto(
      nlohmann::ordered_json::parse(R"({"id":"0xj","name":"Joined","joined":true,"isMember":true})"));
  events->emitEvent(records::communities::kCommunityAdded, early);
  // A joined community, one looked into and one the user is not in: each has its row.
  // A row says nothing of a ban or of pinning rights: those belong to the section.
  initService(R"([{"id":"0xj","name":"Joined","joined":true,"isMember":true,
                   "adminSettings":{"pinMessageAllMembersEnabled":true}},
                  {"id":"0xs","name":"Looked at","spectated":true},
                  {"id":"0xn","name":"Not in it","pendingAndBannedMembers":{")" + kSelfKey + R"(":0}}])");
  EXPECT_EQ(rows(), QStringList({"0xj joined", "0xn", "0xs spectated"}));
  // A later data load is not handled.
  QSignalSpy tags(&view(), &communities::View::communityTagsChanged);
  events->emitEvent(records::communities::kCommunityDataLoaded, Args());
  EXPECT_EQ(tags.count(), 0);
  EXPECT_EQ(rows().size(), 3);
}

TEST_F(PortalLists, MutesUpdatesAndHistoryArchiveDownloadsFollowTheEvents) {
  module->load();
  initService(R"([{"id":"0xj","name":"Joined","joined":true,"isMember":true},{"id":"0xn","name":"Not in it"}])");
  QSignalSpy changed(&view(), &communities::View::communityChanged);
  QSignalSpy rowChanges(&view().sectionModel(), &QAbstractItemModel::dataChanged);
  const struct {
    const char* id;
    bool muted;
    QStringList rows;
    int rowChanges;
  } mutes[] = {
      {"0xj", true, {"0xj joined muted", "0xn"}, 1},
      {"0xj", true, {"0xj joined muted", "0xn"}, 0},
      {"0xnone", true, {"0xj joined muted", "0xn"}, 0},
      {"0xn", true, {"0xj joined muted", "0xn muted"}, 1},
  };
  for (const auto& m : mutes) {
    SCOPED_TRACE(std::string(m.id) + (m.muted ? " muted" : ""));
    rowChanges.clear();
    records::communities::CommunityMutedArgs args;
    args.communityId = m.id;
    args.muted = m.muted;
    events->emitEvent(records::communities::kCommunityMuted, args);
    EXPECT_EQ(rows(), m.rows);
    EXPECT_EQ(rowChanges.count(), m.rowChanges);
  }

  // An update of a community with a row and of one without: both are announced.
  records::communities::CommunitiesArgs updated;
  updated.communities = {records::communities::toCommunityDto(nlohmann::ordered_json::parse(R"({"id":"0xn","name":"Renamed"})")),
                         records::communities::toCommunityDto(nlohmann::ordered_json::parse(R"({"id":"0xx","name":"Elsewhere"})"))};
  events->emitEvent(records::communities::kCommunityUpdated, updated);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(0).at(0).toString(), "0xn");
  EXPECT_EQ(changed.at(1).at(0).toString(), "0xx");
  EXPECT_EQ(view().sectionModel().getSectionItemById("0xn").name, "Renamed");
  EXPECT_FALSE(view().sectionModel().hasItem("0xx")) << "an update adds no row";

  // An edit or a leave on its own changes no row (the update that comes with each does);
  // a community spectated that no addition announced gets its row.
  changed.clear();
  records::communities::CommunityArgs edited;
  edited.community = records::communities::toCommunityDto(nlohmann::ordered_json::parse(R"({"id":"0xe","name":"Edited"})"));
  events->emitEvent(records::communities::kCommunityEdited, edited);
  records::communities::CommunityIdArgs left;
  left.communityId = "0xj";
  events->emitEvent(records::communities::kCommunityLeft, left);
  EXPECT_FALSE(view().sectionModel().hasItem("0xe"));
  EXPECT_EQ(changed.count(), 0);
  records::communities::CommunityArgs spectated;
  spectated.community =
      records::communities::toCommunityDto(nlohmann::ordered_json::parse(R"({"id":"0xs","name":"Looked at","spectated":true})"));
  events->emitEvent(records::communities::kCommunitySpectated, spectated);
  EXPECT_EQ(rows(), QStringList({"0xj joined muted", "0xn", "0xs spectated"}));

  // One flag for the whole portal: the first download that ends clears it.
  QSignalSpy downloading(&view(), &communities::View::downloadingCommunityHistoryArchivesChanged);
  records::communities::CommunityIdArgs archive;
  for (const char* id : {"0xj", "0xn"}) {
    archive.communityId = id;
    events->emitEvent(records::communities::kCommunityHistoryArchivesDownloadStarted, archive);
  }
  EXPECT_TRUE(view().getDownloadingCommunityHistoryArchives());
  archive.communityId = "0xj";
  events->emitEvent(records::communities::kCommunityHistoryArchivesDownloadFinished, archive);
  EXPECT_FALSE(view().getDownloadingCommunityHistoryArchives());
  EXPECT_EQ(downloading.count(), 2);
}

TEST_F(PortalLists, TheDirectoryIsReadWhenThePortalIsShownUntilAnAnswerCameAndMarksBans) {
  initService();
  module->load();
  EXPECT_EQ(curatedAsks(), 0u) << "nothing is read before the portal is shown";
  // The user's key in each community's list of pending and banned members, by state.
  const auto community = [](const char* id, const std::string& members, const std::string& more = "") {
    return std::string(R"(")") + id + R"(":{"id":")" + id + R"(","name":"N","description":"D","pendingAndBannedMembers":)" +
           members + more + "}";
  };
  // The featured one gates its news channel with a token.
  const std::string gated =
      R"(,"chats":{"news":{"id":"news","name":"news"}},"tokenPermissions":{"p1":{"id":"p1","type":2,)"
      R"("chat_ids":["0xb1news"],"token_criteria":[{"contract_addresses":{"1":"0x)" + std::string(40, 'a') +
      R"("},"type":1,"symbol":"TK","name":"Token","amount":"1","decimals":18}]}})";
  const std::string self = kSelfKey;
  fake_backend::script("zephelext_curatedCommunities",
                       "{\"communities\":{" + community("0xb0", "{\"" + self + "\":0}") + "," +
                           community("0xb1", "{\"" + self + "\":1}", gated) + "," + community("0xb2", "{\"" + self + "\":2}") +
                           "," + community("0xb3", "{\"" + self + "\":3}") + "," +
                           community("0xb4", "{\"" + self + "\":4}") + "," + community("0xno", "{\"0xother\":4}") +
                           R"(},"unknownCommunities":[],"contractFeaturedCommunities":["0xb1"]})");
  QSignalSpy loading(&view(), &communities::View::curatedCommunitiesLoadingChanged);
  module->onActivated();
  EXPECT_TRUE(view().getCuratedCommunitiesLoading());
  ASSERT_TRUE(runEventsUntil([&] { return !view().getCuratedCommunitiesLoading(); }));
  EXPECT_EQ(loading.count(), 2);
  QStringList banned;
  for (const auto& item : view().curatedModel().items())
    banned << item.id + (item.amIBanned ? " banned" : "") + (item.featured ? " featured" : "");
  EXPECT_EQ(banned, QStringList({"0xb0 banned", "0xb1 featured", "0xb2", "0xb3", "0xb4 banned", "0xno"}));
  // A row's permissions are its community's, with the channels they name.
  QStringList permissions;
  for (const auto& item : view().curatedModel().items())
    for (const auto& permission : item.permissionsModel->items())
      for (const auto& channel : permission.channelsListModel->getItems())
        permissions << item.id + " " + permission.id + " " + channel.channelName;
  EXPECT_EQ(permissions, QStringList({"0xb1 p1 news"}));
  // Answered: showing the portal again reads nothing.
  module->onActivated();
  EXPECT_FALSE(view().getCuratedCommunitiesLoading());
  EXPECT_EQ(curatedAsks(), 1u);
}

TEST_F(PortalLists, AFailedReadOfTheDirectoryIsNotAskedAgain) {
  initService();
  module->load();
  fake_backend::scriptError("zephelext_curatedCommunities", -32000, "offline");
  module->onActivated();
  ASSERT_TRUE(runEventsUntil([&] { return !view().getCuratedCommunitiesLoading(); }));
  module->onActivated();
  EXPECT_FALSE(view().getCuratedCommunitiesLoading());
  EXPECT_EQ(curatedAsks(), 1u);
  EXPECT_EQ(view().curatedModel().rowCount(), 0);
}

}  // namespace
