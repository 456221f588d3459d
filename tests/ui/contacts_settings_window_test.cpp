// The Settings section's contacts in the logged-in window on the local backend: Nova's
// request (run from Echo's chat by "/contactRequest Nova") shows under Received; accepting
// makes her a contact and shows her chat in Messages; her nickname shows in the chat list; the
// untrustworthy mark shows on her row; the copied profile link reads back to her key; her
// showcase loads and says it is empty; blocking and unblocking move the row; a dismissed
// request shows in no tab; a request to a second local profile goes through the relay,
// shows under Sent, and retracting it takes the row away; a closed menu or dialog gives
// the keyboard focus back. Any QML warning fails.
#include <QClipboard>
#include <QQmlApplicationEngine>
#include <QGuiApplication>
#include <QQmlContext>
#include <QTemporaryDir>

#include <filesystem>

#include "modules/main_module/view.h"
#include "modules/profile_section/contacts/showcase_contact_social_link_model.h"
#include "modules/profile_section/contacts/view.h"
#include "qml_bridge/section_details.h"
#include "services/global/qml_engine.h"
#include "services/privacy/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "tests/support/environment.h"
#include "tests/ui/chat_section_window.h"
#include "tests/support/window_shot.h"

namespace {

namespace fs = std::filesystem;
using ui_test::json;

class ContactsSettingsWindow : public ui_test::ChatSectionWindow {
 protected:
  ContactsSettingsWindow() : ChatSectionWindow("veltrix-contacts-settings-ui") {}

  void beforeStart() override { test_env::set("VELTRIX_STANDIN_RELAY", m_relay.path().toUtf8().constData()); }
  void addServices(main_module::Services& services) override {
    m_settings = std::make_shared<settings::Service>(m_events);
    m_settings->init();
    services.settings = m_settings;
    // The Settings page shows the privacy section beside the contacts.
    services.privacy = std::make_shared<privacy::Service>(m_events, nullptr, m_settings, nullptr);
  }
  void addContextProperties(QQmlContext& context) override {
    context.setContextProperty("appSettings", QVariant::fromValue(static_cast<QObject*>(m_settings.get())));
    context.setContextProperty("profileSectionModule",
                               global::getEngine().rootContext()->contextProperty("profileSectionModule"));
  }
  void TearDown() override {
    ChatSectionWindow::TearDown();
    if (m_settings) m_settings->destroy();
    test_env::clear("VELTRIX_STANDIN_RELAY");
  }

  void openSettings() {
    m_module->view()->setActiveSectionById("profileSettings");
    // The page's own way to its contacts: their entry in the list of pages.
    QQuickItem* entry = waitFor("settingsPageEntry_contacts");
    ASSERT_NE(entry, nullptr);
    click(entry);
    ASSERT_NE(waitFor("contactsSettings"), nullptr);
  }
  // The control brought into the page's view by the keyboard focus, as Tab would, then clicked.
  void press(const QString& name) {
    QQuickItem* target = waitFor(name);
    ASSERT_NE(target, nullptr) << name.toStdString();
    target->forceActiveFocus();
    click(target);
  }
  void showTab(const char* tab) { press(QStringLiteral("contactsTab_") + tab); }
  // The person's menu once it opens; the Settings page made again after a visit to
  // another section leaves the old page's menu behind until it goes.
  QObject* openMenu(const QString& key) {
    // By the keyboard, as the button's Enter does.
    QQuickItem* button = waitFor("contactMenuButton_" + key);
    if (!button) return nullptr;
    button->forceActiveFocus();
    if (!runEventsUntil([&] { return button->hasActiveFocus(); })) return nullptr;
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QObject* opened = nullptr;
    runEventsUntil([&] {
      for (QObject* menu : m_window->rootObject()->findChildren<QObject*>("contactMenu"))
        if (menu->property("opened").toBool()) opened = menu;
      return opened != nullptr;
    });
    return opened;
  }
  // Picks an entry of the person's menu.
  void act(const QString& key, const char* action) {
    QObject* menu = openMenu(key);
    ASSERT_NE(menu, nullptr) << action;
    pickFromOpeningMenu(menu, QStringLiteral("contactAction_") + action);
  }
  // The same for an entry that leaves the Settings page, and the menu with it.
  void actAndLeave(const QString& key, const char* action) {
    ASSERT_NE(openMenu(key), nullptr) << action;
    QQuickItem* entry = waitFor(QStringLiteral("contactAction_") + action);
    ASSERT_NE(entry, nullptr) << action;
    click(entry);
  }
  // Whether the person's row shows in the tab.
  bool shownIn(const char* tab, const QString& key) {
    showTab(tab);
    return runEventsUntil([&] { return drawn("contactRow_" + key); }, 3000);
  }
  bool goneFrom(const char* tab, const QString& key) {
    showTab(tab);
    return runEventsUntil([&] { return !drawn("contactRow_" + key); }, 3000);
  }

  // Nova's request, run by Echo from the action written in its chat, shows under
  // Received on the contacts page.
  void receiveNovasRequest(const QString& nova) {
    callPrivateRPC("zephelext_sendChatMessage",
                   json::array({{{"chatId", m_echo}, {"text", "/contactRequest Nova"}, {"contentType", 1}}}));
    openSettings();
    ASSERT_TRUE(shownIn("received", nova));
  }

  QTemporaryDir m_relay;
  std::shared_ptr<settings::Service> m_settings;
};

TEST_F(ContactsSettingsWindow, NovasRequestBecomesAContactWithANicknameAMarkAndALink) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  receiveNovasRequest(nova);
  if (HasFatalFailure()) return;
  EXPECT_EQ(item("contactName_" + nova)->property("text").toString(), "Nova");
  EXPECT_FALSE(drawn("contactRow_" + QString::fromStdString(m_echo))) << "Echo is no request";

  // Accepting makes her a contact and brings her chat forward in Messages.
  actAndLeave(nova, "accept");
  ASSERT_TRUE(runEventsUntil([&] { return m_module->view()->activeSectionDetails().getId() == m_self; }));
  ASSERT_TRUE(runEventsUntil([&] { return section().activeItem().getId() == nova; }));
  // Back on the page she is a contact, no longer a request; her chat opens from the menu.
  section().setActiveItem(QString::fromStdString(m_echo));
  openSettings();
  ASSERT_TRUE(shownIn("contacts", nova));
  EXPECT_TRUE(goneFrom("received", nova));
  ASSERT_TRUE(shownIn("contacts", nova));
  actAndLeave(nova, "openChat");
  ASSERT_TRUE(runEventsUntil([&] { return section().activeItem().getId() == nova; }));
  ASSERT_TRUE(runEventsUntil([&] { return m_module->view()->activeSectionDetails().getId() == m_self; }));
  ASSERT_NE(waitFor("chatRow_" + nova), nullptr);

  // The nickname shows in the chat list.
  openSettings();
  ASSERT_TRUE(shownIn("contacts", nova));
  act(nova, "nickname");
  typeInto("contactNicknameField", "N");
  press("contactNicknameSave");
  ASSERT_EVENTUALLY_EQ(item("contactName_" + nova)->property("text").toString(), QStringLiteral("N"));
  m_module->view()->setActiveSectionById(m_self);
  ASSERT_TRUE(runEventsUntil([&] {
    QQuickItem* row = item("chatRow_" + nova);
    QQuickItem* name = row ? ui_test::findItem(row, "rowName") : nullptr;
    return name && name->isVisible() && name->property("text").toString() == "N";
  }));

  // The untrustworthy mark shows on her row.
  openSettings();
  ASSERT_TRUE(shownIn("contacts", nova));
  EXPECT_FALSE(drawn("untrustworthyMark_" + nova));
  act(nova, "untrustworthy");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("untrustworthyMark_" + nova); }));
  keepShot(*m_window, "contacts-settings", 0);

  // The copied profile link reads back to her key.
  QGuiApplication::clipboard()->clear();
  act(nova, "copyLink");
  ASSERT_TRUE(runEventsUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
  const QString link = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(link.startsWith("https://")) << link.toStdString();
  EXPECT_EQ(shared_urls::Service(m_events).parseSharedUrl(link.toStdString()).contact.publicKey, nova.toStdString());
  QGuiApplication::clipboard()->clear();

  // Her showcase loads in its two phases and says she shows nothing, which a link to
  // show replaces; the dialog closes.
  act(nova, "showcase");
  ASSERT_NE(waitFor("contactShowcaseClose"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("contactShowcaseLoading"); }));
  ASSERT_TRUE(runEventsUntil([&] { return drawn("contactShowcaseEmpty"); })) << "an empty showcase says so";
  EXPECT_EQ(item("contactShowcaseEmpty")->property("text").toString(), "N shows nothing on their profile.");
  // A link to show takes the place of that text.
  auto* contactsView = qobject_cast<profile_contacts::View*>(item("contactsSettings")->property("contacts").value<QObject*>());
  ASSERT_NE(contactsView, nullptr);
  profile_contacts::ShowcaseContactSocialLinkItem site;
  site.url = "https://example.org/nova";
  site.text = "Site";
  contactsView->showcaseContactSocialLinksModel().setItems({site});
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("contactShowcaseEmpty"); })) << "a showcase with a link";
  press("contactShowcaseClose");
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("contactShowcaseClose"); }));

  // Blocking moves her row to Blocked; unblocking takes it out again.
  act(nova, "block");
  ASSERT_TRUE(goneFrom("contacts", nova));
  ASSERT_TRUE(shownIn("blocked", nova));
  act(nova, "unblock");
  ASSERT_TRUE(goneFrom("blocked", nova));
  EXPECT_FALSE(drawn("contactsError"));
}

TEST_F(ContactsSettingsWindow, ARequestToAnotherProfileGoesByTheRelayShowsUnderSentAndIsRetracted) {
  const std::string bea = local_backend::ChatStore::peerKey("profile Bea");
  const QString key = QString::fromStdString(bea);
  openSettings();
  press("sendContactRequestButton");
  typeInto("contactRequestKeyField", key);
  typeInto("contactRequestMessageField", "Hi <b>Bea</b>");
  press("contactRequestSend");
  ASSERT_TRUE(shownIn("sent", key));
  // The request waits in Bea's folder of the relay for her backend.
  const fs::path folder = fs::path(m_relay.path().toStdString()) / bea;
  ASSERT_TRUE(runEventsUntil([&] { return fs::exists(folder) && !fs::is_empty(folder); }));
  showTab("received");
  EXPECT_FALSE(drawn("contactRow_" + key));

  ASSERT_TRUE(shownIn("sent", key));
  act(key, "retract");
  ASSERT_TRUE(goneFrom("sent", key));
  for (const auto& contact : callPrivateRPC("zephelext_contacts", json::array()).result)
    if (contact.value("id", std::string()) == bea) EXPECT_FALSE(contact.value("added", true));
  EXPECT_FALSE(drawn("contactsError"));
}

// A dismissed request stays the person's (they still added the user) but shows in no tab:
// the Received tab leaves out requests in the dismissed state.
TEST_F(ContactsSettingsWindow, ADismissedRequestShowsInNoTab) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  receiveNovasRequest(nova);
  if (HasFatalFailure()) return;
  act(nova, "dismiss");
  ASSERT_TRUE(goneFrom("received", nova));
  for (const char* tab : {"contacts", "sent", "blocked"}) EXPECT_TRUE(goneFrom(tab, nova)) << tab;
  EXPECT_FALSE(drawn("contactsError"));
}

// The keyboard goes on from where it was: a person's menu closed by Escape, and the
// nickname dialog it opened, give the focus back to the person's menu button; the
// request dialog gives it back to its button; a row gone to another tab leaves it on
// the tab shown.
TEST_F(ContactsSettingsWindow, AClosedMenuOrDialogGivesTheFocusBack) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  receiveNovasRequest(nova);
  if (HasFatalFailure()) return;
  QQuickItem* button = waitFor("contactMenuButton_" + nova);
  ASSERT_NE(button, nullptr);

  QObject* menu = openMenu(nova);
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !menu->property("visible").toBool(); }));
  ASSERT_TRUE(runEventsUntil([&] { return button->hasActiveFocus(); })) << "after the menu";

  act(nova, "nickname");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("contactNicknameField") && item("contactNicknameField")->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("contactNicknameField"); }));
  ASSERT_TRUE(runEventsUntil([&] { return button->hasActiveFocus(); })) << "after the nickname dialog";

  QQuickItem* send = waitFor("sendContactRequestButton");
  send->forceActiveFocus();
  ASSERT_TRUE(runEventsUntil([&] { return send->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return drawn("contactRequestKeyField") && item("contactRequestKeyField")->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("contactRequestKeyField"); }));
  ASSERT_TRUE(runEventsUntil([&] { return send->hasActiveFocus(); })) << "after the request dialog";

  act(nova, "block");
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("contactRow_" + nova); }));
  QQuickItem* tab = item("contactsTab_received");
  ASSERT_TRUE(runEventsUntil([&] { return tab->hasActiveFocus(); })) << "after a row went";
}

}  // namespace
