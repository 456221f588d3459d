// Links from outside in the logged-in window on the local backend, arriving as a
// second instance's line does (queued into the URL entry, once the window is ready):
// a community link opens the community, a channel link its channel, a profile link
// the profile; "Copy link" on a message gives a link that, handed back, opens the chat
// at that message; a javascript: URL or 3 kB of text opens nothing (the window opens
// only web links outside the program). The program started again on the same folder with `--uri`, as the
// desktop entry starts it, hands its link to this window over the single-instance
// guard and ends with 0. Any QML warning fails a test.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QQmlContext>
#include <QProcess>
#include <QSignalSpy>

#include <memory>
#include <string>

#include "app/app_controller/urls_manager.h"
#include "app/startup/single_instance.h"
#include "core/config/process_state.h"
#include "modules/main_module/view.h"
#include "modules/shared_urls/module.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "qml_bridge/section_model.h"
#include "modules/shared_urls/view.h"
#include "services/shared_urls/service.h"
#include "tests/platform/backend/local/birds_community.h"
#include "tests/ui/chat_section_window.h"
#include "tests/ui/recording_url_handler.h"

namespace {

using json = nlohmann::ordered_json;

class SharedLinksWindow : public ui_test::ChatSectionWindow {
 protected:
  SharedLinksWindow() : ChatSectionWindow("veltrix-shared-links-ui") {}

  // Birds, a community of the user's own with its general channel, is there before
  // the program starts.
  void beforeStart() override {
    const json request = local_backend_test::birdsCommunityRequest();
    const json community = callPrivateRPC("zephelext_createCommunity", json::array({request})).result["communities"][0];
    m_birds = QString::fromStdString(community["id"].get<std::string>());
    m_general = QString::fromStdString(community["chats"].begin().key());
  }
  void addServices(main_module::Services& services) override {
    services.sharedUrls = std::make_shared<shared_urls::Service>(m_events);
  }
  // As the program publishes them.
  void addContextProperties(QQmlContext& root) override {
    root.setContextProperty("sharedUrlsModule",
                            QVariant::fromValue(static_cast<QObject*>(m_module->sharedUrlsModule()->view())));
    root.setContextProperty("mainModule", QVariant::fromValue(static_cast<QObject*>(m_module->view())));
  }
  void SetUp() override {
    ChatSectionWindow::SetUp();
    if (HasFatalFailure()) return;
    // The window is up: the entry hands on what arrives.
    m_urls = std::make_unique<UrlsManager>(m_events, QString());
    m_urls->release();
    ASSERT_TRUE(runEventsUntil([&] { return m_module->view()->viewModel().hasItem(m_birds); }));
  }
  void TearDown() override {
    m_urls.reset();
    ChatSectionWindow::TearDown();
  }

  // A line as the single-instance guard hands it over: queued, line break included.
  void arrive(const QString& line) {
    QMetaObject::invokeMethod(m_urls.get(), "onUrlActivated", Qt::QueuedConnection, Q_ARG(QString, line + "\n"));
  }
  // The link in the program's own scheme, as the desktop hands it over.
  static QString inAppScheme(const std::string& webLink) {
    return QString::fromStdString(kAppUrlScheme + webLink.substr(std::string(kWebLinkPrefix).size()));
  }
  std::string share(const char* method, const json& params) {
    return callPrivateRPC(method, params).result.get<std::string>();
  }
  chat_section::Module* birds() { return communitySection(m_birds); }
  // Types a link into the composer of Echo's chat and, asked first as a new profile is
  // before any preview is fetched, allows the previews of this message.
  void typeLinkInEchosChat(const QString& link) {
    m_model = openEchosChat();
    ASSERT_NE(m_model, nullptr);
    QQuickItem* composer = waitFor("composerInput");
    ASSERT_NE(composer, nullptr);
    composer->forceActiveFocus();
    ASSERT_TRUE(runEventsUntil([&] { return composer->hasActiveFocus(); }));
    for (const QChar c : link) QTest::keyClick(m_window.get(), c.toLatin1());
    ASSERT_NE(waitFor("askLinkPreviewBanner"), nullptr);
    QObject* inputArea = item("inputAreaView")->property("inputArea").value<QObject*>();
    ASSERT_NE(inputArea, nullptr);
    // What the question's "This message" button calls.
    ASSERT_TRUE(QMetaObject::invokeMethod(inputArea, "setLinkPreviewEnabledForCurrentMessage", Q_ARG(bool, true)));
  }

  std::unique_ptr<UrlsManager> m_urls;
  QString m_birds;
  QString m_general;
};

TEST_F(SharedLinksWindow, CommunityChannelAndProfileLinksOpenTheirPlaces) {
  ASSERT_EQ(m_module->getActiveSectionId(), m_self);
  QSignalSpy profiles(m_module->view(), &main_module::View::displayUserProfile);

  // The community, by a link in the program's own scheme.
  arrive(inAppScheme(share("sharedurls_shareCommunityURLWithData", json::array({m_birds.toStdString()}))));
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == m_birds; }));
  ASSERT_NE(waitFor("chatSectionView"), nullptr);

  // Its channel, by a web link, from the Messages section.
  m_module->setActiveSectionById(m_self);
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == m_self; }));
  arrive(QString::fromStdString(share("sharedurls_shareCommunityChannelURLWithData",
                                      json::array({m_birds.toStdString(), m_general.toStdString()}))));
  ASSERT_TRUE(runEventsUntil([&] {
    return m_module->getActiveSectionId() == m_birds && birds() &&
           birds()->view()->activeItem().getId() == m_birds + m_general;
  }));

  // Nova's profile: no mutual contact, so the profile popup is asked for.
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  arrive(QString::fromStdString(share("sharedurls_shareUserURLWithData", json::array({nova}))));
  ASSERT_TRUE(runEventsUntil([&] { return profiles.count() == 1; }));
  EXPECT_EQ(profiles.at(0).at(0).toString().toStdString(), nova);
}

// Links to a mutual contact, Echo, arriving while another section is shown: its
// profile link and its chat link both bring the Messages section forward on Echo's
// chat, instead of opening the chat out of sight.
TEST_F(SharedLinksWindow, AMutualContactsLinksShowTheirChatFromAnotherSection) {
  const std::string echoLink = share("sharedurls_shareUserURLWithData", json::array({m_echo}));
  for (const QString& link : {QString::fromStdString(echoLink), inAppScheme(echoLink),
                              QStringLiteral("veltrix-app://p/") + QString::fromStdString(m_echo)}) {
    m_module->setActiveSectionById(m_birds);
    ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == m_birds; }));
    section().setActiveItem(QString());
    arrive(link);
    ASSERT_TRUE(runEventsUntil([&] {
      return m_module->getActiveSectionId() == m_self && section().activeItem().getId() == QString::fromStdString(m_echo);
    })) << link.toStdString() << " left the window on " << m_module->getActiveSectionId().toStdString();
  }
}

TEST_F(SharedLinksWindow, ACopiedMessageLinkOpensTheChatAtTheMessage) {
  const auto [mine, answer] = sayToEcho("where are the birds");
  ASSERT_FALSE(answer.isEmpty());
  QGuiApplication::clipboard()->clear();
  pickFromMessageMenu(answer, "copyLinkMenuItem");
  ASSERT_TRUE(runEventsUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
  const QString link = QGuiApplication::clipboard()->text();
  QGuiApplication::clipboard()->clear();
  EXPECT_TRUE(link.startsWith(QString::fromLatin1(kWebLinkPrefix) + "m/")) << link.toStdString();

  // Elsewhere in the window, the link handed back opens Echo's chat at the answer.
  m_module->setActiveSectionById(m_birds);
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == m_birds; }));
  arrive(link);
  ASSERT_TRUE(runEventsUntil([&] {
    return m_module->getActiveSectionId() == m_self && section().activeItem().getId() == QString::fromStdString(m_echo);
  }));
  ASSERT_NE(waitFor("messageText_" + answer), nullptr);
}

// A link to a message far older than the chat's first page opens the chat, pages its
// list back to the message and puts the message in view.
TEST_F(SharedLinksWindow, AMessageLinkFarBackOpensTheChatWithThatMessageInView) {
  storeEchoHistory(70);
  const std::string oldId = storedEchoMessageId("history 10");
  ASSERT_FALSE(oldId.empty());
  const std::string link = shared_urls::Service(m_events).createMessageUrl(m_echo, oldId);
  ASSERT_FALSE(link.empty());

  m_module->setActiveSectionById(m_birds);
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == m_birds; }));
  arrive(QString::fromStdString(link));
  ASSERT_TRUE(runEventsUntil([&] {
    return m_module->getActiveSectionId() == m_self && section().activeItem().getId() == QString::fromStdString(m_echo);
  }));
  const QString rowName = "messageRow_" + QString::fromStdString(oldId);
  ASSERT_TRUE(runEventsUntil([&] { return shownInList(item(rowName)); })) << "history 10 is not in view";
}

// A community link in a message shows what the link tells of the community: its name,
// description, members and colour, in the composer's card and in the sent message's.
TEST_F(SharedLinksWindow, ACommunityLinksPreviewShowsNameDescriptionMembersAndColour) {
  const QString link =
      QString::fromStdString(share("sharedurls_shareCommunityURLWithData", json::array({m_birds.toStdString()})));
  typeLinkInEchosChat(link);
  ASSERT_FALSE(HasFatalFailure());
  const auto cardShows = [&](QQuickItem* within) {
    QQuickItem* title = within ? ui_test::findItem(within, "linkPreviewTitle") : nullptr;
    return title && title->property("text").toString() == "Birds";
  };
  QQuickItem* strip = waitFor("linkPreviewList");
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return cardShows(strip); }));
  const auto expectDetails = [](QQuickItem* within) {
    EXPECT_EQ(ui_test::findItem(within, "linkPreviewDetails")->property("text").toString(), "All about birds");
    EXPECT_EQ(ui_test::findItem(within, "linkPreviewMembers")->property("text").toString(), "1 member");
    QQuickItem* colour = ui_test::findItem(within, "linkPreviewColour");
    EXPECT_TRUE(colour->isVisible());
    EXPECT_EQ(colour->property("color").value<QColor>(), QColor("#88B0FF"));
  };
  expectDetails(strip);

  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(*m_model, link) != nullptr; }));
  const QString sent = rowWithText(*m_model, link)->id;
  QQuickItem* cards = waitFor("messageLinkPreviews_" + sent);
  ASSERT_NE(cards, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return cardShows(cards); }));
  expectDetails(cards);
  shot("shared-link-preview");

  // A click on the sent card opens the community in the window.
  click(ui_test::findItem(cards, "linkPreviewCard"));
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == m_birds; }));
}

// A profile link in a message shows the contact as the user knows them: Echo's nickname,
// given after the message was sent, replaces the name the link carried, and the message
// shows it again when the program starts anew and builds the chat from its history.
TEST_F(SharedLinksWindow, AProfileLinksPreviewShowsTheContactAsTheUserKnowsThem) {
  // The sent message, seen, asks the network for Echo's data.
  int echoAnswers = 0;
  const Uuid answers = m_events->onWithUUID(records::contacts::kContactInfoRequestFinished, [&](const Args& args) {
    echoAnswers += argsAs<records::contacts::ContactInfoRequestArgs>(args).publicKey == m_echo;
  });
  const QString link = QString::fromStdString(share("sharedurls_shareUserURLWithData", json::array({m_echo})));
  typeLinkInEchosChat(link);
  ASSERT_FALSE(HasFatalFailure());
  const auto titleOf = [](QQuickItem* within) {
    QQuickItem* title = within ? ui_test::findItem(within, "linkPreviewTitle") : nullptr;
    return title ? title->property("text").toString() : QString();
  };
  QQuickItem* strip = waitFor("linkPreviewList");
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return titleOf(strip) == "Echo"; })) << titleOf(strip).toStdString();
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(*m_model, link) != nullptr; }));
  const QString sent = rowWithText(*m_model, link)->id;
  const QString cardsName = "messageLinkPreviews_" + sent;
  ASSERT_TRUE(runEventsUntil([&] { return titleOf(item(cardsName)) == "Echo"; }));
  // Its answer in, the nickname given afterwards is the newest the program knows.
  ASSERT_TRUE(runEventsUntil([&] { return echoAnswers == 1; }));
  m_events->disconnect(answers);

  m_contacts->setContactLocalNickname(m_echo, "Echo the bird");
  ASSERT_TRUE(runEventsUntil([&] { return titleOf(item(cardsName)) == "Echo the bird"; }))
      << titleOf(item(cardsName)).toStdString();

  restartWindow();
  ASSERT_FALSE(HasFatalFailure());
  // A program started anew reads the chat's first page again.
  m_messages->resetMessageCursor(m_echo);
  m_model = openEchosChat();
  ASSERT_NE(m_model, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return m_model->findIndexForMessageId(sent) >= 0; }));
  ASSERT_TRUE(runEventsUntil([&] { return titleOf(item(cardsName)) == "Echo the bird"; }))
      << titleOf(item(cardsName)).toStdString();
  shot("profile-link-preview");
}

// A text that is no link of the program goes through the deep-link handling like any
// other: no place is found for it, the window is asked to open it and opens none
// outside the program (only web links leave it). A link sent after them shows that
// they have been handled, in the order they arrived.
TEST_F(SharedLinksWindow, TextsThatAreNoLinksOfTheProgramOpenNothing) {
  InstalledUrlHandler browser;
  QSignalSpy opened(m_module->view(), &main_module::View::openUrl);
  QSignalSpy closed(m_module->view(), &main_module::View::closePopupsRequested);
  arrive(QStringLiteral("javascript:alert(document.cookie)"));
  arrive(QString(3072, QLatin1Char('c')));
  arrive(QStringLiteral("file:///etc/passwd"));
  m_module->setActiveSectionById(m_birds);
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == m_birds; }));
  arrive(QStringLiteral("veltrix-app://chats"));
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == m_self; }));
  EXPECT_EQ(closed.count(), 4);
  ASSERT_EQ(opened.count(), 3);
  EXPECT_EQ(opened[0].at(0).toString(), "javascript:alert(document.cookie)");
  EXPECT_EQ(opened[1].at(0).toString(), QString(3072, QLatin1Char('c')));
  EXPECT_EQ(opened[2].at(0).toString(), "file:///etc/passwd");
  EXPECT_TRUE(browser.opened.isEmpty());
}

// `veltrix -d=<folder> --uri=<link>` beside the logged-in window: the second process
// finds the guard this window's program listens on, hands the link over and ends with
// 0; the window opens the community. The guard is wired to the entry as the program
// wires it.
TEST_F(SharedLinksWindow, ASecondInstanceStartedWithALinkOpensItHereAndEndsWithZero) {
  const std::string& dataFolder = startup::folders().dataFolder;
  SingleInstance guard(SingleInstance::socketPathsFor(dataFolder, qEnvironmentVariable("XDG_RUNTIME_DIR")), QString());
  ASSERT_FALSE(guard.secondInstance());
  QObject::connect(&guard, &SingleInstance::eventReceived, m_urls.get(), &UrlsManager::onUrlActivated,
                   Qt::QueuedConnection);
  ASSERT_EQ(m_module->getActiveSectionId(), m_self);

  const QString link =
      inAppScheme(share("sharedurls_shareCommunityURLWithData", json::array({m_birds.toStdString()})));
  QProcess second;
  second.setProcessChannelMode(QProcess::MergedChannels);
  const QString folderOption = "-d=" + QString::fromStdString(startup::folders().baseFolder);
  second.start(QStringLiteral(VELTRIX_PROGRAM), {folderOption, "--uri=" + link});
  ASSERT_TRUE(second.waitForStarted());
  // The guard answers from this event loop: run it while the second process talks.
  const bool ended = runEventsUntil([&] { return second.state() == QProcess::NotRunning; }, 60000);
  if (!ended) second.kill();
  second.waitForFinished();
  const std::string output = second.readAll().toStdString();
  ASSERT_TRUE(ended) << output;
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << output;
  EXPECT_EQ(second.exitCode(), 0) << output;
  EXPECT_NE(output.find("Terminating the app as the second instance"), std::string::npos) << output;
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == m_birds; })) << output;
  ASSERT_NE(waitFor("chatSectionView"), nullptr);
}

}  // namespace
