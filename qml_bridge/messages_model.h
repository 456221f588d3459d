// The list model of a chat's messages, one row per MessageListItem, newest first: row 0
// holds the newest message. A row comes before another when its clock is greater, or on
// equal clocks when its id is greater (UTF-8 bytes). The new-messages marker is the one row
// placed by position instead: directly below (on the older side of) the first unseen
// message. Delivery states that arrive before their message wait for its row.
//
// Some roles are read from the neighbouring rows (prevMsg* from the row below, nextMsg*
// from the row above, and the indexes themselves). Every change is announced with the
// narrowest notification that covers it, within the call that makes it: when rows go in or
// out, the rows on each side get the neighbour roles 258 to 264 and every row whose index
// moved gets prevMsgIndex and nextMsgIndex, in one change per run of moved rows. The
// marker counts as a row for this like any other.
//
// A new model is empty: no rows, no first unseen message, no waiting delivery states.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/utils/content_type.h"
#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/read_only_rows.h"

namespace records::contacts {
struct ContactDetails;
}
namespace records::messages {
struct ParsedText;
}

namespace bridge {

class MessageListItem;

class MessagesModel : public BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
  Q_PROPERTY(qlonglong newMessagesCount READ getNewMessagesCount NOTIFY countChanged)
 public:
  using Item = std::shared_ptr<MessageListItem>;
  using ReadOnlyItem = std::shared_ptr<const MessageListItem>;

  enum Role {
    Id = kFirstRole,
    PrevMsgTimestamp,
    PrevMsgIndex,
    PrevMsgSenderId,
    PrevMsgContentType,
    PrevMsgDeleted,
    NextMsgIndex,
    NextMsgTimestamp,
    CommunityId,
    ChatId,
    ResponseToMessageWithId,
    SenderId,
    SenderDisplayName,
    UsesDefaultName,
    SenderOptionalName,
    SenderIcon,
    AmISender,
    SenderIsAdded,
    Seen,
    OutgoingStatus,
    MessageText,
    UnparsedText,
    MessageImage,
    MessageContainsMentions,
    Timestamp,
    ContentTypeRole,
    MessageType,
    Sticker,
    StickerPack,
    GapFrom,
    GapTo,
    Pinned,
    PinnedBy,
    Reactions,
    EditMode,
    IsEdited,
    Deleted,
    DeletedBy,
    DeletedByContactDisplayName,
    DeletedByContactIcon,
    Links,
    LinkPreviewModelRole,
    TransactionParameters,
    MentionedUsersPks,
    SenderTrustStatus,
    SenderEnsVerified,
    MessageAttachments,
    ResendError,
    Mentioned,
    QuotedMessageFrom,
    QuotedMessageText,
    QuotedMessageParsedText,
    QuotedMessageContentType,
    QuotedMessageDeleted,
    QuotedMessageAuthorName,
    QuotedMessageAuthorDisplayName,
    QuotedMessageAuthorThumbnailImage,
    QuotedMessageAuthorEnsVerified,
    QuotedMessageAuthorIsContact,
    QuotedMessageAlbumMessageImages,
    QuotedMessageAlbumImagesCount,
    AlbumMessageImages,
    AlbumImagesCount,
    BridgeName,
    PaymentRequestModelRole,
    CompressedKey,  // 322
  };
  static_assert(CompressedKey == 322, "66 roles from 257");

  explicit MessagesModel(QObject* parent = nullptr);
  ~MessagesModel() override;

  // The rows, read only: a row changes only through the operations below, which announce
  // what they change; its id stays as it was inserted.
  ReadOnlyRows<MessageListItem> items() const { return ReadOnlyRows<MessageListItem>(m_items); }
  const QString& firstUnseenMessageId() const { return m_firstUnseenMessageId; }
  // The messages module sets it; resetNewMessagesMarker places the marker by it.
  void setFirstUnseenMessageId(const QString& messageId) { m_firstUnseenMessageId = messageId; }
  // Delivery states of messages that have no row yet, by message id.
  const QHash<QString, QString>& pendingDeliveryStates() const { return m_pendingDeliveryStates; }

  // The first row whose id is the id, or whose album lists it; -1 for none or an empty id.
  int findIndexForMessageId(const QString& messageId) const;
  // Adds the items whose ids are not rows yet, each in its place, one insertion per run of
  // adjacent new rows.
  void insertItems(const std::vector<Item>& items);
  void insertItem(const Item& item);
  void removeItem(const QString& messageId);
  // Empties the list with one reset; the first unseen message and waiting states stay.
  void clear();
  // Keeps the newest `keep` messages: the older message rows (and the marker, when its
  // message went) go in one removal, the chat's header and "Load more" stay. Gives the
  // oldest message row kept when rows went, else null (also for `keep` 0).
  ReadOnlyItem dropOldestMessages(std::size_t keep);

  void setOutgoingStatus(const QString& messageId, const QString& status);
  // A resend starts the delivery anew: the row takes the state whatever it had.
  void restartOutgoingStatus(const QString& messageId, const QString& status);
  void enableEditMode(const QString& messageId);
  void updatePinnedState(const QString& messageId, bool pinned, const QString& pinnedBy);
  // The row's reactions model announces its own rows; the row's roles stay as they were.
  // No duplicate check: callers ask the row's shouldAddReaction first.
  void addReaction(const QString& messageId, const QString& emoji, bool didIReactWithThisEmoji,
                   const QString& userPublicKey, const QString& userDisplayName, const QString& reactionId);
  void removeReaction(const QString& messageId, const QString& emoji, const QString& reactionId,
                      bool didIRemoveThisReaction);
  // Gives the user's reaction with the emoji in the message's row another id (the
  // backend's for a stand-in); nothing shown changes, so nothing is announced. False when
  // no row has the id or the user has no such reaction there.
  bool setReactionId(const QString& messageId, const QString& emoji, const QString& userPublicKey,
                     const QString& reactionId);
  void updateEditedMessage(const QString& messageId, const QString& messageText, const QString& unparsedText,
                           const std::vector<records::messages::ParsedText>& parsedText, ContentType contentType,
                           bool mentioned, bool messageContainsMentions, const QStringList& links,
                           const QStringList& mentionedUsersPks);
  // Every reply to the message loses its quoted text and shows the quote as deleted.
  void markQuotedMessageDeleted(const QString& messageId);
  // Removes the marker and puts a new one below the first unseen message, if that is a row.
  void resetNewMessagesMarker();
  // The marker's row, or -1.
  int newMessagesMarkerIndex() const;
  void refreshMediaServerUrls(std::int64_t port);
  // The row of the item's id takes over its sender's name, picture, contact flag and default
  // name flag; false when no row has the id.
  bool updateItemSenderFields(const MessageListItem& item);

  // The chat's changes of single rows (messages_model_rows.cpp). Each stores the new
  // values and announces exactly the roles whose value changed; no change, no
  // notification.

  // The album's row takes the message's image, once; false when no row holds the album.
  bool joinAlbum(const QString& albumId, const QString& messageId, const QString& image);
  // The message's row shows it deleted by the person with these details.
  void markDeleted(const QString& messageId, const QString& deletedBy,
                   const records::contacts::ContactDetails& deletedByDetails);
  void setResendError(const QString& messageId, const QString& error);
  void disableEditMode(const QString& messageId);
  // Every row, or the rows of these ids, seen; one notification per run of rows that
  // changed.
  void markAllSeen();
  void markSeen(const QStringList& messageIds);
  // The message's row unseen again; false when no row of the id was seen.
  bool markUnseen(const QString& messageId);
  // The contact's new details in each row it sent or is quoted in; the rows that mention
  // it take their text anew from renderText.
  void refreshContact(const QString& contactId, const records::contacts::ContactDetails& details,
                      const std::function<QString(const std::vector<records::messages::ParsedText>&)>& renderText);

  // Whether a delivery state may replace the current one: "sent" only by "expired" or
  // "delivered", "expired" and "delivered" by nothing, any other by a different state.
  static bool shouldUpdateOutgoingStatus(const QString& current, const QString& next);
  // Row order: whether a comes before (is newer than) b.
  static bool comesBefore(const MessageListItem& a, const MessageListItem& b);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
  // The row of the new-messages marker, which is the number of new messages above it; 0
  // without a marker.
  qlonglong getNewMessagesCount() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  void insertItemsAt(int position, std::vector<Item>::const_iterator first, std::vector<Item>::const_iterator last);
  void updateNeighbourRoles(int row);
  // The neighbour notifications after rows first..last went in.
  void announceInserted(int first, int last);
  // The neighbour notifications after the row at `row` went out.
  void announceRemoved(int row);
  // prevMsgIndex and nextMsgIndex of rows `from` to the last, in one change.
  void announceShifted(int from);
  void notifyRow(int row, const QList<int>& roles);
  // Announces `seen` of rows first to last, whose items have already changed.
  void notifySeenChanged(int first, int last);
  void removeRowAt(int row);
  void forgetRowId(const QString& id);

  std::vector<Item> m_items;
  QString m_firstUnseenMessageId;
  QHash<QString, QString> m_pendingDeliveryStates;  // message id -> delivery state
  QHash<QString, int> m_rowIds;                     // row id -> rows holding it
};

// A new, empty messages model; the caller holds the only reference.
std::unique_ptr<MessagesModel> newMessagesModel();

}  // namespace bridge
