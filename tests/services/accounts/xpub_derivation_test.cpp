// Public accounts under the paths of an extended public key, through the fake
// backend: the request, the reply read as a JSON-RPC reply, and each way it fails.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/accounts/service.h"

namespace {

constexpr const char* kExport = "DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths";

// Calls the derivation directly and reads the record it returns, so no event loop is turned here.
// The emitter and the pool are only what the service's constructor needs. Each test scripts the
// single export named by kExport and compares either the request it received or the record made
// from its reply.
class XpubDerivationTest : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override {
    m_threadpool->shutdown();
    fake_backend::reset();
  }

  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_threadpool = std::make_shared<ThreadPool>(1);
  accounts::Service m_service{m_events, m_threadpool};
};

TEST_F(XpubDerivationTest, AnsweredPathsBecomeTheDerivations) {
  fake_backend::scriptExport(
      kExport, R"({"jsonrpc":"2.0","id":0,"result":{"m/44'/60'/0'/0/0":{"publicKey":"0x04aa","address":"0xa1"},)"
               R"("m/44'/60'/0'/0/7":{"publicKey":"0x04bb","address":"0xb2"}}})");
  const auto accounts =
      m_service.deriveAccountsPublicInfoFromExtendedPublicKeyForPaths("xpub6Ex", {"m/44'/60'/0'/0/0", "m/44'/60'/0'/0/7"});
  // The export takes one argument, a JSON text with the key and the paths in the order they were
  // asked.
  EXPECT_EQ(fake_backend::calls(kExport).at(0).args.at(0),
            R"({"extendedPublicKey":"xpub6Ex","paths":["m/44'/60'/0'/0/0","m/44'/60'/0'/0/7"]})");
  // The account at the path ending in 0/0 becomes the default wallet and also stays among the
  // derivations, which is why two are counted below.
  EXPECT_EQ(accounts.defaultWallet.address, "0xa1");
  ASSERT_EQ(accounts.derivations.size(), 2u);
  EXPECT_EQ(accounts.derivations.at("m/44'/60'/0'/0/7").publicKey, "0x04bb");
  // The reply's entries hold no path of their own, so the record's path has to agree with the key
  // it is filed under.
  EXPECT_EQ(accounts.derivations.at("m/44'/60'/0'/0/7").derivationPath, "m/44'/60'/0'/0/7");
}

TEST_F(XpubDerivationTest, EveryFailureGivesTheEmptyRecord) {
  EXPECT_TRUE(m_service.deriveAccountsPublicInfoFromExtendedPublicKeyForPaths("", {"m/0"}).derivations.empty());
  // Checked before anything is scripted or called below: this first request was turned down
  // without reaching the backend.
  EXPECT_TRUE(fake_backend::calls(kExport).empty());
  // The replies fail at different depths: an error object, a result of the wrong type, a missing
  // result and text that does not parse. None may throw out of the call or leave a partial record.
  for (const char* reply :
       {R"({"jsonrpc":"2.0","id":0,"error":{"code":-32000,"message":"invalid extended public key"}})",
        R"({"jsonrpc":"2.0","id":0,"result":[1]})", R"({"jsonrpc":"2.0","id":0})", "not json", ""}) {
    fake_backend::scriptExport(kExport, reply);
    EXPECT_TRUE(m_service.deriveAccountsPublicInfoFromExtendedPublicKeyForPaths("xpub6Ex", {"m/0"}).derivations.empty())
        << reply;
  }
}

}  // namespace
