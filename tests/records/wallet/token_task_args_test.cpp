/*
 * Pins the JSON text of the token tasks' arguments. Each case builds a record with filled, which
 * takes the vptr number, the slot name and a lambda for the record's own members, and taskArgCase
 * pairs it with a literal text. The texts share one shape: $type with the type's name and
 * ":ObjectType", then the record's own members, then vptr and slot.
 */
#include "records/wallet/token_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::wallet;

TEST(TokenTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // Member order is part of the expectation, so reordering a record's members changes the text:
  // vptr and slot come last although filled takes them first. A lambda that sets nothing leaves
  // just $type, vptr and slot. Numbers such as chainId 42161 stay bare, and a single currency in
  // currencies is still a list.
  expectTaskArgTexts({
      taskArgCase(filled<AsyncFetchAllTokenGroupsTaskArg>(1, "onAsyncFetchAllTokenGroupsDone", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncFetchAllTokenGroupsTaskArg:ObjectType","vptr":1,"slot":"onAsyncFetchAllTokenGroupsDone"})"),
      taskArgCase(filled<AsyncFetchMissingTokensTaskArg>(2, "onAsyncFetchMissingTokensDone", [](auto& a) { a.keys = {"1-0xa", "10-0xb"}; }),
                  R"({"$type":"AsyncFetchMissingTokensTaskArg:ObjectType","keys":["1-0xa","10-0xb"],"vptr":2,"slot":"onAsyncFetchMissingTokensDone"})"),
      taskArgCase(filled<FetchTokensMarketValuesTaskArg>(3, "tokensMarketValuesRetrieved", [](auto& a) { a.tokensKeys = {"1-0xa"}; a.currency = "USD"; }),
                  R"({"$type":"FetchTokensMarketValuesTaskArg:ObjectType","tokensKeys":["1-0xa"],"currency":"USD","vptr":3,"slot":"tokensMarketValuesRetrieved"})"),
      taskArgCase(filled<FetchTokensPricesTaskArg>(4, "tokensPricesRetrieved", [](auto& a) { a.tokensKeys = {"1-0xa"}; a.currencies = {"EUR"}; }),
                  R"({"$type":"FetchTokensPricesTaskArg:ObjectType","tokensKeys":["1-0xa"],"currencies":["EUR"],"vptr":4,"slot":"tokensPricesRetrieved"})"),
      taskArgCase(filled<GetTokenHistoricalDataTaskArg>(5, "tokenHistoricalDataResolved", [](auto& a) { a.tokenKey = "1-0xa"; a.currency = "USD"; a.range = 3; }),
                  R"({"$type":"GetTokenHistoricalDataTaskArg:ObjectType","tokenKey":"1-0xa","currency":"USD","range":3,"vptr":5,"slot":"tokenHistoricalDataResolved"})"),
      taskArgCase(filled<PrefetchParaswapSupportTaskArg>(6, "prefetchParaswapSupportRetrieved", [](auto& a) { a.chainId = 10; }),
                  R"({"$type":"PrefetchParaswapSupportTaskArg:ObjectType","chainId":10,"vptr":6,"slot":"prefetchParaswapSupportRetrieved"})"),
      taskArgCase(filled<PrefetchLiFiSupportTaskArg>(7, "prefetchLiFiSupportRetrieved", [](auto& a) { a.chainId = 42161; }),
                  R"({"$type":"PrefetchLiFiSupportTaskArg:ObjectType","chainId":42161,"vptr":7,"slot":"prefetchLiFiSupportRetrieved"})"),
      taskArgCase(filled<AsyncGetCachedCurrencyFormatsTaskArg>(8, "onCachedCurrencyFormatsLoaded", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncGetCachedCurrencyFormatsTaskArg:ObjectType","vptr":8,"slot":"onCachedCurrencyFormatsLoaded"})"),
  });
}

}  // namespace
