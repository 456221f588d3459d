// The composer's state that the interface keeps per chat: the text (rich text), the id
// of the message replied to and the attachments as a JSON text. The input area reads
// only the text; the rest is the interface's own.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace chat_content::input_area {

class PreservedProperties : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged FINAL)
  Q_PROPERTY(QString replyMessageId READ getReplyMessageId WRITE setReplyMessageId NOTIFY replyMessageIdChanged FINAL)
  Q_PROPERTY(QString fileUrlsAndSourcesJson READ getFileUrlsAndSourcesJson WRITE setFileUrlsAndSourcesJson NOTIFY
                 fileUrlsAndSourcesJsonChanged FINAL)

 public:
  explicit PreservedProperties(QObject* parent = nullptr);
  ~PreservedProperties() override;

 signals:
  void textChanged();
  void replyMessageIdChanged();
  void fileUrlsAndSourcesJsonChanged();

 public slots:
  // Each setter stores and signals only a value that differs.
  void setText(const QString& value);
  QString getText() const;
  void setReplyMessageId(const QString& value);
  QString getReplyMessageId() const;
  void setFileUrlsAndSourcesJson(const QString& value);
  QString getFileUrlsAndSourcesJson() const;

 private:
  QString m_text;
  QString m_replyMessageId;
  QString m_fileUrlsAndSourcesJson = QStringLiteral("[]");
};

}  // namespace chat_content::input_area
