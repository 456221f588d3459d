/*
 * Presents one message row as a QObject with read-only getters. Every getter runs its body inside
 * BRIDGE_SLOT and reaches the data through row(), which either has the row from the start or
 * builds it on first use. Creating an item from a MakeRow therefore costs little until something
 * is read. The getters keep no copies of their own, so each call reports what the row holds at
 * that moment.
 */
#include "modules/activity_center/message_item.h"

#include <QStringList>

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/message_reaction_model.h"

namespace activity_center {

namespace {

// The album's images as one text, a single space between neighbours.
QString joined(const QStringList& images) { return images.join(QLatin1Char(' ')); }

}  // namespace

// The row is shared with the caller, not copied, so changes made to it elsewhere show in the next
// getter call. A null item is accepted: row() puts an empty row in its place.
MessageItem::MessageItem(std::shared_ptr<bridge::MessageListItem> item, QObject* parent)
    : QObject(parent), m_item(std::move(item)) {}

// Only stores the function; it runs at the first call of row().
MessageItem::MessageItem(MakeRow make, QObject* parent) : QObject(parent), m_make(std::move(make)) {}

MessageItem::~MessageItem() = default;

// Const for the getters' sake, although the first call may fill m_item and clear m_make. A row
// that is set is never replaced here, so later calls return the same object. Nothing locks this
// step, so first calls must not run on two threads at once.
bridge::MessageListItem& MessageItem::row() const {
  if (!m_item) {
    m_item = m_make ? m_make() : nullptr;
    // Dropping the function frees whatever it captured and limits it to one completed run, even
    // when it returned null. If it throws, this line is not reached and the next call tries again.
    m_make = nullptr;
    // Guarantees a row to dereference: with no function, or one that gave null, the getters report
    // the fields of a default-made row.
    if (!m_item) m_item = std::make_shared<bridge::MessageListItem>();
  }
  return *m_item;
}

QVariant MessageItem::reactionsVariant() const {
  // The cast makes the variant hold a QObject*, which QML can use without knowing the model's own
  // pointer type. The variant does not own the model, so the pointer must not be used after the
  // model is gone.
  return QVariant::fromValue(static_cast<QObject*>(&row().reactionModel()));
}

// Whichever getter is called first on a lazily made item pays for building the row. Text is
// returned by value, so a caller's copy stays unchanged when the row changes later.
QString MessageItem::id() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->id;
  };
}

QString MessageItem::responseToMessageWithId() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->responseToMessageWithId;
  };
}

QString MessageItem::quotedMessageFrom() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->quotedMessageFrom;
  };
}

QString MessageItem::quotedMessageText() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->quotedMessageText;
  };
}

QString MessageItem::quotedMessageParsedText() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->quotedMessageParsedText;
  };
}

// The content type leaves as its plain number, so code that compares it depends on the numeric
// values staying as they are.
qint64 MessageItem::quotedMessageContentType() const {
  BRIDGE_SLOT -> qint64 {
    const auto* m = &row();
    (void)m;
    return static_cast<qint64>(m->quotedMessageContentType);
  };
}

bool MessageItem::quotedMessageDeleted() const {
  BRIDGE_SLOT -> bool {
    const auto* m = &row();
    (void)m;
    return m->quotedMessageDeleted;
  };
}

QString MessageItem::quotedMessageAuthorDisplayName() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->quotedMessageAuthorDisplayName;
  };
}

QString MessageItem::quotedMessageAuthorAvatar() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->quotedMessageAuthorAvatar;
  };
}

// Gives one text instead of a list: images "a" and "b" become "a b", and an empty list becomes an
// empty text. Splitting it again at the spaces works only when no entry contains a space itself.
QString MessageItem::quotedMessageAlbumMessageImages() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return joined(m->quotedMessageAlbumMessageImages);
  };
}

// This is the row's own count field, not the length of the list joined above, so whoever fills the
// row has to set both.
qint64 MessageItem::quotedMessageAlbumImagesCount() const {
  BRIDGE_SLOT -> qint64 {
    const auto* m = &row();
    (void)m;
    return m->quotedMessageAlbumImagesCount;
  };
}

QString MessageItem::senderId() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->senderId;
  };
}

QString MessageItem::pinnedBy() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->pinnedBy;
  };
}

// Converted to a plain number like the content types.
qint64 MessageItem::senderTrustStatus() const {
  BRIDGE_SLOT -> qint64 {
    const auto* m = &row();
    (void)m;
    return static_cast<qint64>(m->senderTrustStatus);
  };
}

QString MessageItem::senderDisplayName() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->senderDisplayName;
  };
}

QString MessageItem::senderOptionalName() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->senderOptionalName;
  };
}

bool MessageItem::senderEnsVerified() const {
  BRIDGE_SLOT -> bool {
    const auto* m = &row();
    (void)m;
    return m->senderEnsVerified;
  };
}

bool MessageItem::amISender() const {
  BRIDGE_SLOT -> bool {
    const auto* m = &row();
    (void)m;
    return m->amISender;
  };
}

bool MessageItem::mentioned() const {
  BRIDGE_SLOT -> bool {
    const auto* m = &row();
    (void)m;
    return m->mentioned;
  };
}

QString MessageItem::senderIcon() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->senderIcon;
  };
}

bool MessageItem::seen() const {
  BRIDGE_SLOT -> bool {
    const auto* m = &row();
    (void)m;
    return m->seen;
  };
}

QString MessageItem::outgoingStatus() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->outgoingStatus;
  };
}

QString MessageItem::messageText() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->messageText;
  };
}

QString MessageItem::unparsedText() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->unparsedText;
  };
}

QString MessageItem::messageImage() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->messageImage;
  };
}

QString MessageItem::sticker() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->sticker;
  };
}

qint64 MessageItem::stickerPack() const {
  BRIDGE_SLOT -> qint64 {
    const auto* m = &row();
    (void)m;
    return m->stickerPack;
  };
}

qint64 MessageItem::contentType() const {
  BRIDGE_SLOT -> qint64 {
    const auto* m = &row();
    (void)m;
    return static_cast<qint64>(m->contentType);
  };
}

qint64 MessageItem::messageType() const {
  BRIDGE_SLOT -> qint64 {
    const auto* m = &row();
    (void)m;
    return m->messageType;
  };
}

qint64 MessageItem::contactRequestState() const {
  BRIDGE_SLOT -> qint64 {
    const auto* m = &row();
    (void)m;
    return m->contactRequestState;
  };
}

bool MessageItem::pinned() const {
  BRIDGE_SLOT -> bool {
    const auto* m = &row();
    (void)m;
    return m->pinned;
  };
}

bool MessageItem::editMode() const {
  BRIDGE_SLOT -> bool {
    const auto* m = &row();
    (void)m;
    return m->editMode;
  };
}

bool MessageItem::isEdited() const {
  BRIDGE_SLOT -> bool {
    const auto* m = &row();
    (void)m;
    return m->isEdited;
  };
}

QString MessageItem::communityId() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->communityId;
  };
}

// Calls row() a second time through reactionsVariant, which is harmless because the row exists by
// then and stays the same object. The result is a live model and not a snapshot, unlike the text
// getters.
QVariant MessageItem::reactionsModel() const {
  BRIDGE_SLOT -> QVariant {
    const auto* m = &row();
    (void)m;
    return reactionsVariant();
  };
}

QString MessageItem::albumId() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return m->albumId;
  };
}

// Joined with single spaces in the same way as the quoted message's images, with the same limit on
// splitting.
QString MessageItem::albumMessageImages() const {
  BRIDGE_SLOT -> QString {
    const auto* m = &row();
    (void)m;
    return joined(m->albumMessageImages);
  };
}

// Read from its own field as well, independently of how many images the list holds.
qint64 MessageItem::albumImagesCount() const {
  BRIDGE_SLOT -> qint64 {
    const auto* m = &row();
    (void)m;
    return m->albumImagesCount;
  };
}

// The item is made without a QObject parent because the shared_ptr owns it; a parent would be a
// second owner that deletes it too. This path always takes a ready row, so nothing is built later
// unless the pointer is null.
std::shared_ptr<MessageItem> newMessageItem(std::shared_ptr<bridge::MessageListItem> item) {
  return std::make_shared<MessageItem>(std::move(item));
}

}  // namespace activity_center
