// The token service's readers of backend token data: on any text, the refresh
// assembly, the groups result and the answers of the market values, prices, details,
// missing-token and swap-support tasks either take it in or report it, never raise
// past their callers; what they build keeps its rules (items on a chain of 1 or more,
// groups sorted and holding only their own tokens).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "fuzz_inputs.h"
#include "services/token/async_tasks.h"
#include "services/token/service.h"
#include "services/token/token_group.h"
#include "services/token/token_results.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  const std::string token = R"({"crossChainId":"g","address":"0xa","chainId":1,"symbol":"A"},)";
  return {
      {"tokens-wide", "[" + fuzz::repeated(token, fuzz::kWideCount) + R"({"address":"0xb","chainId":2}])"},
      {"prices-wide", R"({"tokensPrices":{"result":{)" +
                          fuzz::repeated(R"("1-0xa":{"USD":1,"usd":2},)", 1000) + R"("x":{}}},"error":""})"},
  };
}

namespace {

void checkItems(const std::vector<token::TokenGroup>& groups, bool byName) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0 && (byName ? groups[i]->name() < groups[i - 1]->name() : groups[i]->key() < groups[i - 1]->key()))
      std::abort();
    for (const auto& item : groups[i]->tokens)
      if (!item || item->chainId < 1 || item->groupKey() != groups[i]->key()) std::abort();
  }
}

token::Service& service() {
  static auto events = std::make_shared<EventEmitter>();
  static token::Service instance(events, nullptr, nullptr, nullptr);
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::ordered_json tree = records::treeFromText(text);
    const auto refresh = token::buildRefreshTokensResult(1, tree, tree, tree);
    if (refresh->requestId != 1) std::abort();
    if (refresh->error.empty()) {
      if (static_cast<std::int64_t>(refresh->tokensByKey.size()) > refresh->tokensCount) std::abort();
      checkItems(refresh->tokenGroups, false);
    }
    const auto groups = token::buildTokenGroupsResult(tree, "");
    if (!groups->error.empty() && !groups->groups.empty()) std::abort();
    checkItems(groups->groups, true);
  } catch (const VeltrixError&) {
    // not JSON
  }
  // The slots report what they cannot read and go on.
  const QString answer = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  token::Service& tokens = service();
  tokens.tokensMarketValuesRetrieved(answer);
  tokens.tokensPricesRetrieved(answer);
  tokens.tokensDetailsRetrieved(answer);
  tokens.prefetchParaswapSupportRetrieved(answer);
  tokens.onAsyncFetchMissingTokensDone(answer);
  checkItems(tokens.tokenGroups(), false);
  return 0;
}
