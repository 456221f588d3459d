/*
 * Compares the JSON text of each account request value with an exact string, so member names,
 * member order and value types are all fixed. The inputs are filled by position, which ties the
 * tests to the field order of the structs as well: moving a field there can change which member a
 * value ends up in.
 */
#include "records/accounts/account_request_values.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace records::accounts;

TEST(AccountRequestValuesTest, WritesSmallObjectsInOrder) {
  EXPECT_EQ(newWalletAccountToJson({"Main", "m/44'/60'/0'/0/1", "🐱", "primary"}).dump(),
            R"({"name":"Main","path":"m/44'/60'/0'/0/1","emoji":"🐱","colorId":"primary"})");
  // The corners are signed, so -1 is written as it is and not clamped to 0.
  EXPECT_EQ(imageCropRectangleToJson({0, -1, 320, 240}).dump(), R"({"ax":0,"ay":-1,"bx":320,"by":240})");
  EXPECT_EQ(walletConfigToJson({0, 0, 3600, 60}).dump(),
            R"({"tokensListsAutoRefreshInterval":0,"tokensListsAutoRefreshCheckInterval":0,)"
            R"("marketDataFullDataRefreshInterval":3600,"marketDataPriceRefreshInterval":60})");
  EXPECT_EQ(apiConfigToJson({"connector", true, false, "127.0.0.1", 8545, true, "127.0.0.1", 8586}).dump(),
            R"({"apiModules":"connector","connectorEnabled":true,"httpEnabled":false,"httpHost":"127.0.0.1",)"
            R"("httpPort":8545,"wsEnabled":true,"wsHost":"127.0.0.1","wsPort":8586})");
}

TEST(AccountRequestValuesTest, WalletSecretsWritesAllMembersEachFromItsOwnField) {
  // A default config still writes every member: texts as "" and the two flags as false, with
  // nothing left out for being empty.
  EXPECT_EQ(walletSecretsConfigToJson({}).dump(),
            R"({"poktToken":"","infuraToken":"","infuraSecret":"","openseaApiKey":"","raribleMainnetApiKey":"",)"
            R"("raribleTestnetApiKey":"","alchemyApiKey":"","lifiApiKey":"","veltrixProxyStageName":"",)"
            R"("marketDataProxyUrl":"","marketDataProxyUser":"","marketDataProxyPassword":"","ethRpcProxyUser":"",)"
            R"("ethRpcProxyPassword":"","ethRpcProxyUrl":"","ethRpcProxyUsePuzzleAuth":false,"nftProxyUrl":"",)"
            R"("nftProxyStageName":"","nftProxyUser":"","nftProxyPassword":"","nftProxyUsePuzzleAuth":false})");

  // Distinct values per field show that no member takes its neighbour's value.
  WalletSecretsConfig config{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",
                             "m", "n", "o", true, "q", "r", "s", "t", true};
  // Each letter stands for its position, so "o", the fifteenth value, must appear under
  // ethRpcProxyUrl. The letters p and u are skipped because positions 16 and 21 are the flags, set
  // to true here to differ from their defaults above.
  EXPECT_EQ(walletSecretsConfigToJson(config).dump(),
            R"({"poktToken":"a","infuraToken":"b","infuraSecret":"c","openseaApiKey":"d","raribleMainnetApiKey":"e",)"
            R"("raribleTestnetApiKey":"f","alchemyApiKey":"g","lifiApiKey":"h","veltrixProxyStageName":"i",)"
            R"("marketDataProxyUrl":"j","marketDataProxyUser":"k","marketDataProxyPassword":"l","ethRpcProxyUser":"m",)"
            R"("ethRpcProxyPassword":"n","ethRpcProxyUrl":"o","ethRpcProxyUsePuzzleAuth":true,"nftProxyUrl":"q",)"
            R"("nftProxyStageName":"r","nftProxyUser":"s","nftProxyPassword":"t","nftProxyUsePuzzleAuth":true})");
}

}  // namespace
