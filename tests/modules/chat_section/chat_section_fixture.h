// Builders of chat rows and chat records for the chat section's tests, and a QML reader
// of a chats model: an Instantiator whose delegates take the rows' roles by name, the
// way the section's QML view does.
#pragma once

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

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{' << list.join(" | ").toStdString() << '}';
}

namespace chat_section_test {

using chat_section::ChatItem;
using chat_section::ChatItemPtr;

// A chat row: visible (an opened category), active false, no unread, no notifications.
ChatItem::Fields chat(const QString& id, std::int64_t position = 0, const QString& categoryId = {});
// A category row as the section module builds it.
ChatItem::Fields category(const QString& id, std::int64_t categoryPosition, bool opened = true);
records::messages::ChatDto chatDto(const std::string& id, std::int64_t position, const std::string& categoryId);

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
