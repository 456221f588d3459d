/*
 * Fixes the serialized text of the connector task arguments and the strictness with which they are
 * read back. The first test hands a list of filled records and their expected literals to a shared
 * checker, where the order is $type, the record's own fields, then vptr and slot. The second
 * decodes small hand-written objects and looks at the reader's error message, through a helper
 * that turns the exception into text. Neither test depends on the other.
 */
#include "records/connector/connector_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::connector;

TEST(ConnectorTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // ConnectorCallRPCTaskArg holds requestId as an integer, so 42 is written without quotes, while
  // the other records hold it as text. dataJson and supportedChainsJson are strings that happen to
  // contain JSON: they are written as quoted text, and the quotes inside dataJson are escaped. The
  // message member is a JSON tree, so it is embedded as an object.
  expectTaskArgTexts({
      taskArgCase(filled<PairWalletConnectTaskArg>(1, "onPairWalletConnectResolved", [](auto& a) { a.requestId = "r1"; a.uri = "wc:abc@2?relay-protocol=irn"; }),
                  R"({"$type":"PairWalletConnectTaskArg:ObjectType","requestId":"r1","uri":"wc:abc@2?relay-protocol=irn","vptr":1,"slot":"onPairWalletConnectResolved"})"),
      taskArgCase(filled<ApproveWCSessionTaskArg>(2, "onApproveWCSessionResolved", [](auto& a) { a.requestId = "r2"; a.proposalId = "p1"; a.account = "0xa"; a.dappUrl = "https://d.example"; a.dappName = "D"; a.dappIcon = "https://d.example/i.png"; a.supportedChainsJson = "[1,10]"; }),
                  R"({"$type":"ApproveWCSessionTaskArg:ObjectType","requestId":"r2","proposalId":"p1","account":"0xa","dappUrl":"https://d.example","dappName":"D","dappIcon":"https://d.example/i.png","supportedChainsJson":"[1,10]","vptr":2,"slot":"onApproveWCSessionResolved"})"),
      taskArgCase(filled<RejectWCSessionTaskArg>(3, "onRejectWCSessionResolved", [](auto& a) { a.requestId = "r3"; a.proposalId = "p1"; }),
                  R"({"$type":"RejectWCSessionTaskArg:ObjectType","requestId":"r3","proposalId":"p1","vptr":3,"slot":"onRejectWCSessionResolved"})"),
      taskArgCase(filled<ApproveWCSessionRequestTaskArg>(4, "onApproveWCSessionRequestResolved", [](auto& a) { a.requestId = "r4"; a.topic = "t"; a.sessionRequestId = "s1"; a.signature = "0xsig"; }),
                  R"({"$type":"ApproveWCSessionRequestTaskArg:ObjectType","requestId":"r4","topic":"t","sessionRequestId":"s1","signature":"0xsig","vptr":4,"slot":"onApproveWCSessionRequestResolved"})"),
      taskArgCase(filled<RejectWCSessionRequestTaskArg>(5, "onRejectWCSessionRequestResolved", [](auto& a) { a.requestId = "r5"; a.topic = "t"; a.sessionRequestId = "s1"; }),
                  R"({"$type":"RejectWCSessionRequestTaskArg:ObjectType","requestId":"r5","topic":"t","sessionRequestId":"s1","vptr":5,"slot":"onRejectWCSessionRequestResolved"})"),
      taskArgCase(filled<DisconnectWCSessionTaskArg>(6, "onDisconnectWCSessionResolved", [](auto& a) { a.requestId = "r6"; a.topic = "t"; }),
                  R"({"$type":"DisconnectWCSessionTaskArg:ObjectType","requestId":"r6","topic":"t","vptr":6,"slot":"onDisconnectWCSessionResolved"})"),
      taskArgCase(filled<GetWCActiveSessionsTaskArg>(7, "onGetWCActiveSessionsResolved", [](auto& a) { a.requestId = "r7"; a.validAtTimestamp = 1700000000; }),
                  R"({"$type":"GetWCActiveSessionsTaskArg:ObjectType","requestId":"r7","validAtTimestamp":1700000000,"vptr":7,"slot":"onGetWCActiveSessionsResolved"})"),
      taskArgCase(filled<EmitWCSessionEventTaskArg>(8, "onEmitWCSessionEventResolved", [](auto& a) { a.requestId = "r8"; a.topic = "t"; a.name = "chainChanged"; a.dataJson = "{\"x\":1}"; a.chainId = "eip155:1"; }),
                  R"({"$type":"EmitWCSessionEventTaskArg:ObjectType","requestId":"r8","topic":"t","name":"chainChanged","dataJson":"{\"x\":1}","chainId":"eip155:1","vptr":8,"slot":"onEmitWCSessionEventResolved"})"),
      taskArgCase(filled<ConnectorCallRPCTaskArg>(9, "onConnectorCallRPCResolved", [](auto& a) { a.requestId = 42; a.message = nlohmann::ordered_json::parse(R"({"method":"eth_accounts","params":[]})"); }),
                  R"({"$type":"ConnectorCallRPCTaskArg:ObjectType","requestId":42,"message":{"method":"eth_accounts","params":[]},"vptr":9,"slot":"onConnectorCallRPCResolved"})"),
  });
}

// Gives the reader's message for a text that should not decode. T does not appear in the
// parameters, so a caller has to name it. Only ReaderError is turned into text; another exception
// escapes and fails the test.
template <class T>
std::string readerMessageOf(std::string_view text) {
  try {
    // The decoded value is dropped, as only the failure is of interest.
    decodeTaskArg<T>(text);
  } catch (const records::ReaderError& error) {
    return error.message();
  }
  // Returned when decoding succeeds, so an error that fails to appear shows up as a readable
  // mismatch in EXPECT_EQ.
  return "no error";
}

// Reading is strict here: a value of another JSON kind throws, and is neither converted nor
// replaced by a default. The chainId of this event is a text such as "eip155:1", so the number 1
// is refused.
TEST(ConnectorTaskArgsTest, IdsAndChainsTakeOnlyTheirOwnJsonKind) {
  EXPECT_EQ(readerMessageOf<EmitWCSessionEventTaskArg>(R"({"chainId":1})"), "string expected");
  EXPECT_EQ(readerMessageOf<PairWalletConnectTaskArg>(R"({"requestId":1})"), "string expected");
  EXPECT_EQ(readerMessageOf<ConnectorCallRPCTaskArg>(R"({"requestId":"1"})"), "number expected");
  // The lowest 64-bit integer must come through unchanged. The object also lacks message, vptr and
  // slot, which shows that absent members do not stop the decoding.
  EXPECT_EQ(decodeTaskArg<ConnectorCallRPCTaskArg>(R"({"requestId":-9223372036854775808})").requestId, INT64_MIN);
  // This is one above the highest signed 64-bit integer, 9223372036854775807; it must be refused
  // and not wrap round to the negative end.
  EXPECT_THROW(decodeTaskArg<ConnectorCallRPCTaskArg>(R"({"requestId":9223372036854775808})"), records::ReaderError);
}

}  // namespace
