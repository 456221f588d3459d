// Builders of chat rows and chat records for the chat section's tests, and a QML reader
// of a chats model: an Instantiator whose delegates take the rows' roles by name, the
// way the section's QML view does.
#pragma once

#include "tests/support/qt_printers.h"

#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <ostream>
#include <string>

#include "modules/chat_section/chat_item.h"
#include "records/messages/chat_dto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "modules/chat_section/controller.h"

class EventEmitter;
class ThreadPool;
namespace chat { class Service; }


namespace chat_section_test {

using chat_section::ChatItem;
using chat_section::ChatItemPtr;

// A chat row: visible (an opened category), active false, no unread, no notifications.
ChatItem::Fields chatRow(const QString& id, std::int64_t position = 0, const QString& categoryId = {});
// A category row as the section module builds it.
ChatItem::Fields categoryRow(const QString& id, std::int64_t categoryPosition, bool opened = true);
inline records::messages::ChatDto chatDto(const std::string& id, std::int64_t position,
                                          const std::string& categoryId) {
  records::messages::ChatDto dto;
  dto.id = id;
  dto.position = position;
  dto.categoryId = categoryId;
  return dto;
}
// An active channel of a community, named "channel <id>".
inline records::messages::ChatDto channelDto(const std::string& id, const std::string& communityId,
                                             std::int64_t position, const std::string& categoryId = {}) {
  records::messages::ChatDto dto = chatDto(id, position, categoryId);
  dto.name = "channel " + id;
  dto.chatType = records::messages::ChatType::CommunityChat;
  dto.communityId = communityId;
  dto.active = true;
  return dto;
}

// The fake backend, reset around each test, with a chat service on it.
class FakeBackendTest : public ::testing::Test {
 protected:
  FakeBackendTest();
  ~FakeBackendTest() override;
  void SetUp() override;
  void TearDown() override;
  // The params of the last request of that method (null when none was sent).
  static nlohmann::ordered_json params(const std::string& method);

  std::shared_ptr<EventEmitter> events;
  std::shared_ptr<ThreadPool> pool;
  std::shared_ptr<chat::Service> chat;
};

// The contacts, messages and community services a section works with, beside a chat
// service, over the fake backend.
struct SectionServices {
  SectionServices(const std::shared_ptr<EventEmitter>& events, const std::shared_ptr<ThreadPool>& pool,
                  const std::shared_ptr<chat::Service>& chat);
  std::shared_ptr<contacts::Service> contacts;
  std::shared_ptr<message::Service> messages;
  std::shared_ptr<community::Service> community;
  chat_section::Services services;
};

class QmlRows {
 public:
  explicit QmlRows(QObject* model);
  ~QmlRows();
  // The ids of the rows the section view draws: neither hidden nor hidden by permissions.
  QStringList drawnIds() const;
  // A role of a row, read through the delegate's property of the role's name.
  QVariant value(int row, const char* role) const;
  int count() const;

 private:
  QQmlEngine m_engine;
  std::unique_ptr<QObject> m_root;
};

}  // namespace chat_section_test
