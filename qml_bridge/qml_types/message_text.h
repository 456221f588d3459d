// The text work of the chat views, done once in C++ for every view that shows or writes
// a message (QML: import Veltrix.Chat, then MessageText.linkAddresses(html)). Its only
// state is today's date, which the day lines bind to.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "qml_bridge/local_today.h"

namespace qml_types {

class MessageText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Today's local date as a Julian day number; changes at local midnight.
  Q_PROPERTY(int today READ today NOTIFY todayChanged)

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
  // ("Today", "Yesterday", the weekday, the date) as seen on `today` (the property, so
  // that a binding follows midnight), both in local time (message_days.h).
  Q_INVOKABLE bool sameDay(double firstMs, double secondMs) const;
  Q_INVOKABLE QString dayLabel(double timestampMs, int today) const;
  // Typed text as the rich text the composer keeps: &, < and > escaped, line breaks as <br>.
  Q_INVOKABLE QString composerRichText(const QString& plain) const;
  // How many belong to a chat or community, as every view writes it: "1 member",
  // "12 members", "1,200 members".
  Q_INVOKABLE QString memberCount(double count) const;

  int today() const { return m_today.day(); }

 signals:
  void todayChanged();

 private:
  bridge::LocalToday m_today;
};

}  // namespace qml_types
