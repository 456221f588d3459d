// The Collectibles tab walked in the whole program on the local backend: the default
// account's seeded collectibles in the grid with their names and collections, the
// details with traits and owners opened by mouse and by Enter and left by Back and by
// Escape, the grouping by collection kept by the module, and a gift Echo sends that
// shows up while the tab is open.
#include <QColor>
#include <QQmlComponent>
#include <QQuickItem>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/environment.h"
#include "tests/ui/program_window.h"
#include "tests/support/window_shot.h"

namespace {

using ui_test::until;

class CollectiblesWalk : public ui_test::ProgramWindow {
 protected:
  // The local backend writes every call it answers into the journal; it reads the
  // variable when it writes, so it is set before the program starts.
  void SetUp() override {
    ProgramWindow::SetUp();
    m_journal = m_data.filePath("journal.jsonl").toStdString();
    m_journalSetting.emplace("VELTRIX_STANDIN_JOURNAL", m_journal);
  }
  // The offset and limit of each page the wallet's collectibles (request id 2) asked
  // for, in order.
  std::vector<std::pair<std::int64_t, std::int64_t>> pageRequests() const {
    std::vector<std::pair<std::int64_t, std::int64_t>> offsets;
    std::ifstream in(m_journal);
    for (std::string line; std::getline(in, line);) {
      const auto request = nlohmann::ordered_json::parse(line, nullptr, false);
      if (!request.is_object() || request.value("method", std::string()) != "wallet_getOwnedCollectiblesAsync")
        continue;
      const auto& params = request["params"];
      if (params.is_array() && params.size() > 5 && params[0] == 2 && params[4].is_number_integer() &&
          params[5].is_number_integer())
        offsets.emplace_back(params[4].get<std::int64_t>(), params[5].get<std::int64_t>());
    }
    return offsets;
  }
  std::string m_journal;
  std::optional<test_env::Scoped> m_journalSetting;
  void openCollectibles() {
    openWallet();
    click(waitFor("walletTabCollectibles"));
    ASSERT_NE(waitFor("collectiblesView"), nullptr);
  }
  // The shown tile of the collectible with this name, by walking the window's items.
  QQuickItem* tileNamed(const QString& name) const {
    QQuickWindow* w = window();
    if (!w) return nullptr;
    QQuickItem* found = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
      if (found) return;
      if (at->objectName().startsWith("collectibleTile_") && at->isVisible() && at->property("name").toString() == name)
        found = at;
      for (QQuickItem* child : at->childItems()) walk(child);
    };
    walk(w->contentItem());
    return found;
  }
  QQuickItem* waitForTile(const QString& name, int ms = 30000) const {
    QQuickItem* found = nullptr;
    until([&] { return (found = tileNamed(name)) != nullptr; }, ms);
    return found;
  }
  // The objectNames' texts of the traits the details page shows, as "type: value".
  QStringList shownTraits() const {
    QStringList traits;
    for (int i = 0; shown("collectibleTrait_" + QString::number(i)); ++i)
      traits << text("collectibleTraitType_" + QString::number(i)) + ": " +
                    text("collectibleTraitValue_" + QString::number(i));
    return traits;
  }
  bool detailsShow(const QString& name, const QStringList& traits) const {
    return until([&] {
      return shown("collectibleDetailsPage") && text("collectibleDetailsName") == name && shownTraits() == traits;
    }, 30000);
  }
  // The screen as it stands at the two window sizes people use, when pictures are asked for.
  void sizedShots(const char* name) {
    if (shotFolder().isEmpty()) return;
    const QSize before = window()->size();
    for (const QSize size : {QSize(1280, 800), QSize(1024, 720)}) {
      window()->resize(size);
      ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), item("collectiblesView")));
      shot(QString("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()).toUtf8().constData());
    }
    window()->resize(before);
  }
  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    target->forceActiveFocus();
    ASSERT_TRUE(until([&] { return target->hasActiveFocus(); })) << target->objectName().toStdString();
    QTest::keyClick(window(), key);
  }
};

TEST_F(CollectiblesWalk, TheSeededCollectiblesOpenTheirDetailsByMouseAndByEnter) {
  start();
  createProfile();
  openCollectibles();
  for (const char* name : {"Ape #1", "Ape #2", "Founder Badge"})
    ASSERT_NE(waitForTile(name), nullptr) << name;
  QQuickItem* ape = tileNamed("Ape #1");
  EXPECT_EQ(ape->property("collectionName").toString(), "Veltrix Apes");
  EXPECT_EQ(tileNamed("Founder Badge")->property("collectionName").toString(), "Club Badges");
  const QString uid = ape->objectName().mid(QStringLiteral("collectibleTile_").size());
  // The seeded pictures are file URLs, so they load.
  EXPECT_TRUE(until([&] { return shown("collectibleImage_" + uid); })) << uid.toStdString();
  sizedShots("collectibles_grid");

  // By mouse: the details with the traits and the owner, and Back.
  click(ape);
  ASSERT_TRUE(detailsShow("Ape #1", {"Fur: Amber", "Eyes: Sleepy"})) << shownTraits().join(", ").toStdString();
  EXPECT_EQ(text("collectibleDetailsCollection"), "Veltrix Apes");
  EXPECT_EQ(text("collectibleDetailsDescription"), "Ape #1, held by the default account.");
  EXPECT_TRUE(until([&] { return text("collectibleOwner_0").startsWith("0x"); })) << text("collectibleOwner_0").toStdString();
  sizedShots("collectibles_details");
  click(waitFor("collectibleDetailsBack"));
  ASSERT_NE(waitFor("collectiblesGrid"), nullptr);
  EXPECT_FALSE(shown("collectibleDetailsPage"));

  // By keyboard: the grid takes the focus, Right goes to the second, Enter opens it,
  // Escape comes back to the grid.
  QQuickItem* grid = waitFor("collectiblesGrid");
  grid->setProperty("currentIndex", 0);
  press(grid, Qt::Key_Right);
  ASSERT_TRUE(until([&] { return grid->property("currentIndex").toInt() == 1; }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(detailsShow("Ape #2", {"Fur: Silver", "Eyes: Wide"})) << shownTraits().join(", ").toStdString();
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_TRUE(until([&] { return shown("collectiblesGrid") && !shown("collectibleDetailsPage"); }));
  EXPECT_TRUE(until([&] { return grid->hasActiveFocus(); }));
}

TEST_F(CollectiblesWalk, GroupingByCollectionPutsEachUnderItsHeadingAndEchosGiftArrivesLive) {
  start();
  createProfile();
  openCollectibles();
  ASSERT_NE(waitForTile("Founder Badge"), nullptr);

  click(waitFor("collectiblesGroupByCollection"));
  ASSERT_NE(waitFor("collectiblesGroupTitle_Veltrix Apes"), nullptr);
  ASSERT_NE(waitFor("collectiblesGroupTitle_Club Badges"), nullptr);
  EXPECT_FALSE(shown("collectiblesGrid"));
  // Each tile sits under the heading of its own collection.
  const auto groupOf = [&](const QString& name) -> QString {
    QQuickItem* tile = tileNamed(name);
    for (QQuickItem* at = tile; at; at = at->parentItem())
      if (at->objectName().startsWith("collectiblesGroup_")) return at->objectName();
    return QString();
  };
  EXPECT_TRUE(until([&] { return groupOf("Ape #1") == "collectiblesGroup_Veltrix Apes"; }));
  EXPECT_EQ(groupOf("Ape #2"), "collectiblesGroup_Veltrix Apes");
  EXPECT_EQ(groupOf("Founder Badge"), "collectiblesGroup_Club Badges");
  sizedShots("collectibles_by_collection");

  // Enter on a grouped tile opens its details too.
  press(tileNamed("Founder Badge"), Qt::Key_Return);
  ASSERT_TRUE(detailsShow("Founder Badge", {"Rank: Founder"})) << shownTraits().join(", ").toStdString();
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_NE(waitFor("collectiblesGroups"), nullptr);

  // Echo's gift, in a collection of its own, comes in while the wallet is open.
  openMessagesSection();
  startChatWithEcho();
  send("/collectible Nova Comet Star Gifts");
  openWallet();
  // The tab and the grouping stay as they were left.
  click(waitFor("walletTabCollectibles"));
  ASSERT_NE(waitFor("collectiblesGroupTitle_Star Gifts", 30000), nullptr);
  EXPECT_TRUE(until([&] { return groupOf("Comet") == "collectiblesGroup_Star Gifts"; }, 30000));
  EXPECT_EQ(item("collectiblesGroupByCollection")->property("checked").toBool(), true);

  // Grouping off again: the plain grid with all four.
  click(waitFor("collectiblesGroupByCollection"));
  ASSERT_NE(waitFor("collectiblesGrid"), nullptr);
  EXPECT_TRUE(until([&] { return item("collectiblesGrid")->property("count").toInt() == 4; }));
  EXPECT_NE(waitForTile("Comet"), nullptr);
  sizedShots("collectibles_gift");
}

// 117 gifts beside the three seeded: more than two pages of 50, which a load asks for
// from offsets 0, 50 and 100 before the grid takes all 120 at once; the grid makes tiles
// only for what shows, also once scrolled to the end, where it asks for nothing more.
TEST_F(CollectiblesWalk, AHundredAndTwentyCollectiblesAllReachTheGridWhichMakesOnlyWhatShows) {
  start();
  createProfile();
  openMessagesSection();
  startChatWithEcho();
  for (int i = 1; i <= 117; ++i) send(QString("/collectible Nova Gift%1 Star Gifts").arg(i, 3, 10, QChar('0')));
  openWallet();
  click(waitFor("walletTabCollectibles"));
  QQuickItem* grid = waitFor("collectiblesGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(until([&] { return grid->property("count").toInt() == 120; }, 60000))
      << grid->property("count").toInt();
  // A load asks for pages of 50 from offsets 0, 50 and 100, each as the answer before
  // it says there is more; the load that brought the 120 ends with the third.
  const auto offsets = [&] {
    std::string out;
    for (const auto& [offset, limit] : pageRequests()) out += std::to_string(offset) + "+" + std::to_string(limit) + " ";
    return out;
  };
  using Request = std::pair<std::int64_t, std::int64_t>;
  const auto lastLoadIsWhole = [&] {
    const auto requests = pageRequests();
    return requests.size() >= 3 &&
           std::vector<Request>(requests.end() - 3, requests.end()) == std::vector<Request>{{0, 50}, {50, 50}, {100, 50}};
  };
  EXPECT_TRUE(until(lastLoadIsWhole, 30000)) << offsets();
  // Every load goes up by 50 from 0, never past the last page.
  const auto loadsGoByPages = [&] {
    std::int64_t next = 0;
    for (const auto& [offset, limit] : pageRequests()) {
      if (limit != 50 || (offset != 0 && offset != next) || offset > 100) return false;
      next = offset + 50;
    }
    return true;
  };
  EXPECT_TRUE(loadsGoByPages()) << offsets();
  QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
  EXPECT_NE(waitForTile("Ape #1"), nullptr);
  const auto madeTiles = [&] {
    int made = 0;
    for (QQuickItem* child : grid->property("contentItem").value<QQuickItem*>()->childItems())
      if (child->objectName().startsWith("collectibleTile_")) ++made;
    return made;
  };
  EXPECT_LT(madeTiles(), 60) << "tiles are made for what shows, not for all 120";
  QMetaObject::invokeMethod(grid, "positionViewAtEnd");
  EXPECT_NE(waitForTile("Gift117"), nullptr);
  EXPECT_LT(madeTiles(), 60);
  // The end of the grid asks for nothing more: the load had every page.
  EXPECT_TRUE(loadsGoByPages()) << offsets();
}

// A tile loads a picture only from https or from a file; any other address, and a
// colour that is not "#" with hex digits, leave the placeholder. Names show as plain text.
TEST_F(CollectiblesWalk, ATileTakesPicturesOnlyFromHttpsOrFilesAndShowsNamesAsPlainText) {
  start();
  ASSERT_NE(window(), nullptr);
  QQmlComponent component(&global::getEngine(), QUrl(QStringLiteral("qrc:/wallet_section/CollectibleTile.qml")));
  struct Case {
    const char* url;
    bool taken;
  };
  for (const Case& c : {Case{"https://images.example/ape.png", true}, Case{"file:///tmp/ape.png", true},
                        Case{"FILE:///tmp/ape.png", true}, Case{"http://images.example/ape.png", false},
                        Case{"qrc:/wallet_section/ape.png", false}, Case{"javascript:alert(1)", false},
                        Case{"ftp://images.example/ape.png", false},
                        Case{" https://images.example/ape.png", false}, Case{"", false}}) {
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        {{"uid", "case"}, {"name", "<b>Ape</b>"}, {"width", 180}, {"height", 220}}));
    ASSERT_NE(made, nullptr) << component.errorString().toStdString();
    QVariant safe;
    ASSERT_TRUE(QMetaObject::invokeMethod(made.get(), "safeImage", Q_RETURN_ARG(QVariant, safe),
                                          Q_ARG(QVariant, QString::fromUtf8(c.url))));
    EXPECT_EQ(safe.toString(), c.taken ? QString::fromUtf8(c.url) : QString()) << c.url;
  }
  // A refused address is never given to the picture, and the placeholder shows.
  std::unique_ptr<QObject> made(component.createWithInitialProperties(
      {{"uid", "refused"}, {"name", "<b>Ape</b>"}, {"imageUrl", "http://images.example/ape.png"},
       {"backgroundColor", "red; border: 1px"}, {"width", 180}, {"height", 220}}));
  ASSERT_NE(made, nullptr) << component.errorString().toStdString();
  auto* tile = qobject_cast<QQuickItem*>(made.get());
  tile->setParentItem(window()->contentItem());
  QQuickItem* picture = ui_test::findItem(tile, "collectibleImage_refused");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->property("source").toUrl().isEmpty());
  EXPECT_TRUE(until([&] { return ui_test::findItem(tile, "collectiblePlaceholder_refused")->isVisible(); }));
  EXPECT_NE(ui_test::findItem(tile, "collectibleImageFrame_refused")->property("color").value<QColor>(), QColor("red"));
  QQuickItem* name = ui_test::findItem(tile, "collectibleName_refused");
  EXPECT_EQ(name->property("textFormat").toInt(), 0) << "Text.PlainText";
  EXPECT_EQ(name->property("text").toString(), "<b>Ape</b>");
}

// Grouping by community, switched by the keyboard, puts the community's badge apart
// from the rest and is kept across a restart.
TEST_F(CollectiblesWalk, GroupingByCommunitySwitchedByKeyboardIsKeptAcrossARestart) {
  start();
  createProfile();
  openCollectibles();
  ASSERT_NE(waitForTile("Founder Badge"), nullptr);
  QQuickItem* toggle = waitFor("collectiblesGroupByCommunity");
  toggle->forceActiveFocus();
  ASSERT_TRUE(until([&] { return toggle->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Space);
  ASSERT_NE(waitFor("collectiblesGroupTitle_Community: Club Badges"), nullptr);
  ASSERT_NE(waitFor("collectiblesGroupTitle_Not from a community"), nullptr);
  EXPECT_TRUE(until([&] { return tileNamed("Founder Badge") && tileNamed("Ape #1"); }));
  sizedShots("collectibles_by_community");

  stop();
  start();
  logIn();
  openCollectibles();
  EXPECT_NE(waitFor("collectiblesGroupTitle_Community: Club Badges", 30000), nullptr);
  EXPECT_TRUE(item("collectiblesGroupByCommunity")->property("checked").toBool());
  EXPECT_FALSE(item("collectiblesGroupByCollection")->property("checked").toBool());
}

}  // namespace
