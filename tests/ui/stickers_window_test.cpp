// The sticker picker in Echo's chat of the logged-in window on the local backend: the
// market shows the seeded packs, Install gives a pack its tab, a sticker picked there
// shows in the chat and first in the recents, Uninstall takes the tab and the pack's
// recents away, and an installed pack is still installed once the profile is opened
// again. Any QML warning fails.
#include <QQmlApplicationEngine>

#include "services/global/qml_engine.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "services/stickers/stickers_events.h"
#include "tests/ui/chat_section_window.h"

namespace {

const QString kFirstSticker = QStringLiteral("0xe30101a1");

class StickersWindow : public ui_test::ChatSectionWindow {
 protected:
  StickersWindow() : ChatSectionWindow("veltrix-stickers-ui") {}

  void addServices(main_module::Services& services) override {
    m_stickers->init();
    services.stickers = m_stickers;
    services.settings = m_settings;
  }
  void addContextProperties(QQmlContext& context) override {
    context.setContextProperty("stickersModule", global::getEngine().rootContext()->contextProperty("stickersModule"));
  }
  void TearDown() override {
    ChatSectionWindow::TearDown();
    m_stickers->destroy();
  }

  // Clicks on the picker's tabs go in once it has opened, as a person's would.
  void openPicker() {
    click(waitFor("stickerButton"));
    QObject* popup = m_window->rootObject()->findChild<QObject*>("stickersPicker");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return popup->property("opened").toBool(); }));
    ASSERT_NE(waitFor("stickersPickerContent"), nullptr);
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

  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<network::Service> m_networks = std::make_shared<network::Service>(m_events, m_settings);
  std::shared_ptr<stickers::Service> m_stickers =
      std::make_shared<stickers::Service>(m_events, m_pool, m_settings, nullptr, nullptr, m_networks, m_chat, nullptr);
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

  // Installed again, the pack is still installed for the next start of the program.
  click(waitFor("stickersTab_market"));
  click(waitFor("installPack_1"));
  ASSERT_TRUE(runEventsUntil([&] { return shown("stickersTab_1"); }));
  m_window.reset();
  reopen();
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

}  // namespace
