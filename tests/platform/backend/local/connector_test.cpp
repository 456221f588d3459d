// The local backend's dapp connector: each dapp request waits for one answer (an
// unknown id, one of another kind or one answered already is an error); an approved
// connect request grants the dapp, lists it and says so; the test dapp page shows each
// answer, a rejection too; withdrawing and switching the account change the list and
// signal; the list outlives a reopening; a permitted dapp may read its chain and its
// account over its own calls and nothing else, the test dapp page's read included. Only
// a permitted dapp's signature and transaction requests for the account it was given
// (a signature of a message or typed data), and only a web page's connect requests,
// reach the wallet; the others are refused to the dapp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/local/connector_store.h"
#include "platform/common/standin_action.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

class LocalConnector : public MessagingProfile {
 protected:
  LocalConnector() : MessagingProfile("veltrix-connector", "0x" + std::string(64, 'c')) {}
  // A request of the test dapp by its action, with the id it was given.
  std::string request(const std::string& action, const std::string& signal, const std::string& id) {
    const json queued = runAction(action, json{{"requestId", id}});
    EXPECT_EQ(queued.size(), 1u) << action;
    if (queued.size() == 1) {
      EXPECT_EQ(queued[0].value("type", ""), signal);
      EXPECT_EQ(queued[0]["event"].value("requestId", ""), id);
    }
    return id;
  }
  // The test dapp, granted for an account on chain 1.
  void grantTestDapp() {
    const std::string id = request("dappRequestAccounts", "connector.sendRequestAccounts", "grant-test-dapp");
    EXPECT_EQ(call("connector_requestAccountsAccepted",
                   json::array({json{{"requestId", id}, {"account", "0xA1"}, {"chainId", 1}}}))
                  .value("result", json("none")),
              json());
  }
  static bool answered(const std::string& line) {
    const auto all = local_backend::connector_store::answers();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
};

TEST_F(LocalConnector, EachRequestTakesOneAnswerOfItsKind) {
  struct Case {
    std::string action;
    std::string signal;
    std::string method;
    json extra;
    std::string line;
  };
  const std::vector<Case> cases{
      {"dappRequestAccounts", "connector.sendRequestAccounts", "connector_requestAccountsRejected", json::object(),
       "rejected"},
      {"dappSign", "connector.Sign", "connector_signAccepted", json{{"signature", "0xabc"}}, "signed 0xabc"},
      {"dappSign", "connector.Sign", "connector_signRejected", json::object(), "rejected"},
      {"dappSendTransaction", "connector.sendTransaction", "connector_sendTransactionAccepted",
       json{{"hash", "0x12"}}, "sent 0x12"},
      {"dappSendTransaction", "connector.sendTransaction", "connector_sendTransactionRejected", json::object(),
       "rejected"},
  };
  grantTestDapp();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const std::string id = request(c.action, c.signal, "kind-" + std::to_string(++n));
    json answer{{"requestId", id}};
    answer.update(c.extra);
    EXPECT_EQ(call(c.method, json::array({answer})).value("result", json("none")), json()) << c.method;
    EXPECT_TRUE(answered(id + ": " + c.line));
    // Answered once: a second answer is refused.
    EXPECT_TRUE(call(c.method, json::array({answer})).contains("error"));
  }
  // An unknown id, and an id of another kind of request.
  EXPECT_TRUE(call("connector_signRejected", json::array({json{{"requestId", "nobody"}}})).contains("error"));
  const std::string sign = request("dappSign", "connector.Sign", "kind-sign");
  EXPECT_TRUE(call("connector_requestAccountsRejected", json::array({json{{"requestId", sign}}})).contains("error"));
  EXPECT_EQ(call("connector_signRejected", json::array({json{{"requestId", sign}}})).value("result", json("none")),
            json());
}

TEST_F(LocalConnector, AnApprovedDappIsListedUntilItIsWithdrawn) {
  EXPECT_EQ(result("connector_getPermittedDAppsList", json::array()), json::array());
  const std::string id = request("dappRequestAccounts", "connector.sendRequestAccounts", "connect-1");
  EXPECT_EQ(result("connector_requestAccountsAccepted",
                   json::array({json{{"requestId", id}, {"account", "0xA1"}, {"chainId", 1}}})),
            json());
  const json granted = waitFor("connector.dAppPermissionGranted");
  EXPECT_EQ(granted, (json{{"url", "http://127.0.0.1/test-dapp"}, {"name", "Test dapp"}, {"iconUrl", ""},
                           {"chains", json::array({1})}, {"sharedAccount", "0xA1"}, {"clientId", "veltrix-test-dapp"}}));
  reopen();
  EXPECT_EQ(result("connector_getPermittedDAppsList", json::array()), json::array({granted}));

  EXPECT_EQ(result("connector_changeAccount",
                   json::array({json{{"url", "http://127.0.0.1/test-dapp"}, {"account", "0xB2"},
                                     {"clientID", "veltrix-test-dapp"}}})),
            json());
  EXPECT_EQ(waitFor("connector.dAppAccountChanged"),
            (json{{"url", "http://127.0.0.1/test-dapp"}, {"clientId", "veltrix-test-dapp"}, {"sharedAccount", "0xB2"}}));
  EXPECT_EQ(result("connector_getPermittedDAppsList", json::array())[0]["sharedAccount"], "0xB2");
  // The page's own read of its account sees the switched one.
  runAction("dappAccounts", json{{"requestId", "read-1"}});
  EXPECT_TRUE(answered("read-1: accounts 0xB2"));

  // The dapp may read its chain and its account, nothing more.
  const auto rpc = [&](const json& message) { return call("connector_callRPC", json::array({message.dump()})); };
  const json ask{{"method", "eth_accounts"}, {"params", json::array()}, {"url", "http://127.0.0.1/test-dapp"}};
  EXPECT_EQ(rpc(ask).value("result", json()), json::array({"0xB2"}));
  json chain = ask;
  chain["method"] = "eth_chainId";
  EXPECT_EQ(rpc(chain).value("result", json()), "0x1");
  for (const json& refused : {json{{"method", "eth_sendTransaction"}, {"url", "http://127.0.0.1/test-dapp"}},
                              json{{"method", "eth_accounts"}, {"url", "https://other.example"}},
                              json{{"method", "eth_accounts"}, {"url", "http://127.0.0.1/test-dapp"}, {"clientId", "x"}}})
    EXPECT_TRUE(rpc(refused).contains("error")) << refused.dump();
  EXPECT_TRUE(call("connector_callRPC", json::array({"not json"})).contains("error"));

  EXPECT_EQ(result("connector_recallDAppPermissionV2", json::array({"http://127.0.0.1/test-dapp", "veltrix-test-dapp"})),
            json());
  EXPECT_TRUE(rpc(ask).contains("error"));
  runAction("dappAccounts", json{{"requestId", "read-2"}});
  EXPECT_TRUE(answered("read-2: refused the dapp holds no permission"));
  EXPECT_EQ(waitFor("connector.dAppPermissionRevoked"),
            (json{{"url", "http://127.0.0.1/test-dapp"}, {"name", "Test dapp"}, {"iconUrl", ""},
                  {"clientId", "veltrix-test-dapp"}}));
  EXPECT_EQ(result("connector_getPermittedDAppsList", json::array()), json::array());
  // Nothing to withdraw or switch any more.
  EXPECT_TRUE(call("connector_recallDAppPermissionV2", json::array({"http://127.0.0.1/test-dapp", "veltrix-test-dapp"}))
                  .contains("error"));
  EXPECT_TRUE(call("connector_changeAccount", json::array({json{{"url", "http://127.0.0.1/test-dapp"}, {"account", "0x1"},
                                                                 {"clientID", "veltrix-test-dapp"}}}))
                  .contains("error"));
}

TEST_F(LocalConnector, RequestsADappMayNotMakeAreRefusedToIt) {
  struct Case {
    std::string action;
    json args;
    std::string line;
  };
  const std::vector<Case> cases{
      {"dappSign", json{{"url", "https://never-connected.example"}}, "refused the dapp holds no permission"},
      {"dappSendTransaction", json{{"url", "https://never-connected.example"}}, "refused the dapp holds no permission"},
      // Granted for the test dapp's client, not for another client at its address.
      {"dappSign", json{{"clientId", "another-client"}}, "refused the dapp holds no permission"},
      // Granted for 0xA1, not for another account; and only a message or typed data is signed.
      {"dappSign", json{{"address", "0xB2"}}, "refused the dapp was not given this account"},
      {"dappSendTransaction", json{{"address", "0xB2"}}, "refused the dapp was not given this account"},
      {"dappSendTransaction", json{{"txArgs", R"({"from":"0xb2","to":"0xa1"})"}},
       "refused the dapp was not given this account"},
      {"dappSign", json{{"method", "eth_signTypedData"}}, "refused the wallet does not answer eth_signTypedData for a dapp"},
      {"dappSign", json{{"method", "eth_sendTransaction"}},
       "refused the wallet does not answer eth_sendTransaction for a dapp"},
      {"dappRequestAccounts", json{{"url", "javascript:alert(document.cookie)"}},
       "refused the dapp is no web page (http or https)"},
      {"dappRequestAccounts", json{{"url", "file:///etc/passwd"}}, "refused the dapp is no web page (http or https)"},
      {"dappRequestAccounts", json{{"url", "https:///no-host"}}, "refused the dapp is no web page (http or https)"},
  };
  grantTestDapp();
  int n = 0;
  for (Case c : cases) {
    SCOPED_TRACE(c.action + " " + c.args.dump());
    const std::string id = "refused-" + std::to_string(++n);
    c.args["requestId"] = id;
    EXPECT_EQ(runAction(c.action, c.args), json::array());
    EXPECT_TRUE(answered(id + ": " + c.line));
    EXPECT_TRUE(call("connector_signRejected", json::array({json{{"requestId", id}}})).contains("error"));
  }
  // A web page may ask, the permitted dapp may sign for its account (in any letter case),
  // a message or typed data; a transaction whose sender cannot be read goes to the wallet,
  // which refuses it.
  request("dappSign", "connector.Sign", "permitted-sign");
  for (const char* method : {"personal_sign", "eth_sign", "eth_signTypedData_v3", "eth_signTypedData_v4"}) {
    const json queued = runAction("dappSign", json{{"address", "0xa1"}, {"method", method}, {"requestId", method}});
    ASSERT_EQ(queued.size(), 1u) << method;
    EXPECT_EQ(queued[0]["event"]["address"], "0xa1");
    EXPECT_EQ(queued[0]["event"]["method"], method);
  }
  EXPECT_EQ(runAction("dappSendTransaction", json{{"txArgs", "[1,2]"}, {"requestId", "no-object"}}).size(), 1u);
  EXPECT_EQ(runAction("dappRequestAccounts", json{{"url", "HTTPS://app.example"}, {"requestId", "web-1"}}).size(), 1u);
}

// Words fill the WalletConnect dapp's actions, as veltrix-standin-send takes them.
TEST_F(LocalConnector, WordsFillTheWalletConnectActions) {
  EXPECT_EQ(platform::actionFromWords({"wcProposal", "wc:abc@2?symKey=00"}),
            (json{{"do", "wcProposal"}, {"uri", "wc:abc@2?symKey=00"}}));
  EXPECT_EQ(platform::actionFromWords({"wcRequest", "personal_sign", "Sign", "in", "please"}),
            (json{{"do", "wcRequest"}, {"method", "personal_sign"}, {"message", "Sign in please"}}));
  EXPECT_EQ(platform::actionFromWords({"wcDelete", "0xtopic"}), (json{{"do", "wcDelete"}, {"topic", "0xtopic"}}));
}

}  // namespace
