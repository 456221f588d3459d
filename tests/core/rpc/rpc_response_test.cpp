// The backend reply envelope: strict reading, writing and the value builders.
#include <gtest/gtest.h>

#include "core/log/rpc_log_text.h"
#include "core/rpc/rpc_response.h"
#include "tests/records/reader_error_of.h"

namespace {

using records::ReaderError;
using records::rpc::RpcError;
using records::rpc::RpcResponse;
using records::rpc::readRpcError;
using records::rpc::readRpcResponse;

// Reads a text that is expected to fail and hands back the ReaderError itself, so a test can check
// its kind, field and type name as well as its message. Strict mode matters: the unknown-member
// cases below rely on it.
ReaderError responseError(std::string_view text) {
  return readerErrorOf<RpcResponse>(text, records::Mode::Strict);
}

TEST(RpcResponseTest, ReadsSuccessAndErrorReplies) {
  const auto ok = readRpcResponse(R"({"jsonrpc":"2.0","id":7,"result":{"a":[1,2]}})");
  EXPECT_EQ(ok.jsonrpc, "2.0");
  EXPECT_EQ(ok.id, 7);
  EXPECT_EQ(ok.result.dump(), R"({"a":[1,2]})");
  // The error is held by pointer, and null means that the reply carries none. A reply with
  // "error":null reads the same way, as the next case shows.
  EXPECT_EQ(ok.error, nullptr);

  const auto nullResult = readRpcResponse(R"({"jsonrpc":"2.0","id":1,"result":null,"error":null})");
  EXPECT_TRUE(nullResult.result.is_null());
  EXPECT_EQ(nullResult.error, nullptr);

  // Members are matched by name, not by place: here the error comes first, and its message stands
  // before its code.
  const auto failed =
      readRpcResponse(R"({"error":{"message":"method not found","code":-32601},"id":3,"jsonrpc":"2.0"})");
  // An ASSERT, because the lines after it dereference the pointer.
  ASSERT_NE(failed.error, nullptr);
  EXPECT_EQ(failed.error->code, -32601);
  EXPECT_EQ(failed.error->message, "method not found");
  EXPECT_TRUE(failed.result.is_null());

  // A message left out of the error object reads as an empty string and is no failure.
  const auto noMessage = readRpcResponse(R"({"jsonrpc":"2.0","error":{"code":5}})");
  EXPECT_EQ(noMessage.error->message, "");
  // When an envelope member is repeated the last one wins, so the id is 2. Inside a result the
  // same thing is an error: {"a":1,"a":2} is refused in the malformed cases below.
  EXPECT_EQ(readRpcResponse(R"({"jsonrpc":"2.0","id":1,"id":2})").id, 2);
}

// "result": null is a result; no result member is none. The log text shows which.
TEST(RpcResponseTest, NullResultAndNoResultDiffer) {
  const auto withNull = readRpcResponse(R"({"jsonrpc":"2.0","id":3,"result":null})");
  // The result value is JSON null both here and in the reply without a result, so hasResult is the
  // one field that tells them apart. Code that tests result.is_null() alone would mix them up.
  EXPECT_TRUE(withNull.hasResult);
  EXPECT_TRUE(withNull.result.is_null());
  EXPECT_EQ(logValueText(withNull), "\"(jsonrpc: 2.0, result: ..., id: 3, error: nil)\"");

  const auto without = readRpcResponse(R"({"jsonrpc":"2.0","id":3,"error":null})");
  EXPECT_FALSE(without.hasResult);
  EXPECT_TRUE(without.result.is_null());
  EXPECT_EQ(logValueText(without), "\"(jsonrpc: 2.0, result: nil, id: 3, error: nil)\"");

  // An empty array still counts as a result: the flag follows the member's presence, not its
  // content.
  EXPECT_TRUE(readRpcResponse(R"({"result":[],"jsonrpc":"2.0"})").hasResult);
  EXPECT_FALSE(readRpcResponse(R"({"jsonrpc":"2.0","id":4})").hasResult);
}

// A member left out keeps its empty value, the version too, and what follows the
// envelope's object is not read: each of these is a reply without an error.
TEST(RpcResponseTest, LeftOutMembersAndTextAfterTheObjectReadAsAReply) {
  const struct {
    const char* text;
    std::string jsonrpc;
    std::int64_t id;
    bool hasResult;
    // A nullptr in the rows below becomes JSON null, which is what a reply without a result holds.
    nlohmann::ordered_json result;
  } replies[] = {
      {"{}", "", 0, false, nullptr},
      {"{}}", "", 0, false, nullptr},
      {"{} {}", "", 0, false, nullptr},
      {R"({"id":1,"result":true})", "", 1, true, true},
      {R"({"error":null})", "", 0, false, nullptr},
      {R"({"jsonrpc":"","result":1})", "", 0, true, 1},
      {R"({"jsonrpc":"2.0","id":1,"result":1}})", "2.0", 1, true, 1},
      {R"({"jsonrpc":"2.0","id":1,"result":1} trailing)", "2.0", 1, true, 1},
      {R"({"jsonrpc":"2.0","id":1,"result":1}{"jsonrpc":"2.0","id":2,"error":{"code":1}})", "2.0", 1, true, 1},
  };
  for (const auto& r : replies) {
    const auto reply = readRpcResponse(r.text);
    EXPECT_EQ(reply.jsonrpc, r.jsonrpc) << r.text;
    EXPECT_EQ(reply.id, r.id) << r.text;
    EXPECT_EQ(reply.hasResult, r.hasResult) << r.text;
    EXPECT_EQ(reply.result, r.result) << r.text;
    EXPECT_FALSE(reply.error) << r.text;
  }
  // White space and comments after the object do no harm either.
  EXPECT_EQ(readRpcResponse("{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":1} \n\t// done\n/* end */ ").result, 1);
}

TEST(RpcResponseTest, MalformedRepliesFailWithTheirMessage) {
  struct Case {
    const char* text;
    const char* message;
  };
  // An integer member must be written as a plain integer: 1e3 is refused although its value is the
  // whole number 1000. The last row is cut off before its closing brace, which is an error, unlike
  // surplus text after the object.
  const Case cases[] = {
      {"", "unknown character"},
      {"<html>", "unknown character"},
      {"nope", "'{' expected"},
      {"[]", "'{' expected"},
      {R"({"jsonrpc":2})", "string expected"},
      {R"({"id":"7"})", "number expected"},
      {R"({"id":1.5})", "invalid integer value"},
      {R"({"id":1e3})", "invalid integer value"},
      {R"({"error":[]})", "'{' expected"},
      {R"({"error":{"code":2.5}})", "invalid integer value"},
      {R"({"result":{"a":1,"a":2}})", "Unexpected duplicated field name"},
      {R"({"result":1)", "'}' expected"},
  };
  for (const auto& c : cases) EXPECT_EQ(responseError(c.text).message(), c.message) << c.text;

  // An unknown member is reported with the type that was being read. One inside the error object
  // names the inner type, with the suffix ":ObjectType", and not the envelope.
  const ReaderError extra = responseError(R"({"jsonrpc":"2.0","id":1,"result":1,"extra":true})");
  EXPECT_EQ(extra.kind(), ReaderError::Kind::UnexpectedField);
  EXPECT_EQ(extra.fieldName(), "extra");
  EXPECT_EQ(extra.typeName(), "RpcResponse");
  const ReaderError inner = responseError(R"({"error":{"code":1,"data":"x"}})");
  EXPECT_EQ(inner.fieldName(), "data");
  EXPECT_EQ(inner.typeName(), "RpcError:ObjectType");
}

TEST(RpcResponseTest, ErrorRecordReadsOnItsOwn) {
  // A bare null gives a null pointer, not an RpcError with empty fields, so callers must check
  // before they dereference.
  EXPECT_EQ(readRpcError("null"), nullptr);
  const auto error = readRpcError(R"({"code":-1,"message":"boom"})");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code, -1);
  EXPECT_EQ(readerErrorOf<std::shared_ptr<RpcError>>(R"({"code":1,"x":0})", records::Mode::Strict).fieldName(),
            "x");
}

TEST(RpcResponseTest, WritesAndReadsBack) {
  RpcResponse response;
  response.jsonrpc = "2.0";
  response.id = 12;
  // The writer puts out all four members in a fixed order, with null for a missing result or
  // error. The absence of a result is therefore lost in the text: read back, "result":null sets
  // hasResult.
  EXPECT_EQ(records::toJson(response), R"({"jsonrpc":"2.0","result":null,"id":12,"error":null})");

  // The keys are deliberately not in alphabetical order: "z" must stay ahead of "a", which a
  // sorting JSON type would swap. This test never sets hasResult, and the value is written all the
  // same.
  response.result = nlohmann::ordered_json::parse(R"({"z":"\u0001","a":[true,-2,2.5]})");
  response.error = std::make_shared<RpcError>(RpcError{-32000, "bad \"thing\""});
  const std::string text = records::toJson(response);
  EXPECT_EQ(text,
            R"({"jsonrpc":"2.0","result":{"z":"\u0001","a":[true,-2,2.5]},"id":12,)"
            R"("error":{"code":-32000,"message":"bad \"thing\""}})");
  const auto back = readRpcResponse(text);
  EXPECT_EQ(back.jsonrpc, response.jsonrpc);
  EXPECT_EQ(back.result, response.result);
  EXPECT_EQ(back.id, response.id);
  EXPECT_EQ(back.error->message, response.error->message);
}

// The builders give a JSON tree instead of text, and its dump must have the same member order as
// the written reply. A null error pointer becomes JSON null, so responseTree can be used on a
// reply without an error.
TEST(RpcResponseTest, ValueBuildersKeepMemberOrder) {
  RpcResponse response;
  response.jsonrpc = "2.0";
  response.id = -4;
  EXPECT_EQ(records::rpc::responseTree(response).dump(),
            R"({"jsonrpc":"2.0","result":null,"id":-4,"error":null})");
  EXPECT_EQ(records::rpc::errorTree(RpcError{3, "m"}).dump(), R"({"code":3,"message":"m"})");
  EXPECT_TRUE(records::rpc::errorTree(std::shared_ptr<RpcError>()).is_null());
}

}  // namespace
