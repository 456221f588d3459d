// The configuration objects that account creation, login and the device-pairing
// receiver send to the backend, and the new account of an added keypair. Each is a
// plain record whose field table fixes its keys and their order.
//
// WalletSecretsConfig holds API keys and proxy passwords: it is never logged.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::accounts {

// The first account of a keypair added by private key or recovery phrase.
struct NewWalletAccount {
  std::string name;
  std::string path;  // derivation path
  std::string emoji;
  std::string colorId;
};

// The two corners of the profile image's crop rectangle.
struct ImageCropRectangle {
  std::int64_t ax = 0;
  std::int64_t ay = 0;
  std::int64_t bx = 0;
  std::int64_t by = 0;
};

// Credentials and proxies of the wallet's outside services, each filled from the
// option of the same purpose.
struct WalletSecretsConfig {
  std::string poktToken;
  std::string infuraToken;
  std::string infuraSecret;
  std::string openseaApiKey;
  std::string raribleMainnetApiKey;
  std::string raribleTestnetApiKey;
  std::string alchemyApiKey;
  std::string lifiApiKey;
  std::string veltrixProxyStageName;
  std::string marketDataProxyUrl;
  std::string marketDataProxyUser;
  std::string marketDataProxyPassword;
  std::string ethRpcProxyUser;
  std::string ethRpcProxyPassword;
  std::string ethRpcProxyUrl;
  bool ethRpcProxyUsePuzzleAuth = false;
  std::string nftProxyUrl;
  std::string nftProxyStageName;
  std::string nftProxyUser;
  std::string nftProxyPassword;
  bool nftProxyUsePuzzleAuth = false;
};

// Refresh intervals of the wallet's token lists and market data.
struct WalletRefreshConfig {
  std::int64_t tokensListsAutoRefreshInterval = 0;
  std::int64_t tokensListsAutoRefreshCheckInterval = 0;
  std::int64_t marketDataFullDataRefreshInterval = 0;
  std::int64_t marketDataPriceRefreshInterval = 0;
};

// The backend's local RPC API.
struct ApiConfig {
  std::string apiModules;
  bool connectorEnabled = false;
  bool httpEnabled = false;
  std::string httpHost;
  std::int64_t httpPort = 0;
  bool wsEnabled = false;
  std::string wsHost;
  std::int64_t wsPort = 0;
};

constexpr auto recordFields(Of<NewWalletAccount>) {
  using R = NewWalletAccount;
  return table<R>("NewWalletAccount", field("name", &R::name), field("path", &R::path), field("emoji", &R::emoji),
                  field("colorId", &R::colorId));
}

constexpr auto recordFields(Of<ImageCropRectangle>) {
  using R = ImageCropRectangle;
  return table<R>("ImageCropRectangle", field("ax", &R::ax), field("ay", &R::ay), field("bx", &R::bx),
                  field("by", &R::by));
}

constexpr auto recordFields(Of<WalletSecretsConfig>) {
  using R = WalletSecretsConfig;
  return table<R>("WalletSecretsConfig", field("poktToken", &R::poktToken), field("infuraToken", &R::infuraToken),
                  field("infuraSecret", &R::infuraSecret), field("openseaApiKey", &R::openseaApiKey),
                  field("raribleMainnetApiKey", &R::raribleMainnetApiKey),
                  field("raribleTestnetApiKey", &R::raribleTestnetApiKey),
                  field("alchemyApiKey", &R::alchemyApiKey), field("lifiApiKey", &R::lifiApiKey),
                  field("veltrixProxyStageName", &R::veltrixProxyStageName),
                  field("marketDataProxyUrl", &R::marketDataProxyUrl),
                  field("marketDataProxyUser", &R::marketDataProxyUser),
                  field("marketDataProxyPassword", &R::marketDataProxyPassword),
                  field("ethRpcProxyUser", &R::ethRpcProxyUser),
                  field("ethRpcProxyPassword", &R::ethRpcProxyPassword), field("ethRpcProxyUrl", &R::ethRpcProxyUrl),
                  field("ethRpcProxyUsePuzzleAuth", &R::ethRpcProxyUsePuzzleAuth),
                  field("nftProxyUrl", &R::nftProxyUrl), field("nftProxyStageName", &R::nftProxyStageName),
                  field("nftProxyUser", &R::nftProxyUser), field("nftProxyPassword", &R::nftProxyPassword),
                  field("nftProxyUsePuzzleAuth", &R::nftProxyUsePuzzleAuth));
}

constexpr auto recordFields(Of<WalletRefreshConfig>) {
  using R = WalletRefreshConfig;
  return table<R>("WalletRefreshConfig", field("tokensListsAutoRefreshInterval", &R::tokensListsAutoRefreshInterval),
                  field("tokensListsAutoRefreshCheckInterval", &R::tokensListsAutoRefreshCheckInterval),
                  field("marketDataFullDataRefreshInterval", &R::marketDataFullDataRefreshInterval),
                  field("marketDataPriceRefreshInterval", &R::marketDataPriceRefreshInterval));
}

constexpr auto recordFields(Of<ApiConfig>) {
  using R = ApiConfig;
  return table<R>("ApiConfig", field("apiModules", &R::apiModules), field("connectorEnabled", &R::connectorEnabled),
                  field("httpEnabled", &R::httpEnabled), field("httpHost", &R::httpHost),
                  field("httpPort", &R::httpPort), field("wsEnabled", &R::wsEnabled), field("wsHost", &R::wsHost),
                  field("wsPort", &R::wsPort));
}

// Each record as a JSON object with its fields in declaration order.
nlohmann::ordered_json newWalletAccountToJson(const NewWalletAccount& account);
nlohmann::ordered_json imageCropRectangleToJson(const ImageCropRectangle& rect);
nlohmann::ordered_json walletSecretsConfigToJson(const WalletSecretsConfig& config);
nlohmann::ordered_json walletConfigToJson(const WalletRefreshConfig& config);
nlohmann::ordered_json apiConfigToJson(const ApiConfig& config);

}  // namespace records::accounts
