/*
 * Connects the community tokens service to its signals and answers questions about single tokens
 * from three sources: the list held in memory, the backend, and the pending transactions of the
 * transaction service. init requests the list in the background, so lookups find nothing until it
 * has arrived. Supply questions consult the stored record first and go to the backend for deployed
 * tokens. Failed backend calls are logged and replaced by a fallback value, while malformed data
 * is raised to the caller. Address matching is exact in some queries and ignores letter case in
 * others, so the two kinds are not interchangeable.
 */
#include "services/community_tokens/service.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <utility>

#include "core/json/json_tree.h"
#include "core/json/uint256_codec.h"
#include "core/log/log.h"
#include "core/errors.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/token_keys.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "services/backend_calls/community_token_calls.h"
#include "services/transaction/service.h"
#include "services/wallet_common/transaction_dto.h"
#include "services/wallet_account/service.h"

namespace community_tokens {

// Construction stores the collaborators and prepares the timer; loading and subscribing wait for
// init. m_subscriptions is missing from this list because its default initialiser reads m_events,
// which therefore has to stay declared before it.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<transaction::Service> transactionService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<activity_center::Service> activityCenterService,
                 std::shared_ptr<community::Service> communityService,
                 std::shared_ptr<currency::Service> currencyService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_networkService(std::move(networkService)),
      m_transactionService(std::move(transactionService)),
      m_tokenService(std::move(tokenService)),
      m_settingsService(std::move(settingsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_activityCenterService(std::move(activityCenterService)),
      m_communityService(std::move(communityService)),
      m_currencyService(std::move(currencyService)) {
  // A single-shot timer fires once per start, so each further holder refresh has to arm it again.
  m_tokenHoldersTimer.setSingleShot(true);
  connect(&m_tokenHoldersTimer, &QTimer::timeout, this, [this] { onTokenHoldersTimeout(); });
}

void Service::init() {
  getAllCommunityTokensAsync();
  using namespace signal_records;
  m_subscriptions.on(kWalletSignal, [this](const WalletSignal& s) { onWalletSignal(s); });
  m_subscriptions.on(kCommunityTokenActionSignal, [this](const CommunityTokenActionSignal& s) { onCommunityTokenAction(s); });
  m_subscriptions.on(kCommunityTokenTransactionStatusChangedSignal,
                     [this](const CommunityTokenTransactionStatusChangedSignal& s) {
                       onCommunityTokenTransactionStatusChanged(s);
                     });
  subscribeSendingEvents();
}

// This ends the timer and the subscriptions; background work that has already started is not
// cancelled here.
void Service::destroy() {
  m_tokenHoldersTimer.stop();
  m_subscriptions.disconnectAll();
}

namespace {

const vlog::Logger kLog{"community-tokens-service"};

// Folds the ASCII letters A to Z and nothing else, independent of the locale, so "0xAB" equals
// "0xab". Comparing the lengths first lets the loop index both texts with one counter.
bool sameAddressIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// The pointer leads into m_communityTokens and is valid until that vector is changed or replaced,
// so use it at once and do not keep it.
const CommunityTokenDto* Service::storedToken(std::int64_t chainId, const std::string& contractAddress) const {
  for (const CommunityTokenDto& token : m_communityTokens)
    if (token.chainId == chainId && token.address == contractAddress) return &token;
  return nullptr;
}

// std::as_const selects the const overload; without it this function would call itself forever.
// Casting the const away is allowed because the object is not const in this overload.
CommunityTokenDto* Service::storedToken(std::int64_t chainId, const std::string& contractAddress) {
  return const_cast<CommunityTokenDto*>(std::as_const(*this).storedToken(chainId, contractAddress));
}

void Service::replaceCommunityToken(std::int64_t chainId, const std::string& contractAddress,
                                    const CommunityTokenDto& token) {
  // The old key is compared again after the record has been overwritten, so contractAddress must
  // not refer to the stored record's own address.
  CommunityTokenDto* stored = storedToken(chainId, contractAddress);
  if (!stored) return;
  *stored = token;
  // An owner token's placeholder gives its place to the deployed contract.
  if (token.chainId != chainId || token.address != contractAddress) noteRemovedToken(chainId, contractAddress);
  noteChangedToken(token);
}

// Returns a copy, so the caller's record is unaffected by later changes to the list.
CommunityTokenDto Service::getCommunityTokenBy(std::int64_t chainId, const std::string& contractAddress) const {
  const CommunityTokenDto* token = storedToken(chainId, contractAddress);
  return token ? *token : CommunityTokenDto{};
}

// Only the stored side is folded: a key written with upper-case letters finds nothing.
CommunityTokenDto Service::findContractByUniqueId(const std::string& key) const {
  for (const CommunityTokenDto& token : m_communityTokens)
    if (contractUniqueKey(token.chainId, token.address) == key) return token;
  throw VeltrixError("Contract not found");
}

CommunityTokenDto Service::findCommunityToken(std::int64_t chainId, const std::string& contractAddress) const {
  for (const CommunityTokenDto& token : m_communityTokens)
    if (token.chainId == chainId && sameAddressIgnoringCase(token.address, contractAddress)) return token;
  return {};
}

std::optional<UInt256> Service::backendAmount(AmountCall call, const char* failure, std::int64_t chainId,
                                              const std::string& contractAddress) const {
  // An empty optional means that the call itself failed, which lets each caller choose its own
  // fallback. The try block covers the call alone, so the ValueError for an unreadable amount
  // further down is not turned into a fallback.
  nlohmann::ordered_json result;
  try {
    result = call(chainId, contractAddress).result;
  } catch (const VeltrixError& error) {
    kLog.error(failure, {{"message", std::string(error.what())}});
    return std::nullopt;
  }
  // An answer that is no text counts as the empty text, which is 0; a text that is no
  // decimal number is the caller's error.
  if (!result.is_string()) return UInt256{};
  // "250" gives 250 and an empty text gives 0, while a text such as "abc" raises the error.
  const auto amount = records::DecimalText::parse(result.get<std::string>());
  if (!amount && !result.get<std::string>().empty())
    throw ValueError("the amount is not a decimal: " + result.get<std::string>());
  return amount.value_or(UInt256{});
}

// A token not deployed (yet) can still mint all of its planned supply.
UInt256 Service::getRemainingSupply(std::int64_t chainId, const std::string& contractAddress) const {
  const CommunityTokenDto* token = storedToken(chainId, contractAddress);
  if (!token) return {};
  // The planned supply also stands in when the call fails. With a supply of 100, a failed call
  // gives 100, but an empty answer from the backend counts as a real 0.
  if (token->deployState != 2) return token->supply;
  return backendAmount(backend_calls::remainingSupply, "Error getting remaining supply", chainId, contractAddress)
      .value_or(token->supply);
}

UInt256 Service::getRemoteDestructedAmount(std::int64_t chainId, const std::string& contractAddress) const {
  const CommunityTokenDto* token = storedToken(chainId, contractAddress);
  // Unknown tokens, other token types and tokens not deployed give 0 without a backend call. A
  // failed call gives 0 too, so the result alone does not tell these cases apart.
  if (!token || token->tokenType != TokenType::ERC721 || token->deployState != 2) return {};
  return backendAmount(backend_calls::remoteDestructedAmount, "Error getting remote destructed amount", chainId,
                       contractAddress)
      .value_or(UInt256{});
}

std::string Service::contractOwnerName(const std::string& address) const {
  // Without a wallet account service the account is null, which ends in the same log line and
  // empty name as an unknown address.
  const auto account = m_walletAccountService ? m_walletAccountService->getAccountByAddress(address) : nullptr;
  if (!account) {
    kLog.error("getAccountByAddress result is nil");
    return {};
  }
  return account->name;
}

namespace {

using Json = nlohmann::ordered_json;

// One entry that is not text rejects the whole list, so a partial set of targets is not returned.
// An empty list is valid and gives an empty vector.
std::vector<std::string> addressTexts(const Json& addresses) {
  if (!addresses.is_array()) throw ValueError("the remote destruction's addresses are no list");
  std::vector<std::string> targets;
  for (const Json& address : addresses) {
    if (!address.is_string()) throw ValueError("a remote destruction's address is no text");
    targets.push_back(address.get<std::string>());
  }
  return targets;
}

// The targets of a pending remote destruction when it is one of that token's: its data
// is an object naming the chain, the contract and the addresses (as the token details
// read it), or the list of addresses alone of a transaction sent to the contract.
std::optional<std::vector<std::string>> destructionTargets(const wallet_common::TransactionDto& destruct,
                                                           std::int64_t chainId, const std::string& contractAddress) {
  const Json data = records::treeFromText(destruct.additionalData);
  if (!data.is_object()) {
    // A bare list names no token, so the transaction's own chain and recipient decide. They are
    // checked before the list is read, so malformed addresses sent to another contract raise
    // nothing here.
    if (destruct.networkId != chainId || destruct.to != contractAddress) return std::nullopt;
    return addressTexts(data);
  }
  const auto chain = data.find("chainId");
  const auto contract = data.find("contractAddress");
  const auto addresses = data.find("addresses");
  // Without all three fields it cannot be decided whose destruction this is, so the search stops
  // with an error and does not skip the entry.
  if (chain == data.end() || contract == data.end() || addresses == data.end())
    throw ValueError("the remote destruction's data lacks its chain, contract or addresses");
  // The types are tested before the values are read, because get would throw on a wrong type. A
  // chain or contract of the wrong type therefore counts as another token's.
  if (!chain->is_number_integer() || chain->get<std::int64_t>() != chainId || !contract->is_string() ||
      contract->get<std::string>() != contractAddress)
    return std::nullopt;
  return addressTexts(*addresses);
}

}  // namespace

// A burn of the token is pending when the transaction service holds one sent to its
// contract on its chain.
std::uint8_t Service::getCommunityTokenBurnState(std::int64_t chainId, const std::string& contractAddress) const {
  // Without a transaction service no burn can be found, so the answer is the same 2 as when none
  // is pending.
  if (!m_transactionService) return 2;
  for (const auto& burn : m_transactionService->pendingTransactionsOfType(wallet_common::PendingTransactionType::BurnCommunityToken))
    if (burn->networkId == chainId && sameAddressIgnoringCase(burn->to, contractAddress)) return 1;
  return 2;
}

std::vector<std::string> Service::getRemoteDestructedAddresses(std::int64_t chainId,
                                                               const std::string& contractAddress) const {
  if (!m_transactionService) return {};
  try {
    // The first transaction that belongs to the token decides, even if its address list is empty;
    // later ones are not merged in.
    for (const auto& destruct :
         m_transactionService->pendingTransactionsOfType(wallet_common::PendingTransactionType::RemoteDestructCollectible))
      if (auto targets = destructionTargets(*destruct, chainId, contractAddress)) return *targets;
  } catch (const std::logic_error&) {
    // Logic errors go on to the caller. This handler has to come before the one for
    // std::exception, which would otherwise catch them and turn them into an empty list.
    throw;
  } catch (const std::exception& error) {
    // Any other standard exception ends the search with a log line, and the caller gets the same
    // empty list as when nothing is pending.
    kLog.error("Error getting contract owner", {{"message", std::string(error.what())}});
  }
  return {};
}

}  // namespace community_tokens
