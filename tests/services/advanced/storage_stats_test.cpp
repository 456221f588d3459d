// The advanced settings' storage statistics: a collection by request id, its progress
// and result, the snapshot of each result with data, what failures and cancellations
// leave, and which signals a collection takes.
#include <QFileInfo>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "records/signals/signal_events.h"
#include "tests/services/advanced/advanced_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Plays the backend's part in a collection: start scripts the request id that the call returns,
// and progressSignal and resultSignal then emit the signals that carry an id. The service compares
// that id with the one it stored, relays what matches as its own events, and the base fixture
// gathers those in progress and finished. The tests check right after each emit, without waiting,
// so they rely on signals being handled within emitEvent. A collection must be started before
// signals with its id count.
class StorageStats : public AdvancedServiceFixture {
 protected:
  void SetUp() override {
    AdvancedServiceFixture::SetUp();
    service->init();
  }
  void progressSignal(const std::string& id, std::int64_t step, std::int64_t total) {
    signal_records::StorageStatsProgressSignal signal;
    signal.requestId = id;
    signal.step = step;
    signal.total = total;
    events->emitEvent(signal_records::kStorageStatsProgressSignal, signal);
  }
  void resultSignal(const std::string& id, const std::string& error, const Json& data) {
    signal_records::StorageStatsResultSignal signal;
    signal.requestId = id;
    signal.error = error;
    signal.data = data;
    events->emitEvent(signal_records::kStorageStatsResultSignal, signal);
  }
  void start(const std::string& id) {
    // The reply is JSON text, so dump() supplies the quotes a string needs. It is scripted for one
    // call, which lets a test start several collections with different ids.
    fake_backend::scriptOnce("storagestats_collect", Json(id).dump());
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(service->collectStorageStats());
  }
  static std::string read(const std::string& path) {
    // Binary mode keeps the line ends as written, since the text is compared byte for byte with
    // the result's data.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// The ordered JSON type keeps the keys as written: tables, empty, none. The empty object and empty
// array are there to pin down how they are printed.
const Json kData = Json::parse(R"({"tables":[{"name":"messages","bytes":4096},{"name":"chats","bytes":512}],"empty":{},"none":[]})");

TEST_F(StorageStats, ACollectionRelaysItsProgressAndKeepsItsResultInASnapshot) {
  EXPECT_EQ(service->lastStorageStatsAgeSeconds(), -1);
  start("req-1");
  EXPECT_TRUE(service->isCollectingStorageStats());
  // A second start during a collection is refused without reaching the backend, so the request
  // count below stays at 1.
  EXPECT_FALSE(service->collectStorageStats());
  EXPECT_EQ(fake_backend::requests("storagestats_collect").size(), 1u);
  EXPECT_NE(fake_backend::requests("storagestats_collect")[0].find(R"("params":[])"), std::string::npos);
  progressSignal("req-1", 1, 3);
  // Signals of another request are mixed in: of the three progress signals only {1, 3} and {3, 3}
  // may come through, and the foreign result must not end the collection.
  progressSignal("req-other", 2, 3);
  progressSignal("req-1", 3, 3);
  resultSignal("req-other", "", kData);
  EXPECT_TRUE(service->isCollectingStorageStats());
  resultSignal("req-1", "", kData);
  EXPECT_EQ(progress, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 3}, {3, 3}}));
  ASSERT_EQ(finished.size(), 1u);
  const auto& result = finished[0];
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.data, kData.dump(2));
  // The 14 characters are the brace, the line break, two spaces, the quoted name (8), the colon
  // and a space, which shows both the indent of 2 and that tables stays first.
  EXPECT_EQ(result.data.substr(0, 14), "{\n  \"tables\": ");
  EXPECT_NE(result.data.find("\"empty\": {},\n  \"none\": []\n}"), std::string::npos) << result.data;
  const QFileInfo snapshot(QString::fromStdString(result.snapshotPath));
  // absolutePath() has no slash at its end while the logs folder's path has one, hence the added
  // slash.
  EXPECT_EQ(snapshot.absolutePath().toStdString() + "/", m_logs.string());
  EXPECT_TRUE(std::regex_match(snapshot.fileName().toStdString(),
                               std::regex(R"(storage-stats-\d{8}-\d{6}-\d{3}\.json)")))
      << snapshot.fileName().toStdString();
  EXPECT_EQ(read(result.snapshotPath), result.data);
  EXPECT_FALSE(service->isCollectingStorageStats());
  EXPECT_EQ(service->lastStorageStatsData(), result.data);
  EXPECT_EQ(service->lastStorageStatsSnapshotPath(), result.snapshotPath);
  EXPECT_GE(service->lastStorageStatsAgeSeconds(), 0);
  // The age is -1 before the first result and counts from the result afterwards; the upper bound
  // leaves room for a slow run.
  EXPECT_LE(service->lastStorageStatsAgeSeconds(), 5);
  // A second collection may start now.
  start("req-2");
}

TEST_F(StorageStats, FailuresCancellationsAndEmptyResultsLeaveTheKeptResult) {
  start("req-1");
  resultSignal("req-1", "", kData);
  const std::string kept = service->lastStorageStatsData();

  start("req-2");
  // A cancellation is reported as a finish with neither error nor data, even though this signal
  // carries data.
  resultSignal("req-2", "cancelled", kData);
  start("req-3");
  // With a real error the text is passed on and the data that came with it is dropped.
  resultSignal("req-3", "database locked", kData);
  start("req-4");
  // Json() is null: the collection succeeds but has nothing to keep, so no snapshot is written and
  // the first result stays the last one.
  resultSignal("req-4", "", Json());
  ASSERT_EQ(finished.size(), 4u);
  EXPECT_EQ(finished[1].error, "");
  EXPECT_EQ(finished[1].data, "");
  EXPECT_EQ(finished[2].error, "database locked");
  EXPECT_EQ(finished[2].data, "");
  EXPECT_EQ(finished[3].error, "");
  EXPECT_EQ(finished[3].snapshotPath, "");
  EXPECT_EQ(service->lastStorageStatsData(), kept);
  EXPECT_EQ(service->lastStorageStatsSnapshotPath(), finished[0].snapshotPath);
  std::size_t snapshots = 0;
  // The comparison adds 1 for a .json file and 0 for others. Four collections finished, but only
  // the first wrote a snapshot.
  for (const auto& entry : fs::directory_iterator(m_logs)) snapshots += entry.path().extension() == ".json";
  EXPECT_EQ(snapshots, 1u);
}

TEST_F(StorageStats, AStartWithoutARequestIdFinishesWithTheReason) {
  struct Case {
    std::function<void()> script;
    std::string error;
  } cases[] = {
      {[] { fake_backend::script("storagestats_collect", R"("")"); }, "veltrixd did not return a request id"},
      {[] { fake_backend::script("storagestats_collect", "7"); }, "veltrixd did not return a request id"},
      {[] { fake_backend::scriptError("storagestats_collect", -32000, "disk busy"); }, "disk busy"},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so the size of 1 below means one event per failed start.
    finished.clear();
    c.script();
    EXPECT_FALSE(service->collectStorageStats());
    // The event has already arrived when the call returns false; there is no signal to wait for.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].error, c.error);
    EXPECT_EQ(finished[0].data, "");
    EXPECT_FALSE(service->isCollectingStorageStats());
  }
  // Counted over all three cases together: a single line is logged, not one per failed start.
  EXPECT_EQ(consoleLinesWith("failed to start collecting storage stats").size(), 1u);
}

TEST_F(StorageStats, TheErrorMessageIsWhatFollowsItsMarker) {
  // The first marker wins, so a second one stays in the message. Text without a marker is only
  // trimmed. In the third case the text after the marker, "disk busy ]" and a line break, loses
  // the line break, the bracket and then the space before it.
  const std::pair<const char*, const char*> cases[] = {
      {"call failed: [message: disk busy]", "disk busy"},
      {" timeout ", "timeout"},
      {"\nveltrixd error [methodName:storagestats_collect, code:-32000, message:disk busy ]\n", "disk busy"},
      {"a message: b message: c", "b message: c"},
      {"message:]", ""},
      {"", ""},
      {"\t\r\n", ""}};
  for (const auto& [text, message] : cases) EXPECT_EQ(advanced::storageStatsErrorMessage(text), message) << text;
}

// A signal is the collection's when its request id is the one stored: while idle that
// is the empty id, so signals without one are handled; those of a collection that has
// finished, or of another request, are not.
TEST_F(StorageStats, SignalsAreTakenByTheStoredRequestId) {
  progressSignal("", 1, 2);
  EXPECT_EQ(progress, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 2}}));
  // Taken while idle, this result is kept like one that was asked for, which is why the age below
  // is no longer -1.
  resultSignal("", "", kData);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].data, kData.dump(2));
  EXPECT_GE(service->lastStorageStatsAgeSeconds(), 0);

  progress.clear();
  start("req-1");
  // The stored id is now req-1, so the empty id that matched a moment ago no longer does.
  progressSignal("", 1, 2);
  progressSignal("req-0", 1, 2);
  resultSignal("req-0", "", kData);
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_TRUE(service->isCollectingStorageStats());
  resultSignal("req-1", "", kData);
  // The first result ended the collection, so this repeat and the progress after it are ignored.
  // The count of 2 is the idle result plus the first one for req-1.
  resultSignal("req-1", "", Json::parse(R"({"later":1})"));
  progressSignal("req-1", 2, 2);
  EXPECT_EQ(finished.size(), 2u);
  EXPECT_TRUE(progress.empty());
}

TEST_F(StorageStats, ASnapshotThatCannotBeWrittenStillKeepsTheResult) {
  fs::remove_all(m_logs);
  // The last character of the folder's path is its slash. Without it the path can name a regular
  // file, and that file keeps the folder from being created again.
  std::ofstream(m_logs.string().substr(0, m_logs.string().size() - 1)) << "a file where the folder was";
  start("req-1");
  resultSignal("req-1", "", kData);
  ASSERT_EQ(finished.size(), 1u);
  // Only the snapshot path is lost: the event still carries the data, the service keeps it, and
  // the failure shows in the log alone.
  EXPECT_EQ(finished[0].snapshotPath, "");
  EXPECT_EQ(finished[0].data, kData.dump(2));
  EXPECT_EQ(service->lastStorageStatsData(), kData.dump(2));
  EXPECT_EQ(consoleLinesWith("failed to write the storage stats snapshot").size(), 1u);
}

}  // namespace
