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
  // A sender's picture URL the row may load (https, file:///, image data), else "".
  Q_INVOKABLE QString imageSource(const QString& url) const;
  // Whether two message times fall on one local day, and the line that opens a day
  // ("Today", "Yesterday", the weekday, the date), both in local time (message_days.h).
  Q_INVOKABLE bool sameDay(double firstMs, double secondMs) const;
  Q_INVOKABLE QString dayLabel(double timestampMs) const;
  // Typed text as the rich text the composer keeps: &, < and > escaped, line breaks as <br>.
  Q_INVOKABLE QString composerRichText(const QString& plain) const;
};

}  // namespace qml_types
