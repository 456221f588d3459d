// The GIF picker in Echo's chat of the logged-in window, its provider a loopback HTTP
// server: trending in three columns, a search as the user types (one request), a star
// that stores a favourite in the backend and is still lit after the program starts
// again, and a provider failure that shows its error and ends the loading; beside a
// group's members the composer's buttons fold into its menu, the GIFs' among them. Any
// QML warning fails.
#include "tests/ui/chat_section_window.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/layout_problems.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <optional>

#include "services/gif/service.h"
#include "services/global/qml_engine.h"
#include "tests/support/environment.h"
#include "tests/support/local_http_server.h"

namespace {

using test_http::LocalHttpServer;
using ui_test::json;

// A provider document; the pictures are left out so that nothing is fetched, unless a
// local picture is given for their small forms.
QByteArray document(const std::vector<std::pair<int, int>>& idsAndHeights, const std::string& smallPicture = "") {
  json data = json::array();
  for (const auto& [id, height] : idsAndHeights) {
    json small = {{"height", height}};
    if (!smallPicture.empty()) small["url"] = smallPicture;
    data.push_back({{"id", id}, {"title", "gif " + std::to_string(id)},
                    {"file", {{"md", {{"gif", {{"url", "https://media.invalid/" + std::to_string(id) + ".gif"}}}}},
                              {"sm", {{"gif", small}}}}}});
  }
  return LocalHttpServer::reply("HTTP/1.1 200 OK", "Content-Type: application/json\r\n",
                                QByteArray::fromStdString(json{{"data", data}}.dump()));
}

class GifPickerWindow : public ui_test::ChatSectionWindow {
 protected:
  GifPickerWindow() : ChatSectionWindow("veltrix-gif-picker-ui") {}
  void beforeStart() override {
    m_provider.route("/trending?", document({{1, 100}, {2, 50}, {3, 60}}));
    // The searched GIF comes with a picture, a wide one that fills its cell.
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString file = QDir(m_pictures.path()).filePath("wide.png");
    ASSERT_TRUE(picture.save(file));
    m_provider.route("/search?q=cat+videos&",
                     document({{7, 10}}, QUrl::fromLocalFile(file).toString().toStdString()));
    m_provider.route("/search?q=boom&", LocalHttpServer::reply("HTTP/1.1 500 Internal Server Error"));
    m_base.emplace("VELTRIX_STANDIN_GIF_BASE_URL", m_provider.url("").toStdString());
  }
  std::vector<std::string> startOptions() const override { return {"--klipy-api-key=window-test-key"}; }
  void addServices(main_module::Services& services) override {
    services.gif = m_gifService = std::make_shared<gif::Service>(nullptr, m_events, m_pool);
  }
  void addContextProperties(QQmlContext& context) override {
    context.setContextProperty("gifsModule", global::getEngine().rootContext()->contextProperty("gifsModule"));
  }
  void TearDown() override {
    ChatSectionWindow::TearDown();
    m_base.reset();
  }
  QObject* gifs() { return global::getEngine().rootContext()->contextProperty("gifsModule").value<QObject*>(); }
  int rows(const char* column) {
    auto* model = qobject_cast<QAbstractItemModel*>(gifs()->property(column).value<QObject*>());
    return model ? model->rowCount() : -1;
  }
  int searchRequests(const QByteArray& query) {
    int count = 0;
    for (const auto& line : m_provider.requestLines()) count += line.contains(query);
    return count;
  }
  void openPicker() {
    ASSERT_NE(openEchosChat(), nullptr);
    QQuickItem* button = waitFor("gifButton");
    ASSERT_NE(button, nullptr);
    click(button);
    ASSERT_NE(waitFor("gifSearchField"), nullptr);
    // The trending GIFs are in (and kept by the service) before the test goes on: a
    // picker opened again meanwhile would ask the provider a second time and remake
    // the rows under the test's clicks.
    ASSERT_TRUE(runEventsUntil([&] { return !gifs()->property("gifLoading").toBool() && item("gif_1") != nullptr; }));
  }

  bool starred(const QString& id) {
    QQuickItem* star = item("gifStar_" + id);
    return star && star->property("favorite").toBool();
  }

  QTemporaryDir m_pictures;
  LocalHttpServer m_provider;
  std::optional<test_env::Scoped> m_base;
  std::shared_ptr<gif::Service> m_gifService;
};

TEST_F(GifPickerWindow, TrendingSearchAndAFavourite) {
  openPicker();
  ASSERT_NE(waitFor("gif_3"), nullptr);
  EXPECT_EQ(rows("gifColumnA"), 1);
  EXPECT_EQ(rows("gifColumnB"), 1);
  EXPECT_EQ(rows("gifColumnC"), 1);

  typeInto("gifSearchField", "cat videos");
  ASSERT_NE(waitFor("gif_7"), nullptr);
  EXPECT_FALSE(drawn("gif_1"));
  EXPECT_EQ(searchRequests("q=cat+videos"), 1);

  QQuickItem* star = waitFor("gifStar_7");
  ASSERT_NE(star, nullptr);
  m_window->resize(1024, 720);
  ASSERT_TRUE(runEventsUntil([&] { return qAbs(m_window->rootObject()->width() - 1024) < 1; }));
  // The picker at 1024x720: its buttons, the GIFs and their stars stand whole, the star
  // clear of the picture.
  ASSERT_TRUE(runEventsUntil([&] {
    QQuickItem* cell = item("gif_7");
    if (!cell) return false;
    QList<QQuickItem*> parts = cell->childItems();
    for (int i = 0; i < parts.size(); ++i) parts += parts[i]->childItems();
    return std::any_of(parts.begin(), parts.end(), [](QQuickItem* part) {
      return part->inherits("QQuickImage") && part->property("paintedWidth").toReal() > 0;
    });
  })) << "the picture is shown";
  // The picker is a popup: its item in the overlay holds what it shows.
  QObject* popup = m_window->rootObject()->findChild<QObject*>("gifPicker");
  ASSERT_NE(popup, nullptr);
  QQuickItem* content = popup->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(content, nullptr);
  QQuickItem* picker = content->parentItem();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(*m_window->engine(), picker));
  shot("gif-picker");
  EXPECT_EQ(ui_test::layoutProblems(picker, QRectF(0, 0, 1024, 720)).join('\n').toStdString(), "");
  click(star);
  ASSERT_TRUE(runEventsUntil([&] {
    const json stored = callPrivateRPC("gif_getFavoriteGifs", json::array()).result;
    return stored.is_array() && stored.size() == 1 && stored[0].value("id", "") == "7";
  }));
  EXPECT_TRUE(m_gifService->isFavorite([] { records::gif::GifDto g; g.id = "7"; return g; }()));
}

TEST_F(GifPickerWindow, AFavouriteIsStillStarredAfterTheWindowRestarts) {
  openPicker();
  typeInto("gifSearchField", "cat videos");
  QQuickItem* star = waitFor("gifStar_7");
  ASSERT_NE(star, nullptr);
  click(star);
  ASSERT_TRUE(runEventsUntil([&] { return starred("7"); }));

  restartWindow();  // with a GIF service of its own
  ASSERT_FALSE(HasFatalFailure());
  openPicker();
  EXPECT_FALSE(starred("1"));
  click(waitFor("gifFavoritesButton"));
  ASSERT_NE(waitFor("gifStar_7"), nullptr) << "the favourite is listed";
  ASSERT_TRUE(runEventsUntil([&] { return starred("7"); })) << "and lit";
  EXPECT_FALSE(drawn("gif_1"));
}

TEST_F(GifPickerWindow, AClickSendsTheGifAndPutsItFirstInTheRecents) {
  openPicker();
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  click(waitFor("gifButton"));
  QQuickItem* send = waitFor("gifSend_2");
  ASSERT_NE(send, nullptr);
  click(send);
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(*model, "https://media.invalid/2.gif") != nullptr; }));
  ASSERT_FALSE(m_gifService->getRecents().empty());
  EXPECT_EQ(m_gifService->getRecents().front().id, "2");
  const json stored = callPrivateRPC("gif_getRecentGifs", json::array()).result;
  ASSERT_TRUE(stored.is_array() && !stored.empty()) << stored.dump();
  EXPECT_EQ(stored[0].value("id", ""), "2");
}

// A group chat with its members beside it leaves the composer narrow: its buttons then
// fold into the composer's More menu, as a tab bar's do, and none goes. At each width the
// buttons, the field and Send stand in one row, and the GIF picker opens from the button
// or from its menu entry.
TEST_F(GifPickerWindow, TheComposersButtonsFoldIntoItsMenuBesideTheMembers) {
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  const chat_section::ChatItemPtr group = makeGroupWithEcho("Crew");
  ASSERT_TRUE(group);
  ASSERT_TRUE(runEventsUntil([&] { return group->active(); }));
  for (const QSize size : {QSize(800, 600), QSize(1024, 720), QSize(1280, 800), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    m_window->resize(size);
    ASSERT_TRUE(runEventsUntil([&] { return qAbs(m_window->rootObject()->width() - size.width()) < 1; }));
    // Below 1000 px the members wait behind their button, and show over the chat's side.
    if (size.width() < 1000) click(waitFor("membersButton"));
    ASSERT_NE(waitFor("membersPanel"), nullptr);
    QQuickItem* composer = waitFor("inputAreaView");
    ASSERT_NE(composer, nullptr);
    ASSERT_TRUE(settled(composer));
    shot(QStringLiteral("group-composer-%1").arg(size.width()));
    EXPECT_EQ(ui_test::layoutProblems(composer, QRectF(QPointF(0, 0), QSizeF(size))).join('\n').toStdString(), "");
    for (const char* button : {"attachButton", "gifButton", "emojiButton"})
      EXPECT_TRUE(drawn(button)) << button << " is neither in the row nor in its menu";
    if (size.width() == 1920) EXPECT_FALSE(ui_test::folded(item("gifButton"))) << "the GIF button folds at 1920 px";

    click(waitFor("gifButton"));
    ASSERT_NE(waitFor("gifSearchField"), nullptr);
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    ASSERT_TRUE(runEventsUntil([&] { return !drawn("gifSearchField"); }));
  }
}

TEST_F(GifPickerWindow, AProviderFailureShowsItsErrorAndEndsLoading) {
  openPicker();
  ASSERT_NE(waitFor("gif_1"), nullptr);
  typeInto("gifSearchField", "boom");
  ASSERT_NE(waitFor("gifErrorText"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return !item("gifErrorText")->property("text").toString().isEmpty(); }));
  // Said in plain words, without the backend's method names and codes.
  EXPECT_EQ(item("gifErrorText")->property("text").toString(), "GIFs could not be loaded. Try again later.");
  EXPECT_TRUE(gifs()->property("gifError").toString().contains("HTTP 500"));
  EXPECT_FALSE(drawn("gifLoadingIndicator"));
  EXPECT_FALSE(gifs()->property("gifLoading").toBool());
  EXPECT_FALSE(drawn("gif_1"));
}

}  // namespace
