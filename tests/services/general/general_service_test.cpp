// The general service through the fake backend: the messenger start once per
// login, its result, logout, backup import and password scores.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "core/errors.h"
#include "records/accounts/account_events.h"
#include "records/activity_center/activity_center_notifications_response.h"
#include "services/accounts/service.h"
#include "services/general/service.h"

#include <QMetaMethod>

namespace {

// Runs the service against scripted backend replies and records what it tells the rest of the
// program. The messenger start and the backup import go through the pool, and their results come
// back as events whose error texts the fixture collects in m_started and m_imports; an empty text
// there means success. These tests need waitFor, which keeps the Qt event loop turning. Logout and
// password scores are answered within the call and are checked right after it. The last test needs
// no backend: it compares the slots that two services declare with a fixed list.
class GeneralServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    m_events->on(records::accounts::kMessengerStartedEvent, [this](const Args& args) {
      m_started.push_back(argsAs<records::accounts::MessengerStartedArgs>(args).error);
    });
    m_events->on(records::accounts::kLocalBackupImportCompletedEvent, [this](const Args& args) {
      m_imports.push_back(argsAs<records::accounts::LocalBackupImportCompletedArgs>(args).error);
    });
  }
  void TearDown() override {
    // Stops the tasks before the scripts go, so that a late task does not meet a backend that has
    // been reset under it.
    m_threadpool->shutdown();
    fake_backend::reset();
  }

  // Handles Qt events in slices of at most 10 ms until the condition holds or 5 seconds have gone.
  // The condition is tested before the first slice, so one that already holds costs nothing, and
  // once more at the end, so one met in the last slice still counts. Blocking the thread instead
  // would keep the results from being delivered.
  bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
  }

  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_threadpool = std::make_shared<ThreadPool>(1);
  // Declared after the emitter and the pool because it is built from them.
  general::Service m_service{m_events, m_threadpool};
  std::vector<std::string> m_started;
  std::vector<std::string> m_imports;
};

TEST_F(GeneralServiceTest, MessengerStartsOncePerLogin) {
  fake_backend::script("zephelext_startMessenger", "{}");
  fake_backend::scriptExport("Logout", R"({"error":""})");
  m_service.startMessenger();
  // Comes before the result of the first start has been handled, so the request itself must be
  // remembered and not just its success. The third call below covers the time after the result.
  m_service.startMessenger();
  ASSERT_TRUE(waitFor([&] { return m_started.size() == 1; }));
  EXPECT_EQ(m_started[0], "");
  m_service.startMessenger();
  // Gives a wrongly started second task a chance to show up before the requests are counted.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(fake_backend::requests("zephelext_startMessenger").size(), 1u);

  m_service.logout();
  // The mark is gone as soon as logout returns, with no events handled in between.
  EXPECT_FALSE(m_service.messengerStartRequested());
  m_service.startMessenger();
  ASSERT_TRUE(waitFor([&] { return m_started.size() == 2; }));
  EXPECT_EQ(fake_backend::requests("zephelext_startMessenger").size(), 2u);
}

// A start that failed is withdrawn: the next login starts the messenger again.
TEST_F(GeneralServiceTest, FailedStartIsReportedAndCanBeRetried) {
  // Here the backend refuses the call, in contrast to a reply that carries an error text, which
  // the next test covers.
  fake_backend::scriptError("zephelext_startMessenger", -32000, "node not ready");
  m_service.startMessenger();
  ASSERT_TRUE(waitFor([&] { return m_started.size() == 1; }));
  EXPECT_NE(m_started[0].find("node not ready"), std::string::npos) << m_started[0];
  // A mark left standing would turn the second startMessenger below into a call that does nothing,
  // and the wait for a second event would run out.
  EXPECT_FALSE(m_service.messengerStartRequested());

  fake_backend::script("zephelext_startMessenger", R"({"activityCenterNotifications":null})");
  m_service.startMessenger();
  ASSERT_TRUE(waitFor([&] { return m_started.size() == 2; }));
  EXPECT_EQ(m_started[1], "");
  EXPECT_TRUE(m_service.messengerStartRequested());
}

// Passes result texts straight to the slot. An "error" that is a number does not count as a
// failure, while a text that is no JSON and a JSON list both do.
TEST_F(GeneralServiceTest, StartResultTexts) {
  struct Case {
    const char* response;
    bool failed;
  };
  for (const Case& c : {Case{R"({"response":{},"error":""})", false}, Case{R"({"error":"boom"})", true},
                        Case{R"({"error":5})", false}, Case{"not json", true}, Case{"[]", true}}) {
    m_started.clear();
    m_service.onAsyncStartMessengerDone(c.response);
    ASSERT_EQ(m_started.size(), 1u) << c.response;
    EXPECT_EQ(!m_started[0].empty(), c.failed) << c.response;
    // The error shown must not quote the reply it could not read.
    EXPECT_EQ(m_started[0].find("not json"), std::string::npos);
  }
}

// The notifications that come with the start go out just before the start's own
// event, also as an empty list; a handler that fails makes the start's event carry
// its message, yet the messenger that ran is not started a second time.
TEST_F(GeneralServiceTest, ActivityCenterNotificationsComeWithTheStart) {
  std::vector<std::string> order;
  std::vector<std::size_t> counts;
  // Empty while the table below runs, so the handler just records. Once set, the handler throws,
  // but only after it has noted the order and the count.
  std::string handlerFailure;
  m_events->on(activity_center::kActivityCenterNotificationsReceivedEvent, [&](const Args& args) {
    order.push_back("notifications");
    counts.push_back(argsAs<activity_center::ActivityCenterNotificationsArgs>(args).activityCenterNotifications.size());
    if (!handlerFailure.empty()) throw ValueError(handlerFailure);
  });
  m_events->on(records::accounts::kMessengerStartedEvent, [&](const Args&) { order.push_back("started"); });
  struct Case {
    const char* response;
    std::vector<std::string> order;
    std::size_t count;
  };
  // What counts is whether the "activityCenterNotifications" field is there: null is announced as
  // an empty list, while an empty response or the text "x" announces nothing. With the error
  // "boom" the list is left out even though it holds an entry.
  for (const Case& c : {Case{R"({"response":{"activityCenterNotifications":null},"error":""})",
                             {"notifications", "started"}, 0},
                        Case{R"({"response":{"activityCenterNotifications":[{},{}]},"error":""})",
                             {"notifications", "started"}, 2},
                        Case{R"({"response":{},"error":""})", {"started"}, 0},
                        Case{R"({"response":"x","error":""})", {"started"}, 0},
                        Case{R"({"response":{"activityCenterNotifications":[{}]},"error":"boom"})", {"started"}, 0}}) {
    order.clear();
    counts.clear();
    m_service.onAsyncStartMessengerDone(c.response);
    EXPECT_EQ(order, c.order) << c.response;
    // A case without a notifications event leaves `counts` empty, and its expected count is then
    // not looked at.
    if (!counts.empty()) EXPECT_EQ(counts.front(), c.count) << c.response;
  }

  fake_backend::script("zephelext_startMessenger", R"({"activityCenterNotifications":[{}],"other":1})");
  handlerFailure = "page not shown";
  m_started.clear();
  // Goes through startMessenger this time and not straight to the slot, because the mark checked
  // at the end is set by the request.
  m_service.startMessenger();
  ASSERT_TRUE(waitFor([&] { return m_started.size() == 1; }));
  EXPECT_EQ(m_started[0], "page not shown");
  // The event carries an error, but it comes from the handler and not from the backend.
  // Withdrawing the mark here would start a running messenger again.
  EXPECT_TRUE(m_service.messengerStartRequested());
}

// Only a non-empty "error" text or a reply that is no JSON refuses a logout, and then
// the messenger of the profile still counts as started. The event bus hears of each
// logout that happened.
TEST_F(GeneralServiceTest, LogoutOutcomes) {
  struct Case {
    fake_backend::Reply reply;
    bool loggedOut;
  };
  // The handler stays registered on the fixture's emitter when this test body has ended, so it
  // shares ownership of the counter instead of pointing at a local variable.
  const auto announced = std::make_shared<int>(0);
  m_events->on(records::accounts::kLoggedOutEvent, [announced](const Args&) { ++*announced; });
  // A reply that is valid JSON without an error text lets the logout through, whatever its shape:
  // a list, a text or null. A messenger start is stricter and fails on a list.
  for (const Case& c : {Case{R"({"error":""})", true}, Case{R"({})", true}, Case{R"({"error":null})", true},
                        Case{R"({"error":"busy"})", false}, Case{"[]", true}, Case{R"("ok")", true},
                        Case{"null", true},
                        Case{"garbage", false}, Case{std::nullopt, false}}) {
    fake_backend::script("zephelext_startMessenger", "{}");
    // A new service for each case begins without a mark, so the start that follows sets it and the
    // check after the logout shows whether it was withdrawn.
    general::Service service(m_events, m_threadpool);
    service.startMessenger();
    fake_backend::scriptExport("Logout", c.reply);
    // The counter runs on through all cases; the difference to this value is what the present case
    // added.
    const int before = *announced;
    service.logout();
    EXPECT_EQ(!service.messengerStartRequested(), c.loggedOut) << c.reply.value_or("<null>");
    // Only a logout that happened is announced, once.
    EXPECT_EQ(*announced - before, c.loggedOut ? 1 : 0) << c.reply.value_or("<null>");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// The score is taken only from an integer "score" in a reply without an "error" field. An empty
// error text is enough to give 0 instead of 4, unlike in a logout, where an empty error means
// success.
TEST_F(GeneralServiceTest, PasswordScores) {
  struct Case {
    fake_backend::Reply reply;
    std::int64_t score;
  };
  for (const Case& c : {Case{R"({"score":3})", 3}, Case{R"({"score":"3"})", 0}, Case{R"({"error":"","score":4})", 0},
                        Case{"{}", 0}, Case{"[4]", 0}, Case{std::nullopt, 0}}) {
    fake_backend::scriptExport("GetPasswordStrengthScore", c.reply);
    EXPECT_EQ(m_service.getPasswordStrengthScore("pw", {"Ann"}), c.score) << c.reply.value_or("<null>");
  }
  // Looks at the first call; the password and the user inputs are the same in each case.
  EXPECT_EQ(fake_backend::calls("GetPasswordStrengthScore").at(0).args.at(0), R"({"password":"pw","userInputs":["Ann"]})");
}

TEST_F(GeneralServiceTest, BackupImportResults) {
  fake_backend::scriptExport("LoadLocalBackup", R"({"error":""})");
  // A file URL has to reach the backend as a plain path, with %20 turned back into a blank. The
  // later calls pass a path without a scheme.
  m_service.importLocalBackupFile("file:///tmp/backup%20one.bak");
  ASSERT_TRUE(waitFor([&] { return m_imports.size() == 1; }));
  EXPECT_EQ(m_imports[0], "");
  EXPECT_EQ(fake_backend::calls("LoadLocalBackup").at(0).args.at(0), R"({"filePath":"/tmp/backup one.bak"})");

  fake_backend::scriptExport("LoadLocalBackup", R"({"error":"bad file"})");
  m_service.importLocalBackupFile("/tmp/b");
  ASSERT_TRUE(waitFor([&] { return m_imports.size() == 2; }));
  EXPECT_EQ(m_imports[1], "bad file");

  // A reply without any text is no JSON and must still end in an event, with some error text; its
  // wording is left open.
  fake_backend::scriptExport("LoadLocalBackup", std::string());
  m_service.importLocalBackupFile("/tmp/b");
  ASSERT_TRUE(waitFor([&] { return m_imports.size() == 3; }));
  EXPECT_FALSE(m_imports[2].empty());
}

}  // namespace

namespace {

// What the task pool and QML see of the two services that receive task results:
// exactly their result slots, in order, each taking one text.
TEST(ServiceQtFaces, GeneralAndAccountsDeclareOnlyTheirResultSlots) {
  // Slots found by name and signature at run time are not checked by the compiler, so this table
  // pins them down.
  struct Face {
    const QMetaObject* meta;
    std::vector<std::pair<const char*, const char*>> resultSlots;  // name, parameter name
  };
  const std::vector<Face> faces = {
      {&general::Service::staticMetaObject,
       {{"onAsyncStartMessengerDone", "response"}, {"onImportLocalBackupFileDone", "response"}}},
      {&accounts::Service::staticMetaObject,
       {{"onAddressesFromNotImportedMnemonicFetched", "jsonString"},
        {"onConvertRegularProfileKeypairToQuillet", "response"},
        {"onConvertQuilletProfileKeypairToRegular", "response"}}},
  };
  for (const Face& face : faces) {
    SCOPED_TRACE(face.meta->className());
    // Equal numbers mean that the class adds no property of its own to those it inherits.
    EXPECT_EQ(face.meta->propertyCount(), face.meta->propertyOffset());
    // The difference counts what the class itself declares, signals and invokable methods
    // included, so an extra one of any kind fails here. A default argument would too, since Qt
    // lists the shorter form as another method. It is an ASSERT because the loop below indexes by
    // this number.
    ASSERT_EQ(face.meta->methodCount() - face.meta->methodOffset(), int(face.resultSlots.size()));
    for (std::size_t i = 0; i < face.resultSlots.size(); ++i) {
      // Indices below methodOffset belong to the base classes. From there on the order is that of
      // the declarations, so swapping two slots in the header breaks the test.
      const QMetaMethod method = face.meta->method(face.meta->methodOffset() + int(i));
      EXPECT_EQ(method.methodType(), QMetaMethod::Slot);
      EXPECT_EQ(method.name(), face.resultSlots[i].first);
      EXPECT_EQ(method.returnType(), QMetaType::Void);
      ASSERT_EQ(method.parameterCount(), 1);
      EXPECT_EQ(method.parameterType(0), QMetaType::QString);
      // Qt keeps the parameter names of the declaration, so renaming a parameter is enough to fail
      // here.
      EXPECT_EQ(method.parameterNames().at(0), face.resultSlots[i].second);
    }
  }
}

}  // namespace
