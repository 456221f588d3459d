// The on-ramp service on the fake backend: the providers read by their rules and
// announced, also when the fetch fails or the reply is malformed, and purchase links
// asked with exactly the parameters set, each answered under its uuid.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/ramp/ramp_events.h"
#include "services/ramp/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"

namespace {

using json = nlohmann::ordered_json;
using ramp::CryptoRampParametersDto;

// The first provider is well formed apart from a chain id given as text, a token key the reader
// does not know and a token with nothing but a chain id. The second gives its name, flags and
// lists the wrong type, yet both list members are present, which keeps it readable: the malformed
// replies further down include ones that leave a list out.
constexpr const char* kProviders = R"([
  {"id":"northwind","name":"Northwind Pay","description":"Cards","fees":"1.5%","logoUrl":"https://veltrix.invalid/n.svg",
   "hostname":"veltrix.invalid","supportsSinglePurchase":true,"supportsRecurrentPurchase":false,
   "supportedChainIds":[1,"10",137],
   "supportedTokens":[{"address":"0xabc","chainId":1,"symbol":"ETH","decimals":18,"unknownKey":1},{"chainId":10}],
   "urlsNeedParameters":true},
  {"id":"odd","name":5,"supportsSinglePurchase":"yes","supportsRecurrentPurchase":1,
   "supportedChainIds":null,"supportedTokens":{}}])";

// Each test drives the service through its public calls and reads the outcome from the two lists
// the event handlers fill. Those lists grow only as events are delivered, so a test has to run the
// event loop before looking at them.
class RampServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    events->on(ramp::kCryptoRampProvidersReady, [this](const ramp::CryptoRampArgs& args) {
      providers.push_back(args.data);
    });
    events->on(ramp::kCryptoRampUrlReady, [this](const ramp::CryptoRampUrlArgs& args) {
      urls.push_back({args.uuid, args.url});
    });
  }
  void TearDown() override {
    // The pool goes down before the scripts are cleared, so that no task is started against a
    // backend already reset.
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  std::vector<std::string> linesWith(const std::string& needle) const {
    std::vector<std::string> out;
    for (const auto& line : consoleLines())
      if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
  }
  // Counts the announcements before the call and waits for one more, so a test can fetch several
  // times and get the list of its own fetch.
  std::vector<ramp::CryptoRampDto> fetchProviders() {
    const std::size_t before = providers.size();
    service.fetchCryptoRampProviders();
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(runEventsUntil([&] { return providers.size() == before + 1; })) << "no providers event";
    // Without the size check, a fetch that announced nothing would hand back the list of an
    // earlier one.
    return providers.size() > before ? providers.back() : std::vector<ramp::CryptoRampDto>{};
  }
  // The ordered JSON type keeps members as they were sent, so comparing these texts also pins the
  // order of the keys.
  static std::vector<std::string> paramsOf(const std::string& method) {
    std::vector<std::string> params;
    for (const auto& request : fake_backend::requests(method)) params.push_back(json::parse(request)["params"].dump());
    return params;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  // A pool of size one: the link test compares requests and answers in call order, which several
  // workers could upset.
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  // Declared after the bus and the pool, because members are initialised in declaration order and
  // the service is built from both.
  ramp::Service service{events, pool};
  std::vector<std::vector<ramp::CryptoRampDto>> providers;
  std::vector<std::pair<std::string, std::string>> urls;
};

TEST_F(RampServiceTest, ProvidersAreReadByTheirRules) {
  fake_backend::script("wallet_getCryptoOnRamps", kProviders);
  const auto read = fetchProviders();
  EXPECT_EQ(paramsOf("wallet_getCryptoOnRamps"), (std::vector<std::string>{"[]"}));
  ASSERT_EQ(read.size(), 2u);
  const auto& northwind = read[0];
  EXPECT_EQ(northwind.id, "northwind");
  EXPECT_EQ(northwind.name, "Northwind Pay");
  EXPECT_EQ(northwind.fees, "1.5%");
  EXPECT_EQ(northwind.logoUrl, "https://veltrix.invalid/n.svg");
  EXPECT_EQ(northwind.hostname, "veltrix.invalid");
  EXPECT_TRUE(northwind.supportsSinglePurchase);
  EXPECT_FALSE(northwind.supportsRecurrentPurchase);
  EXPECT_TRUE(northwind.urlsNeedParameters);
  // The text "10" is not converted: it reads as 0 and keeps its place, so [1,"10",137] becomes 1,
  // 0, 137.
  EXPECT_EQ(northwind.supportedChainIds, (std::vector<std::int64_t>{1, 0, 137}));
  ASSERT_EQ(northwind.supportedTokens.size(), 2u);
  EXPECT_EQ(northwind.supportedTokens[0].address, "0xabc");
  EXPECT_EQ(northwind.supportedTokens[0].decimals, 18);
  EXPECT_EQ(northwind.supportedTokens[1].chainId, 10);
  EXPECT_EQ(northwind.supportedTokens[1].address, "");

  // A scalar of the wrong type falls back to its default: the number 5 is no name, and neither
  // "yes" nor 1 counts as true. A null or an object in place of a list reads as an empty list.
  const auto& odd = read[1];
  EXPECT_EQ(odd.name, "");
  EXPECT_FALSE(odd.supportsSinglePurchase);
  EXPECT_FALSE(odd.supportsRecurrentPurchase);
  EXPECT_TRUE(odd.supportedChainIds.empty());
  EXPECT_TRUE(odd.supportedTokens.empty());
}

TEST_F(RampServiceTest, AFailedOrEmptyFetchEndsInAnEmptyList) {
  fake_backend::scriptError("wallet_getCryptoOnRamps", -32000, "no ramps");
  EXPECT_TRUE(fetchProviders().empty());
  const auto failed = linesWith("Error fetching crypto services");
  ASSERT_EQ(failed.size(), 1u) << console();
  EXPECT_NE(failed[0].find("ramp-service"), std::string::npos) << failed[0];
  // None of these results holds a provider. Each must still be announced, or fetchProviders
  // reports a missing event.
  for (const char* result : {"null", "{}", "[]", R"("x")"}) {
    SCOPED_TRACE(result);
    fake_backend::script("wallet_getCryptoOnRamps", result);
    EXPECT_TRUE(fetchProviders().empty());
  }
}

// A reply that does not read as providers still ends the fetch, with no providers, and
// says why under the service's topic.
TEST_F(RampServiceTest, AMalformedReplyIsLoggedAndAnsweredWithNoProviders) {
  // One bad element rejects the whole reply: in the third case the readable provider "a" is
  // dropped along with the 7. A token may lack fields, but one whose decimals are text fails the
  // read instead of defaulting.
  const char* malformed[] = {
      R"([{"id":"a","supportedChainIds":[1]}])",                          // no supportedTokens
      R"([{"id":"a","supportedTokens":[]}])",                             // no supportedChainIds
      R"([{"id":"a","supportedChainIds":[],"supportedTokens":[]}, 7])",   // an element that is no object
      R"([{"id":"a","supportedChainIds":[],"supportedTokens":[{"decimals":"eighteen"}]}])",  // a token that does not read
  };
  for (const char* reply : malformed) {
    SCOPED_TRACE(reply);
    // Cleared for each reply, so that the count of one below covers this fetch alone.
    clearConsole();
    fake_backend::script("wallet_getCryptoOnRamps", reply);
    EXPECT_TRUE(fetchProviders().empty());
    const auto logged = linesWith("malformed providers reply");
    ASSERT_EQ(logged.size(), 1u) << console();
    EXPECT_NE(logged[0].find("ramp-service"), std::string::npos) << logged[0];
  }
}

TEST_F(RampServiceTest, UrlRequestsCarryOnlyTheParametersSet) {
  // The answer depends on the provider asked for: "broken" gets a backend error, "number" a valid
  // response whose result is no text, and others a link ending in their own name.
  fake_backend::onRpc("wallet_getCryptoOnRampURL", [](const std::string& request) -> fake_backend::Reply {
    const json asked = json::parse(request);
    const std::string provider = asked["params"][0];
    if (provider == "broken")
      return json{{"jsonrpc", "2.0"}, {"id", asked["id"]}, {"error", {{"code", -32000}, {"message", "no link"}}}}.dump();
    if (provider == "number") return json{{"jsonrpc", "2.0"}, {"id", asked["id"]}, {"result", 42}}.dump();
    return json{{"jsonrpc", "2.0"}, {"id", asked["id"]}, {"result", "https://veltrix.invalid/" + provider}}.dump();
  });

  CryptoRampParametersDto plain;
  CryptoRampParametersDto full;
  full.isRecurrent = true;
  full.destAddress = "0xdest";
  full.chainID = 10;
  full.symbol = "ETH";
  // Two of the three optional fields, to show that each is left out on its own and not as a group.
  CryptoRampParametersDto addressAndChain;
  addressAndChain.destAddress = "0xdest";
  addressAndChain.chainID = 10;
  service.fetchCryptoRampUrl("u1", "northwind", plain);
  service.fetchCryptoRampUrl("u2", "lumen", full);
  service.fetchCryptoRampUrl("u3", "northwind", addressAndChain);
  service.fetchCryptoRampUrl("u4", "broken", plain);
  service.fetchCryptoRampUrl("u5", "number", plain);
  ASSERT_EVENTUALLY(urls.size() == 5u);

  EXPECT_EQ(paramsOf("wallet_getCryptoOnRampURL"),
            (std::vector<std::string>{
                R"(["northwind",{"isRecurrent":false}])",
                R"(["lumen",{"isRecurrent":true,"destAddress":"0xdest","chainID":10,"symbol":"ETH"}])",
                R"(["northwind",{"isRecurrent":false,"destAddress":"0xdest","chainID":10}])",
                R"(["broken",{"isRecurrent":false}])",
                R"(["number",{"isRecurrent":false}])",
            }));
  // A failed request and a result of 42 both come back as an empty link under their own uuid, so a
  // caller waiting on that uuid always hears an end.
  EXPECT_EQ(urls, (std::vector<std::pair<std::string, std::string>>{
                      {"u1", "https://veltrix.invalid/northwind"},
                      {"u2", "https://veltrix.invalid/lumen"},
                      {"u3", "https://veltrix.invalid/northwind"},
                      {"u4", ""},
                      {"u5", ""},
                  }));
  // Two links came back empty, but just one such line is expected.
  EXPECT_EQ(linesWith("Error fetching crypto ramp url").size(), 1u) << console();
}

TEST(RampParametersTest, WrittenAndReadBackWithOnlyTheFieldsSet) {
  CryptoRampParametersDto none;
  EXPECT_EQ(ramp::cryptoRampParametersToJson(none).dump(), R"({"isRecurrent":false})");
  none.isRecurrent = true;
  EXPECT_EQ(ramp::cryptoRampParametersToJson(none).dump(), R"({"isRecurrent":true})");

  // Each object is read and written again. An absent member stays absent, while one present with
  // the wrong type counts as set and takes an empty value: "chainID":"10" comes back as 0, and a
  // null symbol as "".
  struct Case {
    const char* object;
    const char* backAgain;
  } cases[] = {
      {R"({})", R"({"isRecurrent":false})"},
      {R"({"isRecurrent":"yes"})", R"({"isRecurrent":false})"},
      {R"({"isRecurrent":true,"symbol":"ETH","chainID":10,"destAddress":"0xd"})",
       R"({"isRecurrent":true,"destAddress":"0xd","chainID":10,"symbol":"ETH"})"},
      {R"({"destAddress":5,"chainID":"10","symbol":null})",
       R"({"isRecurrent":false,"destAddress":"","chainID":0,"symbol":""})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    // The writer fixes the key order whatever the input had: symbol, chainID, destAddress comes
    // back as destAddress, chainID, symbol.
    EXPECT_EQ(ramp::cryptoRampParametersToJson(ramp::cryptoRampParametersFromJson(json::parse(c.object))).dump(),
              c.backAgain);
  }
}

}  // namespace
