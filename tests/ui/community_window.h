// The logged-in window on the local backend with the services a community section uses:
// the main module over real chat, contacts, messages and community services, its view in
// a window, and helpers that find, click and fill items by objectName and make
// communities and channels through the window. Any QML warning fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "modules/main_module/view.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "qml_bridge/section_model.h"
#include "tests/core/tasks/run_events.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/logged_in_window_fixture.h"
#include "tests/ui/qml_problems.h"
#include "tests/support/window_shot.h"

namespace ui_test {

using json = nlohmann::ordered_json;

// Three valid chat keys (5G, 6G and 7G of secp256k1), so that members' names and
// colours derive.
inline const std::string kOwner =
    "0x042f8bde4d1a07209355b4a7250a5c5128e88b84bddc619ab7cba8d569b240efe4d8ac222636e5e3d6d4dba9dda6c9c426f788271bab0d6840dca87d3aa6ac62d6";
inline const std::string kAdmin =
    "0x04fff97bd5755eeea420453a14355235d382f6472f8568a18b2f057a1460297556ae12777aacfbb620f3be96017f45c560de80f0f6518fe4a03c870c36b075f297";
inline const std::string kPlain =
    "0x045cbdf0646e5db4eaa398f365f2ea7a0e3d419b7e0330e39ce92bddedcac4f9bc6aebca40ba255960a3178d6d861a54dba813d0b813fde7b5a5082628087264da";

// A stored community's membership permission "pm": hold 10 VLX (18 decimals, chain 1),
// in the whole community.
inline json membershipOfTenVlx() {
  return {{"id", "pm"},
          {"type", 2},
          {"token_criteria",
           json::array({{{"type", 1},
                         {"symbol", "VLX"},
                         {"name", "Veltrix"},
                         {"amount", "10"},
                         {"amountInWei", "10000000000000000000"},
                         {"decimals", 18},
                         {"contract_addresses", {{"1", "0xAbC"}}}}})},
          {"chat_ids", json::array()}};
}

// Runs a backend action as the stand-in's script would, before the program reads it.
inline void runAction(const std::string& name, const json& args) {
  local_backend::MethodContext context(local_backend::Backend::instance());
  const local_backend::Action* action = local_backend::ActionTable::instance().find(name);
  ASSERT_NE(action, nullptr) << name;
  (*action)(context, args);
}

// Runs a backend action while the program runs, as veltrix-standin-send does: a file in
// the backend's inbox, which it polls, so that what the action emits reaches the client.
inline void runActionNow(const json& action) {
  static int sent = 0;
  const std::string inbox = local_backend::Backend::instance().standinDir() + "/inbox";
  const std::string path = inbox + "/test-" + std::to_string(++sent) + ".json";
  std::FILE* file = std::fopen((path + ".part").c_str(), "w");
  ASSERT_NE(file, nullptr) << path;
  const std::string text = action.dump();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  // Whole or not at all: the poller never reads half a file.
  ASSERT_EQ(std::rename((path + ".part").c_str(), path.c_str()), 0) << path;
}

class CommunityWindow : public LoggedInWindow {
 protected:
  CommunityWindow() : LoggedInWindow("veltrix-community-ui", "0x" + std::string(64, 'd'), "community-ui") {}

  bridge::SectionModel& sections() { return m_module->view()->viewModel(); }
  chat_section::Module* community(const QString& id) { return communitySection(id); }
  // The section rows in model order.
  QStringList sectionIds() {
    QStringList ids;
    for (const auto& section : sections().items()) ids << section.id;
    return ids;
  }

  // Opens the section and waits for its view and its list.
  chat_section::Module* openSection(const QString& id) {
    m_module->setActiveSectionById(id);
    if (!waitFor("chatSectionView")) return nullptr;
    chat_section::Module* section = community(id);
    if (!section || !runEventsUntil([&] { return section->view()->getChatsLoaded(); })) return nullptr;
    return section;
  }
  // Picks an entry of a menu that is opening, once it stays put; the menu then closes.
  void pick(const QString& entry) {
    ASSERT_TRUE(runEventsUntil([&] { return drawn(entry); })) << entry.toStdString();
    ASSERT_TRUE(waitUntilDrawnStill(*m_window->engine(), item(entry))) << entry.toStdString();
    click(item(entry));
    ASSERT_TRUE(runEventsUntil([&] { return !drawn(entry); })) << entry.toStdString();
  }
  QQuickItem* below(QQuickItem* from, const QString& objectName) {
    return from ? findItem(from, objectName) : nullptr;
  }
  // With pictures asked for, the window once the rows settled.
  void shot(const char* name) { keepShot(*m_window, name); }
  // The drawn rows from top to bottom, each as "name/category id" (a category as
  // "[name]").
  QStringList drawnOrder(chat_section::Module& section) {
    std::vector<std::pair<qreal, QString>> rows;
    for (const auto& row : section.view()->chatsModel().items()) {
      const QString name = (row->isCategory() ? "categoryRow_" : "chatRow_") + row->id;
      if (!drawn(name)) continue;
      const qreal y = item(name)->mapToScene(QPointF(0, 0)).y();
      rows.emplace_back(y, row->isCategory() ? "[" + row->name + "]" : row->name + "/" + row->categoryId);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& row : rows) out << row.second;
    return out;
  }

  // Makes "Birds" through the bar's dialog; its section must come right after Messages,
  // active, with its general channel open. The community's id, or "" on a failure.
  QString createFromTheBar() {
    const int before = sections().rowCount();
    click(waitFor("openCreateCommunity"));
    typeInto("communityNameField", "Birds");
    typeInto("communityDescriptionField", "All about birds");
    click(waitFor("createCommunityButton"));
    if (!runEventsUntil([&] { return sections().rowCount() == before + 1; })) return {};
    const QStringList ids = sectionIds();
    const QString id = ids.value(ids.indexOf(m_self) + 1);
    EXPECT_GE(ids.indexOf(m_self), 0);
    EXPECT_TRUE(id.startsWith("0x")) << id.toStdString();
    EXPECT_EQ(sections().getSectionItemById(id).name, "Birds");
    EXPECT_EQ(m_module->getActiveSectionId(), id);
    EXPECT_TRUE(waitFor("sectionName_" + id) != nullptr);
    chat_section::Module* section = community(id);
    if (!section || !waitFor("chatSectionView")) return {};
    chat_section::ChatsModel& chats = section->view()->chatsModel();
    if (!runEventsUntil([&] { return chats.rowCount() == 1; })) return {};
    const QString general = chats.data(chats.index(0), chat_section::ChatsModel::ItemId).toString();
    EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + general); }));
    EXPECT_TRUE(runEventsUntil([&] { return section->view()->activeItem().getId() == general; }));
    return id;
  }
  // A channel made in the section's dialog; it must land after the last. Its id.
  QString createChannel(chat_section::Module& section, const QString& name) {
    chat_section::ChatsModel& chats = section.view()->chatsModel();
    const int before = chats.rowCount();
    click(waitFor("createChannelButton"));
    typeInto("channelNameField", name);
    click(waitFor("createCommunityChannel"));
    if (!runEventsUntil([&] { return chats.rowCount() == before + 1; })) return {};
    EXPECT_EQ(chats.data(chats.index(before), chat_section::ChatsModel::Name).toString(), name);
    const QString id = chats.data(chats.index(before), chat_section::ChatsModel::ItemId).toString();
    EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + id); }));
    return id;
  }
};

}  // namespace ui_test
