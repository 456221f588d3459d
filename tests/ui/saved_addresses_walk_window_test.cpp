// The wallet's saved addresses walked in the whole program on the local backend: an
// address added under one name with its chain prefixes and renamed, its name shown as
// the counterparty of the seeded transfer to it in Activity, offered by part of its name
// as the recipient in Send and named beside it; still there after a restart; deleted only once the question is answered.
#include <QColor>
#include <QQuickItem>
#include <QTest>

#include "tests/ui/layout_problems.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

// The recipient of the seeded pending transfer at the top of the activity.
const QString kAlice = QStringLiteral("0x7e57a11ce0000000000000000000000000000001");

class SavedAddressesWalk : public ui_test::ProgramWindow {
 protected:
  void openSavedAddresses() {
    click(waitFor("walletTabSavedAddresses"));
    ASSERT_NE(waitFor("savedAddressesView"), nullptr);
  }
  QString row(const char* part) const { return QStringLiteral("savedAddress%1_").arg(part) + kAlice; }
  // A button of the entry's row. Every change of the list remakes its rows, and a save is
  // followed by more than one reload (the entry's own answer, the list's), so the row
  // found first may be gone by the click: it is then looked up afresh.
  void clickRow(const char* part) {
    clickFound([&] { return waitFor(row(part)); });
  }
};

TEST_F(SavedAddressesWalk, AddRenameNameInActivityAndSendRestartDelete) {
  start();
  createProfile();
  openWallet();
  openSavedAddresses();
  ASSERT_NE(waitFor("savedAddressesEmpty"), nullptr);
  EXPECT_TRUE(showsText("savedAddressesCapacity", "20 more can be saved"));

  // Added with the chains' short names before the address; the address alone is kept.
  click(waitFor("savedAddressAddButton"));
  ASSERT_NE(waitFor("savedAddressNameField"), nullptr);
  EXPECT_TRUE(until([&] { return item("savedAddressNameField")->hasActiveFocus(); })) << "the name takes the keys";
  typeKeys("savedAddressNameField", "Ally");
  typeInto("savedAddressAddressField", "eth:oeth:" + kAlice);
  click(waitFor("colorSwatch_6"));
  shot("saved_addresses_add");
  click(waitFor("savedAddressSaveButton"));
  ASSERT_TRUE(showsText(row("Name"), "Ally"));
  EXPECT_TRUE(until([&] { return !shown("savedAddressNameField"); }));
  EXPECT_FALSE(shown("savedAddressesEmpty"));
  EXPECT_TRUE(showsText(row("Plain"), kAlice));
  EXPECT_EQ(item(row("Color"))->property("color").value<QColor>(), QColor("#26a69a"));
  EXPECT_TRUE(showsText("savedAddressesCapacity", "19 more can be saved"));
  EXPECT_TRUE(showsText("savedAddressesNotice", "“Ally” saved"));

  // Renamed; the address stays as it is.
  clickRow("Edit");
  ASSERT_NE(waitFor("savedAddressNameField"), nullptr);
  EXPECT_EQ(text("savedAddressAddressField"), kAlice);
  EXPECT_TRUE(item("savedAddressAddressField")->property("readOnly").toBool());
  typeKeys("savedAddressNameField", "Alice");
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(showsText(row("Name"), "Alice"));
  EXPECT_TRUE(until([&] { return !shown("savedAddressNameField"); }));
  EXPECT_TRUE(showsText("savedAddressesNotice", "“Alice” changed"));
  shot("saved_addresses_renamed");

  // A second entry may not take the same name.
  click(waitFor("savedAddressAddButton"));
  typeKeys("savedAddressNameField", "Alice");
  EXPECT_TRUE(until([&] { return shown("savedAddressNameTaken"); }));
  EXPECT_FALSE(item("savedAddressSaveButton")->isEnabled());
  // Under a free name, only a whole address (after any chain prefixes) can be saved.
  typeKeys("savedAddressNameField", "Bob");
  click(waitFor("colorSwatch_2"));
  const struct {
    QString typed;
    bool saveable;
  } addresses[] = {
      {"0xb0b", false},
      {"eth:0xb0b000000000000000000000000000000000000", false},      // 39 digits
      {"0xb0b00000000000000000000000000000000000001", false},        // 41 digits
      {"0xb0b000000000000000000000000000000000000g", false},         // not hexadecimal
      {"b0b0000000000000000000000000000000000001aa", false},         // no 0x
      {"eth:oeth:0xB0B0000000000000000000000000000000000001", true},
      {"0xb0b0000000000000000000000000000000000001", true},
  };
  for (const auto& address : addresses) {
    typeInto("savedAddressAddressField", address.typed);
    EXPECT_TRUE(until([&] { return item("savedAddressSaveButton")->isEnabled() == address.saveable; }))
        << address.typed.toStdString();
  }
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { return !shown("savedAddressNameField"); }));

  // The seeded transfer to the address names it.
  click(waitFor("walletTabActivity"));
  ASSERT_NE(waitFor("activityView"), nullptr);
  ASSERT_TRUE(showsText("activityRowCounterparty_0", "To Alice")) << text("activityRowCounterparty_0").toStdString();
  shot("saved_addresses_in_activity");

  // The send form offers the entry by part of its name, and names the recipient.
  click(waitFor("walletTabSend"));
  ASSERT_NE(waitFor("sendView"), nullptr);
  typeKeys("sendRecipientField", "LIC");
  EXPECT_TRUE(showsText("sendRecipientSuggestion_" + kAlice, QString::fromUtf8("Alice · %1 · Saved address").arg(kAlice)))
      << text("sendRecipientSuggestion_" + kAlice).toStdString();
  typeKeys("sendRecipientField", kAlice);
  ASSERT_TRUE(showsText("sendRecipientSavedName", "Saved as Alice"));
  shot("saved_addresses_in_send");

  // After a restart the entry is still there.
  stop();
  start();
  logIn();
  openWallet();
  openSavedAddresses();
  ASSERT_TRUE(showsText(row("Name"), "Alice"));

  // Deleting asks first: cancelled, nothing goes; confirmed, the entry goes.
  clickRow("Delete");
  ASSERT_TRUE(showsText("savedAddressDeleteQuestion", "Delete “Alice”? The address itself is not touched."));
  shot("saved_addresses_delete_question");
  click(waitFor("savedAddressDeleteCancel"));
  EXPECT_TRUE(until([&] { return !shown("savedAddressDeleteQuestion"); }));
  EXPECT_TRUE(shown(row("Name")));
  clickRow("Delete");
  click(waitFor("savedAddressDeleteConfirm"));
  EXPECT_TRUE(until([&] { return !shown(row("Name")); }));
  EXPECT_TRUE(showsText("savedAddressesNotice", "“Alice” deleted"));
  EXPECT_NE(waitFor("savedAddressesEmpty"), nullptr);
  shot("saved_addresses_deleted");
}

// A saved name longer than its counterparty chip in Activity's filter bar, and than the
// row of its transfer, is cut at its end (the tool tip and accessible names hold it
// whole); the bar and the rows show nothing else cut or out of place at 1024x720.
TEST_F(SavedAddressesWalk, ALongSavedNameIsCutOnlyOnItsCounterpartyChip) {
  const QString name = QStringLiteral("The neighbourhood bakery cooperative of the old market square");
  start();
  createProfile();
  openWallet();
  openSavedAddresses();
  click(waitFor("savedAddressAddButton"));
  ASSERT_NE(waitFor("savedAddressNameField"), nullptr);
  typeKeys("savedAddressNameField", name);
  typeInto("savedAddressAddressField", kAlice);
  click(waitFor("savedAddressSaveButton"));
  ASSERT_TRUE(showsText(row("Name"), name));

  window()->resize(1024, 720);
  ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - 1024) < 1; }));
  click(waitFor("walletTabActivity"));
  ASSERT_NE(waitFor("activityView"), nullptr);
  ASSERT_TRUE(showsText("activityRowCounterparty_0", "To " + name)) << text("activityRowCounterparty_0").toStdString();
  QQuickItem* chip = nullptr;
  ASSERT_TRUE(until([&] {
    for (int i = 0; i < 8 && !chip; ++i)
      if (QQuickItem* c = item(QStringLiteral("activityFilterRecipient_%1").arg(i));
          c && c->property("address").toString() == kAlice)
        chip = c;
    return chip && chip->property("text").toString() == name;
  })) << "the chip shows the saved name";
  QQuickItem* view = waitFor("activityView");
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), view));
  shot("saved_addresses_long_name_in_activity_1024");
  EXPECT_EQ(ui_test::layoutProblems(view, QRectF(0, 0, 1024, 720)).join('\n').toStdString(), "");
  // In the narrowest window the rows' counterparties are cut too: the name at its end,
  // the addresses in their middle.
  window()->resize(800, 720);
  ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - 800) < 1; }));
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), view));
  shot("saved_addresses_long_name_in_activity_800");
  EXPECT_EQ(ui_test::layoutProblems(view, QRectF(0, 0, 800, 720)).join('\n').toStdString(), "");
}

}  // namespace
