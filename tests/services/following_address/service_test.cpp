// The following-address service on the fake backend: the count before an unfiltered
// page, the page read and stored per user address, each failure announced without
// addresses, answers overtaken by a later request dropped, and a failing handler run
// once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QString>

#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/following_address/following_address_events.h"
#include "services/following_address/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"

namespace {

using following_address::FollowingAddressesArgs;
using following_address::FollowingAddressRef;
using json = nlohmann::ordered_json;

// Checks the service from three sides: the params the scripted backend received, the events sent
// out, and the page and count the service holds afterwards. A fetch runs as a task on a pool of
// one worker, its result text goes to the service's result slot, and the slot stores the page and
// announces it. The fixture's handler copies each announcement into `seen`, which fetchAndWait
// watches to know that a fetch is over. One test skips the pool and hands result texts straight to
// the slot.
const std::string kUser = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
const std::string kOther = "0x5a7e000000000000000000000000000000000001";

// Three entries that the reading rules tell apart: tags of mixed kinds, tags that are
// a text, no "records", "records" null, no ENS name.
constexpr const char* kPage = R"([
  {"address":"0xf1","tags":["a","b",1],"ensName":"amber.eth","avatar":"img://a","records":{"x":1}},
  {"address":"0xf2","tags":"a","ensName":"","avatar":""},
  {"address":"0xf3","records":null,"extra":true}])";

// One announcement, cut down to what the tests compare. An empty user address is meaningful here:
// it is what the event carries when the result could not be read at all.
struct Seen {
  std::string userAddress;
  std::vector<std::string> addresses;
};

// The fixture's own handler is registered in SetUp, before a test can add one, so `seen` is filled
// also when a test's later handler throws.
class FollowingAddressServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    events->on(following_address::kFollowingAddressesUpdated, [this](const FollowingAddressesArgs& args) {
      Seen one{args.userAddress, {}};
      for (const auto& entry : args.addresses) one.addresses.push_back(entry->address);
      seen.push_back(one);
    });
  }
  void TearDown() override {
    // The pool stops before the backend is reset, so that no task still running asks a backend
    // whose scripts have just been taken away.
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // Compares only the "params" part, because the request ids around it are of no interest. The
  // order is that of the requests, and the compact dump gives texts such as ["0x98...","",10,20]
  // that can be compared as they are.
  static std::vector<std::string> paramsOf(const std::string& method) {
    std::vector<std::string> params;
    for (const auto& request : fake_backend::requests(method)) params.push_back(json::parse(request)["params"].dump());
    return params;
  }
  static std::vector<std::string> addressesOf(const std::vector<FollowingAddressRef>& page) {
    std::vector<std::string> out;
    for (const auto& entry : page) out.push_back(entry->address);
    return out;
  }
  // Returns the matching lines and not just a yes or no, so that a test can require exactly one: a
  // failure logged twice is then caught as well.
  std::vector<std::string> linesWith(const std::string& needle) const {
    std::vector<std::string> out;
    for (const auto& line : consoleLines())
      if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
  }
  // Fetches and waits for the one event it ends in.
  void fetchAndWait(const std::string& user, const std::string& search = "", std::int64_t limit = 10,
                    std::int64_t offset = 0) {
    // The size is taken before the request goes out, and the wait is for exactly one more event. A
    // test that clears `seen` first can therefore find its event at index 0.
    const std::size_t before = seen.size();
    service.fetchFollowingAddresses(user, search, limit, offset);
    ASSERT_EVENTUALLY(seen.size() == before + 1);
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  // One worker runs the tasks one after the other, so the answers come in the order of the
  // requests. The test of overtaken answers depends on this.
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  // Has to stand after `events` and `pool`: members are initialised in the order of their
  // declaration, and the service is built from both.
  following_address::Service service{pool, events, nullptr};
  std::vector<Seen> seen;
};

TEST_F(FollowingAddressServiceTest, CountsThenReadsAndStoresThePage) {
  fake_backend::script("wallet_getFollowingStats", "12");
  fake_backend::script("wallet_getFollowingAddresses", kPage);
  // Before the first fetch there is no user address to count for, and the total reads as zero.
  EXPECT_EQ(service.getTotalFollowingCount(), 0);
  fetchAndWait(kUser, "", 10, 20);

  EXPECT_EQ(paramsOf("wallet_getFollowingStats"), (std::vector<std::string>{R"([")" + kUser + R"("])"}));
  // The limit and the offset go out in this order, as third and fourth param: 10 entries from
  // position 20.
  EXPECT_EQ(paramsOf("wallet_getFollowingAddresses"), (std::vector<std::string>{R"([")" + kUser + R"(","",10,20])"}));
  EXPECT_EQ(service.getTotalFollowingCount(), 12);
  // An ASSERT that fails inside fetchAndWait leaves just that helper, not the test, so the size is
  // checked here before the first element is used.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].userAddress, kUser);
  EXPECT_EQ(seen[0].addresses, (std::vector<std::string>{"0xf1", "0xf2", "0xf3"}));

  const auto page = service.getFollowingAddresses(kUser);
  ASSERT_EQ(page.size(), 3u);
  // The list ["a","b",1] loses its number and keeps its texts; one bad tag does not cost the
  // entry.
  EXPECT_EQ(page[0]->tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(page[0]->ensName, "amber.eth");
  EXPECT_EQ(page[0]->avatar, "img://a");
  EXPECT_EQ(page[0]->records, R"({"x":1})");
  // Here "tags" is the text "a" and no list, which reads as no tags, not as one tag.
  EXPECT_TRUE(page[1]->tags.empty());
  // A missing "records" becomes an empty object, while a "records" that is present but null keeps
  // its own text "null", as the next line shows. The two must not be merged.
  EXPECT_EQ(page[1]->records, "{}");
  EXPECT_EQ(page[2]->records, "null");
  EXPECT_EQ(page[2]->ensName, "");
  // Letter case makes another user address.
  EXPECT_TRUE(service.getFollowingAddresses("0x9858EFFD232B4033E47D90003D41EC34ECAEDA94").empty());

  // A search asks no count, and the count stays that of the unfiltered request.
  fetchAndWait(kUser, "amber");
  // Still one request after two fetches: the second had the search text "amber" and so skipped the
  // count.
  EXPECT_EQ(fake_backend::requests("wallet_getFollowingStats").size(), 1u);
  EXPECT_EQ(paramsOf("wallet_getFollowingAddresses").back(), R"([")" + kUser + R"(","amber",10,0])");
  EXPECT_EQ(service.getTotalFollowingCount(), 12);
}

// Each failure ends in the event without addresses, and a page stored before stays.
TEST_F(FollowingAddressServiceTest, FailuresAreAnnouncedWithoutAddressesAndKeepTheStoredPage) {
  fake_backend::script("wallet_getFollowingStats", "3");
  fake_backend::script("wallet_getFollowingAddresses", kPage);
  // Stores a good page first. Each failure below has to leave these three entries in place, which
  // could not be seen if the service started out empty.
  fetchAndWait(kUser);

  // `eventUser` is the address the event must carry and `logged` a part of the one console line
  // expected. A result that raises an exception loses the user address, so that case expects an
  // empty one.
  struct Case {
    const char* name;
    std::function<void()> script;
    std::string eventUser;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"backend error", [] { fake_backend::scriptError("wallet_getFollowingAddresses", -32000, "down"); }, kUser,
       "onFollowingAddressesFetched got error from backend"},
      {"null result", [] { fake_backend::script("wallet_getFollowingAddresses", "null"); }, kUser,
       "onFollowingAddressesFetched: followingResult is nil or null"},
      {"an entry that is a number", [] { fake_backend::script("wallet_getFollowingAddresses", R"([{"address":"0x9"},1])"); },
       "", "onFollowingAddressesFetched exception"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearConsole();
    // Emptied for each case so that index 0 is this case's event and not one left by the case
    // before.
    seen.clear();
    c.script();
    fetchAndWait(kUser);
    EXPECT_EQ(seen[0].userAddress, c.eventUser);
    EXPECT_TRUE(seen[0].addresses.empty());
    EXPECT_EQ(linesWith(c.logged).size(), 1u) << console();
    // In the last case the entry "0x9" is fine and the number after it is not. The page is taken
    // whole or not at all, so "0x9" must not show up here.
    EXPECT_EQ(addressesOf(service.getFollowingAddresses(kUser)), (std::vector<std::string>{"0xf1", "0xf2", "0xf3"}));
  }

  // A result that is an object or a text is an empty page, stored.
  for (const char* result : {"{}", R"("none")", "[]"}) {
    SCOPED_TRACE(result);
    // Puts the three entries back before each odd result. Without this, the empty page of the
    // previous round would make the check below pass by itself.
    fake_backend::script("wallet_getFollowingAddresses", kPage);
    fetchAndWait(kUser);
    fake_backend::script("wallet_getFollowingAddresses", result);
    seen.clear();
    fetchAndWait(kUser);
    EXPECT_EQ(seen[0].userAddress, kUser);
    EXPECT_TRUE(service.getFollowingAddresses(kUser).empty());
  }
}

// Tells two kinds of bad count apart: a call that fails keeps the last count, while a call that
// answers with something other than an integer sets it to zero.
TEST_F(FollowingAddressServiceTest, ACountThatFailsOrIsNoIntegerIsKeptOrZero) {
  fake_backend::script("wallet_getFollowingAddresses", "[]");
  fake_backend::script("wallet_getFollowingStats", "7");
  fetchAndWait(kUser);
  fake_backend::scriptError("wallet_getFollowingStats", -32000, "stats down");
  fetchAndWait(kUser);
  EXPECT_EQ(service.getTotalFollowingCount(), 7);
  EXPECT_EQ(linesWith("fetchFollowingStats: exception").size(), 1u) << console();
  // The page is still asked for after a failed count.
  EXPECT_EQ(fake_backend::requests("wallet_getFollowingAddresses").size(), 2u);
  // 12.0 is a floating point number to the JSON library, so it is refused like the text "12" and
  // null. Each round first brings the count back to 7, so the zero is known to come from this
  // answer.
  for (const char* count : {"12.0", R"("12")", "null"}) {
    SCOPED_TRACE(count);
    fake_backend::script("wallet_getFollowingStats", "7");
    fetchAndWait(kUser);
    fake_backend::script("wallet_getFollowingStats", count);
    fetchAndWait(kUser);
    EXPECT_EQ(service.getTotalFollowingCount(), 0);
  }
}

// Results that do not come from a page task as it writes them.
TEST_F(FollowingAddressServiceTest, ResultTextsOfEveryShape) {
  // The cases follow the order of the checks. A "followingAddresses" that is absent or null stops
  // at the first message; an empty text is present, passes that check and stops at the missing
  // result. The error "boom" counts although a valid empty result comes with it. The list [1,2] is
  // valid JSON without any fields, so it ends as a missing value and not as an exception.
  struct Case {
    const char* text;
    const char* eventUser;
    const char* logged;
  } cases[] = {
      {"not json", "", "onFollowingAddressesFetched exception"},
      {R"({"userAddress":"0xu","search":"","error":""})", "0xu", "followingAddressesJson is nil or null"},
      {R"({"followingAddresses":null,"userAddress":"0xu","error":""})", "0xu", "followingAddressesJson is nil or null"},
      {R"({"followingAddresses":"","userAddress":"0xu","error":""})", "0xu", "followingResult is nil or null"},
      {R"({"followingAddresses":{"result":null},"userAddress":"0xu","error":""})", "0xu",
       "followingResult is nil or null"},
      {R"({"followingAddresses":{"result":[]},"userAddress":"0xu","error":"boom"})", "0xu", "got error from backend"},
      {"[1,2]", "", "followingAddressesJson is nil or null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    clearConsole();
    seen.clear();
    // Called directly on the test's thread. The event goes out before the call returns, so the
    // size can be checked without waiting.
    service.onFollowingAddressesFetched(QString::fromUtf8(c.text));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].userAddress, c.eventUser);
    EXPECT_TRUE(seen[0].addresses.empty());
    EXPECT_EQ(linesWith(c.logged).size(), 1u) << console();
  }
  // An error of blanks only is no error.
  seen.clear();
  service.onFollowingAddressesFetched(
      QString::fromUtf8(R"({"followingAddresses":{"result":[{"address":"0xf9"}]},"userAddress":"0xu","error":" \t\n\r\f\v"})"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].addresses, (std::vector<std::string>{"0xf9"}));
  EXPECT_EQ(addressesOf(service.getFollowingAddresses("0xu")), (std::vector<std::string>{"0xf9"}));
}

// With one worker the first request's answer comes in after the second was asked:
// only the second is taken, for another user address as for another page of the same.
TEST_F(FollowingAddressServiceTest, AnAnswerOvertakenByALaterRequestIsDropped) {
  fake_backend::script("wallet_getFollowingStats", "12");
  // Builds the one address of the answer from the request itself, the user address and the offset,
  // for example kOther + "@10". Whatever page ends up stored thus tells which request it answers.
  fake_backend::onRpc("wallet_getFollowingAddresses", [](const std::string& request) -> fake_backend::Reply {
    const json asked = json::parse(request);
    const std::string page = asked["params"][0].get<std::string>() + "@" + std::to_string(asked["params"][3].get<int>());
    return json{{"jsonrpc", "2.0"}, {"id", asked["id"]}, {"result", json::array({{{"address", page}}})}}.dump();
  });

  // Not waited for: the second request has to be made before this answer is handled. The dropped
  // answer sends no event, so the wait in the next line ends with the second one's.
  service.fetchFollowingAddresses(kUser, "", 10, 0);
  fetchAndWait(kOther, "", 10, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].userAddress, kOther);
  EXPECT_EQ(seen[0].addresses, (std::vector<std::string>{kOther + "@0"}));
  EXPECT_TRUE(service.getFollowingAddresses(kUser).empty());

  // Both requests now name the same user address and differ in their offset, so comparing
  // addresses alone would let the first answer through.
  service.fetchFollowingAddresses(kOther, "", 10, 0);
  fetchAndWait(kOther, "", 10, 10);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].addresses, (std::vector<std::string>{kOther + "@10"}));
  EXPECT_EQ(addressesOf(service.getFollowingAddresses(kOther)), (std::vector<std::string>{kOther + "@10"}));
}

// The total shown is the one of the user address asked for: another user's total does
// not stand in for it.
TEST_F(FollowingAddressServiceTest, TheCountOfAnotherUserIsNotTaken) {
  fake_backend::script("wallet_getFollowingAddresses", "[]");
  fake_backend::script("wallet_getFollowingStats", "12");
  fetchAndWait(kUser);
  EXPECT_EQ(service.getTotalFollowingCount(), 12);
  // The search asks for no count, so the 12 held is still that of kUser. The total for kOther is
  // unknown and must read as zero, although the backend would answer 12.
  fetchAndWait(kOther, "amber");
  EXPECT_EQ(service.getTotalFollowingCount(), 0);
  // Going back to kUser brings its 12 back without a new count, so the number was hidden for the
  // other address and not thrown away.
  fetchAndWait(kUser, "amber");
  EXPECT_EQ(service.getTotalFollowingCount(), 12);
}

// An exception from a handler lands in the same place as an unreadable result, which is answered
// with an event without addresses. Here the event has already gone out, so a second one would run
// the handlers twice.
TEST_F(FollowingAddressServiceTest, AFailingHandlerRunsOnce) {
  fake_backend::script("wallet_getFollowingStats", "1");
  fake_backend::script("wallet_getFollowingAddresses", R"([{"address":"0xf1"}])");
  int runs = 0;
  events->on(following_address::kFollowingAddressesUpdated, [&](const FollowingAddressesArgs&) {
    ++runs;
    throw std::runtime_error("the handler fails");
  });
  fetchAndWait(kUser);
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].userAddress, kUser);
  const auto failed = linesWith("onFollowingAddressesFetched exception");
  ASSERT_EQ(failed.size(), 1u) << console();
  EXPECT_NE(failed[0].find("the handler fails"), std::string::npos) << failed[0];
  EXPECT_NE(failed[0].find("following-address-service"), std::string::npos) << failed[0];
  // The page is kept although announcing it failed.
  EXPECT_EQ(addressesOf(service.getFollowingAddresses(kUser)), (std::vector<std::string>{"0xf1"}));
}

}  // namespace
