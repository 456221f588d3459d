// Send in the whole program on the local backend: from the Wallet page's Send tab the
// default account pays 0.5 ETH to a second account; the route on chain 1 shows its fee
// and time; Cancel and a wrong password send nothing and say so; the right password
// sends, "Sending", then "Confirmed", and both balances move. An amount above the
// balance shows the backend's refusal. A recipient with chain prefixes shows them in
// their chains' colours and prefers those chains, and the switch shows the others on;
// a custom gas price that is no number is refused with its notification. A route
// answer that cannot be read says so on the form and leaves nothing to send. A contact
// is offered by its ENS name as part of its name is typed. In a small window the offered
// recipients show at the field.
#include <QAbstractItemModel>
#include <QQmlContext>
#include <QQuickItem>
#include <QRectF>
#include <QRegularExpression>
#include <QSize>
#include <QTest>

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "modules/main_module/services.h"
#include "platform/keykit/key_texts.h"
#include "qml_bridge/user_item.h"
#include "qml_bridge/user_model.h"
#include "services/wallet_account/service.h"
#include "tests/support/environment.h"
#include "tests/ui/program_window.h"
#include "tests/ui/standin_journal.h"
#include "tests/ui/standin_inbox.h"

namespace {

using ui_test::until;

const QString kSavings = QStringLiteral("0x5a7e000000000000000000000000000000000001");
// How far from the field the offered rows may stand and still read as its own.
constexpr qreal kNear = 12;

class SendWalk : public ui_test::ProgramWindow {
 protected:
  // The backend's journal of the client's calls, for what a form sent.
  void SetUp() override {
    ASSERT_TRUE(m_journalDir.isValid());
    m_journal = m_journalDir.filePath("journal.jsonl").toStdString();
    test_env::set("VELTRIX_STANDIN_JOURNAL", m_journal.c_str());
    ProgramWindow::SetUp();
  }
  void TearDown() override {
    ProgramWindow::TearDown();
    test_env::clear("VELTRIX_STANDIN_JOURNAL");
  }
  // A profile with its default account and a second one synced from a device, then
  // the Send tab with the default account, ETH, the second account and the amount.
  void openSendForm(const QString& recipient, const QString& amount) {
    openSendTab();
    typeKeys("sendRecipientField", recipient);
    typeKeys("sendAmountField", amount);
  }
  // The same up to the asset: the form waits for its recipient and amount.
  void openSendTab() {
    start();
    createProfile();
    startChatWithEcho();
    send("/syncAccount Savings " + kSavings);
    openWallet();
    m_own = firstAccountRow();
    ASSERT_FALSE(m_own.isEmpty());
    ASSERT_TRUE(showsText("accountName_" + kSavings, "Savings"));
    click(waitFor("walletTabSend"));
    ASSERT_NE(waitFor("sendView"), nullptr);
    click(waitFor("sendFromAccount_" + m_own));
    reach("tokenSelectorRow_eth-native");
  }
  // The title and subtitle of every banner the window shows from now on, as
  // "title | subtitle", kept however briefly the banner stays.
  void recordBanners() {
    auto* model = published("mainModule")->property("ephemeralNotificationModel").value<QAbstractItemModel*>();
    ASSERT_NE(model, nullptr);
    const QHash<int, QByteArray> names = model->roleNames();
    const int title = names.key("title");
    const int subTitle = names.key("subTitle");
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, [this, model, title, subTitle](const QModelIndex&, int first, int last) {
      for (int row = first; row <= last; ++row)
        m_banners << model->index(row, 0).data(title).toString() + " | " + model->index(row, 0).data(subTitle).toString();
    });
  }
  // A peer action dropped into the backend's inbox, as the stand-in tool does.
  void dropAction(const nlohmann::ordered_json& action) {
    ASSERT_TRUE(ui_test::dropInboxAction((m_data.path() + "/data/standin/inbox").toStdString(), "send", action.dump()));
  }
  QObject* published(const char* name) const {
    return global::getEngine().rootContext()->contextProperty(name).value<QObject*>();
  }

  QString m_own;
  QStringList m_banners;
  QTemporaryDir m_journalDir;
  std::string m_journal;
};

// The send as one flow, read before it is signed: the recipient picked from the list by
// typing part of its name, a pasted address whose letter case breaks its checksum
// refused, the amount's value in dollars as it is typed, Max (the balance less the fee),
// then the review and the password step showing from, to, amount, network, fee and
// total; the send goes out.
TEST_F(SendWalk, TheFormReadsAsOneFlowAndShowsWhatItSendsBeforeThePassword) {
  openSendTab();

  // Part of the name offers the account; a click takes its address.
  typeKeys("sendRecipientField", "sav");
  ASSERT_NE(waitFor("sendRecipientSuggestion_" + kSavings), nullptr);
  EXPECT_EQ(item("sendRecipientSuggestion_" + m_own), nullptr) << "the sender is not offered";
  shot("send_recipient_suggestions");
  reach("sendRecipientSuggestion_" + kSavings);
  EXPECT_TRUE(showsText("sendRecipientField", kSavings)) << text("sendRecipientField").toStdString();
  EXPECT_TRUE(showsText("sendRecipientSavedName", "Your account Savings")) << text("sendRecipientSavedName").toStdString();
  EXPECT_TRUE(until([&] { return !shown("sendRecipientSuggestions"); }));

  // The address's EIP-55 form with one letter's case changed is refused, and no route is asked.
  const QString checksummed = QString::fromStdString(keykit::checksumAddress(kSavings.toStdString()));
  ASSERT_EQ(checksummed.toLower(), kSavings);
  const qsizetype letter = checksummed.indexOf(QRegularExpression("[a-fA-F]"), 2);
  ASSERT_GT(letter, 1);
  QString broken = checksummed;
  broken[letter] = checksummed[letter].isUpper() ? checksummed[letter].toLower() : checksummed[letter].toUpper();
  typeKeys("sendAmountField", "0.5");
  typeKeys("sendRecipientField", broken);
  EXPECT_TRUE(showsText("sendRecipientError",
                        "The address's letter case does not match its checksum: check it was copied whole"))
      << text("sendRecipientError").toStdString();
  QObject* timer = window()->findChild<QObject*>("sendRouteTimer");
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(until([&] { return !timer->property("running").toBool(); }));
  EXPECT_FALSE(shown("sendRoute_1"));
  EXPECT_FALSE(item("sendConfirmButton")->isEnabled());
  shot("send_recipient_bad_checksum");
  // An ENS name is looked up; this backend holds no address for it.
  typeKeys("sendRecipientField", "Nobody.eth");
  EXPECT_TRUE(showsText("sendRecipientResolved", "nobody.eth points to no address"))
      << text("sendRecipientResolved").toStdString();
  EXPECT_TRUE(showsText("sendRecipientError", "No address is set for this name")) << text("sendRecipientError").toStdString();
  EXPECT_FALSE(item("sendConfirmButton")->isEnabled());
  typeKeys("sendRecipientField", checksummed);
  EXPECT_TRUE(until([&] { return !shown("sendRecipientError"); }));

  // The amount in dollars (ETH at 2,000), the fee too.
  EXPECT_TRUE(showsText("sendAmountValue", "$1,000.00")) << text("sendAmountValue").toStdString();
  ASSERT_TRUE(until([&] { return shown("sendRoute_1") && item("sendConfirmButton")->isEnabled(); }, 30000));
  EXPECT_TRUE(text("sendRouteText").startsWith("Mainnet: fee 0.000042 ETH ($0.08)")) << text("sendRouteText").toStdString();

  // Max: 1.5 ETH on Mainnet less the 0.000042 ETH fee. Until the route of the new amount
  // is in, the route of the old one is not offered for signing.
  reach("sendMaxButton");
  EXPECT_FALSE(item("sendConfirmButton")->isEnabled()) << "the 0.5 ETH route is still offered";
  EXPECT_TRUE(showsText("sendAmountField", "1.499958")) << text("sendAmountField").toStdString();
  EXPECT_TRUE(showsText("sendAmountValue", "$2,999.92")) << text("sendAmountValue").toStdString();
  ASSERT_TRUE(until([&] { return shown("sendRoute_1") && item("sendConfirmButton")->isEnabled(); }, 30000));

  // The review, then the same over the password.
  const QString ownName = text("accountName_" + m_own);
  const QString ownChecksummed = QString::fromStdString(keykit::checksumAddress(m_own.toLower().toStdString()));
  ASSERT_FALSE(ownName.isEmpty());
  const auto reads = [&](const QString& prefix) {
    EXPECT_TRUE(showsText(prefix + "From", ownName + "\n" + ownChecksummed)) << text(prefix + "From").toStdString();
    EXPECT_TRUE(showsText(prefix + "To", "Savings\n" + checksummed)) << text(prefix + "To").toStdString();
    EXPECT_TRUE(showsText(prefix + "Amount", "1.499958 ETH ($2,999.92)")) << text(prefix + "Amount").toStdString();
    EXPECT_TRUE(showsText(prefix + "Network", "Mainnet")) << text(prefix + "Network").toStdString();
    EXPECT_TRUE(showsText(prefix + "Fee", "0.000042 ETH ($0.08)")) << text(prefix + "Fee").toStdString();
    EXPECT_TRUE(showsText(prefix + "Total", "1.5 ETH ($3,000.00)")) << text(prefix + "Total").toStdString();
  };
  reads("sendReview");
  shot("send_review");
  reach("sendConfirmButton");
  ASSERT_NE(waitFor("sendPasswordField", 30000), nullptr);
  reads("sendPasswordSummary");
  shot("send_password_with_summary");
  typeKeys("sendPasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(showsText("sendStatus", "Confirmed")) << text("sendStatus").toStdString();
  click(waitFor("walletTabAccounts"));
  EXPECT_TRUE(showsText("accountBalance_" + kSavings, "$2,999.92")) << text("accountBalance_" + kSavings).toStdString();
}

// Max before any amount: the form first asks a route to learn the fee, then fills in
// the balance less it; for a token that does not pay the fee, the whole balance. The
// recipient is taken from the offered rows by the keyboard.
TEST_F(SendWalk, MaxFillsTheBalanceLessTheFeeOnlyForTheChainsOwnCurrency) {
  openSendTab();
  // The recipient by the keyboard: Down goes into the offered rows, Enter takes one.
  typeKeys("sendRecipientField", "SAVI");
  ASSERT_NE(waitFor("sendRecipientSuggestion_" + kSavings), nullptr);
  QTest::keyClick(window(), Qt::Key_Down);
  ASSERT_TRUE(until([&] { return item("sendRecipientSuggestion_" + kSavings)->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(showsText("sendRecipientField", kSavings)) << text("sendRecipientField").toStdString();
  EXPECT_TRUE(until([&] { return item("sendRecipientField")->hasActiveFocus(); }));
  reach("sendMaxButton");
  EXPECT_TRUE(showsText("sendAmountField", "1.499958")) << text("sendAmountField").toStdString();
  ASSERT_TRUE(until([&] { return shown("sendRoute_1") && item("sendConfirmButton")->isEnabled(); }, 30000));
  EXPECT_TRUE(showsText("sendReviewTotal", "1.5 ETH ($3,000.00)")) << text("sendReviewTotal").toStdString();

  reach("tokenSelectorRow_usdx");
  reach("sendMaxButton");
  EXPECT_TRUE(showsText("sendAmountField", "250")) << text("sendAmountField").toStdString();
  ASSERT_TRUE(until([&] { return shown("sendRoute_1") && item("sendConfirmButton")->isEnabled(); }, 30000));
  EXPECT_TRUE(showsText("sendReviewTotal", "250 USDX + 0.000042 ETH")) << text("sendReviewTotal").toStdString();
}

// The asset step's list, empty, says why instead of showing nothing: a search that no
// held token matches, and a sender that holds nothing (an account just added).
TEST_F(SendWalk, AnEmptyAssetListSaysWhy) {
  openSendTab();
  EXPECT_FALSE(shown("tokenSelectorEmpty"));

  typeKeys("tokenSelectorSearch", "zzz");
  EXPECT_TRUE(showsText("tokenSelectorEmpty", QString::fromUtf8("No tokens match \u201czzz\u201d")))
      << text("tokenSelectorEmpty").toStdString();
  EXPECT_FALSE(shown("tokenSelectorRow_eth-native"));
  shot("send_asset_search_matches_nothing");
  typeKeys("tokenSelectorSearch", "");
  EXPECT_TRUE(until([&] { return shown("tokenSelectorRow_eth-native") && !shown("tokenSelectorEmpty"); }));

  // A second account of the profile's keypair, with nothing on it, sends.
  click(waitFor("walletAddAccountButton"));
  typeInto("addAccountNameField", "Empty");
  click(waitFor("addAccountConfirmButton"));
  typeInto("addAccountPasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  QString added;
  ASSERT_TRUE(until([&] {
    for (const auto& account : m_controller->services().walletAccount->getWalletAccounts())
      if (account->name == "Empty") added = QString::fromStdString(account->address);
    return !added.isEmpty() && !shown("addAccountNameField");
  }, 30000));
  click(waitFor("walletTabSend"));
  click(waitFor("sendFromAccount_" + added));
  EXPECT_TRUE(showsText("tokenSelectorEmpty", "This account holds no assets")) << text("tokenSelectorEmpty").toStdString();
  EXPECT_FALSE(shown("tokenSelectorRow_eth-native"));
  shot("send_asset_sender_holds_nothing");
  // Back to the default account, its assets come back and the note goes.
  click(waitFor("sendFromAccount_" + m_own));
  EXPECT_TRUE(until([&] { return shown("tokenSelectorRow_eth-native") && !shown("tokenSelectorEmpty"); }));
}

// In a small window the offered recipients show where the person types, beside the field
// and in view however the form is scrolled, without a scroll of their own: Escape closes
// them, Tab past the field too, Down and Enter take one, and a click does too.
TEST_F(SendWalk, TheOfferedRecipientsShowAtTheFieldInASmallWindow) {
  openSendTab();
  const auto sceneRect = [](QQuickItem* at) { return at->mapRectToScene(QRectF(0, 0, at->width(), at->height())); };
  for (const QSize size : {QSize(1024, 720), QSize(800, 600)}) {
    SCOPED_TRACE(size.width());
    window()->resize(size);
    ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - size.width()) < 1; }));
    const QString row = "sendRecipientSuggestion_" + kSavings;
    const auto offered = [&] {
      typeKeys("sendRecipientField", "sav");
      QQuickItem* found = waitFor(row);
      return found && ui_test::waitUntilDrawnStill(global::getEngine(), found) ? found : nullptr;
    };
    QQuickItem* field = item("sendRecipientField");

    // Seen at once, next to the field, both in view.
    QQuickItem* savings = offered();
    ASSERT_NE(savings, nullptr);
    EXPECT_TRUE(inView(savings)) << "the offered row stands out of view at " << sceneRect(savings).y();
    EXPECT_TRUE(inView(field));
    const QRectF at = sceneRect(field);
    const QRectF rows = sceneRect(item("sendRecipientSuggestions"));
    EXPECT_TRUE((rows.top() >= at.bottom() && rows.top() - at.bottom() < kNear) ||
                (rows.bottom() <= at.top() && at.top() - rows.bottom() < kNear))
        << "the rows at " << rows.top() << ".." << rows.bottom() << ", the field at " << at.top() << ".." << at.bottom();
    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(rows)) << "the rows stand past the window";
    shot(("send_recipient_suggestions_" + std::to_string(size.width())).c_str());

    // Escape closes them and leaves the text and the keyboard in the field.
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_TRUE(until([&] { return !shown("sendRecipientSuggestions"); })) << "Escape closes the rows";
    EXPECT_EQ(text("sendRecipientField"), "sav");
    EXPECT_TRUE(field->hasActiveFocus());

    // Tab goes on to the amount and leaves no rows standing over the form.
    ASSERT_NE(offered(), nullptr);
    QTest::keyClick(window(), Qt::Key_Tab);
    EXPECT_TRUE(until([&] { return !field->hasActiveFocus() && !shown("sendRecipientSuggestions"); }))
        << "the rows stay open after Tab";

    // Down goes into them, Enter takes the row.
    ASSERT_NE(offered(), nullptr);
    QTest::keyClick(window(), Qt::Key_Down);
    ASSERT_TRUE(until([&] { return item(row)->hasActiveFocus(); }));
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_TRUE(showsText("sendRecipientField", kSavings)) << text("sendRecipientField").toStdString();
    EXPECT_TRUE(until([&] { return !shown("sendRecipientSuggestions") && field->hasActiveFocus(); }));

    // A click takes it too.
    savings = offered();
    ASSERT_NE(savings, nullptr);
    click(savings);
    EXPECT_TRUE(showsText("sendRecipientField", kSavings)) << text("sendRecipientField").toStdString();
    EXPECT_TRUE(until([&] { return !shown("sendRecipientSuggestions"); }));
  }
}

TEST_F(SendWalk, HalfAnEthGoesToTheSecondAccountAfterACancelAndAWrongPassword) {
  openSendForm(kSavings, "0.5");
  ASSERT_TRUE(until([&] { return shown("sendRoute_1"); }, 30000)) << "no route on chain 1";
  EXPECT_TRUE(text("sendRouteText").startsWith("Mainnet: fee ")) << text("sendRouteText").toStdString();
  EXPECT_TRUE(text("sendRouteText").contains(" s")) << text("sendRouteText").toStdString();
  // The fee of the total is the route's, written as the route line writes it.
  EXPECT_TRUE(showsText("sendTotal", "Total: 0.5 ETH + 0.000042 ETH in fees")) << text("sendTotal").toStdString();
  shot("send_route");

  // Cancel: nothing is sent.
  reach("sendConfirmButton");
  ASSERT_NE(waitFor("sendPasswordField", 30000), nullptr);
  click(waitFor("sendPasswordCancelButton"));
  EXPECT_TRUE(showsText("sendStatus", "Cancelled: nothing was sent.")) << text("sendStatus").toStdString();

  // A wrong password says so and signs nothing.
  reach("sendConfirmButton");
  ASSERT_NE(waitFor("sendPasswordField", 30000), nullptr);
  typeKeys("sendPasswordField", "not the password");
  click(waitFor("sendPasswordConfirmButton"));
  EXPECT_TRUE(showsText("sendPasswordError", "Wrong password: nothing was sent."));
  shot("send_wrong_password");

  // The right one, by Enter.
  recordBanners();
  typeKeys("sendPasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(until([&] { return text("sendStatus") == "Sending" || text("sendStatus") == "Confirmed"; }, 30000))
      << text("sendStatus").toStdString();
  EXPECT_TRUE(showsText("sendStatus", "Confirmed")) << text("sendStatus").toStdString();
  shot("send_confirmed");
  // The toasts tell the amount in ether, not in wei.
  EXPECT_TRUE(until([&] { return m_banners.contains("Transaction confirmed | 0.5 ETH to Savings"); }, 30000))
      << m_banners.join("\n").toStdString();
  EXPECT_TRUE(m_banners.contains("Sending transaction | 0.5 ETH to Savings")) << m_banners.join("\n").toStdString();

  // Both balances moved: the second account has 0.5 ETH (1,000 USD), the first less.
  click(waitFor("walletTabAccounts"));
  EXPECT_TRUE(showsText("accountBalance_" + kSavings, "$1,000.00")) << text("accountBalance_" + kSavings).toStdString();
  EXPECT_TRUE(until([&] { return text("accountBalance_" + m_own).startsWith("$2,7"); }, 30000))
      << text("accountBalance_" + m_own).toStdString();
}

// The same send through the second form: its route result is the router's paths, shown
// one row each from its path model, and the send goes out through it.
TEST_F(SendWalk, HalfAnEthGoesThroughTheSecondFormsPaths) {
  openSendForm(kSavings, "0.5");
  reach("sendThroughPathsSwitch");
  ASSERT_TRUE(until([&] { return shown("sendPath_1"); }, 30000)) << "no path on chain 1";
  EXPECT_FALSE(shown("sendRoute_1"));
  EXPECT_TRUE(text("sendPathText").startsWith("Mainnet: fee ")) << text("sendPathText").toStdString();
  shot("send_paths");

  reach("sendConfirmButton");
  ASSERT_NE(waitFor("sendPasswordField", 30000), nullptr);
  typeKeys("sendPasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(showsText("sendStatus", "Confirmed")) << text("sendStatus").toStdString();

  click(waitFor("walletTabAccounts"));
  EXPECT_TRUE(showsText("accountBalance_" + kSavings, "$1,000.00")) << text("accountBalance_" + kSavings).toStdString();
}

// Both send modules report every send they hear of. The form takes the results of its
// own send only: another send's result, a cancel with no send under way and the status
// of another hash leave it as it was; its own send's hash then moves it.
TEST_F(SendWalk, OnlyTheFormsOwnSendMovesItsStatus) {
  openSendForm(kSavings, "0.5");
  ASSERT_TRUE(until([&] { return shown("sendRoute_1"); }, 30000)) << "no route on chain 1";
  ASSERT_TRUE(until([&] { return item("sendConfirmButton")->isEnabled(); }));
  const QString own = item("sendView")->property("uuid").toString();
  ASSERT_FALSE(own.isEmpty());
  QObject* module = published("walletSectionSend");
  ASSERT_NE(module, nullptr);
  const auto sent = [&](const QString& uuid, const QString& hash, const QString& error) {
    ASSERT_TRUE(QMetaObject::invokeMethod(module, "transactionSent", Q_ARG(QString, uuid), Q_ARG(qlonglong, 1),
                                          Q_ARG(bool, false), Q_ARG(QString, hash), Q_ARG(QString, error)));
  };
  const auto complete = [&](const QString& hash, const QString& status) {
    ASSERT_TRUE(QMetaObject::invokeMethod(module, "transactionSendingComplete", Q_ARG(QString, hash),
                                          Q_ARG(QString, status)));
  };

  sent("another-send", "0xf0", "");
  sent("", "", "authenticationCanceled");
  sent("another-send", "", "sending transaction failed: nonce too low");
  complete("0xf0", "Success");
  complete("", "Failed");
  EXPECT_EQ(text("sendStatus").toStdString(), "");
  EXPECT_TRUE(item("sendConfirmButton")->isEnabled());

  sent(own, "0x0a", "");
  EXPECT_TRUE(showsText("sendStatus", "Sending")) << text("sendStatus").toStdString();
  complete("0xf0", "Failed");
  EXPECT_EQ(text("sendStatus").toStdString(), "Sending");
  complete("0x0a", "Success");
  EXPECT_TRUE(showsText("sendStatus", "Confirmed")) << text("sendStatus").toStdString();
}

TEST_F(SendWalk, AnAmountAboveTheBalanceShowsTheRefusal) {
  openSendForm(kSavings, "5");
  ASSERT_TRUE(until([&] { return shown("sendRouteError"); }, 30000));
  EXPECT_TRUE(text("sendRouteError").startsWith("No route: ")) << text("sendRouteError").toStdString();
  EXPECT_FALSE(item("sendConfirmButton")->isEnabled());
  shot("send_refused");
}

// What is typed as the recipient is asked for a route only once it is a whole address:
// a part of one, or a word, says so under the field and leaves Send off.
TEST_F(SendWalk, ARecipientThatIsNoAddressIsRefusedUntilItIsOne) {
  openSendForm("0x1234", "0.5");
  ASSERT_TRUE(showsText("sendRecipientError", "Not an address: \"0x\" and 40 hexadecimal digits"))
      << text("sendRecipientError").toStdString();
  QObject* timer = window()->findChild<QObject*>("sendRouteTimer");
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(until([&] { return !timer->property("running").toBool(); }));
  EXPECT_EQ(item("sendView")->property("requests").toInt(), 0) << "no route is asked for";
  EXPECT_FALSE(item("sendConfirmButton")->isEnabled());
  shot("send_recipient_no_address");

  for (const QString& typed : {QStringLiteral("savings"), kSavings.left(41), kSavings + "0"}) {
    typeKeys("sendRecipientField", typed);
    EXPECT_TRUE(showsText("sendRecipientError", "Not an address: \"0x\" and 40 hexadecimal digits"))
        << typed.toStdString();
    ASSERT_TRUE(until([&] { return !timer->property("running").toBool(); }));
    EXPECT_EQ(item("sendView")->property("requests").toInt(), 0) << typed.toStdString();
  }

  // The whole address: the error goes and the route comes.
  typeKeys("sendRecipientField", kSavings);
  EXPECT_TRUE(until([&] { return !shown("sendRecipientError"); }));
  ASSERT_TRUE(until([&] { return shown("sendRoute_1"); }, 30000));
  EXPECT_TRUE(until([&] { return item("sendConfirmButton")->isEnabled(); }));
}

TEST_F(SendWalk, ChainPrefixesAreColouredAndPreferredAndAWrongGasPriceIsRefused) {
  openSendForm("eth:oeth:" + kSavings, "0.5");
  ASSERT_TRUE(until([&] { return shown("sendRecipientPrefixes"); }));
  const QString html = text("sendRecipientPrefixes");
  EXPECT_TRUE(html.contains("<span style='color: #627EEA'>eth</span>")) << html.toStdString();
  EXPECT_TRUE(html.contains("<span style='color: #E90101'>oeth</span>")) << html.toStdString();
  auto* rows = qobject_cast<QAbstractItemModel*>(
      published("walletSectionSend")->property("toNetworksRouteModel").value<QObject*>());
  ASSERT_NE(rows, nullptr);
  const QHash<int, QByteArray> names = rows->roleNames();
  const int chainRole = names.key("chainId");
  const int preferredRole = names.key("isRoutePreferred");
  QList<qlonglong> preferred;
  for (int row = 0; row < rows->rowCount(); ++row)
    if (rows->index(row, 0).data(preferredRole).toBool()) preferred << rows->index(row, 0).data(chainRole).toLongLong();
  EXPECT_EQ(preferred, (QList<qlonglong>{1, 10}));
  ASSERT_TRUE(until([&] { return shown("sendRoute_1"); }, 30000));
  shot("send_prefixes");

  // A gas price is typed in gwei: a word is refused on the form and never asked for.
  typeKeys("sendCustomGasField", "abc");
  EXPECT_TRUE(showsText("sendCustomGasError", "Not a gas price: a number of gwei, such as 1.5"))
      << text("sendCustomGasError").toStdString();
  EXPECT_FALSE(item("sendCustomGasButton")->isEnabled());
  shot("send_custom_gas_refused");
  // 2.5 gwei goes to the router as 2,500,000,000 wei.
  typeKeys("sendCustomGasField", "2.5");
  EXPECT_TRUE(until([&] { return !shown("sendCustomGasError"); }));
  reach("sendCustomGasButton");
  ASSERT_TRUE(until([&] { return !ui_test::journalParams(m_journal, "wallet_setCustomTxDetails").empty(); }));
  const auto fee = ui_test::journalParams(m_journal, "wallet_setCustomTxDetails").front().at(1);
  EXPECT_EQ(fee.value("gasPrice", ""), "0x9502f900") << fee.dump();
  EXPECT_EQ(fee.value("maxFeesPerGas", ""), "0x9502f900") << fee.dump();
}

// A recipient that names one chain prefers it; the other chains are off until the
// switch shows them on, and off again when it is turned back.
TEST_F(SendWalk, TheSwitchTurnsTheUnpreferredChainsOnAndOff) {
  openSendForm("eth:" + kSavings, "0.5");
  ASSERT_TRUE(showsText("sendToChain_1", "Mainnet: on (preferred)")) << text("sendToChain_1").toStdString();
  ASSERT_TRUE(showsText("sendToChain_10", "Optimism: off")) << text("sendToChain_10").toStdString();
  ASSERT_TRUE(until([&] { return shown("sendRoute_1"); }, 30000));
  shot("send_unpreferred_off");

  reach("sendShowUnpreferredSwitch");
  EXPECT_TRUE(showsText("sendToChain_10", "Optimism: on")) << text("sendToChain_10").toStdString();
  EXPECT_TRUE(showsText("sendToChain_1", "Mainnet: on (preferred)"));
  EXPECT_TRUE(item("sendShowUnpreferredSwitch")->property("checked").toBool());
  auto* rows = qobject_cast<QAbstractItemModel*>(
      published("walletSectionSend")->property("toNetworksRouteModel").value<QObject*>());
  ASSERT_NE(rows, nullptr);
  const int enabledRole = rows->roleNames().key("isRouteEnabled");
  for (int row = 0; row < rows->rowCount(); ++row) EXPECT_TRUE(rows->index(row, 0).data(enabledRole).toBool()) << row;
  // The route is asked for again and comes as before.
  EXPECT_TRUE(until([&] { return shown("sendRoute_1") && item("sendConfirmButton")->isEnabled(); }, 30000));
  shot("send_unpreferred_on");

  reach("sendShowUnpreferredSwitch");
  EXPECT_TRUE(showsText("sendToChain_10", "Optimism: off")) << text("sendToChain_10").toStdString();
  EXPECT_FALSE(item("sendShowUnpreferredSwitch")->property("checked").toBool());
}

// An answer for the form's request whose amounts do not read replaces the route shown:
// the form says the route could not be read, and neither Send nor a fee change is
// offered.
TEST_F(SendWalk, ARouteThatCannotBeReadIsSaidAndNothingIsOffered) {
  openSendForm(kSavings, "0.5");
  ASSERT_TRUE(until([&] { return shown("sendRoute_1") && item("sendConfirmButton")->isEnabled(); }, 30000));
  const std::string uuid = item("sendView")->property("uuid").toString().toStdString();
  ASSERT_FALSE(uuid.empty());
  const nlohmann::ordered_json path = {{"ProcessorName", "Transfer"},
                                       {"FromChain", {{"chainId", 1}}},
                                       {"ToChain", {{"chainId", 1}}},
                                       {"AmountIn", "0xZZ"},
                                       {"AmountOut", "0x6f05b59d3b20000"}};
  dropAction({{"do", "signal"},
              {"signal", {{"type", "wallet.suggested.routes"},
                          {"event", {{"Uuid", uuid}, {"Route", nlohmann::ordered_json::array({path})}}}}}});
  EXPECT_TRUE(showsText("sendRouteError", "No route: the route could not be read"))
      << text("sendRouteError").toStdString();
  EXPECT_FALSE(shown("sendRoute_1"));
  EXPECT_FALSE(item("sendConfirmButton")->isEnabled());
  EXPECT_FALSE(item("sendFeeMode_1")->isEnabled());
  shot("send_route_unreadable");
}

// A contact is offered by its ENS name: typing part of the contact's name lists it, a
// blocked one is not listed, and taking the row fills the recipient with the name, which
// is then looked up. The local backend gives no contact an ENS name, so the rows are put
// into the contacts' list here.
TEST_F(SendWalk, PartOfAContactsNameOffersItsEnsNameAndTakingItFillsTheRecipient) {
  openSendTab();
  QObject* section = published("profileSectionModule");
  ASSERT_NE(section, nullptr);
  QObject* contactsView = section->property("contactsModule").value<QObject*>();
  ASSERT_NE(contactsView, nullptr);
  auto* contacts = qobject_cast<bridge::UserModel*>(contactsView->property("contactsModel").value<QObject*>());
  ASSERT_NE(contacts, nullptr);
  const auto contact = [](const char* key, const char* name, const char* ens, bool blocked) {
    auto row = std::make_shared<bridge::UserItem>();
    bridge::UserItem::Fields fields;
    fields.pubKey = key;
    fields.displayName = name;
    fields.ensName = ens;
    fields.isEnsVerified = true;
    fields.isContact = true;
    fields.isBlocked = blocked;
    row->initUserItem(fields);
    return row;
  };
  contacts->addItem(contact("0x04aa", "Nova Stern", "nova.eth", false));
  contacts->addItem(contact("0x04bb", "Nova Blocked", "novab.eth", true));

  typeKeys("sendRecipientField", "stern");
  ASSERT_NE(waitFor("sendRecipientSuggestion_nova.eth"), nullptr);
  EXPECT_TRUE(showsText("sendRecipientSuggestion_nova.eth", QString::fromUtf8("Nova Stern · nova.eth · Contact")))
      << text("sendRecipientSuggestion_nova.eth").toStdString();
  typeKeys("sendRecipientField", "NOVA");
  ASSERT_NE(waitFor("sendRecipientSuggestion_nova.eth"), nullptr);
  EXPECT_EQ(item("sendRecipientSuggestion_novab.eth"), nullptr) << "a blocked contact is not offered";
  shot("send_recipient_contact");
  reach("sendRecipientSuggestion_nova.eth");
  EXPECT_TRUE(showsText("sendRecipientField", "nova.eth")) << text("sendRecipientField").toStdString();
  EXPECT_TRUE(until([&] { return !shown("sendRecipientSuggestions"); }));
  EXPECT_TRUE(showsText("sendRecipientResolved", "nova.eth points to no address"))
      << text("sendRecipientResolved").toStdString();
}

}  // namespace
