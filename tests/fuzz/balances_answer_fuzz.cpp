// The answer of a balance build: any text reads or fails with a catchable error, and
// what it reads names each account once, each balance under an account that was named
// with a list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "services/wallet_account/balances_answer.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// These inputs stress width and depth separately: many accounts with one balance each, one balance
// with many members, and one member holding a deeply nested array.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"balances-wide-answer", R"({"result":{)" + [] {
         std::string members;
         // The index makes each address distinct, so for 0 and 1 the members are "0x0" and "0x1",
         // parted by one comma and with none in front.
         for (std::size_t i = 0; i < fuzz::kWideCount; ++i)
           members += (i ? "," : "") + ("\"0x" + std::to_string(i) + R"(":[{"tokenAddress":"0x7","tokenChainId":1,"rawBalance":")" +
                                        std::to_string(i) + "\"}]");
         return members;
       }() + "}}"},
      {"balances-wide-element", R"({"result":{"0xa":[{)" + [] {
         std::string members;
         for (std::size_t i = 0; i < fuzz::kWideCount; ++i) members += (i ? "," : "") + ("\"m" + std::to_string(i) + "\":1");
         return members;
       }() + "}]}}"},
      {"balances-deep-value", R"({"result":{"0xa":[{"x":)" + fuzz::deepArray() + "}]}}"},
  };
}
#endif

namespace {

// The reader calls back into this sink, which aborts on a broken rule because a thrown error could
// end up in the handler around the read.
struct Checked : wallet_account::BalancesAnswerSink {
  std::set<std::string> accounts;
  std::set<std::string> listed;
  void account(const std::string& address, bool isList) override {
    if (!accounts.insert(address).second) std::abort();
    if (isList) listed.insert(address);
  }
  void balance(const std::string& address, const wallet_account::BalanceEntry&) override {
    // An account must be reported before its balances, and one reported with isList false may have
    // none.
    if (!listed.contains(address)) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A fresh sink per input keeps addresses of an earlier run from counting as duplicates.
  Checked checked;
  try {
    const bool answered = wallet_account::readBalancesAnswer(text, checked);
    // A false result must come with no account reported; a read that throws skips this check, so
    // it may have reported some.
    if (!answered && !checked.accounts.empty()) std::abort();
  } catch (const VeltrixError&) {
  }
  return 0;
}
