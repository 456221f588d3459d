// The privacy page through the fake backend: it loads and follows its events, the two
// switches save only a changed value and always show the kept one, the link-preview
// mode saves a changed mode (an unknown number as the first), the password change ends in one passwordChanged and
// renews (or deletes) a credential kept in the keychain, the strength score asks the
// backend with the user's name, the login can be kept in the keychain once its password
// is checked, and the phrase can be removed and marked as shown.
#include "modules/profile_section/privacy/module.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariant>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/privacy/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/guard_check.h"
#include "records/accounts/account_dto.h"
#include "records/settings/settings_events.h"
#include "services/accounts/service.h"
#include "services/general/service.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/keychain_credential/kept_logins.h"
#include "services/privacy/service.h"
#include "services/settings/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/services/keychain_credential/memory_keychain.h"

namespace {

using nlohmann::ordered_json;
using profile_section::privacy::Module;
using profile_section::privacy::View;
namespace rs = records::settings;

const std::string kKeyUid = "0x0a11ce";

struct SectionProbe : profile_section::AccessInterface {
  int privacyLoaded = 0;
  void privacyModuleDidLoad() override { ++privacyLoaded; }
};

std::vector<std::string> paramsOf(const std::string& method) {
  std::vector<std::string> out;
  for (const auto& request : fake_backend::requests(method)) out.push_back(ordered_json::parse(request)["params"].dump());
  return out;
}

// The window's keychain, held in memory; made before the module, which connects to it.
struct MemoryKeptLogins {
  std::map<std::string, std::string> kept;
  MemoryKeptLogins() {
    keychain_credential::setKeptLoginsKeychain(std::make_unique<keychain_test::MemoryKeychain>(true, &kept));
  }
  ~MemoryKeptLogins() { keychain_credential::releaseKeptLogins(); }
};

// accounts_verifyPassword accepts the hash of `right` only.
void acceptPassword(const std::string& right) {
  fake_backend::onRpc("accounts_verifyPassword", [right](const std::string& request) -> fake_backend::Reply {
    const ordered_json parsed = ordered_json::parse(request);
    const bool accepted = parsed["params"][0] == hashPassword(right);
    return R"({"jsonrpc":"2.0","id":)" + parsed["id"].dump() + R"(,"result":)" + (accepted ? "true" : "false") + "}";
  });
}

class PrivacyModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_temp.isValid());
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString()}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    global::destroyLocalAccountSettings();
    global::destroyUserProfile();
    global::getLocalAccountSettings()->setFileName("Ada", QString::fromStdString(kKeyUid));
    global::getUserProfile()->setFixedData("ada", QString::fromStdString(kKeyUid), "0x04", false, false);
    fake_backend::reset();
    fake_backend::script("settings_saveSetting", "null");
    records::accounts::AccountDto account;
    account.keyUid = kKeyUid;
    m_accounts->setLoggedInAccount(account);
    m_module.load();
  }
  void TearDown() override {
    m_module.destroy();
    m_pool->shutdown();
    global::destroyUserProfile();
    global::destroyLocalAccountSettings();
    fake_backend::reset();
  }
  View* view() const { return m_module.view(); }
  void setSettings(bool contactsOnly, bool mobileSync) {
    rs::SettingsDto dto;
    dto.messagesFromContactsOnly = contactsOnly;
    dto.syncingOnMobileNetwork = mobileSync;
    dto.mnemonic = "ocean tiger";
    m_settings->setSettings(std::move(dto));
  }

  MemoryKeptLogins m_keychain;
  QTemporaryDir m_temp;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<accounts::Service> m_accounts = std::make_shared<accounts::Service>(m_events, m_pool);
  std::shared_ptr<general::Service> m_general = std::make_shared<general::Service>(m_events, m_pool);
  std::shared_ptr<privacy::Service> m_privacy =
      std::make_shared<privacy::Service>(m_events, m_pool, m_settings, m_accounts);
  SectionProbe m_section;
  Module m_module{m_section, m_events, m_settings, m_privacy, m_general, m_accounts};
};

TEST_F(PrivacyModuleTest, LoadReportsAndFollowsTheSettingsEvents) {
  EXPECT_TRUE(m_module.isLoaded());
  EXPECT_EQ(m_section.privacyLoaded, 1);
  EXPECT_EQ(m_module.getModuleAsVariant().value<QObject*>(), view());
  QSignalSpy contactsOnly(view(), &View::messagesFromContactsOnlyChanged);
  m_events->emitEvent(rs::kMessagesFromContactsOnlyUpdated, Args());
  EXPECT_EQ(contactsOnly.count(), 1);
  // Every slot and property of the page runs under the boundary guard.
  EXPECT_EQ(bridge::unguardedEntries(*view()), QStringList());
}

// Each switch: its current value sends nothing and says nothing; a change saves the
// key with a JSON boolean and is shown; a failed save still signals, and the switch
// then reads the kept value.
TEST_F(PrivacyModuleTest, TheSwitchesSaveOnlyAChangeAndShowTheKeptValue) {
  struct Switch {
    const char* property;
    const char* key;
    void (View::*changed)();
  };
  for (const Switch& s : {Switch{"messagesFromContactsOnly", "messages-from-contacts-only", &View::messagesFromContactsOnlyChanged},
                          Switch{"syncingOnMobileNetwork", "syncing-on-mobile-network?", &View::syncingOnMobileNetworkChanged}}) {
    fake_backend::reset();
    fake_backend::script("settings_saveSetting", "null");
    setSettings(false, false);
    QSignalSpy changed(view(), s.changed);
    EXPECT_TRUE(view()->setProperty(s.property, false));
    EXPECT_TRUE(fake_backend::requests("settings_saveSetting").empty()) << s.key;
    EXPECT_EQ(changed.count(), 0) << s.key;

    view()->setProperty(s.property, true);
    EXPECT_EQ(paramsOf("settings_saveSetting"), std::vector<std::string>{"[\"" + std::string(s.key) + "\",true]"});
    EXPECT_EQ(changed.count(), 1) << s.key;
    EXPECT_TRUE(view()->property(s.property).toBool()) << s.key;

    fake_backend::scriptError("settings_saveSetting", -32000, "down");
    view()->setProperty(s.property, false);
    EXPECT_EQ(changed.count(), 2) << s.key;
    EXPECT_TRUE(view()->property(s.property).toBool()) << s.key;
  }
}

// The mode is a written property. Each row writes a number over the mode kept before
// it: a number other than the kept mode is saved as a JSON integer, one outside the
// three modes as the first (also while the first is kept), and the kept mode itself
// sends nothing. Every kept save is announced once, also a change the backend or a
// chat's input made.
TEST_F(PrivacyModuleTest, AChangedModeIsSavedAnUnknownOneAsTheFirstAndEveryChangeShows) {
  QSignalSpy changes(view(), &View::urlUnfurlingModeChanged);
  EXPECT_EQ(view()->property("urlUnfurlingMode").toLongLong(), 1);
  struct Case {
    qlonglong written;
    qlonglong kept;
    const char* saved;  // nullptr: nothing sent
  };
  const std::vector<Case> cases{
      {1, 1, nullptr},  {0, 1, "1"},      {3, 3, "3"},     {3, 3, nullptr},  {-1, 1, "1"},
      {2, 2, "2"},      {4, 1, "1"},      {2, 2, "2"},     {0, 1, "1"},      {1LL << 40, 1, "1"},
  };
  int announced = 0;
  for (const Case& c : cases) {
    fake_backend::reset();
    fake_backend::script("settings_saveSetting", "null");
    EXPECT_TRUE(view()->setProperty("urlUnfurlingMode", c.written)) << c.written;
    EXPECT_EQ(view()->property("urlUnfurlingMode").toLongLong(), c.kept) << c.written;
    if (c.saved) ++announced;
    EXPECT_EQ(paramsOf("settings_saveSetting"),
              c.saved ? std::vector<std::string>{std::string(R"(["url-unfurling-mode",)") + c.saved + "]"}
                      : std::vector<std::string>{})
        << c.written;
    EXPECT_EQ(changes.count(), announced) << c.written;
  }

  // A failed save keeps the mode and announces nothing.
  fake_backend::scriptError("settings_saveSetting", -32000, "down");
  view()->setUrlUnfurlingMode(3);
  EXPECT_EQ(view()->property("urlUnfurlingMode").toLongLong(), 1);
  EXPECT_EQ(changes.count(), announced);

  // A change the backend reports, or one from a chat's input, shows too.
  m_settings->onSettingChanged({"url-unfurling-mode", std::string("2")});
  EXPECT_EQ(changes.count(), announced + 1);
  EXPECT_EQ(view()->property("urlUnfurlingMode").toLongLong(), 2);
}

TEST_F(PrivacyModuleTest, WithoutServicesThePageAnswersNothingAndChangesNothing) {
  SectionProbe section;
  Module lonely(section, nullptr, nullptr, nullptr, nullptr, nullptr);
  lonely.load();
  EXPECT_EQ(lonely.view()->property("urlUnfurlingMode").toLongLong(), 1);
  lonely.view()->setUrlUnfurlingMode(2);
  EXPECT_EQ(lonely.view()->property("urlUnfurlingMode").toLongLong(), 1);
  EXPECT_TRUE(lonely.view()->isMnemonicBackedUp());
  EXPECT_EQ(lonely.view()->getPasswordStrengthScore("x"), 0);
  QSignalSpy told(lonely.view(), &View::passwordChanged);
  lonely.view()->changePassword("a", "b", false);
  ASSERT_EQ(told.count(), 1);
  EXPECT_FALSE(told.at(0).at(0).toBool());
  EXPECT_TRUE(fake_backend::requests().empty());
  lonely.destroy();
}

// After a change, the credential the user keeps in the keychain is renewed from the
// new password, or deleted when none can be made; without one kept, or after a failed
// change, the keychain is left alone.
TEST_F(PrivacyModuleTest, AChangeRenewsOrClearsTheKeychainCredential) {
  struct Case {
    const char* what;
    const char* keep;
    std::string changeReply;
    std::string encryptionInfo;
    std::vector<std::string> keychain;
  };
  const std::vector<Case> cases{
      {"kept, renewed", "store", R"({"error":""})", R"({"migrated":false})", {"save " + kKeyUid + " new secret"}},
      {"kept, cannot be renewed", "store", R"({"error":""})", "not json", {"delete " + kKeyUid}},
      {"not kept", "notNow", R"({"error":""})", R"({"migrated":false})", {}},
      {"a failed change", "store", R"({"error":"invalid password"})", R"({"migrated":false})", {}},
  };
  for (const auto& c : cases) {
    global::getLocalAccountSettings()->setStoreToKeychainValue(c.keep);
    fake_backend::scriptExport("ChangeDatabasePasswordV2", c.changeReply);
    fake_backend::scriptExport("GetProfileEncryptionInfo", c.encryptionInfo);
    std::vector<std::string> keychain;
    QObject::connect(view(), &View::saveBiometricsRequested, view(), [&](const QString& account, const QString& credential) {
      keychain.push_back("save " + account.toStdString() + " " + credential.toStdString());
    });
    QObject::connect(view(), &View::deleteBiometricsRequested, view(),
                     [&](const QString& account) { keychain.push_back("delete " + account.toStdString()); });
    QSignalSpy told(view(), &View::passwordChanged);
    view()->changePassword("old secret", "new secret", false);
    ASSERT_TRUE(runEventsUntil([&] { return told.count() == 1; })) << c.what;
    EXPECT_EQ(told.at(0).at(0).toBool(), c.changeReply == R"({"error":""})") << c.what;
    EXPECT_EQ(keychain, c.keychain) << c.what;
    QObject::disconnect(view(), &View::saveBiometricsRequested, view(), nullptr);
    QObject::disconnect(view(), &View::deleteBiometricsRequested, view(), nullptr);
  }
}

// Declining the keychain is kept as "notNow"; a credential kept until then is deleted
// from the keychain, and without one nothing is asked of the window.
TEST_F(PrivacyModuleTest, DecliningTheKeychainDeletesACredentialKeptUntilThen) {
  struct Case {
    const char* keep;
    int deletes;
  };
  for (const Case& c : {Case{"store", 1}, Case{"notNow", 0}, Case{"", 0}}) {
    global::getLocalAccountSettings()->setStoreToKeychainValue(c.keep);
    QSignalSpy deleted(view(), &View::deleteBiometricsRequested);
    QSignalSpy saved(view(), &View::saveBiometricsRequested);
    view()->setBiometricPreferenceNotNow();
    EXPECT_EQ(global::getLocalAccountSettings()->getStoreToKeychainValue(), "notNow") << c.keep;
    ASSERT_EQ(deleted.count(), c.deletes) << c.keep;
    if (c.deletes) EXPECT_EQ(deleted.at(0).at(0).toString().toStdString(), kKeyUid);
    EXPECT_EQ(saved.count(), 0) << c.keep;
  }
}

// Keeping the login from the page: only a password the backend accepts is kept, as the
// credential the login screen's choice keeps (the password, or "dek:" and the exported
// key); the page then reads it kept. A wrong password or a credential that cannot be
// made keeps nothing and leaves the answer as it was.
TEST_F(PrivacyModuleTest, StartingToKeepTheLoginChecksThePasswordFirst) {
  struct Case {
    const char* typed;
    const char* encryptionInfo;
    const char* outcome;
    const char* kept;  // nullptr: nothing kept
  };
  const std::vector<Case> cases{
      {"right", R"({"migrated":false})", "", "right"},
      {"right", R"({"migrated":true})", "", "dek:0xdek1"},
      {"wrong", R"({"migrated":false})", "invalid password", nullptr},
      {"", R"({"migrated":false})", "invalid password", nullptr},
      {"right", "not json", "not kept", nullptr},
  };
  for (const Case& c : cases) {
    m_keychain.kept.clear();
    global::getLocalAccountSettings()->setStoreToKeychainValue("notNow");
    acceptPassword("right");
    fake_backend::scriptExport("GetProfileEncryptionInfo", c.encryptionInfo);
    fake_backend::scriptExport("ExportProfileDEK", R"({"dek":"0xdek1"})");
    EXPECT_EQ(view()->startKeepingLogin(c.typed).toStdString(), c.outcome) << c.typed << " " << c.encryptionInfo;
    if (c.kept) {
      EXPECT_EQ(m_keychain.kept, (std::map<std::string, std::string>{{kKeyUid, c.kept}})) << c.encryptionInfo;
      EXPECT_EQ(global::getLocalAccountSettings()->getStoreToKeychainValue(), "store");
    } else {
      EXPECT_TRUE(m_keychain.kept.empty()) << c.typed << " " << c.encryptionInfo;
      EXPECT_EQ(global::getLocalAccountSettings()->getStoreToKeychainValue(), "notNow");
    }
  }
}

TEST_F(PrivacyModuleTest, WithoutAKeychainNothingIsKeptOrChecked) {
  std::map<std::string, std::string> kept;
  keychain_credential::setKeptLoginsKeychain(std::make_unique<keychain_test::MemoryKeychain>(false, &kept));
  acceptPassword("right");
  EXPECT_EQ(view()->startKeepingLogin("right").toStdString(), "no keychain");
  EXPECT_TRUE(fake_backend::requests("accounts_verifyPassword").empty());
  EXPECT_TRUE(kept.empty());
}

// A second change while one runs is refused at once; the keychain then follows the
// first one's new password, not the refused one's.
TEST_F(PrivacyModuleTest, ARefusedSecondChangeKeepsTheFirstOnesCredential) {
  global::getLocalAccountSettings()->setStoreToKeychainValue("store");
  fake_backend::scriptExport("ChangeDatabasePasswordV2", R"({"error":""})");
  fake_backend::scriptExport("GetProfileEncryptionInfo", R"({"migrated":false})");
  QSignalSpy told(view(), &View::passwordChanged);
  QSignalSpy saved(view(), &View::saveBiometricsRequested);
  view()->changePassword("old", "first", false);
  view()->changePassword("old", "second", false);
  ASSERT_EQ(told.count(), 1);
  EXPECT_EQ(told.at(0).at(1).toString(), "a password change is already running");
  ASSERT_TRUE(runEventsUntil([&] { return told.count() == 2; }));
  EXPECT_TRUE(told.at(1).at(0).toBool());
  ASSERT_EQ(saved.count(), 1);
  EXPECT_EQ(saved.at(0).at(1).toString(), "first");
}

TEST_F(PrivacyModuleTest, TheStrengthScoreAsksWithTheUsersName) {
  fake_backend::scriptExport("GetPasswordStrengthScore", R"({"score":3})");
  EXPECT_EQ(view()->getPasswordStrengthScore("correct horse"), 3);
  const auto calls = fake_backend::calls("GetPasswordStrengthScore");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args.at(0), R"({"password":"correct horse","userInputs":["ada"]})");
  for (const char* reply : {R"({"score":3,"error":"weak"})", "not json", R"({"score":"3"})"}) {
    fake_backend::scriptExport("GetPasswordStrengthScore", reply);
    EXPECT_EQ(view()->getPasswordStrengthScore("x"), 0) << reply;
  }
}

// Removing the phrase shows at once; marking it shown sends its call, and a failed
// call only logs.
TEST_F(PrivacyModuleTest, ThePhraseIsRemovedAndMarkedShown) {
  setSettings(false, false);
  EXPECT_FALSE(view()->property("mnemonicBackedUp").toBool());
  EXPECT_EQ(view()->getMnemonic(), "ocean tiger");
  QSignalSpy backedUp(view(), &View::mnemonicBackedUpChanged);

  fake_backend::scriptError("settings_saveSetting", -32000, "down");
  view()->removeMnemonic();
  EXPECT_EQ(backedUp.count(), 0);
  EXPECT_EQ(view()->getMnemonic(), "ocean tiger");

  fake_backend::script("settings_saveSetting", "null");
  view()->removeMnemonic();
  EXPECT_EQ(backedUp.count(), 1);
  EXPECT_TRUE(view()->property("mnemonicBackedUp").toBool());
  EXPECT_EQ(view()->getMnemonic(), "");
  EXPECT_EQ(paramsOf("settings_saveSetting").back(), R"(["mnemonic",""])");

  fake_backend::script("settings_mnemonicWasShown", "null");
  view()->mnemonicWasShown();
  EXPECT_EQ(paramsOf("settings_mnemonicWasShown"), std::vector<std::string>{"[]"});
  fake_backend::scriptError("settings_mnemonicWasShown", -32000, "down");
  ConsoleCapture console;
  view()->mnemonicWasShown();
  EXPECT_EQ(paramsOf("settings_mnemonicWasShown").size(), 2u);
  const auto lines = console.linesWith("error saving mnemonic was shown setting: ");
  ASSERT_EQ(lines.size(), 1u) << console.text();
  EXPECT_NE(lines[0].find("errDescription="), std::string::npos) << lines[0];
}

}  // namespace
