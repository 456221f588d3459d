// Messages and their parts read leniently: nothing the backend sends in a member
// fails the message, and the rules that look at several members hold.
#include "records/messages/message_dto.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/chat_keys.h"

namespace {

using namespace records::messages;

// Echo's chat key, as the send reply fixture holds it.
const std::string kEchoKey = test_keys::chatKey(1);
using Json = nlohmann::ordered_json;

// Reads the whole file into one string and parses it. A file that can't be opened leaves the
// string empty, and parsing empty text throws, so a wrong name or source directory shows up as a
// parse error.
Json fixture(const std::string& name) {
  std::ifstream in(std::string(VELTRIX_SOURCE_DIR) + "/tests/records/messages/fixtures/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

MessageDto read(const char* text) { return toMessageDto(Json::parse(text)); }

TEST(MessageDtoTest, ReadsARecordedSendReply) {
  const Json reply = fixture("send_reply.json");
  const MessageDto message = toMessageDto(reply["messages"][0]);
  EXPECT_EQ(message.id, "0xm1");
  EXPECT_EQ(message.chatId, kEchoKey);
  EXPECT_EQ(message.clock, 1767000000001);
  EXPECT_EQ(message.contentType, ContentType::Message);
  EXPECT_EQ(message.outgoingStatus, "sending");
  EXPECT_EQ(message.links, std::vector<std::string>{"https://a.example"});
  ASSERT_EQ(message.linkPreviews.size(), 3u);
  EXPECT_EQ(message.linkPreviews[0]->standardPreview->hostname, "a.example");
  EXPECT_EQ(message.linkPreviews[0]->standardPreview->thumbnail->width, 64);
  // The second preview has no "type": it reads with link kind 0 instead of failing the message.
  EXPECT_EQ(message.linkPreviews[1]->standardPreview->hostname, "b.example");
  EXPECT_EQ(message.linkPreviews[1]->standardPreview->linkType, 0);
  EXPECT_EQ(message.linkPreviews[2]->previewType, PreviewType::VeltrixContactPreview);
  EXPECT_EQ(message.linkPreviews[2]->contactPreview->displayName, "Echo");
  ASSERT_EQ(message.paymentRequests.size(), 1u);
  EXPECT_EQ(message.paymentRequests[0].chainId, 1);
  EXPECT_EQ(getMentionedUsersPks(message), std::vector<std::string>{kEchoKey});
  // The lookup finds the user by the key without its first two characters, while
  // getMentionedUsersPks returns the key whole, so the two calls deal in different forms of one
  // key.
  EXPECT_TRUE(isUserMentioned(message, kEchoKey.substr(2)));
  EXPECT_FALSE(isEveryoneMentioned(message));
}

TEST(MessageDtoTest, OddMembersGiveEmptyValues) {
  for (const char* node : {"null", "[]", "\"x\"", "{}"}) {
    const MessageDto message = read(node);
    EXPECT_TRUE(message.id.empty()) << node;
    EXPECT_EQ(message.contentType, ContentType::Unknown) << node;
  }
  // Members of the wrong kind are not converted: the text "7" does not become clock 7, and the
  // number 1 does not become true.
  const MessageDto odd = read(R"({"id":5,"clock":"7","seen":1,"links":null,"linkPreviews":{},"paymentRequests":null,
      "parsedText":{},"quotedMessage":null,"sticker":null,"veltrixLinkPreviews":[1,{"url":"u"}]})");
  EXPECT_TRUE(odd.id.empty());
  EXPECT_EQ(odd.clock, 0);
  EXPECT_FALSE(odd.seen);
  EXPECT_TRUE(odd.links.empty());
  EXPECT_TRUE(odd.paymentRequests.empty());
  EXPECT_TRUE(odd.parsedText.empty());
  EXPECT_EQ(odd.quotedMessage.contentType, ContentType::Unknown);
  // An own-object element that is not an object is still one link, without a preview.
  ASSERT_EQ(odd.linkPreviews.size(), 2u);
  EXPECT_EQ(odd.linkPreviews[0]->previewType, PreviewType::NoPreview);
  EXPECT_TRUE(odd.linkPreviews[0]->url.empty());
  EXPECT_EQ(odd.linkPreviews[1]->previewType, PreviewType::NoPreview);
  EXPECT_EQ(odd.linkPreviews[1]->url, "u");
  // The list keeps the place of an element that is not text: the 2 becomes an empty string at
  // index 1, and "c" stays at index 2.
  EXPECT_EQ(read(R"({"links":["a",2,"c"]})").links, (std::vector<std::string>{"a", "", "c"}));
}

// The numbers stand on both sides of the edges: 18 and -3 are known, 19 and -4 are not. A quoted 1
// and 1.0 are refused because the reader wants a JSON integer, even where the value is whole.
TEST(MessageDtoTest, ContentTypesOutsideTheTableAreUnknown) {
  const struct {
    const char* value;
    ContentType type;
  } cases[] = {{"19", ContentType::Unknown}, {"-4", ContentType::Unknown},   {"\"1\"", ContentType::Unknown},
               {"1.0", ContentType::Unknown}, {"-3", ContentType::NewMessagesMarker}, {"18", ContentType::BridgeMessage}};
  for (const auto& c : cases)
    EXPECT_EQ(read((std::string(R"({"contentType":)") + c.value + "}").c_str()).contentType, c.type) << c.value;
}

// The sender stands in as deleter when "deleted" is true and "deletedBy" is absent or empty. A
// deleter that is given wins even when it comes before "from", and a message that is not deleted
// keeps the field empty.
TEST(MessageDtoTest, ADeletedMessageWithoutDeleterWasDeletedByItsSender) {
  EXPECT_EQ(read(R"({"from":"a","deleted":true})").deletedBy, "a");
  EXPECT_EQ(read(R"({"from":"a","deleted":true,"deletedBy":""})").deletedBy, "a");
  EXPECT_EQ(read(R"({"deletedBy":"b","from":"a","deleted":true})").deletedBy, "b");
  EXPECT_EQ(read(R"({"from":"a","deleted":false})").deletedBy, "");
}

TEST(MessageDtoTest, StandardPreviewsComeFirstWhateverTheMemberOrder) {
  // ordered_json keeps members in text order, so putting "veltrixLinkPreviews" first really tests
  // that the reader sets the order of the result itself.
  const MessageDto message = read(R"({"veltrixLinkPreviews":[{"url":"c","community":{"communityId":"K"}}],
      "linkPreviews":[{"url":"a","type":1,"hostname":"h"},{"url":"b","type":7}]})");
  ASSERT_EQ(message.linkPreviews.size(), 3u);
  EXPECT_EQ(message.linkPreviews[0]->url, "a");
  EXPECT_EQ(message.linkPreviews[0]->standardPreview->linkType, 1);
  EXPECT_EQ(message.linkPreviews[1]->standardPreview->linkType, 0);
  EXPECT_EQ(message.linkPreviews[2]->communityPreview->communityId, "K");
  // A copy shares its previews.
  MessageDto copy = message;
  copy.text = "changed";
  EXPECT_TRUE(message.text.empty());
  EXPECT_EQ(copy.linkPreviews[0].get(), message.linkPreviews[0].get());
}

// A mention counts when it is a direct child of a top-level element. Here "top" is itself
// top-level and "deep" lies one level too low, inside a link, so both are left out; "@0x00001" and
// "k" are children of the paragraph and come back in document order.
TEST(MessageDtoTest, MentionsAreSeenOnlyInsideTopLevelElements) {
  const MessageDto message = read(R"({"parsedText":[
      {"type":"mention","literal":"top"},
      {"type":"paragraph","children":[{"type":"link","children":[{"type":"mention","literal":"deep"}]},
                                      {"type":"mention","literal":"@0x00001"},{"type":"mention","literal":"k"}]}]})");
  EXPECT_TRUE(messageContainsMentions(message));
  EXPECT_EQ(getMentionedUsersPks(message), (std::vector<std::string>{"@0x00001", "k"}));
  // The literal "@0x00001" makes this true. It also stays in the list of mentioned keys, so that
  // list can hold more than user keys.
  EXPECT_TRUE(isEveryoneMentioned(message));
  EXPECT_FALSE(isUserMentioned(message, "deep"));
  EXPECT_FALSE(isUserMentioned(message, "top"));
  EXPECT_FALSE(messageContainsMentions(read(R"({"parsedText":[{"type":"mention","literal":"x"}]})")));
}

TEST(MessagePartsTest, ReadersKeepWhatFitsAndDropTheRest) {
  EXPECT_EQ(toGapParameters(Json::parse(R"({"from":"1","to":7})")).to, 7);
  EXPECT_EQ(toGapParameters(Json::parse(R"({"from":"1","to":7})")).from, 0);
  const PaymentRequest request = toPaymentRequest(Json::parse(R"({"amount":1.5,"chainId":"1","symbol":"ETH"})"));
  EXPECT_EQ(request.amount, "");
  EXPECT_EQ(request.chainId, 0);
  EXPECT_EQ(request.symbol, "ETH");
  // albumImages drops empty and non-text elements, four in and two out, where the links of a
  // message keep such places as blanks. Positions here can't be matched with the source list.
  const QuotedMessage quoted = toQuotedMessage(Json::parse(R"({"albumImages":["a","",3,"b"],"contentType":25})"));
  EXPECT_EQ(quoted.albumImages, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(quoted.contentType, ContentType::Unknown);
  const DiscordMessage discord = toDiscordMessage(Json::parse(R"({"timestamp":5,"attachments":[{"url":"u"},4]})"));
  EXPECT_EQ(discord.timestamp, "");
  ASSERT_EQ(discord.attachments.size(), 2u);
  EXPECT_EQ(discord.attachments[0].url, "u");
  EXPECT_EQ(discord.attachments[1].url, "");
  EXPECT_EQ(toMessageSticker(Json()).pack, 0);
  const ParsedText tree = toParsedText(Json::parse(
      R"({"type":"root","children":[{"type":"paragraph","children":[{"literal":"a"}]},{"type":"paragraph","children":[{"literal":"b"}]}]})"));
  ASSERT_EQ(tree.children.size(), 2u);
  EXPECT_EQ(tree.children[1].children[0].literal, "b");
  // Children are held by value: a change two levels down in the copy leaves the tree alone, unlike
  // the shared link previews.
  ParsedText copy = tree;
  copy.children[0].children[0].literal = "z";
  EXPECT_EQ(tree.children[0].children[0].literal, "a");
  EXPECT_TRUE(toParsedText(Json::parse(R"({"children":{}})")).children.empty());
}

TEST(MessagePartsTest, ParsedTextIsCutAtItsDepthLimit) {
  std::string text = R"({"type":"leaf"})";
  // The leaf is wrapped 200 times, which gives 201 levels. A limit above 201 would need more
  // rounds here, or nothing is cut and the count below stops at 200.
  for (int i = 0; i < 200; ++i) text = R"({"type":"n","children":[)" + text + "]}";
  const MessageDto message = read((R"({"id":"x","parsedText":[)" + text + "]}").c_str());
  EXPECT_EQ(message.id, "x");
  int depth = 0;
  // Counts steps, not nodes: a chain of three nodes gives 2, so a tree cut to the limit gives the
  // limit minus one. at(0) throws on an empty list instead of reading past it.
  for (const ParsedText* node = &message.parsedText.at(0); !node->children.empty(); node = &node->children[0]) ++depth;
  EXPECT_EQ(depth, kParsedTextDepthLimit - 1);
}

TEST(OtherMessageRecordsTest, ReadTheirOwnKeys) {
  // The ids of a pin have snake_case keys, so "chatId" and "messageId" are unknown here and leave
  // the fields empty. contentType stays the raw number 25, where a quoted message turns 25 into
  // Unknown.
  const PinnedMessageDto pin = toPinnedMessageDto(Json::parse(R"({"chatId":"c","messageId":"m","pinned":"yes","contentType":25})"));
  EXPECT_EQ(pin.chatId, "");
  EXPECT_EQ(pin.messageId, "");
  EXPECT_FALSE(pin.pinned);
  EXPECT_EQ(pin.contentType, 25);
  EXPECT_EQ(toPinnedMessageDto(Json::parse(R"({"chat_id":"c","message_id":"m"})")).messageId, "m");
  const ReactionDto reaction = toReactionDto(Json::parse(R"({"clock":1.5,"emoji":3,"id":"r"})"));
  EXPECT_EQ(reaction.clock, 0);
  EXPECT_EQ(reaction.emoji, "");
  EXPECT_EQ(reaction.id, "r");
  EXPECT_EQ(toRemovedMessageDto(Json()).chatId, "");
}

}  // namespace
