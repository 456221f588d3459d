// The balance build's answer read in one pass gives what reading it as a tree gave:
// the same accounts, the same elements with each member of the wrong kind missing,
// and a failure for the same texts (repeated names, texts that do not read).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "services/wallet_account/balances_answer.h"

namespace {

using Json = nlohmann::ordered_json;
using wallet_account::BalanceEntry;

// What a reading saw, one line per account and per element, or the failure.
struct Seen : wallet_account::BalancesAnswerSink {
  std::vector<std::string> lines;
  void account(const std::string& address, bool listed) override {
    lines.push_back(address + (listed ? " list" : " other"));
  }
  void balance(const std::string& address, const BalanceEntry& entry) override {
    lines.push_back(address + ": " + std::string(entry.tokenAddress) + " " + std::to_string(entry.tokenChainId) +
                    " " + std::string(entry.rawBalance) + (entry.hasError ? " error" : ""));
  }
};

std::vector<std::string> onePass(const std::string& text) {
  Seen seen;
  try {
    seen.lines.push_back(wallet_account::readBalancesAnswer(text, seen) ? "answer" : "no answer");
  } catch (const VeltrixError&) {
    return {"fails"};
  }
  return seen.lines;
}

// The tree reading the service did before, member for member.
std::vector<std::string> throughTree(const std::string& text) {
  Json tree;
  try {
    tree = records::treeFromText(text);
  } catch (const VeltrixError&) {
    return {"fails"};
  }
  const Json answer = tree.is_object() && tree.contains("result") ? tree["result"] : Json();
  std::vector<std::string> lines;
  if (answer.is_object()) {
    for (const auto& [address, balances] : answer.items()) {
      lines.push_back(address + (balances.is_array() ? " list" : " other"));
      if (!balances.is_array()) continue;
      for (const Json& element : balances) {
        const auto text = [&](const char* key) {
          const auto it = element.find(key);
          return it != element.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        const auto chain = element.find("tokenChainId");
        const auto error = element.find("hasError");
        lines.push_back(address + ": " + text("tokenAddress") + " " +
                        std::to_string(chain != element.end() && chain->is_number_integer() ? chain->get<std::int64_t>() : 0) +
                        " " + text("rawBalance") +
                        (error != element.end() && error->is_boolean() && error->get<bool>() ? " error" : ""));
      }
    }
  }
  lines.push_back(answer.is_object() ? "answer" : "no answer");
  return lines;
}

TEST(BalancesAnswer, ReadsAsTheTreeDid) {
  const std::vector<std::string> texts = {
      R"({"result":{"0xa":[{"tokenAddress":"0x7","tokenChainId":10,"rawBalance":"15","hasError":true}],"0xb":[]}})",
      // Members in any order, unknown ones among them, and of the wrong kind.
      R"({"id":1,"result":{"0xa":[{"rawBalance":"7","x":{"y":[1,2]},"tokenChainId":1,"tokenAddress":"0x7"},
          {"tokenAddress":5,"tokenChainId":"1","rawBalance":null,"hasError":"true"},3,[],null]}})",
      R"({"result":{"0xa":null,"0xb":{"tokenAddress":"0x7"},"0xc":[{}]}})",
      R"({"result":""})", R"({"result":[]})", R"({"other":{}})", R"([])", R"("text")", R"(null)",
      // Repeated names anywhere fail the whole answer.
      R"({"result":{"0xa":[],"0xa":[]}})",
      R"({"result":{"0xa":[{"tokenAddress":"0x7","tokenAddress":"0x8"}]}})",
      R"({"result":{"0xa":[{"x":1,"x":2}]}})",
      R"({"result":{"0xa":[{"x":{"y":1,"y":2}}]}})",
      R"({"result":{},"result":{}})",
      R"({"other":1,"other":2,"result":{}})",
      // Texts that do not read, or break off halfway.
      "", "{", R"({"result":{"0xa":[{"tokenAddress":"0x7")", R"({"result":{"0xa":[1,]})",
      // A chain that is no integer of 64 bits: no chain in the tree, a failure here;
      // both fail the answer where a chain is needed (an unknown chain fails as 0).
      R"({"result":{"0xa":[{"tokenChainId":-3}]}})",
  };
  for (const std::string& text : texts) EXPECT_EQ(onePass(text), throughTree(text)) << text;
}

TEST(BalancesAnswer, AChainThatIsNoWholeNumberFailsTheAnswer) {
  // The tree read these as no chain, which the merge refuses as "invalid token dto".
  for (const char* text : {R"({"result":{"0xa":[{"tokenChainId":1.5}]}})",
                           R"({"result":{"0xa":[{"tokenChainId":18446744073709551615}]}})"})
    EXPECT_EQ(onePass(text), std::vector<std::string>{"fails"}) << text;
}

}  // namespace
