// Networks and their RPC providers: the provider filter and the reading rules.
#include <gtest/gtest.h>

#include "records/wallet/network_dto.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/records/reader_error_of.h"

namespace {

using records::fromJson;
using records::ReaderError;
using records::wallet::NetworkDto;
using records::wallet::RpcProviderAuthType;
using records::wallet::RpcProviderDto;
using records::wallet::RpcProviderType;

// One provider with its members given, used both for reading and for the round trip. Its "extra"
// object is no provider field and must be passed over, nested list included.
const char* kUserProvider =
    R"({"id":3,"chainId":1,"name":"mine","url":"https://rpc.example","enableRpsLimiter":true,)"
    R"("type":"user","enabled":true,"authType":"basic-auth","authLogin":"me","authPassword":"pw",)"
    R"("authToken":"","extra":{"x":[1]}})";

// Pastes `providers` unchecked as the value of rpcProviders, so a test can pass a list with broken
// entries.
NetworkDto networkWithProviders(const std::string& providers) {
  return fromJson<NetworkDto>(R"({"chainId":1,"rpcProviders":)" + providers + "}");
}

TEST(NetworkDtoTest, ReadsEveryField) {
  // The read uses the default mode, which skips members it does not know: "unknownMember" here and
  // "extra" inside the provider.
  const auto network = fromJson<NetworkDto>(std::string(R"({
    "chainId": 11155111, "nativeCurrencyDecimals": 18, "layer": 1, "chainName": "Sepolia",
    "rpcProviders": [)") + kUserProvider + R"(],
    "blockExplorerUrl": "https://scan", "iconUrl": "network/eth", "nativeCurrencyName": "Ether",
    "nativeCurrencySymbol": "ETH", "isTest": true, "enabled": true, "chainColor": "#627EEA",
    "shortName": "eth", "relatedChainID": 1, "isActive": true, "isDeactivatable": true,
    "eip1559Enabled": true, "noBaseFee": true, "noPriorityFee": true, "communitiesSupported": true,
    "unknownMember": null})");
  EXPECT_EQ(network.chainId, 11155111);
  EXPECT_EQ(network.nativeCurrencyDecimals, 18);
  EXPECT_EQ(network.chainName, "Sepolia");
  EXPECT_EQ(network.nativeCurrencySymbol, "ETH");
  EXPECT_TRUE(network.isTest && network.enabled && network.isActive && network.isDeactivatable);
  EXPECT_TRUE(network.eip1559Enabled && network.noBaseFee && network.noPriorityFee);
  EXPECT_TRUE(network.communitiesSupported);
  EXPECT_EQ(network.relatedChainID, 1);
  // The assert keeps the reference below from pointing into an empty list.
  ASSERT_EQ(network.rpcProviders.size(), 1u);
  const RpcProviderDto& provider = network.rpcProviders[0];
  EXPECT_EQ(provider.id, 3);
  EXPECT_EQ(provider.url, "https://rpc.example");
  EXPECT_TRUE(provider.enableRpsLimiter);
  EXPECT_EQ(provider.type, RpcProviderType::User);
  EXPECT_EQ(provider.authType, RpcProviderAuthType::BasicAuth);
  EXPECT_EQ(provider.authPassword, "pw");
}

TEST(NetworkDtoTest, ProviderListShapes) {
  // A missing list and an empty one give the same result, but a null in its place is an error.
  EXPECT_TRUE(fromJson<NetworkDto>(R"({"chainId":1})").rpcProviders.empty());
  EXPECT_TRUE(networkWithProviders("[]").rpcProviders.empty());
  EXPECT_EQ(readerErrorOf<NetworkDto>(R"({"rpcProviders":{}})").message(), "'[' expected");
  EXPECT_EQ(readerErrorOf<NetworkDto>(R"({"rpcProviders":null})").message(), "'[' expected");
  // Dropping unreadable providers does not extend to broken syntax: a missing comma still fails
  // the whole network.
  EXPECT_EQ(readerErrorOf<NetworkDto>(R"({"rpcProviders":[{"type":"user"} {}]})").message(), "',' expected");
  // This provider has no type and would be dropped, yet its repeated key still fails the read.
  // Entries are checked as JSON even when they are not kept.
  EXPECT_EQ(readerErrorOf<NetworkDto>(R"({"rpcProviders":[{"a":1,"a":2}]})").message(),
            "Unexpected duplicated field name");
  // The later list replaces the earlier one.
  const auto twice = fromJson<NetworkDto>(
      R"({"rpcProviders":[{"type":"user","id":1},{"type":"user","id":2}],"rpcProviders":[{"type":"embedded-direct","id":3}]})");
  ASSERT_EQ(twice.rpcProviders.size(), 1u);
  EXPECT_EQ(twice.rpcProviders[0].id, 3);
  EXPECT_EQ(twice.rpcProviders[0].type, RpcProviderType::EmbeddedDirect);
}

TEST(NetworkDtoTest, ProvidersWithoutAKnownTypeAreDroppedOneByOne) {
  // The capture must exist before the read, or a line logged while reading would be missed.
  const ConsoleCapture console;
  // Of the eleven entries only ids 1 and 6 stay. Dropped are the three that are no objects, the
  // one without a type, the one with a number as type, and the four whose text is no exact type
  // name: matching is case-sensitive and ignores no characters.
  const auto network = networkWithProviders(
      R"([5, "text", {"id":9}, {"type":7,"id":8}, {"type":"user","id":1},
          {"type":"User","id":2}, {"type":"uSER","id":3}, {"type":"us_er","id":4},
          {"type":"","id":5}, {"type":"embedded-eth-rpc-proxy","id":6}, null])");
  ASSERT_EQ(network.rpcProviders.size(), 2u);
  EXPECT_EQ(network.rpcProviders[0].id, 1);
  EXPECT_EQ(network.rpcProviders[1].id, 6);
  EXPECT_EQ(network.rpcProviders[1].type, RpcProviderType::EmbeddedEthRpcProxy);
  // A provider that names no authType reads as NoAuth.
  EXPECT_EQ(network.rpcProviders[1].authType, RpcProviderAuthType::NoAuth);
  // A dropped provider leaves no line behind.
  EXPECT_EQ(console.text(), "");
}

// A provider of an unknown type costs neither its network nor the list of networks.
TEST(NetworkDtoTest, UnknownProviderTypeKeepsTheNetworkList) {
  // The first network loses one of its two providers and the second its only one. Both networks
  // stay, the second with an empty list.
  const auto networks = fromJson<std::vector<NetworkDto>>(
      R"([{"chainId":1,"rpcProviders":[{"type":"uSer","id":1},{"type":"user","id":2}]},
          {"chainId":10,"rpcProviders":[{"type":"Embedded-Direct"}]}])");
  ASSERT_EQ(networks.size(), 2u);
  ASSERT_EQ(networks[0].rpcProviders.size(), 1u);
  EXPECT_EQ(networks[0].rpcProviders[0].id, 2);
  EXPECT_EQ(networks[1].chainId, 10);
  EXPECT_TRUE(networks[1].rpcProviders.empty());
}

// Only the provider's type is forgiven. Once the type is known, a bad value in another member
// fails the whole read, and one bad network fails the whole list of networks.
TEST(NetworkDtoTest, BadProviderOrNetworkMembersFailTheRead) {
  // The name is matched by exact case here too, but unlike a wrong type it raises an error.
  EXPECT_EQ(readerErrorOf<NetworkDto>(R"({"rpcProviders":[{"type":"user","authType":"Basic-Auth"}]})").message(),
            "Invalid value for 'RpcProviderAuthType'");
  EXPECT_EQ(readerErrorOf<NetworkDto>(R"({"rpcProviders":[{"type":"user","authType":1}]})").kind(),
            ReaderError::Kind::UnexpectedToken);
  EXPECT_EQ(readerErrorOf<NetworkDto>(R"({"rpcProviders":[{"type":"user","id":"1"}]})").message(),
            "number expected");
  EXPECT_EQ(readerErrorOf<std::vector<NetworkDto>>(R"([{"chainId":1},{"chainId":"2"}])").message(),
            "number expected");
  EXPECT_EQ(readerErrorOf<std::vector<NetworkDto>>(R"([{"chainId":1},null])").message(), "'{' expected");
  EXPECT_EQ(readerErrorOf<NetworkDto>(R"({"isTest":"yes"})").message(), "boolean value expected");
}

// Read outside a network's list there is nothing to drop the provider from, so the unknown type
// "User" becomes an error here, while the list above passes over it.
TEST(NetworkDtoTest, ProviderReadsOnItsOwn) {
  const auto provider = records::wallet::readRpcProviderDto(R"({"type":"user","authType":"token-auth"})");
  EXPECT_EQ(provider.type, RpcProviderType::User);
  EXPECT_EQ(provider.authType, RpcProviderAuthType::TokenAuth);
  EXPECT_EQ(readerErrorOf<RpcProviderDto>(R"({"type":"User"})").message(), "Invalid value for 'RpcProviderType'");
}

TEST(NetworkDtoTest, WrittenNetworkReadsBack) {
  auto network = networkWithProviders(std::string("[") + kUserProvider + "]");
  // Set after the read, so the written text must come from the record as it is now.
  network.chainName = "Main";
  const auto back = fromJson<NetworkDto>(records::toJson(network));
  // Compares the second writing with the first, so a written member that the reader loses or
  // changes shows up as a difference.
  EXPECT_EQ(records::toJson(back), records::toJson(network));
  // The comparison above can't notice a member that is wrong in both texts. This pins the written
  // names of both enums and their order around "enabled".
  EXPECT_NE(records::toJson(network).find(R"("type":"user","enabled":true,"authType":"basic-auth")"),
            std::string::npos);
}

}  // namespace
