/*
 * Builds message list items from hand-made records and contact details, then checks their fields,
 * their JSON form and what later contact updates change. Most tests start from `dto` and
 * `contact`, adjust a few fields and pass the record to `build`, which fills in the remaining
 * arguments of `createMessageItem`. The expected values show which source wins when the record,
 * the contact and the caller's arguments disagree, above all for bridged and imported messages.
 * The fixture also captures the console, so a test that looks for a warning has to clear the
 * earlier output first.
 */
#include "qml_bridge/message_list_item.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "qml_bridge/link_preview_model.h"
#include "qml_bridge/payment_request_model.h"
#include "qml_bridge/transaction_parameters_item.h"
#include "records/messages/message_dto.h"
#include "tests/core/log/log_capture_fixture.h"

using bridge::ContactDetails;
using bridge::MessageListItem;
using records::messages::MessageDto;

namespace {

// The icon and the thumbnail get different prefixes so that a test can tell which of the two
// pictures an item took: "icon-0x04quoted" or "thumb-0x04quoted".
ContactDetails contact(const std::string& key, const std::string& name) {
  ContactDetails details;
  details.defaultDisplayName = name;
  details.icon = "icon-" + key;
  details.dto.id = key;
  details.dto.displayName = name;
  details.dto.image.thumbnail = "thumb-" + key;
  return details;
}

// The timestamp (1234) and the clock (99) differ so that a mix-up of the two shows. The image is
// derived from the id, which lets an album list be traced back to its message.
MessageDto dto(const std::string& id, ContentType type = ContentType::Message) {
  MessageDto m;
  m.id = id;
  m.chatId = "chat";
  m.from = "0x04sender";
  m.text = "plain";
  m.timestamp = 1234;
  m.clock = 99;
  m.contentType = type;
  m.image = "image-" + id;
  return m;
}

// The sender contact has the same key as the `from` that `dto` sets, and Bob is handed over as the
// quoted author even when the record quotes nothing. "contract" and "value" are fixed here so that
// they differ from what a record carries. With the default, empty `keys` nothing compresses the
// sender's key, so an item shows it whole.
std::shared_ptr<MessageListItem> build(const MessageDto& m, const QString& rendered = "<p>rendered</p>",
                                       bool amISender = false, const bridge::ChatKeyCompression& keys = {}) {
  return bridge::createMessageItem(m, "community", contact("0x04sender", "Alice"), amISender, rendered,
                                   QString::fromStdString(m.text), {}, {}, {}, contact("0x04quoted", "Bob"),
                                   "<p>quote</p>", "contract", "value", keys);
}

class MessageListItemTest : public LogCapture {};

}  // namespace

TEST_F(MessageListItemTest, FieldsComeFromTheRecordAndTheCallersValues) {
  MessageDto m = dto("0xm1");
  m.responseTo = "0xq";
  m.seen = true;
  m.outgoingStatus = "sent";
  m.pinnedBy = "0xpinner";
  m.links = {"https://a.example"};
  // Filled by position: id, sender, receiver, contract, value, hash, state, signature. The
  // contract and the value get a "record-" prefix because the caller passes its own, and the
  // checks below must tell them apart.
  m.commandParameters = {"tx", "0xfrom", "0xto", "record-contract", "record-value", "0xhash", 3, "0xsig"};
  m.quotedMessage.from = "0x04quoted";
  m.quotedMessage.text = "quoted text";
  m.quotedMessage.albumImages = {"qa", "qb"};
  m.quotedMessage.albumImagesCount = 2;
  records::messages::PaymentRequest request;
  request.receiver = "0xreceiver";
  m.paymentRequests = {request};
  const auto item = build(m, "<p>rendered</p>", true);

  EXPECT_EQ(item->id, "0xm1");
  EXPECT_EQ(item->communityId, "community");
  EXPECT_EQ(item->responseToMessageWithId, "0xq");
  EXPECT_EQ(item->senderDisplayName, "Alice");
  EXPECT_FALSE(item->senderUsesDefaultName);
  EXPECT_TRUE(item->amISender);
  EXPECT_EQ(item->messageText, "<p>rendered</p>");
  EXPECT_EQ(item->unparsedText, "plain");
  // Nothing sets a pinned flag directly; it follows from a non-empty `pinnedBy`, and the item
  // built below after clearing that field is not pinned.
  EXPECT_TRUE(item->pinned);
  EXPECT_FALSE(item->editMode);
  EXPECT_EQ(item->links, QStringList({"https://a.example"}));
  EXPECT_EQ(item->quotedMessageParsedText, "<p>quote</p>");
  EXPECT_EQ(item->quotedMessageAuthorDisplayName, "Bob");
  // At creation the quoted author's picture comes from the contact's thumbnail. A later update of
  // the author takes the icon instead, as the test of quoted author updates shows.
  EXPECT_EQ(item->quotedMessageAuthorAvatar, "thumb-0x04quoted");
  EXPECT_EQ(item->quotedMessageAlbumMessageImages, QStringList({"qa", "qb"}));
  EXPECT_TRUE(item->albumMessageIds.isEmpty());  // no album id: no album lists
  EXPECT_EQ(item->paymentRequestModel()->rowCount(), 1);
  const auto tx = item->transactionParameters();
  EXPECT_EQ(tx->id(), "tx");
  EXPECT_EQ(tx->contract(), "contract");  // the caller's, not the record's
  EXPECT_EQ(tx->value(), "value");
  EXPECT_EQ(tx->commandState(), 3);
  EXPECT_EQ(tx->toJson(), R"({"id":"tx","fromAddress":"0xfrom","address":"0xto","contract":"contract",)"
                          R"("value":"value","transactionHash":"0xhash","commandState":3,"signature":"0xsig"})");

  // With an album id set, the item starts both album lists with its own image and id, so a single
  // message already forms an album of one.
  m.albumId = "album";
  m.pinnedBy.clear();
  const auto inAlbum = build(m);
  EXPECT_EQ(inAlbum->albumMessageImages, QStringList({"image-0xm1"}));
  EXPECT_EQ(inAlbum->albumMessageIds, QStringList({"0xm1"}));
  EXPECT_FALSE(inAlbum->pinned);

  // A contact without any name makes the sender count as using the default name. The contacts made
  // by `contact` carry a display name and so give false above.
  ContactDetails unnamed;
  const auto defaultNamed = bridge::createMessageItem(m, "", unnamed, false, "", "", {}, {}, {}, {}, "", "", "");
  EXPECT_TRUE(defaultNamed->senderUsesDefaultName);
}

TEST_F(MessageListItemTest, ImportedMessagesShowTheirDiscordAuthorAndTimes) {
  MessageDto m = dto("0xd1", ContentType::DiscordMessage);
  // The content stands in for the message text only while the rendered text passed to `build` is
  // empty; the second item below gets a rendered text and keeps it.
  m.discordMessage.content = "from discord";
  m.discordMessage.timestamp = "1700000000";
  // The fourth value is the picture's address. It is the icon only until `localUrl` is set, as the
  // edited message below shows.
  m.discordMessage.author = {"discord-author", "Carol", "", "https://cdn/avatar.png", ""};
  // Only attachments whose type starts with "image" reach the item, by their local path. The first
  // and the bare "image" of the third pass, the video is dropped, which leaves "local-a" and
  // "local-c".
  m.discordMessage.attachments = {{"1", "u", "a.png", "local-a", "image/png"},
                                  {"2", "u", "b.mp4", "local-b", "video/mp4"},
                                  {"3", "u", "c", "local-c", "image"}};
  // The own-message flag is passed as true on purpose: an imported message belongs to its Discord
  // author, so the item must still report false.
  const auto own = build(m, "", true);
  EXPECT_FALSE(own->amISender);
  EXPECT_EQ(own->senderId, "discord-author");
  EXPECT_EQ(own->compressedKey, "0x04sender");  // from the message's sender, not the author
  EXPECT_EQ(own->senderDisplayName, "Carol");
  EXPECT_EQ(own->senderIcon, "https://cdn/avatar.png");
  EXPECT_EQ(own->senderOptionalName, "");
  EXPECT_FALSE(own->senderUsesDefaultName);
  EXPECT_EQ(own->messageText, "from discord");
  EXPECT_EQ(own->unparsedText, "from discord");
  // Imported times are decimal seconds and the item holds milliseconds: 1700000000 becomes
  // 1700000000000.
  EXPECT_EQ(own->timestamp, 1700000000000);
  EXPECT_EQ(own->messageAttachments, QStringList({"local-a", "local-c"}));

  // An edit time takes the place of the imported time, so the item shows 1700000100 seconds, again
  // times 1000.
  m.discordMessage.timestampEdited = "1700000100";
  m.discordMessage.author.localUrl = "local-avatar";
  const auto edited = build(m, "<p>rendered</p>");
  EXPECT_EQ(edited->timestamp, 1700000100000);
  EXPECT_EQ(edited->messageText, "<p>rendered</p>");  // a rendered text stays
  EXPECT_EQ(edited->senderIcon, "local-avatar");

  m.from.clear();
  EXPECT_EQ(build(m)->compressedKey, "");
}

// Text from another network is shown as rich text: its markup must arrive as text.
TEST_F(MessageListItemTest, BridgedAndImportedContentIsEscapedForRichText) {
  // The raw string needs its own delimiter "x" because the content holds `)"` right after
  // "steal(", which would end a plain raw string early.
  const std::string content = R"x(<img src=x onerror="steal()"> & 'co')x";
  // Angle brackets, the ampersand and double quotes are escaped; the single quotes around "co"
  // stay as they are.
  const QString shown = "&lt;img src=x onerror=&quot;steal()&quot;&gt; &amp; 'co'";

  MessageDto bridged = dto("0xb1", ContentType::BridgeMessage);
  bridged.bridgeMessage = {"discord-bridge", "Dave", "dave.png", "uid", content, "", ""};
  // `build` passes its default rendered text here, yet the bridged content is shown: for this
  // content type the rendered argument is not used. The imported message below needs an empty one
  // to fall back to its content.
  const auto b = build(bridged);
  EXPECT_EQ(b->messageText, shown);
  // The unparsed text keeps the raw content, so it must not be shown as rich text without being
  // escaped first.
  EXPECT_EQ(b->unparsedText, QString::fromStdString(content));
  EXPECT_EQ(b->senderDisplayName, "Dave");
  EXPECT_EQ(b->senderIcon, "dave.png");
  EXPECT_EQ(b->bridgeName, "discord-bridge");
  EXPECT_EQ(b->senderOptionalName, "");
  EXPECT_FALSE(b->senderUsesDefaultName);

  MessageDto imported = dto("0xd1", ContentType::DiscordMessage);
  imported.discordMessage.content = content;
  imported.discordMessage.timestamp = "1";
  const auto d = build(imported, "");
  EXPECT_EQ(d->messageText, shown);
  EXPECT_EQ(d->unparsedText, QString::fromStdString(content));

  // The reply itself is an ordinary message; only what it quotes is bridged. The quoted content
  // and author then replace the "<p>quote</p>" and Bob that `build` passes.
  MessageDto reply = dto("0xr1");
  reply.quotedMessage.contentType = ContentType::BridgeMessage;
  reply.quotedMessage.bridgeMessage = {"discord-bridge", "Dave", "dave.png", "uid", content, "", ""};
  const auto r = build(reply);
  EXPECT_EQ(r->quotedMessageParsedText, shown);
  EXPECT_EQ(r->quotedMessageText, QString::fromStdString(content));
  EXPECT_EQ(r->quotedMessageAuthorDisplayName, "Dave");
  EXPECT_EQ(r->quotedMessageAuthorAvatar, "dave.png");

  // A later sender update keeps the bridged name and picture but takes the contact flags.
  ContactDetails fresh = contact("0x04sender", "Alice 2");
  fresh.dto.added = true;
  fresh.dto.trustStatus = bridge::TrustStatus::Trusted;
  fresh.dto.ensVerified = true;
  b->updateSenderDetails(fresh);
  EXPECT_EQ(b->senderDisplayName, "Dave");
  EXPECT_EQ(b->senderIcon, "dave.png");
  EXPECT_TRUE(b->senderIsAdded);
  EXPECT_EQ(b->senderTrustStatus, bridge::TrustStatus::Trusted);
  EXPECT_TRUE(b->senderEnsVerified);
}

// An imported time that is no decimal number of seconds, or too large in milliseconds,
// leaves the message's own timestamp, with a warning; the item is still made.
TEST_F(MessageListItemTest, AnOddImportedTimeKeepsTheMessagesTimestamp) {
  struct Case {
    std::string timestamp;
    std::string edited;
    std::int64_t shown;
    bool warns;
  };
  // The largest 64-bit value is 9223372036854775807, so 9223372036854775 seconds still fit as
  // 9223372036854775000 milliseconds, and one second more does not. Both times are read, and a
  // good edit time wins: "bad" with "20" gives 20000 but still warns about the first. An empty
  // edit time means no edit and gives no warning, while an empty imported time does.
  const std::vector<Case> cases{
      {"abc", "", 1234, true},
      {"", "", 1234, true},
      {"12x", "", 1234, true},
      {" 5", "", 1234, true},
      {"9223372036854775807", "", 1234, true},
      {"9223372036854776", "", 1234, true},  // the first seconds whose milliseconds overflow
      {"9223372036854775", "", 9223372036854775000, false},
      {"-5", "", -5000, false},
      {"10", "later", 10000, true},  // a bad edit time keeps the imported time
      {"bad", "20", 20000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timestamp + " / " + c.edited);
    // The captured output is shared by the whole loop. Without clearing it, a warning from an
    // earlier case would make the cases that expect none fail.
    clearConsole();
    MessageDto m = dto("0xd1", ContentType::DiscordMessage);
    m.discordMessage.timestamp = c.timestamp;
    m.discordMessage.timestampEdited = c.edited;
    std::shared_ptr<MessageListItem> item;
    ASSERT_NO_THROW(item = build(m));
    EXPECT_EQ(item->timestamp, c.shown);
    // Compared with the flag rather than just searched for, so a case with good times also proves
    // that no warning was written.
    EXPECT_EQ(console().find("keeping the message's timestamp") != std::string::npos, c.warns) << console();
    if (c.warns) EXPECT_NE(console().find("messageId=0xd1"), std::string::npos) << console();
  }
}

TEST_F(MessageListItemTest, CompressedKeyComesFromTheUtilitiesForChatKeysOnly) {
  bridge::ChatKeyCompression keys;
  keys.isChatKey = [](const QString& key) { return key.startsWith("0x04"); };
  keys.compress = [](const QString& key) { return "zQ3" + key.mid(4); };
  MessageDto m = dto("0xm1");
  EXPECT_EQ(build(m, "", false, keys)->compressedKey, "zQ3sender");
  m.from = "not-a-key";
  EXPECT_EQ(build(m, "", false, keys)->compressedKey, "not-a-key");
  m.from.clear();
  EXPECT_EQ(build(m, "", false, keys)->compressedKey, "");
}

// The default name "Bobby" and the record's name "Robert" differ on purpose. The update shows the
// former with the icon, while the stored details keep the latter.
TEST_F(MessageListItemTest, QuotedAuthorUpdatesUseTheDetailsOwnNameAndIcon) {
  const auto item = build(dto("0xm1"));
  ContactDetails details = contact("0x04quoted", "Robert");
  details.defaultDisplayName = "Bobby";
  item->updateQuotedMessageAuthorDetails(details);
  EXPECT_EQ(item->quotedMessageAuthorDisplayName, "Bobby");
  EXPECT_EQ(item->quotedMessageAuthorAvatar, "icon-0x04quoted");
  EXPECT_EQ(item->quotedMessageAuthorDetails.dto.displayName, "Robert");

  // When the quoted message is an imported one, its own author is shown from the start, and a
  // later contact update must not replace that name.
  MessageDto imported = dto("0xm2");
  imported.quotedMessage.contentType = ContentType::DiscordMessage;
  imported.quotedMessage.discordMessage.author = {"id", "Erin", "", "avatar", ""};
  const auto quotingImported = build(imported);
  EXPECT_EQ(quotingImported->quotedMessageAuthorDisplayName, "Erin");
  EXPECT_EQ(quotingImported->quotedMessageAuthorAvatar, "avatar");
  quotingImported->updateQuotedMessageAuthorDetails(details);
  EXPECT_EQ(quotingImported->quotedMessageAuthorDisplayName, "Erin");
}

// The order of the members is part of what is checked. The text is parsed as `ordered_json`
// because a plain `json` object sorts its keys and would lose the order written.
TEST_F(MessageListItemTest, JsonFormHasItsFiftyOneMembersInOrder) {
  const auto marker = bridge::createNewMessagesMarkerItem(77, 7000);
  const auto json = nlohmann::ordered_json::parse(marker->toJson().toStdString());
  const std::vector<std::string> keys{
      "id", "communityId", "chatId", "responseToMessageWithId", "senderId", "senderDisplayName",
      "senderOptionalName", "senderUsesDefaultName", "amISender", "senderIsAdded", "senderIcon", "seen",
      "outgoingStatus", "messageText", "unparsedText", "messageImage", "messageContainsMentions", "sticker",
      "stickerPack", "gapFrom", "gapTo", "timestamp", "clock", "contentType", "messageType",
      "contactRequestState", "pinned", "pinnedBy", "editMode", "isEdited", "deleted", "deletedBy", "links",
      "mentionedUsersPks", "senderEnsVerified", "resendError", "mentioned", "quotedMessageFrom",
      "quotedMessageText", "quotedMessageParsedText", "quotedMessageContentType", "quotedMessageDeleted",
      "quotedMessageAuthorDisplayName", "quotedMessageAuthorAvatar", "quotedMessageAlbumMessageImages",
      "quotedMessageAlbumImagesCount", "albumId", "albumMessageImages", "albumMessageIds", "albumImagesCount",
      "bridgeName"};
  // Guards the expected list itself: a key dropped from it by mistake is reported here rather than
  // as a difference in the output.
  ASSERT_EQ(keys.size(), 51u);
  std::vector<std::string> written;
  for (const auto& member : json.items()) written.push_back(member.key());
  EXPECT_EQ(written, keys);
  // The marker has no message behind it, so its id is empty, its content type is -3, and the
  // message type and sticker pack read -1. Only the clock (77) and the timestamp (7000) come from
  // the arguments.
  EXPECT_EQ(json["id"], "");
  EXPECT_EQ(json["contentType"], -3);
  EXPECT_EQ(json["seen"], true);
  EXPECT_EQ(json["messageType"], -1);
  EXPECT_EQ(json["stickerPack"], -1);
  EXPECT_EQ(json["clock"], 77);
  EXPECT_EQ(json["timestamp"], 7000);
  EXPECT_TRUE(json["links"].is_array());
  EXPECT_EQ(marker->transactionParameters()->commandState(), -1);

  MessageDto m = dto("0xm1");
  m.links = {"https://a.example", "https://b.example"};
  // The quotes in the text must be escaped when written, or the parse below would fail; reading
  // the value back proves that it survives the round trip.
  m.text = "say \"hi\"";
  const auto item = build(m);
  const auto full = nlohmann::ordered_json::parse(item->toJson().toStdString());
  EXPECT_EQ(full["links"], nlohmann::ordered_json::array({"https://a.example", "https://b.example"}));
  EXPECT_EQ(full["unparsedText"], "say \"hi\"");
  EXPECT_EQ(full["clock"], 99);
}
