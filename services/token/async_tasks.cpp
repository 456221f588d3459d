/*
 * Fetches token data on a worker, shapes it into result objects or JSON, and delivers it through
 * the decoded argument. The larger tasks work in two stages: a fetch whose failure is kept as
 * text, then an assembly that turns items or that text into a shared result. A fallback result is
 * prepared before the assembly, so an unexpected exception still leaves an answer for the slot.
 * The smaller tasks fill a JSON answer that starts with an empty error and deliver it whether or
 * not the call succeeded. In the refresh, the tokens of interest must be indexed by key before all
 * tokens are read, so that equal tokens can share one item.
 */
#include "services/token/async_tasks.h"

#include <QDate>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/field_table.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "core/utils/timestamp.h"
#include "records/wallet/token_task_args.h"
#include "services/backend_calls/token_calls.h"
#include "services/token/backend_calls.h"
#include "services/token/token_helpers.h"
#include "services/token/token_results.h"

namespace token {

namespace {

const vlog::Logger kLog{"token-service"};

using Json = nlohmann::ordered_json;
using records::wallet::TokenListDto;

// The reply as the answers carry it: {"jsonrpc","result","id","error"}.
Json rpcResponseToJson(const records::rpc::RpcResponse& reply) {
  // Going through text lets the record's own writer choose the members, and parsing it again makes
  // the reply a nested object in the answer instead of a quoted string.
  return Json::parse(records::toJson(reply));
}

// Delivers `fallback` when the assembly stopped on a failure that is not one of ours
// (no result to deliver otherwise), then lets that failure go on.
template <class Result, class Assemble>
std::shared_ptr<Result> assembleOrFallback(Assemble&& assemble, const QObjectTaskArg& arg,
                                           std::shared_ptr<Result> fallback) {
  // On success the fallback is dropped unused. On an exception it is delivered here, and
  // rethrowing skips the caller's own delivery further down, so the slot is not answered twice.
  try {
    return assemble();
  } catch (...) {
    deliverTaskResultByRef(arg, std::move(fallback));
    throw;
  }
}

// Shared body of the swap support checks, which differ in their argument type, backend call and
// log text. The answer carries either "supported" or "error", not both. A chain id below 1 makes
// no call and is reported as chain 0: for -5 the answer is {"chainId":0,"error":"invalid
// chainId"}.
template <class Arg>
void prefetchSwapSupport(std::string_view argText, CallResult (*check)(std::int64_t), const char* failure) {
  const auto arg = decodeTaskArg<Arg>(argText);
  Json answer;
  if (arg.chainId < 1) {
    answer = Json{{"chainId", 0}, {"error", "invalid chainId"}};
  } else {
    try {
      const CallResult reply = check(arg.chainId);
      if (!reply.error.empty()) throw VeltrixError("failed" + reply.error);
      // Tested before get<bool>(), which throws the JSON library's own exception on another type;
      // the handler below takes VeltrixError only, so the task would end without an answer.
      if (!reply.result.is_boolean()) throw VeltrixError("unexpected response");
      answer = Json{{"chainId", arg.chainId}, {"supported", reply.result.get<bool>()}};
    } catch (const VeltrixError& error) {
      kLog.error(failure, {{"chainId", arg.chainId}, {"err", error.what()}});
      answer = Json{{"chainId", arg.chainId}, {"error", error.what()}};
    }
  }
  deliverTaskResult(arg, answer);
}

// Follows the Gregorian rule: 2024 and 2000 give 366, 2023 and 1900 give 365.
std::int64_t daysInYear(int year) { return QDate::isLeapYear(year) ? 366 : 365; }

}  // namespace

namespace {

// Makes a new result holding only the request id and the error, so a failure does not carry caches
// that were partly filled before it.
std::shared_ptr<RefreshTokensResult> failedRefresh(std::int64_t requestId, std::string error) {
  auto failed = std::make_shared<RefreshTokensResult>();
  failed->requestId = requestId;
  failed->error = std::move(error);
  return failed;
}

std::shared_ptr<RefreshTokensResult> failedAssembly(std::int64_t requestId, const std::string& what) {
  return failedRefresh(requestId, "Error building refresh tokens result: " + what);
}

// The table points to the same items as the list and copies no token. Reserving for the whole list
// avoids rehashing while it fills.
KnownTokens tokensByKeyOf(const std::vector<TokenItem>& items) {
  KnownTokens byKey;
  byKey.reserve(items.size());
  for (const auto& item : items) putByKey(byKey, item);
  return byKey;
}

// The new caches of the tokens of interest (their table by key already made), the
// preferences and all tokens. A record that failed fails the result, the tokens of
// interest first, then the preferences, then all tokens.
std::shared_ptr<RefreshTokensResult> assembleRefresh(std::int64_t requestId, const std::string& interestError,
                                                     std::vector<TokenItem> interest, KnownTokens byKey,
                                                     const Json& preferences, const std::string& allError,
                                                     std::vector<TokenItem> all) {
  // Returns before any cache is built: the groups and the key table come from these tokens, so
  // nothing useful can be made without them.
  if (!interestError.empty()) return failedAssembly(requestId, interestError);
  auto result = std::make_shared<RefreshTokensResult>();
  result->requestId = requestId;
  try {
    // Counts the items of the list, not the entries of the table by key, so the two can differ
    // when a key occurs twice.
    result->tokensCount = static_cast<std::int64_t>(interest.size());
    result->tokensByKey = std::move(byKey);
    buildTokenGroups(interest, result->tokenGroupsByKey);
    // The sorted list is made from the map, so the map has to be complete by now.
    result->tokenGroups = sortedByKey(result->tokenGroupsByKey);
    for (const TokenGroup& group : result->tokenGroups) group->prepareShownRow();  // off the main thread
    // Preferences that are not an array, such as the null of a reply without them, leave the text
    // "[]" and no records, and that is not an error.
    result->tokenPreferencesJson = "[]";
    if (preferences.is_array()) {
      result->tokenPreferencesJson = preferences.dump();
      // Each element is written out and read as a record of its own. One that fails with
      // VeltrixError ends the whole refresh through the handler below, and the records read before
      // it are dropped.
      for (const auto& element : preferences)
        result->tokenPreferences.push_back(std::make_shared<const TokenPreferencesDto>(
            records::fromJson<TokenPreferencesDto>(element.dump())));
    }
    // Looked at only now so that a failure in the preferences is reported ahead of this one. The
    // caches filled so far go away with the abandoned result.
    if (!allError.empty()) return failedAssembly(requestId, allError);
    result->allTokensCount = static_cast<std::int64_t>(all.size());
    // Moves the items out of the list, which is not read again.
    for (auto& item : all) appendByGroupKey(result->allTokensByGroupKey, std::move(item));
  } catch (const VeltrixError& error) {
    return failedAssembly(requestId, error.what());
  }
  return result;
}

// The items of a tree, or the failure of its first record that could not be made.
std::vector<TokenItem> itemsOfTree(const Json& tree, std::string& error, const KnownTokens* known = nullptr) {
  // The outcome is all or nothing: a VeltrixError from any record gives an empty list and sets the
  // error text, which is otherwise left as the caller passed it. Without a table of known tokens,
  // the new items are kept as they are.
  try {
    std::vector<TokenItem> items = createTokenItems(toTokenDtos(tree));
    for (auto& item : items) item = knownOr(known, std::move(item));
    return items;
  } catch (const VeltrixError& failure) {
    error = failure.what();
    return {};
  }
}

}  // namespace

// Does the refresh's assembly from JSON trees already in hand, with no backend call. A failure in
// either token list is carried along as text, and assembleRefresh decides which one is reported.
std::shared_ptr<RefreshTokensResult> buildRefreshTokensResult(std::int64_t requestId, const Json& tokensOfInterest,
                                                              const Json& preferences, const Json& allTokens) {
  std::string interestError;
  std::vector<TokenItem> interest = itemsOfTree(tokensOfInterest, interestError);
  KnownTokens byKey = tokensByKeyOf(interest);
  std::string allError;
  // The table has to be filled before this line, as a token equal to one of interest is replaced
  // here by that very item. It is moved away only afterwards, in the call below.
  std::vector<TokenItem> all = itemsOfTree(allTokens, allError, &byKey);
  return assembleRefresh(requestId, interestError, std::move(interest), std::move(byKey), preferences, allError,
                         std::move(all));
}

// The two token lists are read from their replies' texts straight into items, and
// every token of both lists is one item: with a registry of many thousand tokens
// neither a tree of a list nor a second copy of a token is held.
void asyncRefreshTokensTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncRefreshTokensTaskArg>(argText);
  std::string failure;
  TokenItemsResult interest;
  Json preferences;
  try {
    // This list and the preferences are both required: a VeltrixError from either call becomes the
    // refresh's error, even when the other one succeeded.
    interest = calls::getTokenItemsOfInterestForActiveNetworksMode();
    if (!interest.error.empty())
      throw VeltrixError("getTokensOfInterestForActiveNetworksMode failed: " + interest.error);
    preferences = backend_calls::accountsGetTokenPreferences().result;
  } catch (const VeltrixError& error) {
    failure = std::string("Error refreshing tokens: ") + error.what();
  }
  // Built before the full list is fetched, because each record of that list is compared with this
  // table as it is read. After a failed fetch the table is simply empty.
  KnownTokens byKey = tokensByKeyOf(interest.items);
  TokenItemsResult all;
  if (arg.fetchAllTokens) {
    try {
      all = calls::getAllTokenItems(byKey);
      // Only a failed call is forgiven here. A reply that arrived but held an unreadable record
      // has an empty error and a filled recordError, which passes on and fails the assembly.
      if (!all.error.empty()) {
        kLog.warn("asyncRefreshTokensTask: getAllTokens failed", {{"err", all.error}});
        all = {};
      }
    } catch (const std::exception& error) {
      kLog.warn("asyncRefreshTokensTask: getAllTokens exception", {{"err", error.what()}});
      // The full list is optional: a failure is logged and the list emptied, so the refresh can
      // still succeed with an allTokensCount of 0, just as when the argument does not ask for the
      // list.
      all = {};
    }
  }
  auto fallback = std::make_shared<RefreshTokensResult>();
  // The fallback carries the request id too, so that even this answer can be matched to its
  // request.
  fallback->requestId = arg.requestId;
  fallback->error = "internal: refresh result assembly produced no result";
  auto result = assembleOrFallback(
      [&] {
        // The text already has its own prefix, so it goes through failedRefresh and not through
        // failedAssembly, which would add a second one.
        if (!failure.empty()) return failedRefresh(arg.requestId, failure);
        // The closure runs once and empties the lists and the table it moves from; none of them is
        // read after it.
        return assembleRefresh(arg.requestId, interest.recordError, std::move(interest.items), std::move(byKey),
                               preferences, all.recordError, std::move(all.items));
      },
      arg, fallback);
  deliverTaskResultByRef(arg, std::move(result));
}

void asyncFetchAllTokenListsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncFetchAllTokenListsTaskArg>(argText);
  auto fallback = std::make_shared<TokenListsResult>();
  fallback->requestId = arg.requestId;
  fallback->error = "internal: token lists result assembly produced no result";
  auto result = assembleOrFallback(
      [&] {
        auto lists = std::make_shared<TokenListsResult>();
        lists->requestId = arg.requestId;
        Json reply;
        // Fetching and building are guarded separately so that the error text tells which stage
        // failed. A failed fetch returns the result with its request id, its error and no lists.
        try {
          CallResult fetched = calls::getAllTokenLists();
          if (!fetched.error.empty()) throw VeltrixError("getAllTokenLists failed: " + fetched.error);
          reply = std::move(fetched.result);
        } catch (const VeltrixError& error) {
          lists->error = std::string("Error fetching all token lists: ") + error.what();
          return lists;
        }
        try {
          // A null, an empty array or a result of another kind ends as zero token lists without an
          // error.
          if (reply.is_array() && !reply.empty()) {
            // Token lists are held by reference: a null entry is an absent list, left out.
            for (const auto& list : records::fromTree<std::vector<std::shared_ptr<TokenListDto>>>(reply)) {
              if (!list) continue;
              // The records were made for this loop alone, so their strings can be moved into the
              // item. The shared pointer is const here, but the record behind it is not.
              TokenListDto& dto = *list;
              auto item = std::make_shared<TokenListItemObj>();
              item->id = std::move(dto.id);
              item->name = std::move(dto.name);
              item->timestamp = parseTimestamp(dto.timestamp);
              item->fetchedTimestamp = parseTimestamp(dto.fetchedTimestamp);
              item->source = std::move(dto.source);
              item->version = dto.version;
              item->tokens = createTokenItems(dto.tokens);
              item->logoUri = rewriteIpfsUri(dto.logoUri);
              lists->tokenLists.push_back(std::move(item));
            }
          }
        } catch (const VeltrixError& error) {
          // A new result replaces the partly filled one, so lists converted before the failing one
          // are not delivered beside an error.
          auto failed = std::make_shared<TokenListsResult>();
          failed->requestId = arg.requestId;
          failed->error = std::string("Error building token lists result: ") + error.what();
          return failed;
        }
        return lists;
      },
      arg, fallback);
  deliverTaskResultByRef(arg, std::move(result));
}

// The groups' tokens are read from the reply's text straight into items, as the
// refresh reads its lists.
void asyncFetchAllTokenGroupsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::AsyncFetchAllTokenGroupsTaskArg>(argText);
  TokenItemsResult fetched;
  std::string error;
  // If the call throws, the fetched items stay empty and only the error text goes on to the
  // assembly.
  try {
    fetched = calls::getTokenItemsForActiveNetworksMode();
    if (!fetched.error.empty()) throw VeltrixError("getTokensForActiveNetworksMode failed: " + fetched.error);
  } catch (const VeltrixError& failure) {
    error = std::string("Error fetching all token groups: ") + failure.what();
  }
  auto fallback = std::make_shared<TokenGroupsResult>();
  fallback->error = "internal: token groups result assembly produced no result";
  // The error of the call and that of a single record are passed separately, and the shared
  // assembly makes the result from both.
  auto result = assembleOrFallback([&] { return tokenGroupsResultOf(fetched.items, error, fetched.recordError); },
                                   arg, fallback);
  deliverTaskResultByRef(arg, std::move(result));
}

// Works like the task for all groups, but for one chain, whose id is put into the error text and
// the result.
void asyncBuildGroupsForChainTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncBuildGroupsForChainTaskArg>(argText);
  TokenItemsResult fetched;
  std::string error;
  try {
    fetched = calls::getTokenItemsByChain(arg.chainId);
    if (!fetched.error.empty()) throw VeltrixError("getTokensByChain failed: " + fetched.error);
  } catch (const VeltrixError& failure) {
    error = "Error building groups for chain " + std::to_string(arg.chainId) + ": " + failure.what();
  }
  auto fallback = std::make_shared<TokenGroupsResult>();
  fallback->error = "internal: groups-for-chain result assembly produced no result";
  // Set here as well because an unexpected exception leaves the task before the assignment further
  // down.
  fallback->chainId = arg.chainId;
  auto result = assembleOrFallback([&] { return tokenGroupsResultOf(fetched.items, error, fetched.recordError); },
                                   arg, fallback);
  // The shared assembly is not given a chain, so the id is added to its result before delivery,
  // for success and failure alike.
  result->chainId = arg.chainId;
  deliverTaskResultByRef(arg, std::move(result));
}

void asyncFetchMissingTokensTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::AsyncFetchMissingTokensTaskArg>(argText);
  // The requested keys are returned in both outcomes, so the receiver knows which tokens were
  // asked for even when none came back or the call failed.
  Json response{{"requestedKeys", arg.keys}, {"tokens", Json::array()}, {"error", ""}};
  try {
    CallResult fetched = calls::getTokensByKeys(arg.keys);
    if (!fetched.error.empty()) throw VeltrixError("getTokensByKeys failed: " + fetched.error);
    // A null result becomes an empty array, so "no tokens" looks the same as in the initial
    // answer; any other value is passed on as it came.
    response["tokens"] = fetched.result.is_null() ? Json::array() : std::move(fetched.result);
  } catch (const VeltrixError& error) {
    response["error"] = std::string("Error fetching missing tokens: ") + error.what();
  }
  deliverTaskResult(arg, response);
}

void prefetchParaswapSupportTask(std::string_view argText) {
  // The argument type is named explicitly because it cannot be deduced from the text.
  prefetchSwapSupport<records::wallet::PrefetchParaswapSupportTaskArg>(
      argText, calls::isChainSupportedForSwapViaParaswap, "prefetch paraswap chain support failed");
}

void prefetchLiFiSupportTask(std::string_view argText) {
  prefetchSwapSupport<records::wallet::PrefetchLiFiSupportTaskArg>(argText, calls::isChainSupportedForSwapViaLiFi,
                                                                   "prefetch lifi chain support failed");
}

// The answers name the currency they were asked in, so that figures of a former
// currency are never read as figures of the current one.
void fetchTokensMarketValuesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::FetchTokensMarketValuesTaskArg>(argText);
  Json answer{{"tokenMarketValues", nullptr}, {"error", ""}, {"currency", arg.currency}};
  try {
    // The whole reply is nested here, not just its result, so the figures are found one level
    // down, under "result". The member stays null if the call throws.
    answer["tokenMarketValues"] =
        rpcResponseToJson(callPrivateRPC("wallet_fetchMarketValues", Json::array({arg.tokensKeys, arg.currency})));
  } catch (const std::exception& error) {
    answer["error"] = std::string("Error fetching market values: ") + error.what();
  }
  deliverTaskResult(arg, answer);
}

void fetchTokensPricesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::FetchTokensPricesTaskArg>(argText);
  // Names the first currency only, though the request sends them all: for usd and eur the answer
  // says usd. The test for an empty list is needed because front() on an empty vector is
  // undefined.
  Json answer{{"tokensPrices", nullptr},
              {"error", ""},
              {"currency", arg.currencies.empty() ? std::string() : arg.currencies.front()}};
  try {
    answer["tokensPrices"] =
        rpcResponseToJson(callPrivateRPC("wallet_fetchPrices", Json::array({arg.tokensKeys, arg.currencies})));
  } catch (const std::exception& error) {
    answer["error"] = std::string("Error fetching prices: ") + error.what();
  }
  deliverTaskResult(arg, answer);
}

void fetchTokensDetailsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<FetchTokensDetailsTaskArg>(argText);
  Json answer{{"tokensDetails", nullptr}, {"error", ""}};
  try {
    // The outer array is the parameter list and the keys are its single element. Catching
    // std::exception below also covers a failure to parse the reply's text again.
    answer["tokensDetails"] =
        rpcResponseToJson(callPrivateRPC("wallet_fetchTokenDetails", Json::array({arg.tokensKeys})));
  } catch (const std::exception& error) {
    answer["error"] = std::string("Error fetching token details: ") + error.what();
  }
  deliverTaskResult(arg, answer);
}

// Halves the days and cuts the fraction: 365 gives 182.5 and so 182, while 366 gives 183.
std::int64_t halfYearDays(std::int64_t days) { return static_cast<std::int64_t>(static_cast<double>(days) * 0.5); }

// Chooses the backend call by the range number and returns the token key and range with the
// answer, so it can be matched to its request. The day counts of ranges 2 and 3 follow the length
// of the current year: in a leap year they ask for 183 and 366 days, otherwise for 182 and 365.
void getTokenHistoricalDataTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::GetTokenHistoricalDataTaskArg>(argText);
  Json answer{{"tokenKey", arg.tokenKey}, {"range", arg.range}, {"error", ""}};
  // An object from the start, so an undefined range delivers "historicalData" as {} beside its
  // error and not as null.
  Json data = Json::object();
  const int year = QDate::currentDate().year();
  try {
    records::rpc::RpcResponse reply;
    bool asked = true;
    switch (arg.range) {
      case 0: reply = backend_calls::getHourlyMarketValues(arg.tokenKey, arg.currency); break;
      case 1: reply = backend_calls::getDailyMarketValues(arg.tokenKey, arg.currency, daysInLastMonth(), false, 1); break;
      case 2:
        reply = backend_calls::getDailyMarketValues(arg.tokenKey, arg.currency, halfYearDays(daysInYear(year)), false, 1);
        break;
      case 3: reply = backend_calls::getDailyMarketValues(arg.tokenKey, arg.currency, daysInYear(year), false, 1); break;
      case 4: reply = backend_calls::getDailyMarketValues(arg.tokenKey, arg.currency, 1, true, 12); break;
      default:
        answer["error"] = "Range not defined";
        // No call was made, so the reply is still blank and must not replace the empty object.
        asked = false;
    }
    if (asked) data = std::move(reply.result);
    answer["historicalData"] = std::move(data);
  } catch (const std::exception&) {
    // The exception's own text is dropped for a fixed one. The answer then has no "historicalData"
    // member, unlike that of an undefined range.
    answer["error"] = "Historical market value not found";
  }
  deliverTaskResult(arg, answer);
}

}  // namespace token
