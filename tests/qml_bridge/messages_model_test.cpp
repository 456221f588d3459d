/*
 * Checks the message list model from a view's side: the order of rows, the value behind each role,
 * and the exact sequence of notifications a change sends. The notification tests share a pattern:
 * build rows in a Fixture, empty its log with take(), change the model, and compare the next
 * take() with lines such as "insert 3-3" or "data 2-2 291". Row 0 is the newest message, so the
 * prevMsg roles describe the row below and the nextMsg roles the row above. Rows are shared
 * pointers, which lets a test keep an item it inserted and read from it what the model wrote. Many
 * expected lines spell out role numbers, so they depend on the role table staying in its order.
 */
#include "qml_bridge/messages_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <vector>

#include "bridge_fixture.h"
#include "notification_log_fixture.h"
#include "qml_bridge/guard_check.h"
#include "qml_bridge/link_preview_model.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/message_reaction_model.h"
#include "qml_bridge/payment_request_model.h"
#include "qml_bridge/transaction_parameters_item.h"
#include "records/messages/link_preview.h"

using bridge::MessageListItem;
using bridge::MessagesModel;
using Item = std::shared_ptr<MessageListItem>;

namespace {

// The roles from prevMsgTimestamp (258) to nextMsgTimestamp (264): what a row shows of the rows
// around it. A row that gets a different row directly above or below announces all seven.
const QString kNeighbours = "258,259,260,261,262,263,264";
// prevMsgIndex and nextMsgIndex, which follow from the row number alone. A row that moved together
// with both its neighbours needs only these two.
const QString kIndexes = "259,263";

// The timestamp is a thousand times the clock, so a mix-up of the two shows in a value: clock 1
// must appear as prevMsgTimestamp 1000. The two texts differ by their tags for the same reason.
Item message(const QString& id, std::int64_t clock, const QString& sender = "0xsender") {
  MessageListItem::Fields f;
  f.id = id;
  f.chatId = "chat";
  f.senderId = sender;
  f.clock = clock;
  f.timestamp = clock * 1000;
  f.contentType = ContentType::Message;
  f.messageText = "<p>" + id + "</p>";
  f.unparsedText = id;
  return bridge::newMessageListItem(std::move(f));
}

// One row that stands for several messages: the row's id is its own, and `ids` lists the messages
// it covers. The album fields are written through the shared pointer before the row reaches a
// model.
Item albumRow(const QString& id, std::int64_t clock, const QStringList& ids) {
  Item item = message(id, clock);
  item->albumId = "album";
  item->albumMessageIds = ids;
  return item;
}

QStringList ids(const MessagesModel& model) {
  QStringList list;
  // The new-messages marker has an empty id, so it would appear here as an empty string.
  for (const auto& item : model.items()) list << item->id;
  return list;
}

QVariant roleOf(const MessagesModel& model, int row, const char* name) {
  // Looks the role up backwards, from name to number. A name missing from the table gives -1, so a
  // misspelt role is not mistaken for another one.
  return model.data(model.index(row), model.roleNames().key(name, -1));
}

// "data <first>-<last> <role numbers>" as the notification log writes a change of rows.
QString change(const MessagesModel& model, int first, int last, const QList<QByteArray>& roleNames) {
  // The numbers come from the model's own table, so this helper does not notice a renumbered role;
  // the order of the names does matter, as the lines are compared as text.
  QStringList numbers;
  for (const QByteArray& name : roleNames) numbers << QString::number(model.roleNames().key(name, -1));
  return QString("data %1-%2 %3").arg(first).arg(last).arg(numbers.join(','));
}

// A model under Qt's model tester from its empty state on, and the log of what it sent.
struct Fixture {
  // The tester and the log both refer to the model, so it is declared first: built before them and
  // destroyed after them. The Fatal mode stops the run as soon as the model breaks a rule of
  // QAbstractItemModel, even in a test that is about something else.
  MessagesModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  bridge_test::NotificationLog log{model, &MessagesModel::countChanged};

  // Rows "m<clock>" for the given clocks, newest first; the log starts empty.
  void fill(const std::vector<std::int64_t>& clocks) {
    std::vector<Item> items;
    for (std::int64_t clock : clocks) items.push_back(message("m" + QString::number(clock), clock));
    model.insertItems(items);
    log.take();
  }
};

}  // namespace

// Numbers start one above Qt::UserRole (256): "id" is 257 and "compressedKey", the last of the 66,
// is 257 + 65 = 322. A role put in the middle would shift the ones after it and with them the
// literal numbers in the tests below.
TEST(MessagesModelTest, SixtySixRolesFrom257InTheirOrder) {
  Fixture f;
  const QList<QByteArray> expected{
      "id", "prevMsgTimestamp", "prevMsgIndex", "prevMsgSenderId", "prevMsgContentType", "prevMsgDeleted",
      "nextMsgIndex", "nextMsgTimestamp", "communityId", "chatId", "responseToMessageWithId", "senderId",
      "senderDisplayName", "usesDefaultName", "senderOptionalName", "senderIcon", "amISender", "senderIsAdded",
      "seen", "outgoingStatus", "messageText", "unparsedText", "messageImage", "messageContainsMentions",
      "timestamp", "contentType", "messageType", "sticker", "stickerPack", "gapFrom", "gapTo", "pinned",
      "pinnedBy", "reactions", "editMode", "isEdited", "deleted", "deletedBy", "deletedByContactDisplayName",
      "deletedByContactIcon", "links", "linkPreviewModel", "transactionParameters", "mentionedUsersPks",
      "senderTrustStatus", "senderEnsVerified", "messageAttachments", "resendError", "mentioned",
      "quotedMessageFrom", "quotedMessageText", "quotedMessageParsedText", "quotedMessageContentType",
      "quotedMessageDeleted", "quotedMessageAuthorName", "quotedMessageAuthorDisplayName",
      "quotedMessageAuthorThumbnailImage", "quotedMessageAuthorEnsVerified", "quotedMessageAuthorIsContact",
      "quotedMessageAlbumMessageImages", "quotedMessageAlbumImagesCount", "albumMessageImages", "albumImagesCount",
      "bridgeName", "paymentRequestModel", "compressedKey"};
  const QHash<int, QByteArray> names = f.model.roleNames();
  // Both sizes are checked before the loop: it compares only the expected names, so an additional
  // role would otherwise go unnoticed.
  ASSERT_EQ(expected.size(), 66);
  ASSERT_EQ(names.size(), 66);
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(names.value(257 + i), expected[i]) << 257 + i;
}

// The row under test is the top one, with a deleted sticker message from another sender below it,
// so that its prevMsg roles have values that differ from the defaults.
TEST(MessagesModelTest, RoleValuesOfAFullRow) {
  Fixture f;
  MessageListItem::Fields fields;
  fields.id = "0xmsg";
  fields.communityId = "0xcommunity";
  fields.chatId = "chat";
  fields.responseToMessageWithId = "0xquoted";
  fields.senderId = "0xsender";
  fields.senderDisplayName = "Alice";
  fields.senderOptionalName = "alice.eth";
  fields.senderUsesDefaultName = true;
  fields.senderIcon = "https://localhost:1234/a.png";
  fields.amISender = true;
  fields.senderIsAdded = true;
  fields.outgoingStatus = "sent";
  fields.messageText = "<p>hi</p>";
  fields.unparsedText = "hi";
  fields.messageImage = "img";
  fields.messageContainsMentions = true;
  fields.seen = true;
  fields.timestamp = 1700000000000;
  fields.clock = 42;
  fields.contentType = ContentType::Image;
  fields.messageType = 3;
  fields.sticker = "sticker-url";
  fields.stickerPack = 7;
  fields.links = {"https://a.example", "https://b.example"};
  // The contract argument is itself JSON. The role must deliver it as an escaped string inside the
  // outer object, as the expected text further down shows, and not as a nested object.
  fields.transactionParameters = bridge::newTransactionParametersItem("tx", "0xfrom", "0xto", "{\"symbol\":\"ETH\"}",
                                                                      "1.5", "0xhash", 2, "0xsig");
  fields.mentionedUsersPks = {"0xk1", "0xk2"};
  fields.senderTrustStatus = bridge::TrustStatus::Untrustworthy;
  fields.senderEnsVerified = true;
  fields.resendError = "failed";
  fields.deleted = true;
  fields.deletedBy = "0xmod";
  fields.deletedByContactDetails.dto.displayName = "Moderator";
  // Both names are set, and deletedByContactDisplayName is expected to be "Mo": the local nickname
  // goes before the display name.
  fields.deletedByContactDetails.dto.localNickname = "Mo";
  fields.deletedByContactDetails.dto.image.thumbnail = "mo-thumb";
  // No separate pinned flag is set here; the pinned role is expected to read true with only the
  // pinner given.
  fields.pinnedBy = "0xpinner";
  fields.mentioned = true;
  fields.quotedMessageFrom = "0xquoter";
  fields.quotedMessageText = "quoted";
  fields.quotedMessageParsedText = "<p>quoted</p>";
  fields.quotedMessageContentType = ContentType::Sticker;
  fields.quotedMessageDeleted = false;
  // Neither a display name nor a nickname is set for the quoted author, so
  // quotedMessageAuthorDisplayName is expected to give this name, "bob.eth", too.
  fields.quotedMessageAuthorDetails.dto.name = "bob.eth";
  fields.quotedMessageAuthorDetails.dto.ensVerified = true;
  fields.quotedMessageAuthorDetails.dto.added = true;
  fields.quotedMessageAuthorDetails.dto.hasAddedUs = true;
  fields.quotedMessageAuthorDetails.dto.image.thumbnail = "bob-thumb";
  fields.quotedMessageAlbumMessageImages = {"q1", "q2"};
  fields.quotedMessageAlbumImagesCount = 2;
  fields.albumId = "album";
  fields.albumMessageImages = {"i1", "i2"};
  fields.albumMessageIds = {"0xmsg", "0xmsg2"};
  fields.albumImagesCount = 2;
  Item older = message("older", 1, "0xolder");
  older->deleted = true;
  older->contentType = ContentType::Sticker;
  const Item full = bridge::newMessageListItem(std::move(fields));
  f.model.insertItems({full, older});
  MessageListItem& item = *full;

  struct Case {
    const char* role;
    QVariant value;
  };
  // Integers are expected as qlonglong, lists as one string joined by spaces, and enum values as
  // their numbers, such as 7 for Image and 2 for Sticker. On the top row nextMsgIndex is 0 - 1 =
  // -1 and nextMsgTimestamp is 0, as nothing is above it.
  const std::vector<Case> cases{
      {"id", "0xmsg"},
      {"prevMsgTimestamp", qlonglong(1000)},
      {"prevMsgIndex", qlonglong(1)},
      {"prevMsgSenderId", "0xolder"},
      {"prevMsgContentType", qlonglong(2)},
      {"prevMsgDeleted", true},
      {"nextMsgIndex", qlonglong(-1)},
      {"nextMsgTimestamp", qlonglong(0)},
      {"communityId", "0xcommunity"},
      {"chatId", "chat"},
      {"responseToMessageWithId", "0xquoted"},
      {"senderId", "0xsender"},
      {"senderDisplayName", "Alice"},
      {"usesDefaultName", true},
      {"senderOptionalName", "alice.eth"},
      {"senderIcon", "https://localhost:1234/a.png"},
      {"amISender", true},
      {"senderIsAdded", true},
      {"seen", true},
      {"outgoingStatus", "sent"},
      {"messageText", "<p>hi</p>"},
      {"unparsedText", "hi"},
      {"messageImage", "img"},
      {"messageContainsMentions", true},
      {"timestamp", qlonglong(1700000000000)},
      {"contentType", qlonglong(7)},
      {"messageType", qlonglong(3)},
      {"sticker", "sticker-url"},
      {"stickerPack", qlonglong(7)},
      {"gapFrom", qlonglong(0)},
      {"gapTo", qlonglong(0)},
      {"pinned", true},
      {"pinnedBy", "0xpinner"},
      {"reactions", QVariant::fromValue(static_cast<QObject*>(&item.reactionModel()))},
      {"editMode", false},
      {"isEdited", false},
      {"deleted", true},
      {"deletedBy", "0xmod"},
      {"deletedByContactDisplayName", "Mo"},
      {"deletedByContactIcon", "mo-thumb"},
      {"links", "https://a.example https://b.example"},
      {"linkPreviewModel", QVariant::fromValue(static_cast<QObject*>(item.linkPreviewModel().get()))},
      {"transactionParameters",
       R"({"id":"tx","fromAddress":"0xfrom","address":"0xto","contract":"{\"symbol\":\"ETH\"}","value":"1.5",)"
       R"("transactionHash":"0xhash","commandState":2,"signature":"0xsig"})"},
      {"mentionedUsersPks", "0xk1 0xk2"},
      {"senderTrustStatus", qlonglong(2)},
      {"senderEnsVerified", true},
      {"messageAttachments", ""},
      {"resendError", "failed"},
      {"mentioned", true},
      {"quotedMessageFrom", "0xquoter"},
      {"quotedMessageText", "quoted"},
      {"quotedMessageParsedText", "<p>quoted</p>"},
      {"quotedMessageContentType", qlonglong(2)},
      {"quotedMessageDeleted", false},
      {"quotedMessageAuthorName", "bob.eth"},
      {"quotedMessageAuthorDisplayName", "bob.eth"},
      {"quotedMessageAuthorThumbnailImage", "bob-thumb"},
      {"quotedMessageAuthorEnsVerified", true},
      {"quotedMessageAuthorIsContact", true},
      {"quotedMessageAlbumMessageImages", "q1 q2"},
      {"quotedMessageAlbumImagesCount", qlonglong(2)},
      {"albumMessageImages", "i1 i2"},
      {"albumImagesCount", qlonglong(2)},
      {"bridgeName", ""},
      {"paymentRequestModel", QVariant::fromValue(static_cast<QObject*>(item.paymentRequestModel().get()))},
      {"compressedKey", "0xsender"},
  };
  // With the count equal to the size of the role table, a role added there without a case here
  // fails.
  EXPECT_EQ(cases.size(), 66u);
  for (const Case& c : cases) {
    const QVariant value = roleOf(f.model, 0, c.role);
    EXPECT_EQ(value, c.value) << c.role << ": " << value.toString().toStdString();
    // QVariant's == converts between number types, so an int 7 would equal a qlonglong 7; the type
    // is therefore compared separately. Object roles are checked by pointer value alone.
    if (c.value.typeId() != QMetaType::QObjectStar) EXPECT_EQ(value.typeId(), c.value.typeId()) << c.role;
  }

  // The oldest row has nothing below it; rows and roles outside the table are empty.
  EXPECT_EQ(roleOf(f.model, 1, "prevMsgIndex"), QVariant(qlonglong(2)));
  // prevMsgIndex is row + 1 even on the oldest row, here 2 in a list of two rows, so it is no
  // proof that such a row exists. The other prevMsg roles fall back to the default of their type.
  EXPECT_EQ(roleOf(f.model, 1, "prevMsgSenderId"), QVariant(QString()));
  EXPECT_EQ(roleOf(f.model, 1, "prevMsgTimestamp"), QVariant(qlonglong(0)));
  EXPECT_EQ(roleOf(f.model, 1, "prevMsgContentType"), QVariant(qlonglong(0)));
  EXPECT_EQ(roleOf(f.model, 1, "prevMsgDeleted"), QVariant(false));
  // Seen from row 1, the newer neighbour is the full row.
  EXPECT_EQ(roleOf(f.model, 1, "nextMsgTimestamp"), QVariant(qlonglong(1700000000000)));
  // The values just outside the table: 256 is one below the first role and 323 one above the last.
  // Row 2 is one past the end, for which index() gives an invalid index.
  EXPECT_FALSE(f.model.data(f.model.index(0), 256).isValid());
  EXPECT_FALSE(f.model.data(f.model.index(0), 323).isValid());
  EXPECT_FALSE(f.model.data(f.model.index(2), 257).isValid());
}

TEST(MessagesModelTest, NewestFirstInOneInsertionPerRun) {
  Fixture f;
  QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
  // The rows are handed over oldest first, and the model has to sort them. As both end up side by
  // side, they must arrive in one insertion covering rows 0 to 1.
  f.model.insertItems({message("m1", 5), message("m2", 7)});
  EXPECT_EQ(ids(f.model), QStringList({"m2", "m1"}));
  ASSERT_EQ(inserted.count(), 1);
  // Arguments 1 and 2 of rowsInserted are the first and last new row; argument 0 is the parent.
  EXPECT_EQ(inserted[0][1].toInt(), 0);
  EXPECT_EQ(inserted[0][2].toInt(), 1);
  EXPECT_EQ(f.log.take(), QStringList({"insert 0-1", "count"}));

  // Equal clocks: the greater id first, comparing UTF-8 bytes (U+1F600 above U+FF00,
  // although its first UTF-16 unit is smaller).
  f.model.insertItems({message(QString::fromUtf8("\xef\xbc\x80"), 6), message(QString::fromUtf8("\xf0\x9f\x98\x80"), 6),
                       message("b", 6), message("a", 6)});
  // In UTF-8 U+1F600 starts with F0 and U+FF00 with EF, so the former is greater. In UTF-16 the
  // first units are D83D and FF00, so a plain QString comparison would swap the two rows.
  EXPECT_EQ(ids(f.model), QStringList({"m2", QString::fromUtf8("\xf0\x9f\x98\x80"), QString::fromUtf8("\xef\xbc\x80"),
                                       "b", "a", "m1"}));
  EXPECT_EQ(f.model.getCount(), 6);
}

TEST(MessagesModelTest, PresentIdsAreSkippedButAlbumMembersGetRowsOfTheirOwn) {
  Fixture f;
  f.model.insertItems({albumRow("img1", 10, {"img1", "img2"}), message("m1", 5)});
  f.log.take();
  f.model.insertItem(message("m1", 5));
  // The message is already there under its id, so nothing is sent, not even a count.
  EXPECT_EQ(f.log.take(), QStringList());
  // The lookup also searches the messages an album covers: img2 has no row of its own yet and is
  // found at the album's row 0.
  EXPECT_EQ(f.model.findIndexForMessageId("img2"), 0);
  // Whether a message is already present is decided by the rows' own ids, not by that wider
  // lookup; otherwise img2 would be dropped as a duplicate of row 0.
  f.model.insertItem(message("img2", 9));
  EXPECT_EQ(ids(f.model), QStringList({"img1", "img2", "m1"}));
  // The empty id finds no row. It is also the id of the marker, so a caller with no message id to
  // look for is not led to a row.
  EXPECT_EQ(f.model.findIndexForMessageId(""), -1);
}

// Rows whose index moved are told so: prevMsgIndex and nextMsgIndex of every row below a
// block, in one change per block.
TEST(MessagesModelTest, InsertionsAnnounceTheNeighboursAndTheShiftedRows) {
  Fixture f;
  f.fill({10, 8, 6, 4, 2});
  QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);

  f.model.insertItems({message("m5", 5)});  // between rows 2 and 3
  // m5 takes row 3. Row 2 (m6) has a new older neighbour and row 4 (m4) a new newer one, so both
  // announce all seven roles; row 5 (m2) only moved. The count comes last, when the rows are
  // already in place.
  EXPECT_EQ(f.log.take(), QStringList({"insert 3-3", "data 2-2 " + kNeighbours, "data 4-4 " + kNeighbours,
                                       "data 5-5 " + kIndexes, "count"}));
  // Counts the signals themselves, to confirm that the three lines stand for exactly three
  // changes.
  EXPECT_EQ(changed.count(), 3);

  // Two runs: each is one insertion with its own neighbours and shifted rows.
  f.model.insertItems({message("m9", 9), message("m7", 7), message("m1", 1)});
  EXPECT_EQ(ids(f.model), QStringList({"m10", "m9", "m8", "m7", "m6", "m5", "m4", "m2", "m1"}));
  // Each block is inserted and announced in full before the next starts, so later numbers already
  // include earlier blocks: m7 goes in at row 3 because m9 took row 1 before it. m1 lands at the
  // end, row 8, where no row below needs telling.
  EXPECT_EQ(f.log.take(),
            QStringList({"insert 1-1", "data 0-0 " + kNeighbours, "data 2-2 " + kNeighbours, "data 3-6 " + kIndexes,
                         "count", "insert 3-3", "data 2-2 " + kNeighbours, "data 4-4 " + kNeighbours,
                         "data 5-7 " + kIndexes, "count", "insert 8-8", "data 7-7 " + kNeighbours, "count"}));

  // Into an empty list and at the top: nothing above, the rest shifted.
  f.model.insertItems({message("m11", 11), message("m12", 12)});
  // The nine earlier rows now fill 2 to 10. Row 2 (m10) has a new neighbour above, and the other
  // eight have only moved.
  EXPECT_EQ(f.log.take(), QStringList({"insert 0-1", "data 2-2 " + kNeighbours, "data 3-10 " + kIndexes, "count"}));
}

TEST(MessagesModelTest, RemovalAnnouncesTheNeighboursTheShiftedRowsAndTheQuotes) {
  Fixture f;
  f.fill({10, 8, 6, 4, 2});
  // A reply carries copies of the quoted message's fields. The copies are filled in here so that
  // the removal has something to take back.
  Item reply = message("reply", 12);
  reply->responseToMessageWithId = "m6";
  reply->quotedMessageFrom = "0xsender";
  reply->quotedMessageText = "m6";
  reply->quotedMessageParsedText = "<p>m6</p>";
  f.model.insertItem(reply);
  f.log.take();

  f.model.removeItem("m6");  // row 3
  EXPECT_EQ(ids(f.model), QStringList({"reply", "m10", "m8", "m4", "m2"}));
  // The reply is at row 0, so m6 is at row 3; afterwards m8 and m4 meet at rows 2 and 3, and m2
  // only moves up. Last comes the reply's own change: quoted text (307), parsed text (308) and
  // deleted flag (310). The quoted sender, 306, is not among them.
  EXPECT_EQ(f.log.take(), QStringList({"remove 3-3", "data 2-2 " + kNeighbours, "data 3-3 " + kNeighbours,
                                       "data 4-4 " + kIndexes, "count", "data 0-0 307,308,310"}));
  EXPECT_EQ(reply->quotedMessageText, "");
  EXPECT_EQ(reply->quotedMessageParsedText, "");
  EXPECT_TRUE(reply->quotedMessageDeleted);

  // The log is read once for this call and the next, so a notification sent for an unknown id
  // would show up as an extra line.
  f.model.removeItem("unknown");
  f.model.removeItem("m2");  // the last row: only the row above it
  EXPECT_EQ(f.log.take(), QStringList({"remove 4-4", "data 3-3 " + kNeighbours, "count"}));

  // A removal that also takes a marker above it away tells its neighbours before the
  // marker goes: told after, by their row numbers, the row above the removed one (moved
  // up by the marker's removal) would keep the removed message as its next one.
  Fixture g;
  g.fill({90, 80, 70, 60, 50, 40});
  // The marker goes in below m90, at row 1, which pushes m50 from row 4 to row 5.
  g.model.setFirstUnseenMessageId("m90");
  g.model.resetNewMessagesMarker();
  ASSERT_EQ(g.model.newMessagesMarkerIndex(), 1);
  // Changing the id does not take the marker away by itself. It is still at row 1 when the removal
  // below starts, and that call then removes it as well.
  g.model.setFirstUnseenMessageId("");
  g.log.take();
  g.model.removeItem("m50");  // row 5, below the marker
  EXPECT_EQ(ids(g.model), QStringList({"m90", "m80", "m70", "m60", "m40"}));
  // First m50 goes from row 5, with m60 and m40 told as rows 4 and 5. Then the marker goes from
  // row 1, with m90 and m80 told and rows 2 to 4 as shifted. The two counts, one per removal,
  // follow when both are done.
  EXPECT_EQ(g.log.take(), QStringList({"remove 5-5", "data 4-4 " + kNeighbours, "data 5-5 " + kNeighbours,
                                       "remove 1-1", "data 0-0 " + kNeighbours, "data 1-1 " + kNeighbours,
                                       "data 2-4 " + kIndexes, "count", "count"}));
}

TEST(MessagesModelTest, RepliesTakeTheirQuoteFromARowThatArrivesLater) {
  Fixture f;
  Item reply = message("reply", 12);
  reply->responseToMessageWithId = "quoted";
  // The quoted message is not in the list yet, so the reply stands there with an empty quote until
  // it comes.
  f.model.insertItem(reply);
  f.log.take();
  Item quoted = message("quoted", 3, "0xbob");
  quoted->senderDisplayName = "Bob";
  quoted->senderIcon = "bob.png";
  quoted->contentType = ContentType::Sticker;
  f.model.insertItem(quoted);
  // The reply is updated before the new row goes in, while its quoted message is not yet visible
  // to views. The roles are the quoted sender, author name, author picture, parsed text, plain
  // text and content type; only then follow the insertion and the neighbour above it.
  EXPECT_EQ(f.log.take(),
            QStringList({"data 0-0 306,312,313,308,307,309", "insert 1-1", "data 0-0 " + kNeighbours, "count"}));
  EXPECT_EQ(reply->quotedMessageFrom, "0xbob");
  EXPECT_EQ(reply->quotedMessageAuthorDisplayName, "Bob");
  // The quoted row's messageText becomes the reply's parsed text, and its unparsedText the plain
  // one. Swapping them would put tags into the plain text.
  EXPECT_EQ(reply->quotedMessageParsedText, "<p>quoted</p>");
  EXPECT_EQ(reply->quotedMessageText, "quoted");
  EXPECT_EQ(reply->quotedMessageContentType, ContentType::Sticker);
}

// The marker sits directly below the first unseen message; placing and removing it tells
// its neighbours and the shifted rows, like any other row.
TEST(MessagesModelTest, NewMessagesMarkerFollowsTheFirstUnseenMessage) {
  Fixture f;
  f.fill({70, 60, 50, 40, 30, 20, 10});
  EXPECT_EQ(f.model.newMessagesMarkerIndex(), -1);
  // Without a marker the count is 0, although its index is -1.
  EXPECT_EQ(f.model.getNewMessagesCount(), 0);

  f.model.setFirstUnseenMessageId("m30");  // row 4
  f.model.resetNewMessagesMarker();
  // The marker goes in at row 5, between m30 and m20, which moves from 5 to 6. m10 moves from 6 to
  // 7 with the same row above it, so it announces its indexes alone.
  EXPECT_EQ(f.log.take(), QStringList({"insert 5-5", "data 4-4 " + kNeighbours, "data 6-6 " + kNeighbours,
                                       "data 7-7 " + kIndexes, "count"}));
  EXPECT_EQ(f.model.newMessagesMarkerIndex(), 5);
  // The count is the number of rows above the marker: m70, m60, m50, m40 and m30, with the first
  // unseen message itself included.
  EXPECT_EQ(f.model.getNewMessagesCount(), 5);
  EXPECT_EQ(f.model.property("newMessagesCount"), QVariant(qlonglong(5)));
  // The marker takes over the clock and timestamp of the message it follows, 30 and 30000. The
  // reference belongs to the row at 5 and is used only before the marker is moved below.
  const MessageListItem& marker = *f.model.items()[5];
  EXPECT_EQ(marker.id, "");
  EXPECT_EQ(marker.contentType, ContentType::NewMessagesMarker);
  EXPECT_EQ(marker.clock, 30);
  EXPECT_EQ(marker.timestamp, 30000);
  // For the first unseen message the marker counts as the older neighbour, which lets a delegate
  // recognise it by content type -3.
  EXPECT_EQ(roleOf(f.model, 4, "prevMsgContentType"), QVariant(qlonglong(-3)));

  // Moved up: out at 5, in at 3.
  f.model.setFirstUnseenMessageId("m50");
  f.model.resetNewMessagesMarker();
  // A move is a full removal followed by a full insertion, each with its own neighbours, shifted
  // rows and count. The numbers of the second half refer to the list without the old marker: m50
  // is at row 2, so the new one gets row 3.
  EXPECT_EQ(f.log.take(),
            QStringList({"remove 5-5", "data 4-4 " + kNeighbours, "data 5-5 " + kNeighbours, "data 6-6 " + kIndexes,
                         "count", "insert 3-3", "data 2-2 " + kNeighbours, "data 4-4 " + kNeighbours,
                         "data 5-7 " + kIndexes, "count"}));
  EXPECT_EQ(f.model.getNewMessagesCount(), 3);

  // Older messages arriving below keep it in place; the first unseen message going takes
  // the marker with it.
  f.model.insertItem(message("m5", 5));
  EXPECT_EQ(f.model.newMessagesMarkerIndex(), 3);
  f.log.take();
  f.model.removeItem("m50");
  EXPECT_EQ(f.model.newMessagesMarkerIndex(), -1);
  EXPECT_EQ(ids(f.model), QStringList({"m70", "m60", "m40", "m30", "m20", "m10", "m5"}));
  // m50 leaves row 2, and for a moment the marker itself is at row 2, told as a neighbour. It then
  // goes as well, and m60 and m40 meet at rows 1 and 2. Both counts are sent after the second
  // removal.
  EXPECT_EQ(f.log.take(),
            QStringList({"remove 2-2", "data 1-1 " + kNeighbours, "data 2-2 " + kNeighbours, "data 3-7 " + kIndexes,
                         "remove 2-2", "data 1-1 " + kNeighbours, "data 2-2 " + kNeighbours, "data 3-6 " + kIndexes,
                         "count", "count"}));

  // An empty first unseen message removes the marker and places none.
  f.model.setFirstUnseenMessageId("m20");
  f.model.resetNewMessagesMarker();
  // m20 is at row 4 by now, as m50 is gone, so its marker belongs at row 5.
  EXPECT_EQ(f.model.newMessagesMarkerIndex(), 5);
  f.model.setFirstUnseenMessageId("");
  f.model.resetNewMessagesMarker();
  EXPECT_EQ(f.model.newMessagesMarkerIndex(), -1);
  EXPECT_EQ(f.model.getCount(), 7);
}

// Dropping the oldest messages keeps the newest `keep` message rows, the marker when its
// message stays, and the list's header and "Load more"; it gives the oldest message kept.
TEST(MessagesModelTest, DroppingTheOldestMessagesKeepsTheNewestAndTheListRows) {
  const struct {
    // Counts messages only: the marker, "more" and "header" come on top, so {2, "m60"} leaves five
    // rows. Zero drops nothing instead of emptying the list, and neither do 5 and 9, as there are
    // just five messages.
    std::size_t keep;
    // Decides the marker's fate: below m60 it survives a drop to two messages, while below m40 it
    // goes together with its message.
    QString firstUnseen;
    QStringList rows;  // after the drop; "<marker>" for the marker
    QString oldest;    // empty: nothing went
  } cases[] = {
      {3, "", {"m70", "m60", "m50", "more", "header"}, "m50"},
      {1, "", {"m70", "more", "header"}, "m70"},
      {2, "m60", {"m70", "m60", "<marker>", "more", "header"}, "m60"},
      {2, "m40", {"m70", "m60", "more", "header"}, "m60"},
      {5, "m40", {"m70", "m60", "m50", "m40", "<marker>", "m30", "more", "header"}, ""},
      {9, "", {"m70", "m60", "m50", "m40", "m30", "more", "header"}, ""},
      {0, "", {"m70", "m60", "m50", "m40", "m30", "more", "header"}, ""},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.fill({70, 60, 50, 40, 30});
    // The negative clocks sort these two rows below the messages, with the header last. They must
    // stay although they are the oldest by clock, so a drop cannot simply cut off the end of the
    // list.
    Item more = message("more", -1);
    more->contentType = ContentType::FetchMoreMessagesButton;
    Item header = message("header", -2);
    header->contentType = ContentType::ChatIdentifier;
    f.model.insertItems({more, header});
    f.model.setFirstUnseenMessageId(c.firstUnseen);
    f.model.resetNewMessagesMarker();
    f.log.take();

    // Gives the oldest message that remains, or null when nothing was dropped; hence the check
    // before its id is read below.
    const MessagesModel::ReadOnlyItem oldest = f.model.dropOldestMessages(c.keep);
    QStringList rows;
    for (const auto& item : f.model.items()) rows << (item->id.isEmpty() ? QStringLiteral("<marker>") : item->id);
    EXPECT_EQ(rows, c.rows) << c.keep << " " << c.firstUnseen.toStdString();
    EXPECT_EQ(oldest ? oldest->id : QString(), c.oldest) << c.keep << " " << c.firstUnseen.toStdString();
    // m30 is the oldest message, so any drop includes it. Its id must then be unknown to the
    // lookup, too, or a later insertion of the same message would be at risk of being skipped.
    EXPECT_EQ(f.model.findIndexForMessageId("m30"), c.oldest.isEmpty() ? rows.indexOf("m30") : -1);
    if (c.oldest.isEmpty()) EXPECT_EQ(f.log.take(), QStringList());
  }

  // One removal of the block, then the rows on each side and the shifted ones.
  Fixture f;
  f.fill({70, 60, 50, 40, 30});
  Item more = message("more", -1);
  more->contentType = ContentType::FetchMoreMessagesButton;
  f.model.insertItem(more);
  f.log.take();
  f.model.dropOldestMessages(2);
  // m50, m40 and m30 leave as one block, rows 2 to 4. m60 and "more" become neighbours at rows 1
  // and 2, and nothing is further below, so no line for shifted rows follows.
  EXPECT_EQ(f.log.take(), QStringList({"remove 2-4", "data 1-1 " + kNeighbours, "data 2-2 " + kNeighbours, "count"}));
  // A dropped message may come again with an older page.
  f.model.insertItem(message("m40", 40));
  EXPECT_EQ(ids(f.model), QStringList({"m70", "m60", "m40", "more"}));
}

TEST(MessagesModelTest, DeliveryStatesOnlyMoveForward) {
  // The order is none, sending, sent, delivered. A state equal to the current one is refused as
  // well, which keeps repeated events from notifying.
  EXPECT_TRUE(MessagesModel::shouldUpdateOutgoingStatus("", "sending"));
  EXPECT_TRUE(MessagesModel::shouldUpdateOutgoingStatus("sending", "sent"));
  EXPECT_FALSE(MessagesModel::shouldUpdateOutgoingStatus("sending", "sending"));
  EXPECT_FALSE(MessagesModel::shouldUpdateOutgoingStatus("sent", "sending"));
  EXPECT_TRUE(MessagesModel::shouldUpdateOutgoingStatus("sent", "delivered"));
  // Expired may follow sent but not delivered, and sending cannot replace it.
  EXPECT_TRUE(MessagesModel::shouldUpdateOutgoingStatus("sent", "expired"));
  EXPECT_FALSE(MessagesModel::shouldUpdateOutgoingStatus("expired", "sending"));
  EXPECT_FALSE(MessagesModel::shouldUpdateOutgoingStatus("delivered", "expired"));

  struct Case {
    QStringList states;
    QString shown;
    // How many of the states were accepted; each of them sends one change, and a refused one sends
    // nothing.
    int notifications;
  };
  // The row starts with no state, so the first one is accepted. For "expired", "sending",
  // "delivered" it is also the last one accepted: an expired message does not become delivered,
  // hence one notification.
  const std::vector<Case> cases{
      {{"sent", "sending"}, "sent", 1},
      {{"sending", "sent"}, "sent", 2},
      {{"expired", "sending", "delivered"}, "expired", 1},
      {{"sending", "sending"}, "sending", 1},
      {{"sent", "delivered", "expired"}, "delivered", 2},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.model.insertItem(message("own", 1));
    f.log.take();
    for (const QString& state : c.states) f.model.setOutgoingStatus("own", state);
    EXPECT_EQ(f.model.items()[0]->outgoingStatus, c.shown) << c.states.join(",").toStdString();
    // Builds a list with the same line repeated once per accepted state; 276 is outgoingStatus.
    EXPECT_EQ(f.log.take(), QStringList(c.notifications, "data 0-0 276")) << c.states.join(",").toStdString();
  }
}

TEST(MessagesModelTest, DeliveryStatesBeforeTheirMessageWaitForItsRow) {
  Fixture f;
  // No row has this id yet, so the state is stored under it and nothing is announced.
  f.model.setOutgoingStatus("own", "delivered");
  f.model.setOutgoingStatus("own", "sent");  // does not replace "delivered"
  // These ids will never be the id of a row here; they are covered by the album row inserted
  // below.
  f.model.setOutgoingStatus("img2", "sent");
  f.model.setOutgoingStatus("img3", "expired");
  EXPECT_EQ(f.log.take(), QStringList());
  EXPECT_EQ(f.model.pendingDeliveryStates().value("own"), "delivered");

  Item own = message("own", 2);
  // The row brings an older state of its own. The waiting one replaces it because "delivered" is a
  // step forward from "sending".
  own->outgoingStatus = "sending";
  f.model.insertItems({own, albumRow("img1", 1, {"img1", "img2", "img3"})});
  EXPECT_EQ(own->outgoingStatus, "delivered");
  EXPECT_EQ(f.model.items()[1]->outgoingStatus, "expired");  // "sent", then "expired" over it
  // A state that reached its row leaves the store, the album members' ones included, so it cannot
  // be applied a second time.
  EXPECT_TRUE(f.model.pendingDeliveryStates().isEmpty());
}

TEST(MessagesModelTest, ReactionsAreAnnouncedByTheRowsOwnModel) {
  Fixture f;
  f.model.insertItem(message("m1", 1));
  f.log.take();
  // The reactions model as QML gets it: the row's role.
  auto* reactions = qobject_cast<bridge::MessageReactionModel*>(roleOf(f.model, 0, "reactions").value<QObject*>());
  ASSERT_NE(reactions, nullptr);
  // The reactions of a row form a model of their own, so it gets its own tester and log beside
  // those of the message list.
  QAbstractItemModelTester reactionTester{reactions, QAbstractItemModelTester::FailureReportingMode::Fatal};
  bridge_test::NotificationLog reactionLog{*reactions};

  f.model.addReaction("m1", "👍", true, "0xme", "Me", "stand-in");
  f.model.addReaction("unknown", "👍", true, "0xme", "Me", "r2");
  // The same sender already has this reaction on the message, so it should not be added again. The
  // call for the unknown message above has no effect: the log holds a single insertion.
  EXPECT_FALSE(f.model.items()[0]->shouldAddReaction("👍", "0xme"));
  EXPECT_EQ(reactionLog.take(), QStringList({"insert 0-0"}));
  // The backend's id takes the stand-in's place; nothing shown changes, nothing is announced.
  EXPECT_TRUE(f.model.setReactionId("m1", "👍", "0xme", "r1"));
  // False means that no such reaction was found: here the emoji exists but not from this sender,
  // and in the next call the message has no row.
  EXPECT_FALSE(f.model.setReactionId("m1", "👍", "0xother", "r3"));
  EXPECT_FALSE(f.model.setReactionId("unknown", "👍", "0xme", "r3"));
  EXPECT_EQ(f.model.items()[0]->getReactionId("👍", "0xme"), "r1");
  EXPECT_EQ(reactionLog.take(), QStringList());
  // The removal names the reaction by its new id "r1". It was the only one with this emoji, so the
  // whole emoji row goes.
  f.model.removeReaction("m1", "👍", "r1", true);
  EXPECT_EQ(reactionLog.take(), QStringList({"remove 0-0"}));
  // The message list stays silent throughout: its reactions role keeps returning the same object,
  // whose own signals tell the view what changed.
  EXPECT_EQ(f.log.take(), QStringList());
}

TEST(MessagesModelTest, RowChangesNameTheirRolesOnly) {
  Fixture f;
  f.fill({3, 2, 1});
  Item reply = message("reply", 4);
  // The quote is filled with exactly what m2 holds, so that the changes announced later come from
  // the edit and not from filling in the quote.
  reply->responseToMessageWithId = "m2";
  reply->quotedMessageFrom = "0xsender";
  reply->quotedMessageParsedText = "<p>m2</p>";
  reply->quotedMessageText = "m2";
  reply->quotedMessageContentType = ContentType::Message;
  f.model.insertItem(reply);
  f.log.take();

  f.model.enableEditMode("m2");
  f.model.enableEditMode("m2");
  // Two calls but one line: the second finds the row already in edit mode. 291 is editMode.
  EXPECT_EQ(f.log.take(), QStringList({"data 2-2 291"}));

  f.model.updateEditedMessage("m2", "<p>edited</p>", "edited", {}, ContentType::Message, true, false,
                              {"https://x.example"}, {});
  // Named are messageText, unparsedText, mentioned, isEdited and links. The content type was
  // passed again with its old value, so 282 is missing. The reply quoting m2 follows with its two
  // quoted texts.
  EXPECT_EQ(f.log.take(), QStringList({"data 2-2 277,278,305,292,297", "data 0-0 308,307"}));
  EXPECT_TRUE(f.model.items()[2]->isEdited);
  EXPECT_EQ(reply->quotedMessageParsedText, "<p>edited</p>");

  f.model.updatePinnedState("m2", false, "0xsomeone");  // already unpinned: nothing
  f.model.updatePinnedState("m2", true, "0xpinner");
  // The message is pinned already, so the second pinner is ignored and the first one stays.
  f.model.updatePinnedState("m2", true, "0xother");
  EXPECT_EQ(f.log.take(), QStringList({"data 2-2 288,289"}));
  EXPECT_EQ(f.model.items()[2]->pinnedBy, "0xpinner");

  // This item is never inserted; it only carries the sender's fields to the row with the same id.
  // Of these the display name (269) and the added flag (274) differ from the row's.
  Item identifier = message("m1", 1);
  identifier->senderDisplayName = "Chat";
  identifier->senderIsAdded = true;
  EXPECT_TRUE(f.model.updateItemSenderFields(*identifier));
  // No row has the id "none", and the result says so.
  EXPECT_FALSE(f.model.updateItemSenderFields(*message("none", 1)));
  EXPECT_EQ(f.log.take(), QStringList({"data 3-3 269,274"}));
}

// The row setters the chat uses after its events: each announces the roles of the fields
// that changed, one change per run of rows for `seen`, and nothing when nothing changed.
TEST(MessagesModelTest, RowSettersAnnounceExactlyTheRolesThatChanged) {
  Fixture f;
  f.fill({5, 4, 3, 2, 1});  // rows 0 to 4: m5 to m1
  // With m3 seen beforehand, the unseen rows are split, which the next call needs to show how runs
  // are formed.
  f.model.markSeen({"m3"});
  f.log.take();

  f.model.markSeen({"m5", "m4", "m3", "m1", "none"});
  // m5 and m4 form one run, rows 0 to 1. m3 is already seen and ends it, m1 at row 4 is a run of
  // its own, and the unknown id is skipped.
  EXPECT_EQ(f.log.take(), QStringList({change(f.model, 0, 1, {"seen"}), change(f.model, 4, 4, {"seen"})}));
  f.model.markSeen({"m5", "m1"});
  f.model.markSeen({});
  EXPECT_EQ(f.log.take(), QStringList());
  f.model.markAllSeen();
  // m2 at row 3 was the only unseen row left, so it alone is announced.
  EXPECT_EQ(f.log.take(), QStringList({change(f.model, 3, 3, {"seen"})}));
  f.model.markAllSeen();
  EXPECT_EQ(f.log.take(), QStringList());
  EXPECT_TRUE(f.model.markUnseen("m4"));
  // The result tells whether the row changed: false for one that is already unseen, and for an id
  // without a row.
  EXPECT_FALSE(f.model.markUnseen("m4"));
  EXPECT_FALSE(f.model.markUnseen("none"));
  EXPECT_EQ(f.log.take(), QStringList({change(f.model, 1, 1, {"seen"})}));
  EXPECT_FALSE(roleOf(f.model, 1, "seen").toBool());
  f.model.markAllSeen();
  EXPECT_EQ(f.log.take(), QStringList({change(f.model, 1, 1, {"seen"})}));

  f.model.setResendError("m2", "no network");
  f.model.setResendError("m2", "no network");
  f.model.setResendError("none", "no network");
  EXPECT_EQ(f.log.take(), QStringList({change(f.model, 3, 3, {"resendError"})}));
  EXPECT_EQ(roleOf(f.model, 3, "resendError").toString(), "no network");

  f.model.disableEditMode("m3");  // not in edit mode: nothing
  f.model.enableEditMode("m3");
  f.model.disableEditMode("m3");
  f.model.disableEditMode("m3");
  // Four calls give two equal lines, one for switching on and one for switching off. The line
  // names the role only, so the value is read separately below.
  EXPECT_EQ(f.log.take(), QStringList({change(f.model, 2, 2, {"editMode"}), change(f.model, 2, 2, {"editMode"})}));
  EXPECT_FALSE(roleOf(f.model, 2, "editMode").toBool());

  records::contacts::ContactDetails deleter;
  deleter.dto.id = "0xdeleter";
  deleter.dto.displayName = "Del";
  f.model.markDeleted("m4", "0xdeleter", deleter);
  // Deleting also empties both texts, so their roles are part of the change. Name and icon of the
  // deleter both come from the details passed in.
  EXPECT_EQ(f.log.take(), QStringList({change(f.model, 1, 1,
                                              {"messageText", "unparsedText", "deleted", "deletedBy",
                                               "deletedByContactDisplayName", "deletedByContactIcon"})}));
  // A message already deleted is left as it is, so a repeated event sends nothing.
  f.model.markDeleted("m4", "0xdeleter", deleter);
  f.model.markDeleted("none", "0xdeleter", deleter);
  EXPECT_EQ(f.log.take(), QStringList());
  EXPECT_TRUE(roleOf(f.model, 1, "deleted").toBool());
  EXPECT_EQ(roleOf(f.model, 1, "messageText").toString(), "");
  EXPECT_EQ(roleOf(f.model, 1, "deletedBy").toString(), "0xdeleter");
}

TEST(MessagesModelTest, AnAlbumRowTakesEachImageOnce) {
  Fixture f;
  f.model.insertItems({albumRow("a1", 2, {"a1"}), message("m1", 1)});
  f.log.take();
  EXPECT_TRUE(f.model.joinAlbum("album", "a2", "https://x.example/a2.png"));
  // Still true although the image is already there: the result says that the album has a row, not
  // that the row changed.
  EXPECT_TRUE(f.model.joinAlbum("album", "a2", "https://x.example/a2.png"));
  EXPECT_FALSE(f.model.joinAlbum("other", "b1", "https://x.example/b1.png"));
  // One line for two calls, as the repeated image was not added again. Without that check the
  // album would show a2 twice.
  EXPECT_EQ(f.log.take(), QStringList({change(f.model, 0, 0, {"albumMessageImages"})}));
  EXPECT_EQ(f.model.items()[0]->albumMessageIds, QStringList({"a1", "a2"}));
  EXPECT_EQ(f.model.items()[0]->albumMessageImages, QStringList({"https://x.example/a2.png"}));
}

// A contact's new details reach the rows it sent, is quoted in and is mentioned in, each
// with the roles that changed; a row of someone else stays quiet.
TEST(MessagesModelTest, AContactsDetailsReachItsRowsWithTheirRoles) {
  Fixture f;
  Item sent = message("m3", 3, "0xnova");
  Item quoting = message("m2", 2, "0xother");
  // The quoted author is matched by this id, not by the row's sender, who is someone else.
  quoting->quotedMessageAuthorDetails.dto.id = "0xnova";
  quoting->quotedMessageAuthorDetails.dto.displayName = "Nova";
  quoting->quotedMessageAuthorDisplayName = "Nova";
  quoting->quotedMessageContentType = ContentType::Message;
  Item mentioning = message("m1", 1, "0xother");
  // The name of a mentioned contact is part of the rendered text, so this row cannot just take a
  // new field; its text has to be rendered again.
  mentioning->messageContainsMentions = true;
  mentioning->mentionedUsersPks = {"0xnova"};
  f.model.insertItems({sent, quoting, mentioning, message("m0", 0, "0xother")});
  f.log.take();

  records::contacts::ContactDetails nova;
  nova.defaultDisplayName = "Nova Prime";
  nova.dto.id = "0xnova";
  nova.dto.displayName = "Nova Prime";
  nova.dto.ensVerified = true;
  int rendered = 0;
  // Replaces the renderer the model calls for a row's parsed text, and counts the calls.
  const auto render = [&rendered](const std::vector<records::messages::ParsedText>&) {
    ++rendered;
    return QString("<p>@Nova Prime</p>");
  };
  f.model.refreshContact("0xnova", nova, render);
  EXPECT_EQ(f.log.take(),
            QStringList({change(f.model, 0, 0, {"senderDisplayName", "senderEnsVerified"}),
                         change(f.model, 1, 1,
                                {"quotedMessageAuthorDisplayName", "quotedMessageAuthorEnsVerified"}),
                         change(f.model, 2, 2, {"messageText"})}));
  // Only the row that mentions the contact was rendered; doing so for the others would be wasted
  // work.
  EXPECT_EQ(rendered, 1);
  EXPECT_EQ(roleOf(f.model, 0, "senderDisplayName").toString(), "Nova Prime");
  EXPECT_EQ(roleOf(f.model, 2, "messageText").toString(), "<p>@Nova Prime</p>");

  // The same details again change no field, so nothing is announced.
  f.model.refreshContact("0xnova", nova, render);
  EXPECT_EQ(f.log.take(), QStringList());
}

TEST(MessagesModelTest, MediaServerMovesRewriteLocalUrlsOnly) {
  Fixture f;
  Item item = message("m1", 1);
  item->senderIcon = "https://localhost:1111/icon";
  item->messageImage = "https://example.com:1111/image";
  item->albumMessageImages = {"https://127.0.0.1:1111/a", "https://cdn.example/b"};
  item->quotedMessageAuthorDetails.dto.image.large = "https://localhost:1111/large";
  f.model.insertItems({item, message("m0", 0)});
  f.log.take();
  f.model.refreshMediaServerUrls(2222);
  // The row announces its URL roles as one group, messageImage (279) included, although that URL
  // stayed the same. The row m0 has no local URL and is not announced.
  EXPECT_EQ(f.log.take(), QStringList({"data 0-0 272,279,284,296,313,316,318,303"}));
  EXPECT_EQ(item->senderIcon, "https://localhost:2222/icon");
  EXPECT_EQ(item->messageImage, "https://example.com:1111/image");
  EXPECT_EQ(item->albumMessageImages, QStringList({"https://127.0.0.1:2222/a", "https://cdn.example/b"}));
  // The large picture has no role of its own among the 66, but it is rewritten inside the author's
  // details as well, so code reading them does not get the old port.
  EXPECT_EQ(item->quotedMessageAuthorDetails.dto.image.large, "https://localhost:2222/large");
}

TEST(MessagesModelTest, ClearResetsRowsButKeepsTheMarkerSourceAndWaitingStates) {
  Fixture f;
  f.fill({2, 1});
  f.model.setFirstUnseenMessageId("m2");
  f.model.setOutgoingStatus("later", "sent");
  f.model.clear();
  // The two calls before it sent nothing: the id alone places no marker, and the state waits for
  // its row. Clearing sends one reset in place of a removal of rows.
  EXPECT_EQ(f.log.take(), QStringList({"reset", "count"}));
  EXPECT_EQ(f.model.rowCount(), 0);
  // Both values outlive the rows, so messages loaded afterwards can still get their marker and
  // their delivery state.
  EXPECT_EQ(f.model.firstUnseenMessageId(), "m2");
  EXPECT_EQ(f.model.pendingDeliveryStates().value("later"), "sent");
}

TEST(MessagesModelTest, EveryEntryIsGuarded) {
  // Covers the list model and the objects its rows hand to QML. A name in the returned list is an
  // entry that fails the guard check, so an empty list is the passing result.
  MessagesModel model;
  model.insertItem(message("m1", 1));
  bridge::MessageReactionModel reactions;
  bridge::PaymentRequestModel payments;
  bridge::LinkPreviewModel previews;
  auto parameters = bridge::newTransactionParametersItem("", "", "", "", "", "", 0, "");
  // The element type is spelled out because the pointers have different types, from which the loop
  // could not deduce a common one.
  for (QObject* object : std::initializer_list<QObject*>{&model, &reactions, &payments, &previews, parameters.get()})
    EXPECT_EQ(bridge::unguardedEntries(*object), QStringList()) << object->metaObject()->className();
}
