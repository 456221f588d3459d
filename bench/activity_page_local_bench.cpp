// The local backend's filtered activity page on a long history: the first page of ten
// received transfers on chains 1 and 10 of an account with 100,000 stored transfers,
// beside the same page of an account with 1,000, in one profile, the two alternating
// round by round. Half the transfers are received, on chains 1, 10 and 137 in turn.
// Targets: the long history's page within 20 ms (an index seek, not a scan), and at most
// 3 times the short one's.
//
// Then the Activity tab's recipients, as the client asks for them (the backend's method,
// under its store lock, chains 1 and 10, the first 2,000): an account whose 100,000
// transfers go to 90,000 counterparties beside ones whose 100,000 go to 500 and to 2,000,
// the three alternating round by round. Target: at most 2 times the 500's; the 2,000's,
// whose page is as long as the 90,000's, is a figure beside it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/local_chat_window.h"
#include "bench/verdict.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "platform/backend/local/activity_history.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/profile_db.h"

namespace {

namespace history = local_backend::activity_history;

constexpr int kRounds = 21;
const std::string kLong = "0x1000000000000000000000000000000000000001";
const std::string kShort = "0x1000000000000000000000000000000000000002";
const std::string kManyParties = "0x1000000000000000000000000000000000000003";
const std::string kPageOfParties = "0x1000000000000000000000000000000000000004";
const std::string kFewParties = "0x1000000000000000000000000000000000000005";

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string partyAddress(int n) {
  char party[43];
  std::snprintf(party, sizeof party, "0x3%039d", n);
  return party;
}

// `count` transfers of the account on chains 1, 10 and 137 in turn, newest last, half of
// them received, to `parties` counterparties in turn.
void store(const std::string& account, int count, int parties = 1) {
  bench::writeLocked([&](local_backend::ProfileDb& profile) {
    const std::int64_t chains[] = {1, 10, 137};
    for (int n = 0; n < count; ++n) {
      const std::string digits = std::to_string(n);
      history::insert(profile, history::Transfer{account, chains[n % 3], 1'600'000'000 + n,
                                                 n % 2 ? history::kTypeReceive : history::kTypeSend, 0,
                                                 "0x" + account.substr(38) + std::string(60 - digits.size(), 'b') + digits,
                                                 partyAddress(n % parties), "ETH", "0x0000000000000000000000000000000000000000", "0x1"});
    }
  });
}

// The recipients' call as the client makes it: its reply is false, the page follows as a
// signal.
bool askRecipients(const std::string& account) {
  return callPrivateRPC("wallet_getRecipientsAsync",
                        nlohmann::ordered_json::array({1, {1, 10}, {account}, 0, 2000}))
             .result == false;
}

void recipientsVerdicts(local_backend::ProfileDb& db) {
  store(kManyParties, 100000, 90000);
  store(kPageOfParties, 100000, 2000);
  store(kFewParties, 100000, 500);
  const auto partiesOf = [&](const std::string& account) {
    return history::counterparties(db, history::Filter{{account}, {1, 10}, {}}, 0, 2000, nowMs());
  };
  const history::Counterparties many = partiesOf(kManyParties);
  const history::Counterparties page = partiesOf(kPageOfParties);
  const history::Counterparties few = partiesOf(kFewParties);
  // The newest transfer, number 99,999 (on chain 1), went to party 9,999 of the first and
  // 1,999 of the second.
  if (!bench::verdict("the recipients answer right",
                      many.addresses.size() == 2000 && many.hasMore && page.addresses.size() == 2000 &&
                          !page.hasMore && few.addresses.size() == 500 && !few.hasMore &&
                          many.addresses.front() == partyAddress(9999) && page.addresses.front() == partyAddress(1999) &&
                          askRecipients(kManyParties),
                      "2,000 of 90,000 and more to come, all 2,000 of 2,000 and all 500 of 500, newest first"))
    return;
  const auto medians = bench::interleavedMedians(
      {bench::repeatedInProcessorTime([&] { benchmark::DoNotOptimize(askRecipients(kManyParties)); }),
       bench::repeatedInProcessorTime([&] { benchmark::DoNotOptimize(askRecipients(kPageOfParties)); }),
       bench::repeatedInProcessorTime([&] { benchmark::DoNotOptimize(askRecipients(kFewParties)); })},
      kRounds);
  // A history of 90,000 parties against one of 500: the page of the first holds 2,000 of
  // them, that of the second all 500.
  bench::ratioVerdict("the recipients of 100,000 transfers to 90,000 counterparties: at most 2x those of 100,000 to "
                      "500",
                      "90,000 counterparties", medians[0], "500", medians[2], 2.0);
  // The same page of 2,000 parties from a history of 90,000 and from one of 2,000: what
  // the number of parties costs, apart from the page's size.
  bench::ratioFigure("the recipients of 100,000 transfers to 90,000 counterparties against 100,000 to 2,000 (the "
                     "same page of 2,000)",
                     "90,000 counterparties", medians[0], "2,000", medians[1]);
}

void verdicts() {
  bench::LocalProfile profile("veltrix-activity-page-bench");
  bench::writeLocked([](local_backend::ProfileDb& profile) { history::ensure(profile, nowMs()); });
  auto& db = local_backend::Backend::instance().activeProfile();
  store(kLong, 100000);
  store(kShort, 1000);
  const auto filterOf = [](const std::string& account) {
    return history::Filter{{account}, {1, 10}, {{"types", {history::kTypeReceive}}}};
  };
  const auto longFilter = filterOf(kLong);
  const auto shortFilter = filterOf(kShort);
  const auto first = history::page(db, longFilter, 0, 10, nowMs());
  if (!bench::verdict("the page answers right", first.activities.size() == 10 && first.hasMore &&
                                                    first.activities[0]["timestamp"] == 1'600'000'000 + 99999,
                      "ten received transfers, newest first, more to come"))
    return;
  const auto medians = bench::interleavedMedians(
      {bench::repeated([&] { benchmark::DoNotOptimize(history::page(db, longFilter, 0, 10, nowMs())); }),
       bench::repeated([&] { benchmark::DoNotOptimize(history::page(db, shortFilter, 0, 10, nowMs())); })},
      kRounds);
  bench::verdict("a filtered page over 100,000 transfers within 20 ms", medians[0] <= 20e6,
                 std::to_string(medians[0] / 1e6) + " ms");
  bench::ratioVerdict("a filtered page over 100,000 transfers: at most 3x that over 1,000", "100,000", medians[0],
                      "1,000", medians[1], 3.0);
  recipientsVerdicts(db);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::quietLines();
  return bench::runWithVerdicts(argc, argv, verdicts);
}
