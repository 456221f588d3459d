// The fetch of a community the client does not hold: its request ids, its ends
// (arrival, failure, timeout, cancel, a newer fetch), the section put back, and what a
// late answer still says.
#include <gtest/gtest.h>

#include <algorithm>

#include "records/communities/community_event_args.h"
#include "tests/modules/communities/communities_fixture.h"
#include "records/communities/community_events.h"

namespace {

using communities_test::CommunitiesModuleTest;

// Runs the module's pending fetch through the ways it can end and compares two ordered traces with
// expected lines. View signals become text in `fetch`, while the calls made on `sections` are read
// back with `take()`. Each fetch gets the next request id, starting at 1, and its end carries the
// same id, so a test can tell which fetch a line is about. Answers reach the trace only while the
// event loop runs or when a test emits the event itself.
class PendingCommunityFetch : public CommunitiesModuleTest {
 protected:
  void SetUp() override {
    CommunitiesModuleTest::SetUp();
    module->load();
    // The section active when a fetch starts is the one a restore goes back to, so it must be set
    // before any fetch.
    sections.active = "wallet";
    connectLog();
  }
  void connectLog() {
    auto& v = view();
    QObject::connect(&v, &communities::View::communityFetchStarted,
                     [this](const QString& id, const QString& channel, qlonglong request, qlonglong timeout) {
                       // The two-argument `arg` fills %1 and %2 together, then each later call
                       // fills the lowest marker left. An empty channel leaves two spaces in a
                       // row, as in "started 0xb  2 60".
                       fetch << QStringLiteral("started %1 %2 %3 %4").arg(id, channel).arg(request).arg(timeout);
                     });
    QObject::connect(&v, &communities::View::communityFetchCompleted, [this](const QString& id, qlonglong request) {
      fetch << QStringLiteral("completed %1 %2").arg(id).arg(request);
    });
    QObject::connect(&v, &communities::View::communityFetchFailed, [this](const QString& id, qlonglong request) {
      fetch << QStringLiteral("failed %1 %2").arg(id).arg(request);
    });
    QObject::connect(&v, &communities::View::communityFetchCancelled, [this](const QString& id, qlonglong request) {
      fetch << QStringLiteral("cancelled %1 %2").arg(id).arg(request);
    });
    QObject::connect(&v, &communities::View::communityInfoRequestCompleted,
                     [this](const QString& id, const QString& error) {
                       fetch << QStringLiteral("info %1 [%2]").arg(id, error);
                     });
  }
  // Waits for the n-th "info" line.
  bool answered(int n) {
    // Counts from the last `fetch.clear()`, so a test that reuses this must clear first or an
    // older "info" line ends the wait at once.
    return runEventsUntil([&] { return fetch.filter("info ").size() >= n; });
  }
  QStringList fetch;
};

TEST_F(PendingCommunityFetch, ANewerFetchCancelsTheOneBeforeAndATimeoutPutsTheSectionBack) {
  fake_backend::script("zephelext_fetchCommunity", "null");
  module->startPendingCommunityFetch("0xa", "chan");
  // Moves away from "wallet" so that the restore has to switch back and shows up as "active
  // wallet".
  sections.active = "0xsomewhere";
  module->startPendingCommunityFetch("0xb", "");
  EXPECT_EQ(fetch, QStringList({"started 0xa chan 1 60", "cancelled 0xa 1", "started 0xb  2 60"}));
  // The old fetch is wound up before the new one starts: spectating is cleared, "wallet" is made
  // active, and only then is 0xb spectated.
  EXPECT_EQ(sections.take(),
            QStringList({"spectate 0xa chan", "spectate  ", "active wallet", "spectate 0xb "}));
  // Had the new fetch noted its section before the restore, this would be "0xsomewhere".
  EXPECT_EQ(module->pendingCommunityFetch().previousSectionId, "wallet") << "the section after the restore";
  fetch.clear();
  module->timeoutPendingCommunityFetch();
  EXPECT_EQ(fetch, QStringList({"failed 0xb 2"}));
  EXPECT_EQ(sections.take(), QStringList({"spectate  "})) << "wallet is active already";
  module->timeoutPendingCommunityFetch();
  module->cancelPendingCommunityFetch();
  EXPECT_EQ(fetch, QStringList({"failed 0xb 2"})) << "nothing pending: nothing said";
  // The answers of both requests come later and end nothing.
  // The two requests run on two workers: their answers come in either order.
  ASSERT_TRUE(answered(2));
  // Skips the "failed 0xb 2" line checked above.
  QStringList late = fetch.mid(1);
  late.sort();
  EXPECT_EQ(late, QStringList({"info 0xa [Couldn't find community info]", "info 0xb [Couldn't find community info]"}));
  auto params = paramsOf("zephelext_fetchCommunity");
  ASSERT_EQ(params.size(), 2u);
  // Sorting puts the request for 0xa first, whichever worker sent its own first.
  std::sort(params.begin(), params.end());
  EXPECT_EQ(params[0], R"([{"communityKey":"0xa","tryDatabase":true,"waitForResponse":true}])");
}

TEST_F(PendingCommunityFetch, ArrivalCompletesAndFailureRestoresTheSectionWithAWarning) {
  fake_backend::scriptOnce("zephelext_fetchCommunity", R"({"id":"0xa","name":"Nova Club"})");
  module->startPendingCommunityFetch("0xa", "");
  sections.active = "0xa";
  ASSERT_TRUE(answered(1));
  EXPECT_EQ(fetch, QStringList({"started 0xa  1 60", "completed 0xa 1", "info 0xa []"}));
  EXPECT_EQ(sections.take(), QStringList({"spectate 0xa "})) << "a completed fetch leaves the section as it is";

  fetch.clear();
  sections.active = "wallet";
  fake_backend::script("zephelext_fetchCommunity", "null");
  module->startPendingCommunityFetch("0xu", "");
  // Stands for the user being moved off "wallet" during the fetch, so the failure has a section to
  // restore.
  sections.active = "loadingSection";
  ASSERT_TRUE(answered(1));
  // The id goes on to 2 after a completed fetch, and the fetch's end is announced before the
  // general "info" line.
  EXPECT_EQ(fetch, QStringList({"started 0xu  2 60", "failed 0xu 2", "info 0xu [Couldn't find community info]"}));
  EXPECT_EQ(sections.take(), QStringList({"spectate 0xu ", "spectate  ", "active wallet"}));
  EXPECT_TRUE(logged("Community info request failed"));
}

TEST_F(PendingCommunityFetch, RetryNeedsAnIdAndAnotherCommunitysAnswerLeavesTheFetchPending) {
  view().retryCommunityFetch("", "chan");
  EXPECT_TRUE(fetch.isEmpty());
  EXPECT_FALSE(module->pendingCommunityFetch().active);
  // The fetch's own answer waits in the event loop, which this test does not run: the
  // events below stand in for answers.
  fake_backend::script("zephelext_fetchCommunity", "null");
  // This fetch gets id 1, which shows that the refused retry used none up.
  view().retryCommunityFetch("0xa", "");
  records::communities::CommunityArgs other;
  other.community.id = "0xother";
  // An import is matched by `community.id`, a failed load by `communityId`; neither names 0xa, so
  // both give only an "info" line.
  events->emitEvent(records::communities::kCommunityDataImported, other);
  records::communities::CommunityArgs failed;
  failed.communityId = "0xelse";
  failed.error = "gone";
  events->emitEvent(records::communities::kCommunityLoadDataFailed, failed);
  EXPECT_EQ(fetch, QStringList({"started 0xa  1 60", "info 0xother []", "info 0xelse [gone]"}));
  EXPECT_TRUE(module->pendingCommunityFetch().active);
  records::communities::CommunityArgs arrived;
  arrived.community.id = "0xa";
  events->emitEvent(records::communities::kCommunityDataImported, arrived);
  // Skips the three lines already compared; the matching id ends the fetch under its own request
  // id.
  EXPECT_EQ(fetch.mid(3), QStringList({"completed 0xa 1", "info 0xa []"}));
}

}  // namespace
