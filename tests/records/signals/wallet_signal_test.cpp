#include "records/signals/wallet_signal.h"
#include "tests/records/signals/signal_record_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using namespace signal_records;

using WalletSignalTest = SignalRecordTest;

TEST_F(WalletSignalTest, GeneralWalletEvents) {
  const std::string text =
      R"({"type":"wallet","event":{"type":"new-transfers","blockNumber":5,"accounts":null,"chainId":1}})";
  auto record = decode<WalletSignal>(text);
  ASSERT_TRUE(record);
  EXPECT_EQ(lastName(), "signal:wallet");
  EXPECT_EQ(record->eventType, "new-transfers");
  EXPECT_EQ(record->blockNumber, 5);
  EXPECT_TRUE(record->accounts.empty());
  EXPECT_EQ(record->chainId, 1);
  EXPECT_FALSE(record->erc20);
  EXPECT_FALSE(record->requestId);
  EXPECT_EQ(record->content, text);

  auto withId = decode<WalletSignal>(
      R"({"type":"wallet","event":{"type":"t","accounts":["0xa",3],"requestId":"7","blockNumber":1.5}})");
  ASSERT_TRUE(withId && withId->requestId);
  EXPECT_EQ(*withId->requestId, 0);
  EXPECT_EQ(withId->blockNumber, 0);
  EXPECT_EQ(withId->accounts, (std::vector<std::string>{"0xa", ""}));

  auto pending = decode<WalletSignal>(
      R"({"type":"wallet","event":{"type":"pending-transaction-status-changed","accounts":[],"message":""}})");
  ASSERT_TRUE(pending);
  EXPECT_EQ(lastName(), "signal:wallet.transaction.status-changed");
  EXPECT_FALSE(pending->transactionStatus);
  auto status = decode<WalletSignal>(
      R"({"type":"wallet","event":{"type":"pending-transaction-status-changed","accounts":[],)"
      R"("message":"{\"status\":\"Success\",\"hash\":\"0x1\"}"}})");
  ASSERT_TRUE(status && status->transactionStatus);
  EXPECT_EQ(status->transactionStatus->json->at("hash"), "0x1");
  auto notJson = decode<WalletSignal>(
      R"({"type":"wallet","event":{"type":"pending-transaction-status-changed","accounts":[],"message":"{nope"}})");
  ASSERT_TRUE(notJson);
  EXPECT_FALSE(notJson->transactionStatus);

  for (const char* dropped : {R"({"type":"wallet","event":{"type":"t"}})",
                              R"({"type":"wallet","event":{"type":"t","accounts":{}}})",
                              R"({"type":"wallet","event":"x"})", R"({"type":"wallet"})"})
    EXPECT_FALSE(decode<WalletSignal>(dropped)) << dropped;
}

TEST_F(WalletSignalTest, RouterAndRouteSignals) {
  auto hashes = decode<WalletSignal>(R"({"type":"wallet.sign.transactions","event":["0xh",1]})");
  ASSERT_TRUE(hashes);
  EXPECT_EQ(hashes->txHashes, (std::vector<std::string>{"0xh", ""}));
  auto notArray = decode<WalletSignal>(R"({"type":"wallet.sign.transactions","event":{}})");
  ASSERT_TRUE(notArray);
  EXPECT_TRUE(notArray->txHashes.empty());

  auto sent = decode<WalletSignal>(
      R"({"type":"wallet.router.transactions-sent","event":{"sendDetails":{"uuid":"u"},"sentTransactions":[{"hash":"h"}]}})");
  ASSERT_TRUE(sent && sent->transactionsSent && sent->transactionsSent->sendDetails);
  EXPECT_EQ(sent->transactionsSent->sentTransactions.size(), 1u);
  auto sign = decode<WalletSignal>(
      R"({"type":"wallet.router.sign-transactions","event":{"sendDetails":3,"signingDetails":{"address":"0x"}}})");
  ASSERT_TRUE(sign && sign->signTransactions);
  EXPECT_FALSE(sign->signTransactions->sendDetails);
  EXPECT_TRUE(sign->signTransactions->signingDetails);
  EXPECT_FALSE(decode<WalletSignal>(R"({"type":"wallet.router.sending-transactions-started","event":[1]})"));

  auto routes = decode<WalletSignal>(
      R"({"type":"wallet.suggested.routes","event":{"Uuid":"u1","Route":[{"ProcessorName":"p"}],)"
      R"("ErrorResponse":{"details":"d","code":5},"UpdatedPrices":{"ETH":2000,"DAI":1.5,"X":"no"}}})");
  ASSERT_TRUE(routes);
  EXPECT_EQ(routes->uuid, "u1");
  EXPECT_EQ(routes->routeJson, R"([{"ProcessorName":"p"}])");
  EXPECT_EQ(routes->bestRoute.size(), 1u);
  EXPECT_EQ(routes->errorDetails, "d");
  EXPECT_EQ(routes->errorCode, "");
  EXPECT_EQ(routes->updatedPrices, (std::map<std::string, double>{{"ETH", 2000.0}, {"DAI", 1.5}, {"X", 0.0}}));

  clearConsole();
  auto partial = decode<WalletSignal>(
      R"({"type":"wallet.suggested.routes","event":{"Uuid":"u2","Route":[],"UpdatedPrices":[1]}})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->uuid, "u2");
  EXPECT_EQ(partial->routeJson, "[]");
  EXPECT_NE(console().find("Error parsing best route: "), std::string::npos);

  for (const char* type : {"wallet", "wallet.token-lists.updated", "wallet.router.transactions-sent"}) {
    auto null = decode<WalletSignal>(std::string(R"({"type":")") + type + R"(","event":null})");
    ASSERT_TRUE(null) << type;
    EXPECT_EQ(lastName(), std::string("signal:") + type);
    EXPECT_TRUE(null->eventType.empty());
  }
}

}  // namespace
