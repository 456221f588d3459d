// Token balances: the debounced build, its task, the answer merged into the
// per-account balances, the wallet refresh and the total in the wallet currency.
#include "services/wallet_account/service.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/exception_type.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/wallet/token_item_obj.h"
#include "services/currency/service.h"
#include "services/token/service.h"
#include "services/token/token_item.h"
#include "services/wallet_account/balances_answer.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::log;
using Json = nlohmann::ordered_json;
using records::wallet::TokenItemObj;

namespace {

// Runs on a pool worker. A failed call is answered, not raised: "result" is then
// the empty text, which the answer's slot reads as "nothing to merge". It is
// logged, so that balances that stay old have a reason in the log.
void buildTokensTask(std::string_view argText) {
  const auto arg = decodeTaskArg<BuildTokensTaskArg>(argText);
  Json output = {{"result", ""}};
  try {
    output["result"] = callPrivateRPC("wallet_fetchOrGetCachedWalletBalances",
                                      Json::array({arg.accounts, arg.forceRefresh}))
                           .result;
  } catch (const std::exception& error) {
    log().warn("error: ", {{"procName", std::string("buildTokensTask")},
                           {"errName", exceptionTypeName(error)},
                           {"errDesription", std::string(error.what())},
                           {"accounts", std::to_string(arg.accounts.size())}});
    output["result"] = "";
  }
  deliverTaskResult(arg, output);
}

std::int64_t nowInSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// "nil" and the empty text are no balance; anything else must be decimal digits
// within 256 bits.
UInt256 rawBalance(std::string_view text) {
  if (text.empty() || text == "nil") return UInt256();
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw ValueError("raw balance is not a decimal number: " + std::string(text));
  return parseUInt256Exact(text);
}

// The tokens an answer names, by chain and address. An answer names each token once
// per account that holds it, so its key is made and looked up once per answer. A
// token the service does not know is remembered as none; a key that cannot be made
// is not remembered, so that it fails every time it comes.
class AnswerTokens {
 public:
  struct Token {
    std::int64_t chainId = 0;
    std::string key;
    std::shared_ptr<const TokenItemObj> item;
  };
  using Lookup = std::function<std::shared_ptr<const TokenItemObj>(const std::string& key)>;

  explicit AnswerTokens(Lookup lookup) : m_lookup(std::move(lookup)) {}

  const Token& of(std::int64_t chainId, std::string_view address) {
    auto held = m_byAddress.find(address);
    if (held != m_byAddress.end())
      for (const Token& token : held->second)
        if (token.chainId == chainId) return token;
    std::string text(address);
    Token token{chainId, token::checkedTokenKey(chainId, text), nullptr};
    token.item = m_lookup(token.key);
    if (held == m_byAddress.end()) held = m_byAddress.try_emplace(std::move(text)).first;
    // Callers use the token before they look up the next one.
    held->second.push_back(std::move(token));
    return held->second.back();
  }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  Lookup m_lookup;
  std::unordered_map<std::string, std::vector<Token>, TextHash, std::equal_to<>> m_byAddress;
};

// A sink of two callables.
template <class OnAccount, class OnBalance>
class SinkOf final : public BalancesAnswerSink {
 public:
  SinkOf(OnAccount onAccount, OnBalance onBalance) : m_onAccount(std::move(onAccount)), m_onBalance(std::move(onBalance)) {}
  void account(const std::string& address, bool listed) override { m_onAccount(address, listed); }
  void balance(const std::string& address, const BalanceEntry& entry) override { m_onBalance(address, entry); }

 private:
  OnAccount m_onAccount;
  OnBalance m_onBalance;
};

// The groups being merged, in the order of the list they came from (new groups
// after). A group is copied the first time the answer changes it, so the service's
// list, and whoever holds it, stays as it was until the whole answer was read, and a
// group the answer does not touch stays the very same object.
//
// Each account's balances are known by their place (group and position), so taking
// an account out touches only its own balances: a taken balance leaves an empty slot
// until the end, and a group whose slots are all empty leaves the list at once.
class GroupsInProgress {
 public:
  explicit GroupsInProgress(const TokenBalanceGroups& groups) {
    for (const auto& group : groups) {
      if (const auto it = m_index.find(group->key); it != m_index.end()) {
        auto& balances = owned(it->second).balances;
        balances.insert(balances.end(), group->balances.begin(), group->balances.end());
        m_live[it->second] += group->balances.size();
        continue;
      }
      appendGroup(group, false);
    }
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
      const auto& balances = m_groups[i]->balances;
      for (std::size_t at = 0; at < balances.size(); ++at)
        m_places[balances[at]->account].push_back({m_ids[i], at});
    }
  }

  // Takes the account's balances out of every group, and the groups left empty out of
  // the list.
  void removeAccount(const std::string& account) {
    const auto held = m_places.find(account);
    if (held == m_places.end()) return;
    bool emptied = false;
    for (const Place& place : held->second) {
      const std::size_t i = m_indexOfId[place.groupId];
      if (i == kDropped) continue;
      auto& slot = owned(i).balances[place.position];
      if (!slot) continue;
      slot = nullptr;
      emptied = --m_live[i] == 0 || emptied;
    }
    m_places.erase(held);
    if (emptied) dropEmptyGroups();
  }

  void add(const std::string& key, std::shared_ptr<AccountTokenBalance> balance) {
    std::size_t i = 0;
    if (const auto it = m_index.find(key); it != m_index.end())
      i = it->second;
    else
      i = appendGroup(std::make_shared<TokenBalanceGroup>(TokenBalanceGroup{key, {}}), true);
    auto& balances = owned(i).balances;
    m_places[balance->account].push_back({m_ids[i], balances.size()});
    balances.push_back(std::move(balance));
    ++m_live[i];
  }

  TokenBalanceGroups take() {
    for (std::size_t i = 0; i < m_groups.size(); ++i)
      if (m_owned[i]) std::erase(m_groups[i]->balances, nullptr);
    return std::move(m_groups);
  }

 private:
  static constexpr std::size_t kDropped = std::size_t(-1);
  struct Place {
    std::size_t groupId;
    std::size_t position;
  };

  std::size_t appendGroup(std::shared_ptr<TokenBalanceGroup> group, bool owned) {
    const std::size_t i = m_groups.size();
    m_index.emplace(group->key, i);
    m_ids.push_back(m_indexOfId.size());
    m_indexOfId.push_back(i);
    m_live.push_back(group->balances.size());
    m_owned.push_back(owned);
    m_groups.push_back(std::move(group));
    return i;
  }

  void dropEmptyGroups() {
    std::size_t kept = 0;
    m_index.clear();
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
      if (m_live[i] == 0) {
        m_indexOfId[m_ids[i]] = kDropped;
        continue;
      }
      m_groups[kept] = std::move(m_groups[i]);
      m_owned[kept] = m_owned[i];
      m_ids[kept] = m_ids[i];
      m_live[kept] = m_live[i];
      m_indexOfId[m_ids[kept]] = kept;
      m_index.emplace(m_groups[kept]->key, kept);
      ++kept;
    }
    m_groups.resize(kept);
    m_owned.resize(kept);
    m_ids.resize(kept);
    m_live.resize(kept);
  }

  TokenBalanceGroup& owned(std::size_t index) {
    if (!m_owned[index]) {
      m_groups[index] = std::make_shared<TokenBalanceGroup>(*m_groups[index]);
      m_owned[index] = true;
    }
    return *m_groups[index];
  }

  // Parallel to the groups: whether the group is this merge's own copy, its lasting
  // id, and how many of its slots hold a balance.
  TokenBalanceGroups m_groups;
  std::vector<bool> m_owned;
  std::vector<std::size_t> m_ids;
  std::vector<std::size_t> m_live;
  // By id, where the group is in the list now (kDropped once it left it).
  std::vector<std::size_t> m_indexOfId;
  std::unordered_map<std::string, std::size_t> m_index;
  std::unordered_map<std::string, std::vector<Place>> m_places;
};

}  // namespace

// One build is in flight at a time: what is asked meanwhile waits, merged, for its
// answer, so answers arrive in the order of the builds and an older one can never
// replace the balances of a newer one. A waiting forced refresh stays forced.
void Service::buildTokensForAccounts(const std::vector<std::string>& addresses, bool forceRefresh) {
  if (addresses.empty() || !startup::appConfig().ENABLE_WALLET || !m_threadpool) return;
  for (const std::string& address : addresses) {
    if (const AccountRef account = getAccountByAddress(address)) account->assetsLoading = true;
    if (std::find(m_nextBuildAddresses.begin(), m_nextBuildAddresses.end(), address) == m_nextBuildAddresses.end())
      m_nextBuildAddresses.push_back(address);
  }
  m_nextBuildForced = m_nextBuildWaiting ? (m_nextBuildForced || forceRefresh) : forceRefresh;
  m_nextBuildWaiting = true;
  startNextBuild();
}

void Service::startNextBuild() {
  if (m_buildInFlight || !m_nextBuildWaiting || !m_threadpool) return;
  auto arg = taskArgFor<BuildTokensTaskArg>(this, buildTokensTask, "onAllTokensBuilt");
  arg.accounts = std::move(m_nextBuildAddresses);
  arg.forceRefresh = m_nextBuildForced;
  m_nextBuildAddresses.clear();
  m_nextBuildWaiting = false;
  m_nextBuildForced = false;
  // Marked again: an answer that came in between may have cleared them.
  for (const std::string& address : arg.accounts)
    if (const AccountRef account = getAccountByAddress(address)) account->assetsLoading = true;
  m_buildingAddresses = arg.accounts;
  m_buildInFlight = true;
  m_threadpool->start(arg);
}

void Service::onAllTokensBuilt(const QString& response) {
  BRIDGE_SLOT {
    TokensRebuiltArgs args;
    bool answered = false;
    try {
      GroupsInProgress groups(m_groupedTokenBalances);
      AnswerTokens tokens([this](const std::string& key) { return tokenByKey(key); });
      bool allFailed = true;
      std::set<std::string> withUnknownTokens;
      SinkOf sink(
          [&](const std::string& address, bool) {
            args.accounts.push_back(address);
            groups.removeAccount(address);
            // Whether or not it holds balances, the answer ends the account's build.
            clearAssetsLoading(address);
          },
          [&](const std::string& address, const BalanceEntry& entry) {
            // A chain below 1 or a blank address fails the whole answer.
            const AnswerTokens::Token& token = tokens.of(entry.tokenChainId, entry.tokenAddress);
            if (!token.item) {
              log().warn("error: ", {{"procName", std::string("onAllTokensBuilt")},
                                     {"errName", std::string("received balance for an unknown token")},
                                     {"tokenKey", token.key}});
              withUnknownTokens.insert(address);
              return;
            }
            const TokenItemObj& item = *token.item;
            allFailed = allFailed && entry.hasError;
            groups.add(std::string(item.groupKey()), std::make_shared<AccountTokenBalance>(AccountTokenBalance{
                                          address, std::string(item.groupKey()), std::string(item.key()), item.chainId, std::string(item.address()),
                                          rawBalance(entry.rawBalance), entry.hasError}));
          });
      const bool isAnswer = readBalancesAnswer(response.toStdString(), sink);
      // Only a fully read answer replaces anything: the balances, the flag, and
      // which accounts wait for the token list.
      m_groupedTokenBalances = groups.take();
      indexBalancesByAccount();
      if (!allFailed) m_hasBalanceCache = true;
      for (const std::string& address : args.accounts) m_accountsWithUnknownTokens.erase(address);
      m_accountsWithUnknownTokens.insert(withUnknownTokens.begin(), withUnknownTokens.end());
      args.groupedTokenBalances = m_groupedTokenBalances;
      answered = isAnswer;
    } catch (const std::exception& error) {
      detail::logFailure("onAllTokensBuilt", error);
      args.groupedTokenBalances.clear();
    }
    // The build is over. A failed one answers no account: the accounts it marked
    // would stay loading until some later build succeeded for them, so its end
    // clears them all.
    const std::vector<std::string> built = std::exchange(m_buildingAddresses, {});
    m_buildInFlight = false;
    if (!answered)
      for (const std::string& address : built) clearAssetsLoading(address);
    // The waiting build starts (and marks its accounts) before the answer is
    // announced, so that the announcement shows which accounts still load.
    startNextBuild();
    args.timestamp = nowInSeconds();
    m_events->emitEvent(kTokensRebuiltEvent, args);
  };
}

void Service::refreshWalletData() {
  try {
    callPrivateRPC("wallet_restartWalletReloadTimer", Json::array());
  } catch (const std::exception& error) {
    log().error("error restartWalletReloadTimer: ", {{"errDesription", std::string(error.what())}});
  }
  buildAllTokens(getWalletAddresses(), true);
  try {
    callPrivateRPC("wallet_refetchOwnedCollectibles", Json::array());
  } catch (const std::exception& error) {
    log().error("error refetchOwnedCollectibles: ", {{"errDesription", std::string(error.what())}});
  }
}

void Service::indexBalancesByAccount() {
  // Each account's list is emptied and filled again in place, keeping its memory for
  // the next answer; an account left without balances goes.
  for (auto& entry : m_balancesByAccount) entry.second.clear();
  for (const auto& group : m_groupedTokenBalances)
    for (const auto& balance : group->balances) m_balancesByAccount[balance->account].push_back(balance);
  std::erase_if(m_balancesByAccount, [](const auto& entry) { return entry.second.empty(); });
}

// The sum runs in the order of the groups, whichever way the balances are found, so
// that one account's total does not depend on how it was asked for.
double Service::getTotalCurrencyBalance(const std::vector<std::string>& addresses,
                                        const std::vector<std::int64_t>& chainIds) const {
  double total = 0.0;
  // Each token's decimals and price, looked up once for all the balances in it.
  struct Valued {
    bool known = false;
    std::int64_t decimals = 0;
    double price = 0.0;
  };
  std::unordered_map<std::string_view, Valued> valued;
  const auto valueOf = [&](const std::string& key) -> const Valued& {
    const auto [place, fresh] = valued.try_emplace(key);
    if (fresh)
      if (const auto token = tokenByKey(key)) place->second = {true, token->decimals, tokenPrice(key)};
    return place->second;
  };
  const auto add = [&](const AccountTokenBalance& balance) {
    if (std::find(chainIds.begin(), chainIds.end(), balance.chainId) == chainIds.end()) return;
    // A token that is gone has no decimals to scale by: its raw amount is no
    // value, and adding it times a price would count it many times over.
    const Valued& token = valueOf(balance.tokenKey);
    if (!token.known || !m_currencyService) return;
    total += currency::Service::amountToFloat(balance.balance, token.decimals) * token.price;
  };
  if (addresses.size() == 1) {
    if (const auto held = m_balancesByAccount.find(addresses.front()); held != m_balancesByAccount.end())
      for (const auto& balance : held->second) add(*balance);
    return total;
  }
  const std::unordered_set<std::string_view> wanted(addresses.begin(), addresses.end());
  for (const auto& group : m_groupedTokenBalances)
    for (const auto& balance : group->balances)
      if (wanted.contains(balance->account)) add(*balance);
  return total;
}

}  // namespace wallet_account
