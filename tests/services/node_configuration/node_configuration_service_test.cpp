// The node configuration service on the fake backend: the configuration read once
// with its four local paths, the debug check, and each setter's exact request, its
// change of the copy, its event, and what a refusal leaves.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/advanced/node_log_level_args.h"
#include "records/advanced/node_log_max_backups_args.h"
#include "services/node_configuration/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/temp_data_folder.h"

namespace {

using node_configuration::ArchiveProtocolMode;

// A request text with its id, a process-wide counter, set to 0.
std::string withoutId(const std::string& request) {
  // Turns "id":17 into "id":0. The pattern needs digits right after the colon, so an id that is a
  // text stays as it is.
  return std::regex_replace(request, std::regex(R"("id":\d+)"), R"("id":0)");
}

// The params are spliced in unquoted, so they must already be JSON text such as [] or
// [{"enabled":true}]. The result is compared as text, which makes key order and the absence of
// spaces part of the check.
std::string request(const std::string& method, const std::string& params) {
  return R"({"jsonrpc":"2.0","id":0,"method":")" + method + R"(","params":)" + params + "}";
}

// Holds the service by value on an emitter of its own, so each test begins with the default
// configuration. The two vectors record the announced values, which lets a test check that a
// refused setter announced nothing.
class NodeConfigurationServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without its data folder.
    ASSERT_TRUE(m_folder.start());
    events->on(records::advanced::kNodeLogLevelUpdatedEvent,
               [this](const records::advanced::NodeLogLevelArgs& a) { levels.push_back(a.logLevel); });
    events->on(records::advanced::kNodeLogMaxBackupsUpdatedEvent,
               [this](const records::advanced::NodeLogMaxBackupsArgs& a) { backups.push_back(a.maxLogBackups); });
  }
  void TearDown() override {
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // The reply must be scripted before init(), which reads it at once. It may be called again in
  // one test: the debug test loads a new configuration into the same service for each case.
  void initWith(const std::string& config) {
    fake_backend::scriptExport("GetNodeConfig", config);
    service.init();
  }
  // Returns the requests for one method in the order they were sent, with their ids zeroed so they
  // can be compared with request().
  std::vector<std::string> sent(const std::string& method) {
    std::vector<std::string> out;
    for (const auto& r : fake_backend::requests(method)) out.push_back(withoutId(r));
    return out;
  }

  TempDataFolder m_folder;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  // Takes events in its initializer, so it must stay declared below it.
  node_configuration::Service service{events};
  std::vector<vlog::Level> levels;
  std::vector<std::int64_t> backups;
};

TEST_F(NodeConfigurationServiceTest, InitKeepsTheReplyAndPointsTheFourPathsAtTheClientsFolders) {
  // The reply names other places for DataDir and LogFile to show that they are overwritten, and
  // leaves out KeyStoreDir and BackupDisabledDataDir to show that they are filled in anyway. The
  // key Unknown must not make the reading fail.
  initWith(R"({"LogLevel":"INFO","LogMaxBackups":7,"DataDir":"/srv/node","LogFile":"/srv/node/geth.log",
               "ZephelV2Config":{"LightClient":true},"ShhextConfig":{"InstallationID":"i-1"},"Unknown":[1]})");
  const auto& c = service.configuration();
  EXPECT_EQ(c.LogLevel, "INFO");
  EXPECT_EQ(service.logMaxBackups(), 7);
  EXPECT_TRUE(service.isLightClient());
  EXPECT_EQ(c.ShhextConfig.InstallationID, "i-1");
  EXPECT_EQ(c.DataDir, "./ethereum");
  EXPECT_EQ(c.KeyStoreDir, "./keystore");
  EXPECT_EQ(c.LogFile, "./geth.log");
  EXPECT_EQ(c.ShhextConfig.BackupDisabledDataDir, "./");
  EXPECT_EQ(fake_backend::calls("GetNodeConfig").size(), 1u);
  EXPECT_EQ(fake_backend::outstandingTexts(), 0u);
  EXPECT_TRUE(consoleLinesWith("error: ").empty());
}

TEST_F(NodeConfigurationServiceTest, AReplyWithNoneOfTheKeysGivesZerosBesideThePaths) {
  initWith(R"({"error":"no node running"})");
  // The whole record is compared, so a field given some other value by the reading fails here even
  // if no line names it. The "error" key is not treated as a failure: the paths are still set and
  // no error is logged.
  records::node_config::NodeConfig expected;
  expected.DataDir = "./ethereum";
  expected.KeyStoreDir = "./keystore";
  expected.LogFile = "./geth.log";
  expected.ShhextConfig.BackupDisabledDataDir = "./";
  EXPECT_EQ(service.configuration(), expected);
  EXPECT_TRUE(consoleLinesWith("error: ").empty());
}

TEST_F(NodeConfigurationServiceTest, AReplyThatIsNotJsonIsLoggedWithoutItsSecretsAndChangesNothing) {
  // The replies are a default one, an empty text, an object cut off before its end, text after a
  // value, a stray letter after a closing quote and a value without quotes. The secrets stand
  // close to the break because a JSON parser's message may quote the text it last read, and
  // logging that message as it is would leak them.
  for (const fake_backend::Reply& reply :
       {fake_backend::Reply{}, fake_backend::Reply{""},
        fake_backend::Reply{R"({"NodeKey":"0xnodekeysecret","ZephelConfig":{"MailServerPassword":"mailpw-secret")"},
        fake_backend::Reply{R"({"ShhextConfig":{"AnonMetricsServerPostgresURI":"postgres://u:pw@db"} trailing)"},
        fake_backend::Reply{R"({"NodeKey":"0xnodekeysecret"x})"},
        fake_backend::Reply{R"({"NodeKey":0xnodekeysecret})"}}) {
    clearConsole();
    fake_backend::scriptExport("GetNodeConfig", reply);
    service.init();
    // The same service goes through all the rounds, so equality with a default record shows that
    // no broken reply left even part of its content. The four paths stay unset too, unlike after a
    // reply that can be read.
    EXPECT_EQ(service.configuration(), records::node_config::NodeConfig{});
    EXPECT_EQ(consoleLinesWith("error: ").size(), 1u) << console();
    for (const char* secret : {"nodekeysecret", "mailpw", "postgres"})
      EXPECT_EQ(console().find(secret), std::string::npos) << console();
  }
  EXPECT_FALSE(service.isDebugEnabled());
  EXPECT_EQ(fake_backend::outstandingTexts(), 0u);
}

TEST_F(NodeConfigurationServiceTest, DebugIsOnForDebugAndTraceOnlyAndARunLevelWins) {
  // Level names are matched by case, so "debug" does not turn debug on. A level given on the
  // command line decides in both directions: INFO with TRACE given is on, DEBUG with INFO given is
  // off.
  struct Case {
    const char* stored;
    std::vector<std::string> arguments;
    bool debug;
  } cases[] = {{"DEBUG", {}, true},
               {"TRACE", {}, true},
               {"debug", {}, false},
               {"INFO", {}, false},
               {"INFO", {"--log-level=TRACE"}, true},
               {"DEBUG", {"--log-level=INFO"}, false}};
  for (const auto& c : cases) {
    // Each case starts a folder with its own arguments, because the one in the fixture was started
    // without any.
    TempDataFolder folder;
    ASSERT_TRUE(folder.start(c.arguments));
    initWith(std::string(R"({"LogLevel":")") + c.stored + "\"}");
    EXPECT_EQ(service.isDebugEnabled(), c.debug) << c.stored << " " << c.arguments.size();
  }
}

TEST_F(NodeConfigurationServiceTest, TheJsonRpcSettersSendTheirExactRequestsAndChangeTheCopy) {
  initWith(R"({"LogLevel":"INFO","ZephelV2Config":{"LightClient":false},"OrvaneStorageConfig":{"Enabled":true}})");
  // A null result counts as success for all five methods; the setters need no content in the
  // answer.
  for (const char* method : {"zephelext_setLightClient", "zephelext_setLogLevel",
                             "zephelext_enableCommunityHistoryArchiveProtocol",
                             "zephelext_enableOrvaneStorageCommunityHistoryArchiveProtocol",
                             "zephelext_disableCommunityHistoryArchiveProtocol"})
    fake_backend::script(method, "null");

  EXPECT_TRUE(service.setLightClient(true));
  EXPECT_TRUE(service.isLightClient());
  EXPECT_EQ(sent("zephelext_setLightClient"),
            std::vector<std::string>{request("zephelext_setLightClient", R"([{"enabled":true}])")});

  // The level goes out and is kept as upper-case text, while the event carries the enum value.
  // isDebugEnabled() follows the copy here, as no level was given for the run.
  EXPECT_TRUE(service.setLogLevel(vlog::Level::Debug));
  EXPECT_EQ(service.configuration().LogLevel, "DEBUG");
  EXPECT_TRUE(service.isDebugEnabled());
  EXPECT_TRUE(service.setLogLevel(vlog::Level::Info));
  EXPECT_EQ(sent("zephelext_setLogLevel"),
            (std::vector<std::string>{request("zephelext_setLogLevel", R"([{"logLevel":"DEBUG"}])"),
                                      request("zephelext_setLogLevel", R"([{"logLevel":"INFO"}])")}));
  EXPECT_EQ(levels, (std::vector<vlog::Level>{vlog::Level::Debug, vlog::Level::Info}));

  EXPECT_EQ(service.archiveProtocolMode(), ArchiveProtocolMode::OrvaneStorage);
  // Turning one protocol on also turns the other off in the copy. Starting from storage, this call
  // sets the torrent flag and clears the storage flag, the next one reverses that, and disabling
  // leaves the mode at None.
  EXPECT_TRUE(service.enableTorrentCommunityHistoryArchiveSupport());
  EXPECT_TRUE(service.configuration().TorrentConfig.Enabled);
  EXPECT_FALSE(service.configuration().OrvaneStorageConfig.Enabled);
  EXPECT_EQ(service.archiveProtocolMode(), ArchiveProtocolMode::Torrent);
  EXPECT_TRUE(service.enableOrvaneStorageCommunityHistoryArchiveSupport());
  EXPECT_EQ(service.archiveProtocolMode(), ArchiveProtocolMode::OrvaneStorage);
  EXPECT_FALSE(service.configuration().TorrentConfig.Enabled);
  EXPECT_TRUE(service.disableCommunityHistoryArchiveSupport());
  EXPECT_EQ(service.archiveProtocolMode(), ArchiveProtocolMode::None);
  EXPECT_EQ(sent("zephelext_enableCommunityHistoryArchiveProtocol"),
            std::vector<std::string>{request("zephelext_enableCommunityHistoryArchiveProtocol", "[]")});
  // Storage sends one empty object as its parameter, whereas the torrent and disable requests send
  // an empty list.
  EXPECT_EQ(sent("zephelext_enableOrvaneStorageCommunityHistoryArchiveProtocol"),
            std::vector<std::string>{request("zephelext_enableOrvaneStorageCommunityHistoryArchiveProtocol", "[{}]")});
  EXPECT_EQ(sent("zephelext_disableCommunityHistoryArchiveProtocol"),
            std::vector<std::string>{request("zephelext_disableCommunityHistoryArchiveProtocol", "[]")});
  EXPECT_TRUE(backups.empty());
}

TEST_F(NodeConfigurationServiceTest, BothArchiveFlagsReadAsStorage) {
  // The setters tested above leave one flag on at most, but a configuration that is read can have
  // both. Storage then wins, so the order in which the flags are tested matters.
  initWith(R"({"TorrentConfig":{"Enabled":true},"OrvaneStorageConfig":{"Enabled":true}})");
  EXPECT_EQ(service.archiveProtocolMode(), ArchiveProtocolMode::OrvaneStorage);
}

TEST_F(NodeConfigurationServiceTest, ARefusedSetterKeepsTheCopyEmitsNothingAndLogsItsMessage) {
  initWith(R"({"LogLevel":"INFO","TorrentConfig":{"Enabled":true}})");
  // The starting configuration differs from what each call would set: light client off, level
  // INFO, torrent on. A copy changed despite the refusal would therefore show in the comparison
  // below.
  struct Case {
    const char* method;
    std::function<bool()> run;
    const char* message;
  } cases[] = {
      {"zephelext_setLightClient", [&] { return service.setLightClient(true); }, "failed to set light client"},
      {"zephelext_setLogLevel", [&] { return service.setLogLevel(vlog::Level::Debug); }, "failed to set log level"},
      {"zephelext_enableOrvaneStorageCommunityHistoryArchiveProtocol",
       [&] { return service.enableOrvaneStorageCommunityHistoryArchiveSupport(); },
       "error enabling Orvane Storage community history archive support:"},
      {"zephelext_disableCommunityHistoryArchiveProtocol",
       [&] { return service.disableCommunityHistoryArchiveSupport(); },
       "error disabling community history archive support: "},
  };
  // A copy, since plain auto drops a reference. With auto& the comparison could end up setting the
  // configuration against itself and would pass whatever changed.
  const auto before = service.configuration();
  for (const auto& c : cases) {
    fake_backend::scriptError(c.method, -32000, "node busy");
    clearConsole();
    EXPECT_FALSE(c.run()) << c.method;
    EXPECT_EQ(service.configuration(), before) << c.method;
    const auto lines = consoleLinesWith(c.message);
    ASSERT_EQ(lines.size(), 1u) << console();
    EXPECT_NE(lines[0].find("node busy"), std::string::npos) << lines[0];
  }
  EXPECT_TRUE(levels.empty());
}

TEST_F(NodeConfigurationServiceTest, MaxLogBackupsAreClampedSentAsTheExportsTextAndAnnounced) {
  initWith(R"({"LogMaxBackups":10})");
  // The range is 1 to 50: 0 and -5 become 1, 100 becomes 50, and 7 stays. Zero is thus raised like
  // a negative number and has no meaning of its own.
  for (const auto& [given, kept] : std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {-5, 1}, {100, 50}, {7, 7}}) {
    EXPECT_TRUE(service.setMaxLogBackups(given)) << given;
    EXPECT_EQ(service.logMaxBackups(), kept) << given;
  }
  std::vector<std::string> texts;
  for (const auto& call : fake_backend::calls("SetProfileLogMaxBackups")) texts.push_back(call.args.at(0));
  // The clamped value is what is sent, kept and announced. The second 1, from -5, equals the value
  // already kept and is still sent and announced, so a repeat is not dropped.
  EXPECT_EQ(texts, (std::vector<std::string>{R"({"maxLogBackups":1})", R"({"maxLogBackups":1})",
                                            R"({"maxLogBackups":50})", R"({"maxLogBackups":7})"}));
  EXPECT_EQ(backups, (std::vector<std::int64_t>{1, 1, 50, 7}));
  EXPECT_EQ(fake_backend::outstandingTexts(), 0u);
}

TEST_F(NodeConfigurationServiceTest, MaxLogBackupsFailOnlyOnANonEmptyErrorOrAnUnreadableReply) {
  initWith(R"({"LogMaxBackups":10})");
  fake_backend::scriptExportOnce("SetProfileLogMaxBackups", R"({"error":""})");
  EXPECT_TRUE(service.setMaxLogBackups(3));
  // An error that is a number does not count as a failure, and neither does the empty text above;
  // both calls change the copy and announce.
  fake_backend::scriptExportOnce("SetProfileLogMaxBackups", R"({"error":5})");
  EXPECT_TRUE(service.setMaxLogBackups(4));
  EXPECT_EQ(backups, (std::vector<std::int64_t>{3, 4}));

  fake_backend::scriptExportOnce("SetProfileLogMaxBackups", R"({"error":"no profile"})");
  EXPECT_FALSE(service.setMaxLogBackups(9));
  // Stays at 4, the last accepted value, rather than going back to the 10 read at init.
  EXPECT_EQ(service.logMaxBackups(), 4);
  const auto lines = consoleLinesWith("failed to set max log backups");
  ASSERT_EQ(lines.size(), 1u) << console();
  EXPECT_NE(lines[0].find("no profile"), std::string::npos) << lines[0];

  // A reply that does not read: once by the backend call, once by the service.
  clearConsole();
  fake_backend::scriptExportOnce("SetProfileLogMaxBackups", std::string("not json"));
  EXPECT_FALSE(service.setMaxLogBackups(9));
  EXPECT_EQ(consoleLinesWith("error doing rpc request").size(), 1u) << console();
  EXPECT_EQ(consoleLinesWith("methodName=setProfileLogMaxBackups").size(), 1u) << console();
  EXPECT_EQ(consoleLinesWith("failed to set max log backups").size(), 1u) << console();
  EXPECT_EQ(service.logMaxBackups(), 4);
  // Still the two entries from the accepted calls: neither the refusal nor the unreadable reply
  // announced a value.
  EXPECT_EQ(backups.size(), 2u);
}

TEST_F(NodeConfigurationServiceTest, TheProxySwitchChangesTheCopyOnly) {
  initWith(R"({"BrevikProxyConfig":{"Enabled":false}})");
  // Counts calls of every kind, so any traffic from the switch would show. The return value is the
  // new state, not a success flag: from false, the first call gives true and the second false.
  const auto callsBefore = fake_backend::calls().size();
  EXPECT_TRUE(service.toggleBrevikProxy());
  EXPECT_TRUE(service.configuration().BrevikProxyConfig.Enabled);
  EXPECT_FALSE(service.toggleBrevikProxy());
  EXPECT_EQ(fake_backend::calls().size(), callsBefore);
}

}  // namespace
