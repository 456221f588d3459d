// A notification's message as QML reads it: a read-only view of a message row of the
// chat content (its sender, quote, album and reactions). It refers to the row, so a
// later change of the row shows on the next read. Every property is constant and read
// through a slot of its own name. The row may be made on the first read: a list of
// notifications then pays for the rows the window shows.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace bridge {
class MessageListItem;
}

namespace activity_center {

class MessageItem : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString id READ id CONSTANT FINAL)
  Q_PROPERTY(QString responseToMessageWithId READ responseToMessageWithId CONSTANT FINAL)
  Q_PROPERTY(QString quotedMessageFrom READ quotedMessageFrom CONSTANT FINAL)
  Q_PROPERTY(QString quotedMessageText READ quotedMessageText CONSTANT FINAL)
  Q_PROPERTY(QString quotedMessageParsedText READ quotedMessageParsedText CONSTANT FINAL)
  Q_PROPERTY(qint64 quotedMessageContentType READ quotedMessageContentType CONSTANT FINAL)
  Q_PROPERTY(bool quotedMessageDeleted READ quotedMessageDeleted CONSTANT FINAL)
  Q_PROPERTY(QString quotedMessageAuthorDisplayName READ quotedMessageAuthorDisplayName CONSTANT FINAL)
  Q_PROPERTY(QString quotedMessageAuthorAvatar READ quotedMessageAuthorAvatar CONSTANT FINAL)
  Q_PROPERTY(QString quotedMessageAlbumMessageImages READ quotedMessageAlbumMessageImages CONSTANT FINAL)
  Q_PROPERTY(qint64 quotedMessageAlbumImagesCount READ quotedMessageAlbumImagesCount CONSTANT FINAL)
  Q_PROPERTY(QString senderId READ senderId CONSTANT FINAL)
  Q_PROPERTY(QString pinnedBy READ pinnedBy CONSTANT FINAL)
  Q_PROPERTY(qint64 senderTrustStatus READ senderTrustStatus CONSTANT FINAL)
  Q_PROPERTY(QString senderDisplayName READ senderDisplayName CONSTANT FINAL)
  Q_PROPERTY(QString senderOptionalName READ senderOptionalName CONSTANT FINAL)
  Q_PROPERTY(bool senderEnsVerified READ senderEnsVerified CONSTANT FINAL)
  Q_PROPERTY(bool amISender READ amISender CONSTANT FINAL)
  Q_PROPERTY(bool mentioned READ mentioned CONSTANT FINAL)
  Q_PROPERTY(QString senderIcon READ senderIcon CONSTANT FINAL)
  Q_PROPERTY(bool seen READ seen CONSTANT FINAL)
  Q_PROPERTY(QString outgoingStatus READ outgoingStatus CONSTANT FINAL)
  Q_PROPERTY(QString messageText READ messageText CONSTANT FINAL)
  Q_PROPERTY(QString unparsedText READ unparsedText CONSTANT FINAL)
  Q_PROPERTY(QString messageImage READ messageImage CONSTANT FINAL)
  Q_PROPERTY(QString sticker READ sticker CONSTANT FINAL)
  Q_PROPERTY(qint64 stickerPack READ stickerPack CONSTANT FINAL)
  Q_PROPERTY(qint64 contentType READ contentType CONSTANT FINAL)
  Q_PROPERTY(qint64 messageType READ messageType CONSTANT FINAL)
  Q_PROPERTY(qint64 contactRequestState READ contactRequestState CONSTANT FINAL)
  Q_PROPERTY(bool pinned READ pinned CONSTANT FINAL)
  Q_PROPERTY(bool editMode READ editMode CONSTANT FINAL)
  Q_PROPERTY(bool isEdited READ isEdited CONSTANT FINAL)
  Q_PROPERTY(QString communityId READ communityId CONSTANT FINAL)
  Q_PROPERTY(QVariant reactionsModel READ reactionsModel CONSTANT FINAL)
  Q_PROPERTY(QString albumId READ albumId CONSTANT FINAL)
  Q_PROPERTY(QString albumMessageImages READ albumMessageImages CONSTANT FINAL)
  Q_PROPERTY(qint64 albumImagesCount READ albumImagesCount CONSTANT FINAL)

 public:
  using MakeRow = std::function<std::shared_ptr<bridge::MessageListItem>()>;

  explicit MessageItem(std::shared_ptr<bridge::MessageListItem> item, QObject* parent = nullptr);
  // The row is made by `make` when it is first needed.
  explicit MessageItem(MakeRow make, QObject* parent = nullptr);
  ~MessageItem() override;

  const bridge::MessageListItem& item() const { return row(); }

 public slots:
  QString id() const;
  QString responseToMessageWithId() const;
  QString quotedMessageFrom() const;
  QString quotedMessageText() const;
  QString quotedMessageParsedText() const;
  qint64 quotedMessageContentType() const;
  bool quotedMessageDeleted() const;
  QString quotedMessageAuthorDisplayName() const;
  QString quotedMessageAuthorAvatar() const;
  QString quotedMessageAlbumMessageImages() const;
  qint64 quotedMessageAlbumImagesCount() const;
  QString senderId() const;
  QString pinnedBy() const;
  qint64 senderTrustStatus() const;
  QString senderDisplayName() const;
  QString senderOptionalName() const;
  bool senderEnsVerified() const;
  bool amISender() const;
  bool mentioned() const;
  QString senderIcon() const;
  bool seen() const;
  QString outgoingStatus() const;
  QString messageText() const;
  QString unparsedText() const;
  QString messageImage() const;
  QString sticker() const;
  qint64 stickerPack() const;
  qint64 contentType() const;
  qint64 messageType() const;
  qint64 contactRequestState() const;
  bool pinned() const;
  bool editMode() const;
  bool isEdited() const;
  QString communityId() const;
  QVariant reactionsModel() const;
  QString albumId() const;
  QString albumMessageImages() const;
  qint64 albumImagesCount() const;

 private:
  QVariant reactionsVariant() const;
  bridge::MessageListItem& row() const;

  mutable MakeRow m_make;
  mutable std::shared_ptr<bridge::MessageListItem> m_item;
};

// The wrapper of a message row, owned by the caller.
std::shared_ptr<MessageItem> newMessageItem(std::shared_ptr<bridge::MessageListItem> item);

}  // namespace activity_center
