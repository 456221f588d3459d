// The text work of the chat views, done once in C++ for every view that shows or writes
// a message (QML: import Veltrix.Chat, then MessageText.linkAddresses(html)). No state.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

class MessageText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit MessageText(QObject* parent = nullptr);
  ~MessageText() override;

  // A rendered message text with each web address a link to itself (message_links.h).
  Q_INVOKABLE QString linkAddresses(const QString& html) const;
  // The rendered text without the closing paragraph tag at its end.
  Q_INVOKABLE QString withoutClosingParagraph(const QString& html) const;
  // The address a link of that text opens, its escapes undone.
  Q_INVOKABLE QString linkAddress(const QString& link) const;
  // Typed text as the rich text the composer keeps: &, < and > escaped, line breaks as <br>.
  Q_INVOKABLE QString composerRichText(const QString& plain) const;
};

}  // namespace qml_types
