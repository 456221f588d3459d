// The communities portal in the logged-in window on the local backend, driven offscreen
// as a person would: creating "Alpha" (its row and section, and both again after the
// services start over), a create the backend refuses, the curated directory with Nova's
// featured club, spectating it and a request to join it that waits and is taken back,
// joining Orion's hall that its owner accepts and leaving it, and a community key that
// nobody knows: its countdown, cancel, retry, "not found" and the section put back; a
// Discord export imported with its categories and messages. Any QML warning fails a test.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/rpc/rpc_core.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "modules/communities/join_requests_view.h"
#include "modules/communities/wallet_accounts_view.h"
#include "qml_bridge/curated_community_model.h"
#include "qml_bridge/discord_import_tasks_model.h"
#include "qml_bridge/section_model.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/ui/community_window.h"
#include "tests/ui/wallet_window_fixture.h"
#include "tests/support/window_shot.h"

namespace {

using namespace ui_test;

class PortalWindow : public LoggedInWindow {
 protected:
  PortalWindow() : LoggedInWindow("veltrix-portal-ui", "0x" + std::string(64, 'b'), "portal-ui") {}

  // Two peers' communities are in the directory before the program starts: Nova's
  // club never answers a request, Orion's hall accepts it.
  void beforeStart() override {
    runAction("peerCommunity",
              {{"name", "Nova Club"}, {"description", "Stars and more"}, {"featured", true}, {"answer", "none"}});
    runAction("peerCommunity",
              {{"peer", "Orion"}, {"name", "Orion Hall"}, {"featured", false}, {"answer", "accept"}});
  }
  void beforeWindow() override {
    m_portal = std::make_unique<communities::Module>(
        m_events, *m_module, communities::Module::Services{m_community, m_chat, m_pool});
    m_portal->load();
    m_module->setPendingCommunityFetch([this](const QString& id, const QString& channel) {
      m_portal->startPendingCommunityFetch(id, channel);
    });
    m_module->setCommunitiesPortalActivated([this] { m_portal->onActivated(); });
  }
  void addContextProperties(QQmlContext& root) override {
    root.setContextProperty("communitiesModule", QVariant::fromValue(static_cast<QObject*>(&m_portal->view())));
    root.setContextProperty("communityWalletAccounts",
                            QVariant::fromValue(static_cast<QObject*>(&m_portal->walletAccountsView())));
    root.setContextProperty("communityJoinRequests",
                            QVariant::fromValue(static_cast<QObject*>(&m_portal->joinRequestsView())));
  }
  void TearDown() override {
    m_window.reset();
    m_portal.reset();
    LoggedInWindow::TearDown();
  }

  bridge::SectionModel& sections() { return m_module->view()->viewModel(); }
  communities::View& portal() { return m_portal->view(); }
  void openPortal() {
    m_module->setActiveSectionById("communitiesPortal");
    ASSERT_NE(waitFor("communitiesPortal"), nullptr);
  }
  // The directory's id of a community, once the directory holds it.
  QString curatedId(const QString& name) {
    QString id;
    runEventsUntil([&] {
      for (const auto& item : portal().curatedModel().items())
        if (item.name == name) id = item.id;
      return !id.isEmpty();
    });
    return id;
  }
  QString sectionIdNamed(const QString& name) {
    for (const auto& section : sections().items())
      if (section.name == name) return section.id;
    return {};
  }
  // The open popup of that objectName (several views make the same dialog).
  QObject* openDialog(const QString& objectName) {
    QObject* found = nullptr;
    runEventsUntil([&] {
      for (QObject* dialog : m_window->rootObject()->findChildren<QObject*>(objectName))
        if (dialog->property("opened").toBool()) found = dialog;
      return found != nullptr;
    });
    return found;
  }
  QString text(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  // The portal's join dialog of the directory's community of that name, open; null
  // (the test failed) when the directory lacks it or the dialog does not open.
  QObject* openJoinDialog(const QString& name) {
    openPortal();
    const QString id = curatedId(name);
    EXPECT_FALSE(id.isEmpty()) << name.toStdString();
    if (id.isEmpty()) return nullptr;
    click(waitFor("joinCurated_" + id));
    return openDialog("joinCommunityDialog");
  }
  QString defaultAddress() {
    const QJsonArray accounts = QJsonDocument::fromJson(m_portal->walletAccountsView().getWalletAccounts().toUtf8()).array();
    return accounts.isEmpty() ? QString() : accounts.first().toObject().value("address").toString();
  }
  // Asks to join through the open join dialog, sharing no address.
  void sendJoinRequestSharingNothing() {
    ASSERT_NE(waitFor("sendJoinRequest"), nullptr);
    // This stored profile may hold no wallet account; one that does is not shared.
    const QString address = defaultAddress();
    if (address.isEmpty()) {
      click(waitFor("sendJoinRequest"));
      return;
    }
    QQuickItem* share = waitFor("shareAddress_" + address);
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(share->property("checked").toBool()) << "every address is offered at first";
    click(share);
    ASSERT_TRUE(runEventsUntil([&] { return !share->property("checked").toBool(); }));
    click(waitFor("sendJoinRequest"));
  }
  void shot(const char* name) {
    keepShot(*m_window, name);
  }

  std::unique_ptr<communities::Module> m_portal;
};

TEST_F(PortalWindow, AlphaGetsItsRowAndSectionAlsoAfterARestartAndARefusedCreateKeepsTheDialog) {
  openPortal();
  ASSERT_NE(waitFor("portalNoCommunities"), nullptr);
  click(waitFor("portalCreateCommunity"));
  typeInto("communityNameField", "Alpha");
  typeInto("communityDescriptionField", "The first one");
  typeInto("communityTagsField", "Nature, Art");
  shot("portal_create_dialog");
  click(waitFor("createCommunityButton"));
  QString alpha;
  ASSERT_TRUE(runEventsUntil([&] { return !(alpha = sectionIdNamed("Alpha")).isEmpty(); }));
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("communityNameField"); })) << "the dialog closes";
  EXPECT_EQ(m_module->getActiveSectionId(), alpha) << "the new community's section opens";
  EXPECT_TRUE(portal().sectionModel().hasItem(alpha));
  EXPECT_EQ(m_community->getCommunityById(alpha.toStdString())->tags, R"(["Nature","Art"])");

  // The backend refuses a banner without its image path: the dialog stays and says so.
  openPortal();
  ASSERT_NE(waitFor("portalCommunity_" + alpha), nullptr);
  shot("portal_with_alpha");
  click(waitFor("portalCreateCommunity"));
  typeInto("communityNameField", "Beta");
  typeInto("communityDescriptionField", "Never made");
  QObject* dialog = openDialog("createCommunityDialog");
  ASSERT_NE(dialog, nullptr);
  QMetaObject::invokeMethod(dialog, "createWith", Q_ARG(QVariant, QVariant(QStringLiteral("{\"cropRect\":{}}"))));
  ASSERT_TRUE(runEventsUntil([&] { return text("createCommunityError") == "The community could not be created"; }));
  EXPECT_TRUE(dialog->property("opened").toBool());
  EXPECT_TRUE(sectionIdNamed("Beta").isEmpty());
  shot("portal_create_refused");
  click(waitFor("cancelCreateCommunity"));

  // The services start over on the same profile: Alpha is read back into a new portal.
  auto community = std::make_shared<community::Service>(m_events, m_pool, m_chat, nullptr, nullptr);
  communities::Module again(m_events, *m_module, communities::Module::Services{community, m_chat, m_pool});
  again.load();
  community->init();
  ASSERT_TRUE(runEventsUntil([&] { return again.view().sectionModel().hasItem(alpha); }));
  EXPECT_EQ(again.view().sectionModel().getSectionItemById(alpha).name, "Alpha");
  community->destroy();
}

TEST_F(PortalWindow, NovasFeaturedClubIsSpectatedARequestWaitsAndIsTakenBackAndOrionsHallAccepts) {
  openPortal();
  const QString nova = curatedId("Nova Club");
  const QString orion = curatedId("Orion Hall");
  ASSERT_FALSE(nova.isEmpty());
  ASSERT_FALSE(orion.isEmpty());
  ASSERT_TRUE(runEventsUntil([&] { return drawn("curatedCommunity_" + nova) && drawn("curatedCommunity_" + orion); }));
  EXPECT_FALSE(drawn("curatedEmpty"));
  EXPECT_TRUE(drawn("featuredMark_" + nova));
  EXPECT_FALSE(drawn("featuredMark_" + orion));
  EXPECT_EQ(text("curatedName_" + nova), "Nova Club");
  EXPECT_FALSE(portal().getCuratedCommunitiesLoading());
  shot("portal_directory");

  // View spectates the club and opens its section.
  click(waitFor("viewCurated_" + nova));
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == nova; }));
  QQuickItem* bar = waitFor("joinStateBar");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return bar->property("joinState").toString() == "spectating"; }));
  shot("portal_spectating");

  // A request sharing no address waits for an answer that does not come; it is taken back.
  click(waitFor("requestToJoinButton"));
  sendJoinRequestSharingNothing();
  ASSERT_TRUE(runEventsUntil([&] { return m_community->isMyCommunityRequestPending(nova); }));
  ASSERT_TRUE(runEventsUntil([&] { return bar->property("joinState").toString() == "pending"; }));
  shot("portal_request_pending");
  click(waitFor("cancelRequestToJoin"));
  ASSERT_TRUE(runEventsUntil([&] { return !m_community->isMyCommunityRequestPending(nova); }));
  ASSERT_TRUE(runEventsUntil([&] { return bar->property("joinState").toString() == "spectating"; }))
      << bar->property("requestToJoinState").toInt() << " " << bar->property("requestPending").toBool();

  // Orion's hall, from the directory, lets the user in.
  openPortal();
  click(waitFor("joinCurated_" + orion));
  sendJoinRequestSharingNothing();
  ASSERT_TRUE(runEventsUntil([&] { return sections().getSectionItemById(orion).joined; }, 20000));
  ASSERT_TRUE(runEventsUntil([&] { return portal().sectionModel().hasItem(orion); }));
  openPortal();
  ASSERT_NE(waitFor("portalCommunity_" + orion), nullptr);
  shot("portal_joined");

  // Leaving takes it out of the user's communities and the window; the portal still
  // knows it.
  chat_section::Module* section = communitySection(orion);
  ASSERT_NE(section, nullptr);
  section->leaveCommunity();
  ASSERT_TRUE(runEventsUntil([&] {
    const bridge::SectionItem row = portal().sectionModel().getSectionItemById(orion);
    return !row.id.isEmpty() && !row.joined && !row.spectated && !sections().hasItem(orion);
  }));
  openPortal();
  ASSERT_TRUE(runEventsUntil([&] { return item("portalCommunity_" + orion) == nullptr; }));
}

TEST_F(PortalWindow, AnUnknownKeyCountsDownCancelsRetriesIsNotFoundAndPutsTheSectionBack) {
  const QString unknown = "0x02" + QString(64, '9');
  m_module->setActiveSectionById("wallet");
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == "wallet"; }));
  // A link names it: the portal's fetch starts, with its countdown of 60 s.
  m_module->onVeltrixUrlRequested(main_module::VeltrixUrlAction::OpenCommunity, unknown, {}, {});
  QObject* dialog = m_window->rootObject()->findChild<QObject*>("openCommunityByKey");
  ASSERT_NE(dialog, nullptr);
  QObject* timer = dialog->findChild<QObject*>("communityFetchTimeout");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->property("interval").toInt(), 60000);
  EXPECT_TRUE(timer->property("running").toBool());
  EXPECT_EQ(dialog->property("fetchState").toString(), "fetching");
  // Cancelled at once, before the backend answers.
  portal().cancelPendingCommunityFetch();
  EXPECT_EQ(dialog->property("fetchState").toString(), "cancelled");
  ASSERT_TRUE(runEventsUntil([&] { return text("communityFetchState") == "The search was cancelled"; }));
  shot("portal_fetch_cancelled");

  // Retry asks again; nobody has the community.
  click(waitFor("retryCommunityFetch"));
  ASSERT_TRUE(runEventsUntil([&] { return text("communityFetchState") == "The community was not found"; }));
  EXPECT_EQ(m_module->getActiveSectionId(), "wallet");
  EXPECT_EQ(m_portal->pendingCommunityFetch().active, false);
  shot("portal_fetch_not_found");

  // Another link while the user moves on: the time runs out and the section comes back.
  m_module->onVeltrixUrlRequested(main_module::VeltrixUrlAction::OpenCommunity, unknown, {}, {});
  m_module->setActiveSectionById("communitiesPortal");
  QMetaObject::invokeMethod(timer, "triggered");
  EXPECT_EQ(dialog->property("fetchState").toString(), "failed");
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == "wallet"; }));
  click(waitFor("closeCommunityFetch"));
}

// Settings opened from the personal chats or from a spectated community: the Settings
// section's id is no community, so nothing looks it up as one (no error about an
// unknown community, no missing community section).
TEST_F(PortalWindow, OpeningSettingsFromAChatSectionLooksUpNoCommunity) {
  openPortal();
  const QString nova = curatedId("Nova Club");
  ASSERT_FALSE(nova.isEmpty());
  ASSERT_TRUE(runEventsUntil([&] { return drawn("viewCurated_" + nova); }));
  click(waitFor("viewCurated_" + nova));
  ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == nova; }));
  QQuickItem* bar = waitFor("joinStateBar");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return bar->property("joinState").toString() == "spectating"; }));

  // The personal chats' section is no community either, also while it opens.
  const QString personal = global::getUserProfile()->getPubKey();
  for (const QString& from : {nova, personal}) {
    SCOPED_TRACE(from.toStdString());
    ConsoleCapture console;
    m_module->setActiveSectionById(from);
    ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == from && item("joinStateBar"); }));
    m_module->view()->setActiveSectionById("profileSettings");
    ASSERT_NE(waitFor("settingsPage"), nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return item("joinStateBar") == nullptr; })) << "the chat section goes";
    EXPECT_EQ(console.linesWith("unknown community"), std::vector<std::string>{});
    EXPECT_EQ(console.linesWith("unexisting community key"), std::vector<std::string>{});
  }
}

// A request sent from the directory shows as pending in its row, which offers no second
// one; taken back, the row offers Join again.
TEST_F(PortalWindow, ARequestFromTheDirectoryShowsPendingInItsRowUntilTakenBack) {
  const auto rowOffers = [&](const QString& id, bool join) {
    return runEventsUntil([&] { return drawn("joinCurated_" + id) == join && drawn("pendingCurated_" + id) == !join; });
  };
  ASSERT_NE(openJoinDialog("Nova Club"), nullptr);
  const QString nova = curatedId("Nova Club");
  sendJoinRequestSharingNothing();
  ASSERT_TRUE(runEventsUntil([&] { return m_community->isMyCommunityRequestPending(nova); }));
  EXPECT_TRUE(rowOffers(nova, false)) << "the row shows the request pending, without Join";
  QQuickItem* pending = item("pendingCurated_" + nova);
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->property("text").toString(), "Pending");
  EXPECT_FALSE(pending->property("enabled").toBool());
  shot("portal_directory_request_pending");

  portal().cancelRequestToJoinCommunity(nova);
  ASSERT_FALSE(m_community->isMyCommunityRequestPending(nova));
  EXPECT_TRUE(rowOffers(nova, true)) << "the row offers Join again";
}

// A peer makes a community after login: the directory is read when the portal is first
// shown, so it is there, beside the two made before the program started.
TEST_F(PortalWindow, ACommunityAPeerMadeAfterLoginIsInTheDirectoryWhenThePortalOpens) {
  runAction("peerCommunity", {{"peer", "Lyra"}, {"name", "Lyra Loft"}, {"answer", "none"}});
  EXPECT_EQ(portal().curatedModel().rowCount(), 0) << "nothing asked for the directory yet";
  openPortal();
  const QString lyra = curatedId("Lyra Loft");
  ASSERT_FALSE(lyra.isEmpty());
  ASSERT_TRUE(runEventsUntil([&] { return drawn("curatedCommunity_" + lyra); }));
  EXPECT_FALSE(drawn("featuredMark_" + lyra)) << "a community is featured only when asked";
  EXPECT_FALSE(curatedId("Nova Club").isEmpty());
  EXPECT_FALSE(curatedId("Orion Hall").isEmpty());
  EXPECT_EQ(portal().curatedModel().rowCount(), 3);
  EXPECT_FALSE(portal().getCuratedCommunitiesLoading());
  // Not one of the user's communities: the portal lists it in the directory only.
  EXPECT_TRUE(drawn("portalNoCommunities"));
  // Shown again, the portal does not ask again: it does not load.
  QSignalSpy loading(&portal(), &communities::View::curatedCommunitiesLoadingChanged);
  m_module->setActiveSectionById("wallet");
  openPortal();
  EXPECT_EQ(loading.count(), 0);
  EXPECT_EQ(portal().curatedModel().rowCount(), 3);
}

// The export of a small Discord server, a folder of two channels of one category, each
// with messages of two people: the files are picked and read for their channels, the
// name field offers the server's name, the import makes the community whose progress
// runs to its end, and the community is the user's. Its channel shows the export's
// messages, each under its author's name at its time, with the category it came in.
TEST_F(PortalWindow, ADiscordExportFolderIsReadAndImportedToItsEnd) {
  const std::filesystem::path folder = std::filesystem::path(m_dir) / "discord-export";
  std::filesystem::create_directories(folder);
  const auto channel = [](const char* id, const char* name) {
    const std::string prefix = name;
    return nlohmann::ordered_json{
        {"guild", {{"id", "g1"}, {"name", "Stars"}}},
        {"channel", {{"id", id}, {"type", "GuildTextChat"}, {"categoryId", "k1"}, {"category", "Talk"},
                     {"name", name}, {"topic", ""}}},
        {"messages", nlohmann::ordered_json::array(
                         {{{"id", "m1"}, {"timestamp", "2020-09-13T12:26:40.000+00:00"}, {"content", prefix + ": hello"},
                           {"author", {{"id", "a1"}, {"name", "ann"}, {"nickname", "Ann"}}}},
                          {{"id", "m2"}, {"timestamp", "2020-09-13T12:30:00.000+00:00"}, {"content", prefix + ": hi ann"},
                           {"author", {{"id", "a2"}, {"name", "bo"}, {"nickname", ""}}}}})}};
  };
  std::ofstream(folder / "lobby.json") << channel("c1", "lobby").dump();
  std::ofstream(folder / "games.json") << channel("c2", "games").dump();

  openPortal();
  click(waitFor("portalImport"));
  QQuickItem* extract = waitFor("importExtract");
  ASSERT_NE(extract, nullptr);
  EXPECT_FALSE(extract->property("enabled").toBool()) << "no files yet";
  typeInto("importFilesField", QString::fromStdString(folder.string()));
  click(waitFor("importUseFiles"));
  ASSERT_NE(waitFor("importFile_" + QString::fromStdString(folder.string())), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return extract->property("enabled").toBool(); })) << "Read the files";
  click(extract);
  ASSERT_NE(waitFor("importChannel_c1"), nullptr);
  ASSERT_NE(waitFor("importChannel_c2"), nullptr);
  EXPECT_EQ(portal().getDiscordOldestMessageTimestamp(), 1600000000);
  EXPECT_EQ(portal().getDiscordImportErrorsCount(), 0);
  // The server's name stands in the name field, ready to import under.
  ASSERT_TRUE(runEventsUntil([&] { return text("importCommunityName") == "Stars"; })) << text("importCommunityName").toStdString();
  ASSERT_TRUE(runEventsUntil([&] { return item("importStart")->property("enabled").toBool(); }));
  shot("portal_import_channels");

  QSignalSpy progress(&portal(), &communities::View::discordImportProgressChanged);
  click(waitFor("importStart"));
  ASSERT_NE(waitFor("importFinished"), nullptr);
  EXPECT_EQ(text("importFinished"), "Stars is imported");
  EXPECT_GE(progress.count(), 2) << "the progress came in steps";
  EXPECT_EQ(portal().getDiscordImportProgress(), 100);
  EXPECT_FALSE(portal().getDiscordImportInProgress());
  EXPECT_EQ(portal().discordImportTasksModel().rowCount(), 3);
  const QString stars = portal().getDiscordImportCommunityId();
  ASSERT_FALSE(stars.isEmpty());
  ASSERT_TRUE(runEventsUntil([&] { return portal().sectionModel().getSectionItemById(stars).joined; }));
  shot("portal_import_finished");
  click(waitFor("importClose"));
  ASSERT_NE(waitFor("portalCommunity_" + stars), nullptr);

  // The imported lobby, opened from the community's channel list, under its category.
  m_module->setActiveSectionById(stars);
  ASSERT_NE(waitFor("chatSectionView"), nullptr);
  chat_section::Module* section = communitySection(stars);
  ASSERT_NE(section, nullptr);
  chat_section::ChatsModel& chats = section->view()->chatsModel();
  QString lobby;
  ASSERT_TRUE(runEventsUntil([&] {
    for (int row = 0; row < chats.rowCount(); ++row)
      if (chats.data(chats.index(row), chat_section::ChatsModel::Name).toString() == "lobby")
        lobby = chats.data(chats.index(row), chat_section::ChatsModel::ItemId).toString();
    return !lobby.isEmpty();
  }));
  // Its category row stands in the list under the export's category name, above it.
  const auto roleOf = [&](const QString& id, int role) {
    for (int row = 0; row < chats.rowCount(); ++row)
      if (chats.data(chats.index(row), chat_section::ChatsModel::ItemId).toString() == id)
        return chats.data(chats.index(row), role);
    return QVariant();
  };
  const QString talk = roleOf(lobby, chat_section::ChatsModel::CategoryId).toString();
  ASSERT_FALSE(talk.isEmpty()) << "the channel came in its category";
  EXPECT_TRUE(roleOf(talk, chat_section::ChatsModel::IsCategory).toBool());
  EXPECT_EQ(roleOf(talk, chat_section::ChatsModel::Name).toString(), "Talk");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("categoryRow_" + talk) && drawn("chatRow_" + lobby); }));
  EXPECT_LT(item("categoryRow_" + talk)->mapToScene(QPointF(0, 0)).y(),
            item("chatRow_" + lobby)->mapToScene(QPointF(0, 0)).y());
  // The channel the community was made with is listed beside them, as after a restart.
  const auto named = [&](const QString& name) {
    QStringList ids;
    for (int row = 0; row < chats.rowCount(); ++row)
      if (chats.data(chats.index(row), chat_section::ChatsModel::Name).toString() == name)
        ids << chats.data(chats.index(row), chat_section::ChatsModel::ItemId).toString();
    return ids;
  };
  ASSERT_EQ(named("general").size(), 1);
  EXPECT_TRUE(roleOf(named("general").front(), chat_section::ChatsModel::CategoryId).toString().isEmpty());
  // The row's time is its newest message's, in 2020, not the import's.
  EXPECT_TRUE(text("rowTime_" + lobby).contains("2020")) << text("rowTime_" + lobby).toStdString();
  click(waitFor("chatRow_" + lobby));
  const json page = callPrivateRPC("zephelext_chatMessages", json::array({lobby.toStdString(), "", 20})).result;
  ASSERT_EQ(page["messages"].size(), 2u) << page.dump();
  // Newest first: bo's answer, then ann's greeting.
  const QString answer = QString::fromStdString(page["messages"][0]["id"].get<std::string>());
  const QString greeting = QString::fromStdString(page["messages"][1]["id"].get<std::string>());
  ASSERT_NE(waitFor("messageText_" + greeting), nullptr);
  ASSERT_NE(waitFor("messageText_" + answer), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return drawn("messageHeader_" + greeting) && drawn("messageHeader_" + answer); }));
  EXPECT_EQ(text("messageHeader_" + greeting), "ann");
  EXPECT_EQ(text("messageHeader_" + answer), "bo");
  EXPECT_TRUE(text("messageText_" + greeting).contains("lobby: hello")) << text("messageText_" + greeting).toStdString();
  EXPECT_TRUE(text("messageText_" + answer).contains("lobby: hi ann")) << text("messageText_" + answer).toStdString();
  EXPECT_EQ(item("messageRow_" + greeting)->property("timestamp").toDouble(), 1600000000000.0);
  EXPECT_EQ(item("messageRow_" + answer)->property("timestamp").toDouble(), 1600000200000.0);
  EXPECT_FALSE(item("messageRow_" + answer)->property("amISender").toBool()) << "nobody's message is the user's own";
  shot("portal_imported_channel");
}

// The directory with a featured community whose name is longer than its row has room
// for, in a window 1000 px wide.
class PortalLongNameWindow : public PortalWindow {
 protected:
  void beforeStart() override {
    PortalWindow::beforeStart();
    runAction("peerCommunity",
              {{"peer", "Vega"}, {"name", kLongName.toStdString()}, {"featured", true}, {"answer", "accept"}});
  }
  inline static const QString kLongName = "Vega Lounge of the long evenings where the stars are counted one by one";
};

// A name too long for its row is cut short: it and its featured mark end before the
// row's View button, which they would otherwise run under.
TEST_F(PortalLongNameWindow, ALongNameAndItsFeaturedMarkKeepClearOfTheButtons) {
  m_window->resize(1000, 700);
  openPortal();
  const QString vega = curatedId(kLongName);
  ASSERT_FALSE(vega.isEmpty());
  ASSERT_TRUE(runEventsUntil([&] { return drawn("featuredMark_" + vega) && drawn("viewCurated_" + vega); }));
  QQuickItem* view = item("viewCurated_" + vega);
  ASSERT_TRUE(waitUntilDrawnStill(*m_window->engine(), view));
  shot("portal_long_name");
  const auto rightEdge = [](QQuickItem* at) { return at->mapToScene(QPointF(at->width(), 0)).x(); };
  const qreal buttonsLeft = view->mapToScene(QPointF(0, 0)).x();
  EXPECT_LE(rightEdge(item("curatedName_" + vega)), rightEdge(item("featuredMark_" + vega)));
  EXPECT_LT(rightEdge(item("featuredMark_" + vega)), buttonsLeft);
  EXPECT_TRUE(item("curatedName_" + vega)->property("truncated").toBool());
  // A short name keeps its whole width.
  const QString nova = curatedId("Nova Club");
  EXPECT_FALSE(item("curatedName_" + nova)->property("truncated").toBool());
}

// The join dialog of a community with a long name is no wider than its questions or
// the room it keeps for its title: the title is cut short there, and the dialog stays
// inside the window.
TEST_F(PortalLongNameWindow, TheJoinDialogOfALongNameStaysAsWideAsItsContent) {
  m_window->resize(1000, 700);
  QObject* dialog = openJoinDialog(kLongName);
  ASSERT_NE(dialog, nullptr);
  auto* popup = dialog->property("contentItem").value<QQuickItem*>()->parentItem();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(waitUntilDrawnStill(*m_window->engine(), popup));
  shot("portal_join_long_name");
  const qreal contentWidth = dialog->property("implicitContentWidth").toReal() +
                             dialog->property("leftPadding").toReal() + dialog->property("rightPadding").toReal();
  const qreal titleRoom = dialog->property("titleRoom").toReal();
  ASSERT_GT(titleRoom, 0);
  EXPECT_LE(popup->width(), std::max(contentWidth, titleRoom) + 0.5) << "the title widens the dialog";
  const QRectF inScene = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()));
  EXPECT_GE(inScene.left(), 0);
  EXPECT_LE(inScene.right(), m_window->width());
  QQuickItem* title = waitFor("joinCommunityDialogTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->property("truncated").toBool());
  EXPECT_LE(title->width(), popup->width() + 0.5);
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !dialog->property("opened").toBool(); }));
}

// The directory of the portal's window and a profile keypair with one wallet account,
// which the join dialog offers to share.
class PortalAccountWindow : public PortalWindow {
 protected:
  void beforeStart() override {
    PortalWindow::beforeStart();
    storeProfileKeypair(m_keyUid);
  }
};

// The join dialog opens on its Request button; Tab from there goes round the whole
// dialog, the addresses to share and the airdrop choice among its stops, and stays in it.
TEST_F(PortalAccountWindow, TabInTheJoinDialogReachesTheAddressesToShare) {
  QObject* dialog = openJoinDialog("Orion Hall");
  ASSERT_NE(dialog, nullptr);
  const QString address = defaultAddress();
  ASSERT_EQ(address.toStdString(), kWalletDefault) << "the profile's wallet account is offered";
  ASSERT_NE(waitFor("shareAddress_" + address), nullptr);
  ASSERT_TRUE(runEventsUntil([&] {
    QQuickItem* focused = m_window->activeFocusItem();
    return focused && focused->objectName() == "sendJoinRequest";
  }));
  QStringList stops;
  for (int press = 0; press < 8; ++press) {
    QTest::keyClick(m_window.get(), Qt::Key_Tab);
    QQuickItem* focused = m_window->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    stops << focused->objectName();
    if (stops.back() == "sendJoinRequest") break;
  }
  EXPECT_EQ(stops.join(' ').toStdString(),
            QStringList({"cancelJoinRequest", "shareAddress_" + address, "airdropAddress_" + address, "sendJoinRequest"})
                .join(' ')
                .toStdString());
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !dialog->property("opened").toBool(); })) << "Escape closes it";
}

}  // namespace
