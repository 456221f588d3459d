// The token refresh and the start-up journal through the fake backend.
#include <QMetaMethod>
#include <QMetaObject>

#include <atomic>
#include <mutex>

#include <nlohmann/json.hpp>

#include "qml_bridge/token_group_item.h"
#include "services/token/token_events.h"
#include "tests/services/token/token_fixture.h"
#include "tests/support/gate.h"

namespace {

// Follows one start to its end and checks the calls, their parameters and the order of the events.
// The backend holds no tokens, so the parameters show what is sent for an empty list.
TEST_F(TokenServiceTest, AfterInitTheStartUpCallsGoOutOnceInOrder) {
  scriptEmptyBackend();
  networks->init();
  record({"tokensListUpdated", "tokenPreferencesUpdated", "tokensMarketValuesUpdated", "tokensDetailsUpdated"});
  service->init();
  // The market values and the details are the last answers of the start and come independently, so
  // both are awaited before the journal is read.
  ASSERT_EVENTUALLY(seenCount("tokensMarketValuesUpdated") == 1 && seenCount("tokensDetailsUpdated") == 1);
  std::vector<std::string> refresh;
  // The journal also holds the swap checks and market calls, whose place among the others is not
  // fixed. Just the three refresh calls are picked out, as their order is what matters.
  for (const auto& method : methods())
    if (method == "wallet_getTokensOfInterestForActiveNetworksMode" || method == "accounts_getTokenPreferences" ||
        method == "wallet_getAllTokens")
      refresh.push_back(method);
  EXPECT_EQ(refresh, (std::vector<std::string>{"wallet_getTokensOfInterestForActiveNetworksMode",
                                                "accounts_getTokenPreferences", "wallet_getAllTokens"}));
  // Swap support of the enabled main chains only, once each per provider.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // The checks may reach the backend in either order, so they are sorted first. The sort is by
  // text: "[10]" comes before "[1]" because the character 0 is lower than the closing bracket.
  EXPECT_EQ(sorted(paramsOf("wallet_isChainSupportedForSwapViaParaswap")), (std::vector<std::string>{"[10]", "[1]"}));
  EXPECT_EQ(sorted(paramsOf("wallet_isChainSupportedForSwapViaLiFi")), (std::vector<std::string>{"[10]", "[1]"}));
  // With no tokens the requests still go out with an empty list. Market values take the currency
  // as a plain string, prices take a list of currencies.
  EXPECT_EQ(paramsOf("wallet_fetchMarketValues"), (std::vector<std::string>{R"([[],"USD"])"}));
  EXPECT_EQ(paramsOf("wallet_fetchPrices"), (std::vector<std::string>{R"([[],["USD"]])"}));
  EXPECT_EQ(paramsOf("wallet_fetchTokenDetails"), (std::vector<std::string>{"[[]]"}));
  // The list is announced before the preferences, so a handler of the second event already finds
  // the new tokens.
  EXPECT_EQ(seen[0], "tokensListUpdated");
  EXPECT_EQ(seen[1], "tokenPreferencesUpdated");
  EXPECT_FALSE(service->getTokensMarketValuesLoading());
  // The cache counts as present once an answer has been processed, even one without a single
  // value.
  EXPECT_TRUE(service->getHasMarketValuesCache());
}

// init itself starts the refresh with all tokens, and then the swap checks: the pool's
// shutdown runs every task queued so far. The service's QObject takes the twelve task
// answers and nothing else.
TEST_F(TokenServiceTest, InitStartsItsRefreshAndTheSwapChecks) {
  scriptEmptyBackend();
  networks->init();
  service->init();
  // The test runs no events of its own before this, so the counts below show what init queued and
  // not what some answer set going later.
  pool->shutdown();
  EXPECT_EQ(fake_backend::requests("wallet_getTokensOfInterestForActiveNetworksMode").size(), 1u);
  EXPECT_EQ(fake_backend::requests("wallet_getAllTokens").size(), 1u);
  // Two requests per provider, one for each enabled main chain.
  EXPECT_EQ(fake_backend::requests("wallet_isChainSupportedForSwapViaParaswap").size(), 2u);
  EXPECT_EQ(fake_backend::requests("wallet_isChainSupportedForSwapViaLiFi").size(), 2u);

  const QMetaObject& meta = *service->metaObject();
  std::vector<std::string> answerSlots;
  // Starting at methodOffset leaves out what QObject itself brings, such as deleteLater. The slots
  // come in the order of their declaration, so adding, renaming or moving one in the class means
  // changing the list below.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Slot)
      answerSlots.emplace_back(meta.method(i).methodSignature().constData());
  EXPECT_EQ(answerSlots, (std::vector<std::string>{
                       "tokensMarketValuesRetrieved(QString)", "tokensDetailsRetrieved(QString)",
                       "tokensPricesRetrieved(QString)", "tokenHistoricalDataResolved(QString)",
                       "onAsyncRefreshTokensDone(QString)", "onAsyncFetchAllTokenListsDone(QString)",
                       "onAsyncFetchMissingTokensDone(QString)", "onAsyncBuildGroupsForChainDone(QString)",
                       "onAsyncBuildGroupsForChainToDone(QString)", "onAsyncFetchAllTokenGroupsDone(QString)",
                       "prefetchParaswapSupportRetrieved(QString)", "prefetchLiFiSupportRetrieved(QString)"}));
}

// While a refresh runs, further calls start no task; they mark its answer as stale. When it
// arrives it is dropped, and one new refresh goes out for the calls since then: three calls make
// two requests and one list update.
TEST_F(TokenServiceTest, RequestsBeforeAnyAnswerDropOneStaleAnswerAndReFireWithAllTokens) {
  scriptEmptyBackend();
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
  record({"tokensListUpdated", "tokenPreferencesUpdated"});
  service->refreshTokens(false);
  // The middle call is the one that wants all tokens. The wish must survive the later call with
  // false, or the re-fire would leave them out.
  service->refreshTokens(true);
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(seenCount("tokenPreferencesUpdated") == 1);
  ASSERT_EVENTUALLY(fake_backend::requests("wallet_fetchTokenDetails").size() == 1);
  // One update, although two answers came: the dropped one announced nothing.
  EXPECT_EQ(seenCount("tokensListUpdated"), 1u);
  EXPECT_EQ(fake_backend::requests("wallet_getTokensOfInterestForActiveNetworksMode").size(), 2u);
  // The first task did not ask for all tokens; the re-fire does.
  EXPECT_EQ(fake_backend::requests("wallet_getAllTokens").size(), 1u);
  EXPECT_TRUE(logged("dropping stale async refresh tokens response; re-firing newest"));
  // The first call is generation 1 and the newest is 3, so the answer that completes with 1 is out
  // of date.
  EXPECT_TRUE(logged("completedGen=1"));
  EXPECT_EQ(service->tokensByKey().size(), 3u);
  // Three tokens make two groups, sorted by key: eth-native with one token, then usdx with its
  // tokens on two chains.
  ASSERT_EQ(service->tokenGroups().size(), 2u);
  EXPECT_EQ(service->tokenGroups()[0]->key(), "eth-native");
  EXPECT_EQ(service->tokenGroups()[1]->tokens.size(), 2u);
  // A later refresh starts at once.
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 2);
}

TEST_F(TokenServiceTest, AnEmptyAnswerKeepsTheCachesAndAnErrorChangesNothing) {
  scriptEmptyBackend();
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
  fake_backend::script("wallet_getAllTokens", kTokensOfInterest);
  fake_backend::script("accounts_getTokenPreferences",
                       R"([{"key":"usdx","position":2,"groupPosition":1,"visible":false,"communityId":""}])");
  record({"tokensListUpdated"});
  // All tokens are asked for here so that their cache is filled; the later steps check that it is
  // not emptied.
  service->refreshTokens(true);
  ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 1);
  EXPECT_EQ(service->allTokensByGroupKey().at("usdx").size(), 2u);
  EXPECT_FALSE(service->getTokenPreferences("usdx")->visible);

  // An empty list is a valid reply, but it must not wipe the tokens already shown. The same goes
  // for null in place of the preferences.
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", "[]");
  fake_backend::script("accounts_getTokenPreferences", "null");
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 2);
  EXPECT_TRUE(logged("ignoring empty tokens-of-interest refresh; keeping existing token groups cache"));
  // This refresh did not ask for all tokens, and the missing list is treated like an empty one.
  // Without that rule every refreshTokens(false) would clear the cache.
  EXPECT_TRUE(logged("ignoring empty all-tokens refresh; keeping existing all tokens cache"));
  EXPECT_EQ(service->tokensByKey().size(), 3u);
  // The two readings part here: the JSON text follows the answer and becomes an empty list, while
  // the entry looked up by key keeps position 2.
  EXPECT_EQ(service->getTokenPreferencesJson(), "[]");
  EXPECT_EQ(service->getTokenPreferences("usdx")->position, 2);

  fake_backend::scriptError("wallet_getTokensOfInterestForActiveNetworksMode", -32000, "offline");
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(logged("async refresh tokens failed"));
  EXPECT_TRUE(logged("Error refreshing tokens: getTokensOfInterestForActiveNetworksMode failed: "));
  // Still two: a failed refresh announces nothing, so its end is awaited through the log.
  EXPECT_EQ(seenCount("tokensListUpdated"), 2u);
  EXPECT_EQ(service->tokensByKey().size(), 3u);

  // One record the item builder refuses fails the whole answer.
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", R"([{"address":"0x1","chainId":0}])");
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(logged("Error building refresh tokens result: invalid token dto"));
  EXPECT_EQ(service->tokensByKey().size(), 3u);
}

// Both lists are read from their reply texts; a token of all tokens equal to a token of
// interest is that very item, one that differs in any field is an item of its own.
TEST_F(TokenServiceTest, AllTokensShareTheItemsOfTheTokensOfInterestTheyEqual) {
  scriptEmptyBackend();
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
  // Against the tokens of interest, USDX on chain 1 and ETH are equal, USDX on chain 10 has
  // another name, and DAI is new.
  fake_backend::script("wallet_getAllTokens", R"([
    {"crossChainId":"usdx","address":"0xA0b8000000000000000000000000000000000001","name":"USD X","symbol":"USDX",
     "decimals":6,"chainId":1},
    {"crossChainId":"usdx","address":"0xa0b8000000000000000000000000000000000010","name":"USD X, bridged",
     "symbol":"USDX","decimals":6,"chainId":10},
    {"crossChainId":"eth-native","address":"0x0000000000000000000000000000000000000000","symbol":"ETH",
     "decimals":18,"chainId":1},
    {"crossChainId":"dai","address":"0xd000000000000000000000000000000000000001","name":"Dai","symbol":"DAI",
     "decimals":18,"chainId":1}])");
  record({"tokensListUpdated"});
  service->refreshTokens(true);
  ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 1);
  const auto& ofInterest = service->tokensByKey();
  const auto& all = service->allTokensByGroupKey();
  ASSERT_EQ(all.at("usdx").size(), 2u);
  ASSERT_EQ(all.at("eth-native").size(), 1u);
  ASSERT_EQ(all.at("dai").size(), 1u);
  const token::TokenItem& usdxOnMain = all.at("usdx")[0];
  const token::TokenItem& usdxBridged = all.at("usdx")[1];
  // The pointers are compared, not the contents: equal tokens must be one object held by both
  // caches.
  EXPECT_EQ(usdxOnMain.get(), ofInterest.at(usdxOnMain->key()).get());
  EXPECT_EQ(all.at("eth-native")[0].get(), ofInterest.at(all.at("eth-native")[0]->key()).get());
  // The key is the same but the name differs, so sharing would show one list's name in the other.
  // Both items live side by side, each with its own name.
  EXPECT_NE(usdxBridged.get(), ofInterest.at(usdxBridged->key()).get());
  EXPECT_EQ(usdxBridged->name(), "USD X, bridged");
  EXPECT_EQ(ofInterest.at(usdxBridged->key())->name(), "USD X");
  // The records carry no type. The item at the zero address comes out as native, the one with a
  // contract address as ERC20.
  EXPECT_EQ(all.at("dai")[0]->type, token::TokenType::ERC20);
  EXPECT_EQ(all.at("eth-native")[0]->type, token::TokenType::Native);

  // A result that is no list holds no tokens; a record of all tokens that the item
  // builder refuses fails the whole answer, as one of the tokens of interest does.
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", R"({"tokens":[]})");
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(logged("ignoring empty tokens-of-interest refresh; keeping existing token groups cache"));
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
  // The first record is acceptable and the second has a blank address. The good one is not kept on
  // its own, and neither are the tokens of interest read in the same refresh.
  fake_backend::script("wallet_getAllTokens", R"([{"address":"0x1","chainId":1},{"address":" ","chainId":1}])");
  service->refreshTokens(true);
  ASSERT_EVENTUALLY(logged("Error building refresh tokens result: invalid token dto"));
  // The same pointer as before shows that the cache was left alone, not replaced by an equal copy.
  EXPECT_EQ(service->allTokensByGroupKey().at("usdx")[1].get(), usdxBridged.get());
}

// Fetching the token lists follows the same rule as the refresh: calls made while a fetch runs are
// joined into one re-fire, and the stale answer is dropped without an event.
TEST_F(TokenServiceTest, TokenListsFollowGenerationsAndRewriteLogos) {
  scriptEmptyBackend();
  // A null entry is an absent list; the others still arrive.
  fake_backend::script("wallet_getAllTokenLists", R"([null,{"id":"l1","name":"List","timestamp":"bad",
      "source":"s","version":{"major":1,"minor":2,"patch":3},"logoUri":"ipfs://Qm",
      "tokens":[{"address":"0x1","chainId":1}]}])");
  record({"tokenListsLoaded"});
  // The first call starts a fetch; the second and third make its answer stale and share the next
  // one. That gives the two requests and the one event expected below.
  service->fetchAllTokenLists();
  service->fetchAllTokenLists();
  service->fetchAllTokenLists();
  EXPECT_TRUE(service->tokenListsLoading());
  ASSERT_EVENTUALLY(seenCount("tokenListsLoaded") == 1);
  EXPECT_FALSE(service->tokenListsLoading());
  EXPECT_EQ(fake_backend::requests("wallet_getAllTokenLists").size(), 2u);
  ASSERT_EQ(service->tokenLists().size(), 1u);
  // The timestamp "bad" is no number and becomes 0, without costing the list its place.
  EXPECT_EQ(service->tokenLists()[0]->timestamp, 0);
  // The ipfs scheme is replaced by the address of a gateway, and the id Qm is kept as the last
  // part of the path.
  EXPECT_EQ(service->tokenLists()[0]->logoUri, "https://ipfs.veltrix.network/ipfs/Qm");
  EXPECT_EQ(service->tokenLists()[0]->tokens.size(), 1u);
  // One token with chain id 0 fails the whole answer. The list loaded before stays, and no event
  // goes out.
  fake_backend::script("wallet_getAllTokenLists", R"([{"tokens":[{"address":"0x1","chainId":0}]}])");
  service->fetchAllTokenLists();
  ASSERT_EVENTUALLY(logged("async fetch all token lists failed"));
  EXPECT_EQ(service->tokenLists().size(), 1u);
  EXPECT_EQ(seenCount("tokenListsLoaded"), 1u);
}

TEST_F(TokenServiceTest, GroupsForAChainTakeOnlyTheNewestChainsAnswer) {
  // The reply repeats the chain id it was asked for, so the groups that end up in the service tell
  // which request they came from. The request id is copied as well, as JSON-RPC matches a reply by
  // it.
  fake_backend::onRpc("wallet_getTokensByChain", [](const std::string& request) -> fake_backend::Reply {
    const auto parsed = nlohmann::ordered_json::parse(request);
    const std::int64_t chainId = parsed["params"][0].get<std::int64_t>();
    return R"({"jsonrpc":"2.0","id":)" + parsed["id"].dump() + R"(,"result":[{"address":"0x1","chainId":)" +
           std::to_string(chainId) + "}]}";
  });
  record({"groupsForChainLoaded", "groupsForChainToLoaded"});
  service->buildGroupsForChain(10);
  // This makes the answer for chain 10 stale, so groups of 42161 are the ones to arrive.
  service->buildGroupsForChain(42161);
  // The second selection is followed apart from the first. Chain 10 is the newest here, though it
  // was overtaken above.
  service->buildGroupsForChainTo(10);
  // Invalid ids are refused before they count as the newest request. Otherwise the two calls would
  // make the answer for 42161 stale and no groups would arrive.
  service->buildGroupsForChain(0);
  service->buildGroupsForChain(-5);
  ASSERT_EVENTUALLY(seenCount("groupsForChainLoaded") == 1 && seenCount("groupsForChainToLoaded") == 1);
  ASSERT_EQ(service->tokenGroupsForChain().size(), 1u);
  EXPECT_EQ(service->tokenGroupsForChain()[0]->tokens[0]->chainId, 42161);
  EXPECT_EQ(service->tokenGroupsForChainTo()[0]->tokens[0]->chainId, 10);
  EXPECT_TRUE(logged("invalid chainId"));
  EXPECT_TRUE(logged("chainId=0"));
  EXPECT_TRUE(logged("chainId=-5"));
  fake_backend::scriptError("wallet_getTokensByChain", -32000, "down");
  service->buildGroupsForChain(8453);
  // Unlike a failed fetch of the token lists, a failed build is still announced, so whoever waits
  // for the event gets an end. The groups from the last good answer remain.
  ASSERT_EVENTUALLY(seenCount("groupsForChainLoaded") == 2);
  EXPECT_TRUE(logged("Error building groups for chain 8453: getTokensByChain failed: "));
  EXPECT_EQ(service->tokenGroupsForChain().size(), 1u);
}

// The user hides USDX and puts ETH first while a refresh's read of the preferences is
// on its way: the answer, read before the change, must not put the old order and
// visibility back, while its tokens are still taken in. A refresh started after the
// change takes the preferences it reads.
TEST_F(TokenServiceTest, PreferencesStoredWhileARefreshRunsOutliveItsAnswer) {
  using Json = nlohmann::ordered_json;
  // The service hands the preferences back as text and the checks compare that text, so the order
  // of the fields and the lack of spaces matter in these three lists.
  const std::string before =
      R"([{"key":"usdx","position":1,"groupPosition":1,"visible":true,"communityId":""},)"
      R"({"key":"eth-native","position":2,"groupPosition":2,"visible":true,"communityId":""}])";
  const std::string chosen =
      R"([{"key":"eth-native","position":1,"groupPosition":1,"visible":true,"communityId":""},)"
      R"({"key":"usdx","position":2,"groupPosition":2,"visible":false,"communityId":""}])";
  // This differs from both lists above: USDX is first again as in the old one, but now ETH is
  // hidden. A match can therefore come from neither the old read nor the user's choice.
  const std::string synced =
      R"([{"key":"usdx","position":1,"groupPosition":1,"visible":true,"communityId":""},)"
      R"({"key":"eth-native","position":2,"groupPosition":2,"visible":false,"communityId":""}])";
  scriptEmptyBackend();
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);

  // The backend's stored list. The first read takes it and is then held at the gate.
  struct Store {
    // The handlers may run on a worker thread while the test writes the list itself, so every
    // access to it takes the lock.
    std::mutex lock;
    std::string list;
  };
  // Shared ownership, because the handlers copy the pointer and may be kept by the fake backend
  // longer than this function's locals.
  auto store = std::make_shared<Store>();
  store->list = before;
  auto gate = std::make_shared<Gate>();
  // A failed ASSERT returns before gate->release() is reached; this guard is there for that way
  // out, so that the held read is not left waiting.
  const OpenedAtExit opened{gate};
  auto reads = std::make_shared<std::atomic<int>>(0);
  const auto reply = [](const std::string& request, const std::string& resultJson) {
    return R"({"jsonrpc":"2.0","id":)" + Json::parse(request).at("id").dump() + R"(,"result":)" + resultJson + "}";
  };
  fake_backend::onRpc("accounts_updateTokenPreferences", [=](const std::string& request) -> fake_backend::Reply {
    std::lock_guard guard(store->lock);
    // The stored text is a dump of the parsed parameter. ordered_json keeps the fields in the
    // order they were sent, so the text stays comparable with the constants.
    store->list = Json::parse(request).at("params").at(0).dump();
    return reply(request, "null");
  });
  fake_backend::onRpc("accounts_getTokenPreferences", [=](const std::string& request) -> fake_backend::Reply {
    std::string list;
    {
      // The lock is held just for the copy. If it were still held at the gate, the update handler
      // could not take it, and the test would hang before it reaches the release.
      std::lock_guard guard(store->lock);
      list = store->list;
    }
    // fetch_add returns the value before the addition, so the first read alone gets 0 and waits.
    // The list was copied before the count rose: once the test sees 1, the old preferences are
    // already in the pending answer.
    if (reads->fetch_add(1) == 0) gate->wait();
    return reply(request, list);
  });
  std::vector<std::string> announced;
  // Keeps what a handler would read at the moment of each event, which shows if old preferences
  // were announced even briefly at the end.
  events->on(token::kTokenPreferencesUpdated,
             [&](const Args&) { announced.push_back(service->getTokenPreferencesJson()); });
  record({"tokensListUpdated"});

  service->refreshTokens(false);
  // The change must fall between the read and its answer. Made earlier, the read would already
  // return the new list and prove nothing.
  ASSERT_EVENTUALLY(reads->load() == 1);
  service->updateTokenPreferences(chosen);
  ASSERT_EQ(service->getTokenPreferencesJson(), chosen);
  gate->release();
  ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 1);
  EXPECT_EQ(service->tokensByKey().size(), 3u) << "the answer's tokens are taken in";
  // The answer carried the old list, yet the text and the entries by key both still show the
  // user's choice.
  EXPECT_EQ(service->getTokenPreferencesJson(), chosen);
  EXPECT_FALSE(service->getTokenPreferences("usdx")->visible);
  EXPECT_EQ(service->getTokenPreferences("usdx")->position, 2);
  EXPECT_EQ(service->getTokenPreferences("eth-native")->position, 1);
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(announced.back(), chosen);

  {
    // Written straight into the store and not through the service, so the service can learn of it
    // only by its next read.
    std::lock_guard guard(store->lock);
    store->list = synced;
  }
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 2);
  // Protecting the user's change ends with the answer that was read before it; a later read wins
  // again.
  EXPECT_EQ(service->getTokenPreferencesJson(), synced);
  EXPECT_TRUE(service->getTokenPreferences("usdx")->visible);
  EXPECT_FALSE(service->getTokenPreferences("eth-native")->visible);
  // The list update comes first and the preferences' own event may follow, so this one is awaited.
  ASSERT_EVENTUALLY(!announced.empty() && announced.back() == synced);
}

}  // namespace

// A refresh's groups arrive with their rows for the token group models made off the main
// thread: each group holds its row while the list's handlers run; what they leave is
// taken from the groups once they have run, to be freed off the main thread.
TEST_F(TokenServiceTest, TheListsGroupsArriveWithTheirRowsAndKeepNoneAfterItsHandlers) {
  scriptEmptyBackend();
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
  bool takeRows = true;
  std::vector<std::string> rowsSeen;
  std::shared_ptr<bridge::TokenGroupItem> usdx;
  // The handler refers to locals of this test and stays in place for both refreshes; takeRows
  // decides whether it behaves like a model that takes its rows.
  events->on(token::kTokensListUpdated, [&](const Args&) {
    rowsSeen.emplace_back("list");
    if (!takeRows) return;
    for (const token::TokenGroup& group : service->tokenGroups()) {
      // Taking the row moves it out of the group: the caller owns it from here, and asking the
      // same group again gives null.
      std::shared_ptr<bridge::TokenGroupItem> row = group->takeShownRow();
      // Inside a lambda a failed ASSERT leaves the handler and not the test; the wait for three
      // entries would then fail.
      ASSERT_NE(row, nullptr);
      rowsSeen.push_back(row->key.toString().toStdString() + " " + row->symbol.toString().toStdString() + " " +
                         std::to_string(row->tokens.size()));
      EXPECT_EQ(row->tokens, group->tokens);
      // The move comes last, since row is empty afterwards and the lines above still read it.
      if (row->key == QStringLiteral("usdx")) usdx = std::move(row);
    }
  });
  service->refreshTokens(false);
  // Three entries from one event: the "list" mark and one row for each of the two groups.
  ASSERT_EVENTUALLY(rowsSeen.size() == 3u);
  EXPECT_EQ(rowsSeen, (std::vector<std::string>{"list", "eth-native ETH 1", "usdx USDX 2"}));
  ASSERT_NE(usdx, nullptr);

  // Without a handler that takes them, no group keeps its row once the event is out. The
  // row taken before views texts that its group's token keeps alive, though the groups it
  // came with are gone.
  takeRows = false;
  service->refreshTokens(false);
  // Just the "list" mark is added this time, which makes four.
  ASSERT_EVENTUALLY(rowsSeen.size() == 4u);
  ASSERT_EQ(service->tokenGroups().size(), 2u);
  // Nobody took these rows, so a null shows that the service itself removed them after the
  // handlers.
  for (const token::TokenGroup& group : service->tokenGroups()) EXPECT_EQ(group->takeShownRow(), nullptr);
  // Whatever was set aside for release has to be gone before the row is read. Otherwise its texts
  // might still be there merely because the old groups had not been freed yet.
  service->drainReleases();
  EXPECT_EQ(usdx->name.toString(), QStringLiteral("USD X"));
  EXPECT_EQ(usdx->decimals, 6);
}
