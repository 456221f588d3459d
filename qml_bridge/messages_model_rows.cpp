// The changes the chat makes to single rows after a message's or contact's event: each
// stores what differs and announces the roles of exactly those fields, so that the
// model alone decides what a change notifies.
#include "qml_bridge/messages_model.h"

#include <set>
#include <tuple>

#include "qml_bridge/message_list_item.h"
#include "qml_bridge/set_if_changed.h"
#include "records/contacts/contact_details.h"
#include "records/contacts/contacts_dto.h"

namespace bridge {

// Finds the first row of the album and adds the message to it, unless its id is there already. The
// id and the image are appended together, so equal positions in the two lists belong to the same
// message. The result says whether the album has a row at all: true also for a repeated message,
// false when no row carries albumId and nothing was changed.
bool MessagesModel::joinAlbum(const QString& albumId, const QString& messageId, const QString& image) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    MessageListItem& item = *m_items[row];
    if (item.albumId != albumId) continue;
    if (!item.albumMessageIds.contains(messageId)) {
      item.albumMessageIds.append(messageId);
      item.albumMessageImages.append(image);
      notifyRow(int(row), {AlbumMessageImages});
    }
    return true;
  }
  return false;
}

// Empties both texts and records who deleted the message. An id without a row does nothing. Roles
// gather only for fields that really differ, so a second call with the same arguments adds none.
void MessagesModel::markDeleted(const QString& messageId, const QString& deletedBy,
                                const records::contacts::ContactDetails& deletedByDetails) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  MessageListItem& item = *m_items[std::size_t(row)];
  QList<int> roles;
  setIfChanged(item.messageText, QString(), MessageText, roles);
  setIfChanged(item.unparsedText, QString(), UnparsedText, roles);
  setIfChanged(item.deleted, true, Deleted, roles);
  setIfChanged(item.deletedBy, deletedBy, DeletedBy, roles);
  // The name and picture shown for the deleter change together.
  const records::contacts::ContactsDto& before = item.deletedByContactDetails.dto;
  // `before` refers into the item itself, so both comparisons must be done before the assignment
  // below overwrites it. Details that differ in neither the preferred name nor the thumbnail are
  // not stored.
  if (records::contacts::preferredDisplayName(before) != records::contacts::preferredDisplayName(deletedByDetails.dto) ||
      before.image.thumbnail != deletedByDetails.dto.image.thumbnail) {
    item.deletedByContactDetails = deletedByDetails;
    roles.append(DeletedByContactDisplayName);
    roles.append(DeletedByContactIcon);
  }
  notifyRow(row, roles);
}

void MessagesModel::setResendError(const QString& messageId, const QString& error) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  QList<int> roles;
  setIfChanged(m_items[std::size_t(row)]->resendError, error, ResendError, roles);
  notifyRow(row, roles);
}

void MessagesModel::disableEditMode(const QString& messageId) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  QList<int> roles;
  setIfChanged(m_items[std::size_t(row)]->editMode, false, EditMode, roles);
  notifyRow(row, roles);
}

// Announces neighbouring changed rows as one range rather than one by one. With seen values false,
// false, true, false, row 2 closes the run 0 to 1, and row 3 opens a run that is announced after
// the loop.
void MessagesModel::markAllSeen() {
  int runStart = -1;
  for (int row = 0; row < int(m_items.size()); ++row) {
    if (setIfChanged(m_items[std::size_t(row)]->seen, true)) {
      if (runStart < 0) runStart = row;
      continue;
    }
    if (runStart >= 0) notifySeenChanged(runStart, row - 1);
    runStart = -1;
  }
  // A run that reaches the last row meets no unchanged row to close it, so it is closed here.
  if (runStart >= 0) notifySeenChanged(runStart, int(m_items.size()) - 1);
}

void MessagesModel::markSeen(const QStringList& messageIds) {
  // The set drops repeated ids and shrinks as rows are found, which lets the loop stop before the
  // end of the list.
  std::set<QString> pending(messageIds.begin(), messageIds.end());
  int runStart = -1;
  // Does nothing while no run is open, so it can be called on every row that breaks a run.
  auto closeRun = [&](int lastRow) {
    if (runStart >= 0) notifySeenChanged(runStart, lastRow);
    runStart = -1;
  };
  for (int row = 0; row < int(m_items.size()) && !pending.empty(); ++row) {
    MessageListItem& item = *m_items[std::size_t(row)];
    // The erase must come first: a message that is already seen still leaves `pending`, though its
    // row breaks the run.
    if (pending.erase(item.id) == 0 || !setIfChanged(item.seen, true)) {
      closeRun(row - 1);
      continue;
    }
    if (runStart < 0) runStart = row;
    // The loop ends once nothing is pending, so the run has to close at this row. For unseen rows
    // 1 and 2 out of five this announces 1 to 2; left to the call after the loop it would be 1 to
    // 4.
    if (pending.empty()) closeRun(row);
  }
  // Finds an open run only when the loop went through all rows with some ids still unmatched.
  closeRun(int(m_items.size()) - 1);
}

// True only when a row went from seen to unseen; an unknown id and a message that is already
// unseen both give false.
bool MessagesModel::markUnseen(const QString& messageId) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    MessageListItem& item = *m_items[row];
    if (item.id != messageId || !item.seen) continue;
    item.seen = false;
    notifySeenChanged(int(row), int(row));
    return true;
  }
  return false;
}

// A contact can touch a row as sender, as quoted author and by mention, even all at once. The
// roles of all three cases collect in one list, so the row is announced once.
void MessagesModel::refreshContact(
    const QString& contactId, const records::contacts::ContactDetails& details,
    const std::function<QString(const std::vector<records::messages::ParsedText>&)>& renderText) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    MessageListItem& item = *m_items[row];
    const bool isSender = item.senderId == contactId;
    const bool isQuotedAuthor = QString::fromStdString(item.quotedMessageAuthorDetails.dto.id) == contactId;
    const bool isMentioned = item.messageContainsMentions && item.mentionedUsersPks.contains(contactId);
    if (!isSender && !isQuotedAuthor && !isMentioned) continue;

    QList<int> roles;
    if (isSender) {
      // The tuple holds copies, since updateSenderDetails overwrites these fields in place. The
      // std::get indexes below follow this order, so a new field must be added in both places.
      const auto before = std::make_tuple(item.senderDisplayName, item.senderOptionalName, item.senderUsesDefaultName,
                                          item.senderIcon, item.senderIsAdded, item.senderTrustStatus,
                                          item.senderEnsVerified);
      item.updateSenderDetails(details);
      auto add = [&roles](bool changed, int role) {
        if (changed) roles.append(role);
      };
      add(std::get<0>(before) != item.senderDisplayName, SenderDisplayName);
      add(std::get<1>(before) != item.senderOptionalName, SenderOptionalName);
      add(std::get<2>(before) != item.senderUsesDefaultName, UsesDefaultName);
      add(std::get<3>(before) != item.senderIcon, SenderIcon);
      add(std::get<4>(before) != item.senderIsAdded, SenderIsAdded);
      add(std::get<5>(before) != item.senderTrustStatus, SenderTrustStatus);
      add(std::get<6>(before) != item.senderEnsVerified, SenderEnsVerified);
    }
    // The message text contains the mentioned contact's name, so it is rendered again from the
    // parsed form.
    if (isMentioned) setIfChanged(item.messageText, renderText(item.parsedText), MessageText, roles);
    if (isQuotedAuthor) {
      // Copied, not referenced, because the update below replaces the details; `quoted` is read
      // after it.
      const records::contacts::ContactsDto quotedBefore = item.quotedMessageAuthorDetails.dto;
      const QString quotedNameBefore = item.quotedMessageAuthorDisplayName;
      const QString quotedAvatarBefore = item.quotedMessageAuthorAvatar;
      item.updateQuotedMessageAuthorDetails(details);
      const records::contacts::ContactsDto& quoted = item.quotedMessageAuthorDetails.dto;
      if (quotedBefore.name != quoted.name) roles.append(QuotedMessageAuthorName);
      if (quotedNameBefore != item.quotedMessageAuthorDisplayName) roles.append(QuotedMessageAuthorDisplayName);
      if (quotedAvatarBefore != item.quotedMessageAuthorAvatar) roles.append(QuotedMessageAuthorThumbnailImage);
      if (quotedBefore.ensVerified != quoted.ensVerified) roles.append(QuotedMessageAuthorEnsVerified);
      // Compares the derived answer, so changes to the contact that leave it the same announce
      // nothing here.
      if (isMutualContact(quotedBefore) != isMutualContact(quoted)) roles.append(QuotedMessageAuthorIsContact);
    }
    notifyRow(int(row), roles);
  }
}

}  // namespace bridge
