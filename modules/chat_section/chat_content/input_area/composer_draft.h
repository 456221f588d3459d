// What the composer of one chat is about to send besides its text: the message it
// replies to (with the author and text its banner shows), whether it edits one of the
// user's messages, and the images to attach. It lives beside the chat's preserved
// properties and keeps their reply id and attachment list up to date, so the chat's
// kept state stays where the input area reads it.
#pragma once

#include <QString>
#include <QStringList>

#include "qml_bridge/bridge_object.h"

namespace chat_content::input_area {

class PreservedProperties;

class ComposerDraft : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString replyMessageId READ getReplyMessageId NOTIFY replyChanged FINAL)
  Q_PROPERTY(QString replyAuthor READ getReplyAuthor NOTIFY replyChanged FINAL)
  Q_PROPERTY(QString replyText READ getReplyText NOTIFY replyChanged FINAL)
  Q_PROPERTY(bool editing READ getEditing NOTIFY editingChanged FINAL)
  Q_PROPERTY(QStringList attachments READ getAttachments NOTIFY attachmentsChanged FINAL)

 public:
  // Starts empty, as the preserved properties of a new chat view do; from then on only
  // the draft writes their reply id and attachment list.
  explicit ComposerDraft(PreservedProperties& preserved, QObject* parent = nullptr);
  ~ComposerDraft() override;

 signals:
  void replyChanged();
  void editingChanged();
  void attachmentsChanged();

 public slots:
  QString getReplyMessageId() const;
  QString getReplyAuthor() const;
  QString getReplyText() const;
  bool getEditing() const;
  QStringList getAttachments() const;
  // The attachments as the JSON array of texts the image send takes.
  QString attachmentsJson() const;

  // A reply to the message, the banner showing its author and text.
  void replyTo(const QString& messageId, const QString& author, const QString& text);
  void startEdit();
  // Ends the reply and the edit; the attachments stay.
  void cancel();
  // Adds the URLs not attached yet, in order.
  void attach(const QStringList& urls);
  // Outside the list: nothing.
  void removeAttachment(int index);
  // After a send: no reply, no edit, no attachments.
  void clear();

 private:
  void setReply(const QString& messageId, const QString& author, const QString& text);
  void setEditing(bool editing);
  void setAttachments(const QStringList& attachments);

  PreservedProperties& m_preserved;
  QString m_replyAuthor;
  QString m_replyText;
  bool m_editing = false;
  QStringList m_attachments;
};

}  // namespace chat_content::input_area
