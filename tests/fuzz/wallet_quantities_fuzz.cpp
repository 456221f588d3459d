// The wallet's readers of backend values on any text: hex quantities, hex integers,
// the suggested fees, the pending transaction record, the wallet account and keypair
// records. Each reads or fails with a value or reader
// error; what comes back keeps its promises (a canonical quantity, 64 digits at most).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/json/reader_error.h"
#include "fuzz_inputs.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/wallet_common/quantity_conversions.h"
#include "services/wallet_common/suggested_fees_dto.h"
#include "services/wallet_common/transaction_dto.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  return {
      {"long-quantity", "0x" + std::string(fuzz::kHugeCount, '0') + "1"},
      {"long-decimal-value", R"({"value":")" + std::string(fuzz::kHugeCount, '9') + R"("})"},
      {"many-accounts", R"({"key-uid":"0xk","accounts":[)" + repeated(R"({"address":"0x1"},)", fuzz::kWideCount) + R"({}]})"},
  };
}

namespace {

void requireCanonical(const std::string& quantity) {
  if (quantity.size() < 3 || quantity.size() > 66 || quantity.compare(0, 2, "0x") != 0) std::abort();
  if (quantity.size() > 3 && quantity[2] == '0') std::abort();
  for (std::size_t i = 2; i < quantity.size(); ++i)
    if (!((quantity[i] >= '0' && quantity[i] <= '9') || (quantity[i] >= 'a' && quantity[i] <= 'f'))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    requireCanonical(wallet_common::normalizedWeiHexValue(text));
  } catch (const ValueError&) {
  }
  try {
    (void)wallet_common::uint256FromHex(text);
  } catch (const ValueError&) {
  }
  nlohmann::ordered_json tree;
  try {
    tree = records::treeFromText(text);
  } catch (const records::ReaderError&) {
    return 0;
  }
  try {
    const auto fees = wallet_common::toSuggestedFeesDto(tree);
    if (!std::isfinite(fees->gasPrice) || !std::isfinite(fees->maxFeePerGasHigh)) std::abort();
  } catch (const ValueError&) {
  }
  try {
    requireCanonical(wallet_common::toTransactionDto(tree)->value);
  } catch (const ValueError&) {
  }
  for (auto decode : {+[](const nlohmann::ordered_json& t) { (void)records::accounts::toWalletAccountDto(t); },
                      +[](const nlohmann::ordered_json& t) { (void)records::accounts::toKeypairDto(t); }}) {
    try {
      decode(tree);
    } catch (const records::ReaderError&) {
    } catch (const ValueError&) {
    }
  }
  return 0;
}
