/*
 * Checks WalletSignal, the one record that serves the general wallet event, the router signals and
 * the suggested routes. The texts go through the fixture's decode, which returns the emitted
 * record or null for a dropped signal, and the tests then read the fields that the signal's type
 * fills. Three outcomes are kept apart: a full record, a record in which unreadable parts stay at
 * their defaults, and no record at all. Suggested routes can add a fourth, a record flagged as
 * routeUnreadable with an error in the log.
 */
#include "records/signals/wallet_signal.h"
#include "tests/records/signals/signal_record_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using namespace signal_records;

using WalletSignalTest = SignalRecordTest;

// accounts decides whether the event stands: null gives an empty list, but leaving it out or
// giving an object drops the signal. The other members tried with a wrong kind fall back to
// defaults.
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
  // A requestId of the wrong kind still counts as given, so the field is set but holds 0, unlike
  // above where it was left out. In the same way 1.5 is not cut to 1 but gives 0, and the account
  // 3 becomes an empty string in its place.
  EXPECT_EQ(*withId->requestId, 0);
  EXPECT_EQ(withId->blockNumber, 0);
  EXPECT_EQ(withId->accounts, (std::vector<std::string>{"0xa", ""}));

  // This inner type moves the record to another event name, though the signal's own type is still
  // wallet. An empty message leaves transactionStatus unset.
  auto pending = decode<WalletSignal>(
      R"({"type":"wallet","event":{"type":"pending-transaction-status-changed","accounts":[],"message":""}})");
  ASSERT_TRUE(pending);
  EXPECT_EQ(lastName(), "signal:wallet.transaction.status-changed");
  EXPECT_FALSE(pending->transactionStatus);
  // message is a string that holds JSON, so it is parsed a second time; a failure there, as with
  // "{nope" below, costs only the status and not the signal.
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

// How much a wrong kind costs depends on the type: an object in place of the hash list gives an
// empty list, a number for sendDetails loses just that part, and a list as the event of
// sending-transactions-started drops the signal.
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
  // The code 5 is a number and not a string, so it reads as empty, while the price "no" below
  // keeps its key X with 0.0.
  EXPECT_EQ(routes->errorCode, "");
  EXPECT_EQ(routes->updatedPrices, (std::map<std::string, double>{{"ETH", 2000.0}, {"DAI", 1.5}, {"X", 0.0}}));


  for (const char* type : {"wallet", "wallet.token-lists.updated", "wallet.router.transactions-sent"}) {
    auto null = decode<WalletSignal>(std::string(R"({"type":")") + type + R"(","event":null})");
    ASSERT_TRUE(null) << type;
    EXPECT_EQ(lastName(), std::string("signal:") + type);
    EXPECT_TRUE(null->eventType.empty());
  }
}

// A route that is null or an object is a reply without paths, not a failure: the
// router's own error and the prices reach subscribers, nothing is logged.
TEST_F(WalletSignalTest, ARouteWithoutPathsKeepsTheRoutersErrorAndPrices) {
  struct Case {
    const char* event;
    std::size_t paths;
    const char* code;
    const char* details;
    std::map<std::string, double> prices;
  };
  const Case cases[] = {
      {R"({"Uuid":"u","ErrorResponse":{"details":"d","code":"WR-9"},"Route":null})", 0, "WR-9", "d", {}},
      {R"({"Uuid":"u","Route":{"a":1},"ErrorResponse":{"details":"d","code":"WR-9"}})", 0, "WR-9", "d", {}},
      {R"({"Uuid":"u","UpdatedPrices":{"ETH":2},"Route":null,"ErrorResponse":{"code":"WR-9","details":"d"}})", 0,
       "WR-9", "d", {{"ETH", 2.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    clearConsole();
    auto routes = decode<WalletSignal>(std::string(R"({"type":"wallet.suggested.routes","event":)") + c.event + "}");
    ASSERT_TRUE(routes);
    EXPECT_EQ(routes->uuid, "u");
    EXPECT_EQ(routes->bestRoute.size(), c.paths);
    EXPECT_EQ(routes->errorCode, c.code);
    EXPECT_EQ(routes->errorDetails, c.details);
    EXPECT_EQ(routes->updatedPrices, c.prices);
    EXPECT_FALSE(routes->routeUnreadable);
    EXPECT_EQ(console().find("Error parsing best route"), std::string::npos) << console();
  }
}

// A route reply that fails to read halfway reaches subscribers as its uuid, wherever it
// stands, and what was read before the failing key: the route's paths when they were
// read whole, never a part of them, and none of the keys after it. The failure is
// logged.
TEST_F(WalletSignalTest, ARouteThatFailsHalfwayKeepsWhatCameBeforeIt) {
  struct Case {
    const char* event;
    const char* uuid;
    const char* error;
    const char* routeJson;
    std::map<std::string, double> prices;
    const char* details;
    // 0 also stands for routeUnreadable below; only the row that sets it to 1 expects a readable
    // route.
    std::size_t paths = 0;
  };
  // In u3 the entry 5 fails the route, so the path already read is dropped, routeJson still holds
  // the full text, and the ETH price after it is not read, though the Uuid after it is. In u4 the
  // price and error come first and stay. In u5 the repeated name a leaves even routeJson empty. In
  // u7 the prices fail before the route is reached.
  const Case cases[] = {
      {R"({"Route":[{"ProcessorName":"p"},5],"Uuid":"u3","UpdatedPrices":{"ETH":1}})", "u3",
       "router record is not an object", R"([{"ProcessorName":"p"},5])", {}, ""},
      {R"({"Uuid":"u4","UpdatedPrices":{"ETH":1},"ErrorResponse":{"details":"d"},"Route":[7]})", "u4",
       "router record is not an object", "[7]", {{"ETH", 1.0}}, "d"},
      {R"({"Uuid":"u5","Route":[{"a":1,"a":2}],"ErrorResponse":{"details":"d"}})", "u5",
       "Unexpected duplicated field name", "", {}, ""},
      // Prices that are no object fail the event after a route read whole, which stands.
      {R"({"Uuid":"u6","Route":[{"ProcessorName":"p"}],"ErrorResponse":{"details":"d"},"UpdatedPrices":[1]})", "u6",
       "", R"([{"ProcessorName":"p"}])", {}, "d", 1},
      {R"({"Uuid":"u7","UpdatedPrices":"ETH","Route":[{"ProcessorName":"p"}]})", "u7", "", "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    clearConsole();
    auto failed = decode<WalletSignal>(std::string(R"({"type":"wallet.suggested.routes","event":)") + c.event + "}");
    ASSERT_TRUE(failed);
    EXPECT_EQ(lastName(), "signal:wallet.suggested.routes");
    EXPECT_EQ(failed->uuid, c.uuid);
    EXPECT_EQ(failed->routeUnreadable, c.paths == 0);
    EXPECT_EQ(failed->routeJson, c.routeJson);
    EXPECT_EQ(failed->bestRoute.size(), c.paths);
    EXPECT_EQ(failed->updatedPrices, c.prices);
    EXPECT_EQ(failed->errorDetails, c.details);
    EXPECT_EQ(failed->errorCode, "");
    EXPECT_NE(console().find("Error parsing best route: "), std::string::npos);
    // An empty error is found in any text, so for u6 and u7 only the line above checks the log.
    EXPECT_NE(console().find(c.error), std::string::npos) << console();
  }
  // Text that is not JSON is not a route error: the signal is dropped.
  EXPECT_FALSE(decode<WalletSignal>(R"({"type":"wallet.suggested.routes","event":{"Uuid":"u","Route":[{"a":)"));
}

// Nesting beyond the reader's depth limit ends in a dropped signal, on every road of
// the wallet decoder, and wide objects are read whole.
TEST_F(WalletSignalTest, DeepSignalsAreDroppedAndWideOnesRead) {
  const int depth = 16000;
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  for (const char* type : {"wallet", "wallet.router.sending-transactions-started", "wallet.suggested.routes",
                           "wallet.router.transactions-sent"}) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(decode<WalletSignal>(std::string(R"({"type":")") + type + R"(","event":)" + deep + "}"));
    EXPECT_FALSE(decode<WalletSignal>(std::string(R"({"type":")") + type +
                                      R"(","event":{"type":"t","accounts":[],"sendDetails":{"x":)" + deep +
                                      R"(},"Route":)" + deep + "}}"));
  }
  // The quotes are escaped because this goes inside the message string. The outer text is
  // therefore shallow and the signal survives; only the second parse meets the depth, and the
  // status is lost.
  const std::string status = R"({\"hash\":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
  auto deepStatus = decode<WalletSignal>(
      R"({"type":"wallet","event":{"type":"pending-transaction-status-changed","accounts":[],"message":")" + status +
      R"("}})");
  ASSERT_TRUE(deepStatus);
  EXPECT_FALSE(deepStatus->transactionStatus);

  const int width = 100000;
  std::string prices;
  std::string members;
  // prices starts its own object, so its first entry has no comma; members follows chainId, so
  // each of its entries has one.
  for (int i = 0; i < width; ++i) {
    const std::string n = std::to_string(i);
    prices += (i ? ",\"" : "\"") + std::string("T") + n + "\":" + n;
    members += ",\"m" + n + "\":" + n;
  }
  auto wide = decode<WalletSignal>(R"({"type":"wallet.suggested.routes","event":{"Uuid":"w","UpdatedPrices":{)" +
                                   prices + "}}}");
  ASSERT_TRUE(wide);
  // The names T0 to T99999 differ, so a full count means no price was lost or merged.
  ASSERT_EQ(wide->updatedPrices.size(), static_cast<std::size_t>(width));
  EXPECT_EQ(wide->updatedPrices.at("T99999"), 99999.0);
  auto general = decode<WalletSignal>(R"({"type":"wallet","event":{"type":"t","accounts":[],"chainId":7)" +
                                      members + "}}");
  ASSERT_TRUE(general);
  // chainId stands before the 100000 extra members, which must neither fail the signal nor change
  // it.
  EXPECT_EQ(general->chainId, 7);
}

}  // namespace
