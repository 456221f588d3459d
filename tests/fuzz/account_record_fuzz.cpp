// Login accounts and generated accounts: any text decodes or fails with a reader
// error; a login account written reads back to the same text. The generated
// account and its derived accounts from a tree decode or fail with a value error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/accounts/account_dto.h"
#include "records/accounts/generated_account_dto.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"images-wide-array",
       R"({"name":"Ann","key-uid":"0x1","images":)" + fuzz::wideArray(fuzz::kHugeCount, R"({"type":"large","localUrl":"\ud800"})") + "}"},
      {"derived-wide-object",
       R"({"id":"a","address":"0x1","derived":)" + fuzz::wideObject(fuzz::kHugeCount, R"({"publicKey":"0x04","address":"0x2"})") + "}"},
      {"derived-deep-object", R"({"id":"a","derived":)" + fuzz::deepObject() + "}"},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace records::accounts;
  using records::Mode;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::roundTrip<AccountDto>(text, Mode::Lenient);
  fuzz::roundTrip<std::vector<AccountDto>>(text, Mode::Lenient);
  try {
    const AccountDto account = readAccountDto(text);
    fuzz::requireUtf8(account.name);
    fuzz::requireUtf8(account.keyUid);
  } catch (const records::ReaderError&) {
  }
  nlohmann::ordered_json tree;
  try {
    tree = records::treeFromText(text);
  } catch (const records::ReaderError&) {
    return 0;
  }
  for (auto decode : {+[](const nlohmann::ordered_json& t) { (void)toAccountDto(t); },
                      +[](const nlohmann::ordered_json& t) { (void)toGeneratedAccountDto(t); },
                      +[](const nlohmann::ordered_json& t) { (void)toDerivedAccounts(t); }}) {
    try {
      decode(tree);
    } catch (const ValueError&) {
    }
  }
  return 0;
}
