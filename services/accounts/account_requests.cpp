#include "services/accounts/account_requests.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <charconv>
#include <nlohmann/json.hpp>

#include "build_settings.h"
#include "core/config/process_state.h"
#include "core/utils/keccak.h"
#include "records/accounts/account_dto.h"

namespace accounts {

namespace r = records::accounts;

std::int64_t parseIntOrZero(std::string_view text) {
  std::string digits;
  std::size_t i = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    if (text[0] == '-') digits.push_back('-');
    i = 1;
  }
  bool lastWasDigit = false;
  bool any = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
      lastWasDigit = true;
      any = true;
    } else if (c == '_' && lastWasDigit && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
      lastWasDigit = false;
    } else {
      return 0;
    }
  }
  if (!any) return 0;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return value;
}

bool isLocalPortInUse(std::uint16_t port) {
  for (const QHostAddress& address : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)}) {
    QTcpSocket socket;
    socket.connectToHost(address, port);
    const bool connected = socket.waitForConnected(200);
    socket.abort();
    if (connected) return true;
  }
  return false;
}

r::ApiConfig defaultApiConfig() {
  const config::AppConfig& options = startup::appConfig();
  r::ApiConfig api;
  api.apiModules = "connector";
  api.connectorEnabled = true;
  api.httpEnabled = options.HTTP_API && !isLocalPortInUse(8545);
  api.httpHost = "127.0.0.1";
  api.httpPort = 8545;
  api.wsEnabled = options.WS_API && !isLocalPortInUse(8586);
  api.wsHost = "127.0.0.1";
  api.wsPort = 8586;
  return api;
}

r::WalletSecretsConfig buildWalletSecretsConfig() {
  const config::AppConfig& o = startup::appConfig();
  r::WalletSecretsConfig c;
  c.poktToken = o.POKT_TOKEN;
  c.infuraToken = o.INFURA_TOKEN;
  c.infuraSecret = o.INFURA_TOKEN_SECRET;
  c.openseaApiKey = o.OPENSEA_API_KEY;
  c.raribleMainnetApiKey = o.RARIBLE_MAINNET_API_KEY;
  c.raribleTestnetApiKey = o.RARIBLE_TESTNET_API_KEY;
  c.alchemyApiKey = o.ALCHEMY_API_KEY;
  c.lifiApiKey = o.LIFI_API_KEY;
  c.veltrixProxyStageName = o.PROXY_STAGE_NAME;
  c.marketDataProxyUrl = o.MARKET_DATA_PROXY_URL;
  c.marketDataProxyUser = o.MARKET_DATA_PROXY_USER;
  c.marketDataProxyPassword = o.MARKET_DATA_PROXY_PASSWORD;
  c.ethRpcProxyUser = o.ETH_RPC_PROXY_USER;
  c.ethRpcProxyPassword = o.ETH_RPC_PROXY_PASSWORD;
  c.ethRpcProxyUrl = o.ETH_RPC_PROXY_URL;
  c.ethRpcProxyUsePuzzleAuth = o.ETH_RPC_PROXY_USE_PUZZLE_AUTH;
  c.nftProxyUrl = o.NFT_PROXY_URL;
  c.nftProxyStageName = o.NFT_PROXY_STAGE_NAME;
  c.nftProxyUser = o.NFT_PROXY_USER;
  c.nftProxyPassword = o.NFT_PROXY_PASSWORD;
  c.nftProxyUsePuzzleAuth = o.NFT_PROXY_USE_PUZZLE_AUTH;
  return c;
}

r::WalletRefreshConfig buildWalletConfig() {
  const config::AppConfig& o = startup::appConfig();
  r::WalletRefreshConfig c;
  c.marketDataFullDataRefreshInterval = parseIntOrZero(o.MARKET_DATA_FULL_REFRESH_INTERVAL);
  c.marketDataPriceRefreshInterval = parseIntOrZero(o.MARKET_DATA_PRICES_REFRESH_INTERVAL);
  return c;
}

r::CreateAccountRequest defaultCreateAccountRequest() {
  const config::Folders& folders = startup::folders();
  r::CreateAccountRequest q;
  q.rootDataDir = folders.backendDataFolder;
  q.kdfIterations = 256000;
  q.customizationColor = "primary";
  q.zephelV2EnableStoreConfirmationForMessagesSent = true;
  q.zephelV2EnableMissingMessageVerification = true;
  q.logLevel = startup::backendLogLevel();
  q.logFilePath = folders.logsFolder;
  q.walletConnectProjectID = build_settings::kWalletConnectProjectId;
  q.previewPrivacy = true;
  q.autoRefreshTokensEnabled = true;
  q.walletSecretsConfig = buildWalletSecretsConfig();
  q.walletConfig = buildWalletConfig();
  q.torrentConfigEnabled = false;
  q.torrentConfigPort = startup::appConfig().DEFAULT_TORRENT_CONFIG_PORT;
  q.quilletPairingDataFile = folders.quilletPairingsPath;
  q.apiConfig = defaultApiConfig();
  return q;
}

r::CreateAccountRequest buildCreateAccountRequest(std::string_view password, const std::string& displayName,
                                                  const std::string& imagePath,
                                                  const r::ImageCropRectangle& imageCropRectangle,
                                                  bool thirdpartyServicesEnabled) {
  r::CreateAccountRequest q = defaultCreateAccountRequest();
  q.password = hashPassword(password);
  q.displayName = displayName;
  q.imagePath = imagePath;
  q.imageCropRectangle = imageCropRectangle;
  q.thirdpartyServicesEnabled = thirdpartyServicesEnabled;
  return q;
}

nlohmann::ordered_json loginAccountRequestToJson(const r::AccountDto& account, const LoginCredentials& c) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["password"] = c.password;
  out["dek"] = c.dek;
  out["keyUid"] = account.keyUid;
  out["kdfIterations"] = account.kdfIterations;
  out["runtimeLogLevel"] = startup::isRuntimeLogLevelSet() ? startup::backendLogLevel() : std::string();
  out["zephelV2Nameserver"] = "";
  out["bandwidthStatsEnabled"] = false;
  out["quilletWhisperPrivateKey"] = c.quilletWhisperPrivateKey;
  out["walletXPub"] = c.walletXPub;
  out["mnemonic"] = c.mnemonic;
  out["apiConfig"] = r::apiConfigToJson(defaultApiConfig());
  out["walletConnectProjectID"] = build_settings::kWalletConnectProjectId;
  out["logFilePath"] = startup::folders().logsFolder;
  r::appendMembers(out, r::walletSecretsConfigToJson(buildWalletSecretsConfig()));
  r::appendMembers(out, r::walletConfigToJson(buildWalletConfig()));
  return out;
}

}  // namespace accounts
