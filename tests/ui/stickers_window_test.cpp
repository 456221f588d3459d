// The sticker picker in Echo's chat of the logged-in window on the local backend: the
// market shows the seeded packs, Install gives a pack its tab, a sticker picked there
// shows in the chat and first in the recents, Uninstall takes the tab and the pack's
// recents away (also once the picker is opened again), and an installed pack still has
// its tab once the program starts again.
// The end of a purchase and a failed installation are told in the picker, the latter
// with Retry. Any QML warning fails.
#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQmlContext>

#include "services/global/qml_engine.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "services/stickers/stickers_events.h"
#include "tests/ui/sticker_chat_window.h"

namespace {

const QString kFirstSticker = QStringLiteral("0xe30101a1");

class StickersWindow : public ui_test::StickerChatWindow {
 protected:
  StickersWindow() : StickerChatWindow("veltrix-stickers-ui") {}

  // Clicks on the picker's tabs go in once it has opened, as a person's would.
  void openPicker() {
    click(waitFor("stickerButton"));
    QObject* popup = m_window->rootObject()->findChild<QObject*>("stickersPicker");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return popup->property("opened").toBool(); }));
    ASSERT_NE(waitFor("stickersPickerContent"), nullptr);
  }
  // Escape closes the picker, as it closes every popup.
  void closePicker() {
    QObject* popup = m_window->rootObject()->findChild<QObject*>("stickersPicker");
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    ASSERT_TRUE(runEventsUntil([&] { return !popup->property("opened").toBool(); }));
  }
  // The visible grid's sticker hashes, top to bottom.
  QStringList shownStickers() {
    QStringList hashes;
    QQuickItem* grid = item("stickersGrid");
    if (!grid) return hashes;
    auto* model = qobject_cast<QAbstractItemModel*>(grid->property("model").value<QObject*>());
    for (int row = 0; model && row < model->rowCount(); ++row)
      hashes << model->data(model->index(row, 0), 258).toString();
    return hashes;
  }
  bool shown(const QString& name) {
    QQuickItem* found = item(name);
    return found && found->isVisible() && found->width() > 0;
  }
  QString text(const QString& name) {
    QQuickItem* found = item(name);
    return found ? found->property("text").toString() : QString();
  }
  // The pack list's rows of that pack id.
  int rowsOfPack(const QString& id) {
    auto* packs = qobject_cast<QAbstractItemModel*>(
        global::getEngine().rootContext()->contextProperty("stickersModule").value<QObject*>()->property("stickerPacks").value<QObject*>());
    int rows = 0;
    for (int row = 0; packs && row < packs->rowCount(); ++row)
      if (packs->data(packs->index(row, 0), 258).toString() == id) ++rows;
    return rows;
  }
  // The program starts again with a sticker service of its own, Echo's chat open.
  void restart() {
    m_stickers->destroy();
    m_stickers =
        std::make_shared<stickers::Service>(m_events, m_pool, m_settings, nullptr, nullptr, m_networks, m_chat, nullptr);
    restartWindow();
    if (HasFatalFailure()) return;
    ASSERT_NE(openEchosChat(), nullptr);
  }
};

TEST_F(StickersWindow, InstallSendUninstallAndKeepThePacks) {
  bridge::MessagesModel* messages = openEchosChat();
  ASSERT_NE(messages, nullptr);
  openPicker();
  EXPECT_TRUE(shown("stickersEmpty")) << "no recents yet";
  click(waitFor("stickersTab_market"));
  ASSERT_TRUE(runEventsUntil([&] { return shown("marketPack_1") && shown("marketPack_2"); })) << "the market shows";
  EXPECT_EQ(item("marketPackName_1")->property("text").toString(), "Happy Blobs");
  EXPECT_EQ(item("marketPackPrice_1")->property("text").toString(), "Free");
  EXPECT_EQ(item("marketPackPrice_2")->property("text").toString(), "Price: 5");
  EXPECT_FALSE(shown("stickersTab_1"));

  click(waitFor("installPack_1"));
  ASSERT_TRUE(runEventsUntil([&] { return shown("stickersTab_1") && shown("uninstallPack_1"); }));
  shot("stickers_market");
  click(item("stickersTab_1"));
  ASSERT_TRUE(runEventsUntil([&] { return shownStickers().size() == 3; }));
  shot("stickers_pack");
  click(waitFor("sticker_" + kFirstSticker));

  // The sticker message shows in the chat with its image.
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& row : messages->items())
      if (row->contentType == ContentType::Sticker && row->sticker.startsWith("file://") && row->outgoingStatus != "")
        return true;
    return false;
  }));
  openPicker();
  click(waitFor("stickersTab_recent"));
  ASSERT_TRUE(runEventsUntil([&] { return !shownStickers().isEmpty(); }));
  EXPECT_EQ(shownStickers().front(), kFirstSticker);
  shot("stickers_recent");

  click(waitFor("stickersTab_market"));
  click(waitFor("uninstallPack_1"));
  ASSERT_TRUE(runEventsUntil([&] { return !shown("stickersTab_1") && shown("installPack_1"); }));
  click(waitFor("stickersTab_recent"));
  ASSERT_TRUE(runEventsUntil([&] { return shownStickers().isEmpty() && shown("stickersEmpty"); }));
  // Closed and opened again, the picker still shows the pack uninstalled.
  closePicker();
  openPicker();
  click(waitFor("stickersTab_market"));
  ASSERT_TRUE(runEventsUntil([&] { return shown("installPack_1"); }));
  EXPECT_FALSE(shown("stickersTab_1"));
  EXPECT_FALSE(shown("uninstallPack_1"));

  // Installed again, the pack still has its tab, on one row, when the program starts again.
  click(waitFor("stickersTab_market"));
  click(waitFor("installPack_1"));
  ASSERT_TRUE(runEventsUntil([&] { return shown("stickersTab_1"); }));
  restart();
  ASSERT_FALSE(HasFatalFailure());
  openPicker();
  click(waitFor("stickersTab_market"));
  ASSERT_TRUE(runEventsUntil([&] { return shown("marketPack_1") && shown("marketPack_2"); }));
  ASSERT_TRUE(runEventsUntil([&] { return shown("stickersTab_1") && shown("uninstallPack_1"); }))
      << "the installed pack's tab after the restart";
  EXPECT_FALSE(shown("stickersTab_2"));
  EXPECT_EQ(rowsOfPack("1"), 1);
  EXPECT_EQ(rowsOfPack("2"), 1);
  auto fresh = std::make_shared<stickers::Service>(m_events, m_pool, m_settings, nullptr, nullptr, m_networks, m_chat,
                                                   nullptr);
  std::vector<std::string> installed;
  bool done = false;
  m_events->on(stickers::kLoadInstalledStickerPacksDone, [&](const stickers::StickerPacksArgs& args) {
    for (const auto& pack : args.packs) installed.push_back(pack.id);
    done = true;
  });
  fresh->loadInstalledStickerPacks();
  ASSERT_TRUE(runEventsUntil([&] { return done; }));
  EXPECT_EQ(installed, (std::vector<std::string>{"1"}));
}

// The pack's purchase reverted, then one confirmed whose installation the backend
// refuses (it holds no purchase of the priced pack): each is told in the picker, the
// failed installation with Retry, which asks the backend again.
TEST_F(StickersWindow, AFailedInstallationOffersRetryAndAPurchasesEndIsTold) {
  ASSERT_NE(openEchosChat(), nullptr);
  openPicker();
  click(waitFor("stickersTab_market"));
  ASSERT_TRUE(runEventsUntil([&] { return shown("marketPack_2"); }));
  EXPECT_FALSE(shown("stickersNotice"));

  m_events->emitEvent(stickers::kStickerTransactionReverted,
                      stickers::StickerTransactionArgs{"0xb2", "2", "BuyStickerPack"});
  ASSERT_TRUE(runEventsUntil([&] { return text("stickersNotice") == "Buying Night Sky failed."; }));
  EXPECT_TRUE(shown("stickersNotice"));
  EXPECT_FALSE(shown("stickersRetryInstall"));
  EXPECT_TRUE(shown("buyPack_2")) << "still offered for buying";

  int failures = 0;
  const Uuid id = m_events->onWithUUID(stickers::kStickerPackInstallFailed, [&](const Args&) { ++failures; });
  m_events->emitEvent(stickers::kStickerTransactionConfirmed,
                      stickers::StickerTransactionArgs{"0xb3", "2", "BuyStickerPack"});
  ASSERT_TRUE(runEventsUntil([&] { return failures == 1 && shown("stickersRetryInstall"); }));
  EXPECT_EQ(text("stickersNotice"), "Night Sky could not be installed.");
  EXPECT_TRUE(shown("installPack_2")) << "bought, offered for installing";
  EXPECT_FALSE(shown("stickersTab_2"));
  shot("stickers_install_failed");

  click(item("stickersRetryInstall"));
  ASSERT_TRUE(runEventsUntil([&] { return failures == 2 && shown("stickersRetryInstall"); })) << "asked again";
  EXPECT_EQ(text("stickersNotice"), "Night Sky could not be installed.");
  click(waitFor("stickersNoticeClose"));
  ASSERT_TRUE(runEventsUntil([&] { return !shown("stickersNotice"); }));
  m_events->disconnect(id);
}

}  // namespace
