// Building, signing and sending through the fake backend: the answers that count as
// accepted, refused or unexpected; the router's sending signals turned into events
// (signing requests, failures reported as a sent transaction without one, each sent
// transaction, status changes), signals without send details dropped; signing by
// password without the password ever logged; pending transactions; decoded input.
#include <gtest/gtest.h>

#include "services/wallet_common/transaction_dto.h"
#include "tests/services/transaction/transaction_fixture.h"

namespace {

using nlohmann::ordered_json;
using transaction::RouterTransactionArgs;

// Answers the method with the reply text, its id echoed ("%ID%" in the text).
void replyWith(const std::string& method, const std::string& text) {
  // The handler runs later, for each call of the method, so it holds its own copy of the text.
  fake_backend::onRpc(method, [text](const std::string& request) -> fake_backend::Reply {
    std::string reply = text;
    // The text must contain "%ID%": without it find returns npos and replace throws. The 4 is the
    // length of that mark. The id is put in as JSON, so a number stays a number and a string keeps
    // its quotes.
    reply.replace(reply.find("%ID%"), 4, ordered_json::parse(request)["id"].dump());
    return reply;
  });
}

// The signals below wrap or extend these details. The checks rely on their values: uuid "u1", the
// addresses 0xaa and 0xbb in that order, and the amount 0x5, read as 5.
constexpr const char* kDetails =
    R"({"uuid":"u1","sendType":0,"fromChain":1,"toChain":1,"fromAddress":"0xaa","toAddress":"0xbb","fromToken":"ETH","toToken":"ETH","fromAmount":"0x5","toAmount":"0x5"})";

using SendingTest = TransactionServiceTest;

TEST_F(SendingTest, BuildAndSendAnswersAsTexts) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> script;
    std::string build;
    std::string send;
  };
  // Both calls return an error text, empty when accepted. A null result is acceptance; an object
  // is an answer of the wrong kind, named differently by each method; a reply with no result
  // member at all is a failure of the call itself.
  const Case cases[] = {
      {"null", [](const std::string& m) { fake_backend::script(m, "null"); }, "", ""},
      {"object", [](const std::string& m) { fake_backend::script(m, "{}"); }, "unexpected transfer response",
       "unexpected sending transactions response"},
      {"no result", [](const std::string& m) { replyWith(m, R"({"jsonrpc":"2.0","id":%ID%})"); }, "no result", "no result"},
  };
  for (const auto& c : cases) {
    c.script("wallet_buildTransactionsFromRoute");
    c.script("wallet_sendRouterTransactionsWithSignatures");
    EXPECT_EQ(transactions->buildTransactionsForRoute("u1"), c.build) << c.name;
    // The hashes are given out of alphabetical order on purpose of the check below: the request
    // must list 0xh1 before 0xh0, so a container that sorts them on the way would fail it.
    EXPECT_EQ(transactions->sendSignedRouteTransactions("u1", {{"0xh1", {"r1", "s1", "00"}}, {"0xh0", {"r0", "s0", "01"}}}),
              c.send)
        << c.name;
  }
  EXPECT_EQ(paramsOf("wallet_buildTransactionsFromRoute").at(0), R"(["u1"])");
  EXPECT_EQ(paramsOf("wallet_sendRouterTransactionsWithSignatures").at(0),
            R"([{"uuid":"u1","signatures":{"0xh1":{"r":"r1","s":"s1","v":"00"},"0xh0":{"r":"r0","s":"s0","v":"01"}}}])");
  fake_backend::scriptError("wallet_buildTransactionsFromRoute", -32000, "no route u1");
  // Searched for, not compared whole, since only the backend's own message has to survive in the
  // returned text.
  EXPECT_NE(transactions->buildTransactionsForRoute("u1").find("no route u1"), std::string::npos);
  EXPECT_TRUE(logged("error building transactions"));
  EXPECT_TRUE(logged("veltrixd - transfer failed"));
}

TEST_F(SendingTest, SigningRequestsAndTheirFailures) {
  signal("wallet.router.sign-transactions", std::string(R"({"sendDetails":)") + kDetails +
                                                R"(,"signingDetails":{"address":"0xaa","keyUid":"0xk","hashes":["0x1","0x2"]}})");
  const auto requests = emitted<transaction::SigningRequestArgs>("signRouterTransactions");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->data->signingDetails->hashes, (std::vector<std::string>{"0x1", "0x2"}));
  EXPECT_EQ(requests[0]->data->sendDetails->uuid, "u1");
  // A request that can be signed is not yet a sent transaction, so nothing is reported as sent at
  // this point.
  EXPECT_EQ(seenCount("transactionSent"), 0u);

  // The router could not build: reported as a send without transactions.
  ordered_json failed = ordered_json::parse(kDetails);
  // The error sits inside the send details and outweighs the signing details, which are present
  // and hold a hash.
  failed["errorResponse"] = {{"code", "E1"}, {"details", "insufficient funds"}};
  signal("wallet.router.sign-transactions", R"({"sendDetails":)" + failed.dump() + R"(,"signingDetails":{"hashes":["0x1"]}})");
  // No error here, but no signing details either; with nothing to sign this takes the same path as
  // a router error.
  signal("wallet.router.sign-transactions", std::string(R"({"sendDetails":)") + kDetails + "}");
  EXPECT_EQ(seenCount("signRouterTransactions"), 1u);
  // Each of the two failures adds its own pair of events, addresses first and then the send; the
  // signing request stays the single one from the good signal.
  EXPECT_EQ(seen, (std::vector<std::string>{"signRouterTransactions", "markWalletAddressesAsShown", "transactionSent",
                                            "markWalletAddressesAsShown", "transactionSent"}));
  const auto sent = emitted<RouterTransactionArgs>("transactionSent");
  // An empty status marks a send that did not happen; a transaction under way says "Sending".
  EXPECT_EQ(sent[0]->status, "");
  EXPECT_FALSE(sent[0]->sentTransactionRecord);
  // The event carries the details in two forms, sendDetails and sendDetailsRecord, and listeners
  // of either must find the router's error.
  ASSERT_TRUE(sent[0]->sendDetails.errorResponse);
  EXPECT_EQ(sent[0]->sendDetails.errorResponse->details, "insufficient funds");
  EXPECT_EQ(sent[0]->sendDetailsRecord->errorResponse->code, "E1");
  const auto shown = emitted<records::wallet::WalletAddressesArgs>("markWalletAddressesAsShown");
  EXPECT_EQ(shown[0]->addresses, (std::vector<std::string>{"0xaa", "0xbb"}));
}

TEST_F(SendingTest, SignalsWithoutSendDetailsAreDropped) {
  // Null details and absent details are treated alike, even when there are hashes to sign.
  signal("wallet.router.sign-transactions", R"({"sendDetails":null,"signingDetails":{"hashes":["0x1"]}})");
  signal("wallet.router.sign-transactions", R"({"signingDetails":{"hashes":["0x1"]}})");
  signal("wallet.router.transactions-sent", R"({"sentTransactions":[{"hash":"0x1"}]})");
  // This signal's whole body is the send details, so a null body is its form of missing details.
  signal("wallet.router.sending-transactions-started", "null");
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(logged("without send details"));
  // Details that do not read drop their signal too.
  signal("wallet.router.transactions-sent", R"({"sendDetails":{"fromAmount":"0x1g"},"sentTransactions":[]})");
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(logged("Error decoding signal"));
}

TEST_F(SendingTest, SentTransactionsAndStatusChanges) {
  // The details are the body itself here, while the next signal nests them under "sendDetails".
  signal("wallet.router.sending-transactions-started", kDetails);
  signal("wallet.router.transactions-sent", std::string(R"({"sendDetails":)") + kDetails +
                                                R"(,"sentTransactions":[{"hash":"0x1"},{"hash":"0x2","approvalTx":true},{"hash":"0x3"}]})");
  // The addresses are marked once per signal, ahead of the transactions; then comes one event for
  // each of the three, in the order of the list.
  EXPECT_EQ(seen, (std::vector<std::string>{"sendingTransactionsStarted", "markWalletAddressesAsShown", "transactionSent",
                                            "transactionSent", "transactionSent"}));
  const auto started = emitted<RouterTransactionArgs>("sendingTransactionsStarted");
  EXPECT_EQ(started[0]->status, "Sending");
  const auto sent = emitted<RouterTransactionArgs>("transactionSent");
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& s : sent) EXPECT_EQ(s->status, "Sending");
  EXPECT_EQ(sent[1]->sentTransaction->hash, "0x2");
  // An approval is reported like the other transactions; the flag on its record is what tells it
  // apart.
  EXPECT_TRUE(sent[1]->sentTransactionRecord->approvalTx);
  EXPECT_EQ(sent[2]->sendDetails.fromAmount, UInt256(5));

  // An empty list still gives one event, with the empty status of a failed send, so a listener
  // waiting for the outcome hears of it.
  signal("wallet.router.transactions-sent", std::string(R"({"sendDetails":)") + kDetails + R"(,"sentTransactions":[]})");
  EXPECT_EQ(emitted<RouterTransactionArgs>("transactionSent").back()->status, "");

  seen.clear();
  const ordered_json message{{"status", "Success"}, {"hash", "0x1"}, {"chainId", 1},
                             {"sendDetails", ordered_json::parse(kDetails)},
                             {"sentTransactions", ordered_json::parse(R"([{"hash":"0x1"},{"hash":"0x2"}])")}};
  // The message is JSON text within JSON: it is dumped to a string here and the whole is dumped
  // again, so the service has to parse twice.
  const ordered_json wallet{{"type", "pending-transaction-status-changed"}, {"accounts", {"0xaa"}}, {"chainId", 1},
                            {"message", message.dump()}};
  signal("wallet", wallet.dump());
  const auto changed = emitted<RouterTransactionArgs>("transactionStatusChanged");
  // One event per entry of sentTransactions, not one for the message's own hash 0x1. Both share
  // the status and the details with uuid "u1".
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0]->status, "Success");
  EXPECT_EQ(changed[1]->sentTransaction->hash, "0x2");
  EXPECT_EQ(changed[1]->sendDetails.uuid, "u1");
}

TEST_F(SendingTest, HistoryEventsAndOtherWalletEvents) {
  // The first two types each become an event of their own; the third must leave no entry among the
  // recorded events.
  for (const char* type : {"fetching-history-error", "non-archival-node-detected", "wallet-tick-reload"})
    signal("wallet", std::string(R"({"type":")") + type + R"(","accounts":[]})");
  EXPECT_EQ(seen, (std::vector<std::string>{"historyError", "historyNonArchivalNode"}));
}

TEST_F(SendingTest, SigningByPasswordNeverLogsThePassword) {
  const std::string password = "0x5ecret5ecret5ecret";
  fake_backend::script("wallet_signMessage", R"("0xabc")");
  EXPECT_EQ(transactions->signMessage("0xaa", password, "0xhash"), (std::pair<std::string, std::string>{"0xabc", ""}));
  // The backend wants hash, address, password, while signMessage takes address, password, hash.
  // The three are plain strings, so a swap would compile and only this check would show it.
  EXPECT_EQ(paramsOf("wallet_signMessage").at(0), R"(["0xhash","0xaa",")" + password + "\"]");
  // A result that is no string gives an empty signature, not the number turned into text.
  fake_backend::script("wallet_signMessage", "5");
  EXPECT_EQ(transactions->signMessage("0xaa", password, "0xhash").first, "");
  // A backend that echoes what it was given.
  fake_backend::scriptError("wallet_signMessage", -32000, "invalid password " + password);
  // The returned error is for display, so the password is replaced by a mark there too, not only
  // in the log.
  const auto [signature, error] = transactions->signMessage("0xaa", password, "0xhash");
  EXPECT_EQ(signature, "");
  EXPECT_NE(error.find("<redacted>"), std::string::npos);
  EXPECT_EQ(error.find(password), std::string::npos);
  EXPECT_TRUE(logged("veltrixd - wallet_signMessage failed"));
  // The RPC layer's own line names the failure; the service's lines never the secret.
  for (const std::string& line : {std::string("error signing message"), std::string("wallet_signMessage failed")}) {
    const std::string text = console();
    const auto at = text.find(line);
    // Stops the test if the line was not logged: substr with npos as its start would throw.
    ASSERT_NE(at, std::string::npos);
    // Takes the text from the phrase to the end of its line. If it is the last line and has no
    // newline, the count is huge and substr cuts it at the end of the text.
    const std::string rest = text.substr(at, text.find('\n', at) - at);
    EXPECT_EQ(rest.find(password), std::string::npos) << rest;
  }
}

TEST_F(SendingTest, PendingTransactionsByType) {
  fake_backend::script("wallet_getPendingTransactions",
                       R"([{"type":"WalletTransfer","hash":"0x1","value":"1"},{"type":"RegisterENS","hash":"0x2","value":"2"},
                           {"type":"WalletTransfer","hash":"0x3","value":"3"}])");
  EXPECT_EQ(transactions->loadPendingTransactions().size(), 3u);
  // Filtering keeps the backend's order: 0x1 and 0x3 remain, so index 1 is 0x3.
  const auto transfers = transactions->pendingTransactionsOfType(wallet_common::PendingTransactionType::WalletTransfer);
  ASSERT_EQ(transfers.size(), 2u);
  EXPECT_EQ(transfers[1]->hash, "0x3");
  fake_backend::scriptError("wallet_getPendingTransactions", -32000, "down");
  // A failed call gives an empty list and a log line, no exception; from the list alone it looks
  // the same as having nothing pending.
  EXPECT_TRUE(transactions->loadPendingTransactions().empty());
  EXPECT_TRUE(logged("error: "));
}

TEST_F(SendingTest, DecodedInputDataArrivesAsAnEvent) {
  // The x delimiter is needed because the text itself contains a parenthesis followed by a quote,
  // which would end a plain raw string early.
  fake_backend::script("wallet_fetchDecodedTxData", R"x("transfer(address,uint256)")x");
  transactions->fetchDecodedTxData("0xt1", "0xa9059cbb");
  // The answer arrives later, from another task. Each wait also keeps the next script call from
  // changing the reply before the running request has read it, and fixes the order of the events
  // checked below.
  ASSERT_EVENTUALLY(seenCount("transactionDecoded") == 1);
  auto decoded = emitted<records::wallet::TransactionDecodedArgs>("transactionDecoded");
  EXPECT_EQ(decoded[0]->dataDecoded, "transfer(address,uint256)");
  EXPECT_EQ(decoded[0]->txHash, "0xt1");
  // Only the input data is sent. The hash is kept on this side and put back into the event, so
  // that a listener can match the answer to its transaction.
  EXPECT_EQ(paramsOf("wallet_fetchDecodedTxData").at(0), R"(["0xa9059cbb"])");
  // A result that is no text, a failed call, and an answer that does not read.
  fake_backend::script("wallet_fetchDecodedTxData", R"({"name":"transfer"})");
  transactions->fetchDecodedTxData("0xt2", "0x");
  ASSERT_EVENTUALLY(seenCount("transactionDecoded") == 2);
  fake_backend::scriptError("wallet_fetchDecodedTxData", -32000, "cannot decode");
  transactions->fetchDecodedTxData("0xt3", "0x");
  ASSERT_EVENTUALLY(seenCount("transactionDecoded") == 3);
  // Handed straight to the handler, so the event is there on return and needs no wait.
  transactions->onFetchDecodedTxData("{not json");
  decoded = emitted<records::wallet::TransactionDecodedArgs>("transactionDecoded");
  ASSERT_EQ(decoded.size(), 4u);
  // Each kind of failure still emits an event, so a listener is not left waiting. The text is
  // empty for a result that is no string, and the hash is kept; only the unreadable answer, where
  // the hash cannot be read either, leaves it empty.
  EXPECT_EQ(decoded[1]->dataDecoded, "");
  EXPECT_EQ(decoded[1]->txHash, "0xt2");
  EXPECT_EQ(decoded[2]->txHash, "0xt3");
  EXPECT_EQ(decoded[3]->txHash, "");
  EXPECT_TRUE(logged("Error decoding tx input"));
  EXPECT_TRUE(logged("Error parsing decoded tx input data"));
}

}  // namespace
