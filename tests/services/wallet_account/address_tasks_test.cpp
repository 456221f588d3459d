// Questions about one URL, key or address through the fake backend: the chain id of
// an RPC URL, derived addresses, checksums, paired devices, which candidate
// addresses the profile already holds (with the details of the new ones), and the
// capacities.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include "core/utils/keccak.h"

namespace {

using namespace wallet_account_test;
using wallet_account::AddressDetailsArgs;
using wallet_account::ChainIdForUrlArgs;
using wallet_account::DerivedAddressesArgs;

TEST_F(WalletAccountTest, TheChainIdOfAnRpcUrl) {
  start();
  const auto fetched = record<ChainIdForUrlArgs>(wallet_account::kChainIdForUrlFetchedEvent);
  struct Case {
    const char* name;
    const char* reply;  // none: an error reply
    bool success;
    std::int64_t chainId;
  };
  const Case cases[] = {{"an integer", "10", true, 10}, {"a text", R"("10")", true, 0}, {"an error", nullptr, false, -1}};
  for (const Case& c : cases) {
    if (c.reply)
      fake_backend::script("wallet_fetchChainIDForURL", c.reply);
    else
      fake_backend::scriptError("wallet_fetchChainIDForURL", -32000, "no answer");
    const std::size_t before = fetched->size();
    service->fetchChainIdForUrl("https://rpc.example/" + std::string(c.name), true);
    ASSERT_TRUE(runEventsUntil([&] { return fetched->size() == before + 1; })) << c.name;
    const ChainIdForUrlArgs& got = fetched->back();
    EXPECT_EQ(got.success, c.success) << c.name;
    EXPECT_EQ(got.chainId, c.chainId) << c.name;
    EXPECT_EQ(got.url, "https://rpc.example/" + std::string(c.name));
    EXPECT_TRUE(got.isMainUrl);
  }
  EXPECT_EQ(params(fake_backend::requests("wallet_fetchChainIDForURL")[0]), Json::array({"https://rpc.example/an integer"}));
  EXPECT_NE(console().find("error when fetching chaind id from url: "), std::string::npos);
}

// Each answer carries the identity its request was given, the failed one too: the
// add-account popup takes only the answer of the derivation it asked last.
TEST_F(WalletAccountTest, DerivedAddressesAndTheirFailure) {
  start();
  const auto fetched = record<DerivedAddressesArgs>(wallet_account::kDerivedAddressesFetchedEvent);
  fake_backend::script("wallet_getDerivedAddresses",
                       R"([{"address":"0xd1","public-key":"0x04d1","path":"m/44'/60'/0'/0/1","hasActivity":true,"alreadyCreated":false}])");
  service->fetchDerivedAddresses("derivation-1", "secret", kDefault, {}, true);
  ASSERT_TRUE(runEventsUntil([&] { return fetched->size() == 1; }));
  EXPECT_EQ(fetched->front().uniqueId, "derivation-1");
  EXPECT_EQ(params(fake_backend::requests("wallet_getDerivedAddresses")[0]),
            Json::array({hashPassword("secret"), kDefault, Json::array()}));
  ASSERT_EQ(fetched->front().derivedAddresses.size(), 1u);
  EXPECT_EQ(fetched->front().derivedAddresses[0].path, "m/44'/60'/0'/0/1");
  EXPECT_TRUE(fetched->front().derivedAddresses[0].hasActivity);
  // A failure comes as an empty list with its reason; the service logs nothing of it.
  fake_backend::scriptError("wallet_getDerivedAddresses", -32000, "invalid password");
  service->fetchDerivedAddresses("derivation-2", "0xalreadyhashed", kDefault, {"m/1"}, false);
  ASSERT_TRUE(runEventsUntil([&] { return fetched->size() == 2; }));
  EXPECT_EQ(fetched->back().uniqueId, "derivation-2");
  EXPECT_EQ(params(fake_backend::requests("wallet_getDerivedAddresses")[1])[0], "0xalreadyhashed");
  EXPECT_TRUE(fetched->back().derivedAddresses.empty());
  EXPECT_EQ(fetched->back().error.rfind("Error fetching derived address: ", 0), 0u);
  EXPECT_NE(fetched->back().error.find("invalid password"), std::string::npos);
  for (const std::string& line : consoleLines())
    if (line.find("topic=wallet-account-service") != std::string::npos)
      EXPECT_EQ(line.find("invalid password"), std::string::npos) << line;
}

// An answer that does not read is still announced, with its reason and no addresses,
// so the popup that waits for it stops waiting; nothing escapes the slot.
TEST_F(WalletAccountTest, AnUnreadableDerivedAddressesAnswerIsAnnouncedWithItsReason) {
  start();
  const auto fetched = record<DerivedAddressesArgs>(wallet_account::kDerivedAddressesFetchedEvent);
  const auto fromPhrase = record<DerivedAddressesArgs>(wallet_account::kDerivedAddressesFromMnemonicFetchedEvent);
  for (const char* answer : {"not json", R"({"derivedAddresses":[{"address":)", ""}) {
    SCOPED_TRACE(answer);
    const std::size_t before = fetched->size();
    service->onDerivedAddressesFetched(QString::fromUtf8(answer));
    service->onDerivedAddressesForMnemonicFetched(QString::fromUtf8(answer));
    ASSERT_EQ(fetched->size(), before + 1);
    EXPECT_TRUE(fetched->back().derivedAddresses.empty());
    EXPECT_FALSE(fetched->back().error.empty());
    ASSERT_EQ(fromPhrase->size(), before + 1);
    EXPECT_FALSE(fromPhrase->back().error.empty());
  }
}

// Three candidates, the second already an account: an announcement after each check
// with the entries so far, and a details task with the caller's identity for each new
// one. The first check fails: its reason stays in every later announcement of the call.
TEST_F(WalletAccountTest, CandidateAddressesAreCheckedOneByOne) {
  start();
  const auto checked = record<AddressDetailsArgs>(wallet_account::kAddressAlreadyAddedFetchedEvent);
  const auto details = record<AddressDetailsArgs>(wallet_account::kAddressDetailsFetchedEvent);
  fake_backend::onRpc("wallet_addressExists", [](const std::string& request) {
    const Json parsed = Json::parse(request);
    const std::string address = parsed["params"][0];
    Json reply = {{"jsonrpc", "2.0"}, {"id", parsed["id"]}};
    if (address == "0xa1")
      reply["error"] = {{"code", -32000}, {"message", "busy"}};
    else
      reply["result"] = address == "0xa2" ? Json(true) : Json("no");
    return fake_backend::Reply(reply.dump());
  });
  fake_backend::onRpc("wallet_addressDetails", [](const std::string& request) {
    const Json parsed = Json::parse(request);
    const std::string address = parsed["params"][0]["address"];
    Json reply = {{"jsonrpc", "2.0"}, {"id", parsed["id"]}};
    if (address == "0xa4")
      reply["error"] = {{"code", -32000}, {"message", "no details"}};
    else
      reply["result"] = {{"address", address}, {"public-key", "0x04"}, {"path", "m/9"}, {"hasActivity", true},
                         {"alreadyCreated", false}};
    return fake_backend::Reply(reply.dump());
  });
  service->fetchDetailsForAddresses("request-7", {"0xa1", "0xa2", "0xa3", "0xa4"});
  ASSERT_EQ(checked->size(), 4u);
  const std::size_t entries[] = {0, 1, 2, 3};
  for (std::size_t i = 0; i < 4; ++i) {
    // One record for the call: it names no request, and the first check's error stays.
    EXPECT_EQ((*checked)[i].uniqueId, "") << i;
    EXPECT_EQ((*checked)[i].derivedAddresses.size(), entries[i]) << i;
    EXPECT_NE((*checked)[i].error.find("busy"), std::string::npos) << i;
  }
  EXPECT_TRUE((*checked)[3].derivedAddresses[0].alreadyCreated);   // 0xa2
  EXPECT_FALSE((*checked)[3].derivedAddresses[1].alreadyCreated);  // 0xa3: "no" is no true
  // Details of the two new ones, in whichever order their tasks end.
  ASSERT_TRUE(runEventsUntil([&] { return details->size() == 2; }));
  EXPECT_EQ(fake_backend::requests("wallet_addressDetails").size(), 2u);
  for (const AddressDetailsArgs& got : *details) {
    EXPECT_EQ(got.uniqueId, "request-7");
    ASSERT_EQ(got.derivedAddresses.size(), 1u);
    if (got.derivedAddresses[0].address == "0xa3") {
      EXPECT_EQ(got.derivedAddresses[0].path, "m/9");
      EXPECT_EQ(got.error, "");
    } else {
      EXPECT_EQ(got.derivedAddresses[0].address, "0xa4");  // the placeholder names it
      EXPECT_EQ(got.derivedAddresses[0].path, "");
      EXPECT_EQ(got.error.rfind("Error fetching details for an address: ", 0), 0u) << got.error;
    }
  }
  const Json detailsParams = params(fake_backend::requests("wallet_addressDetails")[0])[0];
  EXPECT_EQ(detailsParams["chainIds"], Json::array());
  EXPECT_EQ(detailsParams["timeoutInMilliseconds"], 3000);
  // An empty list asks nothing and announces nothing.
  service->fetchDetailsForAddresses("request-8", {});
  EXPECT_EQ(checked->size(), 4u);
}

TEST_F(WalletAccountTest, DirectQuestionsAnswerFalseOrZeroOnAnythingButTheirKind) {
  service->init();
  struct Case {
    const char* reply;  // none: an error reply
    bool flag;
    std::int64_t count;
  };
  const Case cases[] = {{"true", true, 0}, {"12", false, 12}, {R"("12")", false, 0}, {nullptr, false, 0}};
  for (const Case& c : cases) {
    for (const char* method : {"wallet_isChecksumValidForAddress", "accounts_hasPairedDevices",
                               "accounts_remainingAccountCapacity", "accounts_remainingKeypairCapacity"}) {
      if (c.reply)
        fake_backend::script(method, c.reply);
      else
        fake_backend::scriptError(method, -32000, "down");
    }
    const std::string reply = c.reply ? c.reply : "error";
    EXPECT_EQ(service->isChecksumValidForAddress(kDefault), c.flag) << reply;
    EXPECT_EQ(service->hasPairedDevices(), c.flag) << reply;
    EXPECT_EQ(service->remainingAccountCapacity(), c.count) << reply;
    EXPECT_EQ(service->remainingKeypairCapacity(), c.count) << reply;
  }
  EXPECT_EQ(params(fake_backend::requests("wallet_isChecksumValidForAddress")[0]), Json::array({kDefault}));
  EXPECT_EQ(params(fake_backend::requests("accounts_hasPairedDevices")[0]), Json::array());
  EXPECT_NE(console().find("procName=remainingKeypairCapacity"), std::string::npos);
  EXPECT_NE(console().find("procName=isChecksumValidForAddress"), std::string::npos);
  // The stored watch-only accounts are the store's own records.
  const auto watched = service->getStoredWatchOnlyAccounts();
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0], service->getAccountByAddress(kWatch));
}

}  // namespace
