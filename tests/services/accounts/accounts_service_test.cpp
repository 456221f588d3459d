// The accounts service through the fake backend: the initialisation, creation and
// login requests member by member, the kept profile list, deletion and its guards,
// login outcomes and recovery-phrase checks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/accounts/account_events.h"
#include "services/accounts/account_requests.h"
#include "services/accounts/service.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"

namespace {

using nlohmann::ordered_json;

// The shape of a key UID: "0x" and 64 hex digits, 66 characters in all. The deletion test bends
// this shape in several ways.
const std::string kUid = "0x" + std::string(64, 'a');
const std::string kOtherUid = "0x" + std::string(64, 'b');

// ordered_json iterates in insertion order, so comparing this list checks the order of the members
// as well as their names.
std::vector<std::string> keysOf(const ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// These 21 names and the four of kWalletConfigKeys close both the creation and the login request,
// in this order. A member added to either group changes both requests and both expected counts.
const std::vector<std::string> kSecretsKeys = {
    "poktToken", "infuraToken", "infuraSecret", "openseaApiKey", "raribleMainnetApiKey", "raribleTestnetApiKey",
    "alchemyApiKey", "lifiApiKey", "veltrixProxyStageName", "marketDataProxyUrl", "marketDataProxyUser",
    "marketDataProxyPassword", "ethRpcProxyUser", "ethRpcProxyPassword", "ethRpcProxyUrl",
    "ethRpcProxyUsePuzzleAuth", "nftProxyUrl", "nftProxyStageName", "nftProxyUser", "nftProxyPassword",
    "nftProxyUsePuzzleAuth"};
const std::vector<std::string> kWalletConfigKeys = {"tokensListsAutoRefreshInterval",
                                                    "tokensListsAutoRefreshCheckInterval",
                                                    "marketDataFullDataRefreshInterval", "marketDataPriceRefreshInterval"};

// The first list is taken by value and extended, so the callers' lists stay as they are.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b,
                                const std::vector<std::string>& c) {
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

// Gives each test a temporary data directory, a fresh emitter and a service on top of the fake
// backend. m_loginErrors collects the error of every login failure event, so a test can check both
// the texts and how many events came.
class AccountsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_temp.isValid());
    // The tests rely on these flags: TRACE must reach the requests as DEBUG, and the refresh
    // interval of 300 must show up in the creation request.
    start({"--log-level=TRACE", "--market-data-full-refresh-interval=300"});
    fake_backend::reset();
    m_events->on(records::accounts::kErrorWhileLoginEvent, [this](const Args& args) {
      m_loginErrors.push_back(argsAs<records::accounts::LoginErrorArgs>(args).error);
    });
  }
  void TearDown() override { fake_backend::reset(); }

  // Process state is global, so the old one is released before a new one is built; a test may call
  // this again to replace the flags given in SetUp. The empty environment map keeps variables of
  // the host machine from changing the result.
  void start(std::vector<std::string> extra) {
    std::vector<std::string> arguments{"-d=" + m_temp.path().toStdString()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState(arguments, config::MapEnvironment({}, "/tmp"), {"veltrix", out});
  }

  // The list is pasted in as raw JSON, so a test can also script entries that are not valid
  // profiles.
  void scriptProfiles(const std::string& accountsJson) {
    fake_backend::scriptExport("InitializeApplication", R"({"accounts":)" + accountsJson + R"(,"error":""})");
  }

  std::string dataDir() const { return m_temp.path().toStdString(); }

  QTemporaryDir m_temp;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  // Built before SetUp runs, and thus before start sets the flags. The service must therefore read
  // its configuration when it builds a request, not in its constructor. It has no thread pool; the
  // test that needs background tasks makes its own service.
  accounts::Service m_service{m_events, nullptr};
  std::vector<std::string> m_loginErrors;
};

TEST_F(AccountsServiceTest, InitialisationRequestIsExactlyTheElevenMembers) {
  // Replaces the state from SetUp. The service already exists, yet the request must carry these
  // newer values.
  start({"--log-level=TRACE", "--mixpanel-app-id=app1", "--mixpanel-token=tok1", "--api-logging=true",
         "--metrics-address=127.0.0.1:9", "--zephel-fleets-config=/f.json"});
  m_service.openedAccounts();
  const auto calls = fake_backend::calls("InitializeApplication");
  ASSERT_EQ(calls.size(), 1u);
  // Compared as text, so order and spacing count too. TRACE is sent as DEBUG, an unset sentryDSN
  // is an empty text and not left out, and giving a metrics address does not turn metricsEnabled
  // on.
  EXPECT_EQ(calls[0].args.at(0),
            R"({"dataDir":")" + dataDir() + R"(/data/","mixpanelAppId":"app1","mixpanelToken":"tok1","sentryDSN":"",)"
            R"("logEnabled":true,"logDir":")" + dataDir() + R"(/logs/","logLevel":"DEBUG","apiLoggingEnabled":true,)"
            R"("metricsEnabled":false,"metricsAddress":"127.0.0.1:9","zephelFleetsConfigFilePath":"/f.json"})");
}

TEST_F(AccountsServiceTest, KeptListIsReusedUntilClearedAndAnEmptyOneAsksAgain) {
  m_service.openedAccounts();
  m_service.openedAccounts();
  EXPECT_EQ(fake_backend::calls("InitializeApplication").size(), 2u);  // empty: not loaded

  // The second entry is a bare 5. It is not skipped: it becomes a profile with empty members,
  // which is why two come back. From here the list is not empty, so the call after it adds no
  // request and the count stays at 3; clearing the list brings it to 4.
  scriptProfiles(R"([{"name":"Ann","key-uid":")" + kUid + R"(","colorId":"3","images":{}},5])");
  const auto first = m_service.openedAccounts();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].name, "Ann");
  EXPECT_EQ(first[0].colorId, 0);  // a text is no integer
  EXPECT_TRUE(first[1].keyUid.empty());
  m_service.openedAccounts();
  EXPECT_EQ(fake_backend::calls("InitializeApplication").size(), 3u);
  m_service.clearOpenedAccounts();
  m_service.openedAccounts();
  EXPECT_EQ(fake_backend::calls("InitializeApplication").size(), 4u);
}

TEST_F(AccountsServiceTest, InitialisationErrorGivesAnEmptyList) {
  // The reply holds a profile as well as an error, and the error wins: the profile is not
  // returned.
  fake_backend::scriptExport("InitializeApplication", R"({"accounts":[{"name":"x"}],"error":"disk gone"})");
  EXPECT_TRUE(m_service.openedAccounts().empty());
}

TEST_F(AccountsServiceTest, CreationRequestHasItsFiftyOneMembersInOrder) {
  fake_backend::scriptExport("CreateAccountAndLogin", R"({"error":""})");
  // The password is hashed while the request is built, so createAccountAndLogin has no typed text
  // to send.
  const auto request = accounts::buildCreateAccountRequest("secret", "", "", {}, true);
  EXPECT_EQ(m_service.createAccountAndLogin(request), "");
  const ordered_json sent = ordered_json::parse(fake_backend::calls("CreateAccountAndLogin").at(0).args.at(0));
  const std::vector<std::string> base = {
      "rootDataDir", "kdfIterations", "deviceName", "displayName", "password", "imagePath", "imageCropRectangle",
      "customizationColor", "emoji", "zephelV2Fleet", "zephelV2LightClient", "logFilePath",
      "walletConnectProjectID", "logEnabled", "previewPrivacy", "autoRefreshTokensEnabled", "upstreamConfig",
      "quilletInstanceUID", "quilletPairingDataFile", "apiConfig", "zephelV2EnableStoreConfirmationForMessagesSent",
      "zephelV2EnableMissingMessageVerification", "thirdpartyServicesEnabled", "logLevel", "torrentConfigEnabled",
      "torrentConfigPort"};
  // 26 members of the base list, 21 secrets and 4 wallet settings make the 51 checked next. Names
  // and order are compared together, so a moved member fails as well as a missing one.
  EXPECT_EQ(keysOf(sent), concat(base, kSecretsKeys, kWalletConfigKeys));
  EXPECT_EQ(sent.size(), 51u);
  EXPECT_EQ(sent["password"], hashPassword("secret"));  // never the typed text
  EXPECT_EQ(sent["kdfIterations"], 256000);
  EXPECT_EQ(sent["customizationColor"], "primary");
  EXPECT_EQ(sent["logLevel"], "DEBUG");
  EXPECT_EQ(sent["torrentConfigEnabled"], false);
  EXPECT_EQ(sent["thirdpartyServicesEnabled"], true);
  EXPECT_EQ(sent["rootDataDir"], dataDir() + "/data/");
  // The value of the command-line flag in SetUp, sent as a number and not as text.
  EXPECT_EQ(sent["marketDataFullDataRefreshInterval"], 300);
  EXPECT_EQ(keysOf(sent["apiConfig"]), (std::vector<std::string>{"apiModules", "connectorEnabled", "httpEnabled",
                                                                  "httpHost", "httpPort", "wsEnabled", "wsHost",
                                                                  "wsPort"}));
}

TEST_F(AccountsServiceTest, CreationAndRestoreOutcomes) {
  struct Case {
    fake_backend::Reply reply;
    std::string create;
    std::string restore;
  };
  // Three kinds of reply: an empty error is success and gives an empty text, a filled one is
  // prefixed with the name of the failed call, and a reply with no error member counts as a
  // failure without that prefix.
  for (const Case& c : {Case{R"({"error":""})", "", ""},
                        Case{R"({"error":"exists"})", "createAccountAndLogin failed: exists",
                             "restoreAccountAndLogin failed: exists"},
                        Case{R"({"other":1})", "invalid response: no error field found",
                             "invalid response: no error field found"}}) {
    fake_backend::scriptExport("CreateAccountAndLogin", c.reply);
    fake_backend::scriptExport("RestoreAccountAndLogin", c.reply);
    records::accounts::RestoreAccountRequest restore;
    restore.mnemonic = "a phrase";
    EXPECT_EQ(m_service.createAccountAndLogin({}), c.create) << *c.reply;
    EXPECT_EQ(m_service.restoreAccountAndLogin(restore), c.restore) << *c.reply;
  }
  // A call that gives no reply at all is tested outside the loop, because the loop's messages
  // dereference the reply. The wording of the error is left open; it just must not be empty.
  fake_backend::scriptExport("CreateAccountAndLogin", std::nullopt);
  EXPECT_FALSE(m_service.createAccountAndLogin({}).empty());
  const ordered_json sent = ordered_json::parse(fake_backend::calls("RestoreAccountAndLogin").back().args.at(0));
  // The phrase leads the restore request, and the quillet member is absent here, where the request
  // does not set it.
  EXPECT_EQ(sent.begin().key(), "mnemonic");
  EXPECT_FALSE(sent.contains("quillet"));
}

TEST_F(AccountsServiceTest, LoginRequestHasItsThirtyEightMembersInOrder) {
  fake_backend::scriptExport("LoginAccount", R"({"error":""})");
  records::accounts::AccountDto account;
  account.keyUid = kUid;
  account.kdfIterations = 3200;
  // The password goes out exactly as passed, so the caller has to hash it first. In the creation
  // test it is the request builder that does so.
  m_service.loginAccount(account, "0xhash", "", "", "", "");
  const ordered_json sent = ordered_json::parse(fake_backend::calls("LoginAccount").at(0).args.at(0));
  const std::vector<std::string> base = {"password", "dek", "keyUid", "kdfIterations", "runtimeLogLevel",
                                         "zephelV2Nameserver", "bandwidthStatsEnabled", "quilletWhisperPrivateKey",
                                         "walletXPub", "mnemonic", "apiConfig", "walletConnectProjectID",
                                         "logFilePath"};
  // 13 members of the base list, 21 secrets and 4 wallet settings make 38. The last two groups are
  // the same as in the creation request.
  EXPECT_EQ(keysOf(sent), concat(base, kSecretsKeys, kWalletConfigKeys));
  EXPECT_EQ(sent.size(), 38u);
  EXPECT_EQ(sent["password"], "0xhash");
  EXPECT_EQ(sent["kdfIterations"], 3200);
  EXPECT_EQ(sent["runtimeLogLevel"], "DEBUG");
  EXPECT_EQ(sent["logFilePath"], dataDir() + "/logs/");
  EXPECT_TRUE(m_loginErrors.empty());
}

// A reply that does not say "error" is no acceptance: the login fails at once
// instead of waiting for a login signal that never comes.
TEST_F(AccountsServiceTest, LoginOutcomes) {
  struct Case {
    fake_backend::Reply reply;
    std::vector<std::string> errors;
  };
  const std::string noField = "invalid response: no error field found";
  // The last three replies are valid JSON without an error member: an empty object, a list and a
  // text. They must lead to the same single error event, so the reader may not assume that the
  // reply is an object.
  for (const Case& c : {Case{R"({"error":""})", {}}, Case{R"({"error":"incorrect password provided"})",
                                                         {"incorrect password provided"}},
                        Case{"{}", {noField}}, Case{"[1]", {noField}}, Case{R"("text")", {noField}}}) {
    // Emptied for each case, so that the comparison also proves that one failed login emits
    // exactly one event.
    m_loginErrors.clear();
    fake_backend::scriptExport("LoginAccount", c.reply);
    m_service.loginAccount({}, "0xhash", "", "", "", "");
    EXPECT_EQ(m_loginErrors, c.errors) << *c.reply;
  }
  m_loginErrors.clear();
  // No reply at all must also be reported, once and with some text.
  fake_backend::scriptExport("LoginAccount", std::nullopt);
  m_service.loginAccount({}, "0xhash", "", "", "", "");
  ASSERT_EQ(m_loginErrors.size(), 1u);
  EXPECT_FALSE(m_loginErrors[0].empty());
}

TEST_F(AccountsServiceTest, DeletionTakesOnlyAStoredProfilesKeyUid) {
  // The second profile is stored under the key UID "../..", so being in the list is not enough for
  // a deletion: the UID must have the right shape as well.
  scriptProfiles(R"([{"name":"Ann","key-uid":")" + kUid + R"("},{"name":"Dot","key-uid":"../.."}])");
  // In order: stored but misshapen, empty, well formed but not stored, right length with a "g"
  // that is no hex digit, a stored UID with a path added, and 64 dots in place of digits.
  for (const std::string& uid : {std::string("../.."), std::string(""), kOtherUid, kUid.substr(0, 65) + "g",
                                 kUid + "/..", std::string("0x") + std::string(64, '.')}) {
    EXPECT_EQ(m_service.deleteMultiaccount(uid), "deleteMultiaccount failed: invalid key uid") << uid;
  }
  // The refusals must come before the backend is asked, as the request names a directory.
  EXPECT_TRUE(fake_backend::calls("DeleteMultiaccount").empty());

  fake_backend::scriptExport("DeleteMultiaccount", R"({"error":""})");
  EXPECT_EQ(m_service.deleteMultiaccount(kUid), "");
  const ordered_json sent = ordered_json::parse(fake_backend::calls("DeleteMultiaccount").at(0).args.at(0));
  // The UID becomes the last part of keyStoreDir. A UID such as "../.." would make that path point
  // outside the keystore, which is why its shape is checked first.
  EXPECT_EQ(sent, (ordered_json{{"keyUID", kUid}, {"keyStoreDir", dataDir() + "/data/keystore/" + kUid}}));
  // The deleted profile is gone from the kept list: its phrase is no duplicate any more.
  EXPECT_FALSE(m_service.openedAccountsContainsKeyUid(kUid));
  // The script still lists two profiles, so a fresh request would give 2. The 1 shows that the
  // entry was taken out of the kept list and that the list was not loaded again.
  EXPECT_EQ(m_service.openedAccounts().size(), 1u);
}

TEST_F(AccountsServiceTest, DeletionReportsTheBackendsAnswer) {
  scriptProfiles(R"([{"name":"Ann","key-uid":")" + kUid + R"("}])");
  // A reply without an error member is a failure here too, and the inner message is put behind the
  // prefix of the deletion.
  fake_backend::scriptExport("DeleteMultiaccount", R"({"ok":true})");
  EXPECT_EQ(m_service.deleteMultiaccount(kUid), "deleteMultiaccount failed: invalid response: no error field found");
  fake_backend::scriptExport("DeleteMultiaccount", R"({"error":"busy"})");
  EXPECT_EQ(m_service.deleteMultiaccount(kUid), "deleteMultiaccount failed: busy");
  // After a failed deletion the profile stays in the kept list, so it can still be found and
  // deleted later.
  EXPECT_TRUE(m_service.openedAccountsContainsKeyUid(kUid));
}

TEST_F(AccountsServiceTest, ValidatingAPhrase) {
  struct Case {
    fake_backend::Reply reply;
    std::string keyUid;
    std::string error;
  };
  // An unreadable or unexpected reply gives a result with both texts empty, not an error. A caller
  // that looks at the error alone would take it for success; an empty keyUid tells the two apart.
  for (const Case& c : {Case{R"({"keyUID":"0xk"})", "0xk", ""}, Case{R"({"error":"invalid mnemonic"})", "", "invalid mnemonic"},
                        Case{R"({"error":""})", "", ""}, Case{"not json", "", ""}, Case{"[]", "", ""},
                        Case{"{}", "", ""}}) {
    fake_backend::scriptExport("ValidateMnemonic", c.reply);
    const auto result = m_service.validateMnemonic(" \n word word \t");
    EXPECT_EQ(result.keyUid, c.keyUid) << *c.reply;
    EXPECT_EQ(result.error, c.error) << *c.reply;
  }
  // Spaces, tabs and line breaks around the phrase are cut before it is sent, while the space
  // between the words stays.
  EXPECT_EQ(fake_backend::calls("ValidateMnemonic").at(0).args.at(0), "word word");
}

// The profile's settings file is named after the profile, and only once both its
// name and its key UID are known: an empty name never opens a file.
TEST_F(AccountsServiceTest, SettingsFileFollowsTheLoggedInProfilesName) {
  // The settings object is shared by the whole process. The test destroys it at the end so that
  // the file opened for Ann does not stay behind for other tests.
  global::LocalAccountSettings* settings = global::getLocalAccountSettings();
  records::accounts::AccountDto account;
  account.keyUid = kUid;
  m_service.setLoggedInAccount(account);
  // The account is kept as the logged-in one even though it has no name yet; just the settings
  // file waits.
  EXPECT_EQ(m_service.loggedInAccount().keyUid, kUid);
  EXPECT_TRUE(settings->fileName().isEmpty());
  account.keyUid.clear();
  account.name = "Ann";
  m_service.setLoggedInAccount(account);
  EXPECT_TRUE(settings->fileName().isEmpty());
  account.keyUid = kUid;
  m_service.setLoggedInAccount(account);
  EXPECT_TRUE(settings->fileName().endsWith("/qt/Ann")) << settings->fileName().toStdString();
  global::destroyLocalAccountSettings();
}

TEST_F(AccountsServiceTest, PortProbeSeesAListenerOnTheLoopback) {
  QTcpServer server;
  // Port 0 lets the system pick a free port, so the test does not depend on a fixed one.
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  EXPECT_TRUE(accounts::isLocalPortInUse(server.serverPort()));
  // Read before close, because a closed QTcpServer reports port 0.
  const quint16 port = server.serverPort();
  server.close();
  EXPECT_FALSE(accounts::isLocalPortInUse(port));
  // With the API options off nothing is probed and both stay off.
  const auto api = accounts::defaultApiConfig();
  EXPECT_FALSE(api.httpEnabled);
  EXPECT_FALSE(api.wsEnabled);
  EXPECT_EQ(api.apiModules, "connector");
}

TEST_F(AccountsServiceTest, ParseIntOrZero) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // An underscore may stand between two digits, as in "-1_000", but not doubled, first or last.
  // Other text, a trailing space and a number beyond 64 bits give 0 and not a partial or clipped
  // value. The smallest 64-bit number must still parse, though its positive counterpart does not
  // fit.
  for (const Case& c : {Case{"300", 300}, Case{"+7", 7}, Case{"-1_000", -1000}, Case{"", 0}, Case{"abc", 0},
                        Case{"1__0", 0}, Case{"_1", 0}, Case{"1_", 0}, Case{"99999999999999999999", 0},
                        Case{"-9223372036854775808", INT64_MIN}, Case{"12 ", 0}}) {
    EXPECT_EQ(accounts::parseIntOrZero(c.text), c.value) << c.text;
  }
}

}  // namespace

namespace {

TEST_F(AccountsServiceTest, GeneratedAccountsFromAPhrase) {
  // An empty phrase gives an empty account and sends no request at all.
  EXPECT_TRUE(m_service.createAccountFromMnemonic("", true).keyUid.empty());
  EXPECT_TRUE(fake_backend::calls("CreateAccountFromMnemonicAndDeriveAccountsForPaths").empty());

  // The address is a number and one derived entry is a text, to show how members of the wrong type
  // are read: the rest of the reply must survive them.
  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths",
                             R"({"keyUid":"0xk","address":5,"derived":{"m/44'/60'/0'/0/0":{"address":"0xa"},)"
                             R"("m/44'/60'/0'/0/1":"x","m/43'/60'/1581'/1'/0":{"publicKey":"0x04e"}}})");
  const auto account = m_service.createAccountFromMnemonic("some words", true);
  // With true the encryption path is asked for; with false, further down, the list of paths is
  // empty.
  EXPECT_EQ(ordered_json::parse(fake_backend::calls("CreateAccountFromMnemonicAndDeriveAccountsForPaths")[0].args[0]),
            ordered_json::parse(R"({"mnemonicPhrase":"some words","paths":["m/43'/60'/1581'/1'/0"],"Bip39Passphrase":""})"));
  EXPECT_EQ(account.keyUid, "0xk");
  EXPECT_EQ(account.address, "");
  // Known paths also fill named members: m/44'/60'/0'/0/0 becomes defaultWallet and
  // m/43'/60'/1581'/1'/0 becomes encryption. The reply has no entry for walletRoot, so that stays
  // empty.
  EXPECT_EQ(account.derivedAccounts.defaultWallet.address, "0xa");
  EXPECT_EQ(account.derivedAccounts.walletRoot.derivationPath, "");
  EXPECT_EQ(account.derivedAccounts.encryption.publicKey, "0x04e");
  // The text "x" still counts as an entry. It holds no address or key, but its derivationPath is
  // taken from the member's name.
  ASSERT_EQ(account.derivedAccounts.derivations.size(), 3u);
  EXPECT_EQ(account.derivedAccounts.derivations.at("m/44'/60'/0'/0/1").derivationPath, "m/44'/60'/0'/0/1");

  m_service.createAccountFromMnemonic("some words", false);
  EXPECT_EQ(ordered_json::parse(fake_backend::calls("CreateAccountFromMnemonicAndDeriveAccountsForPaths")[1].args[0])["paths"],
            ordered_json::array());

  // A "derived" member that is no object keeps the texts read before it.
  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", R"({"keyUid":"0xk","derived":null})");
  const auto partial = m_service.createAccountFromMnemonic("some words", true);
  EXPECT_EQ(partial.keyUid, "0xk");
  EXPECT_TRUE(partial.derivedAccounts.derivations.empty());
  EXPECT_TRUE(m_service.createAccountFromPrivateKey("").keyUid.empty());
  EXPECT_TRUE(fake_backend::calls("CreateAccountFromPrivateKey").empty());
}

}  // namespace

namespace {

// Each answer carries the identity its request was given, a failed one too: the
// add-account popup takes only the answer of the derivation it asked last.
TEST_F(AccountsServiceTest, AddressesOfAPhraseThatIsNotImported) {
  // The fixture's service has no pool, so this test uses its own, with a single worker. Both
  // services share the emitter.
  auto pool = std::make_shared<ThreadPool>(1);
  accounts::Service service(m_events, pool);
  std::vector<records::accounts::DerivedAddressesFromNotImportedMnemonicArgs> fetched;
  m_events->on(records::accounts::kDerivedAddressesFetchedEvent, [&](const Args& args) {
    fetched.push_back(argsAs<records::accounts::DerivedAddressesFromNotImportedMnemonicArgs>(args));
  });
  // The answer reaches the service through the Qt event loop, which has to be run here. The count
  // is a running total: 1 for the first answer, 2 for the second. After 15 seconds the wait gives
  // up, and the size check behind it reports the missing answer.
  const auto waitForAnswer = [&](std::size_t count) {
    QElapsedTimer timer;
    timer.start();
    while (fetched.size() < count && timer.elapsed() < 15000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths",
                             R"({"keyUid":"0xk","derived":{"m/44'/60'/0'/0/3":{"address":"0xd"}}})");
  service.fetchAddressesFromNotImportedMnemonic("derivation-1", "some words", {"m/44'/60'/0'/0/3"});
  waitForAnswer(1);
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].error, "");
  EXPECT_EQ(fetched[0].uniqueId, "derivation-1");
  EXPECT_EQ(fetched[0].derivations.at("m/44'/60'/0'/0/3").address, "0xd");
  // The reply is no JSON object, so the task fails. Its answer must still carry the prefix and
  // derivation-2, with no derivations.
  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", "not an account");
  service.fetchAddressesFromNotImportedMnemonic("derivation-2", "some words", {"m/44'/60'/0'/0/3"});
  waitForAnswer(2);
  ASSERT_EQ(fetched.size(), 2u);
  // rfind with start position 0 can match at the very beginning alone, so this tests for a prefix
  // and leaves the reason behind it open.
  EXPECT_EQ(fetched[1].error.rfind("Error fetching address from not imported mnemonic: ", 0), 0u) << fetched[1].error;
  EXPECT_EQ(fetched[1].uniqueId, "derivation-2");
  EXPECT_TRUE(fetched[1].derivations.empty());

  struct Case {
    const char* text;
    const char* uniqueId;
  };
  // Answers given straight to the handler, all of them failures. The identity is kept when it is a
  // text and is empty when it is missing, unreadable or the number 7. In the "d4" case the error
  // text is empty but "derived" is null, and that must be reported as an error too.
  const Case cases[] = {{R"({"error":"Error fetching address from not imported mnemonic: x","uniqueId":"d3"})", "d3"},
                        {R"({"error":"Error fetching address from not imported mnemonic: x"})", ""},
                        {"garbage", ""},
                        {R"({"error":"","derivedAddresses":{"derived":null},"uniqueId":"d4"})", "d4"},
                        {R"({"error":"x","uniqueId":7})", ""}};
  for (const Case& c : cases) {
    fetched.clear();
    // Called directly, so the event is out before the call returns and no waiting is needed.
    service.onAddressesFromNotImportedMnemonicFetched(c.text);
    ASSERT_EQ(fetched.size(), 1u) << c.text;
    EXPECT_FALSE(fetched[0].error.empty()) << c.text;
    EXPECT_EQ(fetched[0].uniqueId, c.uniqueId) << c.text;
    EXPECT_TRUE(fetched[0].derivations.empty());
  }
  // The worker is stopped while the service that takes its answers still exists.
  pool->shutdown();
}

}  // namespace

namespace {

TEST_F(AccountsServiceTest, CardConversionResults) {
  std::vector<bool> outcomes;
  m_events->on(records::accounts::kConvertingProfileKeypairEvent, [&](const Args& args) {
    outcomes.push_back(argsAs<records::accounts::ConvertingProfileKeypairArgs>(args).success);
  });
  struct Case {
    const char* response;
    bool success;
  };
  // Success needs a result object with an error member in it, and that member must not be a filled
  // text: null and 5 pass, "card gone" and a missing member do not. The empty response and a null
  // result fail.
  for (const Case& c : {Case{"", false}, Case{R"({"result":{"error":""}})", true},
                        Case{R"({"result":{"error":"card gone"}})", false}, Case{R"({"result":{}})", false},
                        Case{R"({"result":{"error":null}})", true}, Case{R"({"result":{"error":5}})", true},
                        Case{R"({"result":null,"error":{"message":"x"}})", false}}) {
    outcomes.clear();
    m_service.onConvertRegularProfileKeypairToQuillet(c.response);
    m_service.onConvertQuilletProfileKeypairToRegular(c.response);
    // Both directions of the conversion share one event and one way of reading the response, so
    // the two calls must give two equal outcomes.
    EXPECT_EQ(outcomes, (std::vector<bool>{c.success, c.success})) << c.response;
  }
}

TEST_F(AccountsServiceTest, PasswordCheckTakesOnlyATrueAnswer) {
  struct Case {
    const char* result;
    bool accepted;
  };
  // The text "true" is refused: the answer has to be the JSON boolean.
  for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{R"("true")", false}, Case{"null", false}}) {
    fake_backend::script("accounts_verifyPassword", c.result);
    EXPECT_EQ(m_service.verifyPassword("pw"), c.accepted) << c.result;
  }
  // The backend is given the hash of the password, not the typed text.
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("accounts_verifyPassword").at(0))["params"],
            ordered_json::array({hashPassword("pw")}));
  // An error from the backend counts as a wrong password; the caller sees false and no exception.
  fake_backend::scriptError("accounts_verifyPassword", -32000, "locked");
  EXPECT_FALSE(m_service.verifyPassword("pw"));
}

// Only a boolean true "migrated" counts; the info's own error is not looked at.
TEST_F(AccountsServiceTest, MigrationStateReadsOnlyABooleanMigrated) {
  struct Case {
    const char* info;
    bool migrated;
  };
  // The text "true" is no boolean, and a list or unreadable text simply means not migrated.
  for (const Case& c : {Case{R"({"migrated":true,"error":""})", true}, Case{R"({"migrated":false})", false},
                        Case{R"({"migrated":"true"})", false}, Case{R"({})", false}, Case{"[]", false},
                        Case{"not json", false}}) {
    fake_backend::scriptExport("GetProfileEncryptionInfo", c.info);
    EXPECT_EQ(m_service.isProfileMigratedToDEKEncryption(kUid), c.migrated) << c.info;
  }
  EXPECT_EQ(fake_backend::calls("GetProfileEncryptionInfo").back().args.at(0), R"({"keyUID":")" + kUid + "\"}");
}

}  // namespace
