// Receiving in the Wallet section, walked in the whole program on the local backend:
// the header's Receive opens the selected account's name, whole address and QR code;
// "Copy address" puts the address on the clipboard; Escape closes it and gives the
// focus back to Receive. A watch-only account that a paired device syncs comes without
// its mixed-case address: its header still shows the address, in its checksummed
// form, and Receive shows it with its own QR code; in a narrow window its name stays whole
// beside its notes and Receive inside the header, and its address keeps enough of both its
// ends to be told apart. All accounts offer no Receive.
#include <QClipboard>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSize>

#include <functional>
#include <string>

#include "tests/ui/layout_problems.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

// A watch-only account the paired device syncs, and its checksummed (EIP-55) form.
const QString kSavings = QStringLiteral("0x5a7e000000000000000000000000000000000001");
const QString kSavingsMixedcase = QStringLiteral("0x5A7E000000000000000000000000000000000001");
// Another, with a long name.
const QString kFund = QStringLiteral("0x5a7e000000000000000000000000000000000002");

class ReceiveWalk : public ui_test::ProgramWindow {
 protected:
  void SetUp() override {
    ProgramWindow::SetUp();
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    ProgramWindow::TearDown();
  }
  // A key pressed on the item once it holds the keyboard focus.
  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    target->forceActiveFocus();
    ASSERT_TRUE(until([&] { return target->hasActiveFocus(); })) << target->objectName().toStdString();
    QTest::keyClick(window(), key);
  }
  QObject* dialog() const { return window()->findChild<QObject*>("receiveDialog"); }
  bool dialogOpen() const {
    QObject* found = dialog();
    return found && found->property("opened").toBool();
  }
  // Opens Receive from the keyboard, as a person who tabbed to it would.
  void openReceive() {
    press(waitFor("walletReceiveButton"), Qt::Key_Space);
    ASSERT_TRUE(until([&] { return dialogOpen(); })) << "Receive opens its dialog";
  }
  // The QR code's picture once it is loaded, dark modules black on white.
  QImage qrPicture() {
    QQuickItem* qr = waitFor("receiveQrCode");
    if (!qr) return {};
    // Image.Ready
    if (!until([&] { return qr->property("status").toInt() == 1; })) return {};
    const QString source = qr->property("source").toUrl().toString();
    if (!source.startsWith("data:image/png;base64,")) return {};
    return QImage::fromData(QByteArray::fromBase64(source.mid(source.indexOf(',') + 1).toLatin1()), "PNG");
  }
  // Escape closes the dialog; the focus goes back to Receive.
  void closeByEscape() {
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(until([&] { return !dialogOpen(); })) << "Escape closes the dialog";
    QQuickItem* opener = item("walletReceiveButton");
    ASSERT_NE(opener, nullptr);
    EXPECT_TRUE(until([&] { return opener->hasActiveFocus(); })) << "the focus goes back to Receive";
  }
  // The whole address shown, copied by "Copy address" from the keyboard.
  void copyByKeyboard(const QString& address) {
    QQuickItem* copy = waitFor("receiveCopyButton");
    ASSERT_NE(copy, nullptr);
    QGuiApplication::clipboard()->clear();
    press(copy, Qt::Key_Return);
    ASSERT_TRUE(until([] { return !QGuiApplication::clipboard()->text().isEmpty(); })) << "nothing was copied";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
    EXPECT_TRUE(shown("receiveCopied"));
  }
};

// A QR symbol of a 42-character text at medium error correction is version 3: 29 modules a
// side, with the border of two light modules 33 pixels; its three finder patterns are dark
// squares in the corners but the bottom right.
void expectAddressQrCode(const QImage& picture) {
  ASSERT_FALSE(picture.isNull()) << "no QR code picture";
  ASSERT_EQ(picture.width(), 33);
  ASSERT_EQ(picture.height(), 33);
  const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 128; };
  EXPECT_FALSE(dark(0, 0)) << "the border is light";
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{24, 2}, std::pair{2, 24}}) {
    EXPECT_TRUE(dark(x, y) && dark(x + 6, y) && dark(x, y + 6) && dark(x + 3, y + 3)) << x << "," << y;
    EXPECT_FALSE(dark(x + 1, y + 1)) << "the finder's light ring at " << x << "," << y;
  }
}

TEST_F(ReceiveWalk, TheDefaultAccountsAddressIsShownCopiedAndClosedByEscape) {
  start();
  createProfile();
  openWallet();
  window()->resize(1280, 800);
  ASSERT_TRUE(showsText("walletHeaderName", "Account 1")) << text("walletHeaderName").toStdString();
  const QString own = firstAccountRow();
  ASSERT_FALSE(own.isEmpty());
  ASSERT_TRUE(until([&] { return shown("walletHeaderAddress"); }));
  const QString address = text("walletHeaderAddress");
  ASSERT_EQ(address.toLower(), own.toLower());

  openReceive();
  EXPECT_TRUE(showsText("receiveAccountName", "Account 1")) << text("receiveAccountName").toStdString();
  EXPECT_EQ(text("receiveAddress"), address) << "the whole address, as the header shows it";
  EXPECT_TRUE(item("receiveAddress")->property("selectByMouse").toBool()) << "the address can be selected";
  expectAddressQrCode(qrPicture());
  // The dialog opens on its Copy button; Tab goes on to Close, then to the address.
  QQuickItem* copy = item("receiveCopyButton");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(until([&] { return copy->hasActiveFocus(); })) << "the dialog opens on Copy";
  QTest::keyClick(window(), Qt::Key_Tab);
  EXPECT_TRUE(until([&] { return item("receiveCloseButton")->hasActiveFocus(); })) << "Tab reaches Close";
  QTest::keyClick(window(), Qt::Key_Tab);
  EXPECT_TRUE(until([&] { return item("receiveAddress")->hasActiveFocus(); })) << "Tab reaches the address";
  shot("wallet_receive");
  window()->resize(1000, 700);
  shot("wallet_receive_small");

  copyByKeyboard(address);
  closeByEscape();

  // By mouse: Receive, then Close.
  click(waitFor("walletReceiveButton"));
  ASSERT_TRUE(until([&] { return dialogOpen(); }));
  EXPECT_FALSE(shown("receiveCopied")) << "a new opening has copied nothing yet";
  click(waitFor("receiveCloseButton"));
  EXPECT_TRUE(until([&] { return !dialogOpen(); })) << "Close closes the dialog";

  // All accounts have no one address to receive to.
  click(waitFor("walletAllAccountsButton"));
  ASSERT_TRUE(showsText("walletHeaderName", "All accounts"));
  EXPECT_TRUE(until([&] { return !shown("walletReceiveButton"); })) << "Receive goes for all accounts";
}

TEST_F(ReceiveWalk, AWatchOnlyAccountSyncedByADeviceShowsItsAddressInTheHeaderAndToReceive) {
  start();
  createProfile();
  openWallet();
  window()->resize(1280, 800);
  ASSERT_TRUE(showsText("walletHeaderName", "Account 1"));
  openMessagesSection();
  startChatWithEcho();
  send("/syncAccount Savings " + kSavings);
  openWallet();
  ASSERT_TRUE(showsText("accountName_" + kSavings, "Savings")) << "the synced account has its row";

  // Shown alone by Enter on its row.
  QQuickItem* row = waitFor("accountRow_" + kSavings);
  press(row, Qt::Key_Return);
  ASSERT_TRUE(showsText("walletHeaderName", "Savings")) << text("walletHeaderName").toStdString();
  ASSERT_TRUE(until([&] { return shown("walletHeaderWatchOnly"); }));
  EXPECT_TRUE(showsText("walletHeaderAddress", kSavingsMixedcase)) << '"' << text("walletHeaderAddress").toStdString()
                                                                   << "\" in the header";
  shot("wallet_receive_watch_only_header");
  window()->resize(1000, 700);
  shot("wallet_receive_watch_only_header_small");

  openReceive();
  EXPECT_TRUE(showsText("receiveAccountName", "Savings"));
  EXPECT_EQ(text("receiveAddress"), kSavingsMixedcase);
  expectAddressQrCode(qrPicture());
  copyByKeyboard(kSavingsMixedcase);
  closeByEscape();

  // A longer name stays whole with both its notes ("Watch-only", "This account cannot
  // send") in a narrow window, and Receive stays inside the header's card.
  window()->resize(1280, 800);
  openMessagesSection();
  send("/syncAccount Emergency-savings-fund " + kFund);
  openWallet();
  ASSERT_TRUE(showsText("accountName_" + kFund, "Emergency-savings-fund"));
  press(waitFor("accountRow_" + kFund), Qt::Key_Return);
  ASSERT_TRUE(showsText("walletHeaderName", "Emergency-savings-fund")) << text("walletHeaderName").toStdString();
  // The "Account added" banners would stand over the header in the pictures.
  for (int open = 0; open < 4 && shown("bannerClose"); ++open) {
    QQuickItem* close = item("bannerClose");
    click(close);
    ASSERT_TRUE(until([&] { return !shown("bannerClose") || item("bannerClose") != close; }));
  }
  const QString fundMixedcase = text("walletHeaderAddress");
  ASSERT_EQ(fundMixedcase.toLower(), kFund);
  for (const QSize size : {QSize(1280, 800), QSize(1024, 720), QSize(800, 720), QSize(720, 720)}) {
    SCOPED_TRACE(size.width());
    window()->resize(size);
    ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - size.width()) < 1; }));
    QQuickItem* header = waitFor("walletHeader");
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), header));
    EXPECT_TRUE(shown("walletHeaderWatchOnly"));
    EXPECT_TRUE(shown("walletHeaderCannotSend"));
    QQuickItem* name = item("walletHeaderName");
    EXPECT_FALSE(name->property("truncated").toBool()) << "the name is cut to " << name->width() << " px";
    // The address, cut in its middle beside the notes, keeps at least its first six and
    // last four characters ("0x5A7E…0002"); its tool tip and accessible name hold it whole.
    QQuickItem* address = item("walletHeaderAddress");
    const QString shortest = fundMixedcase.left(6) + QChar(0x2026) + fundMixedcase.right(4);
    const qreal needed = QFontMetricsF(address->property("font").value<QFont>()).horizontalAdvance(shortest);
    EXPECT_GE(address->width(), needed) << "the address is cut below " << shortest.toStdString();
    EXPECT_EQ(QQmlProperty(address, "ToolTip.text", qmlContext(address)).read().toString(), fundMixedcase);
    EXPECT_EQ(QQmlProperty(address, "Accessible.name", qmlContext(address)).read().toString(), "Address " + fundMixedcase);
    const QRectF card = header->mapRectToScene(QRectF(0, 0, header->width(), header->height()));
    QQuickItem* receive = item("walletReceiveButton");
    const QRectF button = receive->mapRectToScene(QRectF(0, 0, receive->width(), receive->height()));
    EXPECT_TRUE(card.contains(button)) << "Receive at " << button.x() << ".." << button.right() << ", the card "
                                       << card.x() << ".." << card.right();
    EXPECT_EQ(ui_test::layoutProblems(header, QRectF(QPointF(0, 0), QSizeF(size))).join('\n').toStdString(), "");
    shot(("wallet_receive_watch_only_header_" + std::to_string(size.width())).c_str());
  }
  // The accounts' rows at 1024x720 and in narrow windows: the three accounts' addresses
  // may be cut in their middle, nothing else is cut or out of place.
  click(waitFor("walletTabAccounts"));
  for (const QSize size : {QSize(1024, 720), QSize(800, 720), QSize(720, 720)}) {
    SCOPED_TRACE(size.width());
    window()->resize(size);
    ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - size.width()) < 1; }));
    QQuickItem* list = waitFor("accountsList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(showsText("accountName_" + kFund, "Emergency-savings-fund"));
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), list));
    shot(("wallet_accounts_rows_" + std::to_string(size.width())).c_str());
    EXPECT_EQ(ui_test::layoutProblems(list, QRectF(QPointF(0, 0), QSizeF(size))).join('\n').toStdString(), "");
  }
}

}  // namespace
