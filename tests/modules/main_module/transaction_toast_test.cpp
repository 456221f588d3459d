// The transaction toast's 38 values from a send report: what the sent transaction
// refines, the names looked up, the community values and the errors QML shows; only an
// empty status beside an error becomes "Failed", any other is passed on as it came;
// sums of amounts stop at the largest value instead of wrapping.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "modules/main_module/transaction_toast.h"

namespace {

using main_module::prepareTransactionToast;
using main_module::TransactionToast;
using main_module::TransactionToastLookups;
using records::wallet::CommunityParamsDto;
using records::wallet::ErrorResponse;
using records::wallet::RouterTransactionDetailsDto;
using records::wallet::SendDetailsDto;
using records::wallet::SendType;
using records::wallet::TransferDetail;

// Four full 64-bit limbs make 2^256 - 1. The overflow test uses it both as a summand and as the
// expected total, so adding anything to it must not wrap round to a small number.
UInt256 maxAmount() {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  return UInt256::fromLimbs({kMax, kMax, kMax, kMax});
}

// Fixed answers for the names a toast looks up. An unknown address or id gives an empty optional
// and an unknown token a default Token, which is how the tests reach the unresolved cases.
// Addresses are compared exactly here, letter case included.
TransactionToastLookups lookups() {
  TransactionToastLookups l;
  l.walletAccountName = [](const std::string& address) -> std::optional<std::string> {
    static const std::map<std::string, std::string> accounts{{"0xa1", "Main"}, {"0xa2", "Savings"}};
    const auto it = accounts.find(address);
    return it == accounts.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  l.savedAddressName = [](const std::string& address) -> std::optional<std::string> {
    return address == "0xb1" ? std::optional<std::string>("Bob") : std::nullopt;
  };
  l.sectionName = [](const QString& id) -> std::optional<QString> {
    return id == "0xc0" ? std::optional<QString>("Climbers") : std::nullopt;
  };
  // Both tokens are known on chain 10 alone. A report keeping the chain 1 of transfer() therefore
  // resolves neither, even with the right contract address.
  l.communityToken = [](std::int64_t chainId, const std::string& address) {
    if (chainId == 10 && address == "0xt1") return TransactionToastLookups::Token{"Rope", 0};
    if (chainId == 10 && address == "0xt2") return TransactionToastLookups::Token{"Chalk", 18};
    return TransactionToastLookups::Token{};
  };
  return l;
}

// The plain send the tests start from: 5 ETH within chain 1, from the wallet account "Main" to the
// saved address "Bob". It sets no error response, community values or send type, so each test adds
// just what it is about.
SendDetailsDto transfer() {
  SendDetailsDto d;
  d.uuid = "u-1";
  d.fromChain = 1;
  d.toChain = 1;
  d.fromAddress = "0xa1";
  d.toAddress = "0xb1";
  d.fromToken = "ETH";
  d.toToken = "ETH";
  d.fromAmount = 5;
  d.toAmount = 5;
  return d;
}

TEST(TransactionToast, OnlyAnEmptyStatusBesideAnErrorBecomesFailed) {
  struct Case {
    std::string status;
    std::optional<std::string> errorDetails;
    QString shownStatus;
    QString shownError;
  };
  const Case cases[] = {
      {"", std::nullopt, "", ""},
      {"", "", "", ""},  // an error response without details is no error
      {"", "insufficient funds", "Failed", "insufficient funds"},
      {"Sending", "insufficient funds", "Sending", "insufficient funds"},  // the error tells the failure
      {"Sending", std::nullopt, "Sending", ""},
      {"Success", std::nullopt, "Success", ""},
      {"Pending", "nonce too low", "Pending", "nonce too low"},
  };
  for (const Case& c : cases) {
    SendDetailsDto d = transfer();
    // A case without details leaves the error response unset, while an empty string sets one that
    // has a code but no details. The two are different inputs, and the first two cases expect the
    // same empty status and error from them.
    if (c.errorDetails) d.errorResponse = ErrorResponse{*c.errorDetails, "E1"};
    const TransactionToast t = prepareTransactionToast(c.status, d, std::nullopt, lookups());
    EXPECT_EQ(t.status, c.shownStatus) << c.status;
    EXPECT_EQ(t.error, c.shownError) << c.status;
  }
}

// Zero and the empty string in the sent transaction mean "not carried", so the value of the send
// details stays. The chain goes from 1 to 10 on the receiving side, where 10 is given, and stays 1
// on the sending side, where 0 is.
TEST(TransactionToast, ASentTransactionRefinesOnlyWhatItCarries) {
  RouterTransactionDetailsDto sent;
  sent.toAddress = "0xa2";
  sent.fromChain = 0;  // keeps the details' chain
  sent.toChain = 10;
  sent.amountIn = 0;  // keeps the details' amount
  sent.amountOut = 7;
  sent.fromToken = "";
  sent.toToken = "USDC";
  sent.hash = "0xh";
  sent.approvalTx = true;
  const TransactionToast t = prepareTransactionToast("Sending", transfer(), sent, lookups());
  EXPECT_EQ(t.txToAddr, "0xa2");
  EXPECT_EQ(t.txToName, "Savings");
  EXPECT_EQ(t.fromChainId, 1);
  EXPECT_EQ(t.toChainId, 10);
  EXPECT_EQ(t.fromAmount, "5");
  EXPECT_EQ(t.toAmount, "7");
  EXPECT_EQ(t.fromAsset, "ETH");
  EXPECT_EQ(t.toAsset, "USDC");
  EXPECT_EQ(t.txHash, "0xh");
  EXPECT_TRUE(t.approvalTx);
  // Names: the wallet account first; only the recipient falls back to a saved address.
  EXPECT_EQ(t.fromName, "Main");
  // The name belongs to the details' recipient 0xb1. Had the sent transaction's 0xa2 replaced it,
  // this would read "Savings", as txToName does above.
  EXPECT_EQ(t.toName, "Bob");

  sent.hash.clear();  // a transaction without hash is ignored as a whole
  // Apart from the hash, the record still carries chain 10, amount 7 and the approval flag.
  // Falling back to the details' 1 and 5 shows that the missing hash drops every one of them, not
  // just the hash.
  const TransactionToast ignored = prepareTransactionToast("Sending", transfer(), sent, lookups());
  EXPECT_EQ(ignored.txToAddr, "");
  EXPECT_EQ(ignored.toChainId, 1);
  EXPECT_EQ(ignored.toAmount, "5");
  EXPECT_FALSE(ignored.approvalTx);
}

TEST(TransactionToast, BridgesAndSwapsNameTheirService) {
  // For these two send types the service's name takes the place of the looked-up one: 0xa2 is the
  // account "Savings" and would otherwise be shown so. The hash is set because a sent transaction
  // without one would be ignored.
  for (const auto& [type, name] : {std::pair{SendType::Bridge, "Hop"}, std::pair{SendType::Swap, "LI.FI"}}) {
    SendDetailsDto d = transfer();
    d.sendType = type;
    RouterTransactionDetailsDto sent;
    sent.toAddress = "0xa2";
    sent.hash = "0xh";
    EXPECT_EQ(prepareTransactionToast("", d, sent, lookups()).txToName, name);
  }
}

TEST(TransactionToast, CommunityValuesAndTheLastErrorFound) {
  SendDetailsDto d = transfer();
  // Only the sending chain is moved to 10, and the receiving one stays 1. The names "Rope" and
  // "Chalk" below are thus found through the sending chain.
  d.fromChain = 10;
  d.sendType = SendType::CommunityMintTokens;
  CommunityParamsDto params;
  params.communityID = "0xc0";
  // The third transfer has no contract address. It still counts as an involved token and adds to
  // the total, 3 + 4 + 5 = 12, but it cannot be resolved and so leaves its error in the toast.
  params.transferDetails = {TransferDetail{0, 2, "0xt1", 3}, TransferDetail{0, 2, "0xt2", 4},
                            TransferDetail{0, 2, "", 5}};
  d.communityParams = params;
  TransactionToast t = prepareTransactionToast("Sending", d, std::nullopt, lookups());
  EXPECT_EQ(t.communityId, "0xc0");
  EXPECT_EQ(t.communityName, "Climbers");
  EXPECT_EQ(t.communityInvolvedTokens, 3);
  EXPECT_EQ(t.communityTotalAmount, "12");
  EXPECT_EQ(t.communityAssetName1, "Rope");
  EXPECT_EQ(t.communityAmount1, "3");
  EXPECT_EQ(t.communityAssetName2, "Chalk");
  EXPECT_EQ(t.communityAssetDecimals2, 18);
  EXPECT_EQ(t.communityAmount2, "4");
  EXPECT_EQ(t.error, "cannot_resolve_token_contract_address");
  EXPECT_EQ(t.status, "Sending");

  // A community that is no section of the window, and a token the service does not know.
  params.communityID = "0xc9";
  params.transferDetails = {TransferDetail{0, 2, "0xt9", 1}};
  // The details hold their own copy of the parameters, so the edits above reach them only through
  // this second assignment.
  d.communityParams = params;
  t = prepareTransactionToast("", d, std::nullopt, lookups());
  EXPECT_EQ(t.communityId, "0xc9");
  EXPECT_EQ(t.communityName, "");
  EXPECT_EQ(t.error, "cannot_resolve_community_token");
}

// One set of parameters serves all three send types, and the type decides which part of it is
// read. That is why the deployed token's name is empty for an owner token deployment although
// "Rope" is still in the parameters.
TEST(TransactionToast, DeploymentsAndBurnsFillTheirOwnValues) {
  SendDetailsDto d = transfer();
  CommunityParamsDto params;
  params.communityID = "0xc0";
  params.deploymentParameters = {"Rope", 1000, false};
  params.ownerTokenParameters = {"Owner", 1, false};
  params.masterTokenParameters = {"Master", 0, true};
  params.walletAddresses = {"0xw1", "0xw2"};
  d.communityParams = params;

  d.sendType = SendType::CommunityDeployCollectibles;
  TransactionToast t = prepareTransactionToast("", d, std::nullopt, lookups());
  EXPECT_EQ(t.communityDeployedTokenName, "Rope");
  EXPECT_EQ(t.communityAmount1, "1000");
  EXPECT_FALSE(t.communityAmountInfinite1);
  d.communityParams->deploymentParameters.infiniteSupply = true;
  EXPECT_TRUE(prepareTransactionToast("", d, std::nullopt, lookups()).communityAmountInfinite1);

  d.sendType = SendType::CommunityDeployOwnerToken;
  t = prepareTransactionToast("", d, std::nullopt, lookups());
  EXPECT_EQ(t.communityOwnerTokenName, "Owner");
  EXPECT_EQ(t.communityMasterTokenName, "Master");
  EXPECT_EQ(t.communityDeployedTokenName, "");

  d.sendType = SendType::CommunityRemoteBurn;
  t = prepareTransactionToast("", d, std::nullopt, lookups());
  // The count is filled for any of the lists tried here, but the address itself only when there is
  // exactly one: two addresses give 2 and an empty text, one gives "0xw1".
  EXPECT_EQ(t.communityNubmerOfInvolvedAddresses, 2);
  EXPECT_EQ(t.communityInvolvedAddress, "");
  d.communityParams->walletAddresses = {"0xw1"};
  EXPECT_EQ(prepareTransactionToast("", d, std::nullopt, lookups()).communityInvolvedAddress, "0xw1");
}

// A wrapping sum of 2^256 - 1 and 2 would come out as 1. The token is unknown on chain 1, which
// does not keep its amounts out of the total.
TEST(TransactionToast, TheTotalOfTransfersStopsAtTheLargestAmount) {
  SendDetailsDto d = transfer();
  CommunityParamsDto params;
  params.communityID = "0xc0";
  params.transferDetails = {TransferDetail{0, 2, "0xt1", maxAmount()}, TransferDetail{0, 2, "0xt1", 2}};
  d.communityParams = params;
  EXPECT_EQ(prepareTransactionToast("", d, std::nullopt, lookups()).communityTotalAmount,
            QString::fromStdString(maxAmount().toDecimal()));
}

// Base units in a token's units: trailing zeros go, the widest amounts stay exact, and
// what is no decimal integer is shown as it came.
TEST(TransactionAmountText, BaseUnitsInTheTokensUnits) {
  struct Case {
    const char* amount;
    std::int64_t decimals;
    const char* symbol;
    const char* shown;
  };
  // The decimal point moves left by the token's decimals: 1234500 with 6 gives 1.2345, and 10 with
  // 1 gives 1. An empty symbol adds no space, whereas an empty amount keeps the one before its
  // symbol. The two long amounts are 2^256 - 1, which is still scaled exactly, and 2^256, which no
  // longer fits and is shown unscaled.
  for (const Case& c : {Case{"500000000000000000", 18, "ETH", "0.5 ETH"}, Case{"1000000", 6, "USDX", "1 USDX"},
                        Case{"1234500", 6, "USDX", "1.2345 USDX"}, Case{"7", 0, "NFT", "7 NFT"},
                        Case{"0", 18, "ETH", "0 ETH"}, Case{"10", 1, "", "1"},
                        Case{"115792089237316195423570985008687907853269984665640564039457584007913129639935", 18,
                             "ETH", "115792089237316195423570985008687907853269984665640564039457.584007913129639935 ETH"},
                        Case{"115792089237316195423570985008687907853269984665640564039457584007913129639936", 18,
                             "ETH", "115792089237316195423570985008687907853269984665640564039457584007913129639936 ETH"},
                        Case{"0x10", 18, "ETH", "0x10 ETH"}, Case{"", 18, "ETH", " ETH"}})
    EXPECT_EQ(main_module::transactionAmountText(c.amount, c.decimals, c.symbol).toStdString(), c.shown) << c.amount;
}

}  // namespace
