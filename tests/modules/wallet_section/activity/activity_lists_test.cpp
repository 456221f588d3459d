// The activity controller's recipients, collectibles and oldest time on the fake
// backend: the request texts and offsets, the loading flags from request to answer,
// the models' rows, uids and look-ups, answers that fail to read; the collectible
// and asset entries of the filter, where an entry that fails to read is left out; the
// start time in local time; the meta object's slots in the order QML lists them.
#include <QAbstractItemModelTester>
#include <QMetaMethod>
#include <QSignalSpy>

#include <ctime>
#include <utility>

#include "modules/wallet_section/activity/collectibles_model.h"
#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/activity/events_handler.h"
#include "modules/wallet_section/activity/filter_status.h"
#include "modules/wallet_section/activity/recipients_model.h"
#include "records/settings/settings_dto.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "services/token/service.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"
#include "tests/support/environment.h"

namespace {

using namespace wallet_account_test;
using wallet_activity::Controller;

// The capitals are deliberate: the filter sends this address in small letters, and a collectible's
// uid is found with the address in small letters, so the expectations below spell it as 0xc0ffee.
const std::string kContract = "0xC0ffee0000000000000000000000000000000042";
// As a token's address this one gives an asset entry of tokenType 0, where kContract gives
// tokenType 1.
const std::string kZero = "0x0000000000000000000000000000000000000000";

// Each test drives one controller from both ends: the fake backend gives the immediate reply to a
// request, and wallet() or walletText() emits the later answer as a signal. The two meet in the
// session id 7, which the scripted session start returns and the emitted signals carry by default.
// Both list models stay under a model tester all the while.
class ActivityListsTest : public WalletAccountTest {
 protected:
  // The replies are scripted and the networks fetched before the controller is made, so that its
  // first session already finds them.
  void SetUp() override {
    WalletAccountTest::SetUp();
    networks->fetchNetworks();
    // This reply becomes the session id: requests carry it as their first parameter, and the
    // helpers below answer with the same number.
    fake_backend::script("wallet_startActivityFilterSessionV2", "7");
    for (const char* method : {"wallet_stopActivityFilterSession", "wallet_updateActivityFilterForSession",
                               "wallet_getActivityCollectiblesAsync", "wallet_getOldestActivityTimestampAsync"})
      fake_backend::script(method, "null");
    // With false as the default reply, recipients count as loading until a test emits the answer.
    fake_backend::script("wallet_getRecipientsAsync", "false");
    controller = std::make_unique<Controller>(nullptr, nullptr, nullptr, networks, events);
    // In Fatal mode a row signal that does not fit the model's rows ends the whole test program at
    // that point, so every page taken below also checks the insert and remove signals.
    recipientsTester = std::make_unique<QAbstractItemModelTester>(
        &controller->recipientsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    collectiblesTester = std::make_unique<QAbstractItemModelTester>(
        &controller->collectiblesModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  // The testers go first because they watch models reached through the controller, and the
  // controller goes before the base fixture takes down what it was built on.
  void TearDown() override {
    recipientsTester.reset();
    collectiblesTester.reset();
    controller.reset();
    WalletAccountTest::TearDown();
  }
  // Starts session 7. The address and the chains 1 and 10 given here are the ones the expected
  // request texts repeat.
  void open() { controller->setFilterAddressesAndChains({kDefault}, {1, 10}); }
  // Takes the message as raw text. The tests check the outcome right after the call without
  // running an event loop, so they rely on the signal being handled within emitEvent.
  void walletText(const std::string& type, const std::string& message, std::int64_t requestId = 7) {
    signal_records::WalletSignal signal(SignalType::Wallet);
    signal.eventType = type;
    signal.message = message;
    signal.requestId = requestId;
    events->emitEvent(signal_records::kWalletSignal, signal);
  }
  void wallet(const std::string& type, const Json& message, std::int64_t requestId = 7) {
    walletText(type, message.dump(), requestId);
  }
  // Needs at least one earlier request of that method, since back() has no element to give on an
  // empty list.
  static Json lastParams(const char* method) { return params(fake_backend::requests(method).back()); }
  // Numbers the addresses by position, so an overlap shows in the names: addresses(39, 2) gives
  // 0xpeer39 and 0xpeer40, and the first of these is already the last row of addresses(0, 40).
  static Json addresses(int first, int count) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) list.push_back("0xpeer" + std::to_string(i));
    return list;
  }
  // tokenId stays a text and is not checked here, which lets a test pass a hexadecimal id that the
  // reader refuses. The image address ends in the same id, so a look-up can be tied to its row.
  static Json collectible(std::int64_t chainId, const std::string& address, const std::string& tokenId,
                          const std::string& name) {
    return {{"id", {{"contractID", {{"chainID", chainId}, {"address", address}}}, {"tokenID", tokenId}}},
            {"name", name},
            {"image_url", "https://img.invalid/" + tokenId}};
  }
  // The default code 1 is the one with which the tests expect a page to be taken.
  static Json collectiblesPage(const Json& collectibles, std::int64_t offset, bool hasMore, int code = 1) {
    return {{"collectibles", collectibles}, {"hasMore", hasMore}, {"offset", offset}, {"errorCode", code}};
  }
  // Finds the role's number by its name. A name the model does not have gives 0, which is
  // Qt::DisplayRole, so a misspelt role reads that role's data and does not fail by itself.
  static QVariant roleOf(const QAbstractItemModel& model, int row, const char* role) {
    return model.data(model.index(row, 0), model.roleNames().key(role));
  }

  // Declared before the testers, so that even without TearDown the members would be destroyed in
  // reverse order, testers first.
  std::unique_ptr<Controller> controller;
  std::unique_ptr<QAbstractItemModelTester> recipientsTester;
  std::unique_ptr<QAbstractItemModelTester> collectiblesTester;
};

// The reply tells whether the answer is still to come: true ends loading at once,
// false leaves it to the answer; a first page's reply of another kind, or a failed
// call, ends it with a log line.
TEST_F(ActivityListsTest, RecipientsLoadingFollowsTheReplyAndTheAnswer) {
  open();
  struct Case {
    const char* what;
    std::string reply;  // empty: the call fails
    bool loadingAfter;
    // Null means that the console is not checked for this case.
    const char* logged;
  } cases[] = {{"true", "true", false, nullptr},
               {"false", "false", true, nullptr},
               {"a text", R"("yes")", false, "kind=string"},
               {"a failure", "", false, "error fetching recipients: "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The "false" case leaves loading on, so each case is put back to off; what is read after the
    // call then comes from that call alone.
    controller->status().setLoadingRecipients(false);
    if (c.reply.empty())
      fake_backend::scriptError("wallet_getRecipientsAsync", -32000, "down");
    else
      fake_backend::script("wallet_getRecipientsAsync", c.reply);
    controller->updateRecipientsModel();
    EXPECT_EQ(controller->status().getLoadingRecipients(), c.loadingAfter);
    if (c.logged) EXPECT_NE(console().find(c.logged), std::string::npos) << console();
  }
  // The parameters are the session, the chains, the addresses, the offset and the page limit, in
  // this order; the paging tests pick the offset out as index 3 and the limit as index 4.
  EXPECT_EQ(lastParams("wallet_getRecipientsAsync"), Json::parse(R"([7,[1,10],[")" + kDefault + R"("],0,2000])"));

  // The answer ends loading, whatever it holds.
  fake_backend::script("wallet_getRecipientsAsync", "false");
  controller->updateRecipientsModel();
  // The message has no addresses at all and an error code, yet it must still end the loading that
  // the reply false left on.
  walletText(wallet_activity::kRecipientsResult, R"({"offset":0,"errorCode":3})");
  EXPECT_FALSE(controller->status().getLoadingRecipients());
  EXPECT_NE(console().find("error fetching recipients: "), std::string::npos);
  EXPECT_NE(console().find("ErrorCodeFailed"), std::string::npos) << console();
  controller->updateRecipientsModel();
  walletText(wallet_activity::kRecipientsResult, R"({"offset":0,"errorCode":4})");
  EXPECT_FALSE(controller->status().getLoadingRecipients());
}

// Pages by offset: 0 replaces, the row count appends (an empty page too, announcing
// count and hasMore), any other offset is dropped; more asks from the row count.
TEST_F(ActivityListsTest, RecipientsPageByTheRowCount) {
  open();
  auto& model = controller->recipientsModel();
  // Both spies are attached before the first page, so their totals at the end cover every page of
  // this test up to there.
  QSignalSpy count(&model, &wallet_activity::RecipientsModel::countChanged);
  QSignalSpy hasMore(&model, &wallet_activity::RecipientsModel::hasMoreChanged);
  wallet(wallet_activity::kRecipientsResult,
         Json{{"addresses", addresses(0, 40)}, {"offset", 0}, {"hasMore", true}, {"errorCode", 1}});
  ASSERT_EQ(model.getCount(), 40);
  EXPECT_TRUE(model.getHasMore());
  EXPECT_EQ(roleOf(model, 3, "address"), "0xpeer3");
  EXPECT_EQ(roleOf(model, 3, "hasName"), false);
  // Roles are numbered from Qt::UserRole + 1, that is 256 + 1 = 257, in the order they are
  // declared.
  EXPECT_EQ(model.roleNames().key("address"), 257);
  EXPECT_EQ(model.roleNames().key("hasName"), 258);

  controller->loadMoreRecipients();
  EXPECT_EQ(lastParams("wallet_getRecipientsAsync")[3], 40);
  EXPECT_EQ(lastParams("wallet_getRecipientsAsync")[4], 2000);
  // This page starts one row too early: its first address is already row 39, and appending it
  // would show 0xpeer39 twice. The whole page is dropped, its hasMore too, so the count stays 40
  // and hasMore stays true.
  wallet(wallet_activity::kRecipientsResult,
         Json{{"addresses", addresses(39, 2)}, {"offset", 39}, {"hasMore", false}, {"errorCode", 1}});
  EXPECT_EQ(model.getCount(), 40);
  EXPECT_TRUE(model.getHasMore());
  EXPECT_NE(console().find("offset != self.addresses.len"), std::string::npos);
  wallet(wallet_activity::kRecipientsResult,
         Json{{"addresses", Json::array({"0xlast", 5})}, {"offset", 40}, {"errorCode", 1}});
  // The number 5 is no text but still takes a row, as an empty address. Because the row count is
  // the next offset, leaving it out would give 41 here and the page at offset 42 would be dropped.
  ASSERT_EQ(model.getCount(), 42);
  EXPECT_EQ(model.addresses()[40], "0xlast");
  EXPECT_EQ(model.addresses()[41], "");
  // The page named no hasMore, which reads as false.
  EXPECT_FALSE(model.getHasMore());
  wallet(wallet_activity::kRecipientsResult, Json{{"addresses", Json::array()}, {"offset", 42}, {"errorCode", 1}});
  // Three pages were taken: 40 rows, 2 more, and the empty one at offset 42. The dropped page at
  // offset 39 announced nothing.
  EXPECT_EQ(count.count(), 3);
  // The last two pages both say false, and still each is announced; unlike the collectibles model,
  // this one does not compare with the old value.
  EXPECT_EQ(hasMore.count(), 3);

  // No addresses at offset 0 empties the list.
  wallet(wallet_activity::kRecipientsResult, Json{{"offset", 0}, {"hasMore", true}, {"errorCode", 1}});
  EXPECT_EQ(model.getCount(), 0);
  EXPECT_TRUE(model.getHasMore());
}

// Each request counts until its answer; an answer ends one, also one that fails to
// read (a hexadecimal token id).
TEST_F(ActivityListsTest, CollectiblesCountTheirRequestsUntilAnswered) {
  open();
  auto& status = controller->status();
  // Two requests are left open on purpose: a plain flag would be cleared by the first answer,
  // while the count goes from 2 to 1 and reaches 0 only with the second.
  controller->updateCollectiblesModel();
  controller->updateCollectiblesModel();
  EXPECT_EQ(lastParams("wallet_getActivityCollectiblesAsync"), Json::parse(R"([7,[1,10],[")" + kDefault + R"("],0,2000])"));
  wallet(wallet_activity::kCollectiblesResult, collectiblesPage(Json::array(), 0, false));
  EXPECT_EQ(status.loadingCollectibles(), 1);
  wallet(wallet_activity::kCollectiblesResult,
         collectiblesPage(Json::array({collectible(1, kContract, "0x2a", "hex")}), 0, false));
  // The unreadable page adds no row, but it has answered its request; were it not counted, loading
  // would never end.
  EXPECT_EQ(status.loadingCollectibles(), 0);
  EXPECT_EQ(controller->collectiblesModel().getCount(), 0);

  fake_backend::scriptError("wallet_getActivityCollectiblesAsync", -32000, "down");
  controller->updateCollectiblesModel();
  // A call that fails gets no later answer, so its request has to be taken off the count at once.
  EXPECT_EQ(status.loadingCollectibles(), 0);
  EXPECT_NE(console().find("error fetching collectibles: "), std::string::npos);
}

// A row's uid is its chain, address and token id joined by plus signs, and it is the key of the
// look-ups by uid. getUidForData goes the other way, from token id and address to a uid.
TEST_F(ActivityListsTest, CollectiblesRowsUidsAndLookUps) {
  open();
  auto& model = controller->collectiblesModel();
  // An empty model already says there is more; otherwise a view would never ask for the first
  // page.
  EXPECT_TRUE(model.getHasMore());
  // A view at the end of the list asks for more through the list interface too.
  EXPECT_TRUE(model.canFetchMore(QModelIndex()));
  // fetchMore loads nothing itself but passes the wish on as a signal.
  QSignalSpy asked(&model, &wallet_activity::ActivityCollectiblesModel::loadMoreItems);
  model.fetchMore(QModelIndex());
  EXPECT_EQ(asked.count(), 1);
  wallet(wallet_activity::kCollectiblesResult,
         collectiblesPage(Json::array({collectible(1, "0xabc", "42", ""), collectible(10, kContract, "7", "Kitty"),
                                       collectible(1, "0xdef", "1", "a"), collectible(1, "0xdef", "2", "b"),
                                       collectible(1, "0xdef", "3", "c")}),
                          0, true));
  ASSERT_EQ(model.getCount(), 5);
  const QStringList roles{"uid", "chainId", "contractAddress", "tokenId", "name", "imageUrl"};
  for (int i = 0; i < roles.size(); ++i) EXPECT_EQ(model.roleNames().value(257 + i), roles[i].toUtf8());
  EXPECT_EQ(roleOf(model, 0, "uid"), "1+0xabc+42");
  // The name came in empty, so the row shows the token id behind a hash sign in its place.
  EXPECT_EQ(roleOf(model, 0, "name"), "#42");
  EXPECT_EQ(roleOf(model, 1, "chainId"), 10);
  EXPECT_EQ(roleOf(model, 1, "tokenId"), "7");
  EXPECT_EQ(roleOf(model, 1, "imageUrl"), "https://img.invalid/7");
  // The six roles take 257 to 262, so 263 is the first number beyond them.
  EXPECT_FALSE(model.data(model.index(0, 0), 263).isValid());

  // The page gave this contract with capitals, and the uid is found with small letters.
  EXPECT_EQ(model.getName("10+" + QString::fromStdString(kContract).toLower() + "+7"), "Kitty");
  EXPECT_EQ(model.getImageUrl("1+0xabc+42"), "https://img.invalid/42");
  EXPECT_EQ(model.getName("1+0xabc+43"), "");
  // The first case finds row 0 by token id and address, whatever the letter case, and returns that
  // row's uid with chain 1 although chain 10 was asked. 0xAB is only the beginning of 0xabc and
  // matches no row, so a uid is put together from the arguments, with dashes and the capitals
  // kept. That needs a chain and a token id: chain 0 or an empty id gives an empty uid.
  struct UidCase {
    QString tokenId, tokenAddress;
    qint64 chainId;
    QString uid;
  } uids[] = {{"42", "0xABC", 10, "1+0xabc+42"},
              {"42", "0xAB", 10, "10-0xAB-42"},
              {"42", "0xAB", 0, ""},
              {"", "0xAB", 10, ""}};
  for (const auto& c : uids) EXPECT_EQ(model.getUidForData(c.tokenId, c.tokenAddress, c.chainId), c.uid) << c.uid.toStdString();

  // Offset 0 again: the rows go, then the new ones come, each step counted; the same
  // hasMore is not announced. Another offset is refused.
  QSignalSpy count(&model, &wallet_activity::ActivityCollectiblesModel::countChanged);
  // hasMore is true from the first page, and the next page says true again, so this spy stays at 0
  // until a page that says false is taken.
  QSignalSpy hasMore(&model, &wallet_activity::ActivityCollectiblesModel::hasMoreChanged);
  wallet(wallet_activity::kCollectiblesResult,
         collectiblesPage(Json::array({collectible(1, "0x1", "1", "x"), collectible(1, "0x1", "2", "y"),
                                       collectible(1, "0x1", "3", "z")}),
                          0, true));
  EXPECT_EQ(model.getCount(), 3);
  // The count changes twice, from 5 to 0 and from 0 to 3.
  EXPECT_EQ(count.count(), 2);
  EXPECT_EQ(hasMore.count(), 0);
  controller->loadMoreCollectibles();
  EXPECT_EQ(lastParams("wallet_getActivityCollectiblesAsync")[3], 3);
  wallet(wallet_activity::kCollectiblesResult, collectiblesPage(Json::array({collectible(1, "0x1", "9", "w")}), 2, false));
  // The refused page at offset 2 also said there was no more; that is ignored with its row, or the
  // list would stop loading early.
  EXPECT_EQ(model.getCount(), 3);
  EXPECT_NE(console().find("invalid offset"), std::string::npos);
  wallet(wallet_activity::kCollectiblesResult, collectiblesPage(Json::array({collectible(1, "0x1", "9", "w")}), 3, false));
  EXPECT_EQ(model.getCount(), 4);
  EXPECT_EQ(hasMore.count(), 1);
  // Once hasMore is false a view stops asking.
  EXPECT_FALSE(model.canFetchMore(QModelIndex()));
}

// The loading flag ends with every answer here, but the time is replaced only when the error code
// is 1; codes 3 and 0 keep the earlier one.
TEST_F(ActivityListsTest, TheOldestTimeIsTakenOnlyOnSuccess) {
  open();
  auto& status = controller->status();
  QSignalSpy started(&status, &wallet_activity::FilterStatus::startTimestampChanged);
  controller->updateStartTimestamp();
  EXPECT_TRUE(status.getLoadingStartTimestamp());
  // This request carries no chains, only the session and the addresses.
  EXPECT_EQ(lastParams("wallet_getOldestActivityTimestampAsync"), Json::parse(R"([7,[")" + kDefault + R"("]])"));
  wallet(wallet_activity::kOldestTimestampResult, Json{{"timestamp", 1600000000}, {"errorCode", 1}});
  EXPECT_FALSE(status.getLoadingStartTimestamp());
  EXPECT_EQ(status.getStartTimestamp(), 1600000000);
  EXPECT_EQ(started.count(), 1);

  controller->updateStartTimestamp();
  // The time 5 in a failed answer would show at once if it were taken, as it differs from the one
  // already held.
  wallet(wallet_activity::kOldestTimestampResult, Json{{"timestamp", 5}, {"errorCode", 3}});
  EXPECT_FALSE(status.getLoadingStartTimestamp());
  EXPECT_EQ(status.getStartTimestamp(), 1600000000);
  EXPECT_NE(console().find("error fetching start timestamp: "), std::string::npos);
  controller->updateStartTimestamp();
  wallet(wallet_activity::kOldestTimestampResult, Json{{"timestamp", 5}, {"errorCode", 0}});
  EXPECT_FALSE(status.getLoadingStartTimestamp());
  EXPECT_EQ(status.getStartTimestamp(), 1600000000);

  // Without a session the requests carry -1, and answers to them come in.
  fake_backend::scriptError("wallet_startActivityFilterSessionV2", -32000, "down");
  // A second controller on the same events sees the same signals as the first, so each must pick
  // its answers by the request id.
  Controller idle(nullptr, nullptr, nullptr, networks, events);
  idle.newFilterSession();
  idle.updateStartTimestamp();
  EXPECT_EQ(lastParams("wallet_getOldestActivityTimestampAsync")[0], -1);
  wallet(wallet_activity::kOldestTimestampResult, Json{{"timestamp", 1700000000}, {"errorCode", 1}}, -1);
  EXPECT_EQ(idle.status().getStartTimestamp(), 1700000000);
  // The answer with id -1 reached the idle controller alone; the first one, in session 7, keeps
  // its time.
  EXPECT_EQ(status.getStartTimestamp(), 1600000000);
}

// Without an oldest time the start is 1 January 2000 at midnight where the user is.
TEST_F(ActivityListsTest, TheDefaultStartIsMidnightOfTheNewYear2000InLocalTime) {
  struct Case {
    const char* zone;
    // 946684800 is midnight in UTC. Kolkata is 5.5 hours ahead, so its midnight comes 19800
    // seconds earlier, at 946665000; New York in January is 5 hours behind, so its own comes 18000
    // seconds later, at 946702800.
    qlonglong start;
  } cases[] = {{"UTC", 946684800}, {"Asia/Kolkata", 946684800 - 19800}, {"America/New_York", 946684800 + 18000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    test_env::Scoped zone("TZ", c.zone);
    // The C library keeps the zone it read last; without this call the new TZ value might not be
    // used.
    tzset();
    wallet_activity::FilterStatus status;
    EXPECT_EQ(status.getStartTimestamp(), c.start);
    // -1 stands for no time known and gives the default again, while any real time such as 86400
    // is returned as it was set.
    status.setStartTimestamp(-1);
    EXPECT_EQ(status.getStartTimestamp(), c.start);
    status.setStartTimestamp(86400);
    EXPECT_EQ(status.getStartTimestamp(), 86400);
  }
  // The last zone's scope has ended by now, so the library reads the zone anew and later tests do
  // not run in New York time.
  tzset();
}

// A uid that reads gives a collectible of the filter; one that does not is logged and
// left out, never sent with part of its identity.
TEST_F(ActivityListsTest, TheCollectibleFilterTakesTheUidsThatRead) {
  open();
  // A uid here is chain, address and token id joined by dashes. The decimal id is sent in
  // hexadecimal: 42 becomes 0x2a, and 1_000, its underscore skipped, becomes 0x3e8. An empty
  // address leaves the address key out, an empty id counts as 0, and a fourth part is ignored. A
  // missing dash, a short address, an id written as 0x2a or a chain that is no number refuses the
  // whole uid.
  struct Case {
    const char* uid;
    Json sent;  // null: left out
  } cases[] = {
      {"1-0xC0ffee0000000000000000000000000000000042-42",
       {{"tokenType", 2}, {"chainId", 1}, {"address", "0xc0ffee0000000000000000000000000000000042"}, {"tokenId", "0x2a"}}},
      {"10--7", {{"tokenType", 2}, {"chainId", 10}, {"tokenId", "0x7"}}},
      {"10--1_000-extra", {{"tokenType", 2}, {"chainId", 10}, {"tokenId", "0x3e8"}}},
      {"10--", {{"tokenType", 2}, {"chainId", 10}, {"tokenId", "0x0"}}},
      {"nodash", nullptr},
      {"1-0xab-42", nullptr},
      {"1-0xC0ffee0000000000000000000000000000000042-0x2a", nullptr},
      {"x-0xC0ffee0000000000000000000000000000000042-1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uid);
    // Each case replaces the list of the one before, so what is sent can only come from this uid.
    controller->setFilterCollectibles(QString::fromStdString(Json::array({c.uid}).dump()));
    controller->updateFilter();
    const Json sent = lastParams("wallet_updateActivityFilterForSession")[1]["collectibles"];
    // A refused uid leaves an empty array in the request, not a null.
    EXPECT_EQ(sent, c.sent.is_null() ? Json::array() : Json::array({c.sent}));
  }
  EXPECT_NE(console().find("Invalid collectible uid: "), std::string::npos);
  EXPECT_NE(console().find("uid=nodash"), std::string::npos) << console();
  // The line names the uid alone.
  const std::string log = console();
  // If the line is the first of the log, rfind finds nothing and returns npos, and adding 1 wraps
  // it to 0, the start of the text.
  const auto lineStart = log.rfind('\n', log.find("uid=nodash")) + 1;
  const std::string line = log.substr(lineStart, log.find('\n', lineStart) - lineStart);
  EXPECT_EQ(line.find(" error="), std::string::npos) << line;

  // The good ones of a list stay in order; a text that is no array keeps them.
  controller->setFilterCollectibles(R"(["10--7", "bad", "1--1"])");
  // "bad" is dropped from the middle and its neighbours close up, so 1--1 is now at index 1.
  ASSERT_EQ(controller->filter().collectibles.size(), 2u);
  EXPECT_EQ(controller->filter().collectibles[1].chainId, 1);
  // An object is valid JSON but no array, and the other text is no JSON at all; both leave the two
  // collectibles in place.
  controller->setFilterCollectibles("{}");
  controller->setFilterCollectibles("no json");
  EXPECT_EQ(controller->filter().collectibles.size(), 2u);
  EXPECT_NE(console().find("invalid array of json strings"), std::string::npos);
}

// The controller's meta object lists the slots and properties in the order QML's
// tools show them.
TEST_F(ActivityListsTest, TheSlotsAndPropertiesKeepTheirOrder) {
  const QMetaObject& meta = Controller::staticMetaObject;
  QStringList slotNames;
  // Starting at methodOffset skips what QObject brings along. The order is that of the
  // declarations, so moving, renaming or adding a slot in the controller has to be matched in this
  // list.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Slot) slotNames << QString::fromLatin1(meta.method(i).name());
  EXPECT_EQ(slotNames, (QStringList{"getModel", "getRecipientsModel", "getCollectiblesModel", "newFilterSession",
                                "updateFilter", "resetActivityData", "loadMoreItems", "updateCollectiblesModel",
                                "loadMoreCollectibles", "resetFilter", "setFilterTime", "setFilterType",
                                "updateStartTimestamp", "setFilterStatus", "setFilterToAddresses",
                                "setFilterCollectibles", "setFilterAssets", "setFilterAddressesJson",
                                "setFilterChainsJson", "updateRecipientsModel", "loadMoreRecipients", "getStatus",
                                "noLimitTimestamp"}));
  QStringList properties;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) properties << meta.property(i).name();
  EXPECT_EQ(properties, (QStringList{"model", "recipientsModel", "collectiblesModel", "status"}));
  // The getters hand out the very objects the C++ accessors refer to, not copies, so QML and the
  // tests above see the same rows.
  EXPECT_EQ(controller->getRecipientsModel().value<QObject*>(), static_cast<QObject*>(&controller->recipientsModel()));
  EXPECT_EQ(controller->getCollectiblesModel().value<QObject*>(),
            static_cast<QObject*>(&controller->collectiblesModel()));
}

// The asset filter over the token service: each key gives one entry per chain with a
// network; a token whose address does not read is logged and left out.
class ActivityAssetFilterTest : public ActivityListsTest {
 protected:
  // All replies and the currency are in place before the token service starts, and the controller
  // under test is made only once the tokens have arrived. It is a second controller: the one from
  // the base fixture was given no token service.
  void SetUp() override {
    ActivityListsTest::SetUp();
    // One token for each way an asset can go: the zero address, an address too short to read, and
    // an ordinary contract, this one on chain 10.
    fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode",
                         Json::array({{{"crossChainId", "eth-native"}, {"address", kZero}, {"symbol", "ETH"},
                                       {"decimals", 18}, {"chainId", 1}},
                                      {{"crossChainId", "odd"}, {"address", "0x12"}, {"symbol", "ODD"},
                                       {"decimals", 18}, {"chainId", 1}},
                                      {{"crossChainId", "dai"}, {"address", kContract}, {"symbol", "DAI"},
                                       {"decimals", 18}, {"chainId", 10}}})
                             .dump());
    for (const char* method : {"wallet_getAllTokens", "accounts_getTokenPreferences", "wallet_getAllTokenLists",
                               "wallet_getTokensByKeys"})
      fake_backend::script(method, "[]");
    for (const char* method : {"wallet_isChainSupportedForSwapViaParaswap", "wallet_isChainSupportedForSwapViaLiFi"})
      fake_backend::script(method, "false");
    fake_backend::script("wallet_fetchMarketValues", "{}");
    fake_backend::script("wallet_fetchTokenDetails", "{}");
    fake_backend::script("wallet_fetchPrices", "{}");
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    settings->setSettings(std::move(dto));
    tokens->init();
    // The tokens arrive while events run, so the set-up waits for one of them. If it never comes,
    // the test body is skipped but TearDown still runs, with withTokens still null.
    ASSERT_TRUE(runEventsUntil([&] { return tokens->getTokenByKey("1-0x12") != nullptr; }));
    withTokens = std::make_unique<Controller>(nullptr, tokens, nullptr, networks, events);
    withTokens->setFilterAddressesAndChains({kDefault}, {1, 10});
  }
  void TearDown() override {
    // The controller uses the token service, so it goes before the service is shut down.
    withTokens.reset();
    tokens->destroy();
    ActivityListsTest::TearDown();
  }
  // Sends the filter and reads it back from that request, so the checks see what the backend gets,
  // not the controller's own state.
  Json sentAssets() {
    withTokens->updateFilter();
    return lastParams("wallet_updateActivityFilterForSession")[1]["assets"];
  }
  // Made together with the fixture, before any SetUp runs; it asks for tokens only after init(),
  // when the replies are scripted.
  std::shared_ptr<token::Service> tokens = std::make_shared<token::Service>(events, pool, networks, settings);
  std::unique_ptr<Controller> withTokens;
};

// Three keys over two chains could give six entries. The key 1-0x12 gives none on either chain,
// and the other two keys keep their order, so four are left.
TEST_F(ActivityAssetFilterTest, AnAssetWhoseAddressDoesNotReadIsLeftOut) {
  const Json native{{"tokenType", 0}, {"chainId", 1}, {"address", kZero}};
  const Json daiEntry{{"tokenType", 1}, {"chainId", 10}, {"address", "0xc0ffee0000000000000000000000000000000042"}};
  const auto dai = tokens->getTokensByGroupKey("dai");
  ASSERT_EQ(dai.size(), 1u);
  withTokens->setFilterAssets(QString::fromStdString(Json::array({"1-" + kZero, "1-0x12", std::string(dai[0]->key())}).dump()), false);
  // One entry per known chain of the filter, the token's own chain id in each.
  EXPECT_EQ(sentAssets(), Json::array({native, native, daiEntry, daiEntry}));
  EXPECT_NE(console().find("Error parsing address"), std::string::npos);
  EXPECT_NE(console().find("strAddress=0x12"), std::string::npos) << console();
}

// The text is read first: one that is no array keeps the asset filter; excluding
// assets empties it at once, and nothing brings it back until assets are chosen again.
TEST_F(ActivityAssetFilterTest, AssetsAreReplacedOnlyByAListThatReads) {
  const Json native{{"tokenType", 0}, {"chainId", 1}, {"address", kZero}};
  // The same key is given twice, yet two chains give two entries and not four: a repeated key
  // counts once.
  withTokens->setFilterAssets(QString::fromStdString(Json::array({"1-" + kZero, "1-" + kZero}).dump()), false);
  EXPECT_EQ(sentAssets(), Json::array({native, native}));
  for (const char* text : {"{}", "no json", ""}) {
    SCOPED_TRACE(text);
    withTokens->setFilterAssets(text, false);
    EXPECT_EQ(sentAssets(), Json::array({native, native}));
  }
  // The keys were kept too: a rebuild for new chains still finds them.
  withTokens->setFilterChainsJson("[10, 1]", true);
  EXPECT_EQ(sentAssets(), Json::array({native, native}));
  // With excluding on, even a text that does not read empties the filter, unlike the three texts
  // above.
  withTokens->setFilterAssets("no json", true);
  EXPECT_EQ(sentAssets(), Json::array());
  // A change of chains builds the entries again; they stay empty, which shows that the keys went
  // too.
  withTokens->setFilterChainsJson("[1]", true);
  EXPECT_EQ(sentAssets(), Json::array());
  withTokens->setFilterAssets(QString::fromStdString(Json::array({"1-" + kZero}).dump()), false);
  // Only chain 1 is left in the filter, so the key gives a single entry.
  EXPECT_EQ(sentAssets(), Json::array({native}));
}

}  // namespace
