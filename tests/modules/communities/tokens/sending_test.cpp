// Signing and sending what a fee computation prepared: the router builds the route
// once, each hash is signed once in turn, the signatures go back with v brought down,
// and every way the flow fails ends in one transactionError with everything cleared.
#include <gtest/gtest.h>

#include "records/router/send_details_dto.h"
#include "records/wallet/transaction_event_args.h"
#include "services/transaction/transaction_args.h"
#include "tests/modules/communities/tokens/tokens_fixture.h"

namespace {

using communities::tokens::ContractAction;
using tokens_test::communityJson;
using tokens_test::Json;

const std::string kR(64, 'a');
const std::string kS(64, 'b');

class TokenSending : public tokens_test::TokensModuleTest {
 protected:
  void SetUp() override {
    TokensModuleTest::SetUp();
    fake_backend::script("wallet_buildTransactionsFromRoute", "null");
    fake_backend::script("wallet_sendRouterTransactionsWithSignatures", "null");
  }
  // A set-signer transaction in preparation under the uuid.
  void prepare(const QString& uuid) { view().computeSetSignerFee(uuid, "0xc1", 1, "0xcontract", "0xfrom"); }
  void askToSign(const std::string& uuid, std::vector<std::string> hashes, const std::string& keyUid = "0xkey") {
    auto data = std::make_shared<records::router::RouterSignTransactionsDto>();
    data->sendDetails = std::make_shared<records::router::SendDetailsDto>();
    data->sendDetails->uuid = uuid;
    data->signingDetails = std::make_shared<records::router::SigningDetailsDto>();
    data->signingDetails->keyUid = keyUid;
    data->signingDetails->address = "0xsigner";
    data->signingDetails->addressPath = "m/44'/60'/0'/0/0";
    data->signingDetails->hashes = std::move(hashes);
    transaction::SigningRequestArgs args;
    args.data = data;
    events->emitEvent(transaction::kSignRouterTransactionsEvent, args);
  }
  void sent(const std::string& uuid, const std::string& error, bool withTransaction) {
    transaction::RouterTransactionArgs args;
    args.sendDetails.uuid = uuid;
    args.sendDetails.sendType = records::wallet::SendType::CommunityDeployOwnerToken;
    args.sendDetails.fromChain = 1;
    if (!error.empty()) args.sendDetails.errorResponse = records::wallet::ErrorResponse{error, "1"};
    if (withTransaction) args.sentTransaction = records::wallet::RouterTransactionDetailsDto{"0xto", 1, 1, "", "", 0, 0, "0xtx"};
    events->emitEvent(records::wallet::kTransactionSentEvent, args);
  }
  QStringList errorsSeen() const {
    QStringList out;
    for (const auto& call : errors) out << call[0].toString();
    return out;
  }
  QSignalSpy signing{&view(), &communities::tokens::View::signingRequested};
  QSignalSpy errors{&view(), &communities::tokens::View::transactionError};
};

TEST_F(TokenSending, EachHashIsSignedOnceInTurnAndTheRouteIsBuiltOnce) {
  prepare("u1");
  view().authenticateAndTransfer();
  ASSERT_EQ(fake_backend::requests("wallet_buildTransactionsFromRoute").size(), 1u);
  askToSign("another flow", {"0xh0"});
  EXPECT_EQ(signing.count(), 0) << "the wallet's own send is not ours";
  askToSign("u1", {"0xh1", "0xh2", "0xh1"});
  ASSERT_EQ(signing.count(), 1);
  EXPECT_EQ(signing[0], QVariantList({"0xkey", "0xh1", "m/44'/60'/0'/0/0", "0xsigner"}));
  view().onSigningResult(QString::fromStdString("0x" + kR + kS + "1c"));
  ASSERT_EQ(signing.count(), 2);
  EXPECT_EQ(signing[1][1].toString(), "0xh2");
  EXPECT_TRUE(fake_backend::requests("wallet_sendRouterTransactionsWithSignatures").empty());
  view().onSigningResult(QString::fromStdString(kR + kS + "00"));
  EXPECT_EQ(signing.count(), 2) << "the duplicated hash is signed once";
  ASSERT_EQ(paramsOf("wallet_sendRouterTransactionsWithSignatures"),
            std::vector<std::string>({Json::array({{{"uuid", "u1"},
                                                    {"signatures",
                                                     {{"0xh1", {{"r", kR}, {"s", kS}, {"v", "01"}}},
                                                      {"0xh2", {{"r", kR}, {"s", kS}, {"v", "00"}}}}}}})
                                          .dump()}));
  EXPECT_TRUE(errors.isEmpty());

  // A route handed over is not built a second time, which would send it twice.
  view().authenticateAndTransfer();
  EXPECT_EQ(errorsSeen(), QStringList({"COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-START"}));
  EXPECT_EQ(fake_backend::requests("wallet_buildTransactionsFromRoute").size(), 1u);
  EXPECT_EQ(module->tempUuid(), "");
}

TEST_F(TokenSending, EveryFailureEndsInOneErrorAndClearsTheTransaction) {
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* code;
  };
  const std::vector<Case> cases{
      {"nothing prepared", [&] { view().authenticateAndTransfer(); }, "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-START"},
      {"no account",
       [&] {
         view().computeSetSignerFee("u2", "0xc1", 1, "0xcontract", "");
         view().authenticateAndTransfer();
       },
       "COMMUNITY-TOKEN-TX-ERROR-NO-ACCOUNT"},
      {"build refused",
       [&] {
         fake_backend::scriptError("wallet_buildTransactionsFromRoute", -32000, "no route");
         prepare("u3");
         view().authenticateAndTransfer();
       },
       "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-PREPARE"},
      {"no hashes",
       [&] {
         prepare("u4");
         view().authenticateAndTransfer();
         askToSign("u4", {});
       },
       "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-PREPARE-SIGNING"},
      {"no key uid",
       [&] {
         prepare("u5");
         view().authenticateAndTransfer();
         askToSign("u5", {"0xh"}, "");
       },
       "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-PREPARE-SIGNING"},
      {"cancelled among several",
       [&] {
         prepare("u6");
         view().authenticateAndTransfer();
         askToSign("u6", {"0xh1", "0xh2"});
         view().onSigningResult(QString::fromStdString(kR + kS + "1b"));
         view().onSigningResult("");
       },
       "COMMUNITY-TOKEN-TX-ERROR-SIGNING-INCOMPLETE"},
      {"a text that is no signature",
       [&] {
         prepare("u7");
         view().authenticateAndTransfer();
         askToSign("u7", {"0xh1"});
         view().onSigningResult("0x1234");
       },
       "COMMUNITY-TOKEN-TX-ERROR-SIGNING-INCOMPLETE"},
      {"130 characters that are no hexadecimal",
       [&] {
         prepare("u8");
         view().authenticateAndTransfer();
         askToSign("u8", {"0xh1"});
         view().onSigningResult(QString::fromStdString(std::string(130, 'z')));
       },
       "COMMUNITY-TOKEN-TX-ERROR-SIGNING-INCOMPLETE"},
      {"sending refused",
       [&] {
         fake_backend::scriptError("wallet_sendRouterTransactionsWithSignatures", -32000, "nonce too low");
         prepare("u9");
         view().authenticateAndTransfer();
         askToSign("u9", {"0xh1"});
         view().onSigningResult(QString::fromStdString(kR + kS + "1b"));
       },
       "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-SEND"},
      {"the router reports a failed send",
       [&] {
         prepare("u10");
         sent("u10", "insufficient funds", true);
       },
       "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-SEND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake_backend::script("wallet_buildTransactionsFromRoute", "null");
    fake_backend::script("wallet_sendRouterTransactionsWithSignatures", "null");
    errors.clear();
    c.run();
    EXPECT_EQ(errorsSeen(), QStringList({c.code}));
    EXPECT_EQ(module->tempUuid(), "");
    EXPECT_EQ(module->tempContractAction(), ContractAction::None);
    // Nothing is awaited any more: a late signature changes nothing.
    view().onSigningResult(QString::fromStdString(kR + kS + "1b"));
    EXPECT_EQ(errors.count(), 1);
  }
}

TEST_F(TokenSending, ASentDeploymentWithoutItsTransactionFails) {
  storeCommunity(communityJson("0xc1", "abcd").dump());
  view().computeDeployTokenOwnerFee("u1", "0xc1", "0xfrom", "", "", "", "", "", "", 1, "");
  ASSERT_EQ(module->tempContractAction(), ContractAction::DeployOwnerToken);
  sent("other", "", false);
  EXPECT_TRUE(errors.isEmpty());
  sent("u1", "", false);
  EXPECT_EQ(errorsSeen(), QStringList({"COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-SEND"}));
  EXPECT_EQ(module->tempContractAction(), ContractAction::None);
}

TEST_F(TokenSending, AnAirdropSentWaitsForItsOutcomeQuietly) {
  prepare("u1");
  sent("u1", "", true);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(module->tempUuid(), "u1") << "the values stay until the next computation";
}

}  // namespace
