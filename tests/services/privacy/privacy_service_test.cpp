// The privacy service's password change on the fake backend: the payload it sends
// (hashes only, in order), how each reply ends, one announcement per result (two only
// when a handler fails on the task's own error), a second change refused while one
// runs, and no password or hash in the log; the encryption
// query and the phrase removal, whose failures the service logs under its own topic.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/accounts/account_dto.h"
#include "records/privacy/privacy_events.h"
#include "records/settings/settings_dto.h"
#include "records/settings/settings_events.h"
#include "services/accounts/service.h"
#include "services/privacy/service.h"
#include "services/settings/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"

namespace {

using records::privacy::kPasswordChanged;
using records::privacy::PasswordChangedArgs;

const std::string kKeyUid = "0x5a7e1f00d";
const std::string kOld = "old horse battery";
const std::string kNew = "new staple 42";

class PrivacyServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    records::accounts::AccountDto account;
    account.keyUid = kKeyUid;
    m_accounts->setLoggedInAccount(account);
    m_subscriptions.on(kPasswordChanged, [this](const PasswordChangedArgs& args) {
      m_told.push_back((args.success ? "ok|" : "failed|") + args.errorMsg);
    });
  }
  void TearDown() override {
    m_pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // One change whose export answers `reply`, up to its announcement.
  std::string changeAnswered(const std::string& reply) {
    m_told.clear();
    fake_backend::scriptExport("ChangeDatabasePasswordV2", reply);
    m_privacy->changePassword(kOld, kNew, false);
    EXPECT_TRUE(runEventsUntil([&] { return !m_told.empty(); })) << reply;
    EXPECT_FALSE(m_privacy->isPasswordChangeRunning());
    return m_told.empty() ? std::string() : m_told.front();
  }

  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<accounts::Service> m_accounts = std::make_shared<accounts::Service>(m_events, m_pool);
  std::shared_ptr<privacy::Service> m_privacy =
      std::make_shared<privacy::Service>(m_events, m_pool, nullptr, m_accounts);
  EventSubscriptions m_subscriptions{m_events};
  std::vector<std::string> m_told;
};

// The backend gets the key UID and the two hashes, in this order, and nothing in the
// clear; neither the passwords nor their hashes reach the log, also not on failure.
TEST_F(PrivacyServiceTest, TheChangeSendsHashesOnlyAndLogsNoSecret) {
  EXPECT_EQ(changeAnswered(R"({"error":""})"), "ok|");
  const auto calls = fake_backend::calls("ChangeDatabasePasswordV2");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 1u);
  EXPECT_EQ(calls[0].args[0], R"({"keyUID":")" + kKeyUid + R"(","oldPassword":")" + hashPassword(kOld) +
                                  R"(","newPassword":")" + hashPassword(kNew) + R"(","rekey":false})");
  EXPECT_EQ(hashPassword(kOld).substr(0, 2), "0x");

  changeAnswered(R"({"error":"invalid password"})");
  changeAnswered("not json");
  m_privacy->changePassword("", kNew, true);
  ASSERT_TRUE(runEventsUntil([&] { return !m_privacy->isPasswordChangeRunning(); }));
  EXPECT_EQ(fake_backend::calls("ChangeDatabasePasswordV2").back().args[0],
            R"({"keyUID":")" + kKeyUid + R"(","oldPassword":")" + hashPassword("") + R"(","newPassword":")" +
                hashPassword(kNew) + R"(","rekey":true})");
  for (const std::string& secret : {kOld, kNew, hashPassword(kOld), hashPassword(kNew)})
    EXPECT_EQ(console().find(secret), std::string::npos) << secret;
}

// How each reply of the export ends the change: an "error" that is the empty text or
// no text is a success, a reply without "error" is none and says nothing, and a reply
// that is no object fails with why.
TEST_F(PrivacyServiceTest, EachReplyEndsTheChangeOnce) {
  struct Case {
    std::string reply;
    std::string told;
  };
  const std::vector<Case> cases{
      {R"({"error":""})", "ok|"},
      {R"({"error":null})", "ok|"},
      {R"({"error":"invalid password"})", "failed|invalid password"},
      {R"({})", "failed|"},
      {R"({"result":"x"})", "failed|"},
      {R"({"error":{"code":1}})", "ok|"},
      {R"({"error":7})", "ok|"},
      {R"([""])", "failed|the backend reply is not an object"},
      {R"("")", "failed|the backend reply is not an object"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(changeAnswered(c.reply), c.told) << c.reply;
    runEventsFor(20);
    EXPECT_EQ(m_told.size(), 1u) << c.reply;
  }
  // A reply that is not JSON fails inside the task, with the reader's words.
  const std::string told = changeAnswered("{\"error\":");
  EXPECT_EQ(told.rfind("failed|", 0), 0u) << told;
  EXPECT_GT(told.size(), std::string("failed|").size());
  // The backend's refusal is logged by its text, under the service's topic; a reply
  // that says nothing is not logged.
  changeAnswered(R"({"error":"invalid password"})");
  EXPECT_FALSE(consoleLinesWith("invalid password").empty());
  clearConsole();
  changeAnswered(R"({})");
  EXPECT_TRUE(consoleLinesWith("procName=changePassword").empty()) << console();
}

// Task results the slot cannot read: each gives one failure with the reading's reason,
// logged.
TEST_F(PrivacyServiceTest, AnUnreadableResultFailsOnce) {
  const struct {
    const char* result;
    const char* told;  // none: the JSON reader's own words
  } cases[] = {
      {"", nullptr},
      {"[]", "failed|the password change result is not an object"},
      {R"({"result":{"error":""}})", "failed|key not found: error"},
      {R"({"error":""})", "failed|key not found: result"},
      {R"({"error":"","result":""})", "failed|the backend reply is not an object"},
      {R"({"error":"","result":{"error":""}} trailing)", nullptr},
  };
  for (const auto& c : cases) {
    m_told.clear();
    clearConsole();
    m_privacy->onChangeDatabasePasswordResponse(QString::fromUtf8(c.result));
    ASSERT_EQ(m_told.size(), 1u) << c.result;
    if (c.told)
      EXPECT_EQ(m_told[0], c.told) << c.result;
    else
      EXPECT_GT(m_told[0].size(), std::string("failed|").size()) << m_told[0];
    EXPECT_EQ(m_told[0].rfind("failed|", 0), 0u) << c.result;
    EXPECT_EQ(consoleLinesWith("procName=changePassword").size(), 1u) << c.result << "\n" << console();
  }
  m_told.clear();
  m_privacy->onChangeDatabasePasswordResponse(R"({"error":"the backend call failed","result":""})");
  EXPECT_EQ(m_told, std::vector<std::string>{"failed|the backend call failed"});
}

// While a change runs, a second one is refused at once and sends nothing; the first
// still ends with its own answer, and afterwards a change starts again.
TEST_F(PrivacyServiceTest, ASecondChangeWhileOneRunsIsRefused) {
  fake_backend::scriptExport("ChangeDatabasePasswordV2", R"({"error":""})");
  m_privacy->changePassword(kOld, kNew, false);
  EXPECT_TRUE(m_privacy->isPasswordChangeRunning());
  m_privacy->changePassword(kNew, "third", false);
  EXPECT_EQ(m_told, std::vector<std::string>{"failed|a password change is already running"});
  ASSERT_TRUE(runEventsUntil([&] { return m_told.size() == 2; }));
  EXPECT_EQ(m_told[1], "ok|");
  runEventsFor(50);
  EXPECT_EQ(m_told.size(), 2u);
  EXPECT_EQ(fake_backend::calls("ChangeDatabasePasswordV2").size(), 1u);

  EXPECT_EQ(changeAnswered(R"({"error":""})"), "ok|");
  EXPECT_EQ(fake_backend::calls("ChangeDatabasePasswordV2").size(), 2u);
}

// A handler that fails on the announcement of the task's own error has the result
// announced again, now with that handler's error.
TEST_F(PrivacyServiceTest, AFailingHandlerOfTheTasksErrorHasItAnnouncedAgain) {
  int calls = 0;
  EventSubscriptions failing{m_events};
  failing.on(kPasswordChanged, [&](const PasswordChangedArgs&) {
    if (++calls == 1) throw std::runtime_error("handler broke");
  });
  m_privacy->onChangeDatabasePasswordResponse(R"({"error":"the backend call failed","result":""})");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(m_told, (std::vector<std::string>{"failed|the backend call failed", "failed|handler broke"}));
}

// Without a logged-in account's services the change cannot start: that is logged, and
// nothing is announced.
TEST_F(PrivacyServiceTest, AChangeThatCannotStartIsOnlyLogged) {
  privacy::Service lonely(m_events, nullptr, nullptr, nullptr);
  clearConsole();
  lonely.changePassword(kOld, kNew, false);
  EXPECT_TRUE(m_told.empty());
  const auto lines = consoleLinesWith("procName=changePassword");
  ASSERT_EQ(lines.size(), 1u) << console();
  EXPECT_EQ(lines[0].rfind("ERR", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("topic=privacy-service"), std::string::npos) << lines[0];
  EXPECT_FALSE(lonely.isPasswordChangeRunning());
  EXPECT_TRUE(fake_backend::calls("ChangeDatabasePasswordV2").empty());
}

// The service's own questions answer as the backend says, and a failure of either is
// logged here, at ERR under "privacy-service" with its procedure, and nowhere else.
TEST_F(PrivacyServiceTest, TheEncryptionQueryAndThePhraseRemovalLogTheirFailuresHere) {
  struct Case {
    const char* reply;
    bool migrated;
    bool logged;
  };
  for (const Case& c : {Case{R"({"migrated":true})", true, false}, Case{R"({"migrated":false})", false, false},
                        Case{R"({"migrated":"true"})", false, false}, Case{R"({"migrated":1})", false, false},
                        Case{R"({"error":"no such profile"})", false, false}, Case{"not json", false, true}}) {
    clearConsole();
    fake_backend::scriptExport("GetProfileEncryptionInfo", c.reply);
    EXPECT_EQ(m_privacy->isProfileMigratedToDEKEncryption(), c.migrated) << c.reply;
    EXPECT_EQ(fake_backend::calls("GetProfileEncryptionInfo").back().args.at(0), R"({"keyUID":")" + kKeyUid + R"("})");
    const auto lines = consoleLinesWith("procName=isProfileMigratedToDEKEncryption");
    ASSERT_EQ(lines.size(), c.logged ? 1u : 0u) << c.reply << "\n" << console();
    if (!c.logged) continue;
    EXPECT_EQ(lines[0].rfind("ERR", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("topic=privacy-service"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("errName="), std::string::npos) << lines[0];
  }

  auto settings = std::make_shared<settings::Service>(m_events);
  records::settings::SettingsDto dto;
  dto.mnemonic = "ocean tiger";
  settings->setSettings(std::move(dto));
  privacy::Service service(m_events, m_pool, settings, m_accounts);
  int removed = 0;
  EventSubscriptions removals{m_events};
  removals.on(records::settings::kMnemonicRemoved, [&](const Args&) { ++removed; });

  clearConsole();
  fake_backend::scriptError("settings_saveSetting", -32000, "down");
  service.removeMnemonic();
  EXPECT_EQ(service.getMnemonic(), "ocean tiger");
  EXPECT_EQ(removed, 0);
  const auto lines = consoleLinesWith("procName=removeMnemonic");
  ASSERT_EQ(lines.size(), 1u) << console();
  EXPECT_EQ(lines[0].rfind("ERR", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("topic=privacy-service"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("an error occurred removing mnemonic"), std::string::npos) << lines[0];

  clearConsole();
  fake_backend::script("settings_saveSetting", "null");
  service.removeMnemonic();
  EXPECT_TRUE(service.isMnemonicBackedUp());
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(consoleLinesWith("procName=removeMnemonic").empty()) << console();
}

}  // namespace
