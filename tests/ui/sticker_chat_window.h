// Echo's chat of the logged-in window with the sticker service loaded, as the program
// has it: the composer shows the stickers' button and the window's engine knows the
// stickers view (QML: stickersModule).
#pragma once

#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <memory>
#include <string>

#include "services/global/qml_engine.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "tests/ui/chat_section_window.h"

namespace ui_test {

class StickerChatWindow : public ChatSectionWindow {
 protected:
  explicit StickerChatWindow(std::string folder) : ChatSectionWindow(std::move(folder)) {}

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

  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<network::Service> m_networks = std::make_shared<network::Service>(m_events, m_settings);
  std::shared_ptr<stickers::Service> m_stickers =
      std::make_shared<stickers::Service>(m_events, m_pool, m_settings, nullptr, nullptr, m_networks, m_chat, nullptr);
};

}  // namespace ui_test
