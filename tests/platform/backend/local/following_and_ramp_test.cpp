// The local backend's followed addresses and on-ramp providers: the stand-in list paged
// and searched, its count, the two providers with the tokens they sell, and purchase
// links built from the parameters, https under veltrix.invalid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

const std::string kUser = "0x9858effd232b4033e47d90003d41ec34ecaeda94";

class LocalFollowingAndRamp : public MessagingProfile {
 protected:
  LocalFollowingAndRamp() : MessagingProfile("veltrix-following-ramp", "0x" + std::string(64, '7')) {}
  // Offset counts entries, not pages: page("", 10, 10) starts at the eleventh entry.
  json page(const std::string& search, int limit, int offset) {
    return result("wallet_getFollowingAddresses", json::array({kUser, search, limit, offset}));
  }
  // Keeps the order of the reply, so comparing the result with a list checks the sorting as well
  // as the members.
  static std::vector<std::string> addressesOf(const json& entries) {
    std::vector<std::string> out;
    for (const auto& entry : entries) out.push_back(entry["address"]);
    return out;
  }
  // The address of the n-th entry, counted from 1, with n as its last two hex digits: followed(11)
  // ends in "0b". n has to stay within 0 to 255, since a larger one would index past the sixteen
  // digits.
  static std::string followed(int n) {
    const char hex[] = "0123456789abcdef";
    return "0xf0110000000000000000000000000000000000" + std::string{hex[n / 16], hex[n % 16]};
  }
  // Returns the whole reply, so that a test can read either its "result" or its "error".
  json link(const std::string& provider, const json& parameters) {
    return call("wallet_getCryptoOnRampURL", json::array({provider, parameters}));
  }
};

TEST_F(LocalFollowingAndRamp, FollowedAddressesPageSearchAndCount) {
  // The count agrees with the paging below, where offset 10 leaves two entries and offset 12 none.
  EXPECT_EQ(result("wallet_getFollowingStats", json::array({kUser})), 12);

  const json first = page("", 10, 0);
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first[0], (json{{"address", followed(1)},
                            {"tags", {"friend"}},
                            {"ensName", "amber.eth"},
                            {"avatar", ""},
                            {"records", json::object()}}));
  EXPECT_EQ(first[1]["tags"], (json{"work", "defi"}));
  // An entry without a name or tags still carries the fields, as an empty string and an empty
  // array.
  EXPECT_EQ(first[2]["ensName"], "");
  EXPECT_EQ(first[3]["tags"], json::array());
  EXPECT_EQ(addressesOf(page("", 10, 10)), (std::vector<std::string>{followed(11), followed(12)}));
  // An offset equal to the count is a valid request with an empty page, unlike the negative offset
  // refused further down.
  EXPECT_EQ(page("", 10, 12), json::array());
  // The same call gives the same page.
  EXPECT_EQ(page("", 10, 0), first);

  // A search matches tags, names and addresses, ignoring case, and pages too.
  EXPECT_EQ(addressesOf(page("FRIEND", 10, 0)),
            (std::vector<std::string>{followed(1), followed(5), followed(9), followed(12)}));
  // The offset applies to the matches, not to the whole list: of 1, 5, 9 and 12 the first two are
  // skipped, leaving 9 and 12.
  EXPECT_EQ(addressesOf(page("friend", 2, 2)), (std::vector<std::string>{followed(9), followed(12)}));
  EXPECT_EQ(addressesOf(page("Harbor", 10, 0)), (std::vector<std::string>{followed(10)}));
  // Digits from the middle and end of an address match too: entry 11 is the one ending in "0b"
  // after a run of zeros.
  EXPECT_EQ(addressesOf(page("00000b", 10, 0)), (std::vector<std::string>{followed(11)}));
  EXPECT_EQ(page("nobody at all", 10, 0), json::array());

  // Malformed requests answer an error, never a crash.
  for (const json& params : {json::array({"0x12", "", 10, 0}), json::array({kUser, "", 0, 0}),
                             json::array({kUser, "", 10, -1}), json::array({kUser, "", "10", 0}),
                             json::array({kUser}), json::array()}) {
    SCOPED_TRACE(params.dump());
    // -32602 is JSON-RPC's code for invalid parameters. The cases are an address too short, a
    // limit of zero, a negative offset, a limit given as text, and missing arguments.
    EXPECT_EQ(call("wallet_getFollowingAddresses", params)["error"]["code"], -32602);
  }
  EXPECT_EQ(call("wallet_getFollowingStats", json::array({42}))["error"]["code"], -32602);
}

TEST_F(LocalFollowingAndRamp, TwoProvidersSellTheWalletsTokensOnChainsOneAndTen) {
  const json providers = result("wallet_getCryptoOnRamps", json::array());
  // An assertion that stops the test, because the lines below index both providers.
  ASSERT_EQ(providers.size(), 2u);
  const json& northwind = providers[0];
  EXPECT_EQ(northwind["id"], "northwind");
  EXPECT_EQ(northwind["name"], "Northwind Pay");
  EXPECT_EQ(northwind["logoUrl"], "https://veltrix.invalid/ramp/northwind/logo.svg");
  EXPECT_EQ(northwind["hostname"], "veltrix.invalid");
  EXPECT_EQ(northwind["supportsSinglePurchase"], true);
  // The link test relies on this flag: a recurrent purchase from northwind is refused there.
  EXPECT_EQ(northwind["supportsRecurrentPurchase"], false);
  EXPECT_EQ(northwind["urlsNeedParameters"], false);
  EXPECT_EQ(northwind["supportedChainIds"], (json{1, 10}));
  std::vector<std::string> sold;
  // Each token is written as symbol@chain, so one comparison covers which tokens are sold, on
  // which chains and in what order.
  for (const auto& token : northwind["supportedTokens"])
    sold.push_back(token["symbol"].get<std::string>() + "@" + std::to_string(token["chainId"].get<int>()));
  EXPECT_EQ(sold, (std::vector<std::string>{"ETH@1", "USDX@1", "ETH@10", "USDX@10"}));
  // ETH has no contract, so the zero address stands for it.
  EXPECT_EQ(northwind["supportedTokens"][0]["address"], "0x0000000000000000000000000000000000000000");
  EXPECT_EQ(northwind["supportedTokens"][0]["decimals"], 18);

  const json& lumen = providers[1];
  EXPECT_EQ(lumen["id"], "lumen");
  EXPECT_EQ(lumen["supportsRecurrentPurchase"], true);
  EXPECT_EQ(lumen["urlsNeedParameters"], true);
  EXPECT_EQ(lumen["supportedTokens"].size(), 2u);
}

TEST_F(LocalFollowingAndRamp, PurchaseLinksCarryTheParametersEncoded) {
  // With no address, chain or symbol given, those members are left out of the query, but the
  // recurrent flag is still written.
  EXPECT_EQ(link("northwind", {{"isRecurrent", false}})["result"], "https://veltrix.invalid/ramp/northwind/buy?recurrent=false");
  // The query has its own order, with the flag last although it is given first here, and the
  // parameter chainID is spelled chainId in the link.
  EXPECT_EQ(link("northwind", {{"isRecurrent", false}, {"destAddress", kUser}, {"chainID", 10}, {"symbol", "ETH"}})["result"],
            "https://veltrix.invalid/ramp/northwind/buy?address=" + kUser + "&chainId=10&symbol=ETH&recurrent=false");
  EXPECT_EQ(link("lumen", {{"isRecurrent", true}, {"destAddress", kUser}})["result"],
            "https://veltrix.invalid/ramp/lumen/buy?address=" + kUser + "&recurrent=true");
  // Text from the client cannot add query members of its own.
  EXPECT_EQ(link("northwind", {{"isRecurrent", false}, {"symbol", "E&x=1 #"}})["result"],
            "https://veltrix.invalid/ramp/northwind/buy?symbol=E%26x%3D1%20%23&recurrent=false");

  // -32000 answers well-formed requests that can't be served, here an unknown provider and then a
  // kind of purchase northwind does not offer; the wrongly shaped parameters at the end get -32602
  // instead.
  EXPECT_EQ(link("nowhere", {{"isRecurrent", false}})["error"]["code"], -32000);
  EXPECT_EQ(link("northwind", {{"isRecurrent", true}})["error"]["code"], -32000);
  // The lumen link accepted above is recurrent and has an address; this one has neither.
  EXPECT_EQ(link("lumen", {{"isRecurrent", false}})["error"]["code"], -32000);
  EXPECT_EQ(link("northwind", json("not an object"))["error"]["code"], -32602);
  EXPECT_EQ(call("wallet_getCryptoOnRampURL", json::array({"northwind"}))["error"]["code"], -32602);
}

}  // namespace
