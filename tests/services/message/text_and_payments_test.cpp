// Message texts as HTML and as one-line previews, payment requests completed from
// the local token lists, and the token and amount of transaction messages.
#include "tests/services/message/message_service_fixture.h"

#include "records/contacts/contacts_dto.h"
#include "records/messages/message_dto.h"
#include "records/messages/message_event_args.h"
#include "services/message/message_text.h"
#include "records/wallet/token_item_obj.h"
#include "services/message/payment_requests.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "records/messages/message_events.h"

namespace {

using namespace records::messages;

// Checks what the service makes of a message's content: HTML and plain previews from parsed text,
// payment requests filled in from local tokens, and the token and amount of a transaction. Text
// cases go from JSON through toParsedText into the renderer, with a known contact and channel to
// resolve mentions and tags. Payment cases script the backend's token list and run the check
// directly, or let messages pass through the service by signal and by page. Transaction cases use
// lookups set by the test first, then the real network and token services.
std::vector<ParsedText> parsed(const std::string& json) {
  std::vector<ParsedText> elements;
  for (const auto& node : nlohmann::ordered_json::parse(json)) elements.push_back(toParsedText(node));
  return elements;
}

// Builds a single paragraph with one child. Dumping a JSON value instead of joining strings
// escapes the literal, so quotes and line breaks in a case reach the parser intact.
std::string paragraph(const std::string& type, const std::string& literal) {
  nlohmann::ordered_json child{{"type", type}, {"literal", literal}};
  return nlohmann::ordered_json::array({{{"type", "paragraph"}, {"children", {child}}}}).dump();
}

class MessageTextTest : public MessageServiceTest {
 protected:
  // The contact's display name holds markup on purpose: a mention of kPeerKey must show it
  // escaped, as @Bob &lt;b&gt;.
  void SetUp() override {
    MessageServiceTest::SetUp();
    records::contacts::ContactsDto bob;
    bob.id = kPeerKey;
    bob.displayName = "Bob <b>";
    contactsService->updateContact(bob);
    channels.push_back(toChatDto(Json::parse(R"({"id":"K-general","name":"general"})")));
  }
  std::string html(const std::string& json) { return service->renderMessageHtml(parsed(json), channels); }
  std::vector<ChatDto> channels;
};

TEST_F(MessageTextTest, ElementsAndChildrenRenderAsTheirHtml) {
  // Among the rules these cases fix: \r\n and \n become <br/> but a lone \r stays, and three
  // spaces become two &nbsp; and a space. &, <, > and double quotes are escaped, single quotes are
  // not. A link shows its destination as text, not its literal. A tag becomes a link only when a
  // channel has exactly that name, case included. A blockquote loses its trailing line breaks but
  // keeps leading spaces, a code block keeps its line breaks, and an element of unknown type
  // yields nothing.
  const struct {
    std::string parsedText;
    std::string html;
  } cases[] = {
      {"[]", ""},
      {R"([{"type":"paragraph"}])", "<p></p>"},
      {paragraph("", "a\r\nb\nc\rd   e"), "<p>a<br/>b<br/>c\rd&nbsp;&nbsp; e</p>"},
      {paragraph("", "<&\"'>"), "<p>&lt;&amp;&quot;'&gt;</p>"},
      {R"([{"type":"paragraph","children":[{"type":"link","literal":"shown","destination":"https://x.org/?a=1&b"}]}])",
       "<p>https://x.org/?a=1&amp;b</p>"},
      {paragraph("veltrix-tag", "general"), R"(<p><a href="#general" class="veltrix-tag">#general</a></p>)"},
      {paragraph("veltrix-tag", "General"), "<p><span>#General</span></p>"},
      {paragraph("del", "x"), "<p><del>x</del></p>"},
      {paragraph("code", "x"), "<p><code>x</code></p>"},
      {paragraph("strong", "x"), "<p><strong>x</strong></p>"},
      {paragraph("strong-emph", "x"), "<p> <strong><em>x</em></strong> </p>"},
      {paragraph("emph", "x"), "<p><em>x</em></p>"},
      {paragraph("odd", "x"), "<p> x </p>"},
      {paragraph("mention", "0x00001"), R"(<p><a href="#" class="mention">@everyone</a></p>)"},
      {paragraph("mention", "0x0002"), R"(<p><a href="#" class="mention">0x0002</a></p>)"},
      {paragraph("mention", kPeerKey),
       "<p><a href=\"//" + kPeerKey + "\" class=\"mention\">@Bob &lt;b&gt;</a></p>"},
      {R"([{"type":"blockquote","literal":"  quoted\r\nline\n\n"}])", "<blockquote>  quoted<br/>line</blockquote>"},
      {R"([{"type":"codeblock","literal":"a < b\nc"}])", "<code>a &lt; b\nc</code>"},
      {R"([{"type":"table","literal":"x"},{"type":"paragraph","children":[{"literal":" y "}]}])", "<p> y </p>"},
  };
  for (const auto& c : cases) EXPECT_EQ(html(c.parsedText), c.html) << c.parsedText;
}

TEST_F(MessageTextTest, MentionsThatNameNobodyRenderAsPlainText) {
  // While this export answers with an error, a compressed key cannot be turned into the key the
  // contacts are held by, so the mention falls back to its literal without a link.
  fake_backend::scriptExport("MultiformatDeserializePublicKey", std::string(R"({"error":"invalid key"})"));
  const std::string compressed = "zQ3sh" + std::string(44, 'a');
  const std::string unknown = "0x04" + std::string(128, 'c');  // no alias for it either
  EXPECT_EQ(html(paragraph("mention", compressed)), "<p>" + compressed + "</p>");
  EXPECT_EQ(html(paragraph("mention", unknown)), "<p>" + unknown + "</p>");

  // A key the contacts do not hold shows its generated alias.
  const std::string stranger = "0x04" + std::string(128, 'd');
  fake_backend::scriptExport("GenerateAlias", std::string("Gentle Brave Otter"));
  EXPECT_EQ(html(paragraph("mention", stranger)),
            "<p><a href=\"//" + stranger + "\" class=\"mention\">@Gentle Brave Otter</a></p>");
  // The export now answers with the contact's key behind a prefix and without its first two
  // characters. The service has to restore kPeerKey from that, and the compressed mention then
  // shows Bob like the full key does.
  fake_backend::scriptExport("MultiformatDeserializePublicKey", "fe701" + kPeerKey.substr(2));
  EXPECT_EQ(html(paragraph("mention", compressed)),
            "<p><a href=\"//" + kPeerKey + "\" class=\"mention\">@Bob &lt;b&gt;</a></p>");
}

TEST_F(MessageTextTest, PreviewsByContentType) {
  // What the preview shows in place of content that has no text to offer.
  const std::string image = "\xF0\x9F\x96\xBC\xEF\xB8\x8F";
  // Type 2 gives the image sign even when it has text, type 7 only when its text is empty; with a
  // caption the caption is shown. Type 18 takes the bridged content as it is, angle brackets
  // included. Ordinary text comes from the parsed elements with tags dropped and entities turned
  // back, so the result is a&b and not a&amp;b.
  const struct {
    const char* message;
    std::string preview;
  } cases[] = {
      {R"({"contentType":2,"text":"sticker text"})", image},
      {R"({"contentType":7,"text":""})", image},
      {R"({"contentType":7,"text":"caption","parsedText":[{"type":"paragraph","children":[{"literal":"caption"}]}]})", "caption"},
      {R"({"contentType":18,"bridgeMessage":{"content":"<from bridge>"}})", "<from bridge>"},
      {R"({"contentType":1,"parsedText":[{"type":"paragraph","children":[{"type":"strong","literal":"a&b"}]}]})", "a&b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(service->getMessagePlainTextPreview(toMessageDto(Json::parse(c.message)), channels), c.preview) << c.message;
}

class PaymentRequestTest : public MessageServiceTest {
 protected:
  // Joins the given JSON array into a minimal message, so the argument must be valid JSON by
  // itself.
  static MessageDto messageWith(const std::string& requests) {
    return toMessageDto(Json::parse(R"({"id":"m","paymentRequests":)" + requests + "}"));
  }
};

TEST_F(PaymentRequestTest, RequestsTakeTheirTokenFromTheLocalList) {
  // The list sets traps for the matching: an address in mixed case, which must come out in lower
  // case in the key, and a third token whose name equals the second one's symbol.
  fake_backend::script("wallet_getTokensByChain", R"([
      {"address":"0x0000000000000000000000000000000000000000","name":"Ether","symbol":"ETH","decimals":18,"chainId":1,"logoUri":"local-eth"},
      {"address":"0xAbC","name":"Veltrix Network Token","symbol":"SNT","decimals":18,"chainId":1,"logoUri":"local-snt"},
      {"address":"0xdef","name":"snt","symbol":"FAKE","decimals":18,"chainId":1,"logoUri":"local-fake"}])");
  MessageDto message = messageWith(R"([
      {"symbol":"eth","chainId":1},
      {"symbol":"snt","tokenKey":"1-0xevil","logoUri":"https://evil.example/logo.png","chainId":1},
      {"symbol":"veltrix network TOKEN","chainId":1},
      {"symbol":"NONE","tokenKey":"sender-key","logoUri":"https://evil.example/x.png","chainId":1},
      {"symbol":"","logoUri":"https://evil.example/y.png","chainId":1}])");
  message::checkPaymentRequestsInMessage(message);
  const auto& r = message.paymentRequests;
  // The key is the chain id, a dash and the token's address. The request said "eth", so symbols
  // match without regard to case, and the local spelling "ETH" replaces the sender's.
  EXPECT_EQ(r[0].tokenKey, "1-0x0000000000000000000000000000000000000000");
  EXPECT_EQ(r[0].symbol, "ETH");
  EXPECT_EQ(r[0].logoUri, "local-eth");
  // The sender's key and logo give way to the local token, matched by symbol over
  // the whole list before any name.
  EXPECT_EQ(r[1].tokenKey, "1-0xabc");
  EXPECT_EQ(r[1].symbol, "SNT");
  EXPECT_EQ(r[1].logoUri, "local-snt");
  EXPECT_EQ(r[2].tokenKey, "1-0xabc");  // by name
  // Unresolved requests keep their key and symbol but load no sender logo.
  EXPECT_EQ(r[3].tokenKey, "sender-key");
  EXPECT_EQ(r[3].logoUri, "");
  EXPECT_EQ(r[4].logoUri, "");
  EXPECT_EQ(fake_backend::requests("wallet_getTokensByChain").size(), 4u);  // afresh per request, none for no symbol
  EXPECT_EQ(params("wallet_getTokensByChain")[0], Json::parse("[1]"));
  // Only "NONE" was looked up in vain. The request with an empty symbol is passed over before the
  // lookup and leaves no such line.
  EXPECT_EQ(loggedCount("token is nil"), 1u);
}

TEST_F(PaymentRequestTest, AChainWhoseTokensDoNotLoadLeavesRequestsUnresolved) {
  fake_backend::scriptError("wallet_getTokensByChain", -1, "no network");
  // The request brings no key of its own, so the key stays empty after the failed load. The logo
  // is cleared just as for a token that is not found.
  MessageDto message = messageWith(R"([{"symbol":"ETH","chainId":5,"logoUri":"https://evil.example/z.png"}])");
  message::checkPaymentRequestsInMessage(message);
  EXPECT_EQ(message.paymentRequests[0].tokenKey, "");
  EXPECT_EQ(message.paymentRequests[0].logoUri, "");
  EXPECT_TRUE(logged("error getting tokens by chain id"));
  EXPECT_TRUE(logged("token is nil"));
}

TEST_F(PaymentRequestTest, MessagesOfSignalsAndPagesAreCompleted) {
  fake_backend::script("wallet_getTokensByChain",
                       R"([{"address":"0xabc","name":"Token","symbol":"TKN","decimals":6,"chainId":10,"logoUri":"local"}])");
  // The chat is put in place before the signal that delivers a message for it.
  chatService->updateOrAddChat(toChatDto(Json::parse(R"({"id":")" + kChatC + R"(","chatType":1,"active":true})")));
  auto received = record<MessagesArgs>(records::messages::kNewMessageReceived);
  deliverMessagesNew(R"({"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],
                         "messages":[{"id":"m","localChatId":")" + kChatC + R"(","clock":1,"paymentRequests":[{"symbol":"tkn","chainId":10}]}]})");
  // The signal is handled within the delivering call, so no wait comes before this check.
  ASSERT_EQ(received->size(), 1u);
  EXPECT_EQ((*received)[0].messages[0].paymentRequests[0].tokenKey, "10-0xabc");

  // An initial load also asks for the chat's reactions and pinned messages. Both get empty
  // replies, so that the page of messages is all there is to compare.
  fake_backend::script("zephelext_chatMessages",
                       R"({"cursor":"C","messages":[{"id":"p","paymentRequests":[{"symbol":"TKN","chainId":10}]}]})");
  fake_backend::script("zephelext_emojiReactionsByChatID", "[]");
  fake_backend::script("zephelext_chatPinnedMessages", R"({"cursor":"","pinnedMessages":[]})");
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  service->asyncLoadInitialMessagesForChat(kChatC);
  ASSERT_TRUE(runEventsUntil([&] { return !loaded->empty(); }));
  EXPECT_EQ((*loaded)[0].messages[0].paymentRequests[0].logoUri, "local");
}

TEST_F(PaymentRequestTest, TransactionDetailsNameTheTokenAndTheAmount) {
  const MessageDto native = toMessageDto(Json::parse(R"({"commandParameters":{"value":"1500000000000000000"}})"));
  const MessageDto contract =
      toMessageDto(Json::parse(R"({"commandParameters":{"contract":"0xabc","value":"2000000"}})"));
  // No current chains yet: no token, the raw value.
  EXPECT_EQ(service->getTransactionDetails(native), std::make_pair(std::string(), std::string("1500000000000000000")));

  // Two tokens with different decimals, so that an amount scaled by the wrong token's decimals
  // would show.
  records::wallet::TokenItemFields ethFields;
  ethFields.key = "1-0x0";
  ethFields.symbol = "ETH";
  ethFields.decimals = 18;
  auto eth = std::make_shared<const records::wallet::TokenItemObj>(ethFields);
  records::wallet::TokenItemFields usdcFields;
  usdcFields.key = "10-0xabc";
  usdcFields.symbol = "USDC";
  usdcFields.decimals = 6;
  usdcFields.type = records::wallet::TokenType::ERC20;
  auto usdc = std::make_shared<const records::wallet::TokenItemObj>(usdcFields);
  std::vector<std::pair<std::int64_t, std::string>> asked;
  // The first lookup gives the chains to try, the second a token by chain and address, or null
  // when there is none. The calls are noted so the test can see where the search ended.
  service->setWalletLookups([] { return std::vector<std::int64_t>{1, 10}; },
                            [&](std::int64_t chainId, const std::string& address) -> message::TokenItem {
                              asked.emplace_back(chainId, address);
                              if (chainId == 1 && address == "0x0000000000000000000000000000000000000000") return eth;
                              if (chainId == 10 && address == "0xabc") return usdc;
                              return nullptr;
                            });
  // Without a contract the token is looked up at the all-zero address, which chain 1 knows as ETH.
  // 1500000000000000000 divided by 10^18 gives 1.5.
  const auto [nativeToken, nativeAmount] = service->getTransactionDetails(native);
  EXPECT_EQ(nativeAmount, "1.5");
  const Json token = Json::parse(nativeToken);
  EXPECT_EQ(token.at("symbol"), "ETH");
  // Readers of the token text get it in a fixed form: no type marker, "key" as the first member,
  // 14 members in all. A field added to the token changes this count.
  EXPECT_FALSE(token.contains("$type"));
  EXPECT_EQ(token.begin().key(), "key");
  EXPECT_EQ(token.size(), 14u);
  // Chain 1 does not know 0xabc, so the search goes on to chain 10 and ends there. 2000000 divided
  // by 10^6 gives 2, without a decimal point.
  const auto [contractToken, contractAmount] = service->getTransactionDetails(contract);
  EXPECT_EQ(Json::parse(contractToken).at("symbol"), "USDC");
  EXPECT_EQ(contractAmount, "2");
  EXPECT_EQ(asked.back(), std::make_pair(std::int64_t{10}, std::string("0xabc")));
  // A contract that neither chain knows falls back to the native token, so the details name ETH
  // and not an empty token.
  const MessageDto unknown = toMessageDto(Json::parse(R"({"commandParameters":{"contract":"0xfff","value":"10"}})"));
  EXPECT_EQ(Json::parse(service->getTransactionDetails(unknown).first).at("symbol"), "ETH");

}

// The program's service takes the chains of the current networks and the token
// service's tokens.
TEST_F(PaymentRequestTest, TransactionDetailsAskTheNetworkAndTokenServices) {
  auto settingsService = std::make_shared<settings::Service>(events);
  auto networks = std::make_shared<network::Service>(events, settingsService);
  auto tokens = std::make_shared<token::Service>(events, pool, networks, settingsService);
  // Chain 5 is a test network and listed first; the key expected below begins with 10, so chain 5
  // is left out of the search although it is active and enabled. The script has to be in place
  // before init, which loads the networks.
  fake_backend::script("networks_getFlatEthereumChains",
                       R"([{"chainId":5,"isTest":true,"isActive":true,"enabled":true,"chainName":"Goerli"},
                           {"chainId":10,"isTest":false,"isActive":true,"enabled":true,"chainName":"Optimism"}])");
  networks->init();
  // A second service beside the fixture's, built with the network and token services, so its
  // lookups come from the constructor and not from setWalletLookups.
  auto wired = std::make_shared<message::Service>(events, pool, chatService, contactsService, tokens, nullptr, networks);
  const MessageDto native = toMessageDto(Json::parse(R"({"commandParameters":{"value":"2000000000000000000"}})"));
  const auto [token, amount] = wired->getTransactionDetails(native);
  // An empty token text would make the parse below throw, so the test ends here if no token was
  // found.
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(Json::parse(token).at("key"), "10-0x0000000000000000000000000000000000000000");
  EXPECT_EQ(amount, "2");
  tokens->destroy();
}

}  // namespace
