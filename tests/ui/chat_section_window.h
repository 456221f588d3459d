// The Messages section of a logged-in window on the local backend, for the window tests:
// a stored profile logged in, the services and the main module loaded, Echo's chat made,
// MainView.qml shown offscreen with the personal section active. Any QML warning fails
// the test. Helpers click, type, pick menu entries and find message rows.
#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chat_content/messages/module.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/chat_content/view.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/messages_model.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "qml_bridge/user_model.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/logged_in_window_fixture.h"
#include "tests/ui/qml_problems.h"
#include "tests/ui/standin_inbox.h"

namespace ui_test {

using json = nlohmann::ordered_json;

class ChatSectionWindow : public LoggedInWindow {
 protected:
  explicit ChatSectionWindow(std::string folder = "veltrix-chat-section-ui")
      : LoggedInWindow(std::move(folder), "0x" + std::string(64, 'c'), "chat-section-ui") {}

  void beforeWindow() override {
    // Echo's chat, as a chat opened once before.
    ASSERT_TRUE(m_chat->createOneToOneChat("", m_echo, ""));
  }
  void SetUp() override {
    LoggedInWindow::SetUp();
    if (!HasFatalFailure()) m_module->setActiveSectionById(m_self);
  }

  // Hands an action to the simulated peers through their inbox, as veltrix-standin-send
  // does (ui_test::dropInboxAction).
  void peerAction(const json& action) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "walk-%06d", ++m_actions);
    ASSERT_TRUE(ui_test::dropInboxAction(std::filesystem::path(local_backend::Backend::instance().standinDir()) / "inbox",
                                         stem, action.dump()));
  }

  // Makes the group `name` of the user and Echo from the "New group" dialog; its row once
  // listed, else null.
  chat_section::ChatItemPtr makeGroupWithEcho(const QString& name) {
    click(waitFor("newGroupButton"));
    typeInto("groupNameField", name);
    typeInto("groupMembersField", QString::fromStdString(m_echo));
    click(waitFor("createGroupChat"));
    chat_section::ChatItemPtr group;
    runEventsUntil([&] {
      for (const auto& row : section().chatsModel().items())
        if (row->type == 3 && row->name == name) group = row;
      return group != nullptr;
    });
    return group;
  }

  // The program ends and starts again on the same data folder: a new login, a new main
  // module (with what addServices makes) and window, the Messages section active. The
  // chat services keep what they read, which the profile still holds: they only tell the
  // new main module again that their data is in.
  void restartWindow() {
    m_window.reset();
    m_module->destroy();
    m_module.reset();
    reopen();
    startMainModule();
    for (const char* name : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
      m_events->emitEvent(name, Args());
    ASSERT_TRUE(runEventsUntil([&] { return m_module->chatsLoaded() && m_module->personalChatSection() != nullptr; }));
    openWindow();
    if (HasFatalFailure()) return;
    m_module->setActiveSectionById(m_self);
  }

  chat_section::View& section() { return *m_module->personalChatSection()->view(); }
  chat_section::ChatItemPtr echoRow() { return section().chatsModel().getItemById(QString::fromStdString(m_echo)); }

  // Opens a row's menu with a right click and picks an entry of it.
  void pickFromRowMenu(const QString& rowName, const QString& entry) {
    click(item(rowName), Qt::RightButton);
    pickFromOpeningMenu(m_window->rootObject()->findChild<QObject*>("chatRowMenu"), entry);
  }
  // Runs a peer's action that brings `count` messages to Echo's chat, and waits for them.
  void echoSends(const json& action, int count) {
    // The messages may come in more than one signal.
    int arrived = 0;
    const Uuid id = m_events->onWithUUID(records::messages::kNewMessageReceived, [&arrived, this](const Args& args) {
      const auto& received = argsAs<records::messages::MessagesArgs>(args);
      if (received.chatId == m_echo) arrived += int(received.messages.size());
    });
    peerAction(action);
    const bool done = runEventsUntil([&] { return arrived >= count; });
    m_events->disconnect(id);
    ASSERT_TRUE(done) << action.dump() << ": " << arrived << " of " << count;
  }
  // Stores `count` older messages from Echo, "history 1" the oldest, and starts the
  // program again: Echo's chat, open by itself as the first chat of the list, comes in
  // the new window at its newest page.
  void storeEchoHistory(int count) {
    echoStoresHistory(count);
    if (!HasFatalFailure()) startAgainAtEchosNewestPage();
  }
  // Echo sends `count` older messages, "history 1" the oldest, and they are in.
  void echoStoresHistory(int count) {
    peerAction({{"do", "history"}, {"peer", "Echo"}, {"count", count}});
    waitForEchoHistory(count);
  }
  // Waits until the backend holds Echo's `count` history messages and the program has
  // taken their signal in (his chat's row shows the newest). The new-message events are
  // no measure: with Echo's chat open, a page read meanwhile brings some of the messages,
  // which then come as no new message.
  void waitForEchoHistory(int count) {
    const QString newest = QStringLiteral("history %1").arg(count);
    ASSERT_TRUE(runEventsUntil([&] {
      return echoRow() && echoRow()->lastMessageText == newest && storedEchoMessagesStartingWith("history ") >= count;
    })) << storedEchoMessagesStartingWith("history ") << " of " << count;
  }
  // How many of Echo's newest 1,000 stored messages begin with `prefix`.
  int storedEchoMessagesStartingWith(const std::string& prefix) {
    const json page = callPrivateRPC("zephelext_chatMessages", json::array({m_echo, "", 1000})).result;
    int found = 0;
    for (const auto& message : page["messages"])
      found += message.value("text", std::string()).rfind(prefix, 0) == 0;
    return found;
  }
  // The program starts again; the chat open before, Echo's, opens again at its newest page.
  void startAgainAtEchosNewestPage() {
    // A program started anew reads the chat's first page again.
    m_messages->resetMessageCursor(m_echo);
    restartWindow();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(runEventsUntil([&] { return echoRow() && echoRow()->active(); }));
  }
  // The id of the message with that text among Echo's newest 100 stored ones; empty when none.
  std::string storedEchoMessageId(const std::string& text) {
    const json page = callPrivateRPC("zephelext_chatMessages", json::array({m_echo, "", 100})).result;
    std::string id;
    for (const auto& message : page["messages"])
      if (message.value("text", std::string()) == text) id = message["id"];
    return id;
  }
  // Whether the item lies wholly inside the message list's viewport.
  bool shownInList(QQuickItem* row) {
    QQuickItem* list = item("messageList");
    if (!row || !list || !row->isVisible()) return false;
    const QRectF box = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
    return box.top() >= -1 && box.bottom() <= list->height() + 1;
  }
  // Opens Echo's chat by its row and answers its message list, once the composer shows.
  bridge::MessagesModel* openEchosChat() {
    const QString echoRowName = "chatRow_" + QString::fromStdString(m_echo);
    if (!waitFor(echoRowName)) return nullptr;
    click(item(echoRowName));
    if (!waitFor("composerInput") || !waitFor("messageList")) return nullptr;
    chat_content::Module* content = m_module->personalChatSection()->chatContentModule(QString::fromStdString(m_echo));
    return content ? &content->messagesModule().model() : nullptr;
  }
  // The message row whose text is text, or none.
  static bridge::MessagesModel::ReadOnlyItem rowWithText(const bridge::MessagesModel& model, const QString& text) {
    for (const auto& row : model.items())
      if (row->unparsedText == text) return row;
    return nullptr;
  }
  // The delivery states the row of ours with that text takes, in order, as the model
  // announces them, from now on.
  static std::shared_ptr<QStringList> recordStates(bridge::MessagesModel& model, const QString& text) {
    auto states = std::make_shared<QStringList>();
    auto note = [states, &model, text] {
      if (const auto row = rowWithText(model, text); row && (states->isEmpty() || states->last() != row->outgoingStatus))
        *states << row->outgoingStatus;
    };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, note);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, note);
    return states;
  }
  void typeAndSend(const QString& text) {
    QQuickItem* composer = waitFor("composerInput");
    ASSERT_NE(composer, nullptr);
    composer->forceActiveFocus();
    ASSERT_TRUE(runEventsUntil([&] { return composer->hasActiveFocus(); }));
    for (const QChar c : text) QTest::keyClick(m_window.get(), c.toLatin1());
    // Enter sends once the send before has its reply; Echo's answer to it can come first.
    ASSERT_TRUE(runEventsUntil([&] {
      QQuickItem* area = item("inputAreaView");
      return area && !area->property("busy").toBool();
    }));
    QTest::keyClick(m_window.get(), Qt::Key_Return);
  }

  // Opens a message row's menu with a right click and picks an entry of it.
  void pickFromMessageMenu(const QString& messageId, const QString& entry) {
    QQuickItem* row = waitFor("messageText_" + messageId);
    ASSERT_NE(row, nullptr);
    click(row, Qt::RightButton);
    // The menu belongs to the row's content, which its loader made.
    QObject* menu = nullptr;
    for (QQuickItem* up = row; up && !menu; up = up->parentItem())
      menu = up->findChild<QObject*>("messageMenu_" + messageId);
    pickFromOpeningMenu(menu, entry);
  }
  // Picks Delete in a message row's menu and answers the question it asks with its
  // Delete button.
  void deleteFromMessageMenu(const QString& messageId) {
    pickFromMessageMenu(messageId, "deleteMenuItem");
    QQuickItem* confirm = waitFor("confirmDeleteMessage");
    ASSERT_NE(confirm, nullptr);
    click(confirm);
    ASSERT_TRUE(runEventsUntil([&] {
      QQuickItem* question = item("deleteMessageQuestion");
      return !question || !question->isVisible();
    }));
  }
  // Opens Echo's chat once, sends text and waits for Echo's answer: (own id, answer id).
  std::pair<QString, QString> sayToEcho(const QString& text) {
    if (!m_model) m_model = openEchosChat();
    if (!m_model) return {};
    typeAndSend(text);
    // Echo's answer may come before the reply to our send, which brings our own row.
    if (!runEventsUntil([&] {
          return rowWithText(*m_model, "echo: " + text) != nullptr && rowWithText(*m_model, text) != nullptr;
        }))
      return {};
    const auto mine = rowWithText(*m_model, text);
    return {mine ? mine->id : QString(), rowWithText(*m_model, "echo: " + text)->id};
  }
  // The row of Echo's chat with that message id, or none.
  bridge::MessagesModel::ReadOnlyItem row(const QString& id) {
    const int index = m_model->findIndexForMessageId(id);
    return index < 0 ? nullptr : m_model->items()[std::size_t(index)];
  }
  // The reactions the backend keeps for a message of Echo's chat, as "<from> <emoji>"
  // lines: what a start of the program loads with the message's page.
  QStringList storedReactions(const QString& messageId) {
    const json stored = callPrivateRPC("zephelext_emojiReactionsByChatIDMessageID",
                                       json::array({m_echo, messageId.toStdString()}))
                            .result;
    QStringList found;
    if (!stored.is_array()) return {"not a list: " + QString::fromStdString(stored.dump())};
    for (const json& reaction : stored)
      found << QString::fromStdString(reaction.value("from", std::string()) + " " +
                                      reaction.value("emoji", std::string()));
    return found;
  }
  // Whether the user's own reaction with that emoji is on the message's row under the
  // backend's id (it shows at once under a temporary one) and kept by the backend: the
  // backend has answered, and nothing about it is still under way.
  bool ownReactionSettled(const bridge::MessagesModel& model, const QString& messageId, const QString& emoji) {
    const int index = model.findIndexForMessageId(messageId);
    if (index < 0) return false;
    return model.items()[std::size_t(index)]->getReactionId(emoji, m_self).startsWith("0x") &&
           storedReactions(messageId).contains(m_self + " " + emoji);
  }
  int rowsStartingWith(const bridge::MessagesModel& model, const QString& prefix) {
    return int(std::count_if(model.items().begin(), model.items().end(),
                             [&](const auto& row) { return row->unparsedText.startsWith(prefix); }));
  }

  int m_actions = 0;
  // Echo's message list, once sayToEcho opened the chat.
  bridge::MessagesModel* m_model = nullptr;
  std::string m_echo = local_backend::ChatStore::peerKey("Echo");
};

}  // namespace ui_test
