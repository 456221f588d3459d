// Deployment parameters both ways (supply hexadecimal in, decimal out; the token type
// a number in, its name out; empty addresses as the zero address; the image only when
// set) and the community parameters of send details.
#include "records/router/deployment_parameters.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace {

using nlohmann::ordered_json;
using namespace records::router;
using records::wallet::TokenType;

TEST(DeploymentParameters, WrittenInTheWireOrder) {
  DeploymentParameters p;
  p.name = "A";
  p.symbol = "B";
  p.supply = 1000;
  p.transferable = true;
  p.decimals = 18;
  p.tokenType = TokenType::ERC20;
  EXPECT_EQ(deploymentParametersToJson(p).dump(),
            R"({"name":"A","symbol":"B","supply":"1000","infiniteSupply":false,"transferable":true,)"
            R"("remoteSelfDestruct":false,"tokenUri":"","decimals":18,)"
            R"("ownerTokenAddress":"0x0000000000000000000000000000000000000000",)"
            R"("masterTokenAddress":"0x0000000000000000000000000000000000000000","description":"",)"
            R"("communityId":"","base64image":"","tokenType":"ERC20"})");
  p.masterTokenAddress = "0xmaster";
  p.tokenType = TokenType::ENS;
  p.supply = 4096;
  p.croppedImage = R"({"imagePath":"/a.png","cropRect":{"x":1,"y":2,"width":3,"height":4}})";
  const ordered_json written = deploymentParametersToJson(p);
  EXPECT_EQ(written["masterTokenAddress"], "0xmaster");
  EXPECT_EQ(written["supply"], "4096");
  EXPECT_EQ(written["tokenType"], "ENS");
  EXPECT_EQ(written["croppedImage"].dump(), R"({"imagePath":"/a.png","x":1,"y":2,"width":3,"height":4})");
  EXPECT_EQ(written.size(), 15u);
  p.croppedImage = "{}";
  EXPECT_ANY_THROW(deploymentParametersToJson(p));
}

TEST(DeploymentParameters, ReadSupplyAsHexAndTypeAsANumber) {
  const std::tuple<const char*, UInt256, TokenType> cases[] = {
      {R"({"supply":"1000","tokenType":3})", 4096, TokenType::ERC1155},
      {R"({"supply":"0x3e8","tokenType":5})", 1000, TokenType::Native},
      {R"({"supply":1000,"tokenType":"ERC721"})", 0, TokenType::Native},
      {R"({"tokenType":-1})", 0, TokenType::Native},
      {R"(null)", 0, TokenType::Native},
  };
  for (const auto& [text, supply, type] : cases) {
    const DeploymentParameters p = toDeploymentParameters(ordered_json::parse(text));
    EXPECT_EQ(p.supply, supply) << text;
    EXPECT_EQ(p.tokenType, type) << text;
  }
  EXPECT_THROW(toDeploymentParameters(ordered_json::parse(R"({"supply":"0xq"})")), ValueError);
}

TEST(DeploymentParameters, CommunityParametersInTheirOrder) {
  const auto c = toCommunityParamsDto(ordered_json::parse(
      R"({"communityID":"0xc","signerPubKey":"0xs","tokenIds":["0x1",2],"walletAddresses":["0xa",1],
          "tokenDeploymentSignature":"sig","ownerTokenParameters":null,"masterTokenParameters":{"name":"M"},
          "deploymentParameters":{"symbol":"D"},"transferDetails":[{"tokenType":99,"privilegeLevel":1,
          "tokenContractAddress":"0xt","amount":"0x5"}]})"));
  EXPECT_EQ(c->communityID, "0xc");
  EXPECT_EQ(c->signerPubKey, "0xs");
  EXPECT_EQ(c->tokenIds, (std::vector<UInt256>{1, 0}));
  EXPECT_EQ(c->walletAddresses, (std::vector<std::string>{"0xa", ""}));
  EXPECT_EQ(c->tokenDeploymentSignature, "sig");
  EXPECT_EQ(c->ownerTokenParameters.name, "");
  EXPECT_EQ(c->masterTokenParameters.name, "M");
  EXPECT_EQ(c->deploymentParameters.symbol, "D");
  ASSERT_EQ(c->transferDetails.size(), 1u);
  EXPECT_EQ(c->transferDetails[0]->tokenType, 99);
  EXPECT_EQ(c->transferDetails[0]->amount, UInt256(5));
  EXPECT_TRUE(toCommunityParamsDto(ordered_json::parse("{}"))->transferDetails.empty());
}

}  // namespace
