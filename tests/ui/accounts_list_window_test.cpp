// The wallet accounts list and its dialogs over the whole program on the local
// backend: a new profile's "Account 1" with its $3,750.00 and no Delete, a rename with colour and
// emoji that is there again after the program starts over on the same folder, and a
// watched account that a wrong password keeps and the right one deletes. The list is
// loaded on the program's engine beside the main window, with the accounts module
// over the program's own services as its walletSectionAccounts. Any QML warning or
// error fails the test.
#include <gtest/gtest.h>

#include <QColor>

#include <QQmlContext>
#include <QQuickView>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "modules/main_module/services.h"
#include "modules/wallet_section/accounts/module.h"
#include "modules/wallet_section/io_interface.h"
#include "platform/keykit/key_texts.h"
#include "services/network/service.h"
#include "services/wallet_account/service.h"
#include "tests/ui/program_window.h"
#include "tests/support/window_shot.h"

namespace {

using ui_test::until;
using json = nlohmann::ordered_json;

const QString kWatched = QStringLiteral("0x5a7e000000000000000000000000000000000001");

// The wallet section as the accounts module sees it.
class SectionStub : public wallet_section::AccessInterface {
 public:
  void accountsModuleDidLoad() override {}
};

class AccountsListWindow : public ui_test::ProgramWindow {
 protected:
  void TearDown() override {
    closeList();
    ProgramWindow::TearDown();
  }

  // The accounts module over the running program's services and the list on its engine.
  void openList() {
    const main_module::Services& services = m_controller->services();
    m_accounts = std::make_unique<wallet_section::accounts::Module>(m_section, m_foundation->events,
                                                                    services.walletAccount, services.network,
                                                                    services.currency);
    m_accounts->load();
    m_accounts->filterChanged(services.network->getCurrentChainIds());
    m_accounts->loadAllWalletAccounts();
    m_list = std::make_unique<QQuickView>(&global::getEngine(), nullptr);
    m_list->setResizeMode(QQuickView::SizeRootObjectToView);
    m_list->resize(720, 520);
    // The list is handed its views as the wallet page hands them: the accounts' view
    // this module published, and the program's wallet section where there is one.
    const auto published = [](const char* name) {
      const QVariant view = global::getEngine().rootContext()->contextProperty(QString::fromLatin1(name));
      return view.isValid() ? view : QVariant::fromValue<QObject*>(nullptr);
    };
    m_list->setInitialProperties(
        {{"accountsView", published("walletSectionAccounts")}, {"sectionView", published("walletSection")}});
    m_list->setSource(QUrl(QStringLiteral("qrc:/wallet_section/AccountsList.qml")));
    ASSERT_EQ(m_list->status(), QQuickView::Ready) << m_list->errors().value(0).toString().toStdString();
    m_list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_list.get()));
  }
  void closeList() {
    m_list.reset();
    m_accounts.reset();
  }

  QQuickItem* inList(const QString& objectName) const {
    return m_list ? ui_test::findItem(m_list->contentItem(), objectName) : nullptr;
  }
  QQuickItem* waitInList(const QString& objectName) const {
    QQuickItem* found = nullptr;
    until([&] { return (found = inList(objectName)) != nullptr && found->isVisible(); });
    return found;
  }
  QString textOf(const QString& objectName) const {
    QQuickItem* found = inList(objectName);
    return found ? found->property("text").toString() : QString();
  }
  bool showsText(const QString& objectName, const QString& text) const {
    return until([&] { return textOf(objectName) == text; });
  }
  void clickInList(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    const QPointer<QQuickItem> guard(target);
    ASSERT_TRUE(until([&] { return guard.isNull() || (guard->isEnabled() && guard->isVisible()); }))
        << target->objectName().toStdString() << " stays disabled or hidden";
    ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), target));
    ASSERT_FALSE(guard.isNull());
    QTest::mouseClick(m_list.get(), Qt::LeftButton, Qt::NoModifier,
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
  }
  void typeInList(const QString& field, const QString& text) {
    QQuickItem* input = waitInList(field);
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->forceActiveFocus();
    input->setProperty("text", text);
  }
  void listShot(const char* name) {
    if (m_list) keepShot(*m_list, name);
  }
  // A watched account stored beside the default one; the program reads it at its next start.
  void addWatched() {
    callPrivateRPC("accounts_addAccount",
                   json::array({"", {{"address", kWatched.toStdString()}, {"key-uid", ""}, {"name", "Savings"},
                                     {"type", "watch"}, {"colorId", "army"}, {"emoji", ""}, {"path", ""},
                                     {"position", 1}, {"wallet", false}, {"chat", false}, {"hidden", false}}}));
    stop();
    start();
    logIn();
  }
  // The address of the first row, which a new profile's default account holds.
  QString defaultAddress() const {
    const auto accounts = m_controller->services().walletAccount->getWalletAccounts();
    return accounts.empty() ? QString() : QString::fromStdString(accounts.front()->address);
  }

  SectionStub m_section;
  std::unique_ptr<wallet_section::accounts::Module> m_accounts;
  std::unique_ptr<QQuickView> m_list;
};

TEST_F(AccountsListWindow, TheDefaultAccountIsRenamedAndKeptAcrossARestart) {
  start();
  createProfile();
  openList();
  const QString account = defaultAddress();
  ASSERT_FALSE(account.isEmpty());
  ASSERT_TRUE(showsText("accountName_" + account, "Account 1"));
  EXPECT_TRUE(showsText("accountBalance_" + account, "$3,750.00"));
  EXPECT_EQ(textOf("accountAddress_" + account), QString::fromStdString(keykit::checksumAddress(account.toStdString())));
  EXPECT_TRUE(showsText("accountsTitle", "1 account"));
  // The profile's default account cannot be removed: its row offers no Delete.
  ASSERT_NE(inList("accountDelete_" + account), nullptr);
  EXPECT_FALSE(inList("accountDelete_" + account)->isVisible());
  listShot("accounts_list_default");

  // By keyboard: Enter on the row's Edit button, then the fields; the name is plain text.
  QQuickItem* edit = waitInList("accountEdit_" + account);
  ASSERT_NE(edit, nullptr);
  edit->forceActiveFocus();
  QTest::keyClick(m_list.get(), Qt::Key_Return);
  QQuickItem* nameField = waitInList("accountNameField");
  ASSERT_NE(nameField, nullptr);
  ASSERT_TRUE(until([&] { return nameField->hasActiveFocus(); })) << "the name field takes the focus";
  EXPECT_EQ(nameField->property("text").toString(), "Account 1");
  typeInList("accountNameField", "<b>Daily</b>");
  clickInList(waitInList("accountColor_sky"));
  typeInList("accountEmojiField", QString::fromUtf8("🌊"));
  listShot("accounts_edit_dialog");
  clickInList(waitInList("accountSaveButton"));
  ASSERT_TRUE(showsText("accountName_" + account, "<b>Daily</b>"));
  EXPECT_EQ(inList("accountName_" + account)->property("textFormat").toInt(), int(Qt::PlainText));
  EXPECT_EQ(textOf("accountEmoji_" + account), QString::fromUtf8("🌊"));
  EXPECT_TRUE(until([&] { return !nameField->isVisible(); })) << "Save closes the dialog";

  closeList();
  stop();
  start();
  logIn();
  openList();
  ASSERT_TRUE(showsText("accountName_" + account, "<b>Daily</b>")) << "the name is kept";
  EXPECT_EQ(textOf("accountEmoji_" + account), QString::fromUtf8("🌊"));
  EXPECT_EQ(inList("accountColour_" + account)->property("color").value<QColor>(), QColor("#1992d7"));
  EXPECT_TRUE(showsText("accountBalance_" + account, "$3,750.00"));
  listShot("accounts_list_after_restart");
}

TEST_F(AccountsListWindow, AWatchedAccountIsKeptByAWrongPasswordAndDeletedByTheRightOne) {
  start();
  createProfile();
  addWatched();
  openList();
  ASSERT_TRUE(showsText("accountName_" + kWatched, "Savings"));
  EXPECT_TRUE(showsText("accountsTitle", "2 accounts"));

  // Left out of the total, by keyboard.
  QQuickItem* hide = waitInList("accountHide_" + kWatched);
  ASSERT_NE(hide, nullptr);
  hide->forceActiveFocus();
  QTest::keyClick(m_list.get(), Qt::Key_Space);
  EXPECT_TRUE(until([&] {
    return m_controller->services().walletAccount->getAccountByAddress(kWatched.toStdString())->hideFromTotalBalance;
  }));
  EXPECT_TRUE(until([&] { return hide->property("checked").toBool(); }));

  clickInList(waitInList("accountDelete_" + kWatched));
  typeInList("accountPasswordField", "not the password");
  listShot("accounts_delete_dialog");
  clickInList(waitInList("accountDeleteConfirmButton"));
  EXPECT_TRUE(showsText("accountDeleteError", "Wrong password: the account was not deleted."));
  EXPECT_NE(inList("accountRow_" + kWatched), nullptr) << "a wrong password keeps the account";
  listShot("accounts_delete_wrong_password");

  typeInList("accountPasswordField", ui_test::kPassword);
  QTest::keyClick(m_list.get(), Qt::Key_Return);
  EXPECT_TRUE(until([&] { return inList("accountRow_" + kWatched) == nullptr; }));
  EXPECT_TRUE(until([&] {
    QQuickItem* field = inList("accountPasswordField");
    return !field || !field->isVisible();
  })) << "the dialog closes";
  EXPECT_TRUE(showsText("accountsTitle", "1 account"));
  EXPECT_NE(inList("accountRow_" + defaultAddress()), nullptr);
}

// The watched account is removed behind the list's back (as another device of the
// profile would) while its edit dialog is open: Save is refused, the dialog stays open
// with the reason and the name as typed, and Cancel closes it.
// The account the wallet's header shows alone is the row that stands out, and only it.
TEST_F(AccountsListWindow, TheShownAccountsRowStandsOut) {
  start();
  createProfile();
  addWatched();
  openList();
  ASSERT_NE(waitInList("accountRow_" + kWatched), nullptr);
  const QString own = defaultAddress();
  const auto marked = [&] {
    QStringList rows;
    for (const QString& address : {own, kWatched}) {
      QQuickItem* row = inList("accountRow_" + address);
      if (row && row->property("shown").toBool()) rows << (address == kWatched ? "Savings" : "Account 1");
    }
    return rows;
  };
  for (const auto& [shownAddress, shownName] : {std::pair{kWatched, "Savings"}, std::pair{own, "Account 1"}}) {
    // Plain copies: a structured binding is not captured by the lambdas below everywhere.
    const QString address = shownAddress;
    const QString name = QString::fromLatin1(shownName);
    clickInList(waitInList("accountShow_" + address));
    EXPECT_TRUE(until([&] { return marked() == QStringList{name}; })) << marked().join(',').toStdString();
    // With the keyboard on the other row's Edit, its ring is what marks it.
    const QString otherAddress = address == own ? kWatched : own;
    QQuickItem* row = inList("accountRow_" + address);
    QQuickItem* other = inList("accountRow_" + otherAddress);
    ASSERT_TRUE(row && other);
    waitInList("accountEdit_" + otherAddress)->forceActiveFocus();
    const auto ring = [](QQuickItem* item) {
      QObject* border = item->property("border").value<QObject*>();
      return border ? border->property("color").value<QColor>().name() + "/" + border->property("width").toString()
                    : QString();
    };
    EXPECT_TRUE(until([&] { return !row->hasActiveFocus() && ring(row) != ring(other); }))
        << ring(row).toStdString() << " " << ring(other).toStdString();
  }
}

TEST_F(AccountsListWindow, ARefusedEditKeepsTheDialogOpenWithTheReason) {
  start();
  createProfile();
  addWatched();
  openList();
  ASSERT_TRUE(showsText("accountName_" + kWatched, "Savings"));
  clickInList(waitInList("accountEdit_" + kWatched));
  typeInList("accountNameField", "Holidays");
  callPrivateRPC("accounts_deleteAccount",
                 json::array({kWatched.toStdString(), hashPassword(ui_test::kPassword.toStdString())}));
  clickInList(waitInList("accountSaveButton"));
  QQuickItem* error = waitInList("accountEditError");
  ASSERT_NE(error, nullptr) << "the refusal is shown";
  EXPECT_TRUE(error->property("text").toString().contains("account not found"))
      << error->property("text").toString().toStdString();
  EXPECT_TRUE(inList("accountNameField")->isVisible()) << "the dialog stays open";
  EXPECT_EQ(textOf("accountNameField"), "Holidays");
  EXPECT_EQ(textOf("accountName_" + kWatched), "Savings");
  listShot("accounts_edit_refused");
  clickInList(waitInList("accountEditCancelButton"));
  EXPECT_TRUE(until([&] { QQuickItem* d = inList("accountNameField"); return !d || !d->isVisible(); }));
}

TEST_F(AccountsListWindow, EscapeClosesTheDialogsWithoutAChange) {
  start();
  createProfile();
  addWatched();
  openList();
  const QString account = defaultAddress();
  ASSERT_TRUE(showsText("accountName_" + account, "Account 1"));
  ASSERT_TRUE(showsText("accountName_" + kWatched, "Savings"));
  clickInList(waitInList("accountEdit_" + account));
  typeInList("accountNameField", "Changed");
  QTest::keyClick(m_list.get(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { QQuickItem* d = inList("accountNameField"); return !d || !d->isVisible(); }));
  clickInList(waitInList("accountDelete_" + kWatched));
  QQuickItem* password = waitInList("accountPasswordField");
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(until([&] { return password->hasActiveFocus(); }));
  QTest::keyClick(m_list.get(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { return !password->isVisible(); }));
  EXPECT_EQ(textOf("accountName_" + account), "Account 1");
  EXPECT_NE(inList("accountRow_" + kWatched), nullptr);
}

}  // namespace
