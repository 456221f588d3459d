// The answer of a balance build, {"result":{<address>:[<balance>, …], …}}, read in one
// pass with the pull reader instead of through a tree: the answer of 100 accounts is
// big, and a tree of it costs more to build and free than the merge that reads it.
// It keeps the tree's rules: repeated names fail the whole answer, a member of the
// wrong kind reads as missing, and a "result" that is no object is no answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wallet_account {

// One element of an account's list. The texts are valid until the next element.
struct BalanceEntry {
  std::string_view tokenAddress;
  // 0 when it is missing or not a number; a number that is no integer fails the answer.
  std::int64_t tokenChainId = 0;
  std::string_view rawBalance;
  bool hasError = false;
};

class BalancesAnswerSink {
 public:
  virtual ~BalancesAnswerSink() = default;
  // Each account of the answer, in its order; `listed` is whether its value is a list
  // (its elements follow as balances).
  virtual void account(const std::string& address, bool listed) = 0;
  virtual void balance(const std::string& address, const BalanceEntry& entry) = 0;
};

// Whether the text's "result" is an object. Raises ReaderError (a VeltrixError) on a
// text that does not read, and passes on what the sink raises.
bool readBalancesAnswer(std::string_view text, BalancesAnswerSink& sink);

}  // namespace wallet_account
