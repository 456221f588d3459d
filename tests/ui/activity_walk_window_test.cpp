// The wallet's Activity tab walked in the whole program on the local backend: the
// seeded history of a restored profile newest first, ten rows and "Load more" for the rest; the type filter
// "Received" leaves only received rows, a period narrows them, clearing brings all
// back; times in local time. Then 0.1 ETH sent through the Send tab while the session
// is open: it comes in on top as pending with the "new activity" mark, turns confirmed
// without a reload, and its details show its hash. The collectible filter is reached
// by Tab from the assets; the one collectible the seeded history received, picked,
// leaves its row alone. A recipient of the history picked by keyboard or mouse leaves
// the rows with that counterparty; "All time" starts at the oldest activity. A receipt
// of type 6 reads "Received" from its sender, as one of type 1 does.
#include <QAbstractItemModel>
#include <QDateTime>
#include <QQmlContext>
#include <QQmlProperty>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QTest>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/keykit/key_texts.h"
#include "tests/ui/layout_problems.h"
#include "tests/ui/program_window.h"
#include "tests/support/environment.h"

namespace {

using ui_test::until;

const QString kSavings = QStringLiteral("0x5a7e000000000000000000000000000000000001");
constexpr int kEntryRole = 257;

class ActivityWalk : public ui_test::ProgramWindow {
 protected:
  void SetUp() override {
    // Half an hour off UTC, so that a time shown in UTC would not pass for local time.
    m_zone.emplace("TZ", "Asia/Kolkata");
    tzset();
    ProgramWindow::SetUp();
    // The local backend writes every call it answers into the journal; it reads the
    // variable when it writes, so it is set before the program starts.
    m_journal = m_data.filePath("journal.jsonl").toStdString();
    m_journalSetting.emplace("VELTRIX_STANDIN_JOURNAL", m_journal);
  }
  // The parameters of each call of the method, in order.
  std::vector<nlohmann::ordered_json> calls(const std::string& method) const {
    std::vector<nlohmann::ordered_json> found;
    std::ifstream in(m_journal);
    for (std::string line; std::getline(in, line);) {
      const auto request = nlohmann::ordered_json::parse(line, nullptr, false);
      if (request.is_object() && request.value("method", std::string()) == method) found.push_back(request["params"]);
    }
    return found;
  }
  void TearDown() override {
    ProgramWindow::TearDown();
    m_zone.reset();
    tzset();
  }
  QObject* published(const char* name) const {
    return global::getEngine().rootContext()->contextProperty(name).value<QObject*>();
  }
  QObject* controller() const {
    QObject* section = published("walletSection");
    return section ? section->property("activityController").value<QObject*>() : nullptr;
  }
  QAbstractItemModel* rows() const {
    QObject* c = controller();
    return c ? qobject_cast<QAbstractItemModel*>(c->property("model").value<QObject*>()) : nullptr;
  }
  QObject* entryAt(int row) const {
    QAbstractItemModel* model = rows();
    return model && row < model->rowCount() ? model->index(row, 0).data(kEntryRole).value<QObject*>() : nullptr;
  }
  int count() const { return rows() ? rows()->rowCount() : -1; }
  bool loading() const {
    QObject* c = controller();
    QObject* status = c ? c->property("status").value<QObject*>() : nullptr;
    return status && status->property("loadingData").toBool();
  }
  // Waits for the list to settle on `wanted` rows.
  bool settlesOn(int wanted) const {
    return until([&] { return !loading() && count() == wanted; }, 30000);
  }
  bool allOfType(int type) const {
    for (int row = 0; row < count(); ++row)
      if (!entryAt(row) || entryAt(row)->property("txType").toInt() != type) return false;
    return count() > 0;
  }
  // Whether the filter offers that choice by that label: on its button in the row, or,
  // the same entry, in the Filters menu when it waits there.
  bool offers(const QString& choice, const QString& label) const {
    return until([&] {
      QQuickItem* button = item(choice);
      return button && (button->isVisible() || ui_test::folded(button)) && text(choice) == label;
    });
  }
  // Whether the rows drawn read so, and there is one.
  bool allRowsRead(const QString& kind) const {
    int drawn = 0;
    for (int row = 0; row < count(); ++row) {
      const QString name = "activityRowType_" + QString::number(row);
      if (!shown(name)) continue;
      if (text(name) != kind) return false;
      ++drawn;
    }
    return drawn > 0;
  }
  // Typed into the field key by key, as the send form takes a person's typing.
  void openActivity() {
    click(waitFor("walletTabActivity"));
    ASSERT_NE(waitFor("activityView"), nullptr);
  }

  std::optional<test_env::Scoped> m_zone;
  // A profile restored from a phrase: its standing history is the chain's and reaches
  // back months, the newest still pending (a new profile's starts at its making).
  void restoreProfile() {
    click(waitFor("restoreProfileButton"));
    typeInto("seedPhraseField",
             "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about");
    typeInto("newPasswordField", ui_test::kPassword);
    typeInto("confirmPasswordField", ui_test::kPassword);
    click(waitFor("restoreButton"));
    ASSERT_NE(waitFor("mainView", 30000), nullptr);
    openMessagesSection();
  }

  std::string m_journal;
  std::optional<test_env::Scoped> m_journalSetting;
};

TEST_F(ActivityWalk, TheSeededHistoryPagesAndFilters) {
  start();
  restoreProfile();
  openWallet();
  openActivity();
  ASSERT_TRUE(settlesOn(10)) << count();
  ASSERT_TRUE(showsText("activityRowStatus_0", "Pending"));
  EXPECT_EQ(text("activityRowType_0"), "Sent");
  EXPECT_EQ(text("activityRowAmount_0"), "0.1 ETH");
  EXPECT_EQ(text("activityRowCounterparty_0"), "To 0x7e57a11ce0000000000000000000000000000001");
  EXPECT_EQ(text("activityRowChain_0"), "Mainnet");
  EXPECT_TRUE(offers("activityFilterAssetEthMainnet", "ETH on Mainnet"));
  EXPECT_TRUE(offers("activityFilterAssetEthOptimism", "ETH on Optimism"));
  // The filter bar's lists arrive in the background after the first page, and the rows
  // are laid out again: they are read once they show.
  EXPECT_TRUE(showsText("activityRowType_1", "Received"));
  EXPECT_TRUE(showsText("activityRowStatus_1", "Confirmed"));
  const qlonglong second = entryAt(1)->property("timestamp").toLongLong();
  EXPECT_TRUE(showsText("activityRowTime_1",
                        QDateTime::fromSecsSinceEpoch(second, Qt::LocalTime).toString("yyyy-MM-dd hh:mm")));
  for (int row = 1; row < count(); ++row)
    EXPECT_GT(entryAt(row - 1)->property("timestamp").toLongLong(), entryAt(row)->property("timestamp").toLongLong());
  shot("activity_first_page");
  // At 1024x720 the rows and the filter bar stand whole; the counterparties' addresses
  // may be cut in their middle.
  window()->resize(1024, 720);
  ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - 1024) < 1; }));
  ASSERT_TRUE(showsText("activityRowStatus_0", "Pending"));
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("activityView")));
  shot("activity_first_page_1024");
  EXPECT_EQ(ui_test::layoutProblems(waitFor("activityView"), QRectF(0, 0, 1024, 720)).join('\n').toStdString(), "");

  // The rest by "Load more" at the end of the list, reached by keyboard; it then goes.
  QQuickItem* list = waitFor("activityList");
  QMetaObject::invokeMethod(list, "positionViewAtEnd");
  QQuickItem* more = waitFor("activityLoadMore");
  ASSERT_NE(more, nullptr);
  more->forceActiveFocus();
  ASSERT_TRUE(until([&] { return more->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(settlesOn(13)) << count();
  EXPECT_TRUE(until([&] { return !shown("activityLoadMore"); }));

  // Received only, then within the last 30 days.
  click(waitFor("activityFilterTypeReceive"));
  ASSERT_TRUE(settlesOn(8)) << count();
  EXPECT_TRUE(allOfType(1));
  EXPECT_TRUE(showsText("activityRowType_0", "Received"));
  click(waitFor("activityFilterPeriod_30"));
  ASSERT_TRUE(settlesOn(3)) << count();
  EXPECT_TRUE(allOfType(1));
  shot("activity_received_30_days");

  // The collectibles of the accounts' activity were asked for from the first with the
  // session's id (the list of them asks for the pages after it by itself while there are
  // more). "All collectibles" waits in the Filters menu at this width: Enter on Filters
  // opens it, Down reaches the entry, Enter applies it.
  ASSERT_TRUE(until([&] { return !calls("wallet_getActivityCollectiblesAsync").empty(); }));
  const auto asked = calls("wallet_getActivityCollectiblesAsync").front();
  ASSERT_EQ(asked.size(), 5u) << asked.dump();
  EXPECT_EQ(asked[3], 0);
  EXPECT_EQ(asked[4], 2000);
  ASSERT_TRUE(ui_test::folded(waitFor("activityFilterCollectibleAll")));
  QQuickItem* filters = waitFor("activityFilterMore");
  filters->forceActiveFocus();
  ASSERT_TRUE(until([&] { return filters->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  QQuickItem* allCollectibles = waitFor("activityFilterCollectibleAllMenuEntry");
  ASSERT_NE(allCollectibles, nullptr);
  for (int step = 0; step < 20 && !allCollectibles->property("highlighted").toBool(); ++step) {
    QTest::keyClick(window(), Qt::Key_Down);
    until([&] { return allCollectibles->property("highlighted").toBool(); }, 200);
  }
  ASSERT_TRUE(allCollectibles->property("highlighted").toBool());
  const auto updates = calls("wallet_updateActivityFilterForSession").size();
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return calls("wallet_updateActivityFilterForSession").size() > updates; }));
  const auto filter = calls("wallet_updateActivityFilterForSession").back()[1];
  EXPECT_EQ(filter["collectibles"], nlohmann::ordered_json::array()) << filter.dump();
  // "Received" asks for both kinds a row reads as received.
  EXPECT_EQ(filter["types"], nlohmann::ordered_json::array({1, 6})) << filter.dump();
  ASSERT_TRUE(settlesOn(3)) << count();

  click(waitFor("activityFilterClear"));
  ASSERT_TRUE(settlesOn(10)) << count();
  EXPECT_TRUE(until([&] { return shown("activityLoadMore"); }));

  // The one collectible the history moved, the ape received, is offered by its name;
  // picked, it leaves its row alone.
  QQuickItem* ape = waitFor("activityFilterCollectible_0");
  ASSERT_NE(ape, nullptr);
  EXPECT_EQ(ape->property("text").toString(), "Ape #1");
  EXPECT_FALSE(shown("activityFilterCollectible_1"));
  click(ape);
  ASSERT_TRUE(settlesOn(1)) << count();
  EXPECT_EQ(entryAt(0)->property("txType").toInt(), 1);
  EXPECT_EQ(entryAt(0)->property("sender").toString().toLower(), "0x7e57a11ce0000000000000000000000000000004");
  // Its row names the collectible; it used to show "1" and the token's key as an amount.
  EXPECT_TRUE(until([&] {
    const QString shownAmount = text("activityRowAmount_0");
    return shownAmount == "Ape #1" || shownAmount.startsWith("Collectible ");
  })) << text("activityRowAmount_0").toStdString();
  EXPECT_FALSE(text("activityRowAmount_0").contains("-0x")) << text("activityRowAmount_0").toStdString();
  const auto picked = calls("wallet_updateActivityFilterForSession").back()[1];
  ASSERT_EQ(picked["collectibles"].size(), 1u) << picked.dump();
  EXPECT_EQ(picked["collectibles"][0]["tokenId"], "0x1") << picked.dump();
  shot("activity_collectible_picked");
  click(waitFor("activityFilterClear"));
  ASSERT_TRUE(settlesOn(10)) << count();
  EXPECT_TRUE(until([&] { return shown("activityLoadMore"); }));

  // The collectibles answered again (as when the accounts or chains change) leave the
  // keyboard on the chip it was on: the row keeps its buttons while its entries change.
  const QPointer<QQuickItem> sent = waitFor("activityFilterTypeSend");
  ASSERT_TRUE(sent && sent->isVisible());
  sent->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(until([&] { return sent && sent->hasActiveFocus(); }));
  auto* collectibles = qobject_cast<QAbstractItemModel*>(controller()->property("collectiblesModel").value<QObject*>());
  ASSERT_NE(collectibles, nullptr);
  int answered = 0;
  const auto counting = QObject::connect(collectibles, &QAbstractItemModel::rowsInserted, collectibles, [&] { ++answered; });
  QMetaObject::invokeMethod(controller(), "updateCollectiblesModel");
  ASSERT_TRUE(until([&] { return answered > 0 && item("activityFilterCollectible_0") != nullptr; }));
  QObject::disconnect(counting);
  const QQuickItem* focused = window()->activeFocusItem();
  EXPECT_TRUE(sent && sent->hasActiveFocus()) << "the keyboard is on " << (focused ? focused->objectName().toStdString() : "nothing");
  EXPECT_EQ(item("activityFilterTypeSend"), sent.data());

  // A row's details by Enter, closed by Escape.
  list->forceActiveFocus();
  ASSERT_TRUE(until([&] { return list->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_NE(waitFor("activityDetails"), nullptr);
  EXPECT_EQ(text("activityDetailsHash"), entryAt(0)->property("transaction").value<QObject*>()->property("hash").toString());
  // The network the row names, said again.
  EXPECT_FALSE(text("activityRowChain_0").isEmpty());
  EXPECT_EQ(text("activityDetailsNetwork"), "Network: " + text("activityRowChain_0"));
  EXPECT_TRUE(shown("activityDetailsHashLabel"));
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { return !shown("activityDetails"); }));
}

// A receipt of type 6, which the wallet reads from its incoming side as it does type 1:
// its row and its details say "Received" from its sender, never "Sent" to the account.
TEST_F(ActivityWalk, AReceiptOfTypeSixReadsReceivedFromItsSender) {
  start();
  createProfile();
  startChatWithEcho();
  send("/incomingTransfer 0.5 ETH 1 6");
  // The next run's session starts with the receipt in its first page.
  stop();
  start();
  logIn();
  openWallet();
  openActivity();
  int found = -1;
  ASSERT_TRUE(until([&] {
    for (int row = 0; !loading() && row < count() && found < 0; ++row)
      if (entryAt(row)->property("txType").toInt() == 6) found = row;
    return found >= 0;
  }, 30000)) << count() << " rows";
  const QString row = QString::number(found);
  EXPECT_TRUE(showsText("activityRowType_" + row, "Received")) << text("activityRowType_" + row).toStdString();
  EXPECT_EQ(text("activityRowCounterparty_" + row),
            "From " + QString::fromStdString(keykit::checksumAddress("0x7e57a11ce0000000000000000000000000000005")));
  EXPECT_EQ(text("activityRowAmount_" + row), "0.5 ETH");
  shot("activity_type_6_received");
  click(waitFor("activityRow_" + row));
  ASSERT_NE(waitFor("activityDetails"), nullptr);
  EXPECT_TRUE(showsText("activityDetailsTitle", "Received 0.5 ETH")) << text("activityDetailsTitle").toStdString();
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_TRUE(until([&] { return !shown("activityDetails"); }));

  // The filter reads it as the row does: it stays under "Received", and goes under "Sent".
  const auto rowOfTypeSix = [&] {
    for (int at = 0; at < count(); ++at)
      if (entryAt(at) && entryAt(at)->property("txType").toInt() == 6) return at;
    return -1;
  };
  click(waitFor("activityFilterTypeReceive"));
  ASSERT_TRUE(until([&] { return !loading() && rowOfTypeSix() >= 0 && allRowsRead("Received"); }, 30000))
      << count() << " rows, the receipt at " << rowOfTypeSix();
  EXPECT_TRUE(showsText("activityRowType_" + QString::number(rowOfTypeSix()), "Received"));
  click(waitFor("activityFilterTypeSend"));
  ASSERT_TRUE(until([&] { return !loading() && rowOfTypeSix() < 0; }, 30000)) << count();
  EXPECT_TRUE(count() == 0 || allRowsRead("Sent"));
}

// The counterparty of an entry: its sender when received, else its recipient.
QString counterpartyOf(QObject* entry) {
  return entry->property(entry->property("txType").toInt() == 1 ? "sender" : "recipient").toString();
}

TEST_F(ActivityWalk, ARecipientOfTheHistoryNarrowsTheListAndAllTimeStartsAtTheOldest) {
  start();
  restoreProfile();
  openWallet();
  openActivity();
  ASSERT_TRUE(settlesOn(10)) << count();

  // The four counterparties of the seeded history are offered, in whatever order the
  // backend lists them; the one of the second peer is picked by keyboard.
  const QString wanted = QStringLiteral("0x7e57a11ce0000000000000000000000000000002");
  const auto* recipients = qobject_cast<QAbstractItemModel*>(controller()->property("recipientsModel").value<QObject*>());
  ASSERT_NE(recipients, nullptr);
  ASSERT_TRUE(until([&] { return recipients->rowCount() == 4; })) << recipients->rowCount();
  EXPECT_FALSE(shown("activityFilterRecipientsMore"));
  // The row of a recipient's button, scrolled to, once it shows.
  QQuickItem* strip = waitFor("activityFilterRecipients");
  ASSERT_NE(strip, nullptr);
  const auto buttonOf = [&](const QString& address) -> QQuickItem* {
    for (int i = 0; i < recipients->rowCount(); ++i) {
      if (recipients->index(i, 0).data(kEntryRole).toString() != address) continue;
      QMetaObject::invokeMethod(strip, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 2));  // ListView.Contain
      QQuickItem* button = waitFor(QStringLiteral("activityFilterRecipient_%1").arg(i));
      return button && button->property("address").toString() == address ? button : nullptr;
    }
    return nullptr;
  };
  // Each button shows its whole label, and no two read alike: the four addresses share
  // their first thirty-nine digits.
  QSet<QString> labels;
  bool someCapitals = false;
  for (int i = 0; i < recipients->rowCount(); ++i) {
    const QString address = recipients->index(i, 0).data(kEntryRole).toString();
    // The recipients' second answer (below) may make the buttons anew while one is
    // looked at: the button is found again until one stays drawn and still.
    QString shownText, spoken;
    bool cut = false;
    ASSERT_TRUE(until([&] {
      const QPointer<QQuickItem> button = buttonOf(address);
      if (!button || !ui_test::waitUntilDrawnStill(global::getEngine(), button) || !button) return false;
      const auto* label = button->property("contentItem").value<QQuickItem*>();
      if (!label) return false;
      shownText = button->property("text").toString();
      spoken = QQmlProperty(button.data(), "Accessible.name", qmlContext(button.data())).read().toString();
      cut = label->property("truncated").toBool();
      return true;
    })) << address.toStdString();
    EXPECT_FALSE(cut) << shownText.toStdString() << " is cut";
    // The address is written as the rows and the header write it, in its checksummed form.
    const QString checksummed = QString::fromStdString(keykit::checksumAddress(address.toStdString()));
    someCapitals = someCapitals || checksummed != address;
    EXPECT_EQ(shownText, checksummed.left(6) + QChar(0x2026) + checksummed.right(4));
    EXPECT_EQ(spoken, "Counterparty: " + checksummed);
    labels.insert(shownText);
  }
  EXPECT_EQ(labels.size(), recipients->rowCount()) << QStringList(labels.values()).join(", ").toStdString();
  EXPECT_TRUE(someCapitals) << "the history's addresses read alike in lower case and checksummed";
  // Where each counterparty's button stands in the window, by its address, for those shown
  // whole in the strip's visible part.
  const auto sceneRect = [](QQuickItem* at) { return at->mapRectToScene(QRectF(0, 0, at->width(), at->height())); };
  const auto wholeInStrip = [&] {
    std::map<QString, QRectF> places;
    const QRectF visible = sceneRect(strip);
    for (int i = 0; i < recipients->rowCount(); ++i) {
      QQuickItem* button = item(QStringLiteral("activityFilterRecipient_%1").arg(i));
      if (button && button->isVisible() && visible.contains(sceneRect(button)))
        places[button->property("address").toString()] = sceneRect(button);
    }
    return places;
  };
  // From 800 px to 1280 px the bar stands whole, and its counterparties take the rest of
  // the counterparty field's row: three whole ones from 800 px, all four at 1280 px, the
  // rest scrolled to.
  const struct {
    QSize size;
    size_t whole;
  } widths[] = {{QSize(1280, 800), 4}, {QSize(800, 720), 3}, {QSize(1024, 720), 3}};
  for (const auto& width : widths) {
    const QSize size = width.size;
    const size_t whole = width.whole;
    SCOPED_TRACE(size.width());
    window()->resize(size);
    ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - size.width()) < 1; }));
    QMetaObject::invokeMethod(strip, "positionViewAtBeginning");
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), strip));
    shot(("activity_recipients_" + std::to_string(size.width())).c_str());
    EXPECT_EQ(ui_test::layoutProblems(waitFor("activityFilterBar"), QRectF(QPointF(0, 0), QSizeF(size))).join('\n').toStdString(), "");
    EXPECT_TRUE(until([&] { return wholeInStrip().size() >= whole; }))
        << wholeInStrip().size() << " of " << recipients->rowCount() << " counterparties show whole in "
        << strip->width() << " px";
    const QRectF bar = sceneRect(item("activityFilterBar"));
    EXPECT_LE(sceneRect(strip).right(), bar.right() + 0.5) << "the strip runs past the bar";
  }
  // The bar asks for the recipients again once the session has started: that answer
  // makes the buttons anew, and a button focused before it is gone. The button is
  // found, focused and pressed again until the filter has been applied.
  const auto updatesBefore = calls("wallet_updateActivityFilterForSession").size();
  ASSERT_TRUE(until([&] {
    QQuickItem* pick = buttonOf(wanted);
    if (!pick) return false;
    pick->forceActiveFocus();
    if (!pick->hasActiveFocus()) return false;
    QTest::keyClick(window(), Qt::Key_Space);
    return calls("wallet_updateActivityFilterForSession").size() > updatesBefore;
  })) << "no button for " << wanted.toStdString() << " took the Space key";
  ASSERT_TRUE(settlesOn(4)) << count();
  for (int row = 0; row < count(); ++row) EXPECT_EQ(counterpartyOf(entryAt(row)).toLower(), wanted) << row;
  EXPECT_EQ(text("activityFilterCounterpartyField"), wanted);
  const auto filter = calls("wallet_updateActivityFilterForSession").back()[1];
  EXPECT_EQ(filter["counterpartyAddresses"], nlohmann::ordered_json::array({wanted.toStdString()})) << filter.dump();
  shot("activity_recipient_picked");

  // Another one of the transfers' peers by mouse replaces it, and no button of the strip
  // moves for it.
  const QString otherAddress = QStringLiteral("0x7e57a11ce0000000000000000000000000000003");
  QQuickItem* other = buttonOf(otherAddress);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), strip));
  const auto beforePick = wholeInStrip();
  click(other);
  ASSERT_TRUE(until([&] {
    return !loading() && count() == 4 && counterpartyOf(entryAt(0)).toLower() == otherAddress.toLower();
  })) << count();
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), strip));
  EXPECT_EQ(wholeInStrip(), beforePick) << "a button of the strip moved when one was picked";
  for (int row = 0; row < count(); ++row) EXPECT_EQ(counterpartyOf(entryAt(row)).toLower(), otherAddress.toLower());

  click(waitFor("activityFilterClear"));
  ASSERT_TRUE(settlesOn(10)) << count();
  EXPECT_EQ(text("activityFilterCounterpartyField"), "");

  // "All time" starts at the oldest activity, as the backend reported it.
  QObject* status = controller()->property("status").value<QObject*>();
  ASSERT_TRUE(until([&] { return !calls("wallet_getOldestActivityTimestampAsync").empty() &&
                                 !status->property("loadingStartTimestamp").toBool(); }));
  const qlonglong oldest = status->property("startTimestamp").toLongLong();
  const auto updates = calls("wallet_updateActivityFilterForSession").size();
  click(waitFor("activityFilterPeriod_0"));
  ASSERT_TRUE(until([&] { return calls("wallet_updateActivityFilterForSession").size() > updates; }));
  const auto allTime = calls("wallet_updateActivityFilterForSession").back()[1];
  EXPECT_EQ(allTime["period"]["startTimestamp"], oldest) << allTime.dump();
  // The seeded history's oldest transfer, the collectible, is some five months old, and
  // it still shows.
  EXPECT_LT(oldest, QDateTime::currentSecsSinceEpoch() - 140 * 86400);
  ASSERT_TRUE(settlesOn(10)) << count();
  QMetaObject::invokeMethod(waitFor("activityList"), "positionViewAtEnd");
  QQuickItem* more = waitFor("activityLoadMore");
  ASSERT_NE(more, nullptr);
  more->forceActiveFocus();
  ASSERT_TRUE(until([&] { return more->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(settlesOn(13)) << count();
}

// In a short or narrow window the filters stand in one row, those that do not fit behind
// its Filters menu, and the list keeps most of the height; a filter from the menu works
// as its button does.
TEST_F(ActivityWalk, TheFiltersStandInOneRowAndTheListKeepsTheHeight) {
  start();
  restoreProfile();
  openWallet();
  openActivity();
  ASSERT_TRUE(settlesOn(10)) << count();
  const auto sceneRect = [](QQuickItem* at) { return at->mapRectToScene(QRectF(0, 0, at->width(), at->height())); };
  // The activity rows shown whole in the list's visible part, within the window.
  const auto wholeRows = [&] {
    QQuickItem* list = item("activityList");
    const QRectF visible = sceneRect(list).intersected(QRectF(0, 0, window()->width(), window()->height()));
    int whole = 0;
    for (int row = 0; row < count(); ++row)
      if (QQuickItem* shownRow = item("activityRow_" + QString::number(row));
          shownRow && shownRow->isVisible() && visible.contains(sceneRect(shownRow)))
        ++whole;
    return whole;
  };
  const struct {
    QSize size;
    int rows;  // at least this many rows whole
  } sizes[] = {{QSize(800, 600), 2}, {QSize(1024, 600), 2}, {QSize(1280, 800), 5}, {QSize(1920, 1080), 10}};
  for (const auto& at : sizes) {
    const QSize size = at.size;
    SCOPED_TRACE(size.width() * 10000 + size.height());
    window()->resize(size);
    ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - size.width()) < 1 &&
                                   qAbs(item("mainView")->height() - size.height()) < 1; }));
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("activityView")));
    shot(QStringLiteral("activity_%1x%2").arg(size.width()).arg(size.height()).toUtf8().constData());
    EXPECT_GE(wholeRows(), at.rows) << "of " << count() << " rows";
    // One row: every choice shown (a type, status, period, asset or collectible, or the
    // Filters button) stands at one height, beside the title.
    std::map<int, QStringList> tops;
    QList<QQuickItem*> under = waitFor("activityView")->childItems();
    for (int i = 0; i < under.size(); ++i) {
      QQuickItem* at = under[i];
      under += at->childItems();
      const QString name = at->objectName();
      const bool choice = name == "activityFilterMore" ||
                          (name.startsWith("activityFilter") && !name.startsWith("activityFilterRecipient") &&
                           !name.startsWith("activityFilterCounterparty") && name != "activityFilterClear" &&
                           name != "activityFilterBar" && name != "activityFilterChips" && !name.endsWith("MenuEntry"));
      if (choice && at->isVisible() && at->inherits("QQuickControl")) tops[qRound(sceneRect(at).top())] << name;
    }
    EXPECT_EQ(tops.size(), 1u) << [&] {
      std::string rows;
      for (const auto& [top, names] : tops) rows += std::to_string(top) + ": " + names.join(' ').toStdString() + "\n";
      return rows;
    }();
    if (!tops.empty())
      EXPECT_LT(qAbs(tops.begin()->first - sceneRect(item("activityTitle")).top()), 12) << "the choices stand beside the title";
    EXPECT_LE(sceneRect(item("activityFilterBar")).height(), 60);
    EXPECT_EQ(ui_test::layoutProblems(waitFor("activityView"), QRectF(QPointF(0, 0), QSizeF(size))).join('\n').toStdString(), "");
  }
  // At 800 px "Pending" waits in the Filters menu, and from there leaves the pending row;
  // the Filters button is filled while a choice in its menu narrows the list.
  window()->resize(800, 600);
  ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - 800) < 1; }));
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("activityFilterChips")));
  EXPECT_FALSE(item("activityFilterMore")->property("primary").toBool());
  ASSERT_TRUE(ui_test::folded(waitFor("activityFilterStatusPending")));
  click(waitFor("activityFilterStatusPending"));
  ASSERT_TRUE(settlesOn(1)) << count();
  EXPECT_TRUE(showsText("activityRowStatus_0", "Pending"));
  EXPECT_TRUE(until([&] { return item("activityFilterMore")->property("primary").toBool(); }));
}

TEST_F(ActivityWalk, ASentTransferComesOnTopPendingThenConfirmed) {
  start();
  createProfile();
  startChatWithEcho();
  send("/syncAccount Savings " + kSavings);
  openWallet();
  const QString own = firstAccountRow();
  ASSERT_FALSE(own.isEmpty());
  // The synced account turns the wallet to itself as it comes, and the send form's
  // sender with it: the walk goes on once it is there.
  ASSERT_TRUE(showsText("accountName_" + kSavings, "Savings")) << "the synced account has its row";
  // Every account's activity, the synced one's included.
  click(waitFor("walletAllAccountsButton"));
  openActivity();
  ASSERT_TRUE(settlesOn(10)) << count() << " loading " << loading();

  // What the list goes through while the transfer is sent: rows put in, resets, and
  // the status of a row put in on top as it came.
  QAbstractItemModel* model = rows();
  int inserted = 0;
  int resets = 0;
  QList<qlonglong> statuses;
  QObject::connect(model, &QAbstractItemModel::modelReset, model, [&] { ++resets; });
  QObject::connect(model, &QAbstractItemModel::rowsInserted, model, [&](const QModelIndex&, int first, int) {
    ++inserted;
    QObject* top = entryAt(first);
    if (!top || first != 0) return;
    statuses << top->property("status").toLongLong();
  });

  // Send 0.1 ETH to the second account through the Send tab.
  click(waitFor("walletTabSend"));
  ASSERT_NE(waitFor("sendView"), nullptr);
  click(waitFor("sendFromAccount_" + own));
  reach("tokenSelectorRow_eth-native");
  typeKeys("sendRecipientField", kSavings);
  typeKeys("sendAmountField", "0.1");
  ASSERT_TRUE(until([&] { return shown("sendRoute_1"); }, 30000)) << "no route on chain 1";
  reach("sendConfirmButton");
  ASSERT_NE(waitFor("sendPasswordField", 30000), nullptr);
  typeKeys("sendPasswordField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(showsText("sendStatus", "Confirmed")) << text("sendStatus").toStdString();

  // On top, pending when it came, confirmed since, and the list never reloaded.
  ASSERT_TRUE(until([&] { return inserted >= 1; }, 30000));
  ASSERT_FALSE(statuses.isEmpty());
  EXPECT_EQ(statuses.front(), 1);
  EXPECT_TRUE(until([&] { return entryAt(0) && entryAt(0)->property("status").toLongLong() == 2; }, 30000));
  EXPECT_EQ(resets, 0);
  // Both sides are accounts of the profile: the send and its receipt came in on top.
  EXPECT_EQ(count(), 12);
  EXPECT_EQ(inserted, 2);
  const int sentRow = entryAt(0)->property("txType").toInt() == 0 ? 0 : 1;
  EXPECT_EQ(entryAt(sentRow)->property("txType").toInt(), 0);
  EXPECT_EQ(entryAt(1 - sentRow)->property("txType").toInt(), 1);

  openActivity();
  ASSERT_NE(waitFor("activityNewBanner"), nullptr) << "no new activity mark";
  const QString row = QString::number(sentRow);
  EXPECT_TRUE(showsText("activityRowStatus_" + row, "Confirmed"));
  EXPECT_EQ(text("activityRowAmount_" + row), "0.1 ETH");
  EXPECT_EQ(text("activityRowCounterparty_" + row), "To " + QString::fromStdString(keykit::checksumAddress(kSavings.toStdString())));
  shot("activity_sent_on_top");
  click(waitFor("activityNewBanner"));
  click(waitFor("activityRow_" + row));
  ASSERT_NE(waitFor("activityDetails"), nullptr);
  const QString hash = entryAt(sentRow)->property("transaction").value<QObject*>()->property("hash").toString();
  EXPECT_TRUE(hash.startsWith("0x") && hash.size() == 66) << hash.toStdString();
  EXPECT_EQ(text("activityDetailsHash"), hash);
  click(waitFor("activityDetailsCopy"));
  EXPECT_TRUE(until([&] { return shown("activityDetailsCopied"); }));
  shot("activity_details");
}

}  // namespace
