// The logged-in window offscreen with the real main module on the local backend:
// service events show as toasts among the banners, links open the activity center
// and the chats, web links leave the program while links of other kinds are refused
// with a banner, the Settings section sends the test notification, and a lost
// connection shows the offline mark; all of it without a single QML warning.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

#include "app/qml_views/root_views.h"
#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "qml_bridge/section_model.h"
#include "records/wallet/transaction_event_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/general/service.h"
#include "services/global/global_events.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/privacy/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/wallet_account/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/qml_problems.h"
#include "tests/ui/recording_url_handler.h"


namespace {

// Both callbacks are empty, so the module can load with no application controller behind it. SetUp
// therefore learns that loading is done by polling viewPublished(), not from mainDidLoad().
struct NoTasks : main_module::Delegate {
  void mainDidLoad() override {}
  void quitWithFailure(const QString&) override {}
};

// Builds the process state, the main module and the window anew for each test. Tests push input
// through m_events, the module's view or the keyboard, and read the outcome from the banner model,
// the module or items found by objectName. The engine, the user profile and the sensitive settings
// are process-wide, so TearDown destroys them to keep one test's values from reaching the next.
class MainLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_temp.isValid());
    // A function-local static runs its initialiser once per process, so the resource file is
    // registered by the first test alone, and later tests check the stored result.
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    std::ostringstream out;
    // Process state outlasts a single test, so what an earlier one left is released before the
    // command line with this test's own data folder is read.
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString() + "/data"},
                              config::MapEnvironment({}, "/tmp"), {"veltrix", out});
    global::destroyLocalAccountSensitiveSettings();
    global::getLocalAccountSensitiveSettings()->setFileName("0x04ab");
    // The "0x04aa" given here comes back as the id of the Messages section, which the links test
    // expects as the active section after a chats link.
    global::getUserProfile()->setFixedData("ada", "0xkeyuid", "0x04aa", false, false);
    // QDesktopServices calls the "open" slot of m_urls by name for these two schemes, so a web
    // link is recorded and no browser starts. Other schemes get no handler: an ftp or file link
    // that got through would go to the desktop and not show up in m_urls.
    QDesktopServices::setUrlHandler("https", &m_urls, "open");
    QDesktopServices::setUrlHandler("http", &m_urls, "open");
    main_module::Services services;
    // The settings service comes first because the privacy and wallet account services below are
    // given it. Members of Services not assigned here keep their defaults.
    services.settings = std::make_shared<settings::Service>(m_events);
    services.general = std::make_shared<general::Service>(m_events, nullptr);
    services.sharedUrls = std::make_shared<shared_urls::Service>(m_events);
    services.privacy = std::make_shared<privacy::Service>(m_events, nullptr, services.settings, nullptr);
    services.walletAccount = std::make_shared<wallet_account::Service>(m_events, nullptr, services.settings,
                                                                       nullptr, nullptr, nullptr, nullptr);
    m_module = std::make_unique<main_module::Module>(m_delegate, m_events, nullptr, services);
    m_module->load();
    // The module hands its view over a turn after load; the chat sections wait for it.
    ASSERT_TRUE(runEventsUntil([&] { return m_module->viewPublished(); }));
    // Nothing in this fixture loads chats, communities or contacts, so the three events that
    // report them loaded are emitted by hand, with empty arguments.
    for (const char* name : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
      m_events->emitEvent(name, Args());
    // Recording starts before the view is created, so warnings printed while MainView.qml loads
    // count against the test as well as those during its body.
    ui_test::QmlProblems::install();
    // The process's engine, which holds the root context properties the module set.
    m_window = std::make_unique<QQuickView>(&global::getEngine(), nullptr);
    m_views = std::make_unique<qml_views::RootViews>(global::getEngine(), true);
    // Initial properties are applied when the root object is created, so they must be set before
    // setSource(). The window only borrows both pointers; the fixture keeps owning the objects.
    m_window->setInitialProperties(
        {{"mainModule", QVariant::fromValue(static_cast<QObject*>(m_module->view()))},
         {"views", QVariant::fromValue(static_cast<QObject*>(m_views.get()))}});
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    m_window->resize(900, 600);
    m_window->setSource(QUrl(QStringLiteral("qrc:/main_module/MainView.qml")));
    // A qrc source loads synchronously, so the status is already final here. value(0) gives an
    // empty error when the list is empty, which keeps the message from reading past its end.
    ASSERT_EQ(m_window->status(), QQuickView::Ready) << m_window->errors().value(0).toString().toStdString();
    m_window->show();
    m_window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // Shortcuts and keys go to the active window only; the activation comes as an event.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
  }
  // The order matters. The window goes first, while the views and the module its items use still
  // exist, and recording stops only afterwards, so warnings from destroying the items are caught
  // too. The engine goes after the module, whose objects its root context refers to. The URL
  // handlers are unset before m_urls is destroyed with the fixture.
  void TearDown() override {
    m_window.reset();
    ui_test::QmlProblems::uninstall();
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
    m_module.reset();
    global::destroyUserProfile();
    global::destroyLocalAccountSensitiveSettings();
    global::destroyEngine();
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  }

  // Depth-first search over the visual children, parent before child, so the first match wins when
  // several items share a name, as the titles of several banners do. Hidden items are found as
  // well; null means no item below the start has the name.
  static QQuickItem* find(QQuickItem* from, const QString& objectName) {
    if (from->objectName() == objectName) return from;
    for (QQuickItem* child : from->childItems())
      if (QQuickItem* found = find(child, objectName)) return found;
    return nullptr;
  }
  QQuickItem* item(const QString& objectName) { return find(m_window->rootObject(), objectName); }
  // False both for an item that does not exist and for one hidden itself or through an ancestor,
  // so waiting for !visible() accepts either way of closing a panel.
  bool visible(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found && found->isVisible();
  }
  // Read from the module's model and not from the window, in model order with duplicates kept: two
  // refused links give the same title twice.
  QStringList bannerTitles() {
    QStringList titles;
    for (const auto& banner : m_module->view()->viewEphemeralNotificationModel().items()) titles << banner.title;
    return titles;
  }
  // Takes the first banner with the title. A missing banner and an empty subtitle both give an
  // empty string, so the tests wait for the title before they compare the text.
  QString bannerText(const QString& title) {
    for (const auto& banner : m_module->view()->viewEphemeralNotificationModel().items())
      if (banner.title == title) return banner.subTitle;
    return {};
  }

  // Declared first and so destroyed last: the folder is removed only after the other members are
  // gone.
  QTemporaryDir m_temp;
  // Declared before m_module, which is constructed with it, so it outlives the module.
  NoTasks m_delegate;
  RecordingUrlHandler m_urls;
  // The one emitter shared by the services, the module and the tests; an event emitted here
  // reaches the module as if a service had sent it.
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::unique_ptr<main_module::Module> m_module;
  // What the program hands the window, over the window's engine; it outlives the window.
  std::unique_ptr<qml_views::RootViews> m_views;
  std::unique_ptr<QQuickView> m_window;
};

TEST_F(MainLinksTest, ServiceEventsShowAsToastsAmongTheBanners) {
  records::wallet::AccountArgs account;
  account.account = std::make_shared<records::accounts::WalletAccountDto>();
  // The markup in the name must arrive in the banner's text unchanged, as the comparison below
  // checks.
  account.account->name = "<b>Savings</b>";
  m_events->emitEvent(records::wallet::kAccountSavedEvent, account);
  records::wallet::TransactionArgs sent;
  sent.status = "Sending";
  sent.sendDetails.fromAmount = 5;
  sent.sendDetails.fromToken = "ETH";
  // The error response decides the outcome here: although the status is "Sending", the banner says
  // "Transaction failed", and its text is the error's message, not the 5 ETH.
  sent.sendDetails.errorResponse = records::wallet::ErrorResponse{"insufficient funds", "E1"};
  m_events->emitEvent(records::wallet::kSendingTransactionsStartedEvent, sent);
  ASSERT_EVENTUALLY_EQ(bannerTitles(), (QStringList{"Account added", "Transaction failed"}));
  EXPECT_EQ(bannerText("Account added"), "<b>Savings</b>");
  EXPECT_EQ(bannerText("Transaction failed"), "insufficient funds");
  ASSERT_EVENTUALLY(visible("bannerTitle"));
}

// A send that failed without a reason still says under its title what failed: the
// amount and where it went, or the pack's price; never a blank second line.
TEST_F(MainLinksTest, AFailedSendWithoutAReasonStillSaysWhatFailed) {
  struct Case {
    records::wallet::SendType type;
    const char* toAddress;
    QString title;
    QString text;
  };
  // Both cases carry an address, but only the transfer shows it: "5 ETH to 0xb0b" against plain "5
  // ETH" for the sticker pack. The titles differ, so the wait in the loop cannot be satisfied by
  // the banner of the case before.
  const Case cases[] = {
      {records::wallet::SendType::Transfer, "0xb0b", "Transaction failed", "5 ETH to 0xb0b"},
      {records::wallet::SendType::StickersBuy, "0x57c4e7", "Buying a sticker pack failed", "5 ETH"},
  };
  int uuid = 0;
  for (const Case& c : cases) {
    records::wallet::TransactionArgs failed;
    failed.status = "Failed";
    // Each case gets its own id, "send-1" and then "send-2", so the second event does not pass for
    // news of the first send.
    failed.sendDetails.uuid = "send-" + std::to_string(++uuid);
    failed.sendDetails.sendType = c.type;
    failed.sendDetails.fromAmount = 5;
    failed.sendDetails.fromToken = "ETH";
    failed.sendDetails.toAddress = c.toAddress;
    m_events->emitEvent(records::wallet::kTransactionStatusChangedEvent, failed);
    ASSERT_EVENTUALLY(bannerTitles().contains(c.title)) << c.title.toStdString();
    EXPECT_EQ(bannerText(c.title), c.text);
  }
}

TEST_F(MainLinksTest, OnlyWebLinksLeaveTheProgram) {
  main_module::View* view = m_module->view();
  view->activateVeltrixDeepLink("https://example.org/page");
  view->activateVeltrixDeepLink("ftp://files.example/a");
  view->activateVeltrixDeepLink("file:///etc/passwd");
  // Of the three links only the https one reaches the handler; the ftp and file links each leave a
  // banner instead, hence two equal titles below.
  ASSERT_EVENTUALLY_EQ(m_urls.opened.size(), 1);
  EXPECT_EQ(m_urls.opened[0].toString(), "https://example.org/page");
  ASSERT_EVENTUALLY_EQ(bannerTitles(), (QStringList{"Link not opened", "Link not opened"}));
}

TEST_F(MainLinksTest, LinksOpenTheActivityCenterAndTheChats) {
  main_module::View* view = m_module->view();
  view->activateVeltrixDeepLink("veltrix-app://contact-requests");
  ASSERT_EVENTUALLY(visible("activityCenterPanel"));
  EXPECT_EQ(item("linkPanelTitle")->property("text").toString(), "Contact requests");
  // Escape closes the panel, which has the focus.
  ASSERT_EVENTUALLY(item("linkPanelClose")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!visible("activityCenterPanel"));

  view->activateVeltrixDeepLink("veltrix-app://ac");
  ASSERT_EVENTUALLY(visible("activityCenterPanel"));
  EXPECT_EQ(item("linkPanelTitle")->property("text").toString(), "Notifications");
  // The next link closes the popups first.
  view->activateVeltrixDeepLink("https://veltrix.invalid/chats");
  ASSERT_EVENTUALLY(!visible("activityCenterPanel"));
  EXPECT_EQ(m_module->getActiveSectionId(), "0x04aa");
  ASSERT_EVENTUALLY_EQ(item("sectionTitle")->property("text").toString(), "Messages");
}

TEST_F(MainLinksTest, SettingsSendsTheTestNotification) {
  // The spy must exist before the button is pressed, since it counts only signals sent after it
  // connects.
  QSignalSpy test(global::getGlobalEvents(), &global::GlobalEvents::showTestNotification);
  m_module->view()->setActiveSectionById("profileSettings");
  // Settings shows one page at a time: the notifications page first, by Enter on its entry.
  QQuickItem* entry = nullptr;
  // The lookup sits inside the awaited condition, so it is repeated until the page exists, and the
  // null test guards isVisible(). The pointer then holds the item that ended the wait.
  ASSERT_EVENTUALLY((entry = item("settingsPageEntry_notifications")) != nullptr && entry->isVisible());
  entry->forceActiveFocus();
  ASSERT_EVENTUALLY(entry->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  QQuickItem* button = nullptr;
  ASSERT_EVENTUALLY((button = item("sendTestNotificationButton")) != nullptr && button->isVisible());
  // A disabled item handles no key, so Return is sent only once the button is enabled.
  ASSERT_EVENTUALLY(button->property("enabled").toBool());
  button->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  // Checked without a wait: the signal has to be sent while the key press is being handled.
  ASSERT_EQ(test.count(), 1);
  EXPECT_FALSE(test.at(0).at(0).toString().isEmpty());
  // Leaving Settings takes the page away.
  m_module->view()->setActiveSectionById("wallet");
  ASSERT_EVENTUALLY(item("sendTestNotificationButton") == nullptr);
}

TEST_F(MainLinksTest, TheProfileMigrationNoticeOpensAndClosesTheFlow) {
  // The view's signal is emitted directly, standing in for whatever would request the flow. The
  // window must open the panel and the module must also report the flow as open.
  emit m_module->view()->profileMigrationFlowRequested(true);
  ASSERT_EVENTUALLY(visible("profileMigrationPanel"));
  EXPECT_TRUE(m_module->profileMigrationFlowOpen());
  ASSERT_EVENTUALLY(item("linkPanelClose")->hasActiveFocus());
  // Return presses the focused close button. Closing has to travel back from the window to the
  // module, which the last check confirms.
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(!visible("profileMigrationPanel"));
  EXPECT_FALSE(m_module->profileMigrationFlowOpen());
}

TEST_F(MainLinksTest, MemberChangesAndNewsShowAsBanners) {
  emit m_module->view()->communityMemberStatusEphemeralNotification("Climbers", "Bob", 9);
  emit m_module->view()->communityMemberStatusEphemeralNotification("Climbers", "Eve", 14);
  emit m_module->view()->communityMemberStatusEphemeralNotification("Climbers", "Ann", 3);  // no banner
  // Sent after the member change with 3, so once this title is in the list, the exact comparison
  // also shows that Ann's change added nothing between Eve's banner and this one.
  emit m_module->view()->newsFeedEphemeralNotification("Release 2.0", "n-1");
  ASSERT_EVENTUALLY_EQ(bannerTitles(),
               (QStringList{"Bob was kicked from Climbers", "Eve was banned from Climbers", "Release 2.0"}));
}

TEST_F(MainLinksTest, ABannerThatOffersAVisitOpensItsSection) {
  // The "communitiesPortal" passed here is the section that activating the banner must open, as
  // the last check expects.
  m_module->view()->displayEphemeralNotification("You were unbanned", "Visit community", "", "", "", false, 1, 1,
                                                 "communitiesPortal", "");
  QQuickItem* title = nullptr;
  ASSERT_EVENTUALLY((title = item("bannerTitle")) != nullptr);
  // The key press has to go to the banner as a whole, so the walk climbs from its title to the
  // first ancestor named "banner_...". It ends at null if there is none, which the assertion below
  // catches.
  QQuickItem* banner = title->parentItem();
  while (banner && !banner->objectName().startsWith("banner_")) banner = banner->parentItem();
  ASSERT_NE(banner, nullptr);
  banner->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  EXPECT_EQ(m_module->getActiveSectionId(), "communitiesPortal");
}

TEST_F(MainLinksTest, TheStatusSelectorFollowsTheProfileAndAsksTheModule) {
  global::getUserProfile()->setCurrentUserStatus(1);
  QQuickItem* selector = item("userStatusSelector");
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->property("displayText").toString(), "Status: Automatic");  // no profile published yet
  // Publishing the profile on the engine's root context makes the selector's text follow it:
  // status 1, set earlier, now reads "Always online", and the later change to 2 reads "Inactive".
  global::setContextProperty("userProfile", QVariant::fromValue(static_cast<QObject*>(global::getUserProfile())));
  ASSERT_EVENTUALLY_EQ(selector->property("displayText").toString(), "Status: Always online");
  global::getUserProfile()->setCurrentUserStatus(2);
  ASSERT_EVENTUALLY_EQ(selector->property("displayText").toString(), "Status: Inactive");
  // The local backend is not logged in here: the change is refused and the status stays.
  QMetaObject::invokeMethod(selector, "activated", Q_ARG(int, 0));
  EXPECT_EQ(global::getUserProfile()->getCurrentUserStatus(), 2);
}

TEST_F(MainLinksTest, ALostConnectionShowsTheOfflineMark) {
  EXPECT_FALSE(visible("offlineMark"));
  m_module->view()->connectionChange("none", false, false);
  // The three calls differ only in the last argument. With true the mark stays hidden even though
  // the first two arguments are still "none" and false; going back to false below brings it up.
  m_module->view()->connectionChange("none", false, true);
  ASSERT_EVENTUALLY(!visible("offlineMark"));
  m_module->view()->connectionChange("none", false, false);
  ASSERT_EVENTUALLY(visible("offlineMark"));
}

}  // namespace
