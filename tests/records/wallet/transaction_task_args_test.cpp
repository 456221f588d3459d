/*
 * Holds five transaction task arguments to their exact JSON text, from a flat record to one that
 * carries a whole JSON object. The cases go as one list to expectTaskArgTexts, with the members in
 * a fixed order and vptr and slot closing the text.
 */
#include "records/wallet/transaction_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::wallet;

TEST(TransactionTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // An empty slot is still written, as "slot":"" in the first case, not dropped. txJson goes in as
  // a nested object, not as quoted text, and ordered_json keeps its members as parsed: from, to,
  // data, value. A plain nlohmann::json would sort them to data, from, to, value and the text
  // would differ.
  expectTaskArgTexts({
      taskArgCase(filled<ReevaluateRouterPathTaskArg>(1, "", [](auto& a) { a.uuid = "route-1"; a.pathName = "Paraswap"; a.chainId = 1; a.isApprovalTx = true; }),
                  R"({"$type":"ReevaluateRouterPathTaskArg:ObjectType","uuid":"route-1","pathName":"Paraswap","chainId":1,"isApprovalTx":true,"vptr":1,"slot":""})"),
      taskArgCase(filled<FetchDecodedTxDataTaskArg>(2, "onFetchDecodedTxData", [](auto& a) { a.txHash = "0xh"; a.data = "0xa9059cbb"; }),
                  R"({"$type":"FetchDecodedTxDataTaskArg:ObjectType","txHash":"0xh","data":"0xa9059cbb","vptr":2,"slot":"onFetchDecodedTxData"})"),
      taskArgCase(filled<AsyncGetEstimatedTimeArgs>(3, "estimatedTimeResponse", [](auto& a) { a.topic = "t"; a.chainId = 1; a.maxFeePerGasHex = "0x3b9aca00"; }),
                  R"({"$type":"AsyncGetEstimatedTimeArgs:ObjectType","topic":"t","chainId":1,"maxFeePerGasHex":"0x3b9aca00","vptr":3,"slot":"estimatedTimeResponse"})"),
      taskArgCase(filled<AsyncSuggestedFeesArgs>(4, "suggestedFeesResponse", [](auto& a) { a.topic = "t"; a.chainId = 10; }),
                  R"({"$type":"AsyncSuggestedFeesArgs:ObjectType","topic":"t","chainId":10,"vptr":4,"slot":"suggestedFeesResponse"})"),
      taskArgCase(filled<AsyncEstimateGasArgs>(5, "estimatedGasResponse", [](auto& a) { a.topic = "t"; a.chainId = 1; a.txJson = nlohmann::ordered_json::parse(R"({"from":"0xf","to":"0xt","data":"0x","value":"0x0"})"); }),
                  R"({"$type":"AsyncEstimateGasArgs:ObjectType","topic":"t","chainId":1,"txJson":{"from":"0xf","to":"0xt","data":"0x","value":"0x0"},"vptr":5,"slot":"estimatedGasResponse"})"),
  });
}

}  // namespace
