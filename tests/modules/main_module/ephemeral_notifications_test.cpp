// The window's banners: what the interface, the module's own handlers and the
// notifications manager's in-app notifications add, removing and clicking them.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <vector>

#include "core/events/event_emitter.h"
#include "module_fixture.h"
#include "modules/chat_section/freed_heap_return.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/view.h"
#include "records/notifications/notification_details.h"
#include "records/notifications/notification_events.h"
#include "tests/core/tasks/run_events.h"

namespace {

using main_module::EphemeralNotificationModel;
using notifications::NotificationDetails;
using notifications::NotificationType;

// Feeds the banner list from the view's slots, the module's own handlers and events sent through
// the emitter, and reads the outcome back through the list model's roles. The fixture replaces the
// module's clock with m_now, and a banner takes its id from that clock, so a test knows the id
// beforehand and steps m_now to keep ids apart. An in-app notification goes from inApp through the
// emitter to the module, which adds a row or updates one. A click on a message banner comes back
// as an event that the fixture records in m_navigations. A model tester watches the rows
// throughout.
class EphemeralNotificationsTest : public main_module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    start();
    // The lambda reads m_now whenever the module asks for the time, so a later m_now += 1 takes
    // effect without setting the clock again.
    m_module->setClock([this] { return m_now; });
    // In Fatal mode a row signal that disagrees with the model's contents aborts the run at the
    // change that caused it, even in a test that doesn't look at the rows then.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        &banners(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Listens beside the module's own handler and keeps the three ids as one text, such as
    // "0xc/0xchat/0xmsg", so a test can compare both where clicks led and how many of them
    // navigated.
    m_events->on(notifications::kMakeSectionChatActive, [this](const Args& args) {
      const auto& a = argsAs<notifications::ActiveSectionChatArgs>(args);
      m_navigations << a.sectionId + "/" + a.chatId + "/" + a.messageId;
    });
  }
  EphemeralNotificationModel& banners() { return m_module->view()->viewEphemeralNotificationModel(); }
  // Looks the role number up by its QML name. QHash::key gives 0 for a name it doesn't find, which
  // is Qt::DisplayRole, so a misspelt role reads another role's value instead of failing here.
  QVariant role(int row, const char* name) {
    return banners().data(banners().index(row), banners().roleNames().key(name));
  }
  // The handlers run before emitEvent returns, which is why callers can read the rows straight
  // after this call.
  void inApp(const QString& title, const QString& message, const NotificationDetails& details) {
    notifications::NotificationArgs args;
    args.title = title;
    args.message = message;
    args.details = details;
    m_events->emitEvent(notifications::kDisplayAppNotification, args);
  }

  // Larger than a double can hold exactly: neighbouring doubles are 256 apart at this size, so the
  // steps of 1 used below survive as a 64-bit integer or as text but not as a JavaScript number.
  std::int64_t m_now = 1'700'000'000'123'456'789;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
  QStringList m_navigations;
};

// The ids are the same whatever the kind, so a difference between two banners built this way comes
// from the type or the section.
NotificationDetails kind(NotificationType type, const QString& sectionId = "0xc") {
  NotificationDetails details;
  details.notificationType = type;
  details.sectionId = sectionId;
  details.chatId = "0xchat";
  details.messageId = "0xmsg";
  return details;
}

// A message of a one-to-one chat.
NotificationDetails message(NotificationType type, const QString& sectionId, const QString& chatId, const QString& id) {
  // Takes type and section from kind(), then replaces its fixed chat and message ids so that
  // arrivals can share a chat or differ in it.
  NotificationDetails details = kind(type, sectionId);
  details.chatId = chatId;
  details.messageId = id;
  details.isOneToOne = true;
  return details;
}

// Two numbers out of range end differently: type 7 falls back to 0 and the banner is still shown,
// while action 7 keeps the banner from being added at all.
TEST_F(EphemeralNotificationsTest, BannersFromTheInterfaceKeepTheirValuesWithinRange) {
  main_module::View& view = *m_module->view();
  view.displayEphemeralNotification("Saved", "sub", "img", "icon", "#f00", true, 7, 2, "data", "https://x");
  ASSERT_EQ(banners().rowCount(), 1);
  EXPECT_EQ(role(0, "id").toLongLong(), m_now);
  EXPECT_EQ(role(0, "timestamp").toString(), "1700000000123456789");
  // The slot takes no duration, so these 5000 ms are the module's own choice for a banner from the
  // interface.
  EXPECT_EQ(role(0, "durationInMs").toLongLong(), 5000);
  EXPECT_EQ(role(0, "title").toString(), "Saved");
  EXPECT_EQ(role(0, "ephNotifType").toLongLong(), 0);  // 7 is no type: Default
  EXPECT_EQ(role(0, "actionType").toLongLong(), 2);
  EXPECT_EQ(role(0, "url").toString(), "https://x");
  EXPECT_FALSE(role(0, "details").isValid());

  view.displayEphemeralNotification("Bad", "", "", "", "", false, 1, 7, "", "");  // action out of range
  EXPECT_EQ(banners().rowCount(), 1);
}

TEST_F(EphemeralNotificationsTest, InAppNotificationsChooseTheirLookByKind) {
  QSignalSpy news(m_module->view(), &main_module::View::newsFeedEphemeralNotification);
  struct Case {
    NotificationType type;
    const char* subTitle;
    const char* icon;
    int ephNotifType;
    int actionType;
    const char* actionData;
  };
  // Only the unbanned row swaps the message for a link: its subtitle becomes "Visit community" and
  // its action carries the section id "0xc" that kind() filled in. The other rows keep "msg" and
  // have no action.
  const std::vector<Case> cases{
      {NotificationType::NewContactRequest, "msg", "contact", 0, 0, ""},
      {NotificationType::AcceptedContactRequest, "msg", "checkmark-circle", 1, 0, ""},
      {NotificationType::CommunityMemberBanned, "msg", "communities", 2, 0, ""},
      {NotificationType::CommunityMemberUnbanned, "Visit community", "communities", 1, 1, "0xc"},
      {NotificationType::JoinCommunityRequest, "msg", "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    m_now += 1;
    inApp("title", "msg", kind(c.type));
    // New banners are appended, so the last row is the one just added. These kinds don't join an
    // earlier banner, although they all name the same chat.
    const int row = banners().rowCount() - 1;
    SCOPED_TRACE(int(c.type));
    EXPECT_EQ(role(row, "subTitle").toString(), c.subTitle);
    EXPECT_EQ(role(row, "icon").toString(), c.icon);
    EXPECT_EQ(role(row, "ephNotifType").toLongLong(), c.ephNotifType);
    EXPECT_EQ(role(row, "actionType").toLongLong(), c.actionType);
    EXPECT_EQ(role(row, "actionData").toString(), c.actionData);
  }
  // News takes another way out: no row is added, and the title and notificationId leave in a view
  // signal.
  NotificationDetails item = kind(NotificationType::NewsFeedMessage);
  item.notificationId = "news-1";
  const int rows = banners().rowCount();
  inApp("Release", "", item);
  EXPECT_EQ(banners().rowCount(), rows);
  ASSERT_EQ(news.count(), 1);
  EXPECT_EQ(news.at(0), (QList<QVariant>{"Release", "news-1"}));
}

TEST_F(EphemeralNotificationsTest, RemovingAndClickingGoByTheTimestampText) {
  main_module::View& view = *m_module->view();
  inApp("a", "m", kind(NotificationType::NewMessage));
  m_now += 1;
  inApp("b", "m", kind(NotificationType::MyRequestToJoinCommunityRejected));
  m_now += 1;
  // Called directly, without an event: the module makes this banner itself, title included, and it
  // lands in row 2.
  m_module->onMyRequestAdded();
  EXPECT_EQ(role(2, "title").toString(), "Your Request has been submitted");
  EXPECT_EQ(role(2, "ephNotifType").toLongLong(), 1);

  // The first three texts aren't plain digits and "99" is a number that no banner has; each must
  // leave the three rows alone.
  for (const char* bad : {"", "12a", " 1", "99"}) view.removeEphemeralNotification(bad);
  EXPECT_EQ(banners().rowCount(), 3);

  // A message banner leads to its message; others do not navigate; none is removed.
  view.ephemeralNotificationClicked(role(0, "timestamp").toString());
  view.ephemeralNotificationClicked(role(1, "timestamp").toString());
  view.ephemeralNotificationClicked(role(2, "timestamp").toString());
  // Row 1 carries the same section, chat and message ids as row 0, so a single entry shows that
  // the kind decides whether a click navigates, not the presence of ids.
  EXPECT_EQ(m_navigations, QStringList{"0xc/0xchat/0xmsg"});
  EXPECT_EQ(banners().rowCount(), 3);

  // Made after the failed removals, so it counts just the one below. Argument 1 of rowsRemoved is
  // the first row removed.
  QSignalSpy removed(&banners(), &QAbstractItemModel::rowsRemoved);
  view.removeEphemeralNotification(role(1, "timestamp").toString());
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
  EXPECT_EQ(role(0, "title").toString(), "a");
  EXPECT_EQ(role(1, "title").toString(), "Your Request has been submitted");
}

// Banners that close (a burst's, once their time is up) give the heap's freed pages back
// once, when they have stopped closing.
TEST_F(EphemeralNotificationsTest, ClosedBannersGiveTheFreedHeapBackOnceTheyStopClosing) {
  const chat_section::FreedHeapReturn& freed = m_module->freedHeapReturn();
  std::vector<QString> shown;
  // m_now steps after the body has run, so the number stored in shown is the id the banner was
  // given.
  for (int i = 0; i < 3; ++i, ++m_now) {
    inApp("a", "m", kind(NotificationType::ContactRemoved));
    shown.push_back(QString::number(m_now));
  }
  // Waits past the quiet time with the banners still open, to show that adding them doesn't start
  // a return.
  runEventsFor(int(chat_section::FreedHeapReturn::kQuietMs) + 100);
  EXPECT_EQ(freed.returns(), 0) << "nothing closed, nothing to give back";
  // The three removals run without the event loop turning in between, so they fall into one quiet
  // period and lead to one return.
  for (const QString& id : shown) m_module->view()->removeEphemeralNotification(id);
  ASSERT_EQ(banners().rowCount(), 0);
  EXPECT_EQ(freed.returns(), 0) << "not while they close";
  ASSERT_TRUE(runEventsUntil([&] { return freed.returns() > 0; }));
  EXPECT_EQ(freed.returns(), 1) << "once for the three";
}

// m_now stays put, so both banners have the same id. An id is therefore not unique: removal takes
// the first match in row order and leaves the later banner.
TEST_F(EphemeralNotificationsTest, TwoBannersOfOneClockStepActOnTheEarlier) {
  inApp("first", "m", kind(NotificationType::ContactRemoved));
  inApp("second", "m", kind(NotificationType::ContactRemoved));
  m_module->view()->removeEphemeralNotification(QString::number(m_now));
  ASSERT_EQ(banners().rowCount(), 1);
  EXPECT_EQ(role(0, "title").toString(), "second");
}

TEST_F(EphemeralNotificationsTest, RelaysBecomeViewSignals) {
  main_module::View& view = *m_module->view();
  QSignalSpy popups(&view, &main_module::View::closePopupsRequested);
  QSignalSpy sound(&view, &main_module::View::playNotificationSound);
  QSignalSpy os(&view, &main_module::View::displayWindowsOsNotification);
  m_events->emitEvent(notifications::kClosePopupsRequested, Args());
  m_events->emitEvent(notifications::kPlayNotificationSound, Args());
  notifications::NotificationArgs args;
  args.title = "Veltrix";
  args.message = "You have a new message";
  m_events->emitEvent(notifications::kDisplayWindowsOsNotification, args);
  EXPECT_EQ(popups.count(), 1);
  EXPECT_EQ(sound.count(), 1);
  ASSERT_EQ(os.count(), 1);
  EXPECT_EQ(os.at(0), (QList<QVariant>{"Veltrix", "You have a new message"}));

  // A makeSectionChatActive from elsewhere (a desktop notification's click) switches.
  notifications::ActiveSectionChatArgs chat;
  // Chat and message ids stay empty: a section id alone is enough to switch.
  chat.sectionId = "browser";
  m_events->emitEvent(notifications::kMakeSectionChatActive, chat);
  expectActive("browser", "browser");
}

// A burst in one chat is one banner that counts its messages; other chats, the same chat
// id in another section and other kinds keep banners of their own, and a chat whose banner
// was closed starts a new one.
TEST_F(EphemeralNotificationsTest, MessagesOfOneChatJoinItsShownBanner) {
  struct Arrival {
    const char* title;
    const char* text;
    NotificationDetails details;
  };
  // m1, m3 and m5 share section 0xc and chat 0xnova, so they join, although m2 comes between them
  // and m5 is a mention. The contact request names the same section and chat but is another kind,
  // and m4 has the chat id under another section, so both stay apart.
  const std::vector<Arrival> arrivals{
      {"Nova", "hi", message(NotificationType::NewMessage, "0xc", "0xnova", "m1")},
      {"Orion", "yo", message(NotificationType::NewMessage, "0xc", "0xorion", "m2")},
      {"Nova", "are you there", message(NotificationType::NewMessage, "0xc", "0xnova", "m3")},
      {"New contact request", "Vega", message(NotificationType::NewContactRequest, "0xc", "0xnova", "")},
      {"Nova (#general)", "elsewhere", message(NotificationType::NewMessage, "0xcommunity", "0xnova", "m4")},
      {"Nova", "@you look", message(NotificationType::NewMessageWithPersonalMention, "0xc", "0xnova", "m5")},
  };
  for (const Arrival& a : arrivals) {
    m_now += 1;
    inApp(a.title, a.text, a.details);
  }
  struct Shown {
    const char* title;
    const char* subTitle;
    qlonglong count;
  };
  // The six arrivals end as 3 + 1 + 1 + 1. The joined banner stays in row 0, where its first
  // message put it, and shows the newest text; a banner with one message keeps its title without a
  // count.
  const std::vector<Shown> expected{
      {"Nova: 3 new messages", "@you look", 3},
      {"Orion", "yo", 1},
      {"New contact request", "Vega", 1},
      {"Nova (#general)", "elsewhere", 1},
  };
  ASSERT_EQ(banners().rowCount(), int(expected.size()));
  for (int row = 0; row < int(expected.size()); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(role(row, "title").toString(), expected[std::size_t(row)].title);
    EXPECT_EQ(role(row, "subTitle").toString(), expected[std::size_t(row)].subTitle);
    EXPECT_EQ(role(row, "messageCount").toLongLong(), expected[std::size_t(row)].count);
  }
  // The joined banner keeps its id and leads to the first message of the burst; a mention
  // among the messages made it a mention banner.
  const QString joined = role(0, "timestamp").toString();
  EXPECT_EQ(banners().items()[0].details.notificationType, NotificationType::NewMessageWithPersonalMention);
  m_module->view()->ephemeralNotificationClicked(joined);
  EXPECT_EQ(m_navigations, QStringList{"0xc/0xnova/m1"});

  m_module->view()->removeEphemeralNotification(joined);
  m_now += 1;
  inApp("Nova", "back again", message(NotificationType::NewMessage, "0xc", "0xnova", "m6"));
  // Closing row 0 left three banners, and the new one is appended, so Nova is now in row 3 with
  // its count back at 1.
  ASSERT_EQ(banners().rowCount(), int(expected.size()));
  EXPECT_EQ(role(3, "title").toString(), "Nova");
  EXPECT_EQ(role(3, "messageCount").toLongLong(), 1);
}

// A burst over many chats: the first three chats keep banners of their own, every further
// chat's messages gather in one more banner that counts messages and chats and shows the
// newest with its chat; a click on it leads to where its reading begins. Once it is closed
// the next chat beyond the three starts a gathering banner again.
TEST_F(EphemeralNotificationsTest, ABurstOverManyChatsGathersBeyondThreeChats) {
  const auto newMessage = [](const QString& chatId, const QString& id) {
    return message(NotificationType::NewMessage, "0xc", chatId, id);
  };
  struct Arrival {
    const char* chat;
    const char* text;
    const char* title;     // of the banner it lands in, after it
    const char* subTitle;
  };
  // D is the fourth chat and opens the gathering banner, which reads like a plain one while it
  // holds a single chat. E makes it 3 messages in 2 chats and puts the chat's name before the
  // text. a2 still joins A's own banner, and d3 raises the messages to 5 while the chats stay at
  // 3.
  const std::vector<Arrival> arrivals{
      {"A", "a1", "A", "a1"},
      {"B", "b1", "B", "b1"},
      {"C", "c1", "C", "c1"},
      {"D", "d1", "D", "d1"},
      {"D", "d2", "D: 2 new messages", "d2"},
      {"E", "e1", "3 new messages in 2 chats", "E: e1"},
      {"A", "a2", "A: 2 new messages", "a2"},
      {"F", "f1", "4 new messages in 3 chats", "F: f1"},
      {"D", "d3", "5 new messages in 3 chats", "D: d3"},
      {"G", "g1", "6 new messages in 4 chats", "G: g1"},
  };
  int n = 0;
  for (const Arrival& a : arrivals) {
    SCOPED_TRACE(a.text);
    m_now += 1;
    // Message ids count arrivals, so d1, the fourth, is "m4", the id the click below must lead to.
    inApp(a.chat, a.text, newMessage(QString("0x") + a.chat, QString("m") + QString::number(++n)));
    int landed = -1;
    // An arrival may change an earlier row instead of adding one, so its banner is found by the
    // subtitle, which differs for each arrival.
    for (int row = 0; row < banners().rowCount(); ++row)
      if (role(row, "subTitle").toString() == a.subTitle) landed = row;
    ASSERT_GE(landed, 0);
    EXPECT_EQ(role(landed, "title").toString(), a.title);
  }
  // A, B and C have a row each, and D, E, F and G share the fourth.
  ASSERT_EQ(banners().rowCount(), 4);
  EXPECT_EQ(role(3, "messageCount").toLongLong(), 6);
  EXPECT_EQ(banners().items()[3].gatheredChats.size(), 4u);
  const QString gathering = role(3, "timestamp").toString();
  m_module->view()->ephemeralNotificationClicked(gathering);
  EXPECT_EQ(m_navigations, QStringList{"0xc/0xD/m4"});

  m_module->view()->removeEphemeralNotification(gathering);
  m_now += 1;
  inApp("H", "h1", newMessage("0xH", "m11"));
  m_now += 1;
  inApp("I", "i1", newMessage("0xI", "m12"));
  ASSERT_EQ(banners().rowCount(), 4);
  EXPECT_EQ(role(3, "title").toString(), "2 new messages in 2 chats");
  EXPECT_EQ(role(3, "subTitle").toString(), "I: i1");
}

}  // namespace
