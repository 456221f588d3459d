// Token details and historical data through the fake backend, and the day counts of
// the historical ranges.
#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>
#include <map>

#include <nlohmann/json.hpp>

#include "services/token/async_tasks.h"
#include "services/token/token_helpers.h"
#include "tests/services/token/token_fixture.h"
#include "services/token/token_events.h"
#include "tests/support/environment.h"

namespace {

using Json = nlohmann::ordered_json;

// The three answers build on one another: one with details, one with an error, one with an empty
// result. The loading flag starts out true and drops with the first answer.
TEST_F(TokenServiceTest, DetailsAnswersAreStoredOrLoggedAndAlwaysAnnounced) {
  record({"tokensDetailsUpdated"});
  EXPECT_TRUE(service->getTokensDetailsLoading());
  service->tokensDetailsRetrieved(
      R"({"tokensDetails":{"result":{"1-0xa":{"Description":"A token","AssetWebsiteUrl":"https://a.example"}}},"error":""})");
  EXPECT_FALSE(service->getTokensDetailsLoading());
  EXPECT_EQ(service->getTokenDetails("1-0xa").description, "A token");
  service->tokensDetailsRetrieved(R"({"tokensDetails":null,"error":"Error fetching token details: down"})");
  EXPECT_TRUE(logged("Error getting tokens details: Error fetching token details: down"));
  // An empty result must not wipe what is stored: the website of 1-0xa is still there two checks
  // later, though this answer and the failed one came in between.
  service->tokensDetailsRetrieved(R"({"tokensDetails":{"result":{}},"error":""})");
  EXPECT_EQ(seenCount("tokensDetailsUpdated"), 3u);
  EXPECT_EQ(service->getTokenDetails("1-0xa").assetWebsiteUrl, "https://a.example");
  // A key without details gives blank fields, not a failure.
  EXPECT_EQ(service->getTokenDetails("1-0xnone").description, "");
}

// Range 0 goes to the hourly method, 1 to 4 to the daily one, and 5 reaches neither yet is still
// answered.
TEST_F(TokenServiceTest, EachHistoricalRangeAsksItsMethodAndAnswersWithItsKeyAndRange) {
  fake_backend::script("wallet_getHourlyMarketValues", R"([{"close":1}])");
  fake_backend::script("wallet_getDailyMarketValues", R"([{"close":2}])");
  std::map<std::int64_t, Json> answers;
  events->on(token::kTokenHistoricalDataLoaded, [&](const Args& args) {
    const Json answer = Json::parse(argsAs<token::TokenHistoricalDataArgs>(args).result);
    // Keyed by range, so the checks hold in whatever order the answers arrive.
    answers[answer["range"].get<std::int64_t>()] = answer;
  });
  for (std::int64_t range = 0; range <= 5; ++range) service->getHistoricalDataForToken("1-0xa", "usd", range);
  ASSERT_EVENTUALLY(answers.size() == 6);
  EXPECT_EQ(paramsOf("wallet_getHourlyMarketValues"), (std::vector<std::string>{R"(["1-0xa","usd",168,1])"}));
  // The expected counts follow today's date, as the requests do: a leap year gives 366 and 183,
  // another year 365 and 182.
  const int year = QDate::currentDate().year();
  const int days = QDate::isLeapYear(year) ? 366 : 365;
  std::vector<std::string> daily = paramsOf("wallet_getDailyMarketValues");
  // Both lists are sorted as text, so request order is irrelevant, but a missing or repeated
  // request still fails.
  std::sort(daily.begin(), daily.end());
  std::vector<std::string> want = {R"(["1-0xa","usd",)" + std::to_string(token::daysInLastMonth()) + ",false,1]",
                                   R"(["1-0xa","usd",)" + std::to_string(days / 2) + ",false,1]",
                                   R"(["1-0xa","usd",)" + std::to_string(days) + ",false,1]",
                                   R"(["1-0xa","usd",1,true,12])"};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(daily, want);
  EXPECT_EQ(answers[0]["historicalData"].dump(), R"([{"close":1}])");
  EXPECT_EQ(answers[4]["tokenKey"], "1-0xa");
  EXPECT_EQ(answers[5]["error"], "Range not defined");
  EXPECT_EQ(answers[5]["historicalData"].dump(), "{}");

  // Without this the map would keep its six entries and the wait for size 1 could not succeed.
  answers.clear();
  fake_backend::scriptError("wallet_getHourlyMarketValues", -32000, "no data");
  service->getHistoricalDataForToken("1-0xa", "USD", 0);
  ASSERT_EVENTUALLY(answers.size() == 1);
  EXPECT_EQ(answers[0]["error"], "Historical market value not found");
  // Unlike the undefined range, which carries an empty object, a failed request leaves the key
  // out. Indexing the non-const answer here would insert the key, hence contains().
  EXPECT_FALSE(answers[0].contains("historicalData"));
  // An answer that is no object is dropped.
  service->tokenHistoricalDataResolved("[1]");
  EXPECT_TRUE(logged("prepared tokens are not a json object"));
}

TEST(TokenDayCounts, TheMonthBeforeAndTheHalfYear) {
  auto zone = std::make_optional<test_env::Scoped>("TZ", "Europe/Berlin");
  ::tzset();
  // want is the length of the month before the given date, so 15 March expects February: 28 in
  // 2025, 29 in 2024.
  struct Case {
    int year, month, day;
    std::int64_t want;
  };
  // 15 April: March had 31 days but the clock went forward on its last Sunday.
  for (const Case& c : {Case{2025, 8, 15, 31}, Case{2025, 7, 15, 30}, Case{2025, 3, 15, 28}, Case{2024, 3, 15, 29},
                        Case{2025, 5, 15, 30}, Case{2025, 4, 15, 30}}) {
    const QDateTime at(QDate(c.year, c.month, c.day), QTime(12, 0), Qt::LocalTime);
    // For April 2025 the month before lasts 31 * 24 - 1 = 743 hours, which holds only 30 full
    // days.
    EXPECT_EQ(token::daysInLastMonthBefore(at.toSecsSinceEpoch()), c.want) << c.month << "/" << c.year;
  }
  // Ends the override before the second tzset, which has to read the zone that applies afterwards.
  zone.reset();
  ::tzset();
  // An odd year length rounds down: 365 / 2 is 182.
  EXPECT_EQ(token::halfYearDays(365), 182);
  EXPECT_EQ(token::halfYearDays(366), 183);
}

}  // namespace
