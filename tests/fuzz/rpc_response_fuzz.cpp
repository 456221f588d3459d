// The reply envelope: any text either reads as an envelope or fails with a reader
// error; an envelope that reads is written by responseTree, reads again, and writes
// the same text the second time.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/reader_error.h"
#include "core/rpc/rpc_response.h"
#include "fuzz_inputs.h"


std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  auto envelope = [](std::string_view member, const std::string& value) {
    return std::string(R"({"jsonrpc":"2.0","id":1,")") + std::string(member) + "\":" + value + "}";
  };
  return {
      {"result-deep-array", envelope("result", fuzz::deepArray())},
      {"result-deep-object", envelope("result", fuzz::deepObject())},
      {"result-wide-object", envelope("result", fuzz::wideObject())},
      {"result-wide-array", envelope("result", fuzz::wideArray(fuzz::kHugeCount, R"({"a":[1,"x"]})"))},
      {"error-deep-object", envelope("error", fuzz::deepObject())},
      {"error-wide-object", envelope("error", fuzz::wideObject())},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  records::rpc::RpcResponse response;
  try {
    response = records::rpc::readRpcResponse(text);
  } catch (const records::ReaderError&) {
    return 0;
  }
  // What we write reads back, and writing that gives the same text. The reader keeps
  // the bytes of a text that is not UTF-8 as they are, which the writer refuses (and
  // a replacing writer would turn into other, possibly equal, names): such an
  // envelope has no text to compare.
  std::string text1;
  try {
    text1 = records::rpc::responseTree(response).dump();
  } catch (const nlohmann::ordered_json::type_error&) {
    return 0;
  }
  std::string text2;
  try {
    text2 = records::rpc::responseTree(records::rpc::readRpcResponse(text1)).dump();
  } catch (const records::ReaderError&) {
    std::abort();
  }
  if (text1 != text2) std::abort();
  return 0;
}
