// Moving the profile keypair to and from the card through the fake backend: what the
// conversion exports receive, the refused arguments, the event each outcome ends in,
// and the blocked database of a profile not yet under its own key.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/accounts/account_events.h"
#include "services/accounts/service.h"

namespace {

using nlohmann::ordered_json;

// Runs both directions of the keypair conversion on a real accounts::Service with one pool thread
// and the fake backend behind it. A test scripts the export's reply, starts a conversion and then
// calls nextOutcome(), which turns the Qt event loop until the listener set in SetUp() has put
// another success flag into m_outcomes. What the backend received is read afterwards from the
// fake's list of calls. The script has to be in place before the conversion starts, since the
// reply is used from there on.
class KeypairConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    // With the profile reported as migrated, a conversion leaves the database unblocked. The
    // process-wide flag therefore stays false for the tests that share this process.
    fake_backend::scriptExport("GetProfileEncryptionInfo", R"({"migrated":true})");
    m_events->on(records::accounts::kConvertingProfileKeypairEvent, [this](const Args& args) {
      m_outcomes.push_back(argsAs<records::accounts::ConvertingProfileKeypairArgs>(args).success);
    });
  }
  void TearDown() override {
    // The pool stops before the fake is reset, so the worker is told to finish while the scripts
    // it may use still stand.
    m_threadpool->shutdown();
    fake_backend::reset();
  }

  // The outcome of the next conversion.
  bool nextOutcome() {
    // Taken after the conversion was called, so only an outcome that arrives during this wait
    // counts. One already recorded by now would be skipped and the wait would run to its end.
    const std::size_t before = m_outcomes.size();
    QElapsedTimer timer;
    timer.start();
    // The events must be processed on this thread for the outcome to come in. Each turn takes at
    // most 10 ms and the whole wait about five seconds, so a lost outcome fails the test and does
    // not hang it.
    while (m_outcomes.size() == before && timer.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(m_outcomes.size(), before);
    // A timeout also returns false, but the expectation above has then failed already, so it
    // cannot pass for a refused conversion.
    return m_outcomes.size() > before && m_outcomes.back();
  }

  // Members are built in the order they are declared, so the emitter and the pool must stand above
  // the service that receives them.
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_threadpool = std::make_shared<ThreadPool>(1);
  accounts::Service m_service{m_events, m_threadpool};
  std::vector<bool> m_outcomes;
};

TEST_F(KeypairConversionTest, BackToTheAppSendsTheNewPasswordHashed) {
  fake_backend::scriptExport("ConvertToRegularAccount", R"({"error":""})");
  m_service.convertQuilletProfileKeypairToRegular("one two three", "0x04encryption", "new pw");
  EXPECT_TRUE(nextOutcome());
  const auto calls = fake_backend::calls("ConvertToRegularAccount");
  ASSERT_EQ(calls.size(), 1u);
  // Only the last argument is hashed; the first two reach the export exactly as given.
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"one two three", "0x04encryption", hashPassword("new pw")}));

  struct Case {
    fake_backend::Reply reply;
    bool success;
  };
  // A null error counts as success, while an error text, a null reply and unparsable text each end
  // in a false outcome and not in silence.
  for (const Case& c : {Case{R"({"error":"wrong password"})", false}, Case{R"({"error":null})", true},
                        Case{std::nullopt, false}, Case{"not json", false}}) {
    fake_backend::scriptExport("ConvertToRegularAccount", c.reply);
    m_service.convertQuilletProfileKeypairToRegular("one two three", "0x04encryption", "new pw");
    EXPECT_EQ(nextOutcome(), c.success) << c.reply.value_or("(null)");
  }
  // None of the five conversions above, failed ones included, has set the flag.
  EXPECT_FALSE(dbBlockedByMigration());
}

TEST_F(KeypairConversionTest, RefusedArgumentsReachNoExport) {
  for (const auto& [mnemonic, current] : std::vector<std::pair<std::string, std::string>>{{"", "0x04"}, {"one", ""}}) {
    m_service.convertQuilletProfileKeypairToRegular(mnemonic, current, "new pw");
    EXPECT_FALSE(nextOutcome());
  }
  const ordered_json account{{"key-uid", "0xk"}};
  m_service.convertRegularProfileKeypairToQuillet(account, ordered_json::object(), "", "pw", "card pw");
  EXPECT_FALSE(nextOutcome());
  m_service.convertRegularProfileKeypairToQuillet(account, ordered_json::object(), "0xcard", "pw", "");
  EXPECT_FALSE(nextOutcome());
  // A refusal and a backend failure both end in false; only the missing calls show that the
  // arguments were turned down before the export.
  EXPECT_TRUE(fake_backend::calls("ConvertToRegularAccount").empty());
  EXPECT_TRUE(fake_backend::calls("ConvertToQuilletAccount").empty());
}

TEST_F(KeypairConversionTest, OntoTheCardSendsTheDataAsTextAndTheCurrentPasswordHashed) {
  fake_backend::scriptExport("ConvertToQuilletAccount", R"({"error":""})");
  m_service.convertRegularProfileKeypairToQuillet(ordered_json{{"key-uid", "0xk"}, {"name", "Ann"}}, nullptr,
                                                  "0xcard", "pw", "card pw");
  EXPECT_TRUE(nextOutcome());
  const auto calls = fake_backend::calls("ConvertToQuilletAccount");
  ASSERT_EQ(calls.size(), 1u);
  // The JSON values travel as compact text. ordered_json keeps "key-uid" ahead of "name", which
  // the exact comparison needs, and the nullptr given for the second value arrives as the text
  // "null".
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{R"({"key-uid":"0xk","name":"Ann"})", "null", "0xcard",
                                                      hashPassword("pw"), "card pw"}));
}

// The flag is process-wide and never cleared: checked in a process of its own.
TEST(KeypairConversionProcess, AProfileNotUnderItsOwnKeyBlocksTheDatabase) {
  // This style runs the test program anew for the child, so the child begins with the flag unset
  // and without threads copied from the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code, 0 for blocked and 1 for not. It reads the flag
  // straight after the call with no event loop turned, so the block has to be in place by the time
  // the conversion call returns.
  EXPECT_EXIT(
      {
        fake_backend::reset();
        fake_backend::scriptExport("GetProfileEncryptionInfo", R"({"migrated":false})");
        auto events = std::make_shared<EventEmitter>();
        auto pool = std::make_shared<ThreadPool>(1);
        accounts::Service service(events, pool);
        service.convertQuilletProfileKeypairToRegular("one", "0x04", "pw");
        const bool blocked = dbBlockedByMigration();
        pool->shutdown();
        std::_Exit(blocked ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
