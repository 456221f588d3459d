// Signing and sending from the page: the service's request for each hash reaches the
// view, the signature QML gives goes back, and the flow's one error reaches the view.
#include <gtest/gtest.h>

#include "records/router/send_details_dto.h"
#include "services/transaction/transaction_args.h"
#include "tests/modules/communities/tokens/tokens_fixture.h"

namespace {

using tokens_test::Json;

// A signing round is played through here: a fee request names the operation,
// authenticateAndTransfer starts it, and a hand-made router event supplies the hashes. The view
// then asks for one signature at a time, and each result either brings the next hash or, after the
// last, sends the whole set. The order of these calls matters, since a transfer without a
// preceding fee request fails at once.
const std::string kR(64, 'a');
const std::string kS(64, 'b');

class TokensModuleSending : public tokens_test::TokensModuleTest {
 protected:
  // The uuid must be that of the fee request made before, "u1" or "u2" in the tests, as it ties
  // the router's hashes to the running operation.
  void askToSign(const std::string& uuid, std::vector<std::string> hashes) {
    auto data = std::make_shared<records::router::RouterSignTransactionsDto>();
    data->sendDetails = std::make_shared<records::router::SendDetailsDto>();
    data->sendDetails->uuid = uuid;
    data->signingDetails = std::make_shared<records::router::SigningDetailsDto>();
    data->signingDetails->keyUid = "0xkey";
    data->signingDetails->address = "0xsigner";
    data->signingDetails->addressPath = "m/44'/60'/0'/0/0";
    data->signingDetails->hashes = std::move(hashes);
    transaction::SigningRequestArgs args;
    args.data = data;
    events->emitEvent(transaction::kSignRouterTransactionsEvent, args);
  }
  QSignalSpy signing{&view(), &communities::tokens::View::signingRequested};
  QSignalSpy errors{&view(), &communities::tokens::View::transactionError};
};

TEST_F(TokensModuleSending, EachHashToSignReachesTheViewAndItsSignatureGoesBack) {
  fake_backend::script("wallet_getSuggestedRoutesAsync", "null");
  fake_backend::script("wallet_buildTransactionsFromRoute", "null");
  fake_backend::script("wallet_sendRouterTransactionsWithSignatures", "null");
  // The fee request comes first because it gives the flow the uuid and the operation that
  // authenticateAndTransfer goes on with.
  view().computeSetSignerFee("u1", "0xc1", 1, "0xcontract", "0xfrom");
  view().authenticateAndTransfer();
  askToSign("u1", {"0xh1", "0xh2"});
  // Two hashes were handed over but only one is asked for; the second waits for the first
  // signature.
  ASSERT_EQ(signing.count(), 1);
  EXPECT_EQ(signing[0], QVariantList({"0xkey", "0xh1", "m/44'/60'/0'/0/0", "0xsigner"}));
  // The signature is 0x followed by 64 + 64 + 2 hex digits, which makes 65 bytes.
  view().onSigningResult(QString::fromStdString("0x" + kR + kS + "1c"));
  ASSERT_EQ(signing.count(), 2);
  EXPECT_EQ(signing[1][1].toString(), "0xh2");
  view().onSigningResult(QString::fromStdString("0x" + kR + kS + "1b"));
  // Both signatures leave in a single request, not one request each.
  EXPECT_EQ(fake_backend::requests("wallet_sendRouterTransactionsWithSignatures").size(), 1u);
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TokensModuleSending, TheFlowsOneErrorReachesTheView) {
  view().authenticateAndTransfer();
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors[0][0].toString(), "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-START");

  fake_backend::script("wallet_getSuggestedRoutesAsync", "null");
  fake_backend::script("wallet_buildTransactionsFromRoute", "null");
  view().computeSetSignerFee("u2", "0xc1", 1, "0xcontract", "0xfrom");
  view().authenticateAndTransfer();
  askToSign("u2", {"0xh1"});
  // An empty result stands for a signature that was not given, and it ends the flow with one more
  // error, from 1 to 2.
  view().onSigningResult("");
  ASSERT_EQ(errors.count(), 2);
  EXPECT_EQ(errors[1][0].toString(), "COMMUNITY-TOKEN-TX-ERROR-SIGNING-INCOMPLETE");
}

}  // namespace
