// Argument records of the token and currency services' background tasks. (Token
// refresh, details, token lists, chain groups, currency formats and balances:
// core/tasks.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/tasks/task_arg.h"

namespace records::wallet {

// Adds no member of its own, yet needs its own type: the type selects the recordFields overload
// and with it the record name that is written.
struct AsyncFetchAllTokenGroupsTaskArg : QObjectTaskArg {};

// Tokens the service is missing; the result names them "requestedKeys".
struct AsyncFetchMissingTokensTaskArg : QObjectTaskArg {
  std::vector<std::string> keys;
};

// Market values in `currency`, an upper-case currency code.
struct FetchTokensMarketValuesTaskArg : QObjectTaskArg {
  // The member is spelled "tokensKeys" here and in the prices record, but "keys" in the record for
  // missing tokens and "tokenKey" in the one for historical data. The wire names follow these
  // spellings.
  std::vector<std::string> tokensKeys;
  std::string currency;
};

struct FetchTokensPricesTaskArg : QObjectTaskArg {
  std::vector<std::string> tokensKeys;
  // A list, unlike the single `currency` of the market values request, so one price request can
  // name several currencies for the same tokens.
  std::vector<std::string> currencies;
};

// `range` is the token service's number of a time range.
struct GetTokenHistoricalDataTaskArg : QObjectTaskArg {
  std::string tokenKey;
  std::string currency;
  // Defaults to 0, which is passed on like any other number; the caller has to set the range it
  // wants.
  std::int64_t range = 0;
};

// Has the same members as PrefetchLiFiSupportTaskArg but is a type apart, so that each has its own
// table and record name. A member added to one does not appear in the other.
struct PrefetchParaswapSupportTaskArg : QObjectTaskArg {
  std::int64_t chainId = 0;
};

struct PrefetchLiFiSupportTaskArg : QObjectTaskArg {
  std::int64_t chainId = 0;
};

struct AsyncGetCachedCurrencyFormatsTaskArg : QObjectTaskArg {};

// The tables from here on are picked by overload on the Of<> tag. A new argument record needs its
// own overload, with its base named through extends and only its own members listed as fields.
constexpr auto recordFields(Of<AsyncFetchAllTokenGroupsTaskArg>) {
  // With no fields to list, the table consists of the record name and the base alone.
  return table<AsyncFetchAllTokenGroupsTaskArg>("AsyncFetchAllTokenGroupsTaskArg:ObjectType",
                                                extends<QObjectTaskArg>);
}

constexpr auto recordFields(Of<AsyncFetchMissingTokensTaskArg>) {
  using R = AsyncFetchMissingTokensTaskArg;
  // The record name is a literal, not derived from the type, so renaming the struct leaves the
  // written name as it is. Each record in this group has the ":ObjectType" ending.
  return table<R>("AsyncFetchMissingTokensTaskArg:ObjectType", extends<QObjectTaskArg>, field("keys", &R::keys));
}

constexpr auto recordFields(Of<FetchTokensMarketValuesTaskArg>) {
  using R = FetchTokensMarketValuesTaskArg;
  // Only the members declared in the struct itself are listed; those of QObjectTaskArg belong to
  // the base's table and must not be repeated here.
  return table<R>("FetchTokensMarketValuesTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("tokensKeys", &R::tokensKeys), field("currency", &R::currency));
}

constexpr auto recordFields(Of<FetchTokensPricesTaskArg>) {
  using R = FetchTokensPricesTaskArg;
  return table<R>("FetchTokensPricesTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("tokensKeys", &R::tokensKeys), field("currencies", &R::currencies));
}

constexpr auto recordFields(Of<GetTokenHistoricalDataTaskArg>) {
  using R = GetTokenHistoricalDataTaskArg;
  // `range` is written as a plain number, with no enum text and no check of its value at this
  // point.
  return table<R>("GetTokenHistoricalDataTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("tokenKey", &R::tokenKey), field("currency", &R::currency), field("range", &R::range));
}

constexpr auto recordFields(Of<PrefetchParaswapSupportTaskArg>) {
  using R = PrefetchParaswapSupportTaskArg;
  return table<R>("PrefetchParaswapSupportTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("chainId", &R::chainId));
}

constexpr auto recordFields(Of<PrefetchLiFiSupportTaskArg>) {
  using R = PrefetchLiFiSupportTaskArg;
  return table<R>("PrefetchLiFiSupportTaskArg:ObjectType", extends<QObjectTaskArg>, field("chainId", &R::chainId));
}

// Like the table for all token groups, this one has no field entries; a member added to the struct
// would stay out of the record until it is listed here.
constexpr auto recordFields(Of<AsyncGetCachedCurrencyFormatsTaskArg>) {
  return table<AsyncGetCachedCurrencyFormatsTaskArg>("AsyncGetCachedCurrencyFormatsTaskArg:ObjectType",
                                                     extends<QObjectTaskArg>);
}

}  // namespace records::wallet
