#include "records/collectibles/collectible_dto.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "records/collectibles/collectible_owner.h"
#include "records/collectibles/collectibles_error_code.h"

namespace {

using namespace collectibles;
using Json = nlohmann::ordered_json;

Json minimalDto() {
  return Json::parse(R"({"data_type":2,"id":{"contractID":{"chainID":1,"address":"0xAbC"},"tokenID":"255"}})");
}

std::string errorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const ValueError& e) {
    return e.what();
  }
  return "no error";
}

TEST(ContractIdText, RoundTripsAndSplitsAtHyphens) {
  const auto id = contractIdFromString("1-0xAbC");
  EXPECT_EQ(id.chainID, 1);
  EXPECT_EQ(id.address, "0xAbC");
  EXPECT_EQ(contractIdToString(id), "1-0xAbC");
  const auto split = contractIdFromString("10-0xab-cd");
  EXPECT_EQ(split.chainID, 10);
  EXPECT_EQ(split.address, "0xab");
  EXPECT_EQ(errorOf([] { contractIdFromString("-0xab"); }), "invalid integer: ");
  EXPECT_EQ(errorOf([] { contractIdFromString("0x1-0xab"); }), "invalid integer: 0x1");
  EXPECT_EQ(errorOf([] { contractIdFromString("99999999999999999999-0xab"); }), "invalid integer: 99999999999999999999");
  EXPECT_EQ(errorOf([] { contractIdFromString("10"); }), "invalid contract id: 10");
  // A leading zero is a decimal digit, not an octal prefix.
  EXPECT_EQ(contractIdFromString("010-0xab").chainID, 10);
}

TEST(CollectibleUid, TextFormAndCaseSensitiveEquality) {
  const CollectibleUniqueID id{{1, "0xAbC"}, 255};
  EXPECT_EQ(collectibleUniqueIdToString(id), "1-0xAbC-255");
  EXPECT_EQ(collectibleUniqueIdToString({{1, "0xAbC"}, 0}), "1-0xAbC-0");
  EXPECT_EQ(makeCollectibleUid(5, "0xa", "7"), "5-0xa-7");
  EXPECT_TRUE(id == (CollectibleUniqueID{{1, "0xAbC"}, 255}));
  EXPECT_FALSE(id == (CollectibleUniqueID{{1, "0xabc"}, 255}));
  EXPECT_FALSE(id == (CollectibleUniqueID{{2, "0xAbC"}, 255}));
  EXPECT_FALSE(id == (CollectibleUniqueID{{1, "0xAbC"}, 254}));
}

TEST(CollectibleDto, MinimalRecordLeavesOptionalsAbsent) {
  const auto dto = toCollectibleDto(minimalDto());
  EXPECT_EQ(dto->data_type, CollectibleDataType::Header);
  EXPECT_EQ(collectibleUniqueIdToString(*dto->id), "1-0xAbC-255");
  EXPECT_FALSE(dto->collectible_data);
  EXPECT_FALSE(dto->collection_data);
  EXPECT_FALSE(dto->community_data);
  EXPECT_FALSE(dto->ownership);
  EXPECT_FALSE(dto->is_first);
  EXPECT_FALSE(dto->latest_tx_hash);
  EXPECT_FALSE(dto->received_amount);
  EXPECT_FALSE(dto->contract_type);
}

TEST(CollectibleDto, TokenIdsAreLenientTextsReadDigitByDigit) {
  struct Case {
    Json tokenId;
    std::string expected;  // "error: ..." for a failed read
  };
  const std::vector<Case> cases{
      {"", "0"},
      {5, "0"},
      {"0255", "255"},
      {"115792089237316195423570985008687907853269984665640564039457584007913129639935",
       "115792089237316195423570985008687907853269984665640564039457584007913129639935"},
      {"115792089237316195423570985008687907853269984665640564039457584007913129639936",
       "error: value wider than 256 bits"},
      {"1157920892373161954235709850086879078532699846656405640394575840079131296399350",
       "error: value wider than 256 bits"},
      {"0x10", "error: [x] is not a decimal character"},
      {"1_000", "error: [_] is not a decimal character"},
      {"-1", "error: [-] is not a decimal character"},
      {" 1", "error: [ ] is not a decimal character"},
  };
  for (const auto& c : cases) {
    auto json = minimalDto();
    json["id"]["tokenID"] = c.tokenId;
    std::string got;
    try {
      got = toCollectibleDto(json)->id->tokenID.toDecimal();
    } catch (const ValueError& e) {
      got = std::string("error: ") + e.what();
    }
    EXPECT_EQ(got, c.expected) << c.tokenId.dump();
  }
}

TEST(CollectibleDto, RequiredKeysAndRangesFailTheWholeRecord) {
  struct Case {
    const char* json;
    const char* error;
  };
  const std::vector<Case> cases{
      {R"({"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"}})", "key not found: data_type"},
      {R"({"data_type":1})", "key not found: id"},
      {R"({"data_type":1,"id":"1-a-1"})", "id: object expected"},
      {R"({"data_type":1,"id":{"tokenID":"1"}})", "key not found: contractID"},
      {R"({"data_type":1,"id":{"contractID":{"chainID":1},"tokenID":"1"}})", "key not found: address"},
      {R"({"data_type":4,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"}})",
       "data_type: value 4 out of range [0, 3]"},
      {R"({"data_type":-1,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"}})",
       "data_type: value -1 out of range [0, 3]"},
      {R"({"data_type":1,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"},"contract_type":4})",
       "contract_type: value 4 out of range [0, 3]"},
      {R"({"data_type":1,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"},
          "collectible_data":{"name":"n","traits":[{"trait_type":"t","value":"v","display_type":""}]}})",
       "key not found: max_value"},
      {R"({"data_type":1,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"},
          "collectible_data":{"name":"n","traits":["x"]}})",
       "traits: object expected"},
      {R"({"data_type":1,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"},
          "collection_data":{"name":"n","slug":"s","image_url":""}})",
       "key not found: socials"},
      {R"({"data_type":1,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"},
          "collection_data":{"name":"n","slug":"s","image_url":"","socials":3}})",
       "socials: object expected"},
      {R"({"data_type":1,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"},
          "community_data":{"id":"c","name":"n","color":"","privileges_level":3}})",
       "privileges_level: value 3 out of range [0, 2]"},
      {R"({"data_type":1,"id":{"contractID":{"chainID":1,"address":"a"},"tokenID":"1"},
          "ownership":[{"balance":"1.5"}]})",
       "[.] is not a decimal character"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf([&] { toCollectibleDto(Json::parse(c.json)); }), c.error) << c.json;
}

TEST(CollectibleDto, LenientAndOptionalMembersOfEveryKind) {
  auto json = minimalDto();
  json["data_type"] = "2";
  json["collectible_data"] = Json::parse(R"({"name":"Ape","description":12,"image_url":null,
      "traits":[{"trait_type":"Eyes","value":7,"display_type":"","max_value":"10"},
                {"trait_type":"Hat","value":"red","display_type":"string","max_value":""}],
      "soulbound":"yes","background_color":"#ff0000"})");
  json["collection_data"] = Json::parse(R"({"name":"Apes","slug":"apes","image_url":"https://a/b.png","socials":null})");
  json["community_data"] =
      Json::parse(R"({"id":"0x02c","name":"Club","color":"#88B0FF","privileges_level":"high"})");
  json["ownership"] = Json::parse(R"([{},{"address":"0xA1","balance":"3","txTimestamp":1700000000}])");
  json["is_first"] = 1;
  json["latest_tx_hash"] = 9;
  json["received_amount"] = "5";
  json["contract_type"] = "x";
  const auto dto = toCollectibleDto(json);
  EXPECT_EQ(dto->data_type, CollectibleDataType::Unspecified);
  ASSERT_TRUE(dto->collectible_data);
  const auto& data = *dto->collectible_data;
  EXPECT_EQ(data.name, "Ape");
  EXPECT_EQ(data.description, std::optional<std::string>(""));
  EXPECT_FALSE(data.image_url);
  ASSERT_TRUE(data.traits);
  ASSERT_EQ(data.traits->size(), 2u);
  EXPECT_EQ((*data.traits)[0]->trait_type, "Eyes");
  EXPECT_EQ((*data.traits)[0]->value, "");
  EXPECT_EQ((*data.traits)[0]->max_value, "10");
  EXPECT_EQ((*data.traits)[1]->value, "red");
  EXPECT_EQ(data.soulbound, std::optional<bool>(false));
  EXPECT_EQ(data.background_color, std::optional<std::string>("#ff0000"));
  ASSERT_TRUE(dto->collection_data);
  EXPECT_EQ(dto->collection_data->slug, "apes");
  ASSERT_TRUE(dto->collection_data->socials);
  EXPECT_EQ(dto->collection_data->socials->website, "");
  EXPECT_EQ(dto->collection_data->socials->twitter_handle, "");
  ASSERT_TRUE(dto->community_data);
  EXPECT_EQ(dto->community_data->privileges_level, 0);
  EXPECT_FALSE(dto->community_data->image_url);
  ASSERT_TRUE(dto->ownership);
  ASSERT_EQ(dto->ownership->size(), 2u);
  EXPECT_EQ((*dto->ownership)[0]->address, "");
  EXPECT_TRUE((*dto->ownership)[0]->balance.isZero());
  EXPECT_EQ((*dto->ownership)[0]->txTimestamp, 0);
  EXPECT_EQ((*dto->ownership)[1]->address, "0xA1");
  EXPECT_EQ((*dto->ownership)[1]->balance, UInt256(3));
  EXPECT_EQ((*dto->ownership)[1]->txTimestamp, 1700000000);
  EXPECT_EQ(dto->is_first, std::optional<bool>(false));
  EXPECT_EQ(dto->latest_tx_hash, std::optional<std::string>(""));
  EXPECT_EQ(dto->received_amount, std::optional<double>(0.0));
  EXPECT_EQ(dto->contract_type, std::optional<CollectibleContractType>(CollectibleContractType::Unknown));
}

TEST(CollectibleDto, AbsentPresentAndEmptyValues) {
  auto json = minimalDto();
  json["collectible_data"] = Json::parse(R"({"name":5,"traits":[],"soulbound":null,"description":null})");
  json["ownership"] = Json::object();
  json["received_amount"] = 5;
  json["contract_type"] = 3;
  json["is_first"] = true;
  auto dto = toCollectibleDto(json);
  EXPECT_EQ(dto->collectible_data->name, "");
  EXPECT_FALSE(dto->collectible_data->traits);
  EXPECT_FALSE(dto->collectible_data->soulbound);
  EXPECT_FALSE(dto->collectible_data->description);
  ASSERT_TRUE(dto->ownership);
  EXPECT_TRUE(dto->ownership->empty());
  EXPECT_EQ(dto->received_amount, std::optional<double>(5.0));
  EXPECT_EQ(dto->contract_type, std::optional<CollectibleContractType>(CollectibleContractType::Erc1155));
  EXPECT_EQ(dto->is_first, std::optional<bool>(true));

  json["collectible_data"]["traits"] = "many";
  json["received_amount"] = nullptr;
  json["received_amount"] = 2.5;
  json["ownership"] = nullptr;
  json["collection_data"] = nullptr;
  dto = toCollectibleDto(json);
  EXPECT_FALSE(dto->collectible_data->traits);
  EXPECT_EQ(dto->received_amount, std::optional<double>(2.5));
  EXPECT_FALSE(dto->ownership);
  EXPECT_FALSE(dto->collection_data);
}

TEST(CollectiblesChange, ListsOfUniqueIds) {
  const auto change = toCollectiblesChange(Json::parse(R"({"added":{"a":1},"updated":[],"removed":[]})"));
  EXPECT_TRUE(change->added.empty());
  EXPECT_TRUE(change->updated.empty());
  EXPECT_TRUE(change->removed.empty());
  const auto full = toCollectiblesChange(Json::parse(
      R"({"added":[{"contractID":{"chainID":1,"address":"0xa"},"tokenID":"2"}],"updated":[],"removed":[]})"));
  ASSERT_EQ(full->added.size(), 1u);
  EXPECT_EQ(collectibleUniqueIdToString(*full->added[0]), "1-0xa-2");
  EXPECT_EQ(errorOf([] { toCollectiblesChange(Json::parse(R"({"added":[],"updated":[]})")); }),
            "key not found: removed");
}

TEST(CollectiblesErrorCode, OnlyIntegersOneToThree) {
  EXPECT_EQ(toCollectiblesErrorCode(Json(2)), CollectiblesErrorCode::ErrorCodeTaskCanceled);
  EXPECT_EQ(toCollectiblesErrorCode(Json(1)), CollectiblesErrorCode::ErrorCodeSuccess);
  EXPECT_EQ(toCollectiblesErrorCode(Json(3)), CollectiblesErrorCode::ErrorCodeFailed);
  for (const Json& bad : {Json(0), Json(4), Json(-1), Json("1"), Json(1.0), Json(), Json(18446744073709551615ull)})
    EXPECT_EQ(errorOf([&] { toCollectiblesErrorCode(bad); }).find("out of range [1, 3]") != std::string::npos, true)
        << bad.dump();
}

TEST(CollectibleOwners, LenientMembersAndRequiredArrays) {
  const auto owners = toCollectibleOwners(
      Json::parse(R"([{"ownerAddress":"0xA","tokenBalances":[{"tokenId":"7","balance":"2"},{}]},{"tokenBalances":[]}])"));
  ASSERT_EQ(owners.size(), 2u);
  EXPECT_EQ(owners[0]->ownerAddress, "0xA");
  ASSERT_EQ(owners[0]->tokenBalances.size(), 2u);
  EXPECT_EQ(owners[0]->tokenBalances[0]->tokenId, UInt256(7));
  EXPECT_EQ(owners[0]->tokenBalances[0]->balance, UInt256(2));
  EXPECT_TRUE(owners[0]->tokenBalances[1]->tokenId.isZero());
  EXPECT_EQ(owners[1]->ownerAddress, "");
  EXPECT_EQ(errorOf([] { toCollectibleOwners(Json::parse(R"([{"ownerAddress":"0xA"}])")); }),
            "tokenBalances: array expected");
  EXPECT_EQ(errorOf([] { toCollectibleOwners(Json::parse(R"({"ownerAddress":"0xA"})")); }),
            "owners: array expected");
  const auto ownership = toCollectibleContractOwnership(
      Json::parse(R"({"contractAddress":"0xC","owners":[{"ownerAddress":"0xB","tokenBalances":[]}]})"));
  EXPECT_EQ(ownership->contractAddress, "0xC");
  ASSERT_EQ(ownership->owners.size(), 1u);
}

}  // namespace
